#pragma once
// Small card files for the series tests: lines of simple, valid cards with chosen numbers.
#include "cards/Carton.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A valid card line for number n (cells vary with n so that lines differ).
inline QString fn_LigneTest(int n) {
    Carton c;
    c.numéro = n;
    // Row 1 in columns 1, 3, 5, 7, 9; row 2 in 2, 4, 6, 8 and 9; row 3 in 1, 2, 4, 6, 8.
    const int d = n % 7;
    const int lignes[3][9] = {{1 + d, 0, 20 + d, 0, 40 + d, 0, 60 + d, 0, 80 + d},
                              {0, 10 + d, 0, 30 + d, 0, 50 + d, 0, 70 + d, 89},
                              {8, 18, 0, 38, 0, 58, 0, 78, 0}};
    for (int r = 1; r <= 3; ++r)
        for (int col = 1; col <= 9; ++col) c.Règle_Case(fn_IndiceCase(r, col), lignes[r - 1][col - 1]);
    return fn_LigneCarton(c);
}

inline QStringList fn_LignesTest(int premier, int dernier) {
    QStringList l;
    for (int n = premier; n <= dernier; ++n) l << fn_LigneTest(n);
    return l;
}

// The bytes of a card file holding these lines, each with CR LF.
inline QByteArray fn_OctetsTest(const QStringList& lignes) {
    QByteArray o;
    for (const QString& l : lignes) o += l.toLatin1() + "\r\n";
    return o;
}
