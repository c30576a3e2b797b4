// The templates shipped in the templates folder: made by the build tool, usable as they are, and never
// written over an organiser's own.
#include "common/script.h"
#include "printing/fichier_gabarit.h"
#include "tests/support/dossier_test.h"

#include <QFile>
#include <QImage>
#include <QProcess>

namespace {

class GabaritsLivrés : public DossierProgramme {
protected:
    int fn_Fabrique() { return QProcess::execute(QStringLiteral(QUINOLA_FABRIQUE_GABARITS), {m_Dossier.path()}); }
};

}  // namespace

TEST_F(GabaritsLivrés, ChaqueGabaritLivreSertTelQuel) {
    ASSERT_EQ(fn_Fabrique(), 0);
    const QImage logo(fn_Chemin(QStringLiteral("ressources/logo.png")));
    ASSERT_FALSE(logo.isNull());

    struct Cas {
        const char* nom;
        std::size_t grilles;
        std::size_t logos;
        int massicot;
    } cas[] = {{"Gabarit_000.txt", 3, 0, 3}, {"Gabarit_001.txt", 2, 2, 2}};
    for (const Cas& c : cas) {
        const QString chemin = fn_Chemin(QStringLiteral("gabarits/") + QLatin1String(c.nom));
        const Script texte = Fn_ChargeScript(chemin);
        // Read by the editor, it writes back the very same bytes: nothing asks to be saved.
        ÉtatGabarit é;
        EXPECT_EQ(fn_LisGabarit(texte, é).forme, FormeGabarit::CléValeur);
        EXPECT_EQ(fn_ConstitueScript(é), texte) << c.nom;
        // Every grid whole on the sheet, as printing requires.
        EXPECT_EQ(fn_GrilleDébordante(é), QString()) << c.nom;
        QString erreur;
        const auto g = fn_GabaritImprimé(texte, &erreur);
        ASSERT_TRUE(g) << c.nom << " " << qPrintable(erreur);
        EXPECT_EQ(g->grilles.size(), c.grilles);
        EXPECT_EQ(g->logos.size(), c.logos);
        EXPECT_EQ(g->massicot, c.massicot);
        // The logos keep the picture's proportions.
        for (const LogoImprimé& l : g->logos) {
            EXPECT_EQ(l.fichier, QStringLiteral("logo.png"));
            EXPECT_NEAR(static_cast<double>(l.place.l) / l.place.h, static_cast<double>(logo.width()) / logo.height(),
                        0.01);
        }
        // No card crosses a cut: each grid lies within its part of the A4 sheet (29.7 cm).
        for (std::size_t i = 0; i < g->grilles.size(); ++i) {
            const double part = 29.7 * 567 / c.massicot, haut = 0.40 * 567;
            EXPECT_GE(g->grilles[i].y + haut, part * static_cast<double>(i)) << c.nom << " " << i;
            EXPECT_LE(g->grilles[i].y + g->grilles[i].h + haut, part * static_cast<double>(i + 1)) << c.nom << " " << i;
        }
    }
}

TEST_F(GabaritsLivrés, LeGabaritDeLOrganisateurResteTelQuel) {
    const QString sien = fn_Chemin(QStringLiteral("gabarits/Gabarit_000.txt"));
    Écris_Octets(sien, "[G1_X]3.00\r\n");
    ASSERT_EQ(fn_Fabrique(), 0);
    EXPECT_EQ(fn_Octets(sien), QByteArray("[G1_X]3.00\r\n"));
    EXPECT_TRUE(QFile::exists(fn_Chemin(QStringLiteral("gabarits/Gabarit_001.txt"))));
}
