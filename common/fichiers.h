#pragma once
// Small file and folder tests shared by both programs.
#include <QString>

// True when the file can be opened for reading (false for a folder, a missing file, no access).
bool fn_FichierExiste(const QString& chemin);
// True when the path names an existing folder; a trailing separator is accepted.
bool fn_DossierExiste(const QString& chemin);
void Efface_SiExiste(const QString& chemin);
// Copies an existing source over the target; false (with the French reason, when the copy was tried)
// when the source is missing or the target could not be written.
bool Copie_SiExiste(const QString& source, const QString& cible, QString* erreur = nullptr);
// Occurrences of `cherché` in `texte`, searching again from the character after each match start.
int fn_NbOccurrences(const QString& texte, const QString& cherché);
// True when the file exists but this user may not write it (the read-only attribute of the desktop).
bool fn_FichierProtégé(const QString& chemin);
// True when a name typed by the user names a file directly inside its folder (no separator, no "..").
bool fn_NomDeFichierSimple(const QString& nom);
// The name as every disk takes it, a USB key's FAT included: the characters those disks refuse (\ / : * ? " < > |
// and the control characters) become '-', and the spaces and dots that would end it are dropped.
QString fn_NomPourTousDisques(const QString& nom);
inline const QString k_MessageNomDeFichier =
    QStringLiteral("Le nom de fichier ne doit contenir ni « / » ni « \\ » : le fichier doit rester dans son dossier.");
