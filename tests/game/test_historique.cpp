// The history file of a game and the indications file.
#include "common/installation.h"
#include "common/texte.h"
#include "game/historique.h"
#include "game/indications.h"
#include "game/partie.h"
#include "presale/joueurs.h"
#include "tests/support/cartes_test.h"
#include "tests/support/dossier_test.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>

namespace {

// Checks, byte for byte, the files a game leaves on disk, and the rule that alternates the
// indication with the label. The fixture installs a fixed clock, so names and times are
// predictable. A Historique is first named, then Commence writes the opening line, a Partie
// holding a pointer to it adds the numbers pointed, and Termine writes the closing line. Two tests
// break the writing, one with a file in place of the folder, the other with a simulated full disk,
// and both expect the log to stay stopped until a new name and a new Commence.
class HistoriqueTest : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        Installe_Horloge(&m_Horloge);
    }
    void TearDown() override {
        // The installed clock is a pointer to a member of this fixture, so it is withdrawn here,
        // before the member is destroyed.
        Installe_Horloge(nullptr);
        DossierProgramme::TearDown();
    }
    // 18/12/2026 at 20:05 comes back as 2026-12-18-20-05 in the file names and as 18/12/2026 20:05
    // in the opening line.
    HorlogeFixe m_Horloge{QDateTime(QDate(2026, 12, 18), QTime(20, 5))};
};

TEST_F(HistoriqueTest, NomAvecSuffixeHexadecimalAuHasard) {
    const QString a = Historique::fn_NouveauNom();
    const QString b = Historique::fn_NouveauNom();
    // The clock stands still between the two calls, so both names share the same date and minute
    // and can differ only by their four hexadecimal digits.
    const QRegularExpression forme(QStringLiteral("^2026-12-18-20-05-Historique-[0-9A-F]{4}\\.txt$"));
    EXPECT_TRUE(forme.match(a).hasMatch()) << a.toStdString();
    EXPECT_TRUE(forme.match(b).hasMatch()) << b.toStdString();
    EXPECT_NE(a, b);  // two games of the same minute
}

TEST_F(HistoriqueTest, LignesDUnePartieManuelle) {
    Historique h;
    h.Règle_Nom(Historique::fn_NouveauNom());
    Partie p;
    // The game only points at the log; h is declared before p and so outlives it.
    p.historique = &h;
    const QStringList lignes = {fn_Ligne(154, {12}, {45})};
    p.Charge_Cartons(lignes, QStringLiteral("9999"), Registre{});
    p.Règle_Tirage(false, QString());
    h.Commence();
    auto oui = [] { return true; };
    p.pointe_cellule(45, 1, oui);
    p.pointe_cellule(7, 1, oui);
    // Pointing 7 again is logged as a cancellation and gives its rank back: 45 is 01, 7 was 02,
    // and 12 then becomes 02 rather than 03.
    p.pointe_cellule(7, 2, oui);
    p.pointe_cellule(12, 1, oui);
    // Levels 1, 2 and 3 are written Quine, Double quine and Carte. An empty name becomes "Joueur
    // de la salle", the outer spaces are trimmed, and the brackets appear only when a table is
    // given.
    h.Ajoute(Historique::fn_LigneCarte(QStringLiteral("0154"), 1, QString(), QStringLiteral(" table 4 ")));
    h.Ajoute(Historique::fn_LigneCarte(QStringLiteral("0154"), 3, QStringLiteral(" Dupont - 1 rue - 70000 - Brunval "),
                                       QString()));
    h.Ajoute(Historique::fn_LigneCarte(QStringLiteral("0154"), 2, QStringLiteral("Joueur de la salle"), QString()));
    // Moved forward so that the closing time, 22:41, cannot be mistaken for the opening one.
    m_Horloge.Règle(QDateTime(QDate(2026, 12, 18), QTime(22, 41)));
    h.Termine();
    // The file is Latin-1 with CRLF ends, hence the single bytes E9 and B0. The literals are cut
    // after \xB0 because a hexadecimal escape swallows the digits that follow it.
    EXPECT_EQ(fn_Octets(G_CheminHistoriques + h.fn_Nom()),
              QByteArray("Tirage commenc\xE9 le : 18/12/2026 20:05\r\n"
                         "01 -> n\xB0"
                         "45\r\n"
                         "02 -> n\xB0"
                         "07\r\n"
                         "Annulation -> n\xB0"
                         "07\r\n"
                         "02 -> n\xB0"
                         "12\r\n"
                         "      Carton n\xB0"
                         "0154 - Quine : Joueur de la salle (table 4)\r\n"
                         "      Carton n\xB0"
                         "0154 - Carte : Dupont - 1 rue - 70000 - Brunval\r\n"
                         "      Carton n\xB0"
                         "0154 - Double quine : Joueur de la salle\r\n"
                         "Tirage termin\xE9 le : 18/12/2026 22:41\r\n"));
}

// The history folder gone and a file in its place: no line can be written, whoever runs the test. The log
// of the game stops at the first failure, says why once, and the game goes on; a new game keeps a log again.
TEST_F(HistoriqueTest, UnHistoriqueQuiNePeutPlusEtreEcritSArreteEtLeDitUneFois) {
    Historique h;
    h.Règle_Nom(Historique::fn_NouveauNom());
    // The folder constant ends with its separator, which has to go before a plain file can take
    // that name.
    const QString dossier = G_CheminHistoriques.chopped(1);
    ASSERT_TRUE(QDir(dossier).removeRecursively());
    Écris_Octets(dossier, "pas un dossier");
    Partie p;
    p.historique = &h;
    p.Charge_Cartons({fn_Ligne(154, {12}, {45})}, QStringLiteral("9999"), Registre{});
    p.Règle_Tirage(false, QString());
    h.Commence();
    EXPECT_TRUE(h.fn_Panne().contains(h.fn_Chemin())) << h.fn_Panne().toStdString();
    // Asking consumes the signal: the first call answers true, the next one false, so the same
    // failure is announced once.
    EXPECT_TRUE(h.fn_PanneÀSignaler());
    EXPECT_FALSE(h.fn_PanneÀSignaler());
    auto oui = [] { return true; };
    p.pointe_cellule(45, 1, oui);
    EXPECT_EQ(p.fn_Tirés().size(), 1U);
    // The folder back: this game's log stays stopped rather than carry on with a hole.
    QFile::remove(dossier);
    ASSERT_TRUE(QDir().mkpath(dossier));
    EXPECT_FALSE(h.Ajoute(QStringLiteral("02 -> n°12")));
    EXPECT_FALSE(h.fn_PanneÀSignaler());
    EXPECT_FALSE(QFile::exists(h.fn_Chemin()));
    // A new game, a new file: kept again.
    m_Horloge.Règle(QDateTime(QDate(2026, 12, 18), QTime(21, 0)));
    // The new name followed by Commence clears the failure; the clock was moved to 21:00, which
    // the expected opening line shows.
    h.Règle_Nom(Historique::fn_NouveauNom());
    h.Commence();
    EXPECT_TRUE(h.fn_Panne().isEmpty());
    EXPECT_FALSE(h.fn_PanneÀSignaler());
    EXPECT_EQ(fn_Octets(h.fn_Chemin()), QByteArray("Tirage commenc\xE9 le : 18/12/2026 21:00\r\n"));
}

TEST_F(HistoriqueTest, IndicationsTrieesEtFichier) {
    Indications ind;
    const QString fichier = Indications::fn_Fichier();
    QFile::remove(fichier);
    ind.Charge_Indications();
    EXPECT_TRUE(ind.fn_Liste().isEmpty());  // a missing file is an empty list

    // Given out of order on purpose. The expected list puts "buvette" before "Pause", so the sort
    // ignores case; by character codes the capital P would come first.
    Écris_Octets(fichier, "Pause\r\nbuvette ouverte\r\nQuine suivante : un jambon\r\n");
    ind.Charge_Indications();
    EXPECT_EQ(ind.fn_Liste(), (QStringList{"buvette ouverte", "Pause", "Quine suivante : un jambon"}));
    // The returned value is the place taken in the sorted list: 1, between "buvette ouverte" and
    // "Pause".
    EXPECT_EQ(ind.Ajoute(QStringLiteral("Entracte de 10 minutes")), 1);
    ASSERT_TRUE(ind.Sauve_Indications());
    EXPECT_EQ(fn_Octets(fichier),
              QByteArray("buvette ouverte\r\nEntracte de 10 minutes\r\nPause\r\nQuine suivante : un jambon\r\n"));
    // The index counts in the sorted list, so 0 removes "buvette ouverte"; the file follows at the
    // next save.
    ind.Supprime(0);
    ASSERT_TRUE(ind.Sauve_Indications());
    EXPECT_EQ(fn_Octets(fichier), QByteArray("Entracte de 10 minutes\r\nPause\r\nQuine suivante : un jambon\r\n"));
}

TEST(Rotation, QuatreSecondesLIndicationUneSecondeLeLibelle) {
    const QString pause = QStringLiteral("Pause");
    // The first argument is the text now on show. If it is not the indication, the indication
    // comes next for 4000 ms; if it is, the label returns for 1000 ms.
    EXPECT_TRUE(fn_Bascule(QStringLiteral("Club"), pause).indication);
    EXPECT_EQ(fn_Bascule(QStringLiteral("Club"), pause).intervalle, 4000);
    EXPECT_FALSE(fn_Bascule(pause, pause).indication);
    EXPECT_EQ(fn_Bascule(pause, pause).intervalle, 1000);
}

}  // namespace

namespace {

TEST_F(HistoriqueTest, UneLigneQuiNePeutEtreEcriteEstSignaleeEtNeLaisseRien) {
    Historique h;
    h.Règle_Nom(QStringLiteral("2026-12-18-20-05-Historique-0A1B.txt"));
    ASSERT_TRUE(h.Commence());
    const QByteArray avant = fn_Octets(h.fn_Chemin());
    QString erreur;
    {
        // The simulated failure lives as long as this block. The refusals checked after it
        // therefore come from the log's own stopped state, not from the disk.
        PanneÉcritureSimulée disquePlein(ÉtapeÉcriture::Écriture, ENOSPC, 4);
        EXPECT_FALSE(h.Ajoute(QStringLiteral("01 -> n°45"), &erreur));
        EXPECT_EQ(erreur,
                  QStringLiteral("Le fichier %1 n'a pas pu être complété (le disque est plein).").arg(h.fn_Chemin()));
        // Closing is refused too: a stopped log does not get an end line that would make it look
        // complete.
        EXPECT_FALSE(h.Termine(&erreur));
    }
    EXPECT_EQ(fn_Octets(h.fn_Chemin()), avant) << "no half line left";
    // The log of that game stays stopped, so that it never has a silent gap; a new game's file is kept again.
    EXPECT_FALSE(h.Ajoute(QStringLiteral("02 -> n°46"), &erreur));
    EXPECT_EQ(erreur,
              QStringLiteral("Le fichier %1 n'a pas pu être complété (le disque est plein).").arg(h.fn_Chemin()));
    EXPECT_EQ(fn_Octets(h.fn_Chemin()), avant);
    h.Règle_Nom(QStringLiteral("2026-12-18-20-45-Historique-0A1C.txt"));
    EXPECT_TRUE(h.Commence(&erreur)) << erreur.toStdString();

    // Without a name there is no file to write to, and the error says so instead of quoting a
    // path.
    Historique sansNom;
    EXPECT_FALSE(sansNom.Ajoute(QStringLiteral("x"), &erreur));
    EXPECT_EQ(erreur, QStringLiteral("Aucun fichier d'historique n'est ouvert."));
}

}  // namespace
