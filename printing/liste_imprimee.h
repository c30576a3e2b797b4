#pragma once
// A produced file (a list, a report, a game log) as it is read on screen and printed on paper: its
// TAB-separated fields lined up in columns, its lines laid out page after page under a heading.
#include "common/lanceur.h"
#include "printing/Imprimante.h"

#include <QString>
#include <QStringList>

// The lines with their TAB-separated fields padded to the widest field of each column, two blanks
// between columns, no blank at the end of a line. Lines without a TAB stay as they are.
QStringList fn_LignesAlignées(const QStringList& lignes);

// The pieces a line is cut into so that each fits in `largeur` (twips, with the surface's current font):
// cut at the last blank that fits, or inside a word longer than the width. An empty line gives one
// empty piece.
QStringList fn_Coupe(const Imprimante& imprimante, const QString& ligne, double largeur);

// Prints the lines on the surface: on each page a heading (the title, and "Page n / N" on the right) above
// a rule, then as many lines as fit; lines wider than the page are continued on the next line. Columns
// are printed in a fixed-width font, running text in a proportional one. The document is not ended.
void Imprime_Liste(Imprimante& imprimante, const QString& titre, const QStringList& lignes, Présentation présentation);
