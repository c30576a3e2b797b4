// The rules of series upkeep without windows: the card-line check, manual entry (line built, number
// proposed, colour check, saving in place or at the end), the merge, the list of unsold cards with its
// undo, and a typed card that breaks the card rules loaded by the game model.
#include "cards/fusion.h"
#include "cards/invendus.h"
#include "cards/lecture.h"
#include "cards/saisie.h"
#include "common/installation.h"
#include "common/texte.h"
#include "game/partie.h"
#include "presale/joueurs.h"
#include "tests/cards/protection.h"
#include "tests/cards/series_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QFile>

// Readable strings in the failure messages.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Takes the list by value, so the caller's lines stay as they are and one base list can serve
// several expected results. The index must already exist in the list.
QStringList fn_Avec(QStringList lignes, qsizetype i, const QString& ligne) {
    lignes[i] = ligne;
    return lignes;
}

// A card line has 85 characters: four for the number, then 27 cells of a space and two digits.
// Cells run column by column, three rows each, so 03 00 08 is the first column from top to bottom.
// mid(4) keeps every cell with its leading space, ready for another four-character number in
// front.
const QString k_Exemple =
    QStringLiteral("0012 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00");

}  // namespace

TEST(LignesDeCartes, SeulesLesLignesAuFormatSontDesCartes) {
    // Positions count from 0: the number takes 0 to 3, the first separator is at 4, the first cell
    // at 5 and 6, the next separator at 7. Each altered line breaks one of these places while the
    // rest stays valid.
    const struct {
        QString ligne;
        bool carte;
    } cas[] = {
        {k_Exemple, true},
        {QStringLiteral("  12") + k_Exemple.mid(4), true},  // typed by hand, padded with spaces
        {QStringLiteral("   0") + k_Exemple.mid(4), true},
        {QStringLiteral("    ") + k_Exemple.mid(4), false},  // no number at all
        {QStringLiteral("1 2 ") + k_Exemple.mid(4), false},
        {QStringLiteral("0a12") + k_Exemple.mid(4), false},
        {k_Exemple + u' ', false},
        {k_Exemple.left(84), false},
        {QString(k_Exemple).replace(6, 1, u'x'), false},  // a cell with a letter
        {QString(k_Exemple).replace(7, 1, u'0'), false},  // a separator that is no space
        {QString(k_Exemple).replace(5, 1, u' '), false},  // a cell of one digit behind a space
        // The numbers are not looked at: a series typed with the check off is taken as it was typed.
        {QString(k_Exemple).replace(5, 2, QStringLiteral("95")), true},
        {QStringLiteral("0012") + QStringLiteral(" 00").repeated(27), true},
        {QString(), false},
    };
    for (const auto& c : cas) EXPECT_EQ(fn_EstLigneCarton(c.ligne), c.carte) << c.ligne.toStdString();

    const QStringList lignes = {k_Exemple, QString(), QStringLiteral("   "), QStringLiteral("12"), k_Exemple};
    const auto fautive = fn_PremièreLigneFautive(lignes);
    ASSERT_TRUE(fautive);
    EXPECT_EQ(fautive->rang, 4);
    EXPECT_EQ(fautive->texte, QStringLiteral("12"));
    EXPECT_FALSE(fn_PremièreLigneFautive(lignes, true)) << "short lines are passed over by the merge";
    // Passing over short lines does not excuse longer ones: the six characters abcdef are still
    // reported, at rank 6 after the five lines before them.
    EXPECT_EQ(fn_PremièreLigneFautive(lignes + QStringList{QStringLiteral("abcdef")}, true)->rang, 6);
}

// The proposal follows the last entry of the list, read as a number with its padding ignored, so "
// 12" gives 0013. It falls back on the count when that entry cannot be read: three entries ending
// in x give 0004.
TEST(SaisieManuelle, NuméroProposéPourLaCarteSuivante) {
    const struct {
        QStringList numéros;
        const char* proposé;
    } cas[] = {
        {{}, "0001"},
        {{"0001", "0002", "0010"}, "0011"},
        {{"0010", "0003"}, "0004"},  // the last entry, not the largest
        {{"0001", "  12"}, "0013"},
        {{"0001", "00a2", "x"}, "0004"},  // the last entry is not a number: the count + 1
        {{"0000"}, "0001"},
        {{"9998"}, "9999"},
        {{"9999"}, ""},  // nothing beyond the four-digit field
    };
    for (const auto& c : cas) EXPECT_EQ(fn_NuméroProposé(c.numéros), QString::fromUtf8(c.proposé)) << c.proposé;
}

TEST(SaisieManuelle, LigneÉcriteDepuisLaSaisie) {
    // Cells left untouched are empty strings and must come out as 00, just like a typed 00.
    std::array<QString, k_NbCases> cases;
    cases[0] = QStringLiteral("03");
    cases[2] = QStringLiteral("8");  // one digit: written with two
    cases[4] = QStringLiteral("00");
    cases[26] = QStringLiteral("90");
    // Five cells are spelled out (indices 0 to 4), then 21 zero cells (5 to 25), then 90 at index
    // 26, which makes 27.
    const QString fin = QStringLiteral(" 03 00 08 00 00") + QStringLiteral(" 00").repeated(21) + QStringLiteral(" 90");
    EXPECT_EQ(fn_LigneSaisie(QStringLiteral("0012"), cases), QStringLiteral("0012") + fin);
    // A short number is padded on the left with spaces, not zeros. The cells therefore stay at
    // fixed positions and the line still passes the card-line check.
    EXPECT_EQ(fn_LigneSaisie(QStringLiteral("12"), cases), QStringLiteral("  12") + fin);
    EXPECT_EQ(fn_LigneSaisie(QStringLiteral("5"), cases).size(), k_LongueurLigne);
    EXPECT_TRUE(fn_EstLigneCarton(fn_LigneSaisie(QStringLiteral("12"), cases)));
}

// The cases sit on the edges of the ranges: column 1 takes 1 to 9, column 2 takes 10 to 19, and
// column 9 runs from 80 up to and including 90. A 0 means an empty cell and is not judged.
TEST(SaisieManuelle, ConformitéDUnNombreDansSaColonne) {
    const struct {
        int colonne, valeur;
        Conformité attendue;
    } cas[] = {
        {9, 95, Conformité::TropHaute}, {9, 90, Conformité::Acceptée},  {9, 80, Conformité::Acceptée},
        {9, 79, Conformité::TropBasse}, {2, 5, Conformité::TropBasse},  {2, 10, Conformité::Acceptée},
        {2, 19, Conformité::Acceptée},  {2, 20, Conformité::TropHaute}, {1, 9, Conformité::Acceptée},
        {1, 10, Conformité::TropHaute}, {1, 1, Conformité::Acceptée},   {5, 0, Conformité::NonVérifiée},
        {8, 70, Conformité::Acceptée},  {8, 69, Conformité::TropBasse},
    };
    // Each case is tried in all three rows, since only the column may decide the verdict. Rows and
    // columns given to fn_IndiceCase start at 1.
    for (const auto& c : cas)
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(fn_Conformité(fn_IndiceCase(r, c.colonne), c.valeur), c.attendue)
                << c.valeur << " en colonne " << c.colonne;
}

class EnregistrementCarte : public DossierProgramme {
protected:
    QString fn_Fichier() const { return G_CheminCartons + QStringLiteral("serie.dat"); }
    // The number must already be four characters wide, padding included. A shorter one would shift
    // the cells and the line would no longer be a card.
    QString fn_Carte(const QString& numéro) const { return numéro + k_Exemple.mid(4); }
};

TEST_F(EnregistrementCarte, RemplaceEnPlaceOuAjouteÀLaFin) {
    // Ten lines numbered 0001 to 0010, so the card numbered n is at index n - 1 in the expected
    // lists.
    const QStringList dix = fn_LignesTest(1, 10);
    const struct {
        const char* nom;
        QString numéro;
        QStringList attendu;
    } cas[] = {
        {"au milieu", QStringLiteral("0005"), fn_Avec(dix, 4, k_Exemple.mid(4).prepend("0005"))},
        {"à la fin", QStringLiteral("0010"), fn_Avec(dix, 9, k_Exemple.mid(4).prepend("0010"))},
        {"nouvelle", QStringLiteral("0011"), dix + QStringList{k_Exemple.mid(4).prepend("0011")}},
        {"tapée courte", QStringLiteral("  12"), dix + QStringList{k_Exemple.mid(4).prepend("  12")}},
        {"au début", QStringLiteral("0001"), fn_Avec(dix, 0, k_Exemple.mid(4).prepend("0001"))},
    };
    for (const auto& c : cas) {
        // The file is written afresh for every case; otherwise a card added by one case would
        // still be there for the next.
        Écris_Octets(fn_Fichier(), fn_OctetsTest(dix));
        QString erreur;
        EXPECT_TRUE(Enregistre_Carte(fn_Fichier(), fn_Carte(c.numéro), &erreur)) << c.nom;
        // Comparing bytes rather than parsed lines also covers the line ends and shows that the
        // neighbouring lines were not touched.
        EXPECT_EQ(fn_Octets(fn_Fichier()), fn_OctetsTest(c.attendu)) << c.nom;
    }
}

TEST_F(EnregistrementCarte, UnNuméroDéjàPrésentAilleursQuEnDernierEstRemplacéSansDoublon) {
    // A series typed out of order: saving 0050 again corrects its line instead of adding a second 0050.
    const QStringList lignes = {fn_LigneTest(1), fn_LigneTest(50), fn_LigneTest(10)};
    Écris_Octets(fn_Fichier(), fn_OctetsTest(lignes));
    // The error text is optional: a caller that does not want it passes a null pointer.
    ASSERT_TRUE(Enregistre_Carte(fn_Fichier(), fn_Carte(QStringLiteral("0050")), nullptr));
    EXPECT_EQ(fn_Octets(fn_Fichier()), fn_OctetsTest({lignes[0], fn_Carte(QStringLiteral("0050")), lignes[2]}));
}

TEST_F(EnregistrementCarte, UneDernièreLigneSansFinDeLigneNEstPasColléeÀLaNouvelle) {
    // Dropping the last two bytes removes the CR LF after card 0003. Saving must put it back
    // before appending, or 0003 and 0004 would run together into one line that is no card.
    const QByteArray sansFin = fn_OctetsTest(fn_LignesTest(1, 3)).chopped(2);
    Écris_Octets(fn_Fichier(), sansFin);
    ASSERT_TRUE(Enregistre_Carte(fn_Fichier(), fn_Carte(QStringLiteral("0004")), nullptr));
    EXPECT_EQ(fn_Octets(fn_Fichier()), fn_OctetsTest(fn_LignesTest(1, 3) << fn_Carte(QStringLiteral("0004"))));
}

// The card being saved, 0002, stands on a sound line before the broken one. The save is still
// refused, because one bad line anywhere in the file blocks the whole rewrite.
TEST_F(EnregistrementCarte, UnFichierAvecUneLigneCasséeNEstPasRéécrit) {
    const QByteArray octets =
        fn_OctetsTest(fn_LignesTest(1, 3)) + "0004 12 13\r\n" + fn_OctetsTest(fn_LignesTest(5, 6));
    Écris_Octets(fn_Fichier(), octets);
    QString erreur;
    EXPECT_FALSE(Enregistre_Carte(fn_Fichier(), fn_Carte(QStringLiteral("0002")), &erreur));
    EXPECT_EQ(fn_Octets(fn_Fichier()), octets);
    // The message has to let the user find the line by hand, so it gives its rank counted from 1,
    // the full path and the text of the line.
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("La ligne 4 du fichier ") + fn_Fichier())) << erreur.toStdString();
    EXPECT_TRUE(erreur.contains(QStringLiteral("« 0004 12 13 »")));
    EXPECT_TRUE(erreur.contains(QStringLiteral("n'a pas été modifié")));
}

TEST_F(EnregistrementCarte, UnFichierProtégéOuAbsentEstRefuséEtRestePareil) {
    QString erreur;
    // No file exists yet at this point. Saving a card does not create a series: it fails with a
    // message and leaves the folder without the file.
    EXPECT_FALSE(Enregistre_Carte(fn_Fichier(), fn_Carte(QStringLiteral("0001")), &erreur));
    EXPECT_EQ(erreur, QStringLiteral("Le fichier ") + fn_Fichier() +
                          QStringLiteral(" ne peut pas être lu. La carte n'a pas été enregistrée."));
    EXPECT_FALSE(QFile::exists(fn_Fichier()));

    const QByteArray octets = fn_OctetsTest(fn_LignesTest(1, 10));
    Écris_Octets(fn_Fichier(), octets);
    FichierProtégé protection(fn_Fichier());
    // Where the protection does not take hold, the saves below would succeed and prove nothing, so
    // the rest is skipped. The absent-file half has already been checked by then.
    if (!protection.fn_Active()) GTEST_SKIP() << "impossible de protéger un fichier ici";
    // One number in the middle, one on the last line and one that is new, so that both replacing
    // and appending meet the protected file.
    for (const char* numéro : {"0005", "0010", "0011"}) {
        // Emptied each time so that a message left by the previous number cannot satisfy the
        // checks.
        erreur.clear();
        EXPECT_FALSE(Enregistre_Carte(fn_Fichier(), fn_Carte(QString::fromUtf8(numéro)), &erreur)) << numéro;
        // Replaced in place or appended at the end: the message says which write failed, and why.
        EXPECT_TRUE(erreur.contains(QStringLiteral("n'a pas pu être enregistré")) ||
                    erreur.contains(QStringLiteral("n'a pas pu être complété")))
            << erreur.toStdString();
        EXPECT_TRUE(erreur.contains(QStringLiteral("protégé"))) << erreur.toStdString();
        EXPECT_EQ(fn_Octets(fn_Fichier()), octets) << numéro;
    }
}

TEST(Réunion, LaPremièreLigneDUnNuméroGagneEtLesAutresSontListées) {
    // The files overlap on purpose: a.dat holds 1 to 10, b.dat 8 to 15, and c.dat, given first,
    // brings its own 0003. Files are taken in the order given, so c.dat wins over a.dat, and a.dat
    // over b.dat.
    QStringList a = fn_LignesTest(1, 10);
    QStringList b = fn_LignesTest(8, 15);
    for (QString& l : b) l.replace(5, 2, QStringLiteral("09"));  // B's lines differ from A's
    // Empty, four-character and blank lines (an editor leaves spaces) are skipped without a report.
    QStringList c = {fn_LigneTest(20),         QString(),       QStringLiteral("0021"), fn_LigneTest(3),
                     QStringLiteral("      "), fn_LigneTest(16)};
    // As long as a real card line but made of spaces only: length alone must not make it a card or
    // a faulty line.
    b << QString(85, u' ');
    const Réunion r =
        fn_Réunis({{QStringLiteral("c.dat"), c}, {QStringLiteral("a.dat"), a}, {QStringLiteral("b.dat"), b}});
    QStringList attendu = {fn_LigneTest(3)};
    // a.mid(3) is 0004 to 0010 and b.mid(3, 5) is 0011 to 0015, because 0008 to 0010 were already
    // taken from a.dat. With 0001 to 0003, 0016 and 0020 that makes 17 lines.
    attendu << fn_LignesTest(1, 2) << a.mid(3) << b.mid(3, 5) << fn_LigneTest(16) << fn_LigneTest(20);
    // Sorting the whole lines as text puts them in number order, because the numbers here are all
    // zero-padded to four digits.
    std::sort(attendu.begin(), attendu.end());
    EXPECT_EQ(r.lignes, attendu);
    EXPECT_EQ(r.lignes.size(), 17);
    EXPECT_EQ(r.lignes.first().left(4), QStringLiteral("0001"));
    EXPECT_EQ(r.lignes[2], fn_LigneTest(3)) << "line 0003 from c.dat, listed first";
    // A double is reported with its number and the file whose line was dropped, not the file that
    // won.
    EXPECT_EQ(r.doubles, (QStringList{"0003 a.dat", "0008 b.dat", "0009 b.dat", "0010 b.dat"}));
}

TEST(Réunion, AuDelàDeDixMilleCartesLeResteEstIgnoréSansRapport) {
    QStringList a = fn_LignesTest(0, 5999);
    QStringList b = fn_LignesTest(5990, 9999);  // ten doubles, then 4000 new numbers, of which 10 fit
    b << fn_LigneTest(1);
    QStringList hors;
    // Fifty more cards whose numbers are padded with spaces, such as "  07". If they were read,
    // they would show up as extra lines or as extra doubles.
    for (int i = 0; i < 50; ++i) hors << QStringLiteral("  %1").arg(i, 2, 10, QLatin1Char('0')) + k_Exemple.mid(4);
    int dernierAvancement = 0;
    const Réunion r =
        fn_Réunis({{QStringLiteral("a.dat"), a}, {QStringLiteral("b.dat"), b}, {QStringLiteral("c.dat"), hors}},
                  [&](int n) { dernierAvancement = n; });
    // a.dat gives 6000 cards (0000 to 5999) and b.dat adds 4000 (6000 to 9999), so the limit is
    // reached exactly at 9999. Reading stops there, before the last line of b.dat and all of
    // c.dat.
    EXPECT_EQ(r.lignes.size(), k_MaxCartesRéunies);
    EXPECT_EQ(dernierAvancement, k_MaxCartesRéunies);
    EXPECT_EQ(r.doubles.size(), 10) << "the double 0001 at the end of b.dat is not read";
    EXPECT_EQ(r.lignes.last(), fn_LigneTest(9999));
}

TEST(Réunion, NomDuFichierRéuni) {
    EXPECT_EQ(fn_NomRéunion(QStringLiteral("tout")), QStringLiteral("tout.dat"));
    EXPECT_EQ(fn_NomRéunion(QStringLiteral("tout.dat")), QStringLiteral("tout.dat"));
    // Only a lower-case .dat counts as the extension; any other spelling gets .dat added after it.
    EXPECT_EQ(fn_NomRéunion(QStringLiteral("tout.DAT")), QStringLiteral("tout.DAT.dat"));
}

// --- The list of unsold cards

class ListeDesInvendus : public ::testing::Test {
protected:
    ListeInvendus liste;
    // Checks the model's signals and indexes at every change and aborts on an inconsistency. It
    // must stay declared after the list: it takes the list's address, and members are destroyed in
    // reverse order, so it goes first.
    QAbstractItemModelTester testeur{&liste, QAbstractItemModelTester::FailureReportingMode::Fatal};

    QStringList fn_Numéros() const {
        QStringList n;
        for (int i = 0; i < liste.fn_Nombre(); ++i) n << liste.fn_Numéro(i);
        return n;
    }
    // Turns the selected rows into card numbers, because row positions shift with each removal and
    // undo.
    QStringList fn_Choisis() const {
        QStringList n;
        for (int i : liste.fn_Choisis()) n << liste.fn_Numéro(i);
        return n;
    }
    // Replaces the current selection with the given numbers. A number that is not in the list is
    // passed over silently, so a typing slip shows only in later expectations.
    void Choisis(std::initializer_list<const char*> numéros) {
        liste.fn_Sélection()->clear();
        for (const char* n : numéros)
            for (int i = 0; i < liste.fn_Nombre(); ++i)
                if (liste.fn_Numéro(i) == QString::fromUtf8(n)) {
                    liste.fn_Sélection()->select(liste.index(i), QItemSelectionModel::Select);
                    // Stops at the first match: when a number is listed twice, only its first
                    // entry gets selected.
                    break;
                }
    }
};

TEST_F(ListeDesInvendus, SoixanteCartesCinqRetiréesCinquanteCinqVendues) {
    QStringList lignes = fn_LignesTest(1, 60);
    std::reverse(lignes.begin(), lignes.end());  // the file's order is kept, the list is sorted
    liste.Charge(lignes, std::nullopt);
    EXPECT_EQ(liste.fn_Nombre(), 60);
    EXPECT_EQ(liste.fn_Numéro(0), QStringLiteral("0001"));
    EXPECT_TRUE(fn_Choisis().isEmpty());
    Choisis({"0003", "0004", "0030", "0059", "0060"});
    liste.Supprime_Choisis();
    EXPECT_EQ(liste.fn_Nombre(), 55);
    EXPECT_TRUE(fn_Choisis().isEmpty());
    // The entries still listed are the sold cards. The result is picked from the original lines,
    // so it keeps the file's reversed order although the list itself is sorted.
    const QStringList vendues = liste.fn_LignesVendues(lignes);
    QStringList attendu = lignes;
    for (int n : {3, 4, 30, 59, 60}) attendu.removeOne(fn_LigneTest(n));
    EXPECT_EQ(vendues, attendu);
}

TEST_F(ListeDesInvendus, RétablirRemetChaqueÉtapeSélectionnéeÀSaPlace) {
    liste.Charge(fn_LignesTest(1, 10), std::nullopt);
    Choisis({"0002", "0005"});
    liste.Supprime_Choisis();
    Choisis({"0007"});
    liste.Supprime_Choisis();
    EXPECT_EQ(fn_Numéros(), (QStringList{"0001", "0003", "0004", "0006", "0008", "0009", "0010"}));
    // A selection made between removal and undo must survive: the undo adds the returned 0007 to
    // it and does not replace it.
    Choisis({"0001"});
    ASSERT_TRUE(liste.Rétablis());
    EXPECT_EQ(fn_Choisis(), (QStringList{"0001", "0007"}));
    ASSERT_TRUE(liste.Rétablis());
    EXPECT_EQ(fn_Numéros(), fn_NumérosCartes(fn_LignesTest(1, 10)));
    EXPECT_EQ(fn_Choisis(), (QStringList{"0001", "0002", "0005", "0007"}));
    EXPECT_EQ(liste.fn_Niveau(), 0);
    // With no step left, the undo returns false and changes nothing, which is what lets a caller
    // loop until it fails.
    EXPECT_FALSE(liste.Rétablis());
}

TEST_F(ListeDesInvendus, ConserverSansSélectionRetireToutEtSeRétablit) {
    liste.Charge(fn_LignesTest(1, 40), std::nullopt);
    // Keeping the selected entries removes all the others, so with nothing selected the whole list
    // goes. That is one undoable step, like any other.
    liste.Conserve_Choisis();
    EXPECT_EQ(liste.fn_Nombre(), 0);
    EXPECT_EQ(liste.fn_Niveau(), 1);
    liste.Supprime_Choisis();  // removes nothing, still one step
    EXPECT_EQ(liste.fn_Niveau(), 2);
    // This undo takes back the step that removed nothing: it succeeds, yet the list is still
    // empty. The next one brings the 40 cards back, all selected.
    ASSERT_TRUE(liste.Rétablis());
    EXPECT_EQ(liste.fn_Nombre(), 0);
    ASSERT_TRUE(liste.Rétablis());
    EXPECT_EQ(liste.fn_Nombre(), 40);
    EXPECT_EQ(fn_Choisis().size(), 40);

    Choisis({"0002", "0003", "0039"});
    liste.Conserve_Choisis();
    EXPECT_EQ(fn_Numéros(), (QStringList{"0002", "0003", "0039"}));
    EXPECT_EQ(fn_Choisis(), fn_Numéros()) << "the kept entries stay selected";
}

TEST_F(ListeDesInvendus, PlusDeCentÉtapesSeRétablissentToutes) {
    // Removals one at a time, and scattered ones that touch many separate runs of rows.
    liste.Charge(fn_LignesTest(0, 999), std::nullopt);
    const QStringList tous = fn_Numéros();
    for (int étape = 0; étape < 150; ++étape) {
        liste.fn_Sélection()->clear();
        // Multiplying by 37 spreads the removals over the list, and the modulo uses the current
        // count, so the row stays valid as the list shrinks from 1000 to 850.
        liste.fn_Sélection()->select(liste.index((étape * 37) % liste.fn_Nombre()), QItemSelectionModel::Select);
        liste.Supprime_Choisis();
    }
    for (int étape = 0; étape < 3; ++étape) {
        liste.fn_Sélection()->clear();
        for (int i = étape; i < liste.fn_Nombre(); i += 3)
            liste.fn_Sélection()->select(liste.index(i), QItemSelectionModel::Select);
        // Removing, keeping, then removing every third entry takes the list from 850 to 566, then
        // 189, then 126. With the 150 single removals that makes 153 steps.
        étape % 2 ? liste.Conserve_Choisis() : liste.Supprime_Choisis();
    }
    EXPECT_EQ(liste.fn_Niveau(), 153);
    // The entries never removed stay as they were (not selected); every one put back is selected.
    const QStringList jamaisRetirés = fn_Numéros();
    EXPECT_LT(jamaisRetirés.size(), 850 / 3);
    // Undoes every step; the loop ends when the level is down to 0 and Rétablis returns false.
    while (liste.Rétablis()) {}
    EXPECT_EQ(fn_Numéros(), tous);
    QStringList remis = tous;
    for (const QString& n : jamaisRetirés) remis.removeOne(n);
    // The 126 entries that were never removed were last unselected by clear(), and the undo must
    // not select them. The other 874 each came back through an undo and are selected.
    EXPECT_EQ(fn_Choisis(), remis);
}

TEST_F(ListeDesInvendus, UnFichierDeVendusRemetLesCartesRetiréesSélectionnées) {
    const QStringList lignes = fn_LignesTest(1, 60);
    QStringList vendues = lignes;
    for (int n : {3, 4, 30, 59, 60}) vendues.removeOne(fn_LigneTest(n));
    // Cards missing from the sold file are only selected, not removed, and no undo step is made.
    // One Supprime_Choisis call then brings back the earlier state.
    liste.Charge(lignes, vendues);
    EXPECT_EQ(liste.fn_Nombre(), 60);
    EXPECT_EQ(fn_Choisis(), (QStringList{"0003", "0004", "0030", "0059", "0060"}));
    EXPECT_EQ(liste.fn_Niveau(), 0);
}

TEST_F(ListeDesInvendus, UnNuméroEnDoubleEstListéDeuxFoisEtUneLigneVendueNeGardeQueLePremier) {
    const QStringList lignes = {fn_LigneTest(1), fn_LigneTest(2), QStringLiteral("0002") + k_Exemple.mid(4), QString(),
                                fn_LigneTest(3)};
    liste.Charge(lignes, QStringList{fn_LigneTest(2), fn_LigneTest(3), QStringLiteral("   ")});
    EXPECT_EQ(fn_Numéros(), (QStringList{"0001", "0002", "0002", "0003"}));
    ASSERT_EQ(liste.fn_Choisis(), (std::vector<int>{0, 2}));
    liste.Supprime_Choisis();
    EXPECT_EQ(liste.fn_LignesVendues(lignes), (QStringList{lignes[1], lignes[2], lignes[4]}))
        << "both lines of 0002 stay while one entry 0002 is listed; the blank line is dropped";
}

// --- A card typed with the check off, then played

TEST(CarteSaisieHorsRègles, LaPartieLaChargeEtLaJoue) {
    // Three rows of six numbers, 25 in column 1 and 05 in column 2: the check would have coloured them,
    // nothing refused them.
    std::array<QString, k_NbCases> cases;
    // Written in line order, three values per column, with 0 for an empty cell. The first row is
    // therefore 25, 5, 31, 41, 62 and 80, at indices 0, 3, 9, 12, 18 and 24.
    const int valeurs[27] = {25, 0, 8,  5,  14, 17, 0,  27, 0,  31, 0,  36, 41, 45,
                             0,  0, 55, 59, 62, 0,  66, 0,  73, 77, 80, 88, 0};
    for (int k = 0; k < 27; ++k) cases[static_cast<std::size_t>(k)] = fn_DeuxChiffres(valeurs[k]);
    const QString ligne = fn_LigneSaisie(QStringLiteral("7"), cases);
    ASSERT_TRUE(fn_EstLigneCarton(ligne));
    Partie p;
    p.Charge_Cartons({ligne, fn_LigneTest(1)}, QStringLiteral("9999"), Registre{});
    ASSERT_EQ(p.fn_NbCartes(), 2);
    // The number keeps its space padding when loaded, so looking the card up later needs the same
    // four characters.
    EXPECT_EQ(p.fn_Carte(0).numéro, QStringLiteral("   7"));
    EXPECT_EQ(p.fn_Carte(0).rangées[0].size(), 6u);
    EXPECT_EQ(p.fn_Carte(0).rangées[1].size(), 6u);
    EXPECT_EQ(p.fn_Carte(0).rangées[2].size(), 6u);
    // 25 comes before 05 in this row: loaded numbers keep their column order and are not sorted by
    // value.
    EXPECT_EQ(p.fn_Carte(0).rangées[0][0], 25);
    p.Prépare_TirageOrdinateur();
    int tirés = 0;
    // Draws until nothing is left, which takes 90 draws, one for each number. Every number on both
    // cards has then come out, so even rows of six are complete.
    while (p.fn_ResteÀTirer()) {
        p.Tirage();
        ++tirés;
    }
    EXPECT_EQ(tirés, 90);
    EXPECT_EQ(p.fn_Liste(3).size(), 2u) << "both cards end full";
    EXPECT_EQ(p.fn_IndiceCarte(QStringLiteral("   7")), 0);

    // A number above 90, which the two-digit cell lets through when the check is off, still loads; the
    // console names that card as soon as the ranks are checked.
    cases[24] = QStringLiteral("95");
    // The array still holds the previous card; only index 24, the top cell of column 9, changes
    // from 80 to 95. A separate game keeps this load apart from the finished one.
    Partie q;
    EXPECT_NO_THROW(
        q.Charge_Cartons({fn_LigneSaisie(QStringLiteral("0008"), cases)}, QStringLiteral("9999"), Registre{}));
    EXPECT_EQ(q.fn_NbCartes(), 1);
}
