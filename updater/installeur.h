#pragma once
// Installation of the downloaded update archives: each new archive of the updates folder is checked
// against its signature, unpacked into the buffer folder, and its install script carried out, every
// path kept inside the installation folder. Every action goes to the yearly history.
#include "updater/archive.h"
#include "updater/reglages_maj.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

struct RetoursInstallation {
    std::function<void(const QString&)> état;  // the state label
    std::function<void(int faites, int total)> avancement;  // archives done / new archives
    DemandeMotDePasse motDePasse;
    // Asked between two pieces of the work (and let the window answer); false stops the run: the
    // archive in progress is put back as it was and stays for the next run.
    Continuer continuer;
};

// The lists of the last run: the archives of the folder, the new ones, the installed list.
struct ListesInstallation {
    QStringList Liste_Fichiers, Liste_MAJ, Liste_MAJEffectuées;
    QStringList refusées;  // new archives refused (signature, damage, size): removed from the folder
    QStringList nonInstallées;  // sound archives not installed (full disk, failed copy, stopped): kept
};

ListesInstallation Installe_MisesAJour(const QString& dossier, const RéglagesMAJ& réglages,
                                       const RetoursInstallation& retours = {});

// Carries out the buffer folder's install script, all or nothing: every new file is first made durable
// under a temporary name (the unpacked file itself on the target's disk, else a copy beside the target),
// then all take their places; after a failure (or when `continuer` says stop) nothing
// of the script stays. False when nothing was installed.
bool Exécute_ScriptInstallation(const RéglagesMAJ& réglages, const Continuer& continuer = {});

void Ecris_Historique(const QString& texte);
// Each returns whether it did its work; failures are written to the history.
bool Efface_Fichier(const QString& chemin);
// The copy takes `date` as its time of last change (the source's own when invalid).
bool Copie_Fichier(const QString& source, const QString& cible, const RéglagesMAJ& réglages,
                   const QDateTime& date = {});
bool Cree_Dossier(const QString& chemin);

// The date of a file line: days since 30 December 1899, the fraction being the time of day, written
// with "." or ",". Invalid when the text is not that number as a whole, or when the number is outside
// the calendar (before year 100 or after year 9999).
QDateTime fn_DateScript(const QString& valeur);
inline constexpr double k_PremierJourScript = -657434;  // 1 January 100
inline constexpr double k_DernierJourScript = 2958465;  // 31 December 9999
// The absolute path of `relatif` below `base` (`base` itself when `relatif` is empty, "." or ".\"), or empty when
// it would leave it (a path from a root, a drive, "..", or a link of the installation leading
// elsewhere).
QString fn_CheminConfiné(const QString& base, const QString& relatif);
