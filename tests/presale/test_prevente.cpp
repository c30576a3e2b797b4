// The pre-sale bookkeeping: the coherence report, the purchase list, and the confirmation of a buyer that
// writes both files or neither.
#include "presale/prevente.h"

#include "cards/Carton.h"
#include "cards/lecture.h"
#include "common/installation.h"
#include "common/texte.h"
#include "tests/support/dossier_test.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

// Each card carries the same 27 two-digit cells after its number, so the number alone tells two
// cards apart: fn_Carte(7) starts with "0007 03 00 08".
QString fn_Carte(int n) {
    return fn_NuméroQuatreChiffres(n) +
           QStringLiteral(" 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00");
}

// GoogleTest builds a new fixture object for each TEST_F, so SetUp rewrites the card file before
// every test. The tests themselves write the buyer file and the owner file.
class Prévente : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        m_Cartons = G_CheminCartons + QStringLiteral("Loto.dat");
        QStringList cartes;
        // Only 0001 to 0020 exist in the card file. Tests that need an absent card pick a number
        // outside that range, such as 0021, 0099 or 0154, so widening the loop can break them.
        for (int n = 1; n <= 20; ++n) cartes << fn_Carte(n);
        ASSERT_TRUE(fn_ÉcrisLignes(m_Cartons, cartes));
    }
    // Writes both files as an organiser's editor left them, then loads them.
    Registre fn_Registre(const QByteArray& joueurs, const QByteArray& ventes) {
        // Both files must be on disk before the loads below. They also stay there after the
        // return, which lets a test save through the registry and then compare the bytes.
        Écris_Octets(fn_FichierJoueurs(), joueurs);
        Écris_Octets(fn_FichierPropriétaires(m_Cartons), ventes);
        Registre r;
        r.charge_joueurs();
        r.charge_cartes(m_Cartons);
        return r;
    }
    QStringList fn_Numéros() const { return fn_NumérosCartes(fn_LisLignes(m_Cartons).value()); }
    // Full path of the card file. The owner file's path is derived from it by
    // fn_FichierPropriétaires, so sales are kept per card file, while the buyer file takes no such
    // argument.
    QString m_Cartons;
};

// A buyer line holds five tab-separated fields, the key last, and Béatrice keeps all four tabs
// although her address is empty. The accents are single bytes (\xe9), not UTF-8. The "a" after the
// first one is written \x61 because a hex escape swallows every hex digit that follows it.
const QByteArray k_Joueurs =
    "Alain\t1 rue Haute\t69000\tLyon\tAAAAA\r\n"
    "B\xe9\x61trice\t\t\t\tBBBBB\r\n"
    "Claude\t3 place du March\xe9\t70100\tGray\tCCCCC\r\n";

}  // namespace

TEST_F(Prévente, UneCarteAbsenteDonnéeÀTroisJoueurs) {
    const Registre r = fn_Registre(k_Joueurs,
                                   "AAAAA 0154 0003\r\n"
                                   "BBBBB 0004 0154\r\n"
                                   "CCCCC 0154\r\n");
    // The shared card gives one line naming all its owners, the first before "et" and the others
    // after it, while the absence line names only the first owner. Cards 0003 and 0004 exist and
    // have one owner each, so they are not reported. The trailing space after "(Alain)" is part of
    // the expected text.
    EXPECT_EQ(fn_RapportCohérence(r, fn_Numéros()),
              QStringList({QStringLiteral("0154 attribué à la fois à Alain et Béatrice, Claude"),
                           QStringLiteral("0154 ne figure pas dans la liste des cartes vendues (Alain) ")}));
}

TEST_F(Prévente, LesCasDuRapport) {
    const struct {
        const char* ventes;
        QStringList rapport;
    } cas[] = {
        {"AAAAA 0001 0002\r\nBBBBB 0003\r\n", {}},
        // Typed twice for one buyer: neither attributed twice nor reported twice.
        {"AAAAA 0007 0007 0099 0099\r\n",
         {QStringLiteral("0099 ne figure pas dans la liste des cartes vendues (Alain) ")}},
        {"AAAAA 0005\r\nCCCCC 0005 0006\r\n", {QStringLiteral("0005 attribué à la fois à Alain et Claude")}},
        // An owner line without card numbers is no problem.
        {"AAAAA \r\nBBBBB\r\n", {}},
    };
    for (const auto& c : cas) {
        // Rewrites both files on each pass, so no case sees the sales of the one before.
        const Registre r = fn_Registre(k_Joueurs, c.ventes);
        EXPECT_EQ(fn_RapportCohérence(r, fn_Numéros()), c.rapport) << c.ventes;
    }
}

TEST_F(Prévente, DesLignesCasséesSeChargentEtLeRapportNommeChaqueProblème) {
    const Registre r = fn_Registre(
        "Alain\t1 rue Haute\t69000\tLyon\tAAAAA\r\n"
        "Sans tabulations BBBBB\r\n"
        "Denis\t\tDDDDD\r\n",
        "AAAAA 0001 12345 abc\r\n"
        "ZZZZZ 0002\r\n");
    // Incomplete lines are still loaded as players; the report is what flags them.
    ASSERT_EQ(r.fn_Joueurs().size(), 3);
    // The expected order is alphabetical ignoring case, not that of the files: Denis comes before
    // "Sans tabulations". Card 0002 exists, so its line is reported only for the unknown key
    // ZZZZZ, and malformed numbers such as "abc" are treated as absent cards.
    EXPECT_EQ(
        fn_RapportCohérence(r, fn_Numéros()),
        QStringList({QStringLiteral("12345 ne figure pas dans la liste des cartes vendues (Alain) "),
                     QStringLiteral("abc ne figure pas dans la liste des cartes vendues (Alain) "),
                     QStringLiteral("La clé ZZZZZ ne correspond à aucun joueur (ligne « ZZZZZ 0002 »)"),
                     QStringLiteral("Ligne incomplète dans le fichier des joueurs : « Denis\t\tDDDDD »"),
                     QStringLiteral("Ligne incomplète dans le fichier des joueurs : « Sans tabulations BBBBB »")}));
}

TEST_F(Prévente, LeFichierDuRapport) {
    // The date is passed in rather than read from the clock, which makes the heading predictable:
    // 3 May 2026 at 9:07 becomes "03/05/2026 09:07", day first and zero-padded.
    const QStringList lignes = fn_LignesRapport(QDateTime(QDate(2026, 5, 3), QTime(9, 7)), QStringLiteral("Loto.txt"),
                                                {QStringLiteral("0154 x")});
    EXPECT_EQ(lignes, QStringList({QStringLiteral("03/05/2026 09:07 - Vérification de cohérence du fichier Loto.txt"),
                                   QStringLiteral("Attention : Imprimez ce fichier si vous souhaitez le conserver car "
                                                  "il sera écrasé lors de la prochaine vérification."),
                                   QStringLiteral("----------------------"), QStringLiteral("0154 x")}));
}

TEST_F(Prévente, LaListeDesAchatsParNuméroDeCarte) {
    const Registre r = fn_Registre(k_Joueurs,
                                   "CCCCC 0012 0002\r\n"
                                   "AAAAA 0010\r\n"
                                   "QQQQQ 0001\r\n");
    // Entries come out by card number, so 0002 precedes 0012 although Claude's line lists them the
    // other way round. Each one is the card number followed by the buyer line without its key,
    // which is why a tab remains at the end. A key with no buyer still yields its card, with
    // nothing after the tab.
    const QStringList entrées = fn_ListeAchats(r);
    EXPECT_EQ(entrées,
              QStringList({QStringLiteral("0001\t"), QStringLiteral("0002\tClaude\t3 place du Marché\t70100\tGray\t"),
                           QStringLiteral("0010\tAlain\t1 rue Haute\t69000\tLyon\t"),
                           QStringLiteral("0012\tClaude\t3 place du Marché\t70100\tGray\t")}));
    const QString fichier = G_CheminTemp + k_FichierAchatsCsv;
    ASSERT_TRUE(fn_ÉcrisLignes(fichier, fn_LignesAchats(entrées)));
    // Checks the bytes on disk: a heading line is added, lines end in CRLF, and é goes back to the
    // single byte \xe9.
    EXPECT_EQ(
        fn_Octets(fichier),
        QByteArray("Carte\tNom\tRue\tCPostal\tVille\r\n0001\t\r\n0002\tClaude\t3 place du March\xe9\t70100\tGray\t\r\n"
                   "0010\tAlain\t1 rue Haute\t69000\tLyon\t\r\n0012\tClaude\t3 place du March\xe9\t70100\tGray\t\r\n"));
    // An owner line with a key but no card contributes no entry.
    EXPECT_TRUE(fn_ListeAchats(fn_Registre(k_Joueurs, "AAAAA \r\n")).isEmpty());
}

TEST_F(Prévente, ConfirmerÉcritLesDeuxFichiers) {
    Registre r = fn_Registre(k_Joueurs, "AAAAA 0001\r\nBBBBB 0002 0003\r\n");
    QString erreur;
    // Renaming Béatrice keeps her key; her cards change.
    ASSERT_TRUE(fn_EnregistreAcheteur(r, m_Cartons, QStringLiteral("BBBBB"), QStringLiteral("Zoé\t\t\t\tBBBBB"),
                                      QStringLiteral("BBBBB 0009"), &erreur))
        << erreur.toStdString();
    // The old line is found by its key, not by the name, so Béatrice's line is gone rather than
    // left beside Zoé's.
    EXPECT_EQ(fn_Octets(fn_FichierJoueurs()), QByteArray("Alain\t1 rue Haute\t69000\tLyon\tAAAAA\r\n"
                                                         "Claude\t3 place du March\xe9\t70100\tGray\tCCCCC\r\n"
                                                         "Zo\xe9\t\t\t\tBBBBB\r\n"));
    EXPECT_EQ(fn_Octets(fn_FichierPropriétaires(m_Cartons)), QByteArray("AAAAA 0001\r\nBBBBB 0009\r\n"));
    // An empty card entry: the buyer no longer owns any card of this file.
    ASSERT_TRUE(fn_EnregistreAcheteur(r, m_Cartons, QStringLiteral("AAAAA"),
                                      QStringLiteral("Alain\t1 rue Haute\t69000\tLyon\tAAAAA"), QString(), &erreur));
    // The whole owner line disappears; a bare "AAAAA" is not left behind.
    EXPECT_EQ(fn_Octets(fn_FichierPropriétaires(m_Cartons)), QByteArray("BBBBB 0009\r\n"));
    // The registry in memory has to follow the files: 0009 now leads to the new name without a
    // reload.
    EXPECT_EQ(r.fn_AssocieNom(QStringLiteral("0009")), QStringLiteral("(Zoé) "));
}

TEST_F(Prévente, SiLeSecondFichierNePeutÊtreÉcritLePremierNeChangePas) {
    // Undoing the first write means two different things: restoring the former bytes if the file
    // existed, or leaving no file at all if it did not.
    for (bool joueursExistants : {true, false}) {
        if (joueursExistants)
            Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
        else
            QFile::remove(fn_FichierJoueurs());
        Registre r;
        r.charge_joueurs();
        // The card-owner file cannot be written: a folder stands in its place.
        ASSERT_TRUE(QDir().mkpath(fn_FichierPropriétaires(m_Cartons)));
        QString erreur;
        EXPECT_FALSE(fn_EnregistreAcheteur(r, m_Cartons, QStringLiteral("NNNNN"),
                                           QStringLiteral("Nouveau\t\t\t\tNNNNN"), QStringLiteral("NNNNN 0001"),
                                           &erreur));
        EXPECT_TRUE(erreur.contains(QStringLiteral("n'a pas pu être enregistré"))) << erreur.toStdString();
        EXPECT_TRUE(erreur.endsWith(QStringLiteral("L'acheteur n'a pas été enregistré."))) << erreur.toStdString();
        if (joueursExistants)
            EXPECT_EQ(fn_Octets(fn_FichierJoueurs()), k_Joueurs);
        else
            EXPECT_FALSE(QFile::exists(fn_FichierJoueurs()));
        // With no buyer file the registry starts empty, hence 0 instead of 3.
        EXPECT_EQ(r.fn_Joueurs().size(), joueursExistants ? 3 : 0) << "the registry is put back too";
        // A null name means the key is unknown, so the refused buyer has left no trace in memory.
        EXPECT_TRUE(r.fn_RendsNom(QStringLiteral("NNNNN")).isNull());
        QDir(fn_FichierPropriétaires(m_Cartons)).removeRecursively();
    }
}

TEST_F(Prévente, SiLeFichierDesJoueursNePeutÊtreÉcritRienNeChange) {
    Écris_Octets(fn_FichierPropriétaires(m_Cartons), "AAAAA 0001\r\n");
    Registre r;
    r.charge_cartes(m_Cartons);
    // Redirected only after the owner file is loaded. The save now targets a folder this test
    // never creates, so it is the buyer file that cannot be written.
    G_CheminJoueurs = fn_Chemin(QStringLiteral("absent/"));
    QString erreur;
    EXPECT_FALSE(fn_EnregistreAcheteur(r, m_Cartons, QStringLiteral("AAAAA"), QStringLiteral("Alain\t\t\t\tAAAAA"),
                                       QString(), &erreur));
    EXPECT_TRUE(erreur.endsWith(QStringLiteral("L'acheteur n'a pas été enregistré."))) << erreur.toStdString();
    // The empty card entry would have removed this line had the save gone through, so its presence
    // shows that the owner file was not touched.
    EXPECT_EQ(fn_Octets(fn_FichierPropriétaires(m_Cartons)), QByteArray("AAAAA 0001\r\n"));
    EXPECT_EQ(r.fn_Propriétaires(), QStringList({QStringLiteral("AAAAA 0001")}));
    EXPECT_TRUE(r.fn_Joueurs().isEmpty());
}

namespace {

// Two consecutive numbers are enough for a range, and leading zeros are dropped: 0000 and 0001
// read "0-1". A repeated number does not extend a run, so 0007 twice stays "7 7".
TEST(CartesRelues, LesSuitesSeLisentEnPlages) {
    const struct {
        QStringList cartes;
        const char* texte;
    } cas[] = {
        {{"0013", "0014", "0015", "0016", "0017", "0018", "0025", "0300", "0301", "0302", "0303", "0304", "0305"},
         "13-18 25 300-305"},
        {{"0012", "0003", "0004", "0005"}, "12 3-5"},  // the order typed is kept
        {{"0005", "0004"}, "5 4"},  // descending numbers are no range
        {{"0000", "0001"}, "0-1"},
        {{"0007", "0007"}, "7 7"},
        {{}, ""},
    };
    for (const auto& c : cas) EXPECT_EQ(fn_TexteCartes(c.cartes), QString::fromUtf8(c.texte)) << c.texte;
}

TEST_F(Prévente, LAvisNommeLesCartesHorsDuFichierEtCellesDUnAutreAcheteur) {
    const Registre r =
        fn_Registre("Alain\t\t\t\tAAAAA\r\nB\xe9\x61trice\t\t\t\tBBBBB\r\n", "AAAAA 0001 0002\r\nBBBBB 0003\r\n");
    const QStringList numéros = fn_Numéros();
    const QSet<QString> fichier(numéros.cbegin(), numéros.cend());
    // A free card, such as 0004, raises no notice. Duplicates are removed before singular or
    // plural is chosen: 0590, 0590, 0021 names two cards. When both kinds of problem occur, the
    // absent cards come first and CRLF separates the sentences.
    const struct {
        QString clé;
        QStringList cartes;
        const char* texte;
    } cas[] = {
        {"BBBBB", {"0003", "0004"}, ""},  // one's own cards are no notice
        {"CCCCC", {"0590"}, "La carte 0590 n'est pas dans ce fichier."},
        {"CCCCC", {"0590", "0590", "0021"}, "Les cartes 0590 0021 ne sont pas dans ce fichier."},
        {"CCCCC", {"0002"}, "La carte 0002 (Alain) appartient déjà à un autre acheteur."},
        {"BBBBB",
         {"0001", "0002", "0999"},
         "La carte 0999 n'est pas dans ce fichier.\r\nLes cartes 0001 (Alain), 0002 (Alain) appartiennent déjà à "
         "d'autres "
         "acheteurs."},
    };
    for (const auto& c : cas)
        EXPECT_EQ(fn_TexteAvis(fn_AvisCartes(r, fichier, c.cartes, c.clé)), QString::fromUtf8(c.texte)) << c.texte;

    // A long list is quoted in part, with its count.
    QStringList absentes;
    // Builds 50 absent numbers, 0100 to 0149. The notice quotes the first twelve, up to 0111, then
    // gives the full count.
    for (int n = 100; n < 150; ++n) absentes << fn_NuméroQuatreChiffres(n);
    EXPECT_EQ(
        fn_TexteAvis(fn_AvisCartes(r, fichier, absentes, "CCCCC")),
        QStringLiteral("Les cartes 0100 0101 0102 0103 0104 0105 0106 0107 0108 0109 0110 0111 ... (50 en tout) ne "
                       "sont pas dans ce fichier."));
}

}  // namespace
