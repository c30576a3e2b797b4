// Produced lists as they are read and printed: columns lined up, pages with their heading, long lines
// continued rather than lost past the edge of the paper.
#include "printing/liste_imprimee.h"

#include "tests/printing/imprimante_test.h"

#include <gtest/gtest.h>

namespace {

using Op = OpérationImprimée;

TEST(ListeImprimée, LesChampsSeparesParDesTabulationsSontAlignes) {
    const struct {
        QStringList lignes;
        QStringList attendues;
    } cas[] = {
        // The purchase list: a header and lines that end with a TAB.
        {{"Carte\tNom\tRue\tCPostal\tVille", "0001\tAlain\t1 rue Haute\t69000\tLyon\t",
          "0013\tBérénice Lefèvre\t\t\t\t"},
         {"Carte  Nom               Rue          CPostal  Ville", "0001   Alain             1 rue Haute  69000    Lyon",
          "0013   Bérénice Lefèvre"}},
        // Lines without TAB are left as they are, blanks included.
        {{"  Carton n°0012 - Quine : Alain ", "", "0008 B.dat"},
         {"  Carton n°0012 - Quine : Alain ", "", "0008 B.dat"}},
        // A heading without TAB above a table keeps its place; the table is aligned on its own fields.
        {{"Liste", "a\tbb", "ccc\td"}, {"Liste", "a    bb", "ccc  d"}},
    };
    for (const auto& c : cas) EXPECT_EQ(fn_LignesAlignées(c.lignes), c.attendues) << c.lignes.join('|').toStdString();
}

TEST(ListeImprimée, UneLigneTropLongueEstCoupeeAuDernierBlancSansRienPerdre) {
    ImprimanteTest imprimante;
    imprimante.Règle_TaillePolice(10);  // 100 twips a character
    const struct {
        QString ligne;
        QStringList morceaux;
    } cas[] = {
        {"court", {"court"}},
        {"", {""}},
        {"un deux trois quatre", {"un deux", "trois", "quatre"}},
        {"abcdefghijkl", {"abcdefgh", "ijkl"}},  // a word wider than the page is cut inside
        {"abc        defghij", {"abc", "defghij"}},
    };
    for (const auto& c : cas) EXPECT_EQ(fn_Coupe(imprimante, c.ligne, 800), c.morceaux) << c.ligne.toStdString();
}

TEST(ListeImprimée, ChaquePageAUnEnteteEtLesLignesSeSuiventSansPerte) {
    ImprimanteTest imprimante;
    QStringList lignes;
    for (int i = 1; i <= 150; ++i) lignes << QStringLiteral("Ligne %1").arg(i);
    lignes << QString(250, u'x');  // wider than the page: continued on the following lines
    Imprime_Liste(imprimante, QStringLiteral("Récapitulatif.txt"), lignes, Présentation::Colonnes);
    imprimante.fn_TermineDocument();
    ASSERT_EQ(imprimante.nbPagesTerminées, 3);

    QStringList corps;
    for (int page = 1; page <= 3; ++page) {
        const auto ops = imprimante.fn_Page(page);
        ASSERT_GE(ops.size(), 3);
        EXPECT_EQ(ops[0].texte, QStringLiteral("Récapitulatif.txt"));
        EXPECT_TRUE(ops[0].gras);
        EXPECT_EQ(ops[1].texte, QStringLiteral("Page %1 / 3").arg(page));
        EXPECT_EQ(ops[1].x1 + ops[1].texte.size() * 110, imprimante.largeurImprimable) << "right-aligned";
        EXPECT_EQ(ops[2].genre, Op::Ligne);
        double y = -1;
        for (qsizetype i = 3; i < ops.size(); ++i) {
            const Op& o = ops[i];
            EXPECT_EQ(o.police, QStringLiteral("Courier New"));
            EXPECT_FALSE(o.gras);
            EXPECT_GT(o.y1, y) << "one line under the other";
            EXPECT_LE(o.y1 + 240, imprimante.hauteurImprimable) << "within the page";
            EXPECT_LE(o.texte.size() * 100, imprimante.largeurImprimable) << "within the width";
            y = o.y1;
            corps << o.texte;
        }
    }
    EXPECT_EQ(corps.mid(0, 150), lignes.mid(0, 150));
    EXPECT_EQ(corps.mid(150).join(QString()), lignes.last());
}

TEST(ListeImprimée, UnTexteCourantEstEnPoliceProportionnelleEtUnFichierVideDonneUnePage) {
    ImprimanteTest imprimante;
    Imprime_Liste(imprimante, QStringLiteral("ImportRefuse.txt"), {QStringLiteral("Alain\tDupont")},
                  Présentation::Texte);
    Imprime_Liste(imprimante, QStringLiteral("Vide.txt"), {}, Présentation::Texte);
    imprimante.fn_TermineDocument();
    const auto textes = imprimante.fn_DuGenre(Op::Texte);
    ASSERT_EQ(textes.size(), 5);
    EXPECT_EQ(textes[2].texte, QStringLiteral("Alain    Dupont")) << "a TAB of running text is a wide blank";
    EXPECT_EQ(textes[2].police, QStringLiteral("Arial"));
    EXPECT_EQ(textes[3].texte, QStringLiteral("Vide.txt"));
    EXPECT_EQ(textes[4].texte, QStringLiteral("Page 1 / 1"));
}

}  // namespace
