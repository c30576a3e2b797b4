#pragma once
// Checks shared by the generation tests: what every generated card line and every strip must be.
#include "cards/Carton.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// 85 characters, digits and spaces where the format puts them, every number in its column's range,
// all numbers of the card different.
inline ::testing::AssertionResult fn_LigneBienFormée(const QString& ligne) {
    if (ligne.size() != k_LongueurLigne) return ::testing::AssertionFailure() << "longueur " << ligne.size();
    for (int i = 0; i < k_LongueurLigne; ++i) {
        const bool espace = i >= 4 && (i - 4) % 3 == 0;
        if (espace ? ligne[i] != u' ' : !ligne[i].isDigit())
            return ::testing::AssertionFailure() << "caractère " << i + 1 << " de " << ligne.toStdString();
    }
    const Carton c = *fn_LisLigneCarton(ligne);
    bool vu[91] = {};
    for (int k = 1; k <= k_NbCases; ++k) {
        const int n = c.fn_Case(k);
        if (n == 0) continue;
        const int col = fn_ColonneDeCase(k);
        if (n < fn_PremierDeColonne(col) || n > fn_DernierDeColonne(col) || vu[n])
            return ::testing::AssertionFailure() << n << " en colonne " << col << " : " << ligne.toStdString();
        vu[n] = true;
    }
    return ::testing::AssertionSuccess();
}

// Five numbers per row, one or two per column.
inline ::testing::AssertionResult fn_FormeCarton(const Carton& c) {
    for (int r = 1; r <= 3; ++r) {
        int n = 0;
        for (int col = 1; col <= 9; ++col) n += c.fn_Case(fn_IndiceCase(r, col)) != 0;
        if (n != 5) return ::testing::AssertionFailure() << "ligne " << r << " : " << n << " nombres";
    }
    for (int col = 1; col <= 9; ++col) {
        int n = 0;
        for (int r = 1; r <= 3; ++r) n += c.fn_Case(fn_IndiceCase(r, col)) != 0;
        if (n < 1 || n > 2) return ::testing::AssertionFailure() << "colonne " << col << " : " << n << " nombres";
    }
    return ::testing::AssertionSuccess();
}

// Each group of six consecutive lines holds every number from 1 to 90 exactly once.
inline ::testing::AssertionResult fn_BandesComplètes(const QStringList& lignes) {
    if (lignes.size() % 6 != 0) return ::testing::AssertionFailure() << lignes.size() << " lignes";
    for (qsizetype g = 0; g < lignes.size(); g += 6) {
        int vus[91] = {};
        for (qsizetype i = g; i < g + 6; ++i) {
            const Carton c = *fn_LisLigneCarton(lignes[i]);
            for (int n : c.cases) ++vus[n];
        }
        for (int n = 1; n <= 90; ++n)
            if (vus[n] != 1) return ::testing::AssertionFailure() << "groupe " << g / 6 + 1 << " : " << n << " x " << vus[n];
    }
    return ::testing::AssertionSuccess();
}
