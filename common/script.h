#pragma once
// Key/value files ("[CLE]value" per line) held whole as one string, and sectioned text files.
#include "common/texte.h"

#include <QString>

using Script = QString;

// The whole file, each line followed by CR LF; empty when the file does not exist. A read error ends
// the program after its message.
Script Fn_ChargeScript(const QString& chemin);
// Trimmed value behind the key of the first line that begins with it; empty when absent. A key's
// text elsewhere in a line (inside a value) is not the key.
QString fn_LisClé(const QString& clé, const Script& script);
// True when a line of the script begins with the key.
bool fn_CléPrésente(const QString& clé, const Script& script);
// The script with the key's value replaced (or the key appended as the last line).
Script fn_ÉcrisClé(const QString& clé, const Script& script, const QString& valeur);
// fn_ÉcrisClé for a value that comes from the user: a value that would break the file (a line break,
// which would add a line and a key of its own) or that Windows-1252 cannot hold is refused, the
// script is left as it was and *erreur says why, naming the value as `nom`. `encodage` is the one of
// the script's file (fn_EncodageDuFichier).
bool Écris_Clé(const QString& clé, Script& script, const QString& valeur, const QString& nom, QString* erreur = nullptr,
               Encodage encodage = Encodage::Ansi);
// Writes the script unchanged, replacing the file. Returns false (and explains) when it could not.
bool Sauve_Script(const QString& chemin, const Script& script, QString* erreur = nullptr);
QString fn_LisCléFichier(const QString& clé, const QString& chemin);
// The lines of every section headed by `section` (capitals, with its brackets), each + CR LF.
QString fn_LisSection(const QString& chemin, const QString& section);
