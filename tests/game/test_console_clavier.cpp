// The console by keyboard alone and as a screen reader hears it: the card file chosen with Return or
// Space, a manual game typed and played on the grid with the arrow keys, the announcements of each
// number and of the cards that reach a rank, the questions and their default answer, the controls left
// out of the Tab order, "Afficher" without a card.
#include "common/installation.h"
#include "game/grillelot.h"
#include "tests/support/TableauSimple.h"
#include "tests/support/cartes_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/pieces_console.h"
#include "tests/support/ports_test.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// What the accessibility layer was told: each event's kind, object and the text of what it names.
struct ÉvénementAccessible {
    QAccessible::Event type;
    QObject* objet;
    QString nom;
};
QList<ÉvénementAccessible>& fn_Entendus() {
    static QList<ÉvénementAccessible> entendus;
    return entendus;
}
void Écoute(QAccessibleEvent* e) {
    QAccessibleInterface* i = e->accessibleInterface();
    fn_Entendus().append({e->type(), e->object(), i ? i->text(QAccessible::Name) : QString()});
}

class ConsoleClavier : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        Installe_Horloge(&m_Horloge);
        Installe_FabriqueTableau(fn_NouveauTableauSimple);
        // Three cards; the first row of 0001 is 1 12 23 34 45, that of 0002 is 1 12 23 34 55.
        const QStringList lignes = {fn_Ligne(1, {1, 12, 23, 34, 45}, {2, 13, 24, 35, 46}, {3, 14, 25, 36, 47}),
                                    fn_Ligne(2, {1, 12, 23, 34, 55}, {4, 15, 26, 37, 48}, {5, 16, 27, 38, 49}),
                                    fn_Ligne(3, {6, 17, 28, 39, 50}, {7, 18, 29, 40, 51}, {8, 19, 30, 41, 52})};
        for (const char* nom : {"Avril.dat", "Loto.dat"})
            Écris_Octets(G_CheminCartons + QString::fromLatin1(nom),
                         (lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        fn_Entendus().clear();
        QAccessible::installUpdateHandler(&Écoute);
        QAccessible::setActive(true);  // as when a screen reader is attached
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::setActive(false);
        c.reset();
        Installe_Horloge(nullptr);
        DossierProgramme::TearDown();
    }
    void Ouvre() {
        c = std::make_unique<grillelot>();
        c->show();
        Active();
    }
    void Active() {
        c->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.get()));
    }
    // A key pressed where the focus is, as the operator does.
    void Touche(Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
        QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : c.get();
        QTest::keyClick(cible, touche, modificateurs);
    }
    void Tape(const QString& texte) { QTest::keyClicks(QApplication::focusWidget(), texte); }
    // Loto.dat chosen with the keyboard and the game started, by hand or by the computer.
    void Commence(bool manuel) {
        fn_Pièces(*c).Liste_fichiers->setFocus(Qt::TabFocusReason);
        Touche(Qt::Key_Down);
        ASSERT_EQ(fn_Pièces(*c).Liste_fichiers->currentItem()->text(), QStringLiteral("Loto.dat"));
        Touche(Qt::Key_Return);
        if (manuel) fn_Pièces(*c).Option_tirage[0]->click();
        fn_Pièces(*c).btn_commencer->click();
        Active();  // the board came up; the operator is back on the console
    }
    QStringList fn_Annonces() const {
        QStringList annonces;
        for (const ÉvénementAccessible& e : fn_Entendus())
            if (e.objet == fn_Pièces(*c).etiqu_annonce && e.type == QAccessible::NameChanged) annonces << e.nom;
        return annonces;
    }
    int fn_NbTirés() const { return static_cast<int>(c->fn_Partie().fn_Tirés().size()); }

    HorlogeFixe m_Horloge{QDateTime(QDate(2026, 12, 18), QTime(20, 30))};
    std::unique_ptr<grillelot> c;
};

TEST_F(ConsoleClavier, LeFichierDeCartesSeChargeAvecEntreeOuEspace) {
    for (Qt::Key touche : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(touche);
        Ouvre();
        fn_Pièces(*c).Liste_fichiers->setFocus(Qt::TabFocusReason);
        Touche(Qt::Key_Down);  // to the second file: an arrow only moves, nothing is loaded
        Touche(Qt::Key_Down);
        EXPECT_FALSE(fn_Pièces(*c).btn_commencer->isEnabled());
        Touche(touche);
        EXPECT_TRUE(fn_Pièces(*c).btn_commencer->isEnabled());
        EXPECT_FALSE(fn_Pièces(*c).Liste_fichiers->isEnabled());
        EXPECT_EQ(c->fn_Partie().fn_NbCartes(), 0);
        // On to the last card to test, which says its value.
        EXPECT_EQ(QApplication::focusWidget(), fn_Pièces(*c).Saisie_dernière);
        EXPECT_EQ(fn_Pièces(*c).Saisie_dernière->text(), QStringLiteral("3"));
        fn_Pièces(*c).btn_commencer->click();
        EXPECT_EQ(c->fn_Partie().fn_NbCartes(), 3);
        EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
        ASSERT_TRUE(c->close());
        c.reset();
    }
}

// Return draws from the draw button only: in a box it does what the box is for, in a list or on the grid
// nothing; the comment goes into the history, the indication into its list.
TEST_F(ConsoleClavier, EntreeNeTireQueDepuisLeBoutonDeTirage) {
    Ouvre();
    Commence(false);
    // Drawn with Return on the button until a card has a full line, to be commented.
    while (fn_Pièces(*c).Liste_rang[1]->model()->rowCount() == 0 && fn_NbTirés() < 90) {
        fn_Pièces(*c).Btn_Tirer->setFocus(Qt::TabFocusReason);
        Touche(Qt::Key_Return);
    }
    const int tirés = fn_NbTirés();
    ASSERT_GT(tirés, 0);
    c->Choisis_Carte(1, 0);
    ASSERT_TRUE(fn_Pièces(*c).Saisie_Commentaire->isEnabled());
    struct Cas {
        const char* quoi;
        QWidget* où;
        QString tapé;
    };
    const std::vector<Cas> cas = {
        {"la liste des tirés", fn_Pièces(*c).liste_tirés, {}},
        {"une liste de gagnants", fn_Pièces(*c).Liste_rang[0], {}},
        {"une case de la grille", fn_Pièces(*c).cellule[50], {}},
        {"l'indication vide", fn_Pièces(*c).Saisie_Indication, {}},
        {"la case des téléphones", fn_Pièces(*c).coche_Téléphones, {}},
        {"le commentaire", fn_Pièces(*c).Saisie_Commentaire, QStringLiteral("table 4")},
        {"l'indication", fn_Pièces(*c).Saisie_Indication, QStringLiteral("Pause buvette")},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        k.où->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), k.où);
        if (!k.tapé.isEmpty()) Tape(k.tapé);
        Touche(Qt::Key_Return);
        EXPECT_EQ(fn_NbTirés(), tirés);
    }
    c->Attends_Écritures();
    EXPECT_TRUE(
        fn_Octets(G_CheminHistoriques + fn_Pièces(*c).Saisie_NomficHistorique->text()).contains("(table 4)\r\n"));
    EXPECT_EQ(fn_Pièces(*c).Liste_Indications->findItems(QStringLiteral("Pause buvette"), Qt::MatchExactly).size(), 1);
    fn_Pièces(*c).Btn_Tirer->setFocus(Qt::TabFocusReason);
    Touche(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(fn_NbTirés(), std::min(tirés + 1, 90));
}

TEST_F(ConsoleClavier, UnePartieManuelleAuClavier) {
    Ouvre();
    Commence(true);
    ASSERT_TRUE(fn_Pièces(*c).Saisie_NuméroAnnoncé->isVisible());
    ASSERT_TRUE(fn_Pièces(*c).Btn_AnnulerNuméro->isVisible());

    // The game starts where a manual game is played from. Typed and Return: marked as a click marks it.
    EXPECT_EQ(QApplication::focusWidget(), fn_Pièces(*c).Saisie_NuméroAnnoncé);
    for (const char* n : {"1", "12", "23", "34"}) {
        Tape(QString::fromLatin1(n));
        Touche(Qt::Key_Return);
    }
    EXPECT_EQ(c->fn_NumérosTirés(), (QList<int>{34, 23, 12, 1}));
    EXPECT_EQ(fn_Pièces(*c).Saisie_NuméroAnnoncé->text(), QString());
    EXPECT_EQ(fn_Pièces(*c).cellule[34]->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(fn_Pièces(*c).cellule[34]->toolTip(), QStringLiteral(" Tirage n°04 "));
    EXPECT_EQ(fn_Pièces(*c).etiqu_nbtirages->text(), QStringLiteral("4"));

    // What is not a number of the game is told, and stays to be corrected; a drawn number is only said.
    for (const char* faux : {"0", "91", "a"}) {
        G_MessagesTest().Vide();
        fn_Pièces(*c).Saisie_NuméroAnnoncé->clear();
        Tape(QString::fromLatin1(faux));
        Touche(Qt::Key_Return);
        ASSERT_EQ(G_MessagesTest().vus.size(), 1) << faux;
        EXPECT_EQ(G_MessagesTest().vus[0].texte,
                  QStringLiteral("Tapez un numéro de 1 à 90 (« %1 » n'en est pas un).").arg(QLatin1String(faux)));
        EXPECT_EQ(fn_Pièces(*c).Saisie_NuméroAnnoncé->text(), QString::fromLatin1(faux));
    }
    fn_Pièces(*c).Saisie_NuméroAnnoncé->clear();
    Tape(QStringLiteral("12"));
    Touche(Qt::Key_Return);
    EXPECT_EQ(fn_NbTirés(), 4);
    EXPECT_EQ(fn_Pièces(*c).etiqu_annonce->text(), QStringLiteral("Le numéro 12 est déjà tiré"));

    // Suppr cancels the number typed, after the same question as the right click, No by default.
    G_MessagesTest().Vide();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    Touche(Qt::Key_Delete);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte, QStringLiteral("Êtes-vous sûr de vouloir annuler ce numéro (12) ?"));
    EXPECT_EQ(G_MessagesTest().vus[0].défaut, Réponse::Non);
    EXPECT_EQ(G_MessagesTest().vus[0].fenêtre, c.get());
    EXPECT_EQ(c->fn_NumérosTirés(), (QList<int>{34, 23, 1}));
    EXPECT_EQ(fn_Pièces(*c).cellule[12]->palette().color(QPalette::Window), QColor(0, 255, 255));
    // The button with an empty box cancels the most recent number; No keeps it.
    G_MessagesTest().réponses.enqueue(Réponse::Non);
    fn_Pièces(*c).Btn_AnnulerNuméro->click();
    EXPECT_EQ(G_MessagesTest().vus.size(), 2);
    EXPECT_EQ(c->fn_NumérosTirés(), (QList<int>{34, 23, 1}));
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    fn_Pièces(*c).Btn_AnnulerNuméro->click();
    EXPECT_EQ(c->fn_NumérosTirés(), (QList<int>{23, 1}));

    // The grid: Tab reaches a cell, the arrows go from cell to cell as the grid is laid out (by columns
    // here: 1 to 10 down the first column), Space marks, the menu key cancels.
    fn_Pièces(*c).cellule[1]->setFocus(Qt::TabFocusReason);
    Touche(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), fn_Pièces(*c).cellule[2]);
    Touche(Qt::Key_Right);
    Touche(Qt::Key_Right);
    Touche(Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), fn_Pièces(*c).cellule[21]);
    Touche(Qt::Key_Up);  // the edge holds
    EXPECT_EQ(QApplication::focusWidget(), fn_Pièces(*c).cellule[21]);
    Touche(Qt::Key_End);
    EXPECT_EQ(QApplication::focusWidget(), fn_Pièces(*c).cellule[90]);
    Touche(Qt::Key_Space);
    EXPECT_EQ(c->fn_NumérosTirés(), (QList<int>{90, 23, 1}));
    EXPECT_EQ(fn_Pièces(*c).cellule[90]->accessibleName(), QStringLiteral("90, dernier numéro tiré"));
    G_MessagesTest().Vide();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    Touche(Qt::Key_Menu);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].défaut, Réponse::Non);
    EXPECT_EQ(c->fn_NumérosTirés(), (QList<int>{23, 1}));
    Touche(Qt::Key_Space);  // a cancelled number is marked again, as by a click
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    Touche(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(c->fn_NumérosTirés(), (QList<int>{23, 1}));
    EXPECT_EQ(G_MessagesTest().vus.size(), 2);
    // The Tab key comes back to the cell last reached, and only to it.
    EXPECT_EQ(fn_Pièces(*c).cellule[90]->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(fn_Pièces(*c).cellule[1]->focusPolicy(), Qt::NoFocus);

    // By rows, the arrows follow the rows.
    c->Dispose_Grille(QStringLiteral("H"));
    fn_Pièces(*c).cellule[45]->setFocus(Qt::TabFocusReason);
    Touche(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), fn_Pièces(*c).cellule[55]);
    Touche(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), fn_Pièces(*c).cellule[54]);
}

// Each number drawn, marked or cancelled, and each card that reaches a rank list, is said at once by
// a screen reader: the label that shows it takes the text as its name, which the accessibility layer
// is told of (seen here when a bridge is on, as under scripts/avec-lecteur-ecran.sh).
TEST_F(ConsoleClavier, ChaqueNumeroEtChaqueGagnantSontAnnonces) {
    Ouvre();
    Commence(true);
    for (int n : {1, 12, 23, 34}) c->pointe_cellule(n, 1);
    fn_Entendus().clear();
    QStringList lus;
    auto lis = [&] {
        lus << QAccessible::queryAccessibleInterface(fn_Pièces(*c).etiqu_annonce)->text(QAccessible::Name);
        EXPECT_EQ(fn_Pièces(*c).etiqu_annonce->text(), lus.last());
    };
    c->pointe_cellule(45, 1);
    lis();
    c->pointe_cellule(55, 1);
    lis();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    c->pointe_cellule(55, 2);
    lis();
    c->pointe_cellule(60, 2);  // nothing to cancel: nothing new said
    lis();
    const QStringList attendus = {QStringLiteral("Numéro tiré : 45. 1 ligne : carte 0001"),
                                  QStringLiteral("Numéro tiré : 55. 1 ligne : carte 0002"),
                                  QStringLiteral("Numéro annulé : 55"), QStringLiteral("Numéro annulé : 55")};
    EXPECT_EQ(lus, attendus);
    if (QAccessible::isActive()) {
        EXPECT_EQ(fn_Annonces(), attendus.mid(0, 3));
    }

    // In computer mode, the number drawn.
    G_MessagesTest().réponses.enqueue(Réponse::Non);  // Terminer la partie
    ASSERT_TRUE(c->close());
    c.reset();
    Ouvre();
    Commence(false);
    fn_Pièces(*c).Btn_Tirer->click();
    const int tiré = c->fn_NumérosTirés().front();
    EXPECT_TRUE(fn_Pièces(*c).etiqu_annonce->text().startsWith(QStringLiteral("Numéro tiré : %1").arg(tiré)))
        << fn_Pièces(*c).etiqu_annonce->text().toStdString();
}

// The first time the card-file list gets the focus, a screen reader hears the entry the list makes current,
// the one Return would load.
TEST_F(ConsoleClavier, LaListeDesFichiersNommeSonEntreeDesLePremierFocus) {
    if (!QAccessible::isActive()) GTEST_SKIP() << "sans pont d'accessibilité (scripts/avec-lecteur-ecran.sh)";
    Ouvre();
    ASSERT_FALSE(fn_Pièces(*c).Liste_fichiers->currentIndex().isValid());
    fn_Entendus().clear();
    fn_Pièces(*c).Liste_fichiers->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QStringList lus;
    for (const ÉvénementAccessible& e : fn_Entendus())
        if (e.objet == fn_Pièces(*c).Liste_fichiers && e.type == QAccessible::Focus) lus << e.nom;
    EXPECT_TRUE(lus.contains(QStringLiteral("Avril.dat"))) << lus.join(u'|').toStdString();
    Touche(Qt::Key_Return);
    EXPECT_EQ(c->fn_Partie().fn_NbCartes(), 0);
    EXPECT_TRUE(fn_Pièces(*c).btn_commencer->isEnabled());  // the entry heard is the one loaded
}

// Under a screen reader a list says its current entry each time it gets the focus, not only the first.
TEST_F(ConsoleClavier, UneListeDitSonEntreeCouranteQuandElleALeFocus) {
    if (!QAccessible::isActive()) GTEST_SKIP() << "sans pont d'accessibilité (scripts/avec-lecteur-ecran.sh)";
    Ouvre();
    Commence(true);
    for (int n : {1, 12, 23}) c->pointe_cellule(n, 1);
    QListView* tirés = fn_Pièces(*c).liste_tirés;
    auto focusSurEntrée = [&] {
        QStringList lus;
        for (const ÉvénementAccessible& e : fn_Entendus())
            if (e.objet == tirés && e.type == QAccessible::Focus) lus << e.nom;
        return lus;
    };
    tirés->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    tirés->setCurrentIndex(tirés->model()->index(1, 0));
    fn_Pièces(*c).btn_VoirHistorique->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(tirés->hasFocus());
    fn_Entendus().clear();
    tirés->setFocus(Qt::BacktabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(focusSurEntrée().contains(QStringLiteral("12"))) << focusSurEntrée().join(u'|').toStdString();
}

// Escape hides the hall's board and shows it again, and the operator, who does not see it, hears which.
TEST_F(ConsoleClavier, EchapMasqueLaGrilleDuPublicEtLeDit) {
    Ouvre();
    Commence(false);
    fn_Pièces(*c).Btn_Tirer->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(c->fn_Tableau()->fn_Visible());
    fn_Entendus().clear();
    const QStringList attendus = {QStringLiteral("Grille du public masquée"),
                                  QStringLiteral("Grille du public affichée")};
    Touche(Qt::Key_Escape);
    EXPECT_FALSE(c->fn_Tableau()->fn_Visible());
    EXPECT_EQ(fn_Pièces(*c).etiqu_annonce->text(), attendus[0]);
    Active();
    Touche(Qt::Key_Escape);
    EXPECT_TRUE(c->fn_Tableau()->fn_Visible());
    EXPECT_EQ(fn_Pièces(*c).etiqu_annonce->text(), attendus[1]);
    EXPECT_EQ(QApplication::focusWidget(), fn_Pièces(*c).Btn_Tirer);
    if (QAccessible::isActive()) {
        EXPECT_EQ(fn_Annonces(), attendus);
    }
}

// Out of the way of the keyboard: the history box under the game panel; "Afficher" until a card is chosen.
TEST_F(ConsoleClavier, CeQuiNeSertPasNePrendNiLeFocusNiLeTableau) {
    Ouvre();
    EXPECT_FALSE(fn_Pièces(*c).Btn_Afficher->isEnabled());
    Commence(false);
    EXPECT_EQ(fn_Pièces(*c).Saisie_NomficHistorique->focusPolicy(), Qt::NoFocus);
    fn_Pièces(*c).Btn_Tirer->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 60; ++i) {
        Touche(Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), fn_Pièces(*c).Saisie_NomficHistorique) << i;
    }
    EXPECT_FALSE(fn_Pièces(*c).Btn_Afficher->isEnabled());
    fn_Pièces(*c).Btn_Tirer->click();
    c->Choisis_Carte(0, 1);
    EXPECT_TRUE(fn_Pièces(*c).Btn_Afficher->isEnabled());
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    fn_Pièces(*c).btn_Nouveau->click();
    EXPECT_EQ(G_MessagesTest().vus.last().défaut, Réponse::Non);
    EXPECT_EQ(G_MessagesTest().vus.last().fenêtre, c.get());
    EXPECT_FALSE(fn_Pièces(*c).Btn_Afficher->isEnabled());
    EXPECT_EQ(c->fn_CarteChoisie(), -1);
    fn_Pièces(*c).Btn_Afficher->click();  // disabled: the hall sees no empty card
    EXPECT_EQ(fn_Pièces(*c).Btn_Afficher->text(), QStringLiteral("Afficher"));
    // Closing during a game offers to keep it, the default, which loses nothing.
    fn_Pièces(*c).Btn_Tirer->click();
    G_MessagesTest().réponses.enqueue(Réponse::Annuler);
    EXPECT_FALSE(c->close());
    EXPECT_EQ(G_MessagesTest().vus.last().texte, QStringLiteral("Êtes-vous sûr de vouloir interrompre ce tirage ?"));
    EXPECT_EQ(G_MessagesTest().vus.last().défaut, Réponse::Oui);
}

}  // namespace
