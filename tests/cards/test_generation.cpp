// Building cards and strips without any window: shapes, ranges, order, duplicates, strip grids.
#include "cards/bandes.h"
#include "cards/generation.h"

#include "common/installation.h"
#include "common/script.h"
#include "common/texte.h"
#include "tests/cards/verif_cartes.h"
#include "tests/support/dossier_test.h"

#include <QSet>
#include <algorithm>

namespace {

// Without the trailing underscore, the class name would hide the result type Génération inside
// these tests.
class Génération_ : public DossierProgramme {};

// Compares each number with the last one above it in the column, stepping over empty cells: 3,
// empty, 8 passes and 8, empty, 3 does not. Equal numbers are not reported.
bool fn_ColonnesCroissantes(const Carton& c) {
    for (int col = 1; col <= 9; ++col) {
        int précédent = 0;
        for (int r = 1; r <= 3; ++r) {
            const int n = c.fn_Case(fn_IndiceCase(r, col));
            if (n == 0) continue;
            if (n < précédent) return false;
            précédent = n;
        }
    }
    return true;
}

}  // namespace

TEST_F(Génération_, ChaqueCarteADeLignesDeCinqEtDesColonnesDeUnOuDeux) {
    for (bool croissant : {false, true}) {
        // Declared inside the loop so that the second pass starts with no known cards; otherwise
        // the count of 2000 at the end would not hold.
        Signatures existantes;
        // Both ends are included, so 0 to 1999 makes 2000 cards and card i stands at index i.
        const Génération g = fn_GénèreCartons(0, 1999, croissant, existantes);
        ASSERT_EQ(g.lignes.size(), 2000);
        int désordonnées = 0;
        for (int i = 0; i < 2000; ++i) {
            ASSERT_TRUE(fn_LigneBienFormée(g.lignes[i]));
            const Carton c = *fn_LisLigneCarton(g.lignes[i]);
            EXPECT_EQ(g.lignes[i].left(4), fn_NuméroQuatreChiffres(i));
            ASSERT_TRUE(fn_FormeCarton(c)) << g.lignes[i].toStdString();
            // Adds 1 for each card with at least one column out of order, however many such
            // columns it has.
            désordonnées += !fn_ColonnesCroissantes(c);
        }
        if (croissant)
            EXPECT_EQ(désordonnées, 0);
        else
            EXPECT_GT(désordonnées, 500) << "sans l'option, l'ordre dans une colonne est quelconque";
        // The generator itself records each card it keeps, which is how later calls sharing this
        // object avoid repeating them.
        EXPECT_EQ(existantes.fn_Nombre(), 2000);
    }
}

TEST_F(Génération_, LesDispositionsVarientEtCouvrentToutesLesCases) {
    // Over many layouts every cell is used and left empty at least once, and the same layout is rare.
    int pleines[k_NbCases] = {};
    QSet<QString> dispositions;
    for (int i = 0; i < 3000; ++i) {
        // After the call, -1 marks a cell to be filled and 0 a cell left empty; no numbers are
        // drawn at this stage.
        Cases m{};
        définis_cases(m);
        QString d;
        for (int k = 0; k < k_NbCases; ++k) {
            ASSERT_TRUE(m[k] == -1 || m[k] == 0);
            pleines[k] += m[k] == -1;
            d += m[k] ? u'X' : u'.';
        }
        dispositions.insert(d);
    }
    for (int k = 0; k < k_NbCases; ++k) {
        // With 15 of 27 cells filled, a cell is expected to be filled about 3000 * 15 / 27 = 1667
        // times. The bounds are wide around that, so they catch a neglected or favoured cell
        // without tripping on chance.
        EXPECT_GT(pleines[k], 1000) << "case " << k + 1;
        EXPECT_LT(pleines[k], 2500) << "case " << k + 1;
    }
    EXPECT_GT(dispositions.size(), 2000);
}

TEST(TrieCroissant, LesCasesVidesNeBougentPasEtChaqueColonneSeTrie) {
    // Cases counts from 0 whereas fn_Case counts from 1, so column col occupies indices 3 * (col -
    // 1) to 3 * (col - 1) + 2; column 9 is 24 to 26.
    Cases c{};
    // Column 1: 8, empty, 3; column 2: 17, 12, empty; column 9: 90, 85, 81.
    c[0] = 8, c[2] = 3, c[3] = 17, c[4] = 12, c[24] = 90, c[25] = 85, c[26] = 81;
    Trie_Croissant(c);
    Cases attendu{};
    // In column 1 the 8 and the 3 change places across the empty index 1, which stays 0 because
    // the whole arrays are compared.
    attendu[0] = 3, attendu[2] = 8, attendu[3] = 12, attendu[4] = 17, attendu[24] = 81, attendu[25] = 85,
    attendu[26] = 90;
    EXPECT_EQ(c, attendu);
}

TEST_F(Génération_, MélangeGardeLesMêmesCaractèresDansUnOrdreNouveau) {
    QSet<QString> ordres;
    for (int i = 0; i < 200; ++i) {
        const QString m = fn_Mélange(QStringLiteral("123456789"));
        // Sorting a copy shows that no character was lost, added or doubled, whatever the order
        // drawn.
        QString trié = m;
        std::sort(trié.begin(), trié.end());
        ASSERT_EQ(trié, QStringLiteral("123456789"));
        ordres.insert(m);
    }
    // Nine characters have 362880 orders, so even one repeat in 200 draws is unlikely; the margin
    // of nine leaves room for chance.
    EXPECT_GT(ordres.size(), 190);
    EXPECT_EQ(fn_Mélange(QString()), QString());
}

// The match works in one direction only. "03" is found because the entry "0310" begins with it,
// while "0310203" is not found although it begins with the entry "031020".
TEST(Signatures, UneSignatureExistanteQuiCommenceParLaNouvelleEstUnDoublon) {
    Signatures s;
    s.Ajoute(QStringLiteral("0310"));
    s.Ajoute(QStringLiteral("031020"));
    s.Ajoute(QStringLiteral("0512"));
    const struct {
        const char* cherchée;
        bool trouvée;
    } cas[] = {
        {"0310", true},  // equal
        {"03", true},  // an existing one begins with it
        {"031020", true}, {"0310203", false},  // longer than every existing one that it begins
        {"0311", false},  // sorts between two entries
        {"0512", true},   {"0513", false},  // after the last entry
        {"02", false},  // before the first
    };
    for (const auto& c : cas) EXPECT_EQ(s.fn_Contient(QString::fromLatin1(c.cherchée)), c.trouvée) << c.cherchée;
    s.Vide();
    EXPECT_FALSE(s.fn_Contient(QStringLiteral("0310")));
}

TEST_F(Génération_, UneCarteDéjàPrésenteEstTiréeÀNouveau) {
    // Same generator state twice: the second run draws the first run's cards first, and must throw
    // each of them away.
    Signatures existantes;
    m_Hasard = HasardFixe(77);
    const Génération première = fn_GénèreCartons(1, 40, false, existantes);
    EXPECT_EQ(première.doublons, 0);
    // A plain set kept beside existantes, so the final comparison does not depend on the search in
    // Signatures that is being tested.
    QSet<QString> anciennes;
    for (const QString& l : première.lignes) anciennes.insert(fn_SignatureLigne(l));

    // Putting the same seed back replays the first draw, whose signature is now in existantes. The
    // signature leaves out the card number, so reusing numbers 1 to 40 plays no part in this.
    m_Hasard = HasardFixe(77);
    const Génération seconde = fn_GénèreCartons(1, 40, false, existantes);
    EXPECT_GE(seconde.doublons, 1);
    for (const QString& l : seconde.lignes) EXPECT_FALSE(anciennes.contains(fn_SignatureLigne(l))) << l.toStdString();
    // 40 kept cards from each run: the cards thrown away add nothing to the count.
    EXPECT_EQ(existantes.fn_Nombre(), 80);
}

TEST(Textes, DéroulementEtExtension) {
    // A count of 0 is left blank before the slash instead of being written as "0".
    EXPECT_EQ(fn_TexteDéroulement(0, QStringLiteral("9")), QStringLiteral("/9"));
    EXPECT_EQ(fn_TexteDéroulement(120, QStringLiteral("130")), QStringLiteral("120/130"));
    const struct {
        const char* saisi;
        const char* nom;
    } noms[] = {{"loto", "loto.dat"},
                {"  loto  ", "loto.dat"},
                {"LOTO.DAT", "LOTO.DAT"},
                {"a.Dat", "a.Dat"},
                {"a.da", "a.da.dat"}};
    // Outer blanks are dropped and an existing .dat is recognised in upper or mixed case and kept
    // as typed. "a.da" does not end in .dat, so it gets the whole extension.
    for (const auto& n : noms) EXPECT_EQ(fn_NomAvecExtension(QString::fromLatin1(n.saisi)), QString::fromLatin1(n.nom));
}

// --- Strips ---

TEST_F(Génération_, LesGrillesInstalléesSuiventLesRègles) {
    const QString chemin = G_CheminRessources + QStringLiteral("grilles6.txt");
    const QByteArray octets = fn_Octets(chemin);
    ASSERT_FALSE(octets.isEmpty());
    EXPECT_EQ(octets.count("\r\n"), 30) << "15 titres et 15 grilles d'une ligne";
    // The same total as the CR LF count above, so no line ends in a bare LF.
    EXPECT_EQ(octets.count('\n'), 30);
    QSet<QString> textes;
    for (int g = 1; g <= k_NbGrilles; ++g) {
        const QString section = fn_LisSection(chemin, fn_SectionGrille(g));
        // 18 rows of 9 entries of two characters make 324, and two more characters follow the
        // grid. Row r, column c, both from 0, therefore starts at 18 * r + 2 * c: row 1, column 2
        // is at 22.
        ASSERT_EQ(section.size(), 324 + 2) << g;
        const auto grille = fn_LisGrille(section);
        ASSERT_TRUE(grille) << g;
        // Five "XX" per row, column totals 9, 10 x 7, 11.
        auto entrée = [&](int r, int c) { return section.mid(18 * r + 2 * c, 2); };
        int colonnes[9] = {};
        for (int r = 0; r < 18; ++r) {
            int n = 0;
            for (int c = 0; c < 9; ++c) {
                ASSERT_TRUE(entrée(r, c) == QStringLiteral("XX") || entrée(r, c) == QStringLiteral("00"));
                n += entrée(r, c) == QStringLiteral("XX");
                colonnes[c] += entrée(r, c) == QStringLiteral("XX");
            }
            EXPECT_EQ(n, 5) << "grille " << g << " ligne " << r + 1;
        }
        // These totals are the sizes of the number columns (1 to 9, 10 to 19 ... 80 to 90). Their
        // sum, 90, is also 18 rows of 5, so six cards can hold each number exactly once.
        for (int c = 0; c < 9; ++c) EXPECT_EQ(colonnes[c], c == 0 ? 9 : c == 8 ? 11 : 10) << g << " colonne " << c + 1;
        EXPECT_TRUE(fn_GrilleConforme(*grille));
        textes.insert(section);
    }
    // Texts in a set are counted once, so this fails if two grids are the same.
    EXPECT_EQ(textes.size(), k_NbGrilles);
    EXPECT_TRUE(fn_LisGrillesBandes(chemin));
}

TEST_F(Génération_, UnFichierDeGrillesAbîméEstRefuséAvecSonExplication) {
    const QString chemin = G_CheminRessources + QStringLiteral("grilles6.txt");
    QStringList lignes = *fn_LisLignes(chemin);
    // Index 0 is the section title and index 1 the grid. Its first entry must be XX for this to
    // damage it; over a 00 the replacement would change nothing.
    lignes[1].replace(0, 2, QStringLiteral("00"));  // grid 1 loses a number
    ASSERT_TRUE(fn_ÉcrisLignes(chemin, lignes));
    QString erreur;
    EXPECT_FALSE(fn_LisGrillesBandes(chemin, &erreur));
    // The message has to name the section, so that the faulty grid can be found among the fifteen.
    EXPECT_TRUE(erreur.contains(QStringLiteral("[GRILLE_01]"))) << erreur.toStdString();
    EXPECT_FALSE(fn_LisGrillesBandes(G_CheminRessources + QStringLiteral("absent.txt")));
}

TEST_F(Génération_, ChaqueGroupeDeSixCartesContientLes90NumérosUneFois) {
    const auto grilles = fn_LisGrillesBandes(G_CheminRessources + QStringLiteral("grilles6.txt"));
    ASSERT_TRUE(grilles);
    Signatures existantes;
    const Génération g = fn_GénèreBandes(1, 600, *grilles, existantes);
    ASSERT_EQ(g.lignes.size(), 600);
    for (int i = 0; i < 600; ++i) {
        ASSERT_TRUE(fn_LigneBienFormée(g.lignes[i]));
        EXPECT_EQ(g.lignes[i].left(4), fn_NuméroQuatreChiffres(i + 1));
        EXPECT_EQ(fn_LisLigneCarton(g.lignes[i])->fn_NbNombres(), 15);
    }
    // The 600 cards are 100 groups of six, taken in order from the first line; the shape of a
    // single card is checked in the loop, the groups only here.
    EXPECT_TRUE(fn_BandesComplètes(g.lignes));
    EXPECT_EQ(existantes.fn_Nombre(), 600);
}

TEST(Bandes, LaFinEstRelevéeAuMultipleDeSixEtLeDernierGroupePeutDépasser) {
    const struct {
        int premier, dernier, relevé, fin;
    } cas[] = {
        {1, 12, 12, 12},
        {1, 10, 12, 12},
        {1, 4, 6, 6},
        {3, 12, 12, 14},
        {13, 22, 24, 24},
        {5, 6, 6, 10},
        {1, 9996, 9996, 9996},
        {12, 21, 24, 23},
        // The last card asked for is always written, even when the groups do not start at 1.
        {6, 12, 12, 17},
        {0, 6, 6, 11},
        {6, 11, 12, 11},
        {0, 5, 6, 5},
        {2, 7, 12, 13},
    };
    for (const auto& c : cas) {
        const int relevé = fn_DernierEnMultipleDeSix(c.dernier);
        EXPECT_EQ(relevé, c.relevé) << c.premier << "-" << c.dernier;
        // The rows fit this rule: groups of six start at premier as long as their first number is
        // below relevé, and one more is added if dernier is still not reached. For 2 to 7, relevé
        // is 12, so a group from 8 follows and the end is 13. For 6 to 11, the next would start at
        // 12 itself, so the end stays 11. For 6 to 12, card 12 is still missing, so the end is 17.
        EXPECT_EQ(fn_FinDesBandes(c.premier, c.dernier, relevé), c.fin) << c.premier << "-" << c.dernier;
    }
}

TEST_F(Génération_, UnGroupeQuiRépèteUneCarteEstTiréÀNouveauEntier) {
    const auto grilles = fn_LisGrillesBandes(G_CheminRessources + QStringLiteral("grilles6.txt"));
    ASSERT_TRUE(grilles);
    Signatures existantes;
    m_Hasard = HasardFixe(5);
    const Génération première = fn_GénèreBandes(1, 6, *grilles, existantes);
    m_Hasard = HasardFixe(5);
    // The numbers differ from the first run, but the same seed draws the same contents, and those
    // alone decide what is a repeat.
    const Génération seconde = fn_GénèreBandes(7, 12, *grilles, existantes);
    EXPECT_EQ(seconde.doublons, 6) << "les six cartes du premier tirage étaient déjà là";
    ASSERT_EQ(seconde.lignes.size(), 6);
    EXPECT_TRUE(fn_BandesComplètes(seconde.lignes));
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            EXPECT_NE(fn_SignatureLigne(première.lignes[i]), fn_SignatureLigne(seconde.lignes[j]));
}

// The checker of whole files must see each kind of fault; otherwise its approval of the files
// written through the window would prove nothing.
TEST_F(Génération_, LaVérificationIndépendanteVoitChaqueDéfaut) {
    const auto grilles = fn_LisGrillesBandes(G_CheminRessources + QStringLiteral("grilles6.txt"));
    ASSERT_TRUE(grilles);
    Signatures s;
    // s is shared with the strips made next, so the two sets have no card in common.
    const QStringList simples = fn_GénèreCartons(1, 12, false, s).lignes;
    const QStringList bandes = fn_GénèreBandes(13, 24, *grilles, s).lignes;
    auto octets = [](const QStringList& lignes) { return fn_EncodeAnsi(lignes.join(CRLF) + CRLF); };
    const QByteArray anciens = octets(simples.mid(0, 6));
    // The file is expected to begin with these old bytes unchanged, followed by cards 7 to 12. The
    // first flag is true where the new cards must form complete groups, as in groupes.
    const AttenduFichier suite{anciens, 7, 12, false, false};
    const AttenduFichier groupes{{}, 13, 24, true, false};
    // Both sound files must be accepted first; a checker that refused everything would otherwise
    // pass all the cases below.
    ASSERT_TRUE(fn_FichierGénéréValide(octets(simples), suite));
    ASSERT_TRUE(fn_FichierGénéréValide(octets(bandes), groupes));

    // The first number of card 13 replaced by its neighbour in the same column, which the group
    // already holds: one number twice, one missing.
    Carton faux = *fn_LisLigneCarton(bandes[0]);
    int k = 1;
    while (faux.fn_Case(k) == 0) ++k;
    const int n = faux.fn_Case(k);
    // Stays in the same column and never writes 0, which would empty the cell: 17 becomes 16, but
    // 10 becomes 11 and 1 becomes 2.
    faux.Règle_Case(k, n == fn_PremierDeColonne(fn_ColonneDeCase(k)) ? n + 1 : n - 1);
    QStringList répétée = bandes;
    répétée[0] = fn_LigneCarton(faux);

    // A line takes 85 characters and CR LF, 87 bytes. So 12 * 87 - 2 is the line end of card 12,
    // and 87 * 7 + 5 is cell 1 of card 8, where 10 belongs to column 2. For the cut group the
    // expected end is lowered to 23 to match the 11 lines, which leaves the incomplete group as
    // the only fault.
    const struct {
        const char* défaut;
        QByteArray fichier;
        AttenduFichier attendu;
    } cas[] = {
        {"ancienne ligne changée", QByteArray(octets(simples)).replace(5, 2, "04"), suite},
        {"LF seul", QByteArray(octets(simples)).replace(12 * 87 - 2, 2, "\n"), suite},
        {"numéro sauté", octets(simples.mid(0, 7) + simples.mid(8)), suite},
        {"carte répétée", octets(simples.mid(0, 11) + QStringList{QStringLiteral("0012") + simples[10].mid(4)}), suite},
        {"carte ancienne répétée", octets(simples.mid(0, 11) + QStringList{QStringLiteral("0012") + simples[0].mid(4)}),
         suite},
        {"numérotation qui ne suit pas", octets(simples), {anciens, 8, 13, false, false}},
        {"groupe incomplet", octets(répétée), groupes},
        {"groupe coupé", octets(bandes.mid(0, 11)), {{}, 13, 23, true, false}},
        {"nombre hors de sa colonne", QByteArray(octets(simples)).replace(87 * 7 + 5, 2, "10"), suite},
    };
    for (const auto& c : cas) EXPECT_FALSE(fn_FichierGénéréValide(c.fichier, c.attendu)) << c.défaut;
}
