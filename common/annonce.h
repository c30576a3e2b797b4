#pragma once
// What a screen reader says at once, wherever the focus is: a number drawn, a winner, a confirmation. The
// label shows the words and, for the screen reader, is a notification that appears each time the words
// change; Orca says such a notification as it appears, while it drops the name changes of a plain label.
// From Qt 6.8 the toolkit's own announcement goes with it.
#include <QLabel>
#include <QString>

// A named label placed at `où` (when given), its text wrapped, that speaks each text given to Annonce.
QLabel* fn_ÉtiquetteAnnonce(QWidget* parent, const QString& nom, const QString& accessible, QRect où = {});

// Shows `texte` in the label and has a screen reader say it, once, without moving the focus; the same words
// again are said again. The label keeps the words as its name, for a screen reader's review of the window.
void Annonce(QLabel* étiquette, const QString& texte);

// Empties the label, which reads again as what it is (its accessible name when it was made).
void Efface_Annonce(QLabel* étiquette);
