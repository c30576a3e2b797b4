// Custom printing through a template and two-column sheets, drawn on the recording surface and checked
// against their numbers.
#include "printing/deux_colonnes.h"
#include "printing/fichier_gabarit.h"

#include "common/installation.h"
#include "common/texte.h"
#include "tests/printing/cartes_gabarits.h"
#include "tests/printing/imprimante_test.h"
#include "tests/support/dossier_test.h"

#include <QFile>

namespace {

using Op = OpérationImprimée;

// Gives the tests a program folder, a recording surface and two helpers. Drawing leaves a list of
// operations on the surface, in the order they were made, and the tests compare that list with
// positions worked out by hand in twips, 567 to the centimetre.
class ImpressionGabarits : public DossierProgramme {
protected:
    // The range is handed over as a function because the pass asks for it again at each card line.
    // The two numbers are copied into it, so it stays valid after this call.
    static BornesImpression fn_Bornes(int a, int b) {
        return [a, b] { return std::pair(a, b); };
    }
    // Keeps the drawing order, which lets the tests address an operation by its index, such as the
    // number of a given cell.
    static QList<Op> fn_Genre(const QList<Op>& ops, Op::Genre genre) {
        QList<Op> l;
        for (const Op& o : ops)
            if (o.genre == genre) l << o;
        return l;
    }
    ImprimanteTest m_Imp;
};

// Goes from the editor's state to the script text and back through the parser, so the tests print
// what a saved template would give. If the parser refuses it, the failure is recorded with its
// reason and an empty template is returned, which avoids reading an empty optional.
GabaritImprimé fn_Gabarit(const ÉtatGabarit& é) {
    QString erreur;
    const auto g = fn_GabaritImprimé(fn_ConstitueScript(é), &erreur);
    EXPECT_TRUE(g) << qPrintable(erreur);
    return g.value_or(GabaritImprimé{});
}

}  // namespace

TEST_F(ImpressionGabarits, UneCarteSurLaGrilleDuGabarit) {
    ÉtatGabarit é = fn_GabaritParDéfaut();
    for (int i = 2; i <= 6; ++i) é.Règle_Visible(i, false);
    é.Règle_Valeur(k_ChampCOL, QStringLiteral("4"));
    const QString cartons = fn_ÉcrisCartesGabarit(1, 1);
    const ParcoursCartes r = fn_ImprimePersonnalisé(m_Imp, fn_Gabarit(é), cartons, QStringLiteral("Club"),
                                                    QStringLiteral("Carte n°#"), fn_Bornes(0, 9999), {});
    ASSERT_TRUE(r.ok) << qPrintable(r.erreur);
    const QList<Op> ops = m_Imp.opérations;
    // The frame of the grid at 879, 2041, 17 x 7 cm, 20 pixels wide.
    ASSERT_FALSE(ops.isEmpty());
    EXPECT_EQ(ops[0].genre, Op::Cadre);
    // 17 x 567 = 9639 and 7 x 567 = 3969, added to the corner, give 10518 and 6010. A frame is
    // recorded by its two opposite corners.
    EXPECT_EQ(std::tuple(ops[0].x1, ops[0].y1, ops[0].x2, ops[0].y2), std::tuple(879., 2041., 10518., 6010.));
    EXPECT_EQ(ops[0].épaisseur, 20);

    // Cells: 907 x 937 twips, 148 apart across, 193 + 2 x 193 down; numbers in red, outlines in black.
    const QList<Op> textes = fn_Genre(ops, Op::Texte);
    // Eighteen filled cells, then the two text lines; the indexes 18 and 19 used further down
    // depend on this order.
    ASSERT_EQ(textes.size(), 18 + 2);
    // Digits are counted as 10 twips wide and 24 high per point. At 907 / 28 = 32.39 points two
    // digits take about 648 x 777 twips, which leaves margins of about 130 and 80 in the cell.
    const double taille = 907 / 28.0, dx = (907 - 2 * taille * 10) / 2, dy = (937 - taille * 24) / 2;
    EXPECT_EQ(textes[0].texte, QStringLiteral(" 2"));  // cell 1 of card 1
    EXPECT_DOUBLE_EQ(textes[0].x1, 879 + 148 + dx);
    EXPECT_DOUBLE_EQ(textes[0].y1, 2041 + 193 + dy);
    EXPECT_DOUBLE_EQ(textes[0].taille, taille);
    EXPECT_TRUE(textes[0].gras);
    EXPECT_EQ(textes[0].couleur, k_Rouge);
    // Cell 4 (column 2, row 1) holds 5; cell 26 (column 9, row 2) holds 27.
    EXPECT_EQ(textes[2].texte, QStringLiteral(" 5"));
    EXPECT_DOUBLE_EQ(textes[2].x1, 879 + 148 + 1055 + dx);
    // Cells are numbered down the columns, cell = 3 x (column - 1) + row, and cell k of card n
    // holds n + k in these test cards. The third cell of each column is empty, so the 18th number
    // drawn is that of cell 26: 1 + 26 = 27.
    EXPECT_EQ(textes[17].texte, QStringLiteral("27"));
    EXPECT_DOUBLE_EQ(textes[17].x1, 879 + 148 + 8 * 1055 + dx);
    // Second row: the top margin of 193, one cell of 937 and a gap of 386, twice the margin.
    EXPECT_DOUBLE_EQ(textes[17].y1, 2041 + 193 + 937 + 386 + dy);
    const QList<Op> pavés = fn_Genre(ops, Op::Pavé);
    // One grey box per empty cell, which here means the nine cells of the bottom row.
    ASSERT_EQ(pavés.size(), 9);
    EXPECT_EQ(pavés[0].couleur, k_GrisClair);
    EXPECT_EQ(std::tuple(pavés[0].x1, pavés[0].y1), std::tuple(879. + 148, 2041. + 193 + 2 * (937 + 386)));
    const QList<Op> cadres = fn_Genre(ops, Op::Cadre);
    // The grid's own frame comes first, then one outline per cell, filled or empty. The loop
    // therefore starts at 1.
    ASSERT_EQ(cadres.size(), 1 + 27);
    for (qsizetype i = 1; i < cadres.size(); ++i) {
        EXPECT_EQ(cadres[i].couleur, k_Noir);
        EXPECT_EQ(cadres[i].épaisseur, 1);
        EXPECT_DOUBLE_EQ(cadres[i].x2 - cadres[i].x1, 907);
        EXPECT_DOUBLE_EQ(cadres[i].y2 - cadres[i].y1, 937);
    }

    // The two lines, 12.96 points, centred on the grid in the gaps between the rows, in black.
    const double petite = 907 / 70.0, tp = petite * 24;
    const Op& l1 = textes[18];
    const Op& l2 = textes[19];
    EXPECT_EQ(l1.texte, QStringLiteral("Club"));
    EXPECT_EQ(l2.texte, QStringLiteral("Carte n°0001"));
    EXPECT_DOUBLE_EQ(l1.taille, petite);
    EXPECT_FALSE(l1.gras);
    EXPECT_EQ(l1.couleur, k_Noir);
    // The 4 is the number of letters in "Club"; the width of the text is taken from the width of
    // the grid and the rest is halved.
    EXPECT_DOUBLE_EQ(l1.x1, 879 + (9639 - 4 * petite * 10) / 2);
    EXPECT_DOUBLE_EQ(l1.y1, 2041 + 193 + 937 + (386 - tp) / 2);
    // The second line is a third larger than the first but keeps the same middle. Its height is 32
    // x petite instead of 24 x petite, so its top rises by half the difference, 4 x petite.
    EXPECT_DOUBLE_EQ(l2.y1, 2041 + 3 * 193 + 2 * 937 + (386 - tp) / 2 - 4 * petite);
    EXPECT_DOUBLE_EQ(l2.taille, petite * 4 / 3);
    EXPECT_TRUE(l2.gras);
    // No cut marks without [M].
    EXPECT_TRUE(fn_Genre(ops, Op::Ligne).isEmpty());
}

TEST_F(ImpressionGabarits, LesCartesVontAuxGrillesUtiliseesEtLesReperesAuxFeuillesPleines) {
    struct Cas {
        bool grille2, grille3;
        int massicot;
        int feuilles;
        // Marks are drawn on full sheets only: with 7 cards on two grids, three sheets are full
        // and the fourth goes without.
        int feuillesAvecRepères;
        // Two strokes per cut, one at each side of the sheet, so three parts need two cuts and
        // four strokes.
        int traitsParFeuille;
    } cas[] = {
        {false, true, 2, 4, 3, 2},  // grids 1 and 3: 7 cards on 4 sheets, the last with one card
        {true, true, 3, 3, 2, 4},  // three grids: 3, 3, 1
        {false, false, 1, 7, 7, 2},  // one grid: marks on the bottom edge of each sheet
    };
    const QString cartons = fn_ÉcrisCartesGabarit(1, 7);
    for (const Cas& c : cas) {
        ImprimanteTest imp;
        ÉtatGabarit é = fn_GabaritParDéfaut();
        é.Règle_Visible(2, c.grille2);
        é.Règle_Visible(3, c.grille3);
        é.Règle_Valeur(k_ChampM, QString::number(c.massicot));
        for (int i = 4; i <= 6; ++i) é.Règle_Visible(i, false);
        // Built anew for each case, because the grids kept in it depend on which ones are visible.
        const GabaritImprimé g = fn_Gabarit(é);
        const ParcoursCartes r =
            fn_ImprimePersonnalisé(imp, g, cartons, QStringLiteral("A"), QStringLiteral("#"), fn_Bornes(1, 7), {});
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.nbCartes, 7);
        ASSERT_EQ(imp.fn_NbPages(), c.feuilles) << c.massicot;
        int avecRepères = 0;
        for (int p = 1; p <= c.feuilles; ++p) {
            const QList<Op> page = imp.fn_Page(p);
            // Each card's frame lands on its grid, in order.
            const QList<Op> cadres20 = [&] {
                QList<Op> l;
                for (const Op& o : page)
                    if (o.genre == Op::Cadre && o.épaisseur == 20) l << o;
                return l;
            }();
            // The template holds just the grids in use, so in the first case index 1 is the
            // position of grid 3, not of the hidden grid 2.
            for (qsizetype k = 0; k < cadres20.size(); ++k) EXPECT_EQ(cadres20[k].y1, g.grilles[k].y) << p;
            const QList<Op> traits = fn_Genre(page, Op::Ligne);
            // Sheets without marks are not checked further here; the count after the loop tells
            // whether there are as many marked ones as expected.
            if (traits.isEmpty()) continue;
            ++avecRepères;
            ASSERT_EQ(traits.size(), c.traitsParFeuille);
            // The cuts divide the A4 height evenly: 8419 twips for two parts, 5612.67 for three,
            // and the whole 16838 for one. A stroke is a 42nd of the width, about 283 twips.
            const double pas = 16838.0 / c.massicot, court = 11906.0 / 42;
            EXPECT_EQ(std::tuple(traits[0].x1, traits[0].y1, traits[0].x2, traits[0].y2),
                      std::tuple(0., pas, court, pas));
            EXPECT_EQ(std::tuple(traits[1].x1, traits[1].x2), std::tuple(11906 - court, 11906.));
            EXPECT_EQ(traits[0].couleur, k_GrisFoncé);
            if (c.massicot == 3) {
                EXPECT_DOUBLE_EQ(traits[3].y1, 2 * pas);
            }
        }
        EXPECT_EQ(avecRepères, c.feuillesAvecRepères) << c.massicot;
    }
}

TEST_F(ImpressionGabarits, LesLogosSontChargesUneFoisEtPeintsApresChaqueCarte) {
    // This file exists but is no picture, while absent.jpg is never created: the two ways for a
    // logo to be missing.
    Écris_Octets(G_CheminRessources + QStringLiteral("abimé.jpg"), "pas une image");
    ÉtatGabarit é = fn_GabaritParDéfaut();
    é.Règle_Visible(3, false);
    é.Règle_Valeur(fn_ChampLogo(1, 4), QStringLiteral("logo.png"));
    é.Règle_Valeur(fn_ChampLogo(2, 4), QStringLiteral("absent.jpg"));
    é.Règle_Valeur(fn_ChampLogo(3, 4), QStringLiteral("abimé.jpg"));
    const QString logo = G_CheminRessources + QStringLiteral("logo.png");
    // The surface loads just the pictures listed here, so the damaged file is asked for and then
    // refused.
    m_Imp.imagesLisibles << logo;
    QStringList manquantes;
    const ParcoursCartes r =
        fn_ImprimePersonnalisé(m_Imp, fn_Gabarit(é), fn_ÉcrisCartesGabarit(1, 4), QStringLiteral("A"),
                               QStringLiteral("#"), fn_Bornes(1, 4), {}, &manquantes);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(manquantes, (QStringList{"absent.jpg", "abimé.jpg"}));
    // The missing file is not even asked for; the others once for the whole job.
    EXPECT_EQ(m_Imp.images, (QStringList{logo, G_CheminRessources + QStringLiteral("abimé.jpg")}));
    // Four cards on two sheets, with the one readable logo painted once per card.
    const QList<Op> images = fn_Genre(m_Imp.opérations, Op::Image);
    ASSERT_EQ(images.size(), 4);
    // For a picture the last two values are a width and a height, not a corner: 9639 x 3969 is the
    // 17 x 7 cm of the grid.
    EXPECT_EQ(std::tuple(images[0].x1, images[0].y1, images[0].x2, images[0].y2),
              std::tuple(879., 2041., 9639., 3969.));
    // Painted after the card's cells and before its text lines.
    for (int p = 1; p <= 2; ++p) {
        const QList<Op> page = m_Imp.fn_Page(p);
        // Looks for the first picture of the page, the last frame before it and the first text
        // after it. A value left at -1 for the picture makes the first comparison below fail.
        qsizetype image = -1, dernièreCase = -1, premièreLigne = -1;
        for (qsizetype i = 0; i < page.size(); ++i) {
            if (page[i].genre == Op::Image && image < 0) image = i;
            if (page[i].genre == Op::Cadre && image < 0) dernièreCase = i;
            if (page[i].genre == Op::Texte && image >= 0 && premièreLigne < 0) premièreLigne = i;
        }
        EXPECT_LT(dernièreCase, image);
        EXPECT_LT(image, premièreLigne);
        EXPECT_EQ(page[premièreLigne].texte, QStringLiteral("A"));
    }
    EXPECT_EQ(fn_MessageImagesManquantes(manquantes),
              QStringLiteral("Les cartes seront imprimées sans les logos absent.jpg, abimé.jpg : ces images sont "
                             "introuvables ou illisibles dans le dossier ") +
                  G_CheminRessources);
}

// ---- Two columns.

TEST_F(ImpressionGabarits, FeuilleDeDouzeCartesEnPortrait) {
    // The values add up to the printable area: 2 x 5262 + 3 x 272 = 11340 across, and 6 x 2404 + 7
    // x 272 = 16328 of 16330 down, the remainder being lost in rounding.
    const GéométrieDeuxColonnes g = fn_GéométrieDeuxColonnes(11340, 16330, 12);
    EXPECT_EQ(std::tuple(g.c, g.f, g.g, g.m), std::tuple(6, 272, 5262, 2404));
    EXPECT_EQ(std::tuple(g.t, g.u, g.w, g.b), std::tuple(526, 601, 53, 75));
    EXPECT_TRUE(g.portrait);
    EXPECT_DOUBLE_EQ(g.policeNuméros, 526 / 25.0);
    // The orientation follows the number of cards alone: landscape at 8, portrait from 10 on in
    // the values checked here.
    EXPECT_FALSE(fn_PortraitDeuxColonnes(8));
    EXPECT_TRUE(fn_PortraitDeuxColonnes(10));
    // Cells taller than wide give t / 25 points; otherwise the whole part of u x 0.8 / 20.
    const GéométrieDeuxColonnes serré = fn_GéométrieDeuxColonnes(11340, 16330, 24);
    EXPECT_EQ(std::tuple(serré.t, serré.u), std::tuple(547, 304));
    // 304 x 0.8 / 20 = 12.16, cut to 12.
    EXPECT_DOUBLE_EQ(serré.policeNuméros, 12);

    // With the first and last card both 7, that card fills all twelve slots while the draw number
    // grows by one per slot, from 3 to 14. The file holds cards 5 to 9, so the range has to pick
    // it out.
    TravailDeuxColonnes t;
    t.n = 12;
    t.premier = 7;
    t.dernier = 7;
    t.tirage = 3;
    t.libellé = QStringLiteral("Club");
    t.site = QStringLiteral("exemple.test");
    t.cartons = fn_ÉcrisCartesGabarit(5, 9);
    for (int s = 0; s < 12; ++s) t.textes[static_cast<std::size_t>(s)] = QStringLiteral("T§ C#");
    QList<int> feuilles;
    const ParcoursCartes r = fn_ImprimeDeuxColonnes(m_Imp, t, {}, [&](int f) { feuilles << f; });
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(feuilles, (QList<int>{1}));
    EXPECT_EQ(m_Imp.fn_NbPages(), 1);
    const QList<Op> ops = m_Imp.opérations;
    QList<Op> cadres;
    for (const Op& o : ops)
        if (o.genre == Op::Cadre && o.épaisseur == 13) cadres << o;
    // The thickness of 13 pixels tells the card frames from the cell outlines.
    ASSERT_EQ(cadres.size(), 12);  // 25 - 2 x 6 pixels
    // Slot 5: row 2, right column.
    EXPECT_EQ(std::tuple(cadres[5].x1, cadres[5].y1, cadres[5].x2, cadres[5].y2),
              std::tuple(5806., 5624., 5806. + 5262, 5624. + 2404));
    // Its last cell (column 9, row 3) and the texts with their draw numbers 03 to 14 in slot order.
    QStringList lignes2;
    // The second lines begin with T and the cell numbers are bold. "Club" is neither, so it falls
    // through both branches.
    QList<Op> nombres;
    for (const Op& o : ops)
        if (o.genre == Op::Texte && o.texte.startsWith(u'T'))
            lignes2 << o.texte;
        else if (o.genre == Op::Texte && o.gras)
            nombres << o;
    ASSERT_EQ(lignes2.size(), 12);
    EXPECT_EQ(lignes2[0], QStringLiteral("T03 C0007"));
    EXPECT_EQ(lignes2[11], QStringLiteral("T14 C0007"));
    ASSERT_EQ(nombres.size(), 12 * 18);
    // Slots 0 to 5 give 6 x 18 = 108 numbers, so index 107 is the last one of slot 5: 7 + 26 = 33.
    const Op& dernier = nombres[6 * 18 - 1];  // cell 26 of slot 5
    EXPECT_EQ(dernier.texte, QStringLiteral("33"));
    // Columns are 526 + 53 = 579 twips apart, so the ninth starts 8 x 579 after the first. The row
    // below takes its 225 from a gap of three margins of 75.
    EXPECT_DOUBLE_EQ(dernier.x1, 5806 + 53 + 8 * 579 + (526 - 2 * dernier.taille * 10) / 2);
    EXPECT_DOUBLE_EQ(dernier.y1, 5624 + 75 + 1 * (601 + 225) + (601 - dernier.taille * 24) / 2);
    // Line 1 centred in the card, between rows 1 and 2.
    for (const Op& o : ops)
        if (o.genre == Op::Texte && o.texte == QStringLiteral("Club")) {
            EXPECT_DOUBLE_EQ(o.taille, 526 / 80.0);
            // The gap between the rows starts at 948 and is 225 high; a 6.575-point line takes
            // 157.8 of it and so starts 33.6 lower.
            EXPECT_DOUBLE_EQ(o.y1, 272 + 75 + 601 + (3 * 75 - o.taille * 24) / 2);
            break;
        }
    // The web address up the left edge, italic, 160 twips high.
    const QList<Op> verticaux = fn_Genre(ops, Op::TexteVertical);
    ASSERT_EQ(verticaux.size(), 1);
    EXPECT_EQ(verticaux[0].texte, QStringLiteral("exemple.test"));
    // The text starts at the bottom, one margin above the edge, and runs upwards. Its 160 twips
    // make 8 points, at 20 twips to the point.
    EXPECT_EQ(std::tuple(verticaux[0].x1, verticaux[0].y1), std::tuple(0., 16330. - 272));
    EXPECT_TRUE(verticaux[0].italique);
    EXPECT_DOUBLE_EQ(verticaux[0].taille, 8);
}

TEST_F(ImpressionGabarits, MemeTirageVerticalEtEconomieDEncre) {
    TravailDeuxColonnes t;
    t.mode = ModeDeuxColonnes::MêmeTirage;
    t.n = 8;
    t.vertical = true;
    t.économie = true;
    t.premier = 1;
    t.dernier = 30;
    // The sheet count wins over the range: 2 x 8 = 16 cards are printed although the range reaches
    // 30.
    t.feuilles = 2;
    t.tirage = 0;  // printed as 1
    t.textes[0] = QStringLiteral("Tirage §, carton #");
    // In this mode one text serves all the slots, so a second one must not show up.
    t.textes[1] = QStringLiteral("jamais imprimé");
    t.cartons = fn_ÉcrisCartesGabarit(1, 30);
    m_Imp.Règle_Orientation(Orientation::Paysage);
    QList<int> annoncés;
    const ParcoursCartes r = fn_ImprimeDeuxColonnes(m_Imp, t, [&](int n) { annoncés << n; });
    ASSERT_TRUE(r.ok);
    // Two sheets of eight: cards 1 to 16, then nothing more is printed or shown.
    EXPECT_EQ(r.nbCartes, 16);
    EXPECT_EQ(annoncés.size(), 16);
    EXPECT_EQ(m_Imp.fn_NbPages(), 2);
    EXPECT_EQ(m_Imp.fn_Orientation(), Orientation::Portrait);  // set back at the end
    // Eight cards make a landscape sheet, so width and height are swapped compared with the
    // twelve-card test.
    const GéométrieDeuxColonnes g = fn_GéométrieDeuxColonnes(16330, 11340, 8);
    QList<Op> cadres, lignes2;
    int nombresGras = 0;
    for (const Op& o : m_Imp.fn_Page(2)) {
        if (o.genre == Op::Cadre && o.épaisseur == 4) cadres << o;
        if (o.genre == Op::Texte && o.texte.startsWith(QStringLiteral("Tirage"))) lignes2 << o;
        if (o.genre == Op::Texte && o.gras) ++nombresGras;
    }
    ASSERT_EQ(cadres.size(), 8);
    // Vertical: slots 0-3 down the left column, 4-7 down the right one.
    for (int s = 0; s < 8; ++s) {
        // Slot 5, for example, is column 1, row 1: the columns are filled top to bottom, four
        // cards in each.
        EXPECT_EQ(cadres[s].x1, g.fn_X0(s < 4 ? 0 : 1)) << s;
        EXPECT_EQ(cadres[s].y1, g.fn_Y0(s % 4)) << s;
    }
    // Page 2 starts after the eight cards of page 1, so slot 0 carries card 9 and slot 7 card 16.
    EXPECT_EQ(lignes2[0].texte, QStringLiteral("Tirage 01, carton 0009"));
    EXPECT_EQ(lignes2[7].texte, QStringLiteral("Tirage 01, carton 0016"));
    EXPECT_EQ(nombresGras, 0);
    // Ink economy: the empty cells leave no mark.
    EXPECT_TRUE(fn_Genre(m_Imp.opérations, Op::Pavé).isEmpty());
}

TEST_F(ImpressionGabarits, LaFeuilleDEssaiCommenceParLeCadreDeLaZoneImprimable) {
    TravailDeuxColonnes t;
    t.n = 4;
    // A trial stops after one sheet: the range offers three cards, yet card 1 alone is counted.
    t.essai = true;
    t.premier = 1;
    t.dernier = 3;
    t.cartons = fn_ÉcrisCartesGabarit(1, 3);
    m_Imp.Règle_Orientation(Orientation::Paysage);
    const ParcoursCartes r = fn_ImprimeDeuxColonnes(m_Imp, t, {});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.nbCartes, 1);
    ASSERT_FALSE(m_Imp.opérations.isEmpty());
    // The frame has to be the first operation, before anything belonging to a card.
    const Op& cadre = m_Imp.opérations[0];
    EXPECT_EQ(cadre.genre, Op::Cadre);
    EXPECT_EQ(std::tuple(cadre.x1, cadre.y1, cadre.x2, cadre.y2), std::tuple(0., 0., 16330., 11340.));
    // Empty cells of a normal sheet are light-grey boxes.
    EXPECT_EQ(fn_Genre(m_Imp.opérations, Op::Pavé).size(), 4 * 9);
}
