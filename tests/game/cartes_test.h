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
