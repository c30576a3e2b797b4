#pragma once
// The cards of the template and two-column printing tests, and their card file.
#include "cards/Carton.h"
#include "common/installation.h"
#include "common/texte.h"

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>

// Card n: every third cell empty, the others k + n % 60 (card 1 has the single digits 2, 3, 5...).
inline Carton fn_CarteGabarit(int n) {
    Carton c;
    c.numéro = n;
    for (int k = 1; k <= k_NbCases; ++k) c.Règle_Case(k, k % 3 == 0 ? 0 : k + n % 60);
    return c;
}

// Cards premier..dernier written to the cards folder; the file's path.
inline QString fn_ÉcrisCartesGabarit(int premier, int dernier, const QString& nom = QStringLiteral("serie.dat")) {
    QStringList lignes;
    for (int n = premier; n <= dernier; ++n) lignes << fn_LigneCarton(fn_CarteGabarit(n));
    EXPECT_TRUE(fn_ÉcrisLignes(G_CheminCartons + nom, lignes));
    return G_CheminCartons + nom;
}
