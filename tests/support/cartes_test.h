#pragma once
// Card lines for the game tests, built from their rows.
#include "cards/Carton.h"

#include <QString>
#include <initializer_list>

// Numbers of each row go to the cell of their column; a row may hold any count of numbers.
inline QString fn_Ligne(int numéro, std::initializer_list<int> r1, std::initializer_list<int> r2 = {},
                        std::initializer_list<int> r3 = {}) {
    Carton c;
    c.numéro = numéro;
    int r = 1;
    for (const auto& rangée : {r1, r2, r3}) {
        for (int n : rangée) c.Règle_Case(fn_IndiceCase(r, fn_ColonneDuNuméro(n)), n);
        ++r;
    }
    return fn_LigneCarton(c);
}

#include <QStringList>
#include <algorithm>
#include <random>
#include <vector>

// Cards numbered premier..premier + nb - 1, 5 numbers per row in distinct columns, each number once per
// card, always the same for the same seed. A full hall of 10 000 cards is numbered from 0: the card
// number has four digits.
inline QStringList fn_CartesAuHasard(int nb, unsigned graine, int premier = 1) {
    std::mt19937 hasard(graine);
    QStringList lignes;
    for (int i = premier; i < premier + nb; ++i) {
        Carton c;
        c.numéro = i;
        std::vector<std::vector<int>> colonnes(10);
        for (int col = 1; col <= 9; ++col) {
            for (int n = fn_PremierDeColonne(col); n <= fn_DernierDeColonne(col); ++n) colonnes[col].push_back(n);
            std::shuffle(colonnes[col].begin(), colonnes[col].end(), hasard);
        }
        for (int r = 1; r <= 3; ++r) {
            std::vector<int> ordre = {1, 2, 3, 4, 5, 6, 7, 8, 9};
            std::shuffle(ordre.begin(), ordre.end(), hasard);
            for (int j = 0; j < 5; ++j) {
                const int col = ordre[static_cast<std::size_t>(j)];
                c.Règle_Case(fn_IndiceCase(r, col), colonnes[col].back());
                colonnes[col].pop_back();
            }
        }
        lignes << fn_LigneCarton(c);
    }
    return lignes;
}
