#pragma once
// What the rooms of the console share: the colours of the game's cells, and messages and questions
// over the console, whichever window the click came from (the board, a box), over no window before the
// console shows.
#include "common/messages.h"
#include "game/partie.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

inline QColor fn_Couleur(Teinte t) {
    switch (t) {
        case Teinte::Gris: return QColor(128, 128, 128);
        case Teinte::VertClair: return QColor(0, 255, 0);
        case Teinte::CyanClair: return QColor(0, 255, 255);
        case Teinte::Jaune: return QColor(255, 255, 0);
        case Teinte::Blanc: break;
    }
    return QColor(255, 255, 255);
}

// A cell painted in its colour, its number in black.
inline void Colore(QLabel* l, const QColor& c) {
    QPalette pal = l->palette();
    if (pal.color(QPalette::Window) == c && l->autoFillBackground()) return;
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->setAutoFillBackground(true);
}

inline Réponse fn_DisSurConsole(QWidget* pièce, const QString& titre, const QString& texte,
                                Icône icône = Icône::Information, Boutons boutons = Boutons::Ok,
                                std::optional<Réponse> défaut = std::nullopt) {
    QWidget* console = pièce->window();
    return fn_Question(console->isVisible() ? console : nullptr, titre, texte, icône, boutons, défaut);
}
