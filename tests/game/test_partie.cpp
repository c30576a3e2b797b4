// The game model: loading the cards, ranks and lists through draws, marks and cancellations,
// phases and the tie-avoiding pre-draw, the card picture, the fatal badly typed card.
#include "game/historique.h"
#include "game/partie.h"
#include "presale/joueurs.h"
#include "tests/support/cartes_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <gtest/gtest.h>

namespace {

std::vector<QString> fn_Numéros(const Partie& p, const std::vector<int>& liste) {
    std::vector<QString> v;
    for (int i : liste) v.push_back(p.fn_Carte(i).numéro);
    return v;
}
using V = std::vector<QString>;

class PartieTest : public DossierProgramme {
protected:
    void Charge(const QStringList& lignes, const QString& limite = QStringLiteral("9999")) {
        p.Charge_Cartons(lignes, limite, Registre{});
        p.Indexe_Fichier(lignes);
    }
    void Marque(int n) { ASSERT_EQ(p.pointe_cellule(n, 1, nullptr).effet, Partie::Effet::Marqué) << n; }
    void Annule(int n) {
        ASSERT_EQ(p.pointe_cellule(n, 2, [] { return true; }).effet, Partie::Effet::Annulé) << n;
    }
    V Liste(int rang) const { return fn_Numéros(p, p.fn_Liste(rang)); }

    void SetUp() override {
        DossierProgramme::SetUp();
        p.Mode_Manuel();
    }
    Partie p;
};

TEST_F(PartieTest, ChargementPrendLesCartesJusquAuNumeroLimiteEtSauteLesLignesVides) {
    const QStringList lignes = {fn_Ligne(1, {1}), QString(), QStringLiteral("   "), fn_Ligne(2, {2}), fn_Ligne(7, {3})};
    EXPECT_EQ(Partie::fn_DernièreCarte(lignes), 7);
    struct Cas {
        QString limite;
        V cartes;
    } cas[] = {{QStringLiteral("9999"), {"0001", "0002", "0007"}},
               {QStringLiteral("2"), {"0001", "0002"}},
               {QStringLiteral("6"), {"0001", "0002"}},
               {QString(), {}},
               {QStringLiteral("abc"), {}}};
    for (const Cas& c : cas) {
        Charge(lignes, c.limite);
        EXPECT_EQ(fn_Numéros(p, p.fn_Liste(0)), c.cartes) << c.limite.toStdString();
    }
    // A series typed by hand out of order: every card is in the game unless a smaller limit is typed.
    const QStringList désordre = {fn_Ligne(5, {1}), fn_Ligne(10, {2}), QString(), fn_Ligne(3, {3})};
    ASSERT_EQ(Partie::fn_DernièreCarte(désordre), 10);
    Charge(désordre, Partie::fn_LimiteCorrigée(QStringLiteral("9999"), 10));
    EXPECT_EQ(fn_Numéros(p, p.fn_Liste(0)), (V{"0005", "0010", "0003"}));
    // No blank line became a card that is full at the first draw.
    Charge(lignes);
    Marque(90);
    EXPECT_TRUE(p.fn_Liste(3).empty());
}

TEST_F(PartieTest, LimiteDeLaPartie) {
    struct Cas {
        const char* saisie;
        int dernière;
        const char* attendu;
    } cas[] = {{"9999", 120, "120"},
               {"3000000000", 120, "120"},
               {"99999999999999999999", 120, "120"},
               {"50", 120, "50"},
               {"", 120, ""},
               {"abc", 120, "abc"},
               {"5", 0, ""}};
    for (const Cas& c : cas)
        EXPECT_EQ(Partie::fn_LimiteCorrigée(QString::fromUtf8(c.saisie), c.dernière), QString::fromUtf8(c.attendu))
            << c.saisie;
    EXPECT_EQ(Partie::fn_Format4(0), QString());
    EXPECT_EQ(Partie::fn_Format4(45), QStringLiteral("45"));
}

TEST_F(PartieTest, EntreeDeCarteEtProprietaires) {
    const QString exemple =
        QStringLiteral("0012 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00");
    const QStringList lignes = {exemple, fn_Ligne(2, {1}), fn_Ligne(5, {1}), QStringLiteral("  13") + exemple.mid(4)};
    Registre registre;
    for (const char* v : {"ABCDE 0002 0012", "FGHIJ 0012 0005 0013", "KLMNO 9999   13"})
        registre.Ajoute_Vente(QString::fromLatin1(v));
    registre.Ajoute_Joueur(QStringLiteral("Dupont\t1 rue Haute\t70000\tBrunval\tABCDE"));
    p.Charge_Cartons(lignes, QStringLiteral("9999"), registre);
    ASSERT_EQ(p.fn_NbCartes(), 4);
    EXPECT_EQ(p.fn_Carte(0).fn_Texte(), QStringLiteral("0012032541628014275573880817365966") + u'0');
    EXPECT_EQ(p.fn_Carte(0).entrée,
              QStringLiteral("0012-----Dupont\t1 rue Haute\t70000\tBrunval"));  // first owner line
    EXPECT_EQ(p.fn_Carte(1).entrée, QStringLiteral("0002-----Dupont\t1 rue Haute\t70000\tBrunval"));
    EXPECT_EQ(p.fn_Carte(2).entrée, QStringLiteral("0005-----"));  // owner key unknown to the players
    EXPECT_EQ(p.fn_Carte(3).entrée, QStringLiteral("  13-----"));  // a typed number matches as it stands
}

TEST_F(PartieTest, ListesDesRangsATraversMarquesEtAnnulations) {
    // K1 rows 1 | 2 | 3, K2 rows 4 | 5 | 6, K3 rows 1 | 5 | 7.
    Charge({fn_Ligne(1, {1}, {2}, {3}), fn_Ligne(2, {4}, {5}, {6}), fn_Ligne(3, {1}, {5}, {7})});
    Marque(1);
    EXPECT_EQ(Liste(1), (V{"0001", "0003"}));
    Marque(5);
    EXPECT_EQ(Liste(1), (V{"0001", "0003", "0002"}));
    EXPECT_EQ(Liste(2), (V{"0003"}));
    const auto plein = p.pointe_cellule(7, 1, nullptr);
    EXPECT_EQ(plein.suite.nouveauxPleins, 1);
    EXPECT_EQ(plein.suite.listeChoisie, 3);
    EXPECT_EQ(Liste(3), (V{"0003"}));
    EXPECT_EQ(Liste(2), (V{"0003"}));  // a card stays in the lower lists
    EXPECT_EQ(Liste(1), (V{"0001", "0003", "0002"}));

    // K2 back to nothing, K3 back to two rows. The newest full card is chosen before the check that
    // takes it out of the full-card list.
    const auto annulé = p.pointe_cellule(5, 2, [] { return true; });
    EXPECT_EQ(annulé.suite.listeChoisie, 3);
    EXPECT_EQ(annulé.suite.carteChoisie, 2);
    EXPECT_EQ(Liste(1), (V{"0001", "0003"}));
    EXPECT_EQ(Liste(2), (V{"0003"}));
    EXPECT_TRUE(Liste(3).empty());
    EXPECT_EQ(p.fn_Carte(2).rang, 2);

    Marque(5);  // marked again: appended anew at the end
    EXPECT_EQ(Liste(1), (V{"0001", "0003", "0002"}));
    EXPECT_EQ(Liste(3), (V{"0003"}));

    Annule(7);
    Annule(5);  // K3 from two rows back to one: leaves list 2, stays in list 1
    EXPECT_EQ(Liste(1), (V{"0001", "0003"}));
    EXPECT_TRUE(Liste(2).empty());
    Marque(7);  // two rows again: at the end of list 2, never a second time in list 1
    EXPECT_EQ(Liste(1), (V{"0001", "0003"}));
    EXPECT_EQ(Liste(2), (V{"0003"}));
    EXPECT_EQ(p.fn_Tirés(), (std::vector<int>{7, 1}));
}

TEST_F(PartieTest, PointerUneCellule) {
    Charge({fn_Ligne(1, {1}, {2}, {3})});
    Marque(1);
    Marque(2);
    EXPECT_EQ(p.fn_Teinte(2), Teinte::Jaune);
    EXPECT_EQ(p.fn_Teinte(1), Teinte::VertClair);
    EXPECT_EQ(p.fn_Bulle(2), QStringLiteral(" Tirage n°02 "));
    // A right click on a white cell only turns the yellow cell green.
    EXPECT_EQ(p.pointe_cellule(50, 2, [] { return true; }).effet, Partie::Effet::Rien);
    EXPECT_EQ(p.fn_Teinte(2), Teinte::VertClair);
    // The question answered No cancels nothing.
    EXPECT_EQ(p.pointe_cellule(2, 2, [] { return false; }).effet, Partie::Effet::Rien);
    EXPECT_EQ(p.fn_Tirés(), (std::vector<int>{2, 1}));
    Annule(2);
    EXPECT_EQ(p.fn_Teinte(2), Teinte::CyanClair);
    EXPECT_EQ(p.fn_Bulle(2), QStringLiteral(" Tirage n°02  - Annulé "));
    EXPECT_EQ(p.Numéros_Tirés()[2], 0);
    Marque(2);  // a cancelled cell is marked again; the draw counter kept counting
    EXPECT_EQ(p.fn_Bulle(2), QStringLiteral(" Tirage n°03 "));
    EXPECT_EQ(p.pointe_cellule(2, 1, nullptr).effet, Partie::Effet::Rien);  // already drawn
    p.Règle_Tirage(true, QString());
    EXPECT_EQ(p.pointe_cellule(40, 1, nullptr).effet, Partie::Effet::HorsMode);
    EXPECT_EQ(p.fn_Teinte(40), Teinte::Blanc);
}

TEST_F(PartieTest, CartesProches) {
    const QString exemple =
        QStringLiteral("0012 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00");
    Charge({exemple, fn_Ligne(2, {90})});
    const int nombres[] = {3, 25, 41, 62, 80, 14, 27, 55, 73, 88, 8, 17, 36, 59, 66};
    for (int i = 0; i < 12; ++i) Marque(nombres[i]);
    EXPECT_TRUE(p.fn_Proches().empty());
    Marque(nombres[12]);
    EXPECT_EQ(fn_Numéros(p, p.fn_Proches()), (V{"0012"}));
    Marque(nombres[13]);
    EXPECT_EQ(fn_Numéros(p, p.fn_Proches()), (V{"0012"}));
    Marque(nombres[14]);
    EXPECT_TRUE(p.fn_Proches().empty());
    Annule(nombres[14]);
    EXPECT_EQ(fn_Numéros(p, p.fn_Proches()), (V{"0012"}));
}

// Two games side by side (two consoles, a test beside the console): each keeps its own draw.
TEST_F(PartieTest, DeuxPartiesCoteACoteGardentChacuneSonTirage) {
    const QStringList cartes{fn_Ligne(1, {1}, {2}, {3}), fn_Ligne(2, {4}, {5}, {6})};
    Charge(cartes);
    p.Prépare_TirageOrdinateur();
    const QString suite = p.fn_SuiteTirage();
    ASSERT_EQ(suite.size(), 180);

    Partie autre;
    autre.Charge_Cartons(cartes, QStringLiteral("9999"), Registre{});
    autre.Mode_Manuel();  // a hand-marked game beside the computer draw
    EXPECT_EQ(p.pointe_cellule(40, 1, nullptr).effet, Partie::Effet::HorsMode);
    EXPECT_EQ(p.fn_Teinte(40), Teinte::Blanc);
    EXPECT_EQ(autre.pointe_cellule(40, 1, nullptr).effet, Partie::Effet::Marqué);

    autre.Prépare_TirageOrdinateur();  // a second shuffle
    EXPECT_NE(autre.fn_SuiteTirage(), suite);
    EXPECT_EQ(p.fn_SuiteTirage(), suite);
    EXPECT_EQ(p.Tirage().numéro, suite.left(2).toInt());
    EXPECT_EQ(p.fn_SuiteTirage(), suite.mid(2));
    EXPECT_EQ(autre.fn_SuiteTirage().size(), 180);
}

TEST_F(PartieTest, EtapesDuTirage) {
    Charge({fn_Ligne(1, {1}, {2}, {3}), fn_Ligne(2, {4}, {5}, {6}), fn_Ligne(3, {7}, {8}, {9})});
    p.Règle_Tirage(true, QStringLiteral("010407020508030609"));
    const int étapes[] = {1, 1, 2, 2, 2, 3, 3, 3, 4};
    for (int e : étapes) {
        const int n = p.Tirage().numéro;
        EXPECT_EQ(p.Etape(), e) << n;
    }
    EXPECT_TRUE(p.fn_SuiteTirage().isEmpty());
    EXPECT_FALSE(p.fn_ResteÀTirer());
}

class ExAequo : public PartieTest {
protected:
    void SetUp() override {
        PartieTest::SetUp();
        p.Règle_Tirage(true, QString());
        p.Règle_ÉviteExAequo(true);
    }
};

TEST_F(ExAequo, Etape1UnNumeroQuiDonneraitDeuxQuinesEstRemisAuBout) {
    Charge({fn_Ligne(1, {1}, {2}, {3}), fn_Ligne(2, {1}, {4}, {5}), fn_Ligne(3, {6}, {7}, {8})});
    p.Règle_Tirage(true, QStringLiteral("010609"));
    EXPECT_EQ(p.Tirage().numéro, 6);
    EXPECT_EQ(p.fn_SuiteTirage(), QStringLiteral("0901"));
    EXPECT_EQ(p.Numéros_Tirés()[1], -1);  // tried and put back: not drawn
    EXPECT_EQ(Liste(1), (V{"0003"}));
}

TEST_F(ExAequo, QuandToutDonneraitDesExAequoLePremierEstTireQuandMeme) {
    Charge({fn_Ligne(1, {1}, {2}, {3}), fn_Ligne(2, {1}, {4}, {5}), fn_Ligne(3, {2}, {7}, {8}),
            fn_Ligne(4, {2}, {9}, {10})});
    p.Règle_Tirage(true, QStringLiteral("0102"));
    EXPECT_EQ(p.Tirage().numéro, 1);  // both tried, the sequence came full circle
    EXPECT_EQ(p.fn_SuiteTirage(), QStringLiteral("02"));
    EXPECT_EQ(Liste(1), (V{"0001", "0002"}));
}

TEST_F(ExAequo, Etape2DeuxDoublesQuinesAuMemeNumero) {
    Charge({fn_Ligne(1, {1}, {2}, {30}), fn_Ligne(2, {3}, {2}, {31}), fn_Ligne(3, {4}, {40}, {41}),
            fn_Ligne(4, {5}, {50}, {51})});
    p.Règle_Tirage(true, QStringLiteral("010304"));
    for (int i = 0; i < 3; ++i) p.Tirage();
    ASSERT_EQ(p.Etape(), 2);
    p.Règle_Tirage(true, QStringLiteral("020560"));
    EXPECT_EQ(p.Tirage().numéro, 5);  // 02 would give two double quines: put back
    EXPECT_EQ(p.fn_SuiteTirage(), QStringLiteral("6002"));
    EXPECT_EQ(p.Tirage().numéro, 60);
    EXPECT_EQ(p.Tirage().numéro, 2);  // the last number left is drawn whatever it gives
    EXPECT_EQ(Liste(2), (V{"0001", "0002"}));
}

TEST_F(ExAequo, Etape3AvecAuPlusDeuxDoublesQuinesToutEstRemisPuisLePremierEstTire) {
    Charge({fn_Ligne(1, {1}, {2}, {3}), fn_Ligne(2, {4}, {5}, {6}), fn_Ligne(3, {7}, {8}, {6})});
    p.Règle_ÉviteExAequo(false);
    p.Règle_Tirage(true, QStringLiteral("010407020508"));
    for (int i = 0; i < 6; ++i) p.Tirage();
    ASSERT_EQ(p.Etape(), 3);
    p.Règle_ÉviteExAequo(true);
    p.Règle_Tirage(true, QStringLiteral("0603"));
    EXPECT_EQ(p.Tirage().numéro, 3);  // 06 would fill two cards at once
    EXPECT_EQ(p.fn_SuiteTirage(), QStringLiteral("06"));
    EXPECT_EQ(Liste(3), (V{"0001"}));

    // A cancellation leaves two double quines: in phase 3 every candidate is then put back.
    p.Règle_Tirage(false, QString());
    Annule(8);
    ASSERT_EQ(Liste(2), (V{"0001", "0002"}));
    p.Règle_Tirage(true, QStringLiteral("607080"));
    EXPECT_EQ(p.Tirage().numéro, 60);
    EXPECT_EQ(p.fn_SuiteTirage(), QStringLiteral("7080"));
    EXPECT_EQ(p.Numéros_Tirés()[70], -1);
    EXPECT_EQ(p.Numéros_Tirés()[80], -1);
    EXPECT_EQ(p.Etape(), 3);  // never back
}

TEST_F(ExAequo, Etape4AucunEssai) {
    Charge({fn_Ligne(1, {1}, {2}, {3}), fn_Ligne(2, {4}, {5}, {6}), fn_Ligne(3, {7}, {8}, {9}),
            fn_Ligne(4, {10}, {11}, {12}), fn_Ligne(5, {10}, {13}, {14})});
    p.Règle_ÉviteExAequo(false);
    p.Règle_Tirage(true, QStringLiteral("010407020508030609"));
    for (int i = 0; i < 9; ++i) p.Tirage();
    ASSERT_EQ(p.Etape(), 4);
    p.Règle_ÉviteExAequo(true);
    p.Règle_Tirage(true, QStringLiteral("1020"));
    EXPECT_EQ(p.Tirage().numéro, 10);  // two new quines at once, but no trial any more
    EXPECT_EQ(p.Numéros_Tirés()[20], 0);
    EXPECT_EQ(p.fn_SuiteTirage(), QStringLiteral("20"));
}

TEST_F(ExAequo, DesRangeesSansNumeroSontPleinesDesLePremierTirage) {
    Charge({fn_Ligne(1, {1}), fn_Ligne(2, {2}), fn_Ligne(3, {3})});  // rows without numbers are full
    p.Règle_Tirage(true, QStringLiteral("405060"));
    p.Règle_ÉviteExAequo(false);
    EXPECT_EQ(p.Tirage().numéro, 40);  // rows 2 and 3 of the three cards are full at the first draw
    EXPECT_EQ(Liste(2), (V{"0001", "0002", "0003"}));
    EXPECT_TRUE(Liste(1).empty());
    EXPECT_EQ(p.Etape(), 1);  // a card enters only the list of its new rank
}

TEST_F(ExAequo, LaPartieEntiereTireLes90NumerosUneFois) {
    QStringList lignes;
    for (int i = 1; i <= 60; ++i)
        lignes << fn_Ligne(i, {i % 9 + 1, 10 + i % 10, 20 + i % 7}, {30 + i % 10, 40 + i % 3},
                           {50 + i % 9, 80 + i % 11});
    Charge(lignes);
    p.Prépare_TirageOrdinateur();
    std::vector<int> vus(91, 0);
    while (p.fn_ResteÀTirer()) ++vus[static_cast<std::size_t>(p.Tirage().numéro)];
    for (int n = 1; n <= 90; ++n) EXPECT_EQ(vus[static_cast<std::size_t>(n)], 1) << n;
    EXPECT_EQ(p.Etape(), 4);
    EXPECT_EQ(p.fn_Liste(3).size(), 60u);
}

TEST_F(PartieTest, ImageDeLaCarte) {
    const QString exemple =
        QStringLiteral("0012 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00");
    Charge({exemple});
    Marque(14);
    const ImageCarte image = p.fn_ImageCarte(QStringLiteral("0012-----Dupont\t1 rue Haute\t70000\tBrunval"));
    ASSERT_TRUE(image.trouvée);
    EXPECT_EQ(image.numéro, QStringLiteral("0012"));
    EXPECT_EQ(image.textes[0], QStringLiteral("03"));
    EXPECT_EQ(image.teintes[0], Teinte::Blanc);
    EXPECT_EQ(image.textes[1], QString());
    EXPECT_EQ(image.teintes[1], Teinte::Gris);
    EXPECT_EQ(image.textes[4], QStringLiteral("14"));  // cell 5: column 2, row 2
    EXPECT_EQ(image.teintes[4], Teinte::VertClair);
    EXPECT_EQ(image.propriétaire, QStringLiteral("Dupont - 1 rue Haute - 70000 - Brunval"));
    EXPECT_EQ(p.fn_ImageCarte(QStringLiteral("0012")).propriétaire, QStringLiteral("Joueur de la salle"));

    const ImageCarte absente = p.fn_ImageCarte(QStringLiteral("0444"));
    EXPECT_FALSE(absente.trouvée);
    QString rangées[3];
    for (int k = 0; k < 27; ++k) {
        rangées[k % 3] += absente.textes[static_cast<std::size_t>(k)];
        EXPECT_EQ(absente.teintes[static_cast<std::size_t>(k)], Teinte::CyanClair);
    }
    EXPECT_EQ(rangées[0], QStringLiteral("  CARTE  "));
    EXPECT_EQ(rangées[1], QStringLiteral("   NON   "));
    EXPECT_EQ(rangées[2], QStringLiteral(" TROUVEE "));
    EXPECT_FALSE(p.fn_ImageCarte(QStringLiteral("  ")).trouvée);
}

TEST_F(PartieTest, UneCarteMalSaisieArreteLeProgrammeAuPremierTestEtLHistoriqueResteComplet) {
    Historique h;
    h.Règle_Nom(QStringLiteral("h.txt"));
    p.historique = &h;
    p.titre = QStringLiteral("Quinola - Contrôle de la partie - Club");
    QString mauvaise = fn_Ligne(8, {1, 12});
    mauvaise.replace(14, 2, QStringLiteral("95"));  // column 2 of row 1 holds 95
    Charge({fn_Ligne(1, {1}), mauvaise});
    h.Commence();
    p.Règle_Tirage(true, QStringLiteral("0102"));
    EXPECT_THROW(p.Tirage(), FinDemandée);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    const MessageVu& m = G_MessagesTest().vus.front();
    EXPECT_EQ(m.titre, p.titre);
    EXPECT_EQ(m.icône, Icône::Erreur);
    EXPECT_EQ(m.texte,
              QStringLiteral(
                  "Une des cartes n'est pas correctement saisie. Il s'agit de la n°0008.\r\n"
                  "Le programme ne peut poursuivre et va maintenant s'arrêter pour que vous fassiez la correction."));
    const QByteArray octets = fn_Octets(h.fn_Chemin());
    EXPECT_TRUE(octets.startsWith("Tirage commenc\xE9 le : "));
    EXPECT_EQ(octets.count("\r\n"), 1);
}

}  // namespace
