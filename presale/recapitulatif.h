#pragma once
// The summary of a card file, each card with the name of its buyer, and its export for a print shop
// (semicolon-separated, every card of the file).
#include "presale/joueurs.h"

#include <QString>
#include <QStringList>
#include <QStringView>

inline const QString k_FichierRécapitulatif = QStringLiteral("Récapitulatif.txt");
inline const QString k_FichierExport = QStringLiteral("Fichier_Cartons.csv");

// The two characters of row r (1..3), column c (1..9) of a card line, as they stand; empty beyond the
// end of a short line.
QStringView fn_CaseLigne(QStringView ligne, int rangée, int colonne);
// The number of that cell; 0 for an empty cell (value 0, blank, or beyond the line).
int fn_NombreCase(QStringView ligne, int rangée, int colonne);

// One line per card, in file order, an empty line before each card whose number is a multiple of ten:
// "Carte n° N :  " then the numbers of each row (two characters and a space each), rows separated by
// three spaces, then a space and the owner text "(name) " (nothing for an unsold card).
QStringList fn_Récapitulatif(const QStringList& lignesCartons, const Registre& registre);

// The header (association label and the number ranges of the columns, three times), then one line
// per card: "Carton numéro;N;" and the 27 cells row by row, empty for an empty cell.
QStringList fn_ExportImprimeur(const QStringList& lignesCartons, const QString& libellé);
