// The writer of a game's durable files: in order, on its own thread, and what fails is kept for the console.
#include "common/installation.h"
#include "game/ecrivain.h"
#include "game/reprise.h"
#include "tests/support/dossier_test.h"
#include "tests/support/retenue.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <atomic>

namespace {

ÉtatPartie fn_État(int nbTirages) {
    ÉtatPartie é;
    é.fichierCartons = QStringLiteral("Salle.dat");
    é.nbTirages = nbTirages;
    return é;
}

using ÉcrivainTest = DossierProgramme;

// While the disk holds the thread, every request returns at once; then the lines reach the history in
// the order asked, and the state file is the newest one.
TEST_F(ÉcrivainTest, LesDemandesAttendantLeDisqueSontEcritesDansLOrdre) {
    Retenue retenue;
    std::atomic<int> signalés = 0;
    ÉcrivainPartie é([&] { ++signalés; });
    é.Règle_AvantPassage([&] { retenue.Attends(); });
    const QString nom = QStringLiteral("H.txt");
    é.Ajoute_Ligne(nom, QStringLiteral("Tirage commencé le : 18/12/2026 20:30"));
    retenue.AttendsPassage();
    for (int i = 1; i <= 3; ++i) {
        é.Ajoute_Ligne(nom, QStringLiteral("%1 -> n°%2").arg(i, 2, 10, QChar(u'0')).arg(i * 7, 2, 10, QChar(u'0')));
        é.Sauve_État(nom, fn_État(i));
    }
    EXPECT_TRUE(é.fn_Occupé());
    EXPECT_FALSE(QFile::exists(G_CheminHistoriques + nom));
    retenue.Ouvre();
    é.Attends();
    EXPECT_FALSE(é.fn_Occupé());
    EXPECT_EQ(fn_Octets(G_CheminHistoriques + nom), QByteArray("Tirage commenc\xE9 le : 18/12/2026 20:30\r\n01 -> n\xB0"
                                                               "07\r\n02 -> n\xB0"
                                                               "14\r\n03 -> n\xB0"
                                                               "21\r\n"));
    EXPECT_EQ(QString::fromLatin1(fn_Octets(G_CheminHistoriques + QStringLiteral("H.etat"))), fn_TexteÉtat(fn_État(3)));
    EXPECT_TRUE(é.fn_Échecs().empty());
    EXPECT_EQ(signalés, 0);

    // Deleting the state comes after the write asked before it.
    é.Sauve_État(nom, fn_État(4));
    é.Efface_État(nom);
    é.Attends();
    EXPECT_FALSE(QFile::exists(G_CheminHistoriques + QStringLiteral("H.etat")));
}

// A history line that cannot be written stops that history: its later lines are dropped, its state goes
// rather than being written, and the failure is kept once, with its file; another game is written on.
TEST_F(ÉcrivainTest, UnHistoriqueEnPanneNEstPlusEcritEtSonEtatDisparait) {
    std::atomic<int> signalés = 0;
    ÉcrivainPartie é([&] { ++signalés; });
    const QString nom = QStringLiteral("H.txt"), autre = QStringLiteral("K.txt");
    const QString état = G_CheminHistoriques + fn_NomÉtat(nom);
    Écris_Octets(état, "ancien");
    ASSERT_TRUE(QDir().mkpath(G_CheminHistoriques + nom));  // a folder in the history's place
    é.Ajoute_Ligne(nom, QStringLiteral("01 -> n°07"));
    é.Attends();
    é.Sauve_État(nom, fn_État(1));
    é.Ajoute_Ligne(nom, QStringLiteral("02 -> n°14"));
    é.Ajoute_Ligne(autre, QStringLiteral("01 -> n°33"));
    é.Attends();
    const auto échecs = é.fn_Échecs();
    ASSERT_EQ(échecs.size(), 1u);
    EXPECT_TRUE(échecs[0].historique);
    EXPECT_EQ(échecs[0].nomHistorique, nom);
    EXPECT_TRUE(échecs[0].raison.contains(G_CheminHistoriques + nom)) << échecs[0].raison.toStdString();
    EXPECT_EQ(signalés, 1);
    EXPECT_FALSE(QFile::exists(état));
    EXPECT_EQ(fn_Octets(G_CheminHistoriques + autre), QByteArray("01 -> n\xB0"
                                                                 "33\r\n"));
    EXPECT_TRUE(é.fn_Échecs().empty());  // taken once
}

// A state that cannot be written is kept as a failure of the state, not of the history.
TEST_F(ÉcrivainTest, UnEtatQuiNePeutEtreEcritEstSignale) {
    ÉcrivainPartie é;
    const QString nom = QStringLiteral("H.txt");
    ASSERT_TRUE(QDir().mkpath(G_CheminHistoriques + fn_NomÉtat(nom)));
    é.Ajoute_Ligne(nom, QStringLiteral("01 -> n°07"));
    é.Sauve_État(nom, fn_État(1));
    é.Attends();
    const auto échecs = é.fn_Échecs();
    ASSERT_EQ(échecs.size(), 1u);
    EXPECT_FALSE(échecs[0].historique);
    EXPECT_TRUE(échecs[0].raison.startsWith(QStringLiteral("Le fichier ") + G_CheminHistoriques + fn_NomÉtat(nom)));
    EXPECT_EQ(fn_Octets(G_CheminHistoriques + nom), QByteArray("01 -> n\xB0"
                                                               "07\r\n"));
}

// What is asked just before the writer goes is on the disk once it has gone.
TEST_F(ÉcrivainTest, LEcrivainQuiSArreteEcritCeQuiLuiEstDemande) {
    const QString nom = QStringLiteral("H.txt");
    {
        ÉcrivainPartie é;
        for (int i = 0; i < 50; ++i) é.Ajoute_Ligne(nom, QString::number(i));
    }
    EXPECT_EQ(fn_Octets(G_CheminHistoriques + nom).count("\r\n"), 50);
}

}  // namespace
