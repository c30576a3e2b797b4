#pragma once
// What the printing tests share: the cards of their fixtures and reading back a PDF with poppler.
#include "cards/Carton.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// Card n: cell 1 holds n % 9 + 1 (a single digit), cell 2 is empty, cell 3 holds 20 + n % 10, and row 1
// goes on with 11 + n % 8, 21 + n % 8 ... in columns 2 to 9.
inline QString fn_LigneCarteTest(int n) {
    Carton c;
    c.numéro = n;
    c.Règle_Case(1, n % 9 + 1);
    c.Règle_Case(3, 20 + n % 10);
    for (int k = 4; k <= k_NbCases; k += 3) c.Règle_Case(k, 10 * fn_ColonneDeCase(k) - 9 + n % 8);
    return fn_LigneCarton(c);
}

// What a program writes on its standard output; empty when it did not finish within a minute.
inline QString fn_SortieProgramme(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
