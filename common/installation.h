#pragma once
// Folders of the installation, computed once at start-up; every path ends with the separator.
#include <QString>

extern QString G_CheminProgramme;
extern QString G_CheminHistoriques;
extern QString G_CheminCartons;
extern QString G_CheminGabarits;
extern QString G_CheminRessources;
extern QString G_CheminSons;
extern QString G_CheminTemp;
extern QString G_CheminJoueurs;
extern QString G_CheminLigne2;

// One value handed from a window to the window it opens or drives, and back.
extern QString G_Transfert;

// Sets the nine paths from the program folder.
void Calcule_Chemins(const QString& dossierProgramme);
// Creates the history, temp, player and second-line folders when they are missing.
void Crée_DossiersDeTravail();

// The association file of the resources folder (keys [NOM] and [LIBELLE]).
QString fn_FichierAssociation();
