#pragma once
// The pieces of a card-series window, which guides the organiser through numbered steps: the circled
// number of each step with the step's controls beside it, the instructions of a step, its buttons, a line
// between two groups, and the window as tall as its steps at its fixed width.
#include "common/controles.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <algorithm>

// The circled number of a step.
inline QLabel* fn_MarqueÉtape(QWidget* parent, int numéro) {
    auto* l = fn_Nommé(new QLabel(QString::number(numéro), parent), QStringLiteral("Etape_%1").arg(numéro),
                       QStringLiteral("Étape %1").arg(numéro));
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(32, 32);
    l->setStyleSheet(
        QStringLiteral("QLabel { color: #1f4e8c; border: 2px solid #1f4e8c; border-radius: 16px;"
                       " font-size: 15pt; font-weight: bold; }"));
    return l;
}

// A step as a row of the window: its circled number at the top left; the step's controls go to its right.
inline QHBoxLayout* fn_RangéeÉtape(QWidget* parent, int numéro) {
    auto* rangée = new QHBoxLayout;
    rangée->setSpacing(14);
    rangée->addWidget(fn_MarqueÉtape(parent, numéro), 0, Qt::AlignTop);
    return rangée;
}

// The controls of a step, one under the other, to the right of its number; its instruction on top, when it
// has one.
inline QVBoxLayout* fn_ColonneÉtape(QHBoxLayout* étape, QLabel* consigne = nullptr) {
    auto* colonne = new QVBoxLayout;
    étape->addLayout(colonne, 1);
    if (consigne) colonne->addWidget(consigne);
    return colonne;
}

// The layout of a window of steps, one under the other; the steps' numbers stand 14 pixels from the left.
inline QVBoxLayout* fn_DispositionÉtapes(QWidget* fenêtre) {
    auto* tout = new QVBoxLayout(fenêtre);
    tout->setContentsMargins(14, 12, 20, 12);
    tout->setSpacing(10);
    return tout;
}

// A line across the window between two groups of steps.
inline QFrame* fn_Trait(QWidget* parent) {
    auto* trait = new QFrame(parent);
    trait->setFrameShape(QFrame::HLine);
    trait->setFrameShadow(QFrame::Sunken);
    return trait;
}

// A named button and its tooltip (none when `bulle` is empty).
inline QPushButton* fn_BoutonBulle(QWidget* parent, const QString& nom, const QString& légende, const QString& bulle) {
    auto* b = fn_Bouton(parent, nom, légende);
    b->setToolTip(bulle);
    return b;
}

// The window at its fixed width, exactly as tall as its layout needs at that width (wrapped texts
// included).
inline void Fixe_Taille(QWidget* fenêtre, int largeur) {
    QLayout* l = fenêtre->layout();
    const int hauteur = l->hasHeightForWidth() ? l->heightForWidth(largeur) : l->sizeHint().height();
    fenêtre->setFixedSize(largeur, std::max(hauteur, l->minimumSize().height()));
}
