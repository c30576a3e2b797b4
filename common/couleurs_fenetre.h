#pragma once
// Background and text colours of a control, through its palette.
#include <QColor>
#include <QPalette>
#include <QWidget>

inline void Règle_Fond(QWidget* w, const QColor& couleur) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, couleur);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

inline void Règle_Texte(QWidget* w, const QColor& couleur) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, couleur);
    w->setPalette(p);
}
