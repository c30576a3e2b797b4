#pragma once
// A game console reduced to what the board reads from it and asks of it, for the board's tests.
#include "board/ConsoleJeu.h"
#include "board/TableauPublic.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <array>

class ConsoleFactice final : public ConsoleJeu {
public:
    QList<int> tirés;  // most recent first
    std::array<QColor, 91> couleurs;  // 1..90
    std::array<QString, 91> bulles;
    std::array<QString, 28> textesCarton;
    std::array<QColor, 28> couleursCarton;
    int carte = -1;
    bool ordinateur = true;  // the draw mode of the game
    QString suite;  // the numbers still to draw, two digits each

    QList<bool> boutonTirer;  // each Active_BoutonTirer
    int rétablis = 0;  // each Rétablis_BoutonAfficher
    int tirages = 0;  // each Tirage
    int révélés = 0;  // each Numéro_Révélé
    QList<QPair<int, int>> pointés;  // each click on a board cell: number, button

    ConsoleFactice() {
        couleurs.fill(QColor(Qt::white));
        couleursCarton.fill(QColor(192, 192, 192));
    }

    // Draws n as the console would: the previous yellow cell becomes light green.
    void Marque(int n) {
        if (!tirés.isEmpty()) couleurs[tirés.first()] = QColor(128, 255, 128);
        tirés.prepend(n);
        couleurs[n] = QColor(Qt::yellow);
        bulles[n] = QStringLiteral(" Tirage n°%1 ").arg(tirés.size(), 2, 10, QLatin1Char('0'));
    }

    QList<int> fn_NumérosTirés() const override { return tirés; }
    QColor fn_CouleurCellule(int n) const override { return couleurs[n]; }
    QString fn_BulleCellule(int n) const override { return bulles[n]; }
    QString fn_TexteCaseCarton(int k) const override { return textesCarton[k]; }
    QColor fn_CouleurCaseCarton(int k) const override { return couleursCarton[k]; }
    int fn_CarteChoisie() const override { return carte; }
    bool fn_TirageOrdinateur() const override { return ordinateur; }
    bool fn_ResteÀTirer() const override { return suite.size() >= 2; }
    void Active_BoutonTirer(bool actif) override { boutonTirer << actif; }
    void Rétablis_BoutonAfficher() override { ++rétablis; }
    void Tirage() override { ++tirages; }
    void Numéro_Révélé() override { ++révélés; }
    void pointe_cellule(int n) override { pointés << qMakePair(n, 1); }
    void pointe_cellule_bouton(int n, int bouton) override { pointés << qMakePair(n, bouton); }
};
