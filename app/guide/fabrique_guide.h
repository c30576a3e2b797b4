#pragma once
// What the parts of the guide tool share to draw the windows with sample data.
#include <QImage>
#include <QString>

class QListWidget;
class QListWidgetItem;
class QWidget;

// The sample series of the program folder drawn from.
extern const QString k_Série;

// The window shown and drawn once its pending events have run.
QImage fn_Image(QWidget* fenêtre);
// The entry of a list that reads as given, made current; null when absent.
QListWidgetItem* fn_Entrée(QListWidget* liste, const QString& texte);

// The card printing windows, in a file of their own: their layout names clash with the board's.
// Null when the name is none of them.
QImage fn_ImageImpression(const QString& nom);
