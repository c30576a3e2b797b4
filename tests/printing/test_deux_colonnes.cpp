// Two-column sheets: slot order, second-line files, the texts of a slot, the range plan.
#include "printing/deux_colonnes.h"

#include "common/installation.h"
#include "tests/support/dossier_test.h"

#include <QFile>

namespace {
// Only the test that writes second-line files needs this fixture; the rules below work on plain
// values and use TEST.
class DeuxColonnes : public DossierProgramme {};
}  // namespace

TEST(DeuxColonnesRègles, OrdreDesCases) {
    // Across: left, right, then the next row. Vertical: the left column top to bottom, then the right.
    for (int s = 0; s < 8; ++s) {
        // Slot 5 of 8 gives 5 / 2 = 2 and 5 % 2 = 1: third row, right column, both counted from 0.
        EXPECT_EQ(fn_PlaceCase(s, 8, false), (PlaceCase{s / 2, s % 2})) << s;
        // Half the slots fill a column, so slot 5 of 8 is in row 1 on the right.
        EXPECT_EQ(fn_PlaceCase(s, 8, true), (PlaceCase{s % 4, s < 4 ? 0 : 1})) << s;
    }
    // With 24 slots the columns have 12 rows: slot 11 ends the left one and slot 12 starts the
    // right one.
    EXPECT_EQ(fn_PlaceCase(23, 24, true), (PlaceCase{11, 1}));
    EXPECT_EQ(fn_PlaceCase(11, 24, true), (PlaceCase{11, 0}));
    EXPECT_EQ(fn_PlaceCase(12, 24, true), (PlaceCase{0, 1}));
}

TEST(DeuxColonnesRègles, TextesDeLaDeuxiemeLigne) {
    const QString t = QStringLiteral("Tirage §, carton # (#)");
    // The card comes before the draw here, the reverse of fn_Ligne2Aperçu. § is padded to two
    // digits and each # to four; longer numbers such as 105 stay whole.
    EXPECT_EQ(fn_Ligne2Imprimée(t, 7, 3), QStringLiteral("Tirage 03, carton 0007 (0007)"));
    EXPECT_EQ(fn_Ligne2Imprimée(t, 1234, 105), QStringLiteral("Tirage 105, carton 1234 (1234)"));
    // The preview pads # to two digits, not four. The slot number is added to what varies: slot 5
    // shows draw 3 + 5 = 8 for the same card, or card 7 + 5 = 12 for the same draw.
    EXPECT_EQ(fn_Ligne2Aperçu(t, ModeDeuxColonnes::MêmeCarton, 0, 3, 7), QStringLiteral("Tirage 03, carton 07 (07)"));
    EXPECT_EQ(fn_Ligne2Aperçu(t, ModeDeuxColonnes::MêmeCarton, 5, 3, 7), QStringLiteral("Tirage 08, carton 07 (07)"));
    EXPECT_EQ(fn_Ligne2Aperçu(t, ModeDeuxColonnes::MêmeTirage, 5, 3, 7), QStringLiteral("Tirage 03, carton 12 (12)"));
    EXPECT_EQ(fn_Ligne2MêmeTirage(2026), QStringLiteral("Tirage n°2026-§ - Carton n°#"));
}

TEST(DeuxColonnesRègles, PlanDeLaPlage) {
    struct Cas {
        ModeDeuxColonnes mode;
        int premier, dernier, n;
        int dernierImprimé, cartons, feuilles;
        bool possible;
        const char* légende;
    } cas[] = {
        {ModeDeuxColonnes::MêmeTirage, 1, 30, 12, 24, 24, 2, true, "&Imprimer  24 cartes sur  2 feuilles"},
        {ModeDeuxColonnes::MêmeTirage, 1, 5, 12, 0, 0, 0, false, "&Imprimer  0 cartes sur  0 feuilles"},
        {ModeDeuxColonnes::MêmeTirage, 13, 24, 12, 24, 12, 1, true, "&Imprimer  12 cartes sur  1 feuilles"},
        {ModeDeuxColonnes::MêmeCarton, 3, 14, 6, 14, 12, 12, true, "&Imprimer  12 cartes sur  12 feuilles"},
    };
    for (const Cas& c : cas) {
        // For one draw only full sheets count: cards 1 to 30 by 12 make 2 sheets, so printing ends
        // at card 24 and 25 to 30 are left out. For one card per sheet, 3 to 14 takes 12 sheets
        // whatever n is.
        const PlanDeuxColonnes p = fn_PlanDeuxColonnes(c.mode, c.premier, c.dernier, c.n);
        EXPECT_EQ(p.dernier, c.dernierImprimé) << c.premier << "-" << c.dernier;
        EXPECT_EQ(p.cartons, c.cartons);
        EXPECT_EQ(p.feuilles, c.feuilles);
        EXPECT_EQ(p.possible, c.possible);
        EXPECT_EQ(fn_LégendeImprimerTout(p), QString::fromUtf8(c.légende));
    }
    EXPECT_EQ(fn_MessagePasAssez(12), QStringLiteral("Il n'y a pas assez de cartes pour en imprimer 12 par feuille."));
}

TEST_F(DeuxColonnes, FichierDeDeuxiemesLignes) {
    EXPECT_EQ(fn_NomNouvelleLigne2(G_CheminLigne2, QDate(2004, 12, 31)), QStringLiteral("20041231_001.txt"));
    TextesLigne2 textes;
    textes[0] = QStringLiteral("Tirage n°§ - Carton #");
    // A slot is one line of the file, so a line break inside it must become a space or the later
    // slots would shift.
    textes[5] = QStringLiteral("Collé\r\navec un retour");
    const QString chemin = G_CheminLigne2 + fn_NomNouvelleLigne2(G_CheminLigne2, QDate(2004, 12, 31));
    ASSERT_TRUE(fn_ÉcrisLigne2(chemin, textes));
    // Bytes are Windows-1252, one per accented character. Slots 1 to 4 are empty lines; the loop
    // adds slots 6 to 23, making 24 lines.
    QByteArray attendu = "Tirage n\xb0\xa7 - Carton #\r\n\r\n\r\n\r\n\r\nColl\xe9 avec un retour\r\n";
    for (int i = 6; i < 24; ++i) attendu += "\r\n";
    EXPECT_EQ(fn_Octets(chemin), attendu);
    // The number moves on only once 001 exists on disk; asking for a name reserves nothing.
    EXPECT_EQ(fn_NomNouvelleLigne2(G_CheminLigne2, QDate(2004, 12, 31)), QStringLiteral("20041231_002.txt"));

    const auto relu = fn_LisLigne2(chemin);
    ASSERT_TRUE(relu);
    textes[5] = QStringLiteral("Collé avec un retour");
    EXPECT_EQ(*relu, textes);

    // Lines beyond the 24th are ignored; missing ones leave their slots empty.
    QByteArray long_ = "a\xa7\n";
    for (int i = 1; i < 30; ++i) long_ += QByteArray::number(i) + "\n";
    Écris_Octets(G_CheminLigne2 + QStringLiteral("long.txt"), long_);
    const auto l = fn_LisLigne2(G_CheminLigne2 + QStringLiteral("long.txt"));
    ASSERT_TRUE(l);
    EXPECT_EQ((*l)[0], QStringLiteral("a§"));
    EXPECT_EQ((*l)[23], QStringLiteral("23"));
    Écris_Octets(G_CheminLigne2 + QStringLiteral("court.txt"), "un\r\ndeux\r\n");
    const auto c = fn_LisLigne2(G_CheminLigne2 + QStringLiteral("court.txt"));
    ASSERT_TRUE(c);
    EXPECT_EQ((*c)[1], QStringLiteral("deux"));
    EXPECT_TRUE((*c)[2].isEmpty());
    // A missing file gives no value, unlike a short one, which gives empty slots.
    EXPECT_FALSE(fn_LisLigne2(G_CheminLigne2 + QStringLiteral("absent.txt")));

    // A character that Windows-1252 cannot hold would come back as "?": the file is not written and
    // the operator is told which box to mend.
    TextesLigne2 intenables;
    // Index 3 is told as "case n° 4", counted from 1. ° and § exist in Windows-1252, so the arrow
    // alone causes the refusal.
    intenables[3] = QStringLiteral("Tirage n°§ \u2192 Carton #");
    const QString refusé = G_CheminLigne2 + QStringLiteral("refus.txt");
    QString erreur;
    EXPECT_FALSE(fn_ÉcrisLigne2(refusé, intenables, &erreur));
    EXPECT_FALSE(QFile::exists(refusé));
    EXPECT_TRUE(erreur.contains(QStringLiteral("case n° 4"))) << erreur.toStdString();
    EXPECT_TRUE(erreur.contains(QStringLiteral("« \u2192 »"))) << erreur.toStdString();
}
