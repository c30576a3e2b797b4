#pragma once
// The marks that guide the organiser through the steps of a card-series window: a circled step number
// beside the controls of each step, and a line between two groups.
#include "common/controles.h"

#include <QFrame>
#include <QLabel>
#include <QString>

inline void Place_Étape(QWidget* parent, int numéro, int y) {
    auto* l = fn_Nommé(new QLabel(QString::number(numéro), parent), QStringLiteral("Etape_%1").arg(numéro),
                       QStringLiteral("Étape %1").arg(numéro));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(14, y, 32, 32);
    l->setStyleSheet(
        QStringLiteral("QLabel { color: #1f4e8c; border: 2px solid #1f4e8c; border-radius: 16px;"
                       " font-size: 15pt; font-weight: bold; }"));
}

// A line across the window, 10 pixels from each side.
inline void Place_Trait(QWidget* parent, int y, int largeur) {
    auto* trait = new QFrame(parent);
    trait->setFrameShape(QFrame::HLine);
    trait->setFrameShadow(QFrame::Sunken);
    trait->setGeometry(10, y, largeur - 20, 4);
}
