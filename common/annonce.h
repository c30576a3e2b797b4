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

// Has a screen reader say `texte` through the label, which shows nothing: for words already on the screen
// elsewhere (a history box). The label, made by fn_ÉtiquetteAnnonce, stays empty and speaks by its name.
void Dis_Seulement(QLabel* étiquette, const QString& texte);

// A label for a notice or a confirmation in a form, made as fn_ÉtiquetteAnnonce makes it, hidden while it
// is empty (its place kept in its layout): the window or the panel that appears with it says nothing of it.
QLabel* fn_ÉtiquetteAvis(QWidget* parent, const QString& nom, const QString& rôle);

// On a label made by fn_ÉtiquetteAvis or fn_ÉtiquetteAnnonce: shows `texte` as Affiche does (the label's
// name is its role, then its text) and has a screen reader say it when the words are new; an empty text
// says nothing (and hides a notice label). With a `délai`, the words are said once the text has stayed the
// same for that long: a notice that follows each key typed is said when the typing pauses, not at each key.
void Affiche_EtDis(QLabel* étiquette, const QString& texte, int délai = 0);
