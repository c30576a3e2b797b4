// Real PDF files from custom printing and from two-column sheets, read back with pdftotext and pdfinfo
// (poppler-utils): every card's numbers and both text lines on the right page, and the page count.
#include "printing/deux_colonnes.h"
#include "printing/fichier_gabarit.h"
#include "printing/imprimante_qt.h"

#include "common/installation.h"
#include "common/texte.h"
#include "tests/printing/cartes_gabarits.h"
#include "tests/printing/outils_test.h"
#include "tests/support/dossier_test.h"

#include <QMap>
#include <QRegularExpression>

namespace {

// Helpers that reduce a page to a count of its numbers, so that it can be compared in one step
// with what the cards should have put there.
class PdfGabarits : public DossierProgramme {
protected:
    static int fn_Pages(const QString& pdf) {
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(fn_SortieProgramme(QStringLiteral("pdfinfo"), {pdf}));
        // -1 stands for an unreadable or absent PDF and matches no expected page count.
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    static QString fn_Page(const QString& pdf, int page) {
        return fn_SortieProgramme(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                   QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }
    // How many times each number of the cards appears on the page, outside the text lines.
    static QMap<QString, int> fn_Nombres(const QString& texte) {
        // A line with any letter in it is dropped whole, so the card number in "carte n° 0003" is
        // not counted as a box. This relies on the boxes never sharing a line of text with words.
        QMap<QString, int> n;
        for (const QString& ligne : texte.split(u'\n')) {
            if (ligne.contains(QRegularExpression(QStringLiteral("\\p{L}")))) continue;
            for (const QString& mot : ligne.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                ++n[mot];
        }
        return n;
    }
    // The second argument is a regular expression, not plain text: special characters in it must
    // be escaped.
    static bool fn_Contient(const QString& texte, const QString& motif) {
        return texte.contains(QRegularExpression(motif));
    }
    // A box holding 0 is blank and prints nothing, so it is left out. Counts add up over the list:
    // with {7, 7, 7, 7} each number of card 7 is expected four times. Keys have no leading zero,
    // as the comparison is made on the text itself.
    static QMap<QString, int> fn_NombresAttendus(const QList<int>& cartes) {
        QMap<QString, int> n;
        for (int c : cartes)
            for (int k = 1; k <= k_NbCases; ++k)
                if (fn_CarteGabarit(c).fn_Case(k) != 0) ++n[QString::number(fn_CarteGabarit(c).fn_Case(k))];
        return n;
    }
    QString fn_Pdf() const { return G_CheminTemp + QStringLiteral("essai.pdf"); }
};

}  // namespace

TEST_F(PdfGabarits, ImpressionPersonnaliseeDansUnPdf) {
    ÉtatGabarit é = fn_GabaritParDéfaut();
    é.Règle_Valeur(fn_ChampLogo(1, 4), QStringLiteral("logo.png"));
    é.Règle_Visible(5, false);
    é.Règle_Visible(6, false);
    é.Règle_Valeur(k_ChampM, QStringLiteral("3"));
    QString erreur;
    // The settings are turned into a script and read back before printing, so the test covers that
    // round trip as well as the drawing.
    const auto g = fn_GabaritImprimé(fn_ConstitueScript(é), &erreur);
    ASSERT_TRUE(g) << qPrintable(erreur);
    ImprimanteQt imp;
    imp.Règle_FichierSortie(fn_Pdf());
    QStringList manquantes;
    // The "#" of the second line is replaced by the card number on four digits: card 3 gives
    // "Grand loto - carte n° 0003". The function passed after the texts supplies the range, here
    // cards 1 to 4.
    const ParcoursCartes r = fn_ImprimePersonnalisé(
        imp, *g, fn_ÉcrisCartesGabarit(1, 4), QStringLiteral("Club de Brunval"),
        QStringLiteral("Grand loto - carte n° #"), [] { return std::pair(1, 4); }, {}, &manquantes);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(manquantes.isEmpty());
    // The document must be ended before pdfinfo and pdftotext read it.
    ASSERT_TRUE(imp.fn_TermineDocument(&erreur)) << qPrintable(erreur);
    ASSERT_EQ(fn_Pages(fn_Pdf()), 2);
    // Four cards at three a page: the second sheet is only partly filled, and its three-card
    // neighbour must not leave anything on it.
    const QList<QList<int>> pages = {{1, 2, 3}, {4}};
    for (int p = 1; p <= 2; ++p) {
        const QString texte = fn_Page(fn_Pdf(), p);
        EXPECT_EQ(texte.count(QStringLiteral("Club de Brunval")), pages[p - 1].size()) << p;
        for (int c : pages[p - 1])
            EXPECT_TRUE(
                fn_Contient(texte, QStringLiteral("Grand loto - carte n°\\s+%1\\b").arg(c, 4, 10, QLatin1Char('0'))))
                << p << " " << c;
        // Comparing the whole maps catches a missing number, an extra one and one printed twice.
        EXPECT_EQ(fn_Nombres(texte), fn_NombresAttendus(pages[p - 1])) << p;
    }
}

// The two modes fill a sheet differently. MêmeCarton repeats one card in every place while the
// draw number rises, so four places starting at draw 3 end at draw 6. MêmeTirage keeps draw 3 and
// moves on one card per place, so 24 cards at twelve a sheet make two sheets.
TEST_F(PdfGabarits, FeuillesSurDeuxColonnesDansUnPdf) {
    struct Cas {
        ModeDeuxColonnes mode;
        int n, premier, dernier, feuilles;
        QList<QList<int>> cartesParPage;
        QStringList lignes2;  // expected on page 1
    } cas[] = {
        {ModeDeuxColonnes::MêmeCarton,
         4,
         7,
         8,
         2,
         {{7, 7, 7, 7}, {8, 8, 8, 8}},
         {"Tirage 03 carton 0007", "Tirage 06 carton 0007"}},
        {ModeDeuxColonnes::MêmeTirage,
         12,
         1,
         24,
         2,
         {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
         {"Tirage 03 carton 0001", "Tirage 03 carton 0012"}},
    };
    // Cards 1 to 30 cover the ranges of both cases, so one file serves for the whole loop.
    const QString cartons = fn_ÉcrisCartesGabarit(1, 30);
    for (const Cas& c : cas) {
        TravailDeuxColonnes t;
        t.mode = c.mode;
        t.n = c.n;
        t.premier = c.premier;
        t.dernier = c.dernier;
        t.feuilles = c.feuilles;
        t.tirage = 3;
        t.libellé = QStringLiteral("Club de Brunval");
        t.site = QStringLiteral("quinola.example.org");
        t.cartons = cartons;
        // In MêmeCarton each place receives its own text. In the other mode the loop only copies
        // textes[0] before it is filled, so the template ends up in the first entry alone, and the
        // twelfth card is still expected to print from it.
        for (int s = 0; s < c.n; ++s)
            t.textes[static_cast<std::size_t>(s)] =
                c.mode == ModeDeuxColonnes::MêmeCarton ? QStringLiteral("Tirage § carton #") : t.textes[0];
        // "§" becomes the draw number on two digits and "#" the card number on four: draw 3 with
        // card 7 gives "Tirage 03 carton 0007".
        t.textes[0] = QStringLiteral("Tirage § carton #");
        ImprimanteQt imp;
        imp.Règle_FichierSortie(fn_Pdf());
        // The orientation depends on the number of places and is chosen before the first page is
        // drawn.
        imp.Règle_Orientation(fn_PortraitDeuxColonnes(c.n) ? Orientation::Portrait : Orientation::Paysage);
        const ParcoursCartes r = fn_ImprimeDeuxColonnes(imp, t, {});
        ASSERT_TRUE(r.ok);
        QString erreur;
        ASSERT_TRUE(imp.fn_TermineDocument(&erreur)) << qPrintable(erreur);
        // Both cases write to the same path, so each PDF is finished and checked before the next
        // one replaces it.
        ASSERT_EQ(fn_Pages(fn_Pdf()), c.feuilles) << c.n;
        for (int p = 1; p <= c.feuilles; ++p) {
            const QString texte = fn_Page(fn_Pdf(), p);
            EXPECT_EQ(texte.count(QStringLiteral("Club de Brunval")), c.n) << c.n << " page " << p;
            EXPECT_EQ(fn_Nombres(texte), fn_NombresAttendus(c.cartesParPage[p - 1])) << c.n << " page " << p;
            for (const QString& l : c.lignes2) {
                // The expected texts name cards of the first sheet only; the second carries card
                // 8, or cards 13 to 24.
                if (p == 1) {
                    EXPECT_TRUE(texte.contains(l)) << qPrintable(l);
                }
            }
        }
    }
}
