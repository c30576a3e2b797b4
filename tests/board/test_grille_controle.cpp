// The public board driven by a stand-in console: counter, scrolling, display time, numbers, card.
#include "board/apparence.h"
#include "board/grille_controle.h"
#include "board/son.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/routines.h"
#include "common/texte.h"
#include "tests/board/dossier_son.h"
#include "tests/support/console_factice.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

using Mode = SonJoué::Mode;

class Tableau : public DossierAvecSon {
protected:
    void SetUp() override {
        DossierAvecSon::SetUp();
        m_Console.ordinateur = true;
        m_Console.suite = QStringLiteral("1234");
    }
    void TearDown() override {
        m_Tableau.reset();
        DossierAvecSon::TearDown();
    }
    grille_controle& fn_Tableau() {
        if (!m_Tableau) m_Tableau = std::make_unique<grille_controle>(&m_Console);
        return *m_Tableau;
    }
    // A draw as the console makes it: the number marked, handed over, the counter started.
    void Tire(int n) {
        m_Console.Marque(n);
        G_Transfert = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        fn_Tableau().Active_Compteur();
    }
    // Runs the scrolling tick by tick; returns the counter's texts.
    QStringList Défile() {
        grille_controle& t = fn_Tableau();
        QStringList vus;
        for (int garde = 0; garde < 50 && t.minuterie->isActive(); ++garde) {
            t.minuterie_Timer();
            vus << t.Etiq_Chiffres->text();
            EXPECT_EQ(t.Etiq_ChiffresOmbre->text(), t.Etiq_Chiffres->text());
        }
        return vus;
    }
    int fn_Tics() const {
        int n = 0;
        for (const SonJoué& s : m_Son.joués) n += s.fichier == QStringLiteral("tic.wav");
        return n;
    }

    ConsoleFactice m_Console;
    std::unique_ptr<grille_controle> m_Tableau;
};

}  // namespace

TEST_F(Tableau, ChargementAvecLesRéglagesParDéfaut) {
    grille_controle& t = fn_Tableau();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Quinola - Tableau d'affichage"));
    EXPECT_EQ(t.Etiq_Assoc->text(), fn_LibelléAssociation());
    EXPECT_TRUE(t.Etiq_Chiffres->text().isEmpty());
    EXPECT_TRUE(t.Etiq_Derniers->text().isEmpty());
    EXPECT_TRUE(t.Etiq_Commentaire->text().isEmpty());
    EXPECT_EQ(t.palette().color(QPalette::Window), QColor(0, 79, 79));
    EXPECT_EQ(t.Support_Compteur->palette().color(QPalette::Window), QColor(0, 79, 79));
    EXPECT_EQ(t.Etiq_Chiffres->palette().color(QPalette::WindowText), QColor(255, 255, 139));
    EXPECT_EQ(t.Etiq_Assoc->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(t.Etiq_Derniers->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(t.minuterie2->interval(), 1500);
    EXPECT_FALSE(t.Image_Compteur->isVisibleTo(&t));
    EXPECT_TRUE(m_Son.joués.isEmpty());  // nothing announced at load
    // Side by side: both visible.
    EXPECT_TRUE(t.Support_Compteur->isVisibleTo(&t));
    EXPECT_TRUE(t.Support_Grille->isVisibleTo(&t));
}

TEST_F(Tableau, RéglagesAppliqués) {
    fn_ÉcrisTexte(
        fn_FichierApparence(),
        QStringLiteral("[FONDR]128\r\n[FONDV]128\r\n[FONDB]129\r\n[POLICER]001\r\n[IMAGE]fond.jpg\r\n[DUREE]abc\r\n"));
    grille_controle& t = fn_Tableau();
    EXPECT_EQ(t.Etiq_Assoc->palette().color(QPalette::WindowText), QColor(Qt::black));  // 385
    EXPECT_EQ(t.Etiq_Chiffres->palette().color(QPalette::WindowText), QColor(1, 0, 0));
    EXPECT_EQ(t.minuterie2->interval(), 1500);
    EXPECT_TRUE(t.Image_Compteur->isVisibleTo(&t));
    EXPECT_FALSE(t.Image_Compteur->pixmap().isNull());
    EXPECT_EQ(t.Image_Compteur->geometry(), QRect(QPoint(0, 0), t.Support_Compteur->size()));

    fn_ÉcrisTexte(fn_FichierApparence(), QStringLiteral("[DUREE]800\r\n[IMAGE]<aucune>\r\n"));
    t.Relis_Apparence();
    EXPECT_EQ(t.minuterie2->interval(), 800);
    EXPECT_FALSE(t.Image_Compteur->isVisibleTo(&t));
}

TEST_F(Tableau, DéfilementSuspensPuisDuréeDAffichage) {
    grille_controle& t = fn_Tableau();
    Tire(7);
    EXPECT_FALSE(t.btn_tirer->isEnabled());
    EXPECT_TRUE(t.Etiq_Chiffres->text().isEmpty());
    EXPECT_EQ(t.minuterie->interval(), 100);
    QList<int> intervalles;
    QStringList vus;
    QList<int> révélés;  // the console told after each step
    EXPECT_TRUE(t.fn_NuméroEnDéfilement());
    while (t.minuterie->isActive()) {
        intervalles << t.minuterie->interval();
        t.minuterie_Timer();
        vus << t.Etiq_Chiffres->text();
        révélés << m_Console.révélés;
    }
    // Told once, as the real number shows; never at a decoy.
    EXPECT_EQ(révélés, QList<int>(12, 0) << 1);
    EXPECT_FALSE(t.fn_NuméroEnDéfilement());
    // "00", four decoy tens, "00" (the tens of 07), six decoys among 01..09, then 07.
    ASSERT_EQ(vus.size(), 13);
    EXPECT_EQ(vus.first(), QStringLiteral("00"));
    EXPECT_EQ(vus[5], QStringLiteral("00"));
    EXPECT_EQ(vus.last(), QStringLiteral("07"));
    EXPECT_EQ(intervalles, (QList<int>{100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320, 340}));
    // Twelve ticks without waiting, the last one waited for; no announcement with [LECTURE] off.
    QList<SonJoué> attendus(12, SonJoué{"tic.wav", Mode::SansAttendre});
    attendus << SonJoué{"tic.wav", Mode::Attendu};
    EXPECT_EQ(m_Son.joués, attendus);
    EXPECT_EQ(t.Etiq_Derniers->text(), QStringLiteral("07 "));
    EXPECT_TRUE(t.minuterie2->isActive());
    EXPECT_FALSE(t.btn_tirer->isEnabled());
    EXPECT_TRUE(m_Console.boutonTirer.isEmpty());

    t.minuterie2_Timer();
    EXPECT_FALSE(t.minuterie2->isActive());
    EXPECT_TRUE(t.btn_tirer->isEnabled());
    EXPECT_EQ(m_Console.boutonTirer, (QList<bool>{true}));
}

TEST_F(Tableau, BoutonsRendusSeulementSIlResteDesNuméros) {
    fn_ÉcrisTexte(fn_FichierApparence(), QStringLiteral("[SUSPENS]0\r\n[DUREE]1500\r\n"));
    grille_controle& t = fn_Tableau();
    m_Console.suite = QStringLiteral("5");  // less than one number
    Tire(90);
    EXPECT_EQ(Défile(), QStringList{QStringLiteral("90")});  // without suspense: one step, one tick
    EXPECT_EQ(fn_Tics(), 1);
    t.minuterie2_Timer();
    EXPECT_FALSE(t.btn_tirer->isEnabled());
    EXPECT_TRUE(m_Console.boutonTirer.isEmpty());
}

TEST_F(Tableau, MinuteriesRéelles) {
    fn_ÉcrisTexte(fn_FichierApparence(), QStringLiteral("[SUSPENS]1\r\n[DUREE]50\r\n[HISTORIQUE]1\r\n"));
    grille_controle& t = fn_Tableau();
    QStringList vus;
    QObject::connect(t.minuterie, &QTimer::timeout, &t, [&] { vus << t.Etiq_Chiffres->text(); });
    Tire(42);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.btn_tirer->isEnabled(); }, 10000));
    ASSERT_EQ(vus.size(), 13);
    EXPECT_EQ(vus.last(), QStringLiteral("42"));
    for (int i = 5; i <= 11; ++i) EXPECT_TRUE(vus[i].startsWith(u'4')) << vus[i].toStdString();
    EXPECT_EQ(fn_Tics(), 13);
    EXPECT_EQ(m_Console.boutonTirer, (QList<bool>{true}));
}

TEST_F(Tableau, AlternanceCompteurPuisGrille) {
    fn_ÉcrisTexte(fn_FichierApparence(), QStringLiteral("[ALTERNANCE]1\r\n[SUSPENS]0\r\n[HISTORIQUE]1\r\n"));
    grille_controle& t = fn_Tableau();
    EXPECT_FALSE(t.Support_Compteur->isVisibleTo(&t));
    EXPECT_TRUE(t.Support_Grille->isVisibleTo(&t));
    Tire(33);
    EXPECT_TRUE(t.Support_Compteur->isVisibleTo(&t));
    EXPECT_FALSE(t.Support_Grille->isVisibleTo(&t));
    Défile();
    EXPECT_EQ(t.Etiq_Chiffres->text(), QStringLiteral("33"));
    EXPECT_TRUE(t.Support_Compteur->isVisibleTo(&t));
    t.minuterie2_Timer();
    EXPECT_FALSE(t.Support_Compteur->isVisibleTo(&t));
    EXPECT_TRUE(t.Support_Grille->isVisibleTo(&t));
}

// A layout pass while a number is on display (the board resized, the appearance saved) leaves the
// counter in place of the grid until the display time ends.
TEST_F(Tableau, AlternanceGardeLeCompteurPendantUneDisposition) {
    fn_ÉcrisTexte(fn_FichierApparence(), QStringLiteral("[ALTERNANCE]1\r\n[SUSPENS]1\r\n"));
    grille_controle& t = fn_Tableau();
    t.Montre();
    Tire(61);
    t.minuterie_Timer();
    t.Dispose_Affichage();  // during the scrolling
    EXPECT_TRUE(t.Support_Compteur->isVisible());
    EXPECT_FALSE(t.Support_Grille->isVisible());
    Défile();
    t.resize(t.width() + 40, t.height());  // during the display time
    EXPECT_TRUE(t.Support_Compteur->isVisible());
    EXPECT_FALSE(t.Support_Grille->isVisible());
    EXPECT_EQ(t.Etiq_Chiffres->text(), QStringLiteral("61"));
    t.minuterie2_Timer();
    t.Dispose_Affichage();
    EXPECT_FALSE(t.Support_Compteur->isVisible());
    EXPECT_TRUE(t.Support_Grille->isVisible());
}

// A new game while a number is still scrolling and a card is shown: the scrolling stops, the card goes,
// nothing is announced, the board's draw button comes back for the new sequence.
TEST_F(Tableau, NouvellePartiePendantLeDéfilement) {
    fn_ÉcrisTexte(fn_FichierApparence(), QStringLiteral("[ALTERNANCE]1\r\n[LECTURE]1\r\n[MP3]0\r\n"));
    grille_controle& t = fn_Tableau();
    t.Montre();
    Tire(15);
    t.minuterie_Timer();
    t.Montre_Carton(true);
    m_Console = ConsoleFactice();
    m_Console.suite = QStringLiteral("0102");
    m_Son.joués.clear();
    t.Vide_Numéros();
    EXPECT_FALSE(t.minuterie->isActive());
    EXPECT_FALSE(t.minuterie2->isActive());
    EXPECT_TRUE(t.Etiq_Chiffres->text().isEmpty());
    EXPECT_EQ(t.cellule[15]->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(t.cellule[15]->toolTip().isEmpty());
    EXPECT_FALSE(t.Support_Compteur->isVisible());
    EXPECT_TRUE(t.Support_Grille->isVisible());
    EXPECT_FALSE(t.Support_Carton->isVisible());
    EXPECT_FALSE(t.Etiq_Commentaire->isVisible());
    EXPECT_EQ(m_Console.rétablis, 1);  // "Afficher" back on the console
    EXPECT_TRUE(t.btn_tirer->isEnabled());
    EXPECT_TRUE(m_Son.joués.isEmpty());
}

TEST_F(Tableau, TirageManuelAlternéEtAnnulation) {
    fn_ÉcrisTexte(fn_FichierApparence(), QStringLiteral("[ALTERNANCE]1\r\n[LECTURE]1\r\n[MP3]0\r\n"));
    m_Console.ordinateur = false;
    grille_controle& t = fn_Tableau();
    EXPECT_FALSE(t.btn_tirer->isVisibleTo(&t));
    m_Console.Marque(3);
    m_Console.Marque(5);
    m_Console.Marque(8);
    // The operator cancels 08: the console removes it, then refreshes the board.
    m_Console.tirés.removeFirst();
    t.Active_Compteur();
    EXPECT_FALSE(t.minuterie->isActive());  // no scrolling by hand
    EXPECT_TRUE(t.minuterie2->isActive());
    t.Actualise_Numéros();
    EXPECT_EQ(t.Etiq_Chiffres->text(), QStringLiteral("05"));
    EXPECT_EQ(t.Etiq_Derniers->text(), QStringLiteral("05 03 "));
    EXPECT_EQ(m_Son.joués, (QList<SonJoué>{{"lenumero.wav", Mode::Attendu}, {"05.wav", Mode::Attendu}}));
    EXPECT_EQ(fn_Tics(), 0);

    // Every number cancelled: "le numéro" alone in WAV mode.
    m_Son.joués.clear();
    m_Console.tirés.clear();
    t.Active_Compteur();
    t.Actualise_Numéros();
    EXPECT_TRUE(t.Etiq_Chiffres->text().isEmpty());
    EXPECT_EQ(m_Son.joués, (QList<SonJoué>{{"lenumero.wav", Mode::Attendu}}));
}

TEST_F(Tableau, AnnonceMp3) {
    fn_ÉcrisTexte(fn_FichierApparence(), QStringLiteral("[LECTURE]1\r\n[MP3]1\r\n[SUSPENS]0\r\n"));
    fn_Tableau();
    Tire(45);
    Défile();
    EXPECT_EQ(m_Son.joués, (QList<SonJoué>{{"tic.wav", Mode::Attendu}, {"45.mp3", Mode::Mp3, 100, 100}}));
}

TEST_F(Tableau, DixDerniersNumérosEtCouleursDeLaConsole) {
    grille_controle& t = fn_Tableau();
    for (int n = 1; n <= 11; ++n) m_Console.Marque(n);
    m_Console.bulles[4] += QStringLiteral(" - Annulé ");
    m_Console.couleurs[4] = QColor(128, 255, 255);
    t.Actualise_Numéros();
    EXPECT_EQ(t.Etiq_Derniers->text(), QStringLiteral("11 10 09 08 07 06 05 04 03 02 "));
    EXPECT_EQ(t.Etiq_Chiffres->text(), QStringLiteral("11"));
    for (int n = 1; n <= 90; ++n) {
        EXPECT_EQ(t.cellule[n]->palette().color(QPalette::Window), m_Console.couleurs[n]) << n;
        EXPECT_EQ(t.cellule[n]->toolTip(), m_Console.bulles[n]) << n;
    }
    EXPECT_EQ(t.cellule[4]->toolTip(), QStringLiteral(" Tirage n°04  - Annulé "));
    EXPECT_EQ(t.cellule[11]->palette().color(QPalette::Window), QColor(Qt::yellow));
}

TEST_F(Tableau, BoutonSelonLeModeDeTirage) {
    grille_controle& t = fn_Tableau();
    EXPECT_TRUE(t.btn_tirer->isVisibleTo(&t));
    m_Console.ordinateur = false;  // chosen on the console before the game starts
    t.Montre();
    EXPECT_FALSE(t.btn_tirer->isVisible());
    m_Console.ordinateur = true;
    t.Cache();
    t.Montre();
    EXPECT_TRUE(t.btn_tirer->isVisible());
}

// Each board follows its own console: a hand-marked game beside does not hide this one's draw button.
TEST_F(Tableau, DeuxTableauxSuiventChacunSaConsole) {
    ConsoleFactice manuelle;
    manuelle.ordinateur = false;
    grille_controle autre(&manuelle);
    grille_controle& t = fn_Tableau();
    autre.Montre();
    t.Montre();
    EXPECT_TRUE(t.btn_tirer->isVisible());
    EXPECT_FALSE(autre.btn_tirer->isVisible());
    t.Active_BoutonTirer(true);
    EXPECT_TRUE(t.btn_tirer->isEnabled());  // "1234": numbers are left in this game
    manuelle.suite.clear();
    autre.Active_BoutonTirer(true);
    EXPECT_FALSE(autre.btn_tirer->isEnabled());
    autre.Cache();
}

TEST_F(Tableau, ClicsDesCellulesEtBoutonTirage) {
    grille_controle& t = fn_Tableau();
    t.show();
    QTest::mouseClick(t.cellule[12], Qt::LeftButton);
    QTest::mouseClick(t.cellule[77], Qt::RightButton);
    EXPECT_EQ(m_Console.pointés, (QList<QPair<int, int>>{{12, 1}, {77, 2}}));
    QTest::mouseClick(t.btn_tirer, Qt::LeftButton);
    EXPECT_EQ(m_Console.tirages, 1);
    QTest::keyClick(&t, Qt::Key_Return);
    EXPECT_EQ(m_Console.tirages, 2);
}

TEST_F(Tableau, ÉchapCacheF11PleinÉcran) {
    grille_controle& t = fn_Tableau();
    t.Montre();
    ASSERT_TRUE(t.fn_Visible());
    QTest::keyClick(&t, Qt::Key_F11);
    EXPECT_TRUE(t.windowState() & Qt::WindowFullScreen);
    QTest::keyClick(&t, Qt::Key_F11);
    EXPECT_FALSE(t.windowState() & Qt::WindowFullScreen);
    QTest::keyClick(&t, Qt::Key_Escape);
    EXPECT_FALSE(t.fn_Visible());
    // The next draw shows it again.
    Tire(9);
    EXPECT_TRUE(t.fn_Visible());
    // Closing by the title bar hides it too: the console still drives it.
    t.close();
    EXPECT_FALSE(t.fn_Visible());
    t.Montre();
    EXPECT_TRUE(t.fn_Visible());
    t.Ferme();
    EXPECT_FALSE(t.fn_Visible());
}

TEST_F(Tableau, CartonMontréPuisMasqué) {
    grille_controle& t = fn_Tableau();
    t.Montre();
    for (int k = 1; k <= 27; ++k) {
        m_Console.textesCarton[k] = k % 3 == 2 ? QString() : QString::number(k + 10);
        m_Console.couleursCarton[k] = k % 2 ? QColor(Qt::yellow) : QColor(Qt::white);
    }
    m_Console.carte = 42;
    t.Montre_Carton(true);
    EXPECT_TRUE(t.Support_Carton->isVisible());
    EXPECT_FALSE(t.Support_Grille->isVisible());
    EXPECT_EQ(t.Etiq_Commentaire->text(), QStringLiteral("Carte n°0042"));
    EXPECT_TRUE(t.Etiq_Commentaire->isVisible());
    for (int k = 1; k <= 27; ++k) {
        EXPECT_EQ(t.etiqu_case[k]->text(), m_Console.textesCarton[k]);
        EXPECT_EQ(t.etiqu_case[k]->palette().color(QPalette::Window), m_Console.couleursCarton[k]);
    }
    // Column by column: cell 2 under cell 1, cell 4 right of cell 1.
    EXPECT_EQ(t.etiqu_case[2]->x(), t.etiqu_case[1]->x());
    EXPECT_GT(t.etiqu_case[2]->y(), t.etiqu_case[1]->y());
    EXPECT_EQ(t.etiqu_case[4]->y(), t.etiqu_case[1]->y());
    EXPECT_GT(t.etiqu_case[4]->x(), t.etiqu_case[1]->x());
    EXPECT_LE(t.Support_Carton->geometry().right(), t.width());
    EXPECT_LE(t.Support_Carton->geometry().bottom(), t.height());
    EXPECT_GE(t.Support_Carton->y(), t.Etiq_Commentaire->geometry().bottom());  // the card's line stays readable

    // A draw puts the grid back; the card's line goes with the card (it would stand half hidden behind
    // the grid).
    const int avant = m_Console.rétablis;
    Tire(50);
    EXPECT_FALSE(t.Support_Carton->isVisible());
    EXPECT_TRUE(t.Support_Grille->isVisible());
    EXPECT_GT(m_Console.rétablis, avant);
    EXPECT_TRUE(t.Etiq_Commentaire->text().isEmpty());
    EXPECT_FALSE(t.Etiq_Commentaire->isVisible());

    // The appearance window closed without a change to the file: the card stays.
    t.Montre_Carton(true);
    t.Relis_Apparence();
    EXPECT_TRUE(t.Support_Carton->isVisible());
    EXPECT_EQ(t.Etiq_Commentaire->text(), QStringLiteral("Carte n°0042"));

    // A layout pass (the board resized) takes the card and its line away too.
    t.Montre_Carton(true);
    t.resize(t.width() + 60, t.height());
    EXPECT_FALSE(t.Support_Carton->isVisible());
    EXPECT_TRUE(t.Support_Grille->isVisible());
    EXPECT_FALSE(t.Etiq_Commentaire->isVisible());

    t.Montre_Carton(true);
    t.Montre_Carton(false);
    EXPECT_FALSE(t.Support_Carton->isVisible());
    EXPECT_TRUE(t.Support_Grille->isVisible());
    EXPECT_TRUE(t.Etiq_Commentaire->text().isEmpty());
    EXPECT_FALSE(t.Etiq_Commentaire->isVisible());
}

TEST_F(Tableau, FenêtreTropÉtroiteEtRapports) {
    grille_controle& t = fn_Tableau();
    t.Montre();
    const double ppp = t.fn_PppX();
    t.resize(300, 300);
    EXPECT_EQ(t.width(), fn_TwipsEnPixels(9720, ppp));
    EXPECT_NEAR(t.height(), t.width() / 1.7777777777777777, 1.5);
    fn_ÉcrisTexte(fn_FichierApparence(), QStringLiteral("[ALTERNANCE]1\r\n"));
    t.Relis_Apparence();
    EXPECT_NEAR(t.height(), t.width() / 1.3333333333333333, 1.5);
    t.resize(1000, 200);
    EXPECT_EQ(t.width(), 1000);
    EXPECT_EQ(t.height(), 750);
    // Switched to 4:3, a board wider than its screen allows is narrowed so that it stays on the screen.
    const int place = t.screen()->availableGeometry().height() - (t.frameGeometry().height() - t.height());
    t.resize(place * 2, 200);
    EXPECT_LE(t.height(), place);
    EXPECT_GE(t.height(), place - 2);
    EXPECT_NEAR(t.height(), t.width() / 1.3333333333333333, 1.5);
}

TEST_F(Tableau, GrilleParLignesOuParColonnes) {
    grille_controle& t = fn_Tableau();
    EXPECT_EQ(t.cellule[2]->x(), t.cellule[1]->x());  // by columns: 2 under 1
    EXPECT_GT(t.cellule[2]->y(), t.cellule[1]->y());
    fn_ÉcrisTexte(fn_FichierApparence(), QStringLiteral("[HORIZONTAL]1\r\n"));
    t.Relis_Apparence();
    EXPECT_EQ(t.cellule[2]->y(), t.cellule[1]->y());  // by rows: 2 right of 1
    EXPECT_GT(t.cellule[2]->x(), t.cellule[1]->x());
    EXPECT_EQ(t.cellule[11]->x(), t.cellule[1]->x());
    for (int n = 1; n <= 90; ++n) EXPECT_TRUE(t.Support_Grille->rect().contains(t.cellule[n]->geometry())) << n;
}

TEST_F(Tableau, LongLibelléRéduitEtIndications) {
    Enregistre_Association(QStringLiteral("Amicale laïque des parents d'élèves du groupe scolaire Jean-Jaurès et "
                                          "du collège Louise-Michel de Saint-Étienne-du-Rouvray"),
                           QString());
    grille_controle& t = fn_Tableau();
    t.Montre();
    EXPECT_LT(t.Etiq_Assoc->font().pointSizeF(), 40);
    EXPECT_LE(t.Etiq_Assoc->geometry().right(), t.width());
    EXPECT_GE(t.Etiq_Assoc->x(), 0);
    EXPECT_LE(t.Etiq_Assoc->geometry().bottom(), t.Support_Compteur->y());
    t.Montre_LigneHaut(QStringLiteral("Pause de 10 minutes"));
    EXPECT_EQ(t.Etiq_Assoc->text(), QStringLiteral("Pause de 10 minutes"));
    t.Montre_LigneHaut(QString());
    EXPECT_EQ(t.Etiq_Assoc->text(), fn_LibelléAssociation());
}

TEST_F(Tableau, NouvellePartieVideLeCompteur) {
    grille_controle& t = fn_Tableau();
    m_Console.Marque(20);
    t.Actualise_Numéros();
    t.Vide_Numéros();
    EXPECT_TRUE(t.Etiq_Chiffres->text().isEmpty());
    EXPECT_TRUE(t.Etiq_ChiffresOmbre->text().isEmpty());
    EXPECT_TRUE(t.Etiq_Derniers->text().isEmpty());
}

// What the board shows, a screen reader reads: the counter once settled (its role alone while it scrolls), the last ten
// numbers, the top line with an indication, and only their roles once a new game empties them.
TEST_F(Tableau, CeQueLitUnLecteurDEcranEstCeQueMontreLeTableau) {
    grille_controle& t = fn_Tableau();
    auto lu = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    Tire(7);
    EXPECT_EQ(lu(t.Etiq_Chiffres), QStringLiteral("Numéro tiré"));
    t.minuterie_Timer();  // a decoy of the suspense: shown, never read as a number drawn
    EXPECT_EQ(t.Etiq_Chiffres->text(), QStringLiteral("00"));
    EXPECT_EQ(lu(t.Etiq_Chiffres), QStringLiteral("Numéro tiré"));
    Défile();
    EXPECT_EQ(lu(t.Etiq_Chiffres), QStringLiteral("Numéro tiré : 07"));
    EXPECT_EQ(lu(t.Etiq_Derniers), QStringLiteral("Derniers numéros : 07 "));
    t.Montre_LigneHaut(QStringLiteral("Pause de 10 minutes"));
    EXPECT_EQ(lu(t.Etiq_Assoc), QStringLiteral("Association : Pause de 10 minutes"));
    t.Montre_LigneHaut(QString());
    EXPECT_EQ(lu(t.Etiq_Assoc), QStringLiteral("Association : ") + fn_LibelléAssociation());
    t.Vide_Numéros();
    EXPECT_EQ(lu(t.Etiq_Chiffres), QStringLiteral("Numéro tiré"));
    EXPECT_EQ(lu(t.Etiq_Derniers), QStringLiteral("Derniers numéros"));
}
