// The fixed sheet layouts against their numbers, through the recording surface.
#include "printing/feuilles.h"

#include "printing/impression.h"
#include "tests/printing/imprimante_test.h"

#include <gtest/gtest.h>

namespace {

using Op = OpérationImprimée;

// Card n: cells 1, 4, 7 ... hold numbers (cell 1 holds 5, a single digit), the others are empty.
Carton fn_Carte(int numéro) {
    Carton c;
    c.numéro = numéro;
    // The step of 3 ends at 25, so cell 27 needs its own call after the loop. Column 2 of card 1
    // gets 10 x 2 - 9 + 1 = 12. Because of the remainder, two cards five numbers apart carry the
    // same values.
    for (int k = 1; k <= k_NbCases; k += 3) c.Règle_Case(k, k == 1 ? 5 : 10 * fn_ColonneDeCase(k) - 9 + numéro % 5);
    c.Règle_Case(27, 90);
    return c;
}

const QString k_Libellé = QStringLiteral("Amicale");
// The # marks the place of the card number, which comes out padded to four digits: card 1 prints
// "Carte n° 0001 lot", 17 characters.
const QString k_Tirage = QStringLiteral("Carte n° # lot");

// Prints n cards numbered from 1 and ends the document.
ImprimanteTest& Imprime(ImprimanteTest& imprimante, DispositionFeuille disposition, int n) {
    FeuilleCartes feuille(imprimante, disposition, k_Libellé, k_Tirage);
    for (int i = 1; i <= n; ++i) feuille.Imprime(fn_Carte(i));
    imprimante.fn_TermineDocument();
    return imprimante;
}

// What the layout drew for cell k of a card: a box (empty cell) or a number, and the outline.
struct Cellule {
    // The pointers lead into the list of recorded operations and own nothing, so that list must
    // not grow while a Cellule is in use. pavé stays null for a cell with a number, nombre for an
    // empty one; cadre is set in both cases.
    const Op* pavé = nullptr;
    const Op* cadre = nullptr;
    const Op* nombre = nullptr;
};

// The operations of one card: the frame first, then per cell an outline with its number or a filled
// box with its outline, then the two text lines.
struct Carte {
    Op cadre;
    Cellule cellules[k_NbCases];
    Op ligne1, ligne2;
};

// The cursor i belongs to the caller and moves on by one card per call: 1 frame, 2 operations for
// each of the 27 cells and 2 text lines, 57 in all. The cells are taken column by column, from top
// to bottom.
Carte fn_Découpe(const QList<Op>& ops, qsizetype& i, const Carton& carton) {
    Carte c;
    c.cadre = ops.at(i++);
    for (int col = 1; col <= 9; ++col)
        for (int r = 1; r <= 3; ++r) {
            Cellule& cell = c.cellules[fn_IndiceCase(r, col) - 1];
            // The carton, not the recorded operation, decides which pair is expected here. If the
            // layout drew in another order, this function would not notice; the checks on genre
            // and text in the tests would.
            if (carton.fn_Case(fn_IndiceCase(r, col)) != 0) {
                cell.cadre = &ops.at(i++);
                cell.nombre = &ops.at(i++);
            } else {
                cell.pavé = &ops.at(i++);
                cell.cadre = &ops.at(i++);
            }
        }
    c.ligne1 = ops.at(i++);
    c.ligne2 = ops.at(i++);
    return c;
}

// x2 and y2 are the opposite corner, not a width and a height. These expectations do not stop the
// test, so the cards after a wrong one are still checked.
void Vérifie_Rectangle(const Op& op, Op::Genre genre, double x1, double y1, double x2, double y2, const char* quoi) {
    EXPECT_EQ(op.genre, genre) << quoi;
    EXPECT_DOUBLE_EQ(op.x1, x1) << quoi;
    EXPECT_DOUBLE_EQ(op.y1, y1) << quoi;
    EXPECT_DOUBLE_EQ(op.x2, x2) << quoi;
    EXPECT_DOUBLE_EQ(op.y2, y2) << quoi;
}

}  // namespace

TEST(Feuilles, TroisCartesAuxCotesFixes) {
    ImprimanteTest imprimante;
    Imprime(imprimante, DispositionFeuille::TroisCartes, 2);
    const QList<Op>& ops = imprimante.opérations;
    qsizetype i = 0;
    for (int s = 0; s < 2; ++s) {
        const Carton carton = fn_Carte(s + 1);
        const double d = 4950 * s;
        const Carte c = fn_Découpe(ops, i, carton);
        Vérifie_Rectangle(c.cadre, Op::Cadre, 1960, d + 1200, 9660, d + 5100, "cadre");
        EXPECT_EQ(c.cadre.épaisseur, 2);
        for (int col = 1; col <= 9; ++col)
            for (int r = 1; r <= 3; ++r) {
                const int k = fn_IndiceCase(r, col);
                // Cells are 700 wide at a step of 840, which leaves 140 between them; the first
                // starts 140 inside the frame and the ninth ends at 9520, again 140 short of it.
                // Rows leave 450 between them, room for a line of text.
                const double x = 1260 + 840 * col, y = d + 1350 * r;
                const Cellule& cell = c.cellules[k - 1];
                Vérifie_Rectangle(*cell.cadre, Op::Cadre, x, y, x + 700, y + 900, "case");
                EXPECT_EQ(cell.cadre->couleur, k_Noir);
                if (cell.nombre) {
                    EXPECT_EQ(cell.nombre->texte, fn_TexteNombre(carton.fn_Case(k)));
                    // The offset is an eighth of the cell's width, and the one below a fifth of
                    // its height (900 / 5). The two-card sheet keeps the same shares with 125 and
                    // 240.
                    EXPECT_DOUBLE_EQ(cell.nombre->x1, x + 87.5);
                    EXPECT_DOUBLE_EQ(cell.nombre->y1, y + 180);
                    EXPECT_EQ(cell.nombre->police, QStringLiteral("Arial"));
                    EXPECT_EQ(cell.nombre->taille, 24);
                    EXPECT_TRUE(cell.nombre->gras);
                } else {
                    Vérifie_Rectangle(*cell.pavé, Op::Pavé, x, y, x + 700, y + 900, "case vide");
                    EXPECT_EQ(cell.pavé->couleur, k_GrisClair);
                }
            }
        // Centred on the printable width (11340), 12 points, not bold: 10 twips a character a point.
        EXPECT_EQ(c.ligne1.texte, k_Libellé);
        EXPECT_DOUBLE_EQ(c.ligne1.x1, (11340 - 7 * 120) / 2.0);
        EXPECT_DOUBLE_EQ(c.ligne1.y1, d + 2340);
        EXPECT_EQ(c.ligne1.taille, 12);
        EXPECT_FALSE(c.ligne1.gras);
        EXPECT_EQ(c.ligne2.texte, QStringLiteral("Carte n° %1 lot").arg(s + 1, 4, 10, QLatin1Char('0')));
        // The draw line, with the card number: bold and a third larger (16 points), on the same middle.
        EXPECT_EQ(c.ligne2.taille, 16);
        EXPECT_TRUE(c.ligne2.gras);
        EXPECT_DOUBLE_EQ(c.ligne2.x1, (11340 - c.ligne2.texte.size() * 160) / 2.0);
        // Four more points at 24 twips each make the text 96 taller; raising it by half of that,
        // 48, keeps the middle of a 12-point line, so 3690 becomes 3642.
        EXPECT_DOUBLE_EQ(c.ligne2.y1, d + 3690 - (16 - 12) * 24 / 2);
    }
    // Two cards of 57 operations make 114, so anything drawn besides them fails here.
    EXPECT_EQ(i, ops.size());
    EXPECT_EQ(ops[2].texte, QStringLiteral(" 5"));  // cell 1: a single digit behind its blank
}

TEST(Feuilles, DeuxCartesAuxCotesFixes) {
    ImprimanteTest imprimante;
    Imprime(imprimante, DispositionFeuille::DeuxCartes, 2);
    const QList<Op>& ops = imprimante.opérations;
    qsizetype i = 0;
    for (int s = 0; s < 2; ++s) {
        const Carton carton = fn_Carte(s + 1);
        const double d = 1200 + 8326 * s;
        const Carte c = fn_Découpe(ops, i, carton);
        Vérifie_Rectangle(c.cadre, Op::Cadre, 150, d, 11150, d + 5400, "cadre");
        // Rows are 1800 apart for cells 1200 high; the 600 left between them hold the text lines,
        // placed from 1680 and 3480 below the top of the frame.
        const double hauts[] = {d + 300, d + 2100, d + 3900};
        for (int col = 0; col < 9; ++col)
            for (int r = 0; r < 3; ++r) {
                const Cellule& cell = c.cellules[fn_IndiceCase(r + 1, col + 1) - 1];
                const double x = 350 + 1200 * col, y = hauts[r];
                Vérifie_Rectangle(*cell.cadre, Op::Cadre, x, y, x + 1000, y + 1200, "case");
                if (cell.nombre) {
                    EXPECT_DOUBLE_EQ(cell.nombre->x1, x + 125);
                    EXPECT_DOUBLE_EQ(cell.nombre->y1, y + 240);
                    EXPECT_EQ(cell.nombre->taille, 28);
                }
            }
        EXPECT_DOUBLE_EQ(c.ligne1.y1, d + 1680);
        EXPECT_DOUBLE_EQ(c.ligne2.y1, d + 3480 - (16 - 12) * 24 / 2);
        EXPECT_DOUBLE_EQ(c.ligne1.x1, (11340 - 7 * 120) / 2.0);
    }
    EXPECT_EQ(imprimante.pagesDesDocuments, QList<int>{1});
}

TEST(Feuilles, GéométrieProportionnelleArrondieAuPair) {
    // The numbers of a row depend on each other. In the first, cw = (16100 - 4 x 161) / 2 = 7728,
    // ch = (11000 - 6 x 161) / 3 = 3345 rounded, tw = (7728 - 10 x 80) / 9 = 770 rounded and th =
    // (3345 - 6 x 138) / 3 = 839.
    const struct {
        DispositionFeuille disposition;
        int W, H;
        GéométrieProportionnelle g;
    } cas[] = {
        // W/200 = 80.5 and H/80 = 137.5: both halves go to the even neighbour.
        {DispositionFeuille::SixCartes, 16100, 11000, {161, 161, 80, 138, 7728, 3345, 770, 839}},
        {DispositionFeuille::SixCartes, 16330, 11340, {163, 163, 82, 142, 7839, 3454, 780, 867}},
        // W - 2.5 mx = 9487.5 gives 9488.
        {DispositionFeuille::TroisGrandes, 11385, 16330, {759, 204, 207, 204, 9488, 5035, 824, 1270}},
        {DispositionFeuille::TroisGrandes, 11340, 16330, {756, 204, 206, 204, 9450, 5035, 821, 1270}},
    };
    for (const auto& c : cas) {
        const GéométrieProportionnelle g = fn_GéométrieProportionnelle(c.disposition, c.W, c.H);
        const int obtenu[] = {g.mx, g.my, g.gx, g.gy, g.cw, g.ch, g.tw, g.th};
        const int attendu[] = {c.g.mx, c.g.my, c.g.gx, c.g.gy, c.g.cw, c.g.ch, c.g.tw, c.g.th};
        for (int j = 0; j < 8; ++j) EXPECT_EQ(obtenu[j], attendu[j]) << c.W << "x" << c.H << " valeur " << j;
    }
}

TEST(Feuilles, SixCartesRemplissentLaColonneGaucheAvantLaDroite) {
    ImprimanteTest imprimante;
    imprimante.largeurImprimable = 11000;
    imprimante.hauteurImprimable = 16100;
    imprimante.Règle_Orientation(Orientation::Paysage);  // 16100 x 11000
    Imprime(imprimante, DispositionFeuille::SixCartes, 7);
    const QList<Op>& ops = imprimante.opérations;
    const GéométrieProportionnelle g{161, 161, 80, 138, 7728, 3345, 770, 839};
    // The right column starts at 161 + 7728 + 2 x 161 = 8211, and each row lies 3345 + 2 x 161 =
    // 3667 below the one above it.
    const int coins[][2] = {{161, 161}, {161, 3828}, {161, 7495}, {8211, 161}, {8211, 3828}, {8211, 7495}, {161, 161}};
    qsizetype i = 0;
    for (int s = 0; s < 7; ++s) {
        const Carton carton = fn_Carte(s + 1);
        const Carte c = fn_Découpe(ops, i, carton);
        const double x0 = coins[s][0], y0 = coins[s][1];
        Vérifie_Rectangle(c.cadre, Op::Cadre, x0, y0, x0 + g.cw, y0 + g.ch, "cadre");
        EXPECT_EQ(c.cadre.page, s < 6 ? 1 : 2);
        EXPECT_EQ(c.cadre.épaisseur, 2);
        for (int col = 0; col < 9; ++col)
            for (int r = 0; r < 3; ++r) {
                const Cellule& cell = c.cellules[fn_IndiceCase(r + 1, col + 1) - 1];
                // Columns are separated by one gx and rows by two gy, where the text lines go. The
                // right margin absorbs the rounding of tw: 10 x 80 + 9 x 770 makes 7730 for a card
                // 7728 wide.
                const double x = x0 + g.gx + col * (g.gx + g.tw), y = y0 + g.gy + r * (g.th + 2 * g.gy);
                Vérifie_Rectangle(*cell.cadre, Op::Cadre, x, y, x + g.tw, y + g.th, "case");
                EXPECT_EQ(cell.cadre->épaisseur, 2);
                if (cell.nombre) {
                    // 770/25 points: "99" is 2 x 10 x 30.8 twips wide, "9" 24 x 30.8 high.
                    EXPECT_DOUBLE_EQ(cell.nombre->taille, 770 / 25.0);
                    EXPECT_DOUBLE_EQ(cell.nombre->x1, x + (g.tw - 20 * 30.8) / 2);
                    EXPECT_DOUBLE_EQ(cell.nombre->y1, y + (g.th - 24 * 30.8) / 2);
                }
            }
        const double taille = 770 / 90.0;
        EXPECT_DOUBLE_EQ(c.ligne1.taille, taille);
        EXPECT_DOUBLE_EQ(c.ligne1.x1, x0 + (g.cw - 7 * 10 * taille) / 2);
        EXPECT_DOUBLE_EQ(c.ligne1.y1, y0 + g.gy + g.th + (2 * g.gy - 24 * taille) / 2);
        // A line a third larger is 24 x taille / 3 = 8 x taille higher, so it moves up by half of
        // that to keep its middle.
        EXPECT_DOUBLE_EQ(c.ligne2.y1, y0 + 3 * g.gy + 2 * g.th + (2 * g.gy - 24 * taille) / 2 - 4 * taille);
    }
    EXPECT_EQ(imprimante.pagesDesDocuments, QList<int>{2});
    EXPECT_EQ(imprimante.orientationsDesPages, (QList<Orientation>{Orientation::Paysage, Orientation::Paysage}));
}

TEST(Feuilles, TroisGrandesCartesEnUneColonneAuCadreÉpais) {
    ImprimanteTest imprimante;
    imprimante.largeurImprimable = 11385;
    Imprime(imprimante, DispositionFeuille::TroisGrandes, 3);
    const QList<Op>& ops = imprimante.opérations;
    const GéométrieProportionnelle g{759, 204, 207, 204, 9488, 5035, 824, 1270};
    qsizetype i = 0;
    for (int s = 0; s < 3; ++s) {
        // The card is a temporary, gone after this line; c points into the operations list and
        // keeps nothing of the card.
        const Carte c = fn_Découpe(ops, i, fn_Carte(s + 1));
        const double y0 = g.my + s * (g.ch + 2 * g.my);
        Vérifie_Rectangle(c.cadre, Op::Cadre, g.mx, y0, g.mx + g.cw, y0 + g.ch, "cadre");
        EXPECT_EQ(c.cadre.épaisseur, 20);
        // fn_Carte puts 90 in cell 27 of each card, so nombre is set and can be read without a
        // test. In this last cell an error in the column step shows eight times over.
        const Cellule& dernière = c.cellules[26];
        const double x = g.mx + g.gx + 8 * (g.gx + g.tw), y = y0 + g.gy + 2 * (g.th + 2 * g.gy);
        Vérifie_Rectangle(*dernière.cadre, Op::Cadre, x, y, x + g.tw, y + g.th, "case 27");
        EXPECT_EQ(dernière.cadre->épaisseur, 1);
        EXPECT_EQ(dernière.nombre->texte, QStringLiteral("90"));
        EXPECT_DOUBLE_EQ(dernière.nombre->taille, 824 / 28.0);
        EXPECT_DOUBLE_EQ(c.ligne2.taille, 824 / 70.0 * 4 / 3);
        EXPECT_DOUBLE_EQ(c.ligne2.x1, 759 + (9488 - c.ligne2.texte.size() * 10 * (824 / 70.0 * 4 / 3)) / 2);
    }
    EXPECT_EQ(imprimante.pagesDesDocuments, QList<int>{1});  // the third card ends the page: no empty one
}

TEST(Feuilles, NombreDePagesSansPageVideALaFin) {
    const struct {
        DispositionFeuille disposition;
        int cartes;
        int pages;
    } cas[] = {
        {DispositionFeuille::TroisCartes, 7, 3},  {DispositionFeuille::SixCartes, 7, 2},
        {DispositionFeuille::SixCartes, 6, 1},    {DispositionFeuille::DeuxCartes, 4, 2},
        {DispositionFeuille::TroisGrandes, 1, 1}, {DispositionFeuille::TroisCartes, 0, 0},
    };
    // The expected count is the number of cards divided by the capacity of the sheet, rounded up.
    // A document without cards still adds an entry, with 0 pages.
    for (const auto& c : cas) {
        ImprimanteTest imprimante;
        Imprime(imprimante, c.disposition, c.cartes);
        EXPECT_EQ(imprimante.pagesDesDocuments, QList<int>{c.pages}) << c.cartes;
    }
    // Seven cards on three-card sheets: 3, 3 and 1, the last one in the top slot.
    ImprimanteTest imprimante;
    Imprime(imprimante, DispositionFeuille::TroisCartes, 7);
    const QList<Op> cadres = imprimante.fn_DuGenre(Op::Cadre);
    // Pages count from 1, so entry 0 is unused and stays 0.
    QList<int> parPage(4, 0);
    // Card frames and cell outlines share the genre Cadre. The left edge tells them apart: a frame
    // starts at 1960, the first cell at 2100.
    for (const Op& o : cadres)
        if (o.x1 == 1960) ++parPage[o.page];
    EXPECT_EQ(parPage, (QList<int>{0, 3, 3, 1}));
    EXPECT_EQ(imprimante.fn_Page(3).first().y1, 1200);
}
