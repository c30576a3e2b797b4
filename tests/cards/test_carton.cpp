/*
 * Checks the text form of a card in both directions, the files that hold such lines, and the
 * sorting of sound lines from faulty ones. A card is 27 cells numbered down each column, and its
 * line is the card number followed by two digits per cell, with 00 for an empty one. Most checks
 * start from one sample line and alter it at known character positions, so the line layout must
 * stay fixed for them to mean anything. The file tests then compare raw bytes, and the last test
 * covers the messages shown to the operator.
 */
#include "cards/Carton.h"
#include "cards/verification.h"
#include "common/installation.h"
#include "tests/support/dossier_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// 85 characters: four for the number, a space, then 27 pairs of digits with 26 spaces between them
// (4 + 1 + 54 + 26). The digits of cell k start at index 5 + 3 * (k - 1).
const QString k_Exemple =
    QStringLiteral("0012 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00");
}

TEST(Carton, LigneDeLExempleDansLesDeuxSens) {
    const auto c = fn_LisLigneCarton(k_Exemple);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->numéro, 12);
    EXPECT_EQ(c->fn_NbNombres(), 15);
    // Row 1 = 3, 25, 41, 62, 80 at cells 1, 7, 13, 19, 25.
    EXPECT_EQ(c->fn_Case(fn_IndiceCase(1, 1)), 3);
    // Row 1, column 3 is cell 3 * (3 - 1) + 1 = 7, and the seventh pair of the sample line is 25.
    EXPECT_EQ(c->fn_Case(fn_IndiceCase(1, 3)), 25);
    EXPECT_EQ(c->fn_Case(fn_IndiceCase(3, 7)), 66);
    EXPECT_EQ(c->fn_Case(fn_IndiceCase(2, 9)), 88);
    EXPECT_EQ(fn_LigneCarton(*c), k_Exemple);
    EXPECT_EQ(fn_LigneCarton(*c).size(), k_LongueurLigne);
    // Empty cells leave no trace here and the card number is not part of it: 15 numbers give 30
    // digits.
    EXPECT_EQ(fn_Signature(*c), QStringLiteral("030814172527364155596266738088"));
    EXPECT_EQ(fn_SignatureLigne(k_Exemple), fn_Signature(*c));
}

TEST(Carton, NumerosExtremesEtCleTelleQuelle) {
    Carton c;
    EXPECT_TRUE(fn_LigneCarton(c).startsWith("0000 00"));
    EXPECT_EQ(fn_LisLigneCarton(fn_LigneCarton(c))->numéro, 0);
    c.numéro = 9999;
    EXPECT_TRUE(fn_LigneCarton(c).startsWith("9999 "));
    const QString tapée = QStringLiteral("  13") + k_Exemple.mid(4);
    EXPECT_EQ(fn_LisLigneCarton(tapée)->numéro, 13);
    // Both lines read as card 13, yet their keys differ, because the key keeps the number as
    // typed, blanks included.
    EXPECT_NE(fn_CléLigne(tapée), fn_CléLigne(QStringLiteral("0013") + k_Exemple.mid(4)));
    EXPECT_FALSE(fn_LisLigneCarton(QStringLiteral("0012")));
    // One character after the number is enough for reading, even with no cells at all.
    // Completeness is judged by fn_DéfautLigneCarton, not here.
    EXPECT_TRUE(fn_LisLigneCarton(QStringLiteral("0012 ")));
}

TEST(Carton, UneSeuleLigneRemplieDonneCinqNombres) {
    Carton c;
    // Gives 1, 21, 41, 61 and 90; the last takes the upper end of column 9 instead of 81.
    for (int col : {1, 3, 5, 7, 9}) c.Règle_Case(fn_IndiceCase(2, col), col == 9 ? 90 : 10 * (col - 1) + 1);
    const auto lu = fn_LisLigneCarton(fn_LigneCarton(c));
    EXPECT_EQ(lu->fn_NbNombres(), 5);
    EXPECT_EQ(*lu, c);
}

TEST(Carton, SignatureDesCellesEgaleSignatureDeLaLignePourDesDizainesRondes) {
    // Empty cells beside 10, 20, ... 90 must not be confused with their zero digits.
    Carton c;
    const int nombres[] = {1, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    // Cells 1, 4, 7 ... 25 receive 1, 10, 20 ... 80. For i = 9 the remainder is back to 0, so the
    // added 1 sends 90 to cell 2 instead of overwriting cell 1.
    for (int i = 0; i < 10; ++i) c.Règle_Case(3 * i % 27 + 1 + (i == 9), nombres[i]);
    for (int décalage = 0; décalage < 27; ++décalage) {
        Carton d;
        // Rotates the card by décalage cells, so that over the 27 turns each number visits each
        // cell. With décalage 1, cell 27 takes (27 + 1 - 1) % 27 + 1 = cell 1.
        for (int k = 1; k <= 27; ++k) d.Règle_Case(k, c.fn_Case((k + décalage - 1) % 27 + 1));
        EXPECT_EQ(fn_SignatureLigne(fn_LigneCarton(d)), fn_Signature(d));
    }
}

TEST(Carton, IndicesEtColonnes) {
    struct Cas {
        int n, colonne;
    };
    // A column is the tens digit plus one, except for 90, which would give 10 and belongs to
    // column 9.
    for (const Cas c : {Cas{1, 1}, Cas{9, 1}, Cas{10, 2}, Cas{19, 2}, Cas{79, 8}, Cas{80, 9}, Cas{89, 9}, Cas{90, 9}})
        EXPECT_EQ(fn_ColonneDuNuméro(c.n), c.colonne) << c.n;
    for (int k = 1; k <= 27; ++k) EXPECT_EQ(fn_IndiceCase(fn_LigneDeCase(k), fn_ColonneDeCase(k)), k);
    EXPECT_EQ(fn_IndiceCase(1, 9), 25);
    EXPECT_EQ(fn_IndiceCase(3, 9), 27);
    int total = 0;
    // Column 1 holds 9 numbers (1 to 9), columns 2 to 8 hold 10 each and column 9 holds 11 (80 to
    // 90): 9 + 70 + 11 = 90.
    for (int c = 1; c <= 9; ++c) total += fn_DernierDeColonne(c) - fn_PremierDeColonne(c) + 1;
    EXPECT_EQ(total, 90);
}

class FichierCartons : public DossierProgramme {};

TEST_F(FichierCartons, EcritEtRelitLesLignesDansLOrdre) {
    const QString chemin = G_CheminCartons + "Loto_mai.dat";
    const QStringList lignes{k_Exemple, QStringLiteral("0013") + k_Exemple.mid(4)};
    ASSERT_TRUE(fn_ÉcrisFichierCartons(chemin, lignes));
    // The last line has its CR LF too, which is what lets new lines be added straight after it.
    EXPECT_EQ(fn_Octets(chemin), (k_Exemple + "\r\n0013" + k_Exemple.mid(4) + "\r\n").toLatin1());
    EXPECT_EQ(*fn_LisFichierCartons(chemin), lignes);
    EXPECT_EQ(fn_FichierVendus(chemin), G_CheminCartons + "Loto_mai_vendus.dat");
    EXPECT_EQ(fn_FichierPropriétaires(chemin), G_CheminCartons + "Loto_mai.txt");
}

// New cards after the old ones (an old last line without its line end gets one), or in their place; an old
// file that cannot be read is not completed, and stays as it was.
TEST_F(FichierCartons, NouvellesCartesAjouteesOuALaPlace) {
    const QString chemin = G_CheminCartons + "Loto_mai.dat";
    const QString treize = QStringLiteral("0013") + k_Exemple.mid(4);
    struct Cas {
        const char* nom;
        QByteArray ancien;  // empty: no old file
        bool complète;
        QByteArray attendu;
    };
    const QByteArray l12 = k_Exemple.toLatin1(), l13 = treize.toLatin1();
    const Cas cas[] = {
        {"complété", l12 + "\r\n", true, l12 + "\r\n" + l13 + "\r\n"},
        {"fin de ligne ajoutée", l12, true, l12 + "\r\n" + l13 + "\r\n"},
        {"remplacé", l12 + "\r\n", false, l13 + "\r\n"},
        {"nouveau", "", false, l13 + "\r\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case must start from its own old file, or from none; a file left by the previous
        // case would change the result.
        QFile::remove(chemin);
        if (!c.ancien.isEmpty()) Écris_Octets(chemin, c.ancien);
        QString erreur;
        EXPECT_TRUE(fn_AjouteOuÉcrisCartes(chemin, {treize}, c.complète, &erreur));
        EXPECT_TRUE(erreur.isEmpty());
        EXPECT_EQ(fn_Octets(chemin), c.attendu);
    }
    // A folder in the old file's place cannot be read, whoever runs the test.
    const QString dossier = G_CheminCartons + "Dossier.dat";
    ASSERT_TRUE(QDir().mkpath(dossier));
    QString erreur;
    EXPECT_FALSE(fn_AjouteOuÉcrisCartes(dossier, {treize}, true, &erreur));
    EXPECT_EQ(erreur, "Le fichier " + dossier + " ne peut pas être lu : il n'a pas été complété.");
    EXPECT_TRUE(QFileInfo(dossier).isDir());
}

// Which lines a game or a print job may take as cards, and what the operator is told of the others.
TEST(Carton, VerificationDesLignes) {
    struct Cas {
        QString ligne;
        QString raison;  // empty: a sound line
    };
    QString espace = k_Exemple;
    // Index 6 is the second digit of cell 1, so "03" becomes "0x".
    espace[6] = u'x';
    QString numéro91 = k_Exemple;
    numéro91.replace(5, 2, QStringLiteral("91"));
    const Cas cas[] = {
        {k_Exemple, {}},
        {k_Exemple + QStringLiteral("   \t"), {}},  // blanks left at the end by an editor
        {QStringLiteral("   7") + k_Exemple.mid(4), {}},
        {QStringLiteral("Série de mai"),
         QStringLiteral("ce n'est pas une ligne de carte (elle ne commence pas par un numéro de 4 chiffres)")},
        {k_Exemple.left(21), QStringLiteral("ligne incomplète (21 caractères au lieu de 85)")},
        {k_Exemple + QStringLiteral(" 05"), QStringLiteral("ligne trop longue (88 caractères au lieu de 85)")},
        {espace, QStringLiteral("la case 1 contient « 0x » au lieu d'un nombre de deux chiffres")},
        {QString(k_Exemple).replace(5, 1, u' '),
         QStringLiteral("la case 1 contient « 3 » au lieu d'un nombre de deux chiffres")},
        {numéro91, QStringLiteral("la case 1 contient 91, qui n'est pas un numéro de 1 à 90")},
        {fn_LigneCarton(Carton{}), QStringLiteral("la carte ne contient aucun numéro")},
    };
    // The sample title is only 12 characters long, yet the reason given is the missing number, not
    // the length: the start of the line is judged first.
    for (const Cas& c : cas) EXPECT_EQ(fn_DéfautLigneCarton(c.ligne), c.raison) << c.ligne.toStdString();

    const QString autre = QStringLiteral("0013") + k_Exemple.mid(4);
    const CartesVérifiées v = fn_VérifieCartes(
        {k_Exemple, QString(), QStringLiteral("Série de mai"), autre, k_Exemple, QStringLiteral("  ")});
    EXPECT_EQ(v.lignes, QStringList({k_Exemple, autre}));
    ASSERT_EQ(v.fautives.size(), 2);
    EXPECT_EQ(v.fautives[0].ligne, 3);
    EXPECT_EQ(v.fautives[1].ligne, 5);
    EXPECT_EQ(v.fautives[1].raison, QStringLiteral("la carte n° 0012 figure déjà à la ligne 1"));
    // The second argument limits how many faults are spelled out; with 1, the other is only
    // counted.
    EXPECT_EQ(fn_ListeLignesFautives(v.fautives, 1),
              QStringLiteral("ligne 3 : ce n'est pas une ligne de carte (elle ne commence pas par un numéro de 4 "
                             "chiffres)\r\n... et 1 autre(s) ligne(s) incorrecte(s)\r\n"));
}
