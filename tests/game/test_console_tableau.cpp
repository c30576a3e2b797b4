// The console driving the real public board: the card shown on the board and a draw, a new game after
// the last number.
#include "board/grille_controle.h"
#include "board/son.h"
#include "common/installation.h"
#include "common/texte.h"
#include "game/grillelot.h"
#include "tests/game/console_tableau.h"
#include "tests/support/dossier_test.h"
#include "tests/support/pieces_console.h"
#include "tests/support/ports_test.h"

#include <gtest/gtest.h>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

TEST_F(ConsoleEtTableau, UnTirageRemetLaGrilleÀLaPlaceDeLaCarte) {
    Commence(QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n"));
    Tire();
    c->Choisis_Carte(0, 0);
    fn_Pièces(*c).Btn_Afficher->click();
    ASSERT_EQ(fn_Pièces(*c).Btn_Afficher->text(), QStringLiteral("Masquer"));
    EXPECT_TRUE(t->Support_Carton->isVisible());
    EXPECT_FALSE(t->Support_Grille->isVisible());
    EXPECT_EQ(t->Etiq_Commentaire->text(), QStringLiteral("Carte n°0001"));
    fn_Pièces(*c).Btn_Afficher->click();
    EXPECT_EQ(fn_Pièces(*c).Btn_Afficher->text(), QStringLiteral("Afficher"));
    EXPECT_FALSE(t->Support_Carton->isVisible());
    EXPECT_TRUE(t->Etiq_Commentaire->text().isEmpty());

    fn_Pièces(*c).Btn_Afficher->click();
    Tire();
    EXPECT_EQ(fn_Pièces(*c).Btn_Afficher->text(), QStringLiteral("Afficher"));
    EXPECT_FALSE(t->Support_Carton->isVisible());
    EXPECT_TRUE(t->Support_Grille->isVisible());
    EXPECT_FALSE(t->Etiq_Commentaire->isVisible());
    fn_Pièces(*c).Btn_Afficher->click();  // shows the card again, not a second "Masquer"
    EXPECT_TRUE(t->Support_Carton->isVisible());
}

TEST_F(ConsoleEtTableau, NouvellePartieAprèsLeDernierNuméro) {
    Commence(QStringLiteral("[SUSPENS]0\r\n[LECTURE]1\r\n[MP3]0\r\n"));
    int tirages = 0;
    while (fn_Pièces(*c).Btn_Tirer->isEnabled() && tirages < 100) {
        Tire();
        ++tirages;
    }
    ASSERT_EQ(tirages, 90);
    EXPECT_FALSE(t->btn_tirer->isEnabled());
    EXPECT_FALSE(t->Etiq_Derniers->text().isEmpty());

    m_Son.joués.clear();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    fn_Pièces(*c).btn_Nouveau->click();
    EXPECT_TRUE(t->Etiq_Chiffres->text().isEmpty());
    EXPECT_TRUE(t->Etiq_ChiffresOmbre->text().isEmpty());
    EXPECT_TRUE(t->Etiq_Derniers->text().isEmpty());
    for (int n = 1; n <= 90; ++n) {
        EXPECT_EQ(t->cellule[n]->palette().color(QPalette::Window), QColor(Qt::white)) << n;
        EXPECT_TRUE(t->cellule[n]->toolTip().isEmpty()) << n;
    }
    EXPECT_TRUE(m_Son.joués.isEmpty());  // nothing to announce
    // Both draw buttons are back for the new game.
    EXPECT_TRUE(fn_Pièces(*c).Btn_Tirer->isEnabled());
    EXPECT_TRUE(t->btn_tirer->isEnabled());
    t->btn_tirer->click();
    EXPECT_EQ(c->fn_NumérosTirés().size(), 1);
}

// A manual game marked and cancelled on the board's own cells, as on the console's.
TEST_F(ConsoleEtTableau, TirageManuelSurLesCellulesDuTableau) {
    QStringList lignes;
    for (int i = 1; i <= 3; ++i) lignes << fn_Ligne(i, {i, 10 + i, 20 + i, 30 + i, 40 + i});
    Écris_Octets(G_CheminCartons + QStringLiteral("Main.dat"),
                 (lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    fn_ÉcrisTexte(G_CheminRessources + QStringLiteral("apparence.txt"), QStringLiteral("[LECTURE]1\r\n[MP3]0\r\n"));
    c = std::make_unique<grillelot>();
    c->show();
    const auto trouvés = fn_Pièces(*c).Liste_fichiers->findItems(QStringLiteral("Main.dat"), Qt::MatchExactly);
    ASSERT_EQ(trouvés.size(), 1);
    QTest::mouseClick(fn_Pièces(*c).Liste_fichiers->viewport(), Qt::LeftButton, {},
                      fn_Pièces(*c).Liste_fichiers->visualItemRect(trouvés.front()).center());
    fn_Pièces(*c).Option_tirage[0]->click();
    fn_Pièces(*c).btn_commencer->click();
    t = dynamic_cast<grille_controle*>(c->fn_Tableau());
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->btn_tirer->isVisible());

    QTest::mouseClick(t->cellule[12], Qt::LeftButton);
    QTest::mouseClick(t->cellule[33], Qt::LeftButton);
    EXPECT_EQ(t->Etiq_Chiffres->text(), QStringLiteral("33"));
    EXPECT_EQ(t->Etiq_Derniers->text(), QStringLiteral("33 12 "));
    EXPECT_EQ(fn_Pièces(*c).cellule[33]->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(t->cellule[33]->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(t->cellule[12]->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(t->cellule[12]->toolTip(), QStringLiteral(" Tirage n°01 "));
    EXPECT_EQ(m_Son.joués.mid(m_Son.joués.size() - 2),
              (QList<SonJoué>{{"lenumero.wav", SonJoué::Mode::Attendu}, {"33.wav", SonJoué::Mode::Attendu}}));

    // A right click cancels after the question; the board shows the most recent number left.
    m_Son.joués.clear();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    QTest::mouseClick(t->cellule[33], Qt::RightButton);
    EXPECT_EQ(G_MessagesTest().vus.last().texte, QStringLiteral("Êtes-vous sûr de vouloir annuler ce numéro (33) ?"));
    // Asked over the console, where the operator works and a screen reader reads it whole; No by default.
    EXPECT_EQ(G_MessagesTest().vus.last().fenêtre, c.get());
    EXPECT_EQ(G_MessagesTest().vus.last().défaut, Réponse::Non);
    EXPECT_EQ(t->Etiq_Chiffres->text(), QStringLiteral("12"));
    EXPECT_EQ(t->Etiq_Derniers->text(), QStringLiteral("12 "));
    EXPECT_EQ(t->cellule[33]->palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(t->cellule[33]->toolTip(), QStringLiteral(" Tirage n°02  - Annulé "));
    EXPECT_EQ(m_Son.joués,
              (QList<SonJoué>{{"lenumero.wav", SonJoué::Mode::Attendu}, {"12.wav", SonJoué::Mode::Attendu}}));
}

// Drawing with the keyboard: the focus stays with "Tirer un numéro", so that Space pressed again while
// the number is on show does nothing, and never reaches "Nouvelle partie" and its question.
TEST_F(ConsoleEtTableau, EspaceRepeteApresUnTirageNeProposeJamaisDeRecommencer) {
    Commence(QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n"));
    c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.get()));
    fn_Pièces(*c).Btn_Tirer->setFocus(Qt::TabFocusReason);
    auto espace = [&] { QTest::keyClick(c->focusWidget() ? c->focusWidget() : c.get(), Qt::Key_Space); };
    espace();
    ASSERT_EQ(c->fn_NumérosTirés().size(), 1);
    EXPECT_FALSE(fn_Pièces(*c).Btn_Tirer->isEnabled());  // the number is on show
    EXPECT_NE(c->focusWidget(), fn_Pièces(*c).btn_Nouveau);
    espace();
    espace();
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty()) << G_MessagesTest().fn_DernierTexte().toStdString();
    EXPECT_EQ(c->fn_NumérosTirés().size(), 1);
    // The display time over, the button and the focus come back together: Space draws again.
    for (int garde = 0; garde < 50 && t->minuterie->isActive(); ++garde) t->minuterie_Timer();
    if (t->minuterie2->isActive()) t->minuterie2_Timer();
    ASSERT_TRUE(fn_Pièces(*c).Btn_Tirer->isEnabled());
    EXPECT_EQ(c->focusWidget(), fn_Pièces(*c).Btn_Tirer);
    espace();
    EXPECT_EQ(c->fn_NumérosTirés().size(), 2);
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
}

// Taken up again, the board shows where the game stood without calling the last number a second time,
// which would hold the console for as long as the voice speaks.
TEST_F(ConsoleEtTableau, UnePartieRepriseNAnnoncePasDeNouveauLeDernierNumero) {
    Commence(QStringLiteral("[SUSPENS]0\r\n[LECTURE]1\r\n[MP3]0\r\n"));
    for (int i = 0; i < 3; ++i) Tire();
    const QString derniers = t->Etiq_Derniers->text();
    ASSERT_FALSE(m_Son.joués.isEmpty());
    c.reset();  // stopped without closing
    m_Son.joués.clear();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    c = std::make_unique<grillelot>();
    c->show();
    t = dynamic_cast<grille_controle*>(c->fn_Tableau());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(c->fn_NumérosTirés().size(), 3);
    EXPECT_EQ(t->Etiq_Derniers->text(), derniers);
    EXPECT_EQ(t->Etiq_Chiffres->text(), derniers.left(2));
    EXPECT_TRUE(m_Son.joués.isEmpty());
}
