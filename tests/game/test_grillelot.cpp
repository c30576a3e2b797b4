// The console window driven offscreen: a manual game and a computer game on small card files with
// owners, the sold-cards question, indications on the board, the grid layout, the badly typed card.
#include "app/loto.h"
#include "common/installation.h"
#include "common/routines.h"
#include "game/grillelot.h"
#include "tests/support/TableauSimple.h"
#include "tests/support/cartes_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/pieces_console.h"
#include "tests/support/ports_test.h"
#include "tests/support/retenue.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// The exact wording asked by btn_Nouveau. The line break is \r\n, so a comparison with this
// constant also pins the break between the two sentences.
const QString k_QuestionNouvellePartie = QStringLiteral(
    "Voulez-vous recommencer une partie avec les mêmes cartes ?\r\n"
    "Le tirage en cours se termine et l'historique en garde la trace.");

// Fixture that runs the console in a scratch program folder with a fixed clock and a simple public
// board. A test writes its card, owner and settings files first, calls Ouvre, picks a file with
// ChoisisDansListe and presses btn_commencer; only then do Clique or Btn_Tirer draw numbers.
// Questions are answered from a queue, so a test puts its Réponse there before the action that
// asks. Results are read back from the widgets, from the messages recorded in G_MessagesTest and
// from the history file on disk.
class ConsoleTest : public DossierProgramme {
protected:
    // The base class comes first. The clock and the board factory must both be in place before a
    // window is built, so they are installed here and not in Ouvre.
    void SetUp() override {
        DossierProgramme::SetUp();
        Installe_Horloge(&m_Horloge);
        Installe_FabriqueTableau(fn_NouveauTableauSimple);
    }
    // The window is destroyed first, while its clock and its folder still exist. The clock is then
    // uninstalled because it points at a member of this fixture, which dies after the test; the
    // folder goes last.
    void TearDown() override {
        c.reset();
        Installe_Horloge(nullptr);
        DossierProgramme::TearDown();
    }
    void Écris(const QString& chemin, const QByteArray& octets) { Écris_Octets(chemin, octets); }
    // Joins the card lines with \r\n, adds a final one and converts to Latin-1, so an accented
    // title line takes one byte per letter. The file lands in the card folder, where the console
    // lists it.
    void ÉcrisCartes(const QString& nom, const QStringList& lignes) {
        Écris(G_CheminCartons + nom, (lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    // Three cards, the second one sold to Dupont.
    void ÉcrisLoto() {
        // Cards 0001 and 0002 differ by a single number in their first row: 1, 12, 23, 34 brings
        // both to four out of five, then 45 completes 0001 and 55 completes 0002. Card 0003 shares
        // no number with either first row.
        ÉcrisCartes(QStringLiteral("Loto.dat"),
                    {fn_Ligne(1, {1, 12, 23, 34, 45}, {2, 13, 24, 35, 46}, {3, 14, 25, 36, 47}),
                     fn_Ligne(2, {1, 12, 23, 34, 55}, {4, 15, 26, 37, 48}, {5, 16, 27, 38, 49}),
                     fn_Ligne(3, {6, 17, 28, 39, 50}, {7, 18, 29, 40, 51}, {8, 19, 30, 41, 52})});
        // The last tab-separated field, ABCDE, is the key that ties a player to cards: Loto.txt
        // repeats it in front of the card numbers that player holds. Cards 0001 and 0003 appear
        // nowhere there, so they have no owner.
        Écris(G_CheminJoueurs + QStringLiteral("fichier_joueurs.txt"),
              "Dupont\t1 rue Haute\t70000\tBrunval\tABCDE\r\n");
        Écris(G_CheminCartons + QStringLiteral("Loto.txt"), "ABCDE 0002\r\n");
    }
    // Call it once the files are written. When a test opens a second window it resets c
    // beforehand, because the assignment builds the new window before it destroys the old one and
    // the two would otherwise live side by side for a moment.
    void Ouvre() {
        c = std::make_unique<grillelot>();
        c->show();
    }
    // Picks the file as an operator would, with a mouse click in the middle of its entry, so the
    // selection signals run too. Any answer to a question about the file must already be queued.
    // The assertion stops only this helper when the name is absent or double; the calling test
    // carries on.
    void ChoisisDansListe(const QString& nom) {
        const auto trouvés = fn_Pièces(*c).Liste_fichiers->findItems(nom, Qt::MatchExactly);
        ASSERT_EQ(trouvés.size(), 1) << nom.toStdString();
        QTest::mouseClick(fn_Pièces(*c).Liste_fichiers->viewport(), Qt::LeftButton, {},
                          fn_Pièces(*c).Liste_fichiers->visualItemRect(trouvés.front()).center());
    }
    // The number drawn is itself the index in cellule, from 1 to 90. A left click marks the
    // number; a right click on a drawn one asks for confirmation and cancels it, so it needs a
    // queued answer.
    void Clique(int n, Qt::MouseButton bouton = Qt::LeftButton) {
        QTest::mouseClick(fn_Pièces(*c).cellule[static_cast<std::size_t>(n)], bouton);
    }
    // Reads the entries from the model in row order, so it works for lists that are hidden or
    // scrolled. In liste_tirés row 0 is the newest number.
    QStringList Entrées(QListView* vue) const {
        QStringList l;
        for (int i = 0; i < vue->model()->rowCount(); ++i) l << vue->model()->index(i, 0).data().toString();
        return l;
    }
    static QColor Couleur(QLabel* l) { return l->palette().color(QPalette::Window); }
    // Waits for the pending writes before reading, since the history is written in the background
    // and the file may lag behind the screen. The name is taken from the field at that moment, so
    // after a new game this reads the new file.
    QByteArray Historique() {
        c->Attends_Écritures();
        return fn_Octets(G_CheminHistoriques + fn_Pièces(*c).Saisie_NomficHistorique->text());
    }

    // Stands still at 18/12/2026 20:30 until a test moves it with Règle, which is why the history
    // texts can be compared byte for byte. Declared before c, it also outlives the window.
    HorlogeFixe m_Horloge{QDateTime(QDate(2026, 12, 18), QTime(20, 30))};
    // Null until Ouvre is called. The test of the menu leaves it null, because there the menu
    // makes the console itself.
    std::unique_ptr<grillelot> c;
};

// On the grid, yellow is the latest number, green an earlier one, cyan a cancelled one and white
// one not drawn. On the card picture, green is a drawn number, white one still missing and grey an
// empty cell.
const QColor k_Blanc(255, 255, 255), k_Vert(0, 255, 0), k_Cyan(0, 255, 255), k_Jaune(255, 255, 0),
    k_Gris(128, 128, 128);

// Plays a whole manual game on the three cards of ÉcrisLoto: two first-row winners, one recorded
// in the history, one cancelled number, then all the remaining numbers and the two ways of
// answering the closing question.
TEST_F(ConsoleTest, PartieManuelleAvecProprietaires) {
    ÉcrisLoto();
    Ouvre();
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Quinola - Contrôle de la partie - ") + fn_LibelléAssociation());
    EXPECT_FALSE(fn_Pièces(*c).btn_commencer->isEnabled());
    ChoisisDansListe(QStringLiteral("Loto.dat"));
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
    EXPECT_TRUE(fn_Pièces(*c).btn_commencer->isEnabled());
    // Once a file is accepted the list is locked, and the field of the last card to test is filled
    // with the highest number of the file, here 3.
    EXPECT_FALSE(fn_Pièces(*c).Liste_fichiers->isEnabled());
    EXPECT_EQ(fn_Pièces(*c).Saisie_dernière->text(), QStringLiteral("3"));
    fn_Pièces(*c).Saisie_dernière->setText(QStringLiteral("9999"));  // above the last card: brought back to it

    // Index 0 is the manual draw, index 1 the computer draw. Avoiding ties makes sense only for a
    // sequence prepared by the computer, so that box disappears here.
    fn_Pièces(*c).Option_tirage[0]->click();
    EXPECT_FALSE(fn_Pièces(*c).coche_aequos->isVisible());
    EXPECT_TRUE(fn_Pièces(*c).etiqu_explic->isVisibleTo(c.get()) || !fn_Pièces(*c).support_tirage->isVisible());
    fn_Pièces(*c).btn_commencer->click();
    EXPECT_TRUE(fn_Pièces(*c).support_tirage->isVisible());
    EXPECT_FALSE(fn_Pièces(*c).Btn_Tirer->isVisible());
    EXPECT_TRUE(fn_Pièces(*c).etiqu_explic->isVisible());
    EXPECT_EQ(fn_Pièces(*c).etiqu_nb0->text(), QStringLiteral("3"));
    // The 9999 typed earlier has become 3: the value is brought back to the last card when the
    // game starts.
    EXPECT_EQ(fn_Pièces(*c).Saisie_dernière->text(), QStringLiteral("3"));
    // List 0 holds all the cards in play, whatever they have won. A sold card carries its owner
    // after five dashes, with the fields still separated by tabs; an unsold one is only its
    // number.
    EXPECT_EQ(Entrées(fn_Pièces(*c).Liste_rang[0]),
              (QStringList{"0001", "0002-----Dupont\t1 rue Haute\t70000\tBrunval", "0003"}));

    // After these four numbers cards 0001 and 0002 both lack one number in their first row, so the
    // list of one-row winners must still be empty.
    for (int n : {1, 12, 23, 34}) Clique(n);
    EXPECT_TRUE(Entrées(fn_Pièces(*c).Liste_rang[1]).isEmpty());
    // Only the latest number is yellow; 23 went from yellow to green when 34 was clicked.
    EXPECT_EQ(Couleur(fn_Pièces(*c).cellule[34]), k_Jaune);
    EXPECT_EQ(Couleur(fn_Pièces(*c).cellule[23]), k_Vert);
    EXPECT_EQ(fn_Pièces(*c).cellule[34]->toolTip(), QStringLiteral(" Tirage n°04 "));
    Clique(45);
    EXPECT_EQ(Entrées(fn_Pièces(*c).Liste_rang[1]), (QStringList{"0001"}));
    EXPECT_EQ(fn_Pièces(*c).etiqu_numCarte->text(), QStringLiteral("0001"));  // the newest winner is shown
    // Cells are numbered down the columns, three to a column: cell 3 × (column − 1) + row. Cell 1
    // is column 1, row 1 (01, drawn); cell 2 is the row below (02, not drawn); cell 16 = 3 × 5 + 1
    // is the top of column 6, where card 0001 has nothing.
    EXPECT_EQ(fn_Pièces(*c).etiqu_case[1]->text(), QStringLiteral("01"));
    EXPECT_EQ(Couleur(fn_Pièces(*c).etiqu_case[1]), k_Vert);
    EXPECT_EQ(fn_Pièces(*c).etiqu_case[2]->text(), QStringLiteral("02"));
    EXPECT_EQ(Couleur(fn_Pièces(*c).etiqu_case[2]), k_Blanc);
    EXPECT_EQ(fn_Pièces(*c).etiqu_case[16]->text(), QString());  // column 6 is empty
    EXPECT_EQ(Couleur(fn_Pièces(*c).etiqu_case[16]), k_Gris);
    // Card 0001 has no owner in Loto.txt, so this general wording stands in for a name.
    EXPECT_EQ(fn_Pièces(*c).etiq_NomJoueur->text(), QStringLiteral("Joueur de la salle"));

    // The sixth number gives card 0002 its row. It joins the list after 0001 and replaces it in
    // the card picture, this time with its owner's fields joined by " - " instead of tabs.
    Clique(55);
    EXPECT_EQ(Entrées(fn_Pièces(*c).Liste_rang[1]),
              (QStringList{"0001", "0002-----Dupont\t1 rue Haute\t70000\tBrunval"}));
    EXPECT_EQ(fn_Pièces(*c).etiqu_nb1->text(), QStringLiteral("2"));
    EXPECT_EQ(fn_Pièces(*c).etiqu_nbtirages->text(), QStringLiteral("6"));
    EXPECT_EQ(fn_Pièces(*c).etiqu_numCarte->text(), QStringLiteral("0002"));
    EXPECT_EQ(fn_Pièces(*c).etiq_NomJoueur->text(), QStringLiteral("Dupont - 1 rue Haute - 70000 - Brunval"));
    ASSERT_TRUE(fn_Pièces(*c).Btn_AjoutHistorique->isEnabled());
    QTest::keyClicks(fn_Pièces(*c).Saisie_Commentaire, QStringLiteral("table 4"));
    fn_Pièces(*c).Btn_AjoutHistorique->click();
    // Recording turns the button off and empties the comment, so a second press cannot write the
    // same card twice.
    EXPECT_FALSE(fn_Pièces(*c).Btn_AjoutHistorique->isEnabled());
    EXPECT_TRUE(fn_Pièces(*c).Saisie_Commentaire->text().isEmpty());

    // A card of the list of all cards: no recording.
    c->Choisis_Carte(0, 2);
    // Choisis_Carte takes the list and a position counted from 0, so (0, 2) is the third card.
    // List 0 is not a list of winners, hence the button stays off.
    EXPECT_EQ(fn_Pièces(*c).etiqu_numCarte->text(), QStringLiteral("0003"));
    EXPECT_FALSE(fn_Pièces(*c).Btn_AjoutHistorique->isEnabled());

    // The answer must be waiting before the click, because the question is asked and answered
    // inside it.
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    Clique(55, Qt::RightButton);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte, QStringLiteral("Êtes-vous sûr de vouloir annuler ce numéro (55) ?"));
    EXPECT_EQ(G_MessagesTest().vus[0].titre, QStringLiteral("Quinola"));
    // A cancelled number keeps the rank of its draw in the tooltip but no longer counts: the total
    // falls from 6 to 5, card 0002 leaves the winners and 55 leaves the list of drawn numbers.
    EXPECT_EQ(Couleur(fn_Pièces(*c).cellule[55]), k_Cyan);
    EXPECT_EQ(fn_Pièces(*c).cellule[55]->toolTip(), QStringLiteral(" Tirage n°06  - Annulé "));
    EXPECT_EQ(Entrées(fn_Pièces(*c).Liste_rang[1]), (QStringList{"0001"}));
    EXPECT_EQ(fn_Pièces(*c).etiqu_nbtirages->text(), QStringLiteral("5"));
    EXPECT_EQ(Entrées(fn_Pièces(*c).liste_tirés), (QStringList{"45", "34", "23", "12", "01"}));
    // 46 takes the rank 06 that the cancellation freed. The history therefore shows two lines
    // numbered 06, with the cancellation between them, since lines are added and earlier ones
    // stay.
    Clique(46);
    // The literals are cut after \xB0 because a hexadecimal escape swallows all the hexadecimal
    // digits that follow: "\xB001" would be read as one oversized character. \xE9 needs no cut
    // where a space comes next. Keep the cuts when changing these texts.
    const QByteArray début(
        "Tirage commenc\xE9 le : 18/12/2026 20:30\r\n"
        "01 -> n\xB0"
        "01\r\n02 -> n\xB0"
        "12\r\n03 -> n\xB0"
        "23\r\n04 -> n\xB0"
        "34\r\n05 -> n\xB0"
        "45\r\n"
        "06 -> n\xB0"
        "55\r\n"
        "      Carton n\xB0"
        "0002 - Quine : Dupont - 1 rue Haute - 70000 - Brunval (table 4)\r\n"
        "Annulation -> n\xB0"
        "55\r\n"
        "06 -> n\xB0"
        "46\r\n");
    EXPECT_EQ(Historique(), début);

    // The rest of the game, number by number: every card ends full, with its entries in each list.
    for (int n = 1; n <= 90; ++n)
        if (Couleur(fn_Pièces(*c).cellule[static_cast<std::size_t>(n)]) != k_Vert &&
            Couleur(fn_Pièces(*c).cellule[static_cast<std::size_t>(n)]) != k_Jaune)
            Clique(n);
    // The total reaches 90 because 55 is drawn again: its cell is cyan, neither green nor yellow,
    // so the loop clicks it. Numbers already drawn are skipped.
    EXPECT_EQ(fn_Pièces(*c).etiqu_nbtirages->text(), QStringLiteral("90"));
    const QStringList toutes = Entrées(fn_Pièces(*c).Liste_rang[0]);
    // The winner lists are cumulative: a card that fills two rows stays in the list of one row. At
    // the end lists 1, 2 and 3 all hold the three cards; sorting removes the order in which they
    // won.
    for (int k = 1; k <= 3; ++k) {
        QStringList l = Entrées(fn_Pièces(*c).Liste_rang[static_cast<std::size_t>(k)]);
        l.sort();
        EXPECT_EQ(l, toutes) << k;
    }
    EXPECT_EQ(fn_Pièces(*c).etiqu_nb3->text(), QStringLiteral("3"));
    // A full card lacks nothing, so it has left the list of cards close to winning.
    EXPECT_EQ(fn_Pièces(*c).etiq_nbProche->text(), QStringLiteral("0"));
    for (const MessageVu& m : G_MessagesTest().vus)
        EXPECT_NE(m.texte, QStringLiteral("Carton plein !"));  // no [AVERT_CARTON]
    EXPECT_EQ(Couleur(fn_Pièces(*c).etiqu_case[1]), k_Vert);

    // The number of messages so far is kept because the cancellation has already left one; the two
    // attempts to close must add exactly two.
    const int avant = static_cast<int>(G_MessagesTest().vus.size());
    G_MessagesTest().réponses.enqueue(Réponse::Annuler);
    EXPECT_FALSE(c->close());  // Annuler keeps the console open
    // The clock moves to 21:02 before the real close, so the end line can be told apart from the
    // start time of 20:30.
    m_Horloge.Règle(QDateTime(QDate(2026, 12, 18), QTime(21, 2)));
    G_MessagesTest().réponses.enqueue(Réponse::Non);  // Terminer la partie
    EXPECT_TRUE(c->close());
    ASSERT_EQ(G_MessagesTest().vus.size(), avant + 2);
    EXPECT_EQ(G_MessagesTest().vus.last().texte, QStringLiteral("Êtes-vous sûr de vouloir interrompre ce tirage ?"));
    EXPECT_EQ(G_MessagesTest().vus.last().icône, Icône::Aucune);
    const QByteArray tout = Historique();
    EXPECT_TRUE(tout.startsWith(début));
    // Ten lines are in début: the start, five draws, the draw of 55, the recorded card, the
    // cancellation and the draw of 46. Six numbers stand at that point, so 84 draws follow, then
    // the end line: 95 in all.
    EXPECT_EQ(tout.count("\r\n"), 10 + 84 + 1);
    // The loop goes upwards and 90 had not been drawn before, so the ninetieth draw is the number
    // 90 itself.
    EXPECT_TRUE(
        tout.endsWith("90 -> n\xB0"
                      "90\r\nTirage termin\xE9 le : 18/12/2026 21:02\r\n"));
}

// A screen reader hears each winner with its card and owner, every card of a tie, each rank that a number
// fills at once; the full-card warning names the card and its owner.
TEST_F(ConsoleTest, ChaqueGagnantEstAnnonceAvecSaCarteEtSonProprietaire) {
    // 0001 and 0002 share their first row; 0002's second row ends at 49, as do 0003's first two rows.
    ÉcrisCartes(QStringLiteral("Loto.dat"),
                {fn_Ligne(1, {1, 12, 23, 34, 45}, {2, 13, 24, 35, 46}, {3, 14, 25, 36, 47}),
                 fn_Ligne(2, {1, 12, 23, 34, 45}, {4, 15, 26, 37, 49}, {5, 16, 27, 38, 48}),
                 fn_Ligne(3, {6, 17, 28, 39, 49}, {7, 18, 29, 40, 49}, {8, 19, 30, 41, 52})});
    // FGHIJ is the key of the second player. Loto.txt gives cards 0001 and 0002 one owner each and
    // leaves 0003 without one, so the announcements must cope with both kinds.
    Écris(G_CheminJoueurs + QStringLiteral("fichier_joueurs.txt"),
          "Dupré Hélène\t1 rue Haute\t70000\tBrunval\tABCDE\r\nMartin Léa\t2 rue Basse\t70000\tBrunval\tFGHIJ\r\n");
    Écris(G_CheminCartons + QStringLiteral("Loto.txt"), "ABCDE 0001\r\nFGHIJ 0002\r\n");
    // Turns on the full-card warning. The file is written before the window opens.
    Écris(G_CheminRessources + QStringLiteral("apparence.txt"), "[AVERT_CARTON]1\r\n");
    Ouvre();
    ChoisisDansListe(QStringLiteral("Loto.dat"));
    fn_Pièces(*c).Option_tirage[0]->click();
    fn_Pièces(*c).btn_commencer->click();
    // The order of the rows matters, because each number adds to the draws before it. 45 completes
    // the row shared by 0001 and 0002. The next four leave 0002 lacking 49 in its second row, and
    // the eight after them leave 0003 lacking 49 in two rows at once.
    const struct {
        int numéro;
        QString annonce;
    } cas[] = {
        {1, QStringLiteral("Numéro tiré : 1")},
        {12, QStringLiteral("Numéro tiré : 12")},
        {23, QStringLiteral("Numéro tiré : 23")},
        {34, QStringLiteral("Numéro tiré : 34")},
        {45, QStringLiteral("Numéro tiré : 45. 1 ligne : carte 0001, Dupré Hélène ; carte 0002, Martin Léa")},
        {4, QStringLiteral("Numéro tiré : 4")},
        {15, QStringLiteral("Numéro tiré : 15")},
        {26, QStringLiteral("Numéro tiré : 26")},
        {37, QStringLiteral("Numéro tiré : 37")},
        {6, QStringLiteral("Numéro tiré : 6")},
        {17, QStringLiteral("Numéro tiré : 17")},
        {28, QStringLiteral("Numéro tiré : 28")},
        {39, QStringLiteral("Numéro tiré : 39")},
        {7, QStringLiteral("Numéro tiré : 7")},
        {18, QStringLiteral("Numéro tiré : 18")},
        {29, QStringLiteral("Numéro tiré : 29")},
        {40, QStringLiteral("Numéro tiré : 40")},
        // Two ranks at once, the lower one said too: 0002 reaches two rows as 0003 reaches two.
        {49, QStringLiteral("Numéro tiré : 49. 2 lignes : carte 0002, Martin Léa ; carte 0003")},
    };
    for (const auto& [numéro, annonce] : cas) {
        // The label's text and the name handed to a screen reader must agree after each number. On
        // 49, card 0003 passes from no row to two and is named under "2 lignes"; having no owner,
        // it is given by number alone.
        Clique(numéro);
        EXPECT_EQ(fn_Pièces(*c).etiqu_annonce->text(), annonce);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(fn_Pièces(*c).etiqu_annonce)->text(QAccessible::Name), annonce);
    }
    // The notification role marks the label as a message to be told, not as ordinary text to be
    // found by browsing.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fn_Pièces(*c).etiqu_annonce)->role(), QAccessible::Notification);
    // Four of the five numbers of card 0002's last row. The messages are then cleared so that the
    // one counted after 48 can only come from the completed card.
    for (int n : {5, 16, 27, 38}) Clique(n);
    G_MessagesTest().Vide();
    Clique(48);
    EXPECT_EQ(fn_Pièces(*c).etiqu_annonce->text(), QStringLiteral("Numéro tiré : 48. Pleine : carte 0002, Martin Léa"));
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte, QStringLiteral("Carton plein ! Carte 0002, Martin Léa"));

    // A new game: the last game's words go, the label reads as what it is.
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    fn_Pièces(*c).btn_Nouveau->click();
    EXPECT_TRUE(fn_Pièces(*c).etiqu_annonce->text().isEmpty());
    // With no text left to read, the accessible name falls back to the plain word for what the
    // label is.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fn_Pièces(*c).etiqu_annonce)->text(QAccessible::Name),
              QStringLiteral("Annonce"));
}

// Plays the computer's 90 draws to the end with the button, checks the board and the full-card
// warnings, records a card, then starts a new game and checks that the old history is closed and
// the screen is blank again.
TEST_F(ConsoleTest, PartieParLOrdinateurPuisNouvellePartie) {
    QStringList lignes;
    // Builds six cards whose numbers do not repeat within a card: 20 + i and 29 − i would meet
    // only if 2i were 9, and 50 + i and 59 − i likewise. For i = 1 the rows are 1 11 21 31 41,
    // then 51 61 71 81 9, then 28 58 68 78 90. All six share 9 and 90, which makes ties possible.
    for (int i = 1; i <= 6; ++i)
        lignes << fn_Ligne(i, {i, 10 + i, 20 + i, 30 + i, 40 + i}, {50 + i, 60 + i, 70 + i, 80 + i, 9},
                           {29 - i, 59 - i, 69 - i, 79 - i, 90});
    ÉcrisCartes(QStringLiteral("Soir.dat"), lignes);
    Écris(G_CheminJoueurs + QStringLiteral("fichier_joueurs.txt"),
          "Martin\t2 place du March\xE9\t70100\tGray\tQWERT\r\nDupont\t1 rue Haute\t70000\tBrunval\tABCDE\r\n");
    // One key may be followed by several cards: QWERT holds 0003 and 0004.
    Écris(G_CheminCartons + QStringLiteral("Soir.txt"), "QWERT 0003 0004\r\nABCDE 0001\r\n");
    Écris(G_CheminRessources + QStringLiteral("apparence.txt"), "[AVERT_CARTON]1\r\n");
    Ouvre();
    ChoisisDansListe(QStringLiteral("Soir.dat"));
    // Must be ticked before the start, as the choices of the preparation are locked during the
    // game.
    fn_Pièces(*c).coche_aequos->setChecked(true);
    fn_Pièces(*c).btn_commencer->click();
    // fn_Tableau gives the general board type. The cast reaches the labels and the button of the
    // simple board that SetUp installed, and the assertion stops the test if another kind was
    // made.
    auto* tableau = dynamic_cast<TableauSimple*>(c->fn_Tableau());
    ASSERT_NE(tableau, nullptr);
    EXPECT_TRUE(tableau->isVisible());
    int tirages = 0;
    // The button turns itself off when no number is left. The limit of 100 keeps the test from
    // running for ever if it did not; the expected count is then 90, not 100.
    while (fn_Pièces(*c).Btn_Tirer->isEnabled() && tirages < 100) {
        fn_Pièces(*c).Btn_Tirer->click();
        ++tirages;
    }
    EXPECT_EQ(tirages, 90);
    EXPECT_EQ(fn_Pièces(*c).etiqu_nbtirages->text(), QStringLiteral("90"));
    EXPECT_EQ(fn_Pièces(*c).etiqu_nb3->text(), QStringLiteral("6"));
    EXPECT_FALSE(fn_Pièces(*c).Btn_Tirer->isEnabled());
    // The board has its own draw button, which must go off together with the console's.
    EXPECT_FALSE(tableau->btn_tirer->isEnabled());
    int pleins = 0;
    // Adds 1 for each message that has both the right beginning and the window's title. Six cards
    // end full, so six warnings are due.
    for (const MessageVu& m : G_MessagesTest().vus)
        pleins += m.texte.startsWith(QStringLiteral("Carton plein ! Carte ")) && m.titre == c->windowTitle();
    EXPECT_EQ(pleins, 6);
    // Sorting as text gives numerical order because numbers below 10 are written with a leading
    // zero, so position n − 1 must hold n.
    QStringList vus = Entrées(fn_Pièces(*c).liste_tirés);
    vus.sort();
    for (int n = 1; n <= 90; ++n) EXPECT_EQ(vus[n - 1], QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    // The board shows the ten latest numbers, newest first, and ends with a space.
    EXPECT_EQ(tableau->Etiq_Derniers->text(), Entrées(fn_Pièces(*c).liste_tirés).mid(0, 10).join(u' ') + u' ');
    // A full card shown with its owner, then recorded.
    const QStringList pleines = Entrées(fn_Pièces(*c).Liste_rang[3]);
    // The order in which the cards fill depends on the draw, so the position of card 0004 is
    // looked up. It must be found before it can serve as an index.
    const int i = static_cast<int>(pleines.indexOf(QStringLiteral("0004-----Martin\t2 place du Marché\t70100\tGray")));
    ASSERT_GE(i, 0) << pleines.join(u'|').toStdString();
    c->Choisis_Carte(3, i);
    EXPECT_EQ(fn_Pièces(*c).etiqu_numCarte->text(), QStringLiteral("0004"));
    EXPECT_EQ(fn_Pièces(*c).etiq_NomJoueur->text(), QStringLiteral("Martin - 2 place du Marché - 70100 - Gray"));
    // After 90 draws the 15 numbers of the card are green and its 12 empty cells grey. The picture
    // makes no exception for the latest number, unlike the grid with its yellow.
    for (int k = 1; k <= 27; ++k)
        EXPECT_EQ(Couleur(fn_Pièces(*c).etiqu_case[static_cast<std::size_t>(k)]),
                  fn_Pièces(*c).etiqu_case[static_cast<std::size_t>(k)]->text().isEmpty() ? k_Gris : k_Vert)
            << k;
    EXPECT_EQ(fn_Pièces(*c).etiqu_ajoutée->text(), QString());
    // Recording keeps the card chosen, while a visible message confirms it. The accessible name of
    // that message adds "Historique : " in front so that it makes sense when heard alone.
    fn_Pièces(*c).Btn_AjoutHistorique->click();
    EXPECT_EQ(c->fn_CarteChoisie(), 4);
    EXPECT_EQ(fn_Pièces(*c).etiqu_ajoutée->text(), QStringLiteral("Carte 0004 ajoutée à l'historique"));
    EXPECT_EQ(fn_Pièces(*c).etiqu_ajoutée->accessibleName(),
              QStringLiteral("Historique : Carte 0004 ajoutée à l'historique"));
    const QByteArray premier = Historique();
    // A card taken from the full list is recorded with the word "Carte", where one from the
    // one-row list gets "Quine". With no comment typed, no brackets follow the owner.
    EXPECT_TRUE(
        premier.endsWith("      Carton n\xB0"
                         "0004 - Carte : Martin - 2 place du March\xE9 - 70100 - Gray\r\n"));
    // The start line, 90 draws and the recorded card make 92. The end line is not there yet: it
    // comes with the new game.
    EXPECT_EQ(premier.count("\r\n"), 92);
    EXPECT_TRUE(premier.startsWith("Tirage commenc\xE9 le : 18/12/2026 20:30\r\n01 -> n\xB0"));

    // The path is kept now because the new game puts another file name in the field.
    const QString ancien = G_CheminHistoriques + fn_Pièces(*c).Saisie_NomficHistorique->text();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    fn_Pièces(*c).btn_Nouveau->click();
    EXPECT_EQ(G_MessagesTest().vus.last().texte, k_QuestionNouvellePartie);
    // The end line goes out in the background as well, so the old file is read only after the
    // writes are done.
    c->Attends_Écritures();
    EXPECT_TRUE(fn_Octets(ancien).endsWith("\r\nTirage termin\xE9 le : 18/12/2026 20:30\r\n"));
    // The clock has not moved since the first game, yet the name must differ; otherwise the new
    // game would write into the finished history.
    EXPECT_NE(G_CheminHistoriques + fn_Pièces(*c).Saisie_NomficHistorique->text(), ancien);
    EXPECT_EQ(Historique(), QByteArray("Tirage commenc\xE9 le : 18/12/2026 20:30\r\n"));
    EXPECT_TRUE(Entrées(fn_Pièces(*c).liste_tirés).isEmpty());
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(Entrées(fn_Pièces(*c).Liste_rang[static_cast<std::size_t>(k)]).isEmpty());
    // The winner counters become blank, while the number of draws shows 0.
    EXPECT_EQ(fn_Pièces(*c).etiqu_nb1->text(), QString());
    EXPECT_EQ(fn_Pièces(*c).etiqu_nbtirages->text(), QStringLiteral("0"));
    EXPECT_EQ(Couleur(fn_Pièces(*c).cellule[7]), k_Blanc);
    EXPECT_EQ(Couleur(fn_Pièces(*c).etiqu_case[1]), k_Gris);
    EXPECT_TRUE(fn_Pièces(*c).Btn_Tirer->isEnabled());
    // The new sequence is ready before the first draw: 90 numbers of two characters make 180.
    EXPECT_EQ(c->fn_Partie().fn_SuiteTirage().size(), 180);
    fn_Pièces(*c).Btn_Tirer->click();
    EXPECT_EQ(Entrées(fn_Pièces(*c).liste_tirés).size(), 1);
}

// A card file with a companion ending in _vendus makes the console ask which of the two to play.
// Oui moves the choice to the sold cards, without a second question about that file.
TEST_F(ConsoleTest, QuestionDuFichierDesCartesVendues) {
    ÉcrisCartes(QStringLiteral("Mai.dat"), {fn_Ligne(1, {1}), fn_Ligne(2, {2})});
    ÉcrisCartes(QStringLiteral("Mai_vendus.dat"), {fn_Ligne(2, {2})});
    Ouvre();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    ChoisisDansListe(QStringLiteral("Mai.dat"));
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);  // no question for the sold cards themselves
    const MessageVu m = G_MessagesTest().vus[0];
    EXPECT_EQ(m.texte, QStringLiteral("Attention ! Il existe également un fichier :\r\nMai_vendus.dat\r\n"
                                      "C'est le fichier des cartes vendues, sans les invendus retirés. Lequel "
                                      "voulez-vous utiliser pour la partie ?"));
    EXPECT_EQ(m.icône, Icône::Avertissement);
    EXPECT_EQ(m.boutons, Boutons::OuiNon);
    // The captions follow the order of the buttons: the first belongs to Oui, the second to Non.
    EXPECT_EQ(m.légendes,
              QStringList({QStringLiteral("Utiliser Mai_vendus.dat"), QStringLiteral("Garder ce fichier")}));
    // "Utiliser Mai_vendus.dat" takes the sold cards.
    EXPECT_TRUE(fn_Pièces(*c).btn_commencer->isEnabled());
    EXPECT_EQ(fn_Pièces(*c).Saisie_dernière->text(), QStringLiteral("2"));
    // This is the check that tells the two files apart, since the last card is number 2 in both.
    EXPECT_EQ(fn_Pièces(*c).Liste_fichiers->currentItem()->text(), QStringLiteral("Mai_vendus.dat"));
    // Closing before any draw: no question and no end line.
    fn_Pièces(*c).btn_commencer->click();
    // One message in total, the one about the file: a game without a draw closes at once, and its
    // history keeps only the start line.
    EXPECT_TRUE(c->close());
    EXPECT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(Historique(), QByteArray("Tirage commenc\xE9 le : 18/12/2026 20:30\r\n"));
}

// Follows one indication from the text box to the file, the list and the board. The timer is not
// waited for: Tick_Indication is called directly and the test reads the delay that it sets for the
// next step.
TEST_F(ConsoleTest, IndicationsSurLaLigneDuHaut) {
    Écris(G_CheminRessources + QStringLiteral("commentaires.txt"), "Pause\r\nbuvette\r\n");
    ÉcrisCartes(QStringLiteral("Mai.dat"), {fn_Ligne(1, {1})});
    Ouvre();
    EXPECT_EQ(fn_Pièces(*c).Liste_Indications->count(), 2);
    // Adding needs some text in the box and showing needs an entry selected in the list; at the
    // opening there is neither.
    EXPECT_FALSE(fn_Pièces(*c).Btn_IndicationAjouter->isEnabled());
    EXPECT_FALSE(fn_Pièces(*c).Btn_IndicationAfficher->isEnabled());
    ChoisisDansListe(QStringLiteral("Mai.dat"));
    fn_Pièces(*c).btn_commencer->click();
    auto* tableau = dynamic_cast<TableauSimple*>(c->fn_Tableau());
    ASSERT_NE(tableau, nullptr);
    QTest::keyClicks(fn_Pièces(*c).Saisie_Indication, QStringLiteral("Quine suivante"));
    ASSERT_TRUE(fn_Pièces(*c).Btn_IndicationAjouter->isEnabled());
    fn_Pièces(*c).Btn_IndicationAjouter->click();
    // The file is written again in alphabetical order regardless of case: "buvette" comes before
    // "Pause", although a plain comparison of codes would put the capital first. The new text
    // lands in third place, hence row 2 below.
    EXPECT_EQ(fn_Octets(G_CheminRessources + QStringLiteral("commentaires.txt")),
              QByteArray("buvette\r\nPause\r\nQuine suivante\r\n"));
    fn_Pièces(*c).Liste_Indications->setCurrentRow(2);
    ASSERT_TRUE(fn_Pièces(*c).Btn_IndicationAfficher->isEnabled());
    fn_Pièces(*c).Btn_IndicationAfficher->click();
    EXPECT_EQ(fn_Pièces(*c).Btn_IndicationAfficher->text(), QStringLiteral("Masquer"));
    EXPECT_EQ(tableau->Etiq_Assoc->text(), QStringLiteral("Quine suivante"));
    // The indication alternates with the association's label. It shows at once for 3000 ms, the
    // first tick puts the label back for 1000 ms, and the second tick brings the indication again
    // for 4000 ms, so only the first showing is the shorter one.
    EXPECT_TRUE(fn_Pièces(*c).Timer_indication->isActive());
    EXPECT_EQ(fn_Pièces(*c).Timer_indication->interval(), 3000);
    c->Tick_Indication();
    EXPECT_EQ(tableau->Etiq_Assoc->text(), fn_LibelléAssociation());
    EXPECT_EQ(fn_Pièces(*c).Timer_indication->interval(), 1000);
    c->Tick_Indication();
    EXPECT_EQ(tableau->Etiq_Assoc->text(), QStringLiteral("Quine suivante"));
    EXPECT_EQ(fn_Pièces(*c).Timer_indication->interval(), 4000);
    // Removing the indication on show ends the rotation; the label comes back.
    fn_Pièces(*c).Btn_IndicationSupprimer->click();
    EXPECT_FALSE(fn_Pièces(*c).Timer_indication->isActive());
    EXPECT_EQ(tableau->Etiq_Assoc->text(), fn_LibelléAssociation());
    EXPECT_EQ(fn_Pièces(*c).Btn_IndicationAfficher->text(), QStringLiteral("Afficher"));
    // Two indications remain in the list, but the button stays off until one of them is chosen.
    EXPECT_FALSE(fn_Pièces(*c).Btn_IndicationAfficher->isEnabled());
    EXPECT_EQ(fn_Octets(G_CheminRessources + QStringLiteral("commentaires.txt")), QByteArray("buvette\r\nPause\r\n"));
}

// Compares the positions of a few cells in the two layouts of the grid. By columns, 11 starts the
// second column beside 1; by rows, 11 starts the second row under 1.
TEST_F(ConsoleTest, DispositionDeLaGrille) {
    Ouvre();
    EXPECT_EQ(fn_Pièces(*c).cellule[1]->x(), fn_Pièces(*c).cellule[2]->x());  // by columns: 1-10 in the first column
    EXPECT_LT(fn_Pièces(*c).cellule[1]->y(), fn_Pièces(*c).cellule[2]->y());
    EXPECT_EQ(fn_Pièces(*c).cellule[11]->y(), fn_Pièces(*c).cellule[1]->y());
    // The window has to go before it is opened again: the new setting is checked on a freshly
    // built console.
    c.reset();
    Écris(G_CheminRessources + QStringLiteral("apparence.txt"), "[HORIZONTAL]1\r\n");
    Ouvre();
    EXPECT_EQ(fn_Pièces(*c).cellule[1]->y(), fn_Pièces(*c).cellule[2]->y());  // by rows
    EXPECT_LT(fn_Pièces(*c).cellule[1]->x(), fn_Pièces(*c).cellule[2]->x());
    EXPECT_EQ(fn_Pièces(*c).cellule[11]->x(), fn_Pièces(*c).cellule[1]->x());
    // The gap before the first cell is kept after the last one, both ways.
    const int écart = fn_Pièces(*c).cellule[1]->x();
    // Without a real gap the comparisons below would hold even for cells that touch the edge.
    ASSERT_GT(écart, 0);
    // 10 ends the first row and 90 the last one, so both lie against the right edge. The room left
    // there must be at least the gap on the left.
    for (int n : {10, 90}) {
        const QRect dernière = fn_Pièces(*c).cellule[static_cast<std::size_t>(n)]->geometry();
        EXPECT_GE(fn_Pièces(*c).support->width() - (dernière.x() + dernière.width()), écart) << n;
    }
    EXPECT_GE(fn_Pièces(*c).support->height() - (fn_Pièces(*c).cellule[90]->y() + fn_Pièces(*c).cellule[90]->height()),
              fn_Pièces(*c).cellule[1]->y());
}

// Lines that are no sound card are found when the file is chosen, named with their reason, and the game
// plays without them when the operator says so; the program never ends because of a card.
TEST_F(ConsoleTest, LesLignesFautivesSontNommeesAuChoixEtLaPartieSeJoueSansElles) {
    // A card line has 4 digits for its number, then 27 cells of 3 characters, 4 + 81 = 85. The two
    // digits of cell k start at position 3k + 2, so position 14 belongs to cell 4, where 12 stood
    // (column 2, row 1); it becomes 95.
    QString avec95 = fn_Ligne(7, {1, 12});
    avec95.replace(14, 2, QStringLiteral("95"));
    ÉcrisCartes(QStringLiteral("Faux.dat"),
                {QStringLiteral("Série de mai"), fn_Ligne(1, {3, 14, 25, 36, 47}), fn_Ligne(2, {4}).left(20), avec95,
                 fn_Ligne(1, {5, 16}), fn_Ligne(3, {6, 17})});
    Ouvre();
    G_MessagesTest().réponses.enqueue(Réponse::Non);
    ChoisisDansListe(QStringLiteral("Faux.dat"));
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte,
              QStringLiteral("Des lignes du fichier ") + G_CheminCartons +
                  QStringLiteral("Faux.dat ne sont pas des cartes valables :\r\n"
                                 "ligne 1 : ce n'est pas une ligne de carte (elle ne commence pas par un numéro de 4 "
                                 "chiffres)\r\n"
                                 "ligne 3 : ligne incomplète (19 caractères au lieu de 85)\r\n"
                                 "ligne 4 : la case 4 contient 95, qui n'est pas un numéro de 1 à 90\r\n"
                                 "ligne 5 : la carte n° 0001 figure déjà à la ligne 2\r\n\r\n"
                                 "Voulez-vous jouer sans ces lignes ?\r\n"
                                 "(Non : revenir au choix du fichier de cartes)"));
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Avertissement);
    EXPECT_EQ(G_MessagesTest().vus[0].boutons, Boutons::OuiNon);
    EXPECT_FALSE(fn_Pièces(*c).btn_commencer->isEnabled());  // No: back to the choice
    // The list has to be open again after a refusal, or the operator could not pick another file.
    EXPECT_TRUE(fn_Pièces(*c).Liste_fichiers->isEnabled());

    // Starts the count of messages afresh, as the same file is about to raise the same question.
    G_MessagesTest().Vide();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    ChoisisDansListe(QStringLiteral("Faux.dat"));
    EXPECT_EQ(G_MessagesTest().vus.size(), 1);
    // 3 is the highest number among the cards kept, not how many there are: 0001 and 0003 make the
    // 2 that the counter shows once the game starts.
    EXPECT_EQ(fn_Pièces(*c).Saisie_dernière->text(), QStringLiteral("3"));
    fn_Pièces(*c).btn_commencer->click();
    EXPECT_EQ(G_MessagesTest().vus.size(), 1);  // the same faulty lines are not asked about again
    EXPECT_EQ(fn_Pièces(*c).etiqu_nb0->text(), QStringLiteral("2"));
    // All 90 numbers are drawn through Tirage, so the two sound cards must both end in the list of
    // full cards.
    for (int i = 0; i < 90; ++i) c->Tirage();
    EXPECT_EQ(c->fn_Partie().fn_Liste(3).size(), 2u);
}

// A file that is gone, or holds no card at all, starts no game.
TEST_F(ConsoleTest, UnFichierDisparuOuSansCarteNeCommencePasDePartie) {
    ÉcrisCartes(QStringLiteral("Mai.dat"), {fn_Ligne(1, {1, 12, 23, 34, 45})});
    ÉcrisCartes(QStringLiteral("Titre.dat"), {QStringLiteral("Série de mai")});
    Ouvre();
    ChoisisDansListe(QStringLiteral("Titre.dat"));
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    // Only the beginning of the message is compared, so the text after this sentence may change
    // without touching the test.
    EXPECT_TRUE(
        G_MessagesTest().vus[0].texte.startsWith(QStringLiteral("Le fichier ") + G_CheminCartons +
                                                 QStringLiteral("Titre.dat ne contient aucune carte valable.")));
    EXPECT_FALSE(fn_Pièces(*c).btn_commencer->isEnabled());

    G_MessagesTest().Vide();
    ChoisisDansListe(QStringLiteral("Mai.dat"));
    ASSERT_TRUE(fn_Pièces(*c).btn_commencer->isEnabled());
    // The file goes between the choice and the start. Starting reads it again, so the failure
    // shows only at that moment.
    ASSERT_TRUE(QFile::remove(G_CheminCartons + QStringLiteral("Mai.dat")));
    fn_Pièces(*c).btn_commencer->click();
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte,
              QStringLiteral("Le fichier ") + G_CheminCartons + QStringLiteral("Mai.dat ne peut pas être lu."));
    // The failed start returns to the preparation: no game panel, nothing to start, and the list
    // open for another choice.
    EXPECT_FALSE(fn_Pièces(*c).support_tirage->isVisible());
    EXPECT_FALSE(fn_Pièces(*c).btn_commencer->isEnabled());
    EXPECT_TRUE(fn_Pièces(*c).Liste_fichiers->isEnabled());
}

// A full card recorded, then a new game: the previous card can no longer be recorded in the new history.
TEST_F(ConsoleTest, UneNouvellePartieOublieLaCarteDeLaPrecedente) {
    // The two cards have no number in common, so the fifteen draws that fill 0042 leave 0043
    // without a single number.
    ÉcrisCartes(QStringLiteral("Loto.dat"),
                {fn_Ligne(42, {1, 12, 23, 34, 45}, {2, 13, 24, 35, 46}, {3, 14, 25, 36, 47}),
                 fn_Ligne(43, {4, 15, 26, 37, 48}, {5, 16, 27, 38, 49}, {6, 17, 28, 39, 50})});
    Écris(G_CheminJoueurs + QStringLiteral("fichier_joueurs.txt"), "Dupont\t1 rue Haute\t70000\tBrunval\tABCDE\r\n");
    Écris(G_CheminCartons + QStringLiteral("Loto.txt"), "ABCDE 0042\r\n");
    Ouvre();
    ChoisisDansListe(QStringLiteral("Loto.dat"));
    fn_Pièces(*c).Option_tirage[0]->click();
    fn_Pièces(*c).btn_commencer->click();
    for (int n : {1, 12, 23, 34, 45, 2, 13, 24, 35, 46, 3, 14, 25, 36, 47}) Clique(n);
    // Position 0 of the full-card list, where 0042 stands alone.
    c->Choisis_Carte(3, 0);
    EXPECT_TRUE(fn_Pièces(*c).Btn_AjoutHistorique->isEnabled());
    EXPECT_EQ(fn_Pièces(*c).etiq_NomJoueur->text(), QStringLiteral("Dupont - 1 rue Haute - 70000 - Brunval"));
    // Left in the box without being recorded: it must not follow into the next game.
    fn_Pièces(*c).Saisie_Commentaire->setText(QStringLiteral("bravo"));

    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    fn_Pièces(*c).btn_Nouveau->click();
    // Everything tied to the chosen card is emptied: button, comment, number, owner and the choice
    // itself. If one were left, the card of the last game could be written into the new history.
    EXPECT_FALSE(fn_Pièces(*c).Btn_AjoutHistorique->isEnabled());
    EXPECT_FALSE(fn_Pièces(*c).Saisie_Commentaire->isEnabled());
    EXPECT_TRUE(fn_Pièces(*c).Saisie_Commentaire->text().isEmpty());
    EXPECT_TRUE(fn_Pièces(*c).etiqu_numCarte->text().isEmpty());
    EXPECT_TRUE(fn_Pièces(*c).etiq_NomJoueur->text().isEmpty());
    EXPECT_TRUE(c->Carte_Choisie().isEmpty());
    EXPECT_EQ(fn_Pièces(*c).etiqu_ajoutée->text(), QString()) << "a new game starts a new history";
    c->Ajoute_CarteHistorique();  // even called directly, nothing is recorded
    EXPECT_EQ(Historique(), QByteArray("Tirage commenc\xE9 le : 18/12/2026 20:30\r\n"));

    // In the new game, the card recorded is the one shown, with its own owner.
    for (int n : {4, 15, 26, 37, 48}) Clique(n);
    // Card 0043 has just completed its first row, so the line says "Quine". It has no owner and
    // carries neither the name nor the comment of card 0042.
    c->Choisis_Carte(1, 0);
    fn_Pièces(*c).Btn_AjoutHistorique->click();
    EXPECT_TRUE(
        Historique().endsWith("      Carton n\xB0"
                              "0043 - Quine : Joueur de la salle\r\n"));
}

// A number that is in no card of the game does not fail: the picture spells out a message in its
// cells instead, one letter per cell, on cyan.
TEST_F(ConsoleTest, CarteNonTrouvee) {
    ÉcrisCartes(QStringLiteral("Mai.dat"), {fn_Ligne(1, {1})});
    Ouvre();
    ChoisisDansListe(QStringLiteral("Mai.dat"));
    fn_Pièces(*c).btn_commencer->click();
    c->Affiche_Carte(QStringLiteral("0444"));
    EXPECT_EQ(fn_Pièces(*c).etiqu_numCarte->text(), QStringLiteral("0444"));
    QString ligne1;
    // Walks along the first row through cells 1, 4, 7 up to 25. The blank columns hold a space and
    // not an empty text, so the nine cells give the word with two spaces on either side.
    for (int col = 1; col <= 9; ++col)
        ligne1 += fn_Pièces(*c).etiqu_case[static_cast<std::size_t>(3 * (col - 1) + 1)]->text();
    EXPECT_EQ(ligne1, QStringLiteral("  CARTE  "));
    EXPECT_EQ(Couleur(fn_Pièces(*c).etiqu_case[5]), k_Cyan);
    EXPECT_EQ(c->fn_TexteCaseCarton(11), QStringLiteral("N"));  // row 2, column 4
}

// Here the menu opens the console, so the fixture's own window is not used.
TEST_F(ConsoleTest, LeMenuSeCachePendantLaConsoleEtRevientApres) {
    loto menu;
    menu.show();
    menu.btn_ContrôlerPartie->click();
    EXPECT_FALSE(menu.isVisible());
    grillelot* console = nullptr;
    // The menu gives no access to the console it made, so the test looks for it among the
    // application's top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = dynamic_cast<grillelot*>(w)) console = g;
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->isVisible());
    EXPECT_TRUE(console->close());  // nothing drawn: no question
    // Closing the console is what brings the menu back.
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
}

// The widgets of the preparation remain in the window under the game panel. The test draws one
// number, tries them all the same and expects the sequence, the drawn numbers and the history to
// be unchanged.
TEST_F(ConsoleTest, LesChoixDeLaPreparationNeChangentPlusPendantLaPartie) {
    ÉcrisCartes(QStringLiteral("Mai.dat"), {fn_Ligne(1, {1, 12}), fn_Ligne(2, {2, 13})});
    Ouvre();
    ChoisisDansListe(QStringLiteral("Mai.dat"));
    fn_Pièces(*c).btn_commencer->click();
    fn_Pièces(*c).Btn_Tirer->click();
    // Both references are taken after the first draw, so a sequence made again or a history
    // started again would show as a difference.
    const QString suite = c->fn_Partie().fn_SuiteTirage();
    const QByteArray historique = Historique();
    // Under the game panel they can no longer be reached, not even by their keys (Alt+C, Tab then Space).
    for (QWidget* w : std::initializer_list<QWidget*>{fn_Pièces(*c).btn_commencer, fn_Pièces(*c).Option_tirage[0],
                                                      fn_Pièces(*c).Option_tirage[1], fn_Pièces(*c).coche_aequos,
                                                      fn_Pièces(*c).Saisie_dernière, fn_Pièces(*c).Liste_fichiers})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Qt ignores click() on a disabled button, so these three calls must have no effect.
    fn_Pièces(*c).btn_commencer->click();  // would load the cards again and wipe the numbers drawn
    fn_Pièces(*c).Option_tirage[1]->click();  // would make a new sequence in the middle of the game
    fn_Pièces(*c).coche_aequos->click();
    EXPECT_EQ(Entrées(fn_Pièces(*c).liste_tirés).size(), 1);
    EXPECT_EQ(c->fn_Partie().fn_SuiteTirage(), suite);
    EXPECT_EQ(Historique(), historique);
    EXPECT_TRUE(c->fn_Partie().fn_TirageOrdinateur());
    // The box was clicked above, but it was disabled, so the game still does not avoid ties.
    EXPECT_FALSE(c->fn_Partie().fn_ÉviteExAequo());
}

// Checks captions and tooltips from a table, finding each widget by its object name; a renamed
// widget therefore fails here even if nothing else changed. A null entry means that this text is
// not checked, not that it is empty.
TEST_F(ConsoleTest, LegendesEtBullesDeLaConsole) {
    Ouvre();
    struct Cas {
        const char* nom;
        const char* texte;  // nullptr: not checked
        const char* bulle;
    } cas[] = {
        {"btn_GrilleContrôle", "Afficher / Masquer la grille du public", nullptr},
        {"Option_tirage_1", "Tirage par l'ordinateur", "L'ordinateur tire lui-même les 90 numéros un à un."},
        {"Option_tirage_0", "Tirage manuel", "Le tirage se fait à l'aide de jetons ou boules traditionnels."},
        {"coche_aequos", "Éviter les ex æquo (au moins les 3 premières fois pour chaque ligne)",
         "L'ordinateur effectue un pré-tirage et recommence s'il trouve des ex æquo"},
        {"Saisie_dernière", nullptr, "Important car le test des ex æquo ne se fera que sur la plage choisie."},
        {"btn_commencer", "&Commencer le tirage", nullptr},
        {"Btn_Tirer", "&Tirer un numéro", nullptr},
        {"btn_Nouveau", "&Nouvelle partie avec les mêmes cartes", "Recommence une partie dans les mêmes conditions."},
        {"Btn_Paramètres", "Aspect du compteur", nullptr},
        {"Btn_Afficher", "Afficher", nullptr},
        {"Btn_AjoutHistorique", "Ajouter la carte à l'historique", nullptr},
        {"btn_VoirHistorique", "Afficher historique", " Consulter/Imprimer l'historique "},
        {"Btn_IndicationAjouter", "Ajouter =>", nullptr},
        {"Btn_IndicationSupprimer", "Supprimer <=", nullptr},
        {"Btn_IndicationAfficher", "Afficher", nullptr},
        {"etiqu_explic", "Clic gauche pour marquer un numéro (droit pour annuler)", nullptr},
        {"etiqu_nb1", nullptr, "Nombre de cartes d'une ligne"},
        {"etiqu_nb2", nullptr, "Nombre de cartes de deux lignes"},
        {"etiqu_nb3", nullptr, "Nombre de cartes complètes"},
        {"etiqu_nbtirages", nullptr, "Nombre de tirages déjà effectués."},
        {"etiqu_numCarte", nullptr, "N° de la carte affichée"},
        {"Liste_rang0", nullptr, "Liste des cartes n'ayant aucune ligne pleine"},
        {"Liste_rang1", nullptr, "Liste des cartes ayant une ligne pleine"},
        {"Liste_rang2", nullptr, "Liste des cartes ayant deux lignes pleines"},
        {"Liste_rang3", nullptr, "Liste des cartes complètes."},
        {"Liste_Proche", nullptr, "Liste des cartes auxquelles il ne manque qu'un ou deux numéros "},
    };
    for (const Cas& k : cas) {
        QWidget* w = c->findChild<QWidget*>(QString::fromUtf8(k.nom));
        ASSERT_NE(w, nullptr) << k.nom;
        if (k.texte) {
            // Reading "text" as a property works alike for labels, buttons, radio buttons and
            // boxes, without a cast to each type. The & in a caption is part of the text: it marks
            // the Alt key shortcut.
            const QVariant texte = w->property("text");
            EXPECT_EQ(texte.toString(), QString::fromUtf8(k.texte)) << k.nom;
        }
        if (k.bulle) {
            EXPECT_EQ(w->toolTip(), QString::fromUtf8(k.bulle)) << k.nom;
        }
    }
    // The texts of the preparation steps and of the lists.
    QStringList libellés;
    // These labels are checked by their text alone, wherever they sit in the window, so the layout
    // may change freely.
    for (const QLabel* l : c->findChildren<QLabel*>()) libellés << l->text();
    for (const char* t :
         {"Choisissez le fichier de cartes à utiliser",
          "Si toutes les cartes ne sont pas vendues, définissez le numéro de la dernière à tester (facultatif) :",
          "Définissez le mode de tirage souhaité",
          "Quand tout est prêt, cliquez sur « Commencer le tirage » : le tableau s'ouvre",
          "L'historique des tirages sera conservé dans le fichier :", "Historique des tirages", "Cartons", "1 ligne",
          "2 lignes", "Pleine", "Proche", "Commentaire :", "Indications à afficher en cours de partie"})
        EXPECT_TRUE(libellés.contains(QString::fromUtf8(t))) << t;
    // At start: computer mode, ties not avoided, nothing to start yet, the game panel hidden.
    EXPECT_TRUE(fn_Pièces(*c).Option_tirage[1]->isChecked());
    EXPECT_FALSE(fn_Pièces(*c).coche_aequos->isChecked());
    EXPECT_FALSE(fn_Pièces(*c).btn_commencer->isEnabled());
    EXPECT_FALSE(fn_Pièces(*c).support_tirage->isVisible());
    EXPECT_TRUE(fn_Pièces(*c).Saisie_NomficHistorique->isReadOnly());
    EXPECT_FALSE(fn_Pièces(*c).Btn_AjoutHistorique->isEnabled());
    EXPECT_FALSE(fn_Pièces(*c).Timer_indication->isActive());
    EXPECT_EQ(fn_Pièces(*c).Timer_indication->interval(), 3000);
}

// The viewer is replaced by a recorder, so the test sees which file would be shown and how,
// without opening anything.
TEST_F(ConsoleTest, AfficherLHistorique) {
    ÉcrisCartes(QStringLiteral("Mai.dat"), {fn_Ligne(1, {1})});
    Ouvre();
    // The name of the history is in its field from the opening, but the file itself is made only
    // when the game starts.
    const QString chemin = G_CheminHistoriques + fn_Pièces(*c).Saisie_NomficHistorique->text();
    c->Voir_Historique();  // before the start the file does not exist: nothing happens
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
    EXPECT_TRUE(G_AfficheurTest().montrés.isEmpty());
    ChoisisDansListe(QStringLiteral("Mai.dat"));
    fn_Pièces(*c).btn_commencer->click();
    fn_Pièces(*c).btn_VoirHistorique->click();
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
    // Exactly one document is handed over, and it is the history of the current game.
    ASSERT_EQ(G_AfficheurTest().fn_Chemins(), QStringList{chemin});
    EXPECT_EQ(G_AfficheurTest().montrés[0].présentation, Présentation::Texte);
}

// Being current and being selected are two different states in a Qt list: focus alone makes the
// first entry current. Only a selection may choose a card, otherwise passing through with Tab
// would replace the card on show.
TEST_F(ConsoleTest, EntrerDansUneListeAvecTabulationNeChoisitAucuneCarte) {
    ÉcrisCartes(QStringLiteral("Mai.dat"), {fn_Ligne(1, {1}), fn_Ligne(2, {2})});
    Ouvre();
    ChoisisDansListe(QStringLiteral("Mai.dat"));
    fn_Pièces(*c).btn_commencer->click();
    QListView* cartons = fn_Pièces(*c).Liste_rang[0];
    // The window has to be active for the list to receive the focus, and the events must be
    // processed before its effect can be checked.
    c->activateWindow();
    cartons->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(cartons->currentIndex().isValid());  // the first entry became current, none is selected
    EXPECT_TRUE(cartons->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(c->Carte_Choisie(), QString());
    EXPECT_EQ(fn_Pièces(*c).etiqu_numCarte->text(), QString());
    QTest::keyClick(cartons, Qt::Key_Down);  // moving with the keyboard selects and chooses
    ASSERT_EQ(cartons->selectionModel()->selectedIndexes().size(), 1);
    // The card reached by the key is read from the selection instead of being assumed, and the
    // click that follows aims at the other of the two entries.
    const QString choisie = cartons->selectionModel()->selectedIndexes().front().data().toString();
    EXPECT_EQ(c->Carte_Choisie(), choisie);
    EXPECT_EQ(fn_Pièces(*c).etiqu_numCarte->text(), choisie);
    const int autre = choisie == QStringLiteral("0001") ? 1 : 0;
    QTest::mouseClick(cartons->viewport(), Qt::LeftButton, {},
                      cartons->visualRect(cartons->model()->index(autre, 0)).center());
    EXPECT_EQ(c->Carte_Choisie(), cartons->model()->index(autre, 0).data().toString());
}

}  // namespace

// The disk held while a number is drawn (a USB key that takes its time): the window shows the number at
// once and answers the operator; the history and the state follow once the disk does.
TEST_F(ConsoleTest, LeNumeroTireSAfficheSansAttendreLeDisque) {
    ÉcrisCartes(QStringLiteral("Mai.dat"), {fn_Ligne(1, {1, 12, 23, 34, 45})});
    Ouvre();
    ChoisisDansListe(QStringLiteral("Mai.dat"));
    fn_Pièces(*c).btn_commencer->click();
    // Historique waits for the writes, so the start line is already on disk and both references
    // are settled before the disk is held.
    const QByteArray début = Historique();
    const QString état = G_CheminHistoriques + fn_NomÉtat(fn_Pièces(*c).Saisie_NomficHistorique->text());
    const QByteArray étatAvant = fn_Octets(état);
    Retenue disque;
    // The hook runs before the writer does its work and blocks there until disque.Ouvre(), which
    // imitates a slow disk without relying on delays.
    c->fn_Écrivain().Règle_AvantPassage([&] { disque.Attends(); });
    fn_Pièces(*c).Btn_Tirer->click();
    // Waits until the writer has reached the hold. Without it the checks below might run before
    // any write had begun and would prove nothing.
    disque.AttendsPassage();
    EXPECT_EQ(Entrées(fn_Pièces(*c).liste_tirés).size(), 1);
    EXPECT_EQ(fn_Pièces(*c).etiqu_nbtirages->text(), QStringLiteral("1"));
    EXPECT_TRUE(fn_Pièces(*c).Btn_Tirer->isEnabled());
    // The writer is busy, the two files are as they were, and yet the number is on the screen and
    // the button answers: the window does not wait for the disk.
    EXPECT_TRUE(c->fn_Écrivain().fn_Occupé());
    EXPECT_EQ(fn_Octets(G_CheminHistoriques + fn_Pièces(*c).Saisie_NomficHistorique->text()), début);
    EXPECT_EQ(fn_Octets(état), étatAvant);
    disque.Ouvre();
    // Releases are followed by a wait inside Historique. The computer chose the number, so the
    // expected line is built from the last two characters of the entry on screen.
    EXPECT_EQ(Historique(),
              début + "01 -> n\xB0" + Entrées(fn_Pièces(*c).liste_tirés).value(0).right(2).toLatin1() + "\r\n");
    EXPECT_NE(fn_Octets(état), étatAvant);
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
}

// An owner file that cannot be read is told to the operator; the cards load and play without owners.
TEST_F(ConsoleTest, UnFichierDeProprietairesIllisibleEstDitEtLesCartesSeChargent) {
    ÉcrisCartes(QStringLiteral("Loto.dat"),
                {fn_Ligne(1, {1, 12, 23, 34, 45}, {2, 13, 24, 35, 46}, {3, 14, 25, 36, 47})});
    // A folder of that name exists but cannot be read as a file, even by a user with full rights,
    // which removing permissions would not ensure.
    ASSERT_TRUE(QDir().mkpath(G_CheminCartons + QStringLiteral("Loto.txt")));  // a folder in the file's place
    Ouvre();
    ChoisisDansListe(QStringLiteral("Loto.dat"));
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte, QStringLiteral("Le fichier ") + G_CheminCartons +
                                                 QStringLiteral("Loto.txt n'a pas pu être lu.\r\nLa partie peut se "
                                                                "jouer, sans le nom des propriétaires."));
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Avertissement);
    fn_Pièces(*c).btn_commencer->click();
    // The card is in play in spite of the message: the missing owners do not stop the start.
    EXPECT_EQ(fn_Pièces(*c).etiqu_nb0->text(), QStringLiteral("1"));
}

// The history folder gone in the middle of a game, a file in its place (so that no line can be written,
// whoever runs the test): the operator is told once why the log is no longer kept, and the game goes on.
TEST_F(ConsoleTest, UnHistoriqueQuiNePeutPlusEtreEcritEstDitUneFoisEtLaPartieContinue) {
    ÉcrisCartes(QStringLiteral("Mai.dat"),
                {fn_Ligne(1, {1, 12, 23, 34, 45}, {2, 13, 24, 35, 46}, {3, 14, 25, 36, 47}),
                 fn_Ligne(2, {4, 15, 26, 37, 48}, {5, 16, 27, 38, 49}, {6, 17, 28, 39, 50})});
    Ouvre();
    ChoisisDansListe(QStringLiteral("Mai.dat"));
    fn_Pièces(*c).Option_tirage[0]->click();
    fn_Pièces(*c).btn_commencer->click();
    // One number is drawn while the folder is still there, to show that the log was being kept and
    // that no message had appeared.
    Clique(1);
    ASSERT_TRUE(G_MessagesTest().vus.isEmpty());
    const QString chemin = G_CheminHistoriques + fn_Pièces(*c).Saisie_NomficHistorique->text();
    const QByteArray écrit = Historique();
    // The path of the folder ends with a separator; it is cut off so that a plain file can take
    // the folder's exact name.
    const QString dossier = G_CheminHistoriques.chopped(1);
    ASSERT_TRUE(QDir(dossier).removeRecursively());
    Écris(dossier, "pas un dossier");

    // Four draws in a row find no place to write, but only the first failure may speak, or the
    // operator would have a message to close after each number.
    for (int n : {12, 23, 34, 45}) Clique(n);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    const MessageVu& vu = G_MessagesTest().vus[0];
    EXPECT_TRUE(vu.texte.startsWith(QStringLiteral("L'historique de la partie n'est plus tenu :\r\n")));
    EXPECT_TRUE(vu.texte.contains(chemin)) << vu.texte.toStdString();
    EXPECT_TRUE(vu.texte.endsWith(QStringLiteral("\r\nLa partie continue normalement.")));
    EXPECT_EQ(vu.titre, c->windowTitle());
    EXPECT_EQ(vu.icône, Icône::Avertissement);
    EXPECT_EQ(fn_Pièces(*c).etiqu_nbtirages->text(), QStringLiteral("5"));
    // Recording a card writes to the same history. It fails silently too, since the operator has
    // already been told, and the winners remain on screen.
    c->Choisis_Carte(1, 0);
    fn_Pièces(*c).Btn_AjoutHistorique->click();
    EXPECT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(fn_Pièces(*c).etiqu_nb1->text(), QStringLiteral("1"));

    // A new game keeps a log again, once there is a place for it.
    QFile::remove(dossier);
    ASSERT_TRUE(QDir().mkpath(dossier));
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    fn_Pièces(*c).btn_Nouveau->click();
    // The earlier warning plus the question make two. A third message would mean that the new log
    // had failed as well.
    EXPECT_EQ(G_MessagesTest().vus.size(), 2);  // the question of the new game only
    EXPECT_EQ(Historique(), QByteArray("Tirage commenc\xE9 le : 18/12/2026 20:30\r\n"));
    // This text was read before the folder was removed. It holds the start line and the one number
    // drawn until then.
    EXPECT_EQ(écrit, QByteArray("Tirage commenc\xE9 le : 18/12/2026 20:30\r\n01 -> n\xB0"
                                "01\r\n"));
}

// What a screen reader reads is what the screen shows, read through the accessibility interfaces during a
// game: the counters, the 27 cells of the card shown, its number and owner, the show button's caption, the
// board's counter and last numbers, and the place of each list entry in its list.
TEST_F(ConsoleTest, CeQueLitUnLecteurDEcranEstCeQueMontreLEcran) {
    // The ten numbers below fill the first two rows of card 0002, which therefore counts in both
    // the one-row and two-row lists. Card 0001 still lacks 45 in its first row.
    ÉcrisLoto();
    Ouvre();
    ChoisisDansListe(QStringLiteral("Loto.dat"));
    fn_Pièces(*c).Option_tirage[0]->click();
    fn_Pièces(*c).btn_commencer->click();
    for (int n : {1, 12, 23, 34, 55, 4, 15, 26, 37, 48}) Clique(n);
    c->Choisis_Carte(2, 0);
    ASSERT_EQ(fn_Pièces(*c).etiqu_numCarte->text(), QStringLiteral("0002"));

    // Gives a readable marker when a widget has no accessibility interface, so the test reports a
    // difference instead of using a null pointer.
    auto lu = [](QObject* o, QAccessible::Text quoi = QAccessible::Name) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
        return i ? i->text(quoi) : QStringLiteral("<aucune interface>");
    };
    struct Cas {
        QLabel* étiquette;
        QString lu;
    };
    // A counter's name joins its role, the title of its list and the value. Cell 3 is column 1,
    // row 3 of card 0002: 05 has not been drawn, so it has no "tiré" after it, unlike 01 and 12.
    const Cas cas[] = {
        {fn_Pièces(*c).etiqu_nb0, QStringLiteral("Nombre, Cartons : 3")},
        {fn_Pièces(*c).etiqu_nb1, QStringLiteral("Nombre, 1 ligne : 1")},
        {fn_Pièces(*c).etiqu_nb2, QStringLiteral("Nombre, 2 lignes : 1")},
        {fn_Pièces(*c).etiqu_nb3, QStringLiteral("Nombre, Pleine : 0")},
        {fn_Pièces(*c).etiq_nbProche, QStringLiteral("Nombre, Proche : 0")},
        {fn_Pièces(*c).etiqu_nbtirages, QStringLiteral("Nombre de tirages : 10")},
        {fn_Pièces(*c).etiqu_numCarte, QStringLiteral("N° de la carte affichée : 0002")},
        {fn_Pièces(*c).etiq_NomJoueur, QStringLiteral("Joueur : Dupont - 1 rue Haute - 70000 - Brunval")},
        {fn_Pièces(*c).etiqu_case[1], QStringLiteral("Case 1 : 01, tiré")},
        {fn_Pièces(*c).etiqu_case[3], QStringLiteral("Case 3 : 05")},
        {fn_Pièces(*c).etiqu_case[4], QStringLiteral("Case 4 : 12, tiré")},
    };
    for (const Cas& k : cas) EXPECT_EQ(lu(k.étiquette), k.lu) << k.étiquette->objectName().toStdString();
    // Every cell of the card: its place, then what it shows and whether it is drawn, or its place alone
    // when it is empty.
    for (int k = 1; k <= 27; ++k) {
        QLabel* l = fn_Pièces(*c).etiqu_case[static_cast<std::size_t>(k)];
        // Numéros_Tirés is indexed by the number itself and is above 0 for a drawn one. The test
        // for an empty text comes first, so an empty cell is not looked up as number 0.
        const bool tiré = !l->text().isEmpty() && c->fn_Partie().Numéros_Tirés()[l->text().toUInt()] > 0;
        EXPECT_EQ(lu(l), QStringLiteral("Case %1").arg(k) + (l->text().isEmpty() ? QString() : " : " + l->text()) +
                             (tiré ? QStringLiteral(", tiré") : QString()));
    }

    // The caption tells what the next press will do. Drawing 60 puts it back to "Afficher", and
    // the accessible name has to follow both changes.
    fn_Pièces(*c).Btn_Afficher->click();
    EXPECT_EQ(fn_Pièces(*c).Btn_Afficher->text(), QStringLiteral("Masquer"));
    EXPECT_EQ(lu(fn_Pièces(*c).Btn_Afficher), QStringLiteral("Masquer"));
    Clique(60);
    EXPECT_EQ(lu(fn_Pièces(*c).Btn_Afficher), QStringLiteral("Afficher"));
    EXPECT_EQ(lu(fn_Pièces(*c).etiqu_nbtirages), QStringLiteral("Nombre de tirages : 11"));

    auto* tableau = dynamic_cast<TableauSimple*>(c->fn_Tableau());
    ASSERT_NE(tableau, nullptr);
    EXPECT_EQ(lu(tableau->Etiq_Chiffres), QStringLiteral("Numéro tiré : 60"));
    EXPECT_EQ(lu(tableau->Etiq_Derniers), QStringLiteral("Derniers numéros : ") + tableau->Etiq_Derniers->text());

    // List entries: what they show, and their place in their list.
    QAccessibleInterface* cartons = QAccessible::queryAccessibleInterface(fn_Pièces(*c).Liste_rang[0]);
    ASSERT_NE(cartons, nullptr);
    ASSERT_EQ(cartons->childCount(), 3);
    EXPECT_EQ(cartons->child(1)->text(QAccessible::Name),
              QStringLiteral("0002-----Dupont\t1 rue Haute\t70000\tBrunval"));
    // Children are counted from 0 but the spoken place from 1, so child 1 is "2 sur 3".
    EXPECT_EQ(cartons->child(1)->text(QAccessible::Description), QStringLiteral("2 sur 3"));
    QAccessibleInterface* tirés = QAccessible::queryAccessibleInterface(fn_Pièces(*c).liste_tirés);
    ASSERT_EQ(tirés->childCount(), 11);
    EXPECT_EQ(tirés->child(0)->text(QAccessible::Name), QStringLiteral("60"));
    EXPECT_EQ(tirés->child(0)->text(QAccessible::Description), QStringLiteral("1 sur 11"));
    QAccessibleInterface* fichiers = QAccessible::queryAccessibleInterface(fn_Pièces(*c).Liste_fichiers);
    ASSERT_EQ(fichiers->childCount(), 1);
    EXPECT_EQ(fichiers->child(0)->text(QAccessible::Description), QStringLiteral("1 sur 1"));
    // Names given to controls without a visible text stay.
    EXPECT_EQ(lu(fn_Pièces(*c).support), QStringLiteral("Grille de l'opérateur"));
    // A cell of the grid says its number and whether it is drawn.
    EXPECT_EQ(lu(fn_Pièces(*c).cellule[60]), QStringLiteral("60, dernier numéro tiré"));
    // The latest number has its own wording, an earlier one says only "tiré" and one not drawn
    // gives its number alone, the same distinctions as yellow, green and white on the grid.
    EXPECT_EQ(lu(fn_Pièces(*c).cellule[1]), QStringLiteral("1, tiré"));
    EXPECT_EQ(lu(fn_Pièces(*c).cellule[2]), QStringLiteral("2"));
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    Clique(1, Qt::RightButton);
    // A cancelled number is told as such and does not go back to sounding like one that was not
    // drawn.
    EXPECT_EQ(lu(fn_Pièces(*c).cellule[1]), QStringLiteral("1, annulé"));
    // A new game: the empty picture says only the places of its cells.
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    fn_Pièces(*c).btn_Nouveau->click();
    for (int k = 1; k <= 27; ++k)
        EXPECT_EQ(lu(fn_Pièces(*c).etiqu_case[static_cast<std::size_t>(k)]), QStringLiteral("Case %1").arg(k));
}

// An indication is kept one per line in Windows-1252: a pasted line break becomes a space, a character the
// file cannot hold is told and the text stays in its box.
TEST_F(ConsoleTest, UneIndicationResteSurUneLigneEtEnWindows1252) {
    Ouvre();
    fn_Pièces(*c).Saisie_Indication->setText(QStringLiteral("Buvette\r\nouverte"));
    // The pair \r\n becomes a single space, not two, so the indication stays on one line in its
    // file.
    EXPECT_EQ(fn_Pièces(*c).Saisie_Indication->text(), QStringLiteral("Buvette ouverte"));
    // Ł has no place in Windows-1252, whereas à does. The text is refused as a whole instead of
    // being stored with a replacement character, and it stays in the box so that the operator can
    // correct it.
    fn_Pièces(*c).Saisie_Indication->setText(QStringLiteral("Merci à Łukasz"));
    fn_Pièces(*c).Btn_IndicationAjouter->click();
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_TRUE(G_MessagesTest().vus[0].texte.startsWith(QStringLiteral("L'indication")))
        << G_MessagesTest().vus[0].texte.toStdString();
    EXPECT_EQ(fn_Pièces(*c).Liste_Indications->count(), 0);
    EXPECT_EQ(fn_Pièces(*c).Saisie_Indication->text(), QStringLiteral("Merci à Łukasz"));
}
