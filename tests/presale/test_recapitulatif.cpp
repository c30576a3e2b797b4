// The summary of a card file with the buyers' names, and the export for a print shop.
#include "presale/recapitulatif.h"

#include "cards/Carton.h"
#include "common/installation.h"
#include "common/texte.h"
#include "tests/support/dossier_test.h"

#include <gtest/gtest.h>

namespace {

// Card 12 of the card-file format: rows 3 25 41 62 80 / 14 27 55 73 88 / 8 17 36 59 66.
const QString k_Corps =
    QStringLiteral(" 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00");

// Buyers and sales go through files that the helper writes and a Registre reads back; the cards
// are handed to the tested functions as text lines.
class Récapitulatif : public DossierProgramme {
protected:
    // Each line of ventes is a buyer's code, the last field of the players file, then the numbers
    // of the cards bought: "AAAAA 0012 0020" gives both cards to Alain.
    Registre fn_Registre(const QByteArray& ventes) {
        // The a of Béatrice is written \x61 because a hexadecimal escape takes in every hex digit
        // that follows: "\xe9a" would be read as one character.
        Écris_Octets(fn_FichierJoueurs(), "Alain\t1 rue Haute\t69000\tLyon\tAAAAA\r\nB\xe9\x61trice\t\t\t\tBBBBB\r\n");
        Écris_Octets(fn_FichierPropriétaires(G_CheminCartons + QStringLiteral("Loto.dat")), ventes);
        Registre r;
        r.charge_joueurs();
        r.charge_cartes(G_CheminCartons + QStringLiteral("Loto.dat"));
        return r;
    }
};

}  // namespace

TEST_F(Récapitulatif, UneLigneParCarteEtUneLigneVideToutesLesDixCartes) {
    const Registre r = fn_Registre("AAAAA 0012 0020\r\nBBBBB 0001\r\n");
    QStringList cartes;
    for (int n = 0; n < 30; ++n) cartes << fn_NuméroQuatreChiffres(n) + k_Corps;
    const QStringList résumé = fn_Récapitulatif(cartes, r);
    ASSERT_EQ(résumé.size(), 33);
    // One blank line goes before cards 0, 10 and 20, so card n stands at n + n / 10 + 1: card 12
    // at 14, card 20 at 23.
    for (int i : {0, 11, 22}) EXPECT_EQ(résumé[i], QString()) << i;
    const QString nombres = QStringLiteral("03 25 41 62 80    14 27 55 73 88    08 17 36 59 66  ");
    EXPECT_EQ(résumé[1], QStringLiteral("Carte n° 0000 :  ") + nombres) << "an unsold card ends with one space";
    EXPECT_EQ(résumé[2], QStringLiteral("Carte n° 0001 :  ") + nombres + QStringLiteral("(Béatrice) "));
    EXPECT_EQ(résumé[14], QStringLiteral("Carte n° 0012 :  ") + nombres + QStringLiteral("(Alain) "));
    EXPECT_EQ(résumé[23], QStringLiteral("Carte n° 0020 :  ") + nombres + QStringLiteral("(Alain) "));

    const QString fichier = G_CheminTemp + k_FichierRécapitulatif;
    ASSERT_TRUE(fn_ÉcrisLignes(fichier, résumé));
    // On disk the degree sign is the single byte B0, and the opening blank line leaves a bare CR
    // LF.
    EXPECT_TRUE(
        fn_Octets(fichier).startsWith(QByteArray("\r\nCarte n\xb0 0000 :  03 25 41 62 80    14 27 55 73 88    "
                                                 "08 17 36 59 66  \r\nCarte n\xb0 0001 :  ")));
}

TEST_F(Récapitulatif, LesCasesCommeLesÉcritLaSaisieManuelle) {
    const Registre r = fn_Registre("");
    // A number typed "  7" (spaces on the left), a cell " 5", a short line: what stands is kept.
    const QString ligne = QStringLiteral("   7  5 00 08 00 14 17");
    // The summary keeps the typed characters, so 5 keeps its space and 08 its zero. No blank line
    // comes first, as card 7 does not start a group of ten.
    EXPECT_EQ(fn_Récapitulatif({ligne}, r), QStringList({QStringLiteral("Carte n°    7 :   5    14    08 17  ")}));
    // The export writes plain numbers (08 becomes 8), and the cells absent from the short line
    // still get their empty fields.
    EXPECT_EQ(fn_ExportImprimeur({ligne}, QStringLiteral("A")).value(1),
              QStringLiteral("Carton numéro;7;5;;;;;;;;;;14;;;;;;;;8;17;;;;;;;"));
}

TEST_F(Récapitulatif, LExportComptéEtChampParChamp) {
    QStringList cartes;
    for (int n = 0; n < 300; ++n) cartes << fn_NuméroQuatreChiffres(n) + k_Corps;
    const QStringList export_ = fn_ExportImprimeur(cartes, QStringLiteral("Coopérative - Brunval"));
    ASSERT_EQ(export_.size(), 301);
    EXPECT_EQ(export_[0],
              QStringLiteral("Coopérative - Brunval;;1 a 9;10 a 19;20 a 29;30 a 39;40 a 49;50 a 59;60 a 69;70 a 79;80 "
                             "a 90;1 a 9;10 a19;20 a 29;30 a 39;40 a 49;50 a 59;60 a 69;70 a 79;80 a 90;1 a 9;10 "
                             "a19;20 a 29;30 a 39;40 a 49;50 a 59;60 a 69;70 a 79;80 a 90"));
    // The card line runs down the columns, the export along the rows: 03 00 08 puts 3 first in row
    // 1 and 8 first in row 3.
    EXPECT_EQ(export_[1], QStringLiteral("Carton numéro;0;3;;25;;41;;62;;80;;14;27;;;55;;73;88;8;17;;36;;59;66;;"));
    // 28 separators make 29 fields: the label, the card number and 27 cells.
    for (const QString& l : export_) EXPECT_EQ(l.count(u';'), 28) << l.toStdString();
    EXPECT_TRUE(export_[300].startsWith(QStringLiteral("Carton numéro;299;3;")));
}
