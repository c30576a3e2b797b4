#pragma once
// Folders of the installation, computed once at start-up; every path ends with the separator.
#include <QString>
#include <functional>

extern QString G_CheminProgramme;
extern QString G_CheminHistoriques;
extern QString G_CheminCartons;
extern QString G_CheminGabarits;
extern QString G_CheminRessources;
extern QString G_CheminSons;
extern QString G_CheminTemp;
extern QString G_CheminJoueurs;
extern QString G_CheminLigne2;
extern QString G_CheminImpressions;  // where a print to a PDF file goes unless the organiser chooses

// One value handed from a window to the window it opens or drives, and back.
extern QString G_Transfert;

// The executables' folder (quinola, renouvo) and the shipped data read where the program folder does not
// hold the file. In a portable folder both are the program folder itself.
extern QString G_CheminExécutables;
extern QString G_CheminLivré;

// Where the program's files live, decided from the folder of its executable:
// - a folder laid out as the program's folder (it holds "ressources") that can be written (a build
//   folder, a USB stick) is used as it is, as the program folder;
// - otherwise (an installed package, a read-only medium) the program folder is "Quinola" in the user's
//   home folder, laid out the same way, and the shipped data is read from the executable's folder when it
//   holds "ressources", else from the package's data folder beside it (../../share/quinola).
struct Installation {
    QString programme;  // every path ends with the separator
    QString exécutables;
    QString livré;
    bool portable = true;
};
// Whether a file can be created in the folder (tried, then removed).
bool fn_DossierInscriptible(const QString& dossier);
Installation fn_Installation(const QString& dossierExécutable, const QString& dossierPersonnel,
                             const std::function<bool(const QString&)>& inscriptible = fn_DossierInscriptible);
// Sets the paths from the installation.
void Applique_Installation(const Installation& installation);
// The installation of the running program (the user's home folder, the real test of writing).
void Calcule_Installation(const QString& dossierExécutable);

// Sets the paths of a portable program folder (executables and shipped data in it too).
void Calcule_Chemins(const QString& dossierProgramme);
// Creates the history, temp, player and second-line folders when they are missing. Outside a portable
// folder, first makes the program folder with the whole layout, each folder filled when it is made with
// the shipped files that the organiser changes (templates, association, appearance, pictures). False, with
// the French reason, when a folder could not be made.
bool Crée_DossiersDeTravail(QString* erreur = nullptr);

// The file to read for a path of the program folder: the path itself when the file is there, else the
// shipped file at the same place when there is one. Writers always write the path itself.
QString fn_FichierÀLire(const QString& chemin);
// True when, outside a portable folder, a path relative to the program folder names one of the program's
// own files (its executables), which only the package manager replaces there.
bool fn_FichierDuPaquet(const QString& relatif);

// The association file of the resources folder (keys [NOM] and [LIBELLE]).
QString fn_FichierAssociation();
