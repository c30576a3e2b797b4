#pragma once
// Typing an existing series in by hand: the line built from the typed number and cells, the number
// proposed for the next card, the colour check of a typed number against its column, and saving one
// card into the file (appended when its number is new, in place of the first line with its number
// otherwise). No window here.
#include "cards/Carton.h"

#include <QString>
#include <QStringList>
#include <array>

// The number proposed for the next card, four digits: "0001" for an empty list, the last entry + 1
// when it is a number, else the count of entries + 1. Empty when that would pass 9999 (the
// four-character field cannot hold it).
QString fn_NuméroProposé(const QStringList& numéros);

// The number as the line holds it: right-aligned in four characters, padded with spaces.
QString fn_NuméroAligné(const QString& numéro);
// The card line of a typed card: the aligned number, then for each cell a space and its value with two
// digits ("00" for an empty box).
QString fn_LigneSaisie(const QString& numéro, const std::array<QString, k_NbCases>& cases);

// Empty when the typed cells can be saved as a card; else the French reason naming the cell, whose
// number (1 to 27) goes into *caseFautive: a number above 90, or a number typed in two cells (the
// second one is named). An empty cell or "00" holds no number. The column ranges are not checked here.
QString fn_DéfautSaisie(const std::array<QString, k_NbCases>& cases, int* caseFautive = nullptr);

// What the check says of a number typed in cell k.
enum class Conformité {
    NonVérifiée,  // empty or 0: not tested
    Acceptée,
    TropHaute,  // above its column's range
    TropBasse,  // below its column's range
};
Conformité fn_Conformité(int k, int valeur);

// The lines with the first line of the same number (first four characters) replaced by `ligne`, or
// with `ligne` added at the end when no line has that number.
QStringList fn_Remplace(QStringList lignes, const QString& ligne);

// Saves one card into the card file. A new number is appended to the file; a number already in it
// replaces the first line with that number, the whole new file taking the old one's place only once
// complete. A file with a line that is not a card is not rewritten. False with a French explanation
// in *erreur when nothing was saved.
bool Enregistre_Carte(const QString& chemin, const QString& ligne, QString* erreur);
