#pragma once
// Folders of the updater, built on the installation folder (G_CheminProgramme, the folder of the
// updater's own executable); every path ends with the separator.
#include <QString>

extern QString G_CheminFTP;  // credentials file
extern QString G_CheminMAJ;  // downloaded archives, received and installed lists, logs
extern QString G_CheminTampon;  // where the archive being installed is unpacked

// Sets the installation paths (those of common/installation too) from a portable program folder.
void Calcule_CheminsMAJ(const QString& dossierProgramme);
// The same, from the folder of the updater's executable, wherever the installation decides the files live.
void Calcule_CheminsMAJInstallés(const QString& dossierExécutable);
// At start: the organiser's folders made and filled by the routine Quinola's start uses (so that an
// updater started before Quinola ever ran leaves the same folder as Quinola would), then the buffer
// folder. False, with the French reason, when a folder could not be made.
bool fn_PrépareDossiersMAJ(QString* erreur = nullptr);
// The yearly download log and installation history of the updates folder.
QString fn_JournalTéléchargement();
QString fn_HistoriqueInstallation();
// A name or value from outside (a server, an archive, a script) as it goes into a log line: control
// characters (line breaks, ESC, ...) and the Unicode line separators are shown as \xNN or \uNNNN, so
// that the text can neither start a false line nor act on a terminal or the window.
QString fn_TexteJournal(const QString& texte);
