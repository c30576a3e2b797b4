// Print templates: the file written byte for byte, both forms read, naming, cut marks, the fit check,
// and the template in use built for custom printing.
#include "printing/fichier_gabarit.h"

#include "common/installation.h"
#include "common/script.h"
#include "common/texte.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QFile>

namespace {

class Gabarits : public DossierProgramme {};

// The whole expected file, with CRLF after each line: the six visibility keys first, then the
// grids, the logos and the page-wide values, 39 lines in all. A logo without a picture keeps its
// [L1_F], [L2_F] or [L3_F] key with nothing after it.
const char k_Défaut[] =
    "[G1_V]1\r\n[G2_V]1\r\n[G3_V]1\r\n[L1_V]1\r\n[L2_V]1\r\n[L3_V]1\r\n"
    "[G1_X]2.00\r\n[G1_Y]4.00\r\n[G1_L]17.00\r\n[G1_H]7.00\r\n"
    "[G2_X]2.00\r\n[G2_Y]12.00\r\n[G2_L]17.00\r\n[G2_H]7.00\r\n"
    "[G3_X]2.00\r\n[G3_Y]20.00\r\n[G3_L]17.00\r\n[G3_H]7.00\r\n"
    "[L1_X]2.00\r\n[L1_Y]4.00\r\n[L1_L]17.00\r\n[L1_H]7.00\r\n[L1_F]\r\n"
    "[L2_X]2.00\r\n[L2_Y]12.00\r\n[L2_L]17.00\r\n[L2_H]7.00\r\n[L2_F]\r\n"
    "[L3_X]2.00\r\n[L3_Y]20.00\r\n[L3_L]17.00\r\n[L3_H]7.00\r\n[L3_F]\r\n"
    "[MTG]0.45\r\n[MTH]0.40\r\n[LI]20.10\r\n[HI]28.80\r\n[M]0\r\n[COL]0\r\n";

}  // namespace

TEST_F(Gabarits, LeGabaritParDefautSEcritOctetPourOctet) {
    const QString chemin = G_CheminGabarits + fn_NomNouveauGabarit(G_CheminGabarits);
    EXPECT_TRUE(chemin.endsWith(QStringLiteral("/Gabarit_000.txt")));
    ASSERT_TRUE(Sauve_Script(chemin, fn_ConstitueScript(fn_GabaritParDéfaut())));
    EXPECT_EQ(fn_Octets(chemin), QByteArray(k_Défaut));
}

TEST_F(Gabarits, UnElementCacheNEstPasEcritEtRelitCache) {
    ÉtatGabarit é = fn_GabaritParDéfaut();
    // Règle_Visible numbers the items 1 to 3 for the grids and 4 to 6 for the logos.
    é.Règle_Visible(2, false);  // grid 2
    é.Règle_Visible(1, false);  // grid 1's box: only its key goes, its values stay
    é.Règle_Visible(5, false);  // logo 2
    // Field 4 of a logo is its picture name; 0 to 3 are X, Y, L and H, as for the grids.
    é.Règle_Valeur(fn_ChampLogo(1, 4), QStringLiteral("écusson été.jpg"));
    é.Règle_Valeur(k_ChampCOL, QStringLiteral("4"));
    const QString chemin = G_CheminGabarits + QStringLiteral("Gabarit_000.txt");
    ASSERT_TRUE(Sauve_Script(chemin, fn_ConstitueScript(é)));
    const QByteArray octets = fn_Octets(chemin);
    for (const char* absent : {"[G1_V]", "[G2_V]", "[G2_X]", "[G2_Y]", "[G2_L]", "[G2_H]", "[L2_V]", "[L2_F]"})
        EXPECT_FALSE(octets.contains(absent)) << absent;
    EXPECT_TRUE(octets.startsWith("[G3_V]1\r\n[L1_V]1\r\n[L3_V]1\r\n[G1_X]2.00\r\n"));
    // The picture name in Windows-1252, as every data file.
    EXPECT_TRUE(octets.contains("[L1_F]\xe9\x63usson \xe9t\xe9.jpg\r\n"));
    EXPECT_TRUE(octets.endsWith("[M]0\r\n[COL]4\r\n"));

    // relu starts from the defaults, where grid 2 and logo 2 are visible and have their sizes, so
    // the reading itself has to hide and empty them.
    ÉtatGabarit relu = fn_GabaritParDéfaut();
    const LectureGabarit l = fn_LisGabarit(Fn_ChargeScript(chemin), relu);
    EXPECT_EQ(l.forme, FormeGabarit::CléValeur);
    // Hidden items read back hidden, with empty fields; everything else as it was.
    ÉtatGabarit attendu = é;
    for (int q = 0; q < 4; ++q) attendu.Règle_Valeur(fn_ChampGrille(2, q), QString());
    for (int q = 0; q < 5; ++q) attendu.Règle_Valeur(fn_ChampLogo(2, q), QString());
    EXPECT_EQ(relu, attendu);
    // And it writes back the same bytes.
    EXPECT_EQ(fn_EncodeAnsi(fn_ConstitueScript(relu)), octets);
}

// A picture name that holds a key's text ("[G2_V]1") does not tick the hidden grid it names.
TEST_F(Gabarits, UneValeurQuiContientUneCleRelitPareil) {
    ÉtatGabarit é = fn_GabaritParDéfaut();
    é.Règle_Visible(2, false);
    // The fields are emptied beforehand because that is how a hidden grid reads back; otherwise é
    // and relu would differ for that reason alone.
    for (int q = 0; q < 4; ++q) é.Règle_Valeur(fn_ChampGrille(2, q), QString());
    // A reader that searched the whole text for [G2_V] would find it in this name and show grid 2
    // again; [G2_Y] would likewise fill its field with 3.jpg.
    é.Règle_Valeur(fn_ChampLogo(1, 4), QStringLiteral("logo[G2_V]1[G2_Y]3.jpg"));
    const QString chemin = G_CheminGabarits + QStringLiteral("Gabarit_000.txt");
    ASSERT_TRUE(Sauve_Script(chemin, fn_ConstitueScript(é)));
    ÉtatGabarit relu = fn_GabaritParDéfaut();
    fn_LisGabarit(Fn_ChargeScript(chemin), relu);
    EXPECT_EQ(relu, é);
}

TEST_F(Gabarits, UneValeurCollaVecUnRetourALaLigneNeCassePasLeFichier) {
    ÉtatGabarit é = fn_GabaritParDéfaut();
    é.Règle_Valeur(fn_ChampLogo(1, 4), QStringLiteral("logo.jpg\r\n[G1_X]9.00"));
    const Script s = fn_ConstitueScript(é);
    // 39 is the line count of the default template: the pasted break adds no line, so the text
    // after it cannot become a key and [G1_X] keeps its value.
    EXPECT_EQ(fn_DécoupeLignes(s).size(), 39);
    EXPECT_EQ(fn_LisClé(QStringLiteral("[G1_X]"), s), QStringLiteral("2.00"));
}

TEST_F(Gabarits, LAncienneFormeEstLue) {
    // 18 values, one per line or separated by commas, an editor's final line break, spaces.
    const Script ancien = QStringLiteral(
        "1\r\n0\r\n1.5,3, 17 ,7\r\n2\r\n12\r\n16\r\n6.5\r\n2\r\n20\r\n17\r\n7\r\n3\r\n0.5\r\n5\r\n2.5\r\n\r\n");
    // The reading changes the state it is given instead of building a new one. The margin and logo
    // 1's box are moved off their defaults before it, which shows that an old file leaves them as
    // they were.
    ÉtatGabarit é = fn_GabaritParDéfaut();
    é.Règle_Valeur(k_ChampMTG, QStringLiteral("0.30"));
    é.Règle_Visible(4, false);
    const LectureGabarit l = fn_LisGabarit(ancien, é);
    EXPECT_EQ(l.forme, FormeGabarit::Ancienne);
    EXPECT_EQ(l.nbAnciennesValeurs, 18);
    ÉtatGabarit attendu = fn_GabaritParDéfaut();
    attendu.Règle_Valeur(k_ChampMTG, QStringLiteral("0.30"));
    attendu.Règle_Visible(4, false);  // logo 1's box is not the old file's business
    attendu.Règle_Visible(3, false);  // grid 3 hidden by value 2
    // Values 1 and 2 of the old file are the boxes of grids 2 and 3. The next twelve are X, Y, L
    // and H of each grid in turn, and the last four the same for logo 1. The texts are kept as
    // written, without the spaces around them: "17" does not become "17.00".
    const char* const grilles[] = {"1.5", "3", "17", "7", "2", "12", "16", "6.5", "2", "20", "17", "7"};
    for (int i = 0; i < 12; ++i) attendu.Règle_Valeur(i + 1, QLatin1String(grilles[i]));
    const char* const logo[] = {"3", "0.5", "5", "2.5"};
    for (int q = 0; q < 4; ++q) attendu.Règle_Valeur(fn_ChampLogo(1, q), QLatin1String(logo[q]));
    EXPECT_EQ(é, attendu);

    // A short old file sets what it holds and says how much that was.
    ÉtatGabarit court = fn_GabaritParDéfaut();
    // Four values reach as far as grid 1's Y. Its width was not in the file and stays at the
    // default 17.00.
    const LectureGabarit lc = fn_LisGabarit(QStringLiteral("0\r\n0\r\n3\r\n5\r\n"), court);
    EXPECT_EQ(lc.nbAnciennesValeurs, 4);
    EXPECT_FALSE(court.fn_Visible(2));
    EXPECT_EQ(court.fn_Valeur(fn_ChampGrille(1, 1)), QStringLiteral("5"));
    EXPECT_EQ(court.fn_Valeur(fn_ChampGrille(1, 2)), QStringLiteral("17.00"));
}

TEST_F(Gabarits, UneZoneImprimableTropPetiteEstRemplacee) {
    struct Cas {
        const char* li;
        const char* hi;
        const char* liLu;
        const char* hiLu;
    } cas[] = {{"4.99", "4.99", "20", "19.50"},
               {"5", "5.00", "5", "5.00"},
               {"", "abc", "20", "19.50"},
               {"21.00", "2", "21.00", "19.50"}};
    // The limit is 5: 4.99 is replaced, while 5 is kept in the form it was written. Text that is
    // no number is replaced too, and each dimension is judged alone, so a width of 21.00 survives
    // next to a height of 2.
    for (const Cas& c : cas) {
        ÉtatGabarit é = fn_GabaritParDéfaut();
        fn_LisGabarit(
            QStringLiteral("[G1_X]2.00\r\n[LI]%1\r\n[HI]%2\r\n").arg(QLatin1String(c.li), QLatin1String(c.hi)), é);
        EXPECT_EQ(é.fn_Valeur(k_ChampLI), QLatin1String(c.liLu)) << c.li;
        EXPECT_EQ(é.fn_Valeur(k_ChampHI), QLatin1String(c.hiLu)) << c.hi;
    }
}

TEST_F(Gabarits, UnNouveauGabaritPrendLePremierNumeroLibre) {
    for (const char* nom : {"Gabarit_000.txt", "Gabarit_001.txt", "autre.txt"})
        Écris_Octets(G_CheminGabarits + QLatin1String(nom), "[G1_X]2.00\r\n");
    EXPECT_EQ(fn_NomNouveauGabarit(G_CheminGabarits), QStringLiteral("Gabarit_002.txt"));
    // The lowest free number is taken, not the one after the highest: with 000 and 001 present it
    // is 002, and once 001 is removed the gap is used again. A name of another form, such as
    // autre.txt, does not count.
    QFile::remove(G_CheminGabarits + QStringLiteral("Gabarit_001.txt"));
    EXPECT_EQ(fn_NomNouveauGabarit(G_CheminGabarits), QStringLiteral("Gabarit_001.txt"));
}

TEST(GabaritRègles, ReperesDeMassicot) {
    // The first flag switches the marks on and counts 1, and each of the other two adds 1. With
    // the first one off the result is 0 even though both others are on.
    EXPECT_EQ(fn_ValeurMassicot(true, true, true), 3);
    EXPECT_EQ(fn_ValeurMassicot(true, true, false), 2);
    EXPECT_EQ(fn_ValeurMassicot(true, false, true), 2);
    EXPECT_EQ(fn_ValeurMassicot(true, false, false), 1);
    EXPECT_EQ(fn_ValeurMassicot(false, true, true), 0);
}

TEST(GabaritRègles, LaGrilleTientDansLaHauteurImprimable) {
    struct Cas {
        const char* y;
        const char* h;
        bool tient;
    } cas[] = {{"20.00", "10.00", false},  {"20.00", "9.20", true},  {"20.00", "9.00", true},
               {"22.00", "7.50", false},   {"1e300", "7.00", false}, {"-1e300", "7.00", false},
               {"20.00", "-1e300", false}, {"-150", "9.00", false}};
    // Y + H is held against 29.20: 20.00 + 9.20 lies exactly on the limit and fits, 22.00 + 7.50 =
    // 29.50 does not. Staying below the limit is not enough, as -150 + 9.00 shows: a position far
    // off the sheet is refused as well.
    for (const Cas& c : cas) {
        ÉtatGabarit é = fn_GabaritParDéfaut();  // [MTH] 0.40 + [HI] 28.80 = 29.20
        é.Règle_Valeur(fn_ChampGrille(3, 1), QLatin1String(c.y));
        é.Règle_Valeur(fn_ChampGrille(3, 3), QLatin1String(c.h));
        EXPECT_EQ(fn_TientDansPage(é, 3), c.tient) << c.y << " " << c.h;
    }
    EXPECT_EQ(fn_MessageNeTientPas(2),
              QStringLiteral("Attention : la grille n° 2 ne tient pas dans la hauteur de la page ce qui provoquera un "
                             "gaspillage de feuilles à l'impression !\r\nN'utilisez pas ce gabarit sans l'avoir "
                             "auparavant corrigé."));
}

// A grid lies whole inside the printable area or is refused with the key to change; the edges themselves fit.
TEST(GabaritRègles, UneGrilleDoitTenirEntièreDansLaZoneImprimable) {
    // Left, top, width and height, in centimetres. The right edge is therefore 0.45 + 20.10 =
    // 20.55 and the bottom one 0.40 + 28.80 = 29.20.
    const ZoneImprimable a4{0.45, 0.40, 20.10, 28.80};
    const struct {
        int grille;
        double x, y, l, h;
        const char* raison;  // empty: it fits
    } cas[] = {
        {1, 2, 4, 17, 7, ""},
        {3, 0.45, 22.20, 20.10, 7, ""},  // on the right and bottom edges
        {3, 2, 25, 17, 7,
         "la grille n° 3 dépasse en bas de la zone imprimable : avec [G3_Y] 25.00 et [G3_H] 7.00 elle va jusqu'à "
         "32.00 cm du bord de la feuille, au-delà de 29.20 cm ; donnez à [G3_Y] au plus 22.20."},
        {1, 19.5, 4, 17, 7,
         "la grille n° 1 dépasse à droite de la zone imprimable : avec [G1_X] 19.50 et [G1_L] 17.00 elle va jusqu'à "
         "36.50 cm du bord de la feuille, au-delà de 20.55 cm ; donnez à [G1_X] au plus 3.55."},
        {2, 0.40, 12, 17, 7,
         "la grille n° 2 commence à gauche de la zone imprimable : [G2_X] 0.40 pour une marge de 0.45 cm ; "
         "donnez-lui au moins 0.45."},
        {2, 2, 0.30, 17, 7,
         "la grille n° 2 commence au-dessus de la zone imprimable : [G2_Y] 0.30 pour une marge de 0.40 cm ; "
         "donnez-lui au moins 0.40."},
        {1, 0.5, 4, 20.5, 7,
         "la grille n° 1 est plus large que la zone imprimable : [G1_L] 20.50 pour 20.10 cm ; donnez-lui au plus "
         "20.10."},
        {1, 2, 0.5, 17, 30,
         "la grille n° 1 est plus haute que la zone imprimable : [G1_H] 30.00 pour 28.80 cm ; donnez-lui au plus "
         "28.80."},
    };
    // Size comes before position. A width of 20.50 at X 0.50 also passes the right edge, but no X
    // would make it fit, so the message asks for a smaller width. For a position, the value
    // offered is the edge less the size: 29.20 - 7.00 = 22.20.
    for (const auto& c : cas)
        EXPECT_EQ(fn_GrilleDéborde(c.grille, c.x, c.y, c.l, c.h, a4), QString::fromUtf8(c.raison)) << c.raison;

    // In the editor's state, the grids in use only: grid 3 hidden may lie anywhere, not grid 1.
    ÉtatGabarit é = fn_GabaritParDéfaut();
    é.Règle_Valeur(fn_ChampGrille(3, 1), QStringLiteral("25.00"));
    EXPECT_TRUE(fn_GrilleDébordante(é).startsWith(QStringLiteral("la grille n° 3 dépasse en bas")));
    é.Règle_Visible(3, false);
    EXPECT_EQ(fn_GrilleDébordante(é), QString());
    é.Règle_Visible(1, false);
    é.Règle_Valeur(fn_ChampGrille(1, 0), QStringLiteral("19.50"));
    EXPECT_TRUE(fn_GrilleDébordante(é).startsWith(QStringLiteral("la grille n° 1 dépasse à droite")));
}

// The margins offered keep every grid in use inside the area: with grid 1 at X 0.50, a left margin beyond it
// is not offered.
TEST(GabaritRègles, LesMargesProposéesGardentLesGrillesSurLaFeuille) {
    ÉtatGabarit é = fn_GabaritParDéfaut();
    // 0.50 is the smallest X of the three grids, the two others staying at 2.00, so it sets the
    // limit for the left margin.
    é.Règle_Valeur(fn_ChampGrille(2, 0), QStringLiteral("0.50"));
    EXPECT_EQ(fn_ValeursProposées(k_ChampMTG, é).last(), QStringLiteral("0.50"));
    // The smallest Y is 4.00, beyond 1.00, the largest top margin of the usual list, so nothing is
    // cut from it.
    EXPECT_EQ(fn_ValeursProposées(k_ChampMTH, é), fn_ValeursProposées(k_ChampMTH));
}

TEST(GabaritRègles, FormatsDesValeurs) {
    EXPECT_EQ(fn_FormatDièseDeux(0.5), QStringLiteral(".50"));
    EXPECT_EQ(fn_FormatDièseDeux(2.0 * 300 / 100), QStringLiteral("6.00"));
    EXPECT_EQ(fn_FormatDièseDeux(12.345678), QStringLiteral("12.35"));
    // A centimetre counts 567 twips: 11397 / 567 = 20.1005, shown as 20.10, and 2835 / 567 = 5.
    EXPECT_EQ(fn_CentimètresDeTwips(11397), QStringLiteral("20.10"));
    EXPECT_EQ(fn_CentimètresDeTwips(2835), QStringLiteral("5.00"));
}

TEST(GabaritRègles, ValeursProposees) {
    struct Cas {
        int champ;
        const char* premier;
        const char* dernier;
        int nombre;
    } cas[] = {{fn_ChampGrille(2, 0), "0.50", "20.00", 40},
               {fn_ChampGrille(1, 1), "0.50", "29.00", 58},
               {fn_ChampGrille(3, 2), "9.00", "20.00", 23},
               {fn_ChampGrille(1, 3), "6.00", "15.00", 19},
               {fn_ChampLogo(2, 2), "0.50", "20.00", 40},
               {fn_ChampLogo(3, 3), "0.50", "29.00", 58},
               {k_ChampMTH, "0.10", "1.00", 10}};
    // Positions and sizes go up by 0.50, so widths from 9.00 to 20.00 make 11 / 0.50 + 1 = 23
    // entries; the margin goes up by 0.10, which gives 10.
    for (const Cas& c : cas) {
        const QStringList v = fn_ValeursProposées(c.champ);
        // first() and last() need a list that is not empty, hence an assertion that stops the
        // test.
        ASSERT_EQ(v.size(), c.nombre) << c.champ;
        EXPECT_EQ(v.first(), QLatin1String(c.premier));
        EXPECT_EQ(v.last(), QLatin1String(c.dernier));
    }
    for (int champ : {fn_ChampLogo(1, 4), k_ChampLI, k_ChampHI, k_ChampM, k_ChampCOL})
        EXPECT_TRUE(fn_ValeursProposées(champ).isEmpty()) << champ;
}

TEST(GabaritImpression, LesValeursDeviennentDesTwipsDepuisLaZoneImprimable) {
    ÉtatGabarit é = fn_GabaritParDéfaut();
    é.Règle_Visible(2, false);  // grids 1 and 3 in use
    é.Règle_Visible(5, false);
    é.Règle_Visible(6, false);
    é.Règle_Valeur(fn_ChampLogo(1, 4), QStringLiteral("logo.jpg"));
    é.Règle_Valeur(fn_ChampLogo(1, 2), QStringLiteral("6.00"));
    é.Règle_Valeur(fn_ChampLogo(1, 3), QStringLiteral("2.00"));
    é.Règle_Valeur(k_ChampM, QStringLiteral("2"));
    é.Règle_Valeur(k_ChampCOL, QStringLiteral("4"));
    QString erreur;
    const auto g = fn_GabaritImprimé(fn_ConstitueScript(é), &erreur);
    ASSERT_TRUE(g) << qPrintable(erreur);
    // X = 2.00 cm - [MTG] 0.45 -> 1134 - 255 = 879; Y = 4.00 - 0.40 -> 2268 - 227 (226.8) = 2041.
    ASSERT_EQ(g->grilles.size(), 2u);
    EXPECT_EQ(g->grilles[0], (Rectangle{879, 2041, 9639, 3969}));
    // Hidden grid 2 leaves no gap in the list, so index 1 is grid 3. The margin is taken off
    // before rounding: 11340 - 226.8 = 11113.2 gives 11113.
    EXPECT_EQ(g->grilles[1], (Rectangle{879, fn_Arrondi(20 * 567 - 226.8), 9639, 3969}));
    ASSERT_EQ(g->logos.size(), 1u);
    EXPECT_EQ(g->logos[0].place, (Rectangle{879, 2041, 3402, 1134}));
    EXPECT_EQ(g->logos[0].fichier, QStringLiteral("logo.jpg"));
    EXPECT_EQ(g->massicot, 2);
    EXPECT_EQ(g->couleur, 4);
    EXPECT_TRUE(g->grillesIgnorées.empty());

    // The worked grid 17 x 7 cm.
    const GéométrieGrille gg = fn_GéométrieGrille(9639, 3969);
    EXPECT_EQ(gg.gx, 148);
    EXPECT_EQ(gg.gy, 193);
    // The cells get what the gaps leave: (9639 - 10 x 148) / 9 = 907 rounded and (3969 - 6 x 193)
    // / 3 = 937. The two font sizes agree with the cell width divided by 28 and by 70.
    EXPECT_EQ(gg.tw, 907);
    EXPECT_EQ(gg.th, 937);
    EXPECT_NEAR(gg.policeNuméros, 32.39, 0.01);
    EXPECT_NEAR(gg.policeLignes, 12.957, 0.001);
}

TEST(GabaritImpression, UnGabaritIncompletOuFauxEstRefuseAvecSaRaison) {
    const QString bon = fn_ConstitueScript(fn_GabaritParDéfaut());
    // Most cases start from a copy, QString(bon), because remove and replace change the string
    // they are called on. raison is the expected message, or nullptr where the template must be
    // accepted.
    struct Cas {
        QString texte;
        const char* raison;
    } cas[] = {
        {QString(bon).remove(QStringLiteral("[MTG]0.45\r\n")), "la valeur [MTG] manque."},
        {QString(bon).replace(QStringLiteral("[G1_Y]4.00"), QStringLiteral("[G1_Y]quatre")),
         "la valeur [G1_Y] (« quatre ») n'est pas un nombre."},
        {QString(bon).replace(QStringLiteral("[G2_X]2.00"), QStringLiteral("[G2_X]")), nullptr},
        {QString(bon).remove(QStringLiteral("[G3_H]7.00\r\n")), "la valeur [G3_H] manque."},
        {QString(bon)
             .replace(QStringLiteral("[L3_F]"), QStringLiteral("[L3_F]a.jpg"))
             .replace(QStringLiteral("[L3_H]7.00"), QStringLiteral("[L3_H]7 cm")),
         "la valeur [L3_H] (« 7 cm ») n'est pas un nombre."},
        {QString(bon).replace(QStringLiteral("[COL]0"), QStringLiteral("[COL]20")),
         "la couleur des chiffres ([COL] 20) n'existe pas."},
        {QString(bon).replace(QStringLiteral("[G3_Y]20.00"), QStringLiteral("[G3_Y]1e300")),
         "la valeur [G3_Y] (« 1e300 ») est hors des limites d'une feuille."},
        {QStringLiteral("1\r\n0\r\n2\r\n4\r\n17\r\n7\r\n"),
         "ce gabarit est dans l'ancien format : ouvrez-le dans l'éditeur de gabarits et enregistrez-le avant de "
         "l'utiliser."},
    };
    // 1e300 is a number but fits no sheet, so it gets a message of its own rather than the one for
    // text.
    for (const Cas& c : cas) {
        QString erreur;
        const auto g = fn_GabaritImprimé(c.texte, &erreur);
        if (!c.raison) {
            // An empty position reads as 0, as in the editor.
            EXPECT_TRUE(g) << qPrintable(erreur);
            continue;
        }
        EXPECT_FALSE(g) << c.raison;
        EXPECT_EQ(erreur, QString::fromUtf8(c.raison));
    }
    // A value of megabytes is quoted by its first characters only.
    QString erreur;
    EXPECT_FALSE(fn_GabaritImprimé(
        QString(bon).replace(QStringLiteral("[G1_Y]4.00"), QStringLiteral("[G1_Y]") + QString(10'000'000, u'x')),
        &erreur));
    EXPECT_EQ(erreur,
              QStringLiteral("la valeur [G1_Y] (« ") + QString(40, u'x') + QStringLiteral("… ») n'est pas un nombre."));
    // A value that holds a key's text is no key: the template still reads its own grids.
    const auto caché =
        fn_GabaritImprimé(QString(bon).replace(QStringLiteral("[L1_F]"), QStringLiteral("[L1_F][G3_Y]1e300")), &erreur);
    // Read as a key, [G3_Y]1e300 would have the template refused as beyond the limits of a sheet;
    // being accepted means that it stayed part of the picture name.
    EXPECT_TRUE(caché) << qPrintable(erreur);
    // A comma written by an editor counts as the decimal point.
    EXPECT_TRUE(
        fn_GabaritImprimé(QString(bon).replace(QStringLiteral("[G1_X]2.00"), QStringLiteral("[G1_X]2,5")), nullptr));
}

TEST(GabaritImpression, UneGrilleSansTailleEstMiseDeCote) {
    // Grid 2 shown again in the editor after reading a file where it was hidden: its fields are empty.
    ÉtatGabarit é = fn_GabaritParDéfaut();
    for (int q = 0; q < 4; ++q) é.Règle_Valeur(fn_ChampGrille(2, q), QString());
    // One missing dimension is enough: grid 3 keeps its height of 7.00 and is set aside all the
    // same.
    é.Règle_Valeur(fn_ChampGrille(3, 2), QStringLiteral("0"));
    QString erreur;
    const auto g = fn_GabaritImprimé(fn_ConstitueScript(é), &erreur);
    ASSERT_TRUE(g) << qPrintable(erreur);
    EXPECT_EQ(g->grilles.size(), 1u);
    EXPECT_EQ(g->grillesIgnorées, (std::vector<int>{2, 3}));

    // Grid 1 was the last one with a size. Once it has none the template is refused, where a
    // single usable grid had been enough above.
    é.Règle_Valeur(fn_ChampGrille(1, 3), QStringLiteral("0.00"));
    EXPECT_FALSE(fn_GabaritImprimé(fn_ConstitueScript(é), &erreur));
    EXPECT_EQ(erreur, QStringLiteral("aucune de ses grilles n'a de largeur et de hauteur : il n'y a rien à imprimer."));
}
