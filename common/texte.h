#pragma once
// Every data file of the program is Windows-1252 text with CR LF line ends. This module is the one
// place that reads and writes them; a file written whole goes through a temporary file so that a
// crash or a full disk never leaves half a file behind.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

inline const QString CRLF = QStringLiteral("\r\n");

QString fn_DécodeAnsi(const QByteArray& octets);
QByteArray fn_EncodeAnsi(const QString& texte);

// Lines of a text file, split at CR LF, LF or a lone CR; a final line break adds no empty line.
// Empty when the file cannot be opened or read.
std::optional<QStringList> fn_LisLignes(const QString& chemin);
// The whole file decoded, unchanged.
std::optional<QString> fn_LisTexte(const QString& chemin);
QStringList fn_DécoupeLignes(const QString& texte);

// Writes the text unchanged (no line break added), replacing the file only once it is complete.
// On failure the old file is untouched and *erreur holds a French explanation.
bool fn_ÉcrisTexte(const QString& chemin, const QString& texte, QString* erreur = nullptr);
// Writes each line followed by CR LF.
bool fn_ÉcrisLignes(const QString& chemin, const QStringList& lignes, QString* erreur = nullptr);
// Opens, appends each line followed by CR LF, closes. Used for logs that grow during a game.
bool fn_AjouteLignes(const QString& chemin, const QStringList& lignes, QString* erreur = nullptr);

// French text shown when a file cannot be written.
QString fn_MessageÉcritureImpossible(const QString& chemin, const QString& cause);
