// The printing windows, apart from the board's: their headers use the same layout names.
#include "common/installation.h"
#include "printing/Gabarit.h"
#include "printing/ImprimerCartes.h"
#include "printing/Imprimer_DeuxColonnes.h"
#include "tests/support/accessibilite.h"
#include "tests/support/dossier_test.h"

#include <memory>

namespace {

// Builds the three printing windows and has a shared helper walk through their controls, failing
// with a joined list of those that carry no accessible name.
class AccessibilitéImpression : public DossierProgramme {};

TEST_F(AccessibilitéImpression, ChaqueControleDesFenetresDImpressionAUnNomAccessible) {
    std::vector<std::unique_ptr<QWidget>> fenêtres;
    fenêtres.emplace_back(new ImprimerCartes);
    fenêtres.emplace_back(new Gabarit);
    // Set before the two-column window is built, so the path already points into the test's card
    // folder during construction.
    G_Transfert = G_CheminCartons + QStringLiteral("Essai.dat");
    fenêtres.emplace_back(new Imprimer_DeuxColonnes(QStringLiteral("1"), QStringLiteral("24"), QStringLiteral("Club")));
    int vérifiés = 0;
    for (const auto& fenêtre : fenêtres) {
        const QStringList sansNom = fn_ContrôlesSansNom(*fenêtre, vérifiés);
        EXPECT_TRUE(sansNom.isEmpty()) << sansNom.join(QStringLiteral(", ")).toStdString();
    }
    // The count runs on over the three windows, so a helper that found nothing to check cannot
    // pass.
    EXPECT_GT(vérifiés, 40);
}

}  // namespace
