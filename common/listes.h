#pragma once
// List-box routines shared by the windows.
#include <QString>

class QWidget;
class QListWidget;

// Clears the list and, when the file exists, adds each of its lines in file order.
void Charge_Liste(const QString& chemin, QListWidget* liste);
// Index of the first item (after `début`, -1 = from the top) whose text begins with (partiel) or
// equals `texte`, ignoring case; -1 when none or no list. Only list and combo boxes are accepted:
// any other control throws std::invalid_argument.
int fn_ChercheDansListe(QWidget* liste, const QString& texte, bool partiel = true, int début = -1);
