// The console serving the hall's phones: the switch and its errors, the snapshots after each change of
// the game, the QR code on the real board, a real browser following a game.
#include "board/grille_controle.h"
#include "board/son.h"
#include "cards/Carton.h"
#include "common/installation.h"
#include "common/routines.h"
#include "common/texte.h"
#include "diffusion/adresses.h"
#include "diffusion/internet.h"
#include "diffusion/serveur.h"
#include "game/grillelot.h"
#include "tests/diffusion/client_http.h"
#include "tests/game/console_tableau.h"
#include "tests/support/cartes_test.h"
#include "tests/support/courtier_mqtt.h"
#include "tests/support/dossier_test.h"
#include "tests/support/pieces_console.h"
#include "tests/support/ports_test.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <cstring>

namespace {

// A port nobody listens on at this moment, on 127.0.0.1.
int fn_PortLibre() {
    // Port 0, left by the zeroed address, asks the kernel to pick a free port, which getsockname
    // then reads back. The socket is closed before returning because the service must bind that
    // port itself, so the number is good for use straight away, not for keeping.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t t = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &t);
    close(fd);
    return ntohs(a.sin_port);
}

// Reads one snapshot over HTTP, as a phone would. An empty or non-JSON body gives an empty object,
// in which a missing number reads as 0 and a missing list as empty.
QJsonObject fn_État(int port) { return QJsonDocument::fromJson(fn_Corps(fn_Get(port, "/etat"))).object(); }

// Keeps the order of the JSON array, so a test compares the order of the draws as well as their
// values. A value that is not an array gives an empty list.
QList<int> fn_Liste(const QJsonValue& v) {
    QList<int> l;
    for (const QJsonValue& x : v.toArray()) l << x.toInt();
    return l;
}

// The tests drive the console through its own widgets and then look at the result from outside,
// over HTTP or through a browser. The service is on exactly when the box is ticked, and the server
// pointer is null otherwise.
class Téléphones : public ConsoleEtTableau {
protected:
    void Commence(bool manuel = false) { Choisis_EtCommence(manuel); }
    // The service on this computer alone, on a free port.
    int Diffuse(int port = 0) {
        // The address is looked up by the data of the entry, not by its label, so a reworded label
        // does not break the tests. findData gives -1 when the address is absent.
        const int i = fn_Pièces(*c).Liste_Adresses->findData(QStringLiteral("127.0.0.1"));
        EXPECT_GE(i, 0);
        fn_Pièces(*c).Liste_Adresses->setCurrentIndex(i);
        // 0 means any free port. A caller that names a port gets the same one back, which lets a
        // console opened later serve a page already open on that address.
        if (port == 0) port = fn_PortLibre();
        fn_Pièces(*c).Saisie_Port->setText(QString::number(port));
        // A start that fails unticks the box again and shows a message, so the state after the
        // click tells whether the service runs, and the last message explains a failure.
        fn_Pièces(*c).coche_Téléphones->click();
        EXPECT_TRUE(fn_Pièces(*c).coche_Téléphones->isChecked()) << m_Messages.fn_DernierTexte().toStdString();
        return port;
    }
    // What the console tells the operator is recorded in vus, and its questions are answered from
    // the queue réponses. A test therefore queues Oui before the action that asks.
    MessagesTest& m_Messages = G_MessagesTest();
};

}  // namespace

// The state before anything is touched: service off, usual port proposed, QR button disabled since
// there is no address to show yet.
TEST_F(Téléphones, LaCaseEtSesRéglages) {
    Ouvre();
    EXPECT_FALSE(fn_Pièces(*c).coche_Téléphones->isChecked());
    EXPECT_EQ(fn_Pièces(*c).coche_Téléphones->accessibleName(),
              QStringLiteral("Diffuser le tirage sur les téléphones"));
    EXPECT_EQ(fn_Pièces(*c).Saisie_Port->text(), QStringLiteral("8480"));
    EXPECT_FALSE(fn_Pièces(*c).Liste_Adresses->accessibleName().isEmpty());
    EXPECT_GE(fn_Pièces(*c).Liste_Adresses->findText(QStringLiteral("Cet ordinateur seulement (127.0.0.1)")), 0);
    EXPECT_FALSE(fn_Pièces(*c).btn_CodeQR->isEnabled());
    EXPECT_EQ(c->fn_Serveur(), nullptr);
}

// Walks the Tab order from the control grid button to the box, the address list and the port, then
// back to the box, and starts the service with the space bar.
TEST_F(Téléphones, AuClavierSeul) {
    Ouvre();
    c->activateWindow();
    // Keyboard focus belongs to the active window: without this wait focusWidget() could be null
    // and the key presses below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.get()));
    fn_Pièces(*c).btn_GrilleContrôle->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fn_Pièces(*c).coche_Téléphones);
    QTest::keyClick(fn_Pièces(*c).coche_Téléphones, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fn_Pièces(*c).Liste_Adresses);
    // The choice is made directly here because this test is about the order of the focus; choosing
    // in the list with the keyboard has its own test.
    fn_Pièces(*c).Liste_Adresses->setCurrentIndex(fn_Pièces(*c).Liste_Adresses->findData(QStringLiteral("127.0.0.1")));
    QTest::keyClick(fn_Pièces(*c).Liste_Adresses, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fn_Pièces(*c).Saisie_Port);
    // Ctrl+A selects the port already in the field, so the typed digits replace it rather than
    // being added to it.
    QTest::keyClick(fn_Pièces(*c).Saisie_Port, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(fn_Pièces(*c).Saisie_Port, QString::number(fn_PortLibre()));
    // Two steps back, from the port to the list and from the list to the box; the port must be
    // typed before the box is ticked, since ticking starts the service with what the field holds.
    QTest::keyClick(fn_Pièces(*c).Saisie_Port, Qt::Key_Backtab);
    QTest::keyClick(fn_Pièces(*c).Liste_Adresses, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), fn_Pièces(*c).coche_Téléphones);
    QTest::keyClick(fn_Pièces(*c).coche_Téléphones, Qt::Key_Space);
    EXPECT_TRUE(fn_Pièces(*c).coche_Téléphones->isChecked()) << m_Messages.fn_DernierTexte().toStdString();
    ASSERT_NE(c->fn_Serveur(), nullptr);
    // Compares the port the server really listens on with the text typed, which proves that the
    // keystrokes reached the service and not just the field.
    EXPECT_EQ(QString::number(c->fn_Serveur()->fn_Port()), fn_Pièces(*c).Saisie_Port->text());
}

TEST_F(Téléphones, LAdresseChoisieDansLaListeResteChoisie) {
    Ouvre();
    c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.get()));
    QComboBox* liste = fn_Pièces(*c).Liste_Adresses;
    // The index is found once and reused for the popup's view, whose rows are those of the list's
    // own model.
    const int cible = liste->findData(QStringLiteral("127.0.0.1"));
    ASSERT_GE(cible, 0);
    liste->setFocus();
    // Opened by the keyboard, the last address taken with Return; then clicked, focused again, reopened.
    QTest::keyClick(liste, Qt::Key_Down, Qt::AltModifier);
    // The popup opens and closes through window events, so both changes are waited for, at most 2
    // s each, before the next key is sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->view()->isVisible(); }, 2000));
    // Moving the current row of the view chooses nothing yet; the Return that follows hands the
    // row to the list and closes the popup.
    liste->view()->setCurrentIndex(liste->model()->index(cible, 0));
    QTest::keyClick(liste->view(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !liste->view()->isVisible(); }, 2000));
    EXPECT_EQ(liste->currentData().toString(), QStringLiteral("127.0.0.1"));
    // Focus lost and regained, then the popup opened by a click and closed without a choice: none
    // of these may put another address back in place of the chosen one.
    fn_Pièces(*c).coche_Téléphones->setFocus();
    liste->setFocus();
    QTest::mouseClick(liste, Qt::LeftButton);
    liste->hidePopup();
    EXPECT_EQ(liste->currentData().toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(liste->currentText(), QStringLiteral("Cet ordinateur seulement (127.0.0.1)"));
    fn_Pièces(*c).Saisie_Port->setText(QString::number(fn_PortLibre()));
    fn_Pièces(*c).coche_Téléphones->click();
    EXPECT_TRUE(fn_Pièces(*c).coche_Téléphones->isChecked()) << m_Messages.fn_DernierTexte().toStdString();
    ASSERT_NE(c->fn_Serveur(), nullptr);
    // The server's own address is checked too, since the list could show the right entry while the
    // service started on another.
    EXPECT_EQ(c->fn_Serveur()->fn_Adresse(), QStringLiteral("127.0.0.1"));
}

TEST_F(Téléphones, PortOccupéOuFautif) {
    Ouvre();
    fn_Pièces(*c).Liste_Adresses->setCurrentIndex(fn_Pièces(*c).Liste_Adresses->findData(QStringLiteral("127.0.0.1")));
    QString erreur;
    // A second server takes a port picked by the system and holds it until the end of the test, so
    // the first case below finds it in use for certain.
    auto autre = ServeurTéléphones::fn_Démarre(QStringLiteral("127.0.0.1"), 0, &erreur);
    ASSERT_TRUE(autre);
    const int port = autre->fn_Port();
    struct Cas {
        QString port;
        QString message;
    };
    // One case for each kind of refusal: a port already taken, a text that is not a number, and a
    // number above 65535. The first needs a real attempt to listen; the other two concern the text
    // alone.
    const Cas cas[] = {
        {QString::number(port),
         QStringLiteral("Le port %1 est déjà utilisé sur l'adresse 127.0.0.1 par un autre programme.\n"
                        "Choisissez un autre port (par exemple 8481) et cochez de nouveau la case.")
             .arg(port)},
        {QStringLiteral("8a80"),
         QStringLiteral("Le port « 8a80 » ne convient pas : tapez un nombre entier de 1 à 65535 (8480 d'habitude).")},
        {QStringLiteral("70000"),
         QStringLiteral("Le port « 70000 » ne convient pas : tapez un nombre entier de 1 à 65535 (8480 d'habitude).")},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.port.toStdString());
        // The record is emptied for each case so that the count of one below covers this click and
        // not the earlier ones.
        m_Messages.Vide();
        fn_Pièces(*c).Saisie_Port->setText(k.port);
        fn_Pièces(*c).coche_Téléphones->click();
        // A refused start leaves everything as before the click: box unticked, no server, fields
        // open for another try.
        EXPECT_FALSE(fn_Pièces(*c).coche_Téléphones->isChecked());
        EXPECT_EQ(c->fn_Serveur(), nullptr);
        // This stops the test when no message came, because the next line reads the first entry.
        ASSERT_EQ(m_Messages.vus.size(), 1);
        EXPECT_EQ(m_Messages.vus[0].texte, k.message);
        EXPECT_TRUE(fn_Pièces(*c).Saisie_Port->isEnabled());
        EXPECT_EQ(fn_Pièces(*c).Saisie_Port->text(), k.port);  // left as typed, to be mended
    }
}

TEST_F(Téléphones, UnInstantanéAprèsChaqueChangement) {
    Ouvre();
    const int port = Diffuse();
    // Address and port are locked while the service runs, as the phones are connected to that
    // exact pair; they open again when the box is unticked.
    EXPECT_FALSE(fn_Pièces(*c).Liste_Adresses->isEnabled());
    EXPECT_FALSE(fn_Pièces(*c).Saisie_Port->isEnabled());
    EXPECT_EQ(fn_Pièces(*c).etiqu_Téléphones->text(), QStringLiteral("0 téléphone"));
    EXPECT_EQ(fn_État(port).value(QStringLiteral("nombre")).toInt(), 0);
    EXPECT_EQ(fn_État(port).value(QStringLiteral("libelle")).toString(), fn_LibelléAssociation());

    Commence(true);  // manual: marks and cancellations by the operator
    // The second argument is the action: 1 marks the number, 2 cancels it after a confirmation.
    for (int n : {12, 5, 77}) c->pointe_cellule(n, 1);
    QJsonObject e = fn_État(port);
    // The phones get the numbers in the order of marking, oldest first, so the last element and
    // "dernier" agree on 77.
    EXPECT_EQ(fn_Liste(e.value(QStringLiteral("tires"))), (QList<int>{12, 5, 77}));
    EXPECT_EQ(e.value(QStringLiteral("dernier")).toInt(), 77);
    // Kept to compare with the snapshot after the cancellation, where the list gets shorter and
    // its length could not show that something new happened.
    const int séquence = e.value(QStringLiteral("sequence")).toInt();

    m_Messages.réponses.enqueue(Réponse::Oui);  // "Êtes-vous sûr de vouloir annuler ce numéro ?"
    // Cancelling 5, the middle number, takes it out of the list without moving the others: 12, 5,
    // 77 becomes 12, 77, and the sequence number still goes up.
    c->pointe_cellule(5, 2);
    e = fn_État(port);
    EXPECT_EQ(fn_Liste(e.value(QStringLiteral("tires"))), (QList<int>{12, 77}));
    EXPECT_GT(e.value(QStringLiteral("sequence")).toInt(), séquence);

    // The card shown on the board, then taken away by the next mark.
    c->Choisis_Carte(0, 0);
    fn_Pièces(*c).Btn_Afficher->click();
    e = fn_État(port);
    const QJsonObject carte = e.value(QStringLiteral("carte")).toObject();
    EXPECT_EQ(carte.value(QStringLiteral("numero")).toString(), QStringLiteral("0001"));
    // A card is sent as 27 cells, row after row, with 0 for an empty cell. Cells 0 to 8 are the
    // first row and 18 to 26 the third, so the 28 of the third row stands at index 20.
    const QList<int> cases = fn_Liste(carte.value(QStringLiteral("cases")));
    ASSERT_EQ(cases.size(), 27);
    EXPECT_EQ(cases.mid(0, 9), (QList<int>{1, 11, 21, 31, 41, 0, 0, 0, 0}));
    EXPECT_EQ(cases.mid(18, 9), (QList<int>{0, 0, 28, 0, 0, 58, 68, 78, 90}));
    // Marking 40 brings the list to 12, 77, 40, hence the count of 3, and the card becomes null in
    // the same snapshot.
    c->pointe_cellule(40, 1);
    e = fn_État(port);
    EXPECT_TRUE(e.value(QStringLiteral("carte")).isNull());
    EXPECT_EQ(e.value(QStringLiteral("nombre")).toInt(), 3);

    // A new game empties the phones too.
    m_Messages.réponses.enqueue(Réponse::Oui);
    // The confirmation queued just above is used up by this click. The service keeps running
    // through the new game and its next snapshot counts 0.
    fn_Pièces(*c).btn_Nouveau->click();
    EXPECT_EQ(fn_État(port).value(QStringLiteral("nombre")).toInt(), 0);

    // Unticked: the service stops, the settings can be changed again.
    fn_Pièces(*c).coche_Téléphones->click();
    EXPECT_EQ(c->fn_Serveur(), nullptr);
    // Nothing listens on the port any more, so the request brings back no bytes at all, not even
    // an error page.
    EXPECT_EQ(fn_Get(port, "/etat"), QByteArray());
    EXPECT_TRUE(fn_Pièces(*c).Saisie_Port->isEnabled());
}

TEST_F(Téléphones, LesTiragesDeLOrdinateurArriventDansLOrdre) {
    Ouvre();
    Commence();
    Tire();
    const int port = Diffuse();  // started during the game: it shows the game as it stands
    // The number drawn before the service existed must be there at once: a phone that arrives late
    // sees the whole game, not just what follows.
    EXPECT_EQ(fn_État(port).value(QStringLiteral("nombre")).toInt(), 1);
    Tire();
    Tire();
    // The game keeps its draws newest first while the phones get them oldest first, so the
    // expected list reads the vector backwards: after three draws, index 2 is the first number
    // drawn.
    const std::vector<int>& tirés = c->fn_Partie().fn_Tirés();  // newest first
    const QJsonObject e = fn_État(port);
    EXPECT_EQ(fn_Liste(e.value(QStringLiteral("tires"))), (QList<int>{tirés[2], tirés[1], tirés[0]}));
    EXPECT_EQ(e.value(QStringLiteral("dernier")).toInt(), tirés[0]);
    // The board pads its number to two digits, so a 7 is shown as "07" while the snapshot carries
    // the plain number 7.
    EXPECT_EQ(QStringLiteral("%1").arg(tirés[0], 2, 10, QLatin1Char('0')), t->Etiq_Chiffres->text());
}

// The hall sees the number at the end of the suspense: the phones and a stream get it then, not at the
// click; the same with the short scrolling of a board without suspense.
TEST_F(Téléphones, LeNuméroArriveQuandLeTableauLeMontre) {
    // The same game is played on a board with suspense and then on one without, each time with a
    // fresh console, because the settings are given when it opens.
    for (const char* suspens : {"1", "0"}) {
        SCOPED_TRACE(suspens);
        Ouvre(QStringLiteral("[SUSPENS]%1\r\n[DUREE]100\r\n").arg(QLatin1String(suspens)));
        const int port = Diffuse();
        Commence();
        int fd = fn_Connecte(port);
        ASSERT_TRUE(fn_Envoie(fd, "GET /flux HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        // The stream's first snapshot, with no number drawn, is read to the end of its count
        // before the click. Whatever arrives on this connection afterwards therefore comes from
        // the draw.
        ASSERT_TRUE(fn_LisJusquà(fd, "\"nombre\":0", 3000).contains("\"nombre\":0"));
        fn_Pièces(*c).Btn_Tirer->click();
        // The game already knows the number at the click, well before the board shows it; it is
        // noted here to be compared with what is revealed.
        const int tiré = c->fn_Partie().fn_Tirés().front();
        int pas = 0;
        // The animation is advanced by hand, one call for each step, until it stops its own timer.
        // The phones are asked before each step, so a number sent too early is caught at the exact
        // step.
        while (t->minuterie->isActive()) {
            EXPECT_EQ(fn_État(port).value(QStringLiteral("nombre")).toInt(), 0) << "pas " << pas;
            t->minuterie_Timer();
            ++pas;
        }
        // Guards against a loop that proves nothing: with suspense more than two steps must have
        // been checked, without it at least one.
        EXPECT_GT(pas, std::strcmp(suspens, "1") == 0 ? 2 : 0);
        ASSERT_EQ(t->Etiq_Chiffres->text(), QStringLiteral("%1").arg(tiré, 2, 10, QLatin1Char('0')));
        const QJsonObject e = fn_État(port);
        EXPECT_EQ(e.value(QStringLiteral("nombre")).toInt(), 1);
        EXPECT_EQ(e.value(QStringLiteral("dernier")).toInt(), tiré);
        // The stream had nothing in between: its next snapshot is the revealed number.
        const QByteArray reçu = fn_LisJusquà(fd, "\"nombre\":1", 3000);
        EXPECT_TRUE(reçu.contains("\"nombre\":1")) << reçu.constData();
        // A snapshot still counting 0 in this text would mean that the stream was sent something
        // during the animation.
        EXPECT_FALSE(reçu.contains("\"nombre\":0")) << reçu.constData();
        Ferme(fd);
        // The console is closed and destroyed before the next round opens another with different
        // settings.
        c->close();
        c.reset();
    }
}

namespace {

// The hall's Wi-Fi, then nothing but this computer: the Wi-Fi went off.
bool g_WifiLà = true;
QList<AdresseLocale> fn_AdressesSalle() {
    QList<AdresseLocale> l;
    if (g_WifiLà) l.append({QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1 (wlan0)")});
    l.append({QStringLiteral("127.0.0.2"), QStringLiteral("Autre (127.0.0.2)")});
    return l;
}

}  // namespace

TEST_F(Téléphones, LAdresseQuiDisparaîtArrêteLeServiceEtLeDit) {
    // The flag is shared by the whole program, so it is set here rather than relied on from its
    // initial value.
    g_WifiLà = true;
    // Installed before the console opens, so that its address list is already filled from this
    // source.
    Installe_SourceAdresses(&fn_AdressesSalle);
    // The destructor puts the real source back even when an ASSERT leaves the test early, which
    // keeps the replaced list from reaching the next tests.
    struct Remet {
        ~Remet() { Installe_SourceAdresses(nullptr); }
    } remet;
    Ouvre();
    Commence();
    const int port = Diffuse();
    ASSERT_TRUE(t->Image_CodeQR->isVisible());
    // A first tick while the address is still there must change nothing and say nothing; without
    // it, a service that stopped at each tick would pass the rest of the test.
    c->Compte_Téléphones();
    EXPECT_TRUE(fn_Pièces(*c).coche_Téléphones->isChecked());
    EXPECT_TRUE(m_Messages.vus.isEmpty());
    g_WifiLà = false;
    // This count of the phones is also the moment when the address is checked. Its absence stops
    // the server, unticks the box, hides the QR code and unlocks the list, with a single message.
    c->Compte_Téléphones();  // the service's second tick
    EXPECT_FALSE(fn_Pièces(*c).coche_Téléphones->isChecked());
    EXPECT_EQ(c->fn_Serveur(), nullptr);
    EXPECT_FALSE(t->Image_CodeQR->isVisible());
    EXPECT_TRUE(fn_Pièces(*c).Liste_Adresses->isEnabled());
    // Checked from outside: a refused connection shows that the port was really released and not
    // just hidden from the console.
    EXPECT_EQ(fn_Connecte(port), -1);
    ASSERT_EQ(m_Messages.vus.size(), 1);
    EXPECT_EQ(m_Messages.vus[0].texte,
              QStringLiteral("L'adresse 127.0.0.1 n'est plus celle de cet ordinateur (le réseau a peut-être changé) : "
                             "les téléphones ne reçoivent plus le tirage.\nChoisissez une autre adresse dans la liste "
                             "et cochez de nouveau la case."));
}

TEST_F(Téléphones, LesTéléphonesRefusésSontDitsÀLaConsole) {
    Ouvre();
    Commence();
    Diffuse();
    const int port = c->fn_Serveur()->fn_Port();
    std::vector<int> ouverts;
    // Five from one device: the fifth is turned away.
    for (int i = 0; i < 5; ++i) {
        ouverts.push_back(fn_Connecte(port, "127.0.0.5"));
        if (ouverts.back() >= 0) fn_Envoie(ouverts.back(), "GET /flux HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    // Leaves the service time to accept four streams and turn the fifth away before the figures
    // are read.
    QTest::qWait(300);
    c->Compte_Téléphones();
    QLabel* l = fn_Pièces(*c).etiqu_Téléphones;
    // Four followed and one refused out of the five attempts. The short form fits the label; the
    // reason goes to the tooltip and, in the same words, to the description read by screen
    // readers.
    EXPECT_EQ(l->text(), QStringLiteral("4, 1 refusés"));
    const QString raison = QStringLiteral(
                               "Téléphones refusés : 1 (le service en suit au plus %1, ou trop viennent du "
                               "même appareil).")
                               .arg(c->fn_Serveur()->fn_Connexions());
    EXPECT_EQ(l->toolTip(), raison);
    EXPECT_EQ(l->accessibleDescription(), raison);
    // A full hall's figures still fit their place, on two lines.
    l->setText(QStringLiteral("2000, 1234 refusés"));
    ASSERT_TRUE(l->wordWrap());
    // heightForWidth gives the height the wrapped text needs at the present width; it must not
    // exceed the label's real height, or the second line would be cut.
    EXPECT_LE(l->heightForWidth(l->width()), l->height());
    // The picture is taken when QUINOLA_CAPTURES names a folder; otherwise this does nothing and
    // the result of the test is the same.
    if (const QString dossier = qEnvironmentVariable("QUINOLA_CAPTURES"); !dossier.isEmpty())
        c->grab().save(dossier + QStringLiteral("/console_refus.png"));
    for (int& fd : ouverts) Ferme(fd);
    // Stopping the service clears the text and the description together, so no old refusal is read
    // out afterwards.
    fn_Pièces(*c).coche_Téléphones->click();
    EXPECT_TRUE(l->text().isEmpty());
    EXPECT_TRUE(l->accessibleDescription().isEmpty());
}

TEST_F(Téléphones, LaGrilleEtLesCouleursDuTableau) {
    Ouvre(
        QStringLiteral("[HORIZONTAL]1\r\n[FONDR]000\r\n[FONDV]079\r\n[FONDB]079\r\n[POLICER]255\r\n[POLICEV]255\r\n"
                       "[POLICEB]139\r\n"));
    const int port = Diffuse();
    // The board's colours are given as decimal components and reach the phones in hexadecimal: 0,
    // 79, 79 becomes #004f4f and 255, 255, 139 becomes #ffff8b.
    const QJsonObject e = fn_État(port);
    EXPECT_TRUE(e.value(QStringLiteral("horizontal")).toBool());
    const QJsonObject couleurs = e.value(QStringLiteral("couleurs")).toObject();
    EXPECT_EQ(couleurs.value(QStringLiteral("fond")).toString(), QStringLiteral("#004f4f"));
    EXPECT_EQ(couleurs.value(QStringLiteral("chiffres")).toString(), QStringLiteral("#ffff8b"));
    // Changed in the appearance window during the game: the phones follow.
    Commence();
    // The settings file is rewritten before the button is clicked, as the window would have left
    // it, because the console reads it again when the window returns.
    fn_ÉcrisTexte(G_CheminRessources + QStringLiteral("apparence.txt"),
                  QStringLiteral("[HORIZONTAL]0\r\n[FONDR]255\r\n[FONDV]255\r\n[FONDB]255\r\n"));
    G_Transfert = QStringLiteral("V");  // what the appearance window hands back
    fn_Pièces(*c).Btn_Paramètres->click();
    // No restart of the service and no draw in between: the new colours and direction must be in
    // the very next snapshot.
    const QJsonObject après = fn_État(port);
    EXPECT_FALSE(après.value(QStringLiteral("horizontal")).toBool());
    EXPECT_EQ(après.value(QStringLiteral("couleurs")).toObject().value(QStringLiteral("fond")).toString(),
              QStringLiteral("#ffffff"));
}

TEST_F(Téléphones, LesTéléphonesComptésEtLaFermetureArrête) {
    Ouvre();
    const int port = Diffuse();
    int fd = fn_Connecte(port);
    ASSERT_TRUE(fn_Envoie(fd, "GET /flux HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    // Waiting for the first data makes sure that the service has taken this connection on as a
    // stream; counted sooner, the phone might not be there yet.
    fn_LisJusquà(fd, "data:", 3000);
    c->Compte_Téléphones();
    EXPECT_EQ(fn_Pièces(*c).etiqu_Téléphones->text(), QStringLiteral("1 téléphone"));
    c->close();
    // Closing the window must end the open streams and not just refuse new ones; the phone sees
    // its own connection closed within 3 s.
    EXPECT_TRUE(fn_FerméeDans(fd, 3000));
    Ferme(fd);
    EXPECT_EQ(c->fn_Serveur(), nullptr);
    EXPECT_LT(fn_Connecte(port), 0);
}

namespace {

// The texts zbarimg reads in a picture.
QStringList fn_CodesLus(const QImage& image) {
    // The picture goes through a file because the reader is a separate program; the folder and the
    // picture disappear when the function returns.
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("tableau.png"));
    image.save(chemin);
    QProcess p;
    // With --raw the program prints the bare content without the type of code, one code to a line,
    // so each line can be compared with an address directly. A picture without a code gives an
    // empty list.
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), chemin});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST_F(Téléphones, LeCodeQRDuTableauMèneÀLaPage) {
    struct Cas {
        const char* nom;
        QString apparence;
    };
    // Two layouts of the board: counter and grid side by side, here on a dark background the code
    // must still stand out from, and the two shown in turn.
    const Cas cas[] = {
        {"côte à côte, fond sombre",
         QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n[FONDR]000\r\n[FONDV]000\r\n[FONDB]064\r\n")},
        {"en alternance", QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n[ALTERNANCE]1\r\n")},
    };
    // The page as built into the program, to be compared byte for byte with what the scanned
    // address serves.
    QFile page(QStringLiteral(":/telephones/telephone.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Ouvre(k.apparence);
        const int port = Diffuse();
        Commence();
        // A fixed size makes the checks of place and width below the same on any screen.
        t->resize(1280, 720);
        // Before the first number the code may take the counter's room; it leaves it at the first draw.
        ASSERT_TRUE(t->Image_CodeQR->isVisible());
        const int avant = t->Image_CodeQR->width();
        EXPECT_FALSE(t->Image_CodeQR->geometry().intersects(t->Support_Grille->geometry()));
        // Reading the code from a grab of the whole board tests its size, margin and contrast
        // together. The exact list also excludes a second code in the picture.
        EXPECT_EQ(fn_CodesLus(t->grab().toImage()), QStringList{QStringLiteral("http://127.0.0.1:%1/").arg(port)});
        Tire();
        // The code may shrink at the first draw to give the number its place, but never grow.
        EXPECT_LE(t->Image_CodeQR->width(), avant);
        ASSERT_TRUE(t->Image_CodeQR->isVisible());
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        EXPECT_EQ(t->Etiq_AdresseQR->text(), QStringLiteral("127.0.0.1:%1").arg(port));
        // Neither the number nor the grid is hidden.
        const QRect code = t->Image_CodeQR->geometry().united(t->Etiq_AdresseQR->geometry());
        EXPECT_FALSE(code.intersects(t->Support_Grille->geometry()));
        // The digits' position is relative to the counter's panel, whereas the code's is relative
        // to the board; the panel's position is added to bring both to the same origin before they
        // are compared.
        const QRect chiffres = t->Etiq_Chiffres->geometry().translated(t->Support_Compteur->pos());
        EXPECT_FALSE(code.intersects(chiffres));
        EXPECT_TRUE(QRect(QPoint(0, 0), t->size()).contains(code));

        const QStringList lus = fn_CodesLus(t->grab().toImage());
        ASSERT_EQ(lus, QStringList{url});
        // The port comes from the scanned text and not from the variable, so this follows the way
        // of a phone: picture, address, page.
        const QByteArray r = fn_Get(QUrl(lus.front()).port(), "/");
        EXPECT_EQ(fn_Statut(r), 200);
        EXPECT_EQ(fn_Corps(r), html);

        // The console's button hides it and shows it again.
        fn_Pièces(*c).btn_CodeQR->click();
        EXPECT_FALSE(t->Image_CodeQR->isVisible());
        // An empty result means a hidden code and not a reader that failed, since the same reader
        // found the code in this round just before.
        EXPECT_TRUE(fn_CodesLus(t->grab().toImage()).isEmpty());
        fn_Pièces(*c).btn_CodeQR->click();
        EXPECT_TRUE(t->Image_CodeQR->isVisible());
        fn_Pièces(*c).coche_Téléphones->click();
        // Stopping the service hides the code even though the button had it shown, as the address
        // no longer answers.
        EXPECT_FALSE(t->Image_CodeQR->isVisible());
        c->close();
        c.reset();
    }
}

namespace {

// What the board shows, as the page should show it: the order for the helper that drives the browser.
QByteArray fn_ÉtatAttendu(const grillelot& c, const grille_controle& t, const QString& carte) {
    // The expected page is worked out from the widgets, not from the snapshot the service sends,
    // so an error in the snapshot cannot hide itself. Cells are numbered 1 to 90, and green or
    // yellow as the background means marked.
    QJsonArray marques;
    for (int k = 1; k <= 90; ++k) {
        const QColor fond = t.cellule[k]->palette().color(QPalette::Window);
        if (fond == QColor(0, 255, 0) || fond == QColor(255, 255, 0)) marques.append(k);
    }
    // The count is read from the console's label, and a text that is not a number counts as 0.
    // With 0 the page must show a dash whatever the board's digits say.
    const int nombre = fn_Pièces(c).etiqu_nbtirages->text().toInt();
    QJsonObject o{{QStringLiteral("dernier"), nombre ? t.Etiq_Chiffres->text() : QStringLiteral("–")},
                  {QStringLiteral("nombre"), nombre == 0   ? QStringLiteral("Aucun numéro tiré")
                                             : nombre == 1 ? QStringLiteral("1 numéro tiré")
                                                           : QStringLiteral("%1 numéros tirés").arg(nombre)},
                  {QStringLiteral("marques"), marques},
                  {QStringLiteral("carte"), carte.isEmpty() ? QJsonValue() : QJsonValue(carte)}};
    // The compact form has no line breaks, which matters because a line break ends an order.
    return "ETAT " + QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Speaks with the helper by lines: one order out, one answer back. The helper says PRET once by
// itself when it is ready, so that line is read before any order is sent.
class Navigateur {
public:
    explicit Navigateur(const QString& url) {
        // The helper's errors go straight to the test's own output, where they can be read, and
        // cannot be mistaken for answers.
        m_P.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_P.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QUINOLA_SUIVRE_PARTIE), url});
    }
    // The helper stops its browser and driver when its input ends or on SIGTERM; it leads their process
    // group, which goes whole if it does not answer.
    ~Navigateur() {
        // Three attempts, each firmer than the last: the input is closed, then SIGTERM is sent,
        // then the whole group is killed. The negative number given to kill designates the group,
        // so the browser does not outlive its helper.
        if (m_P.state() == QProcess::NotRunning) return;
        m_P.closeWriteChannel();
        if (m_P.waitForFinished(20000)) return;
        m_P.terminate();
        if (m_P.waitForFinished(10000)) return;
        ::kill(-static_cast<pid_t>(m_P.processId()), SIGKILL);
        m_P.waitForFinished(5000);
    }
    // The next line it answers.
    QByteArray fn_Réponse(int ms = 60000) {
        // Waits for a full line in slices of 200 ms, so a helper that has died ends the wait at
        // once instead of using up the whole delay.
        QElapsedTimer t;
        t.start();
        while (!m_Reçu.contains('\n') && t.elapsed() < ms) {
            if (!m_P.waitForReadyRead(200) && m_P.state() == QProcess::NotRunning) break;
            m_Reçu += m_P.readAllStandardOutput();
        }
        // Picks up what was written just before the helper ended, which the loop leaves unread
        // when it breaks.
        m_Reçu += m_P.readAllStandardOutput();
        const qsizetype i = m_Reçu.indexOf('\n');
        // Without a line break, after the delay or the helper's end, what came is returned as it
        // is, perhaps empty, and the comparison with the expected answer fails. What follows a
        // line break is kept for the next call.
        const QByteArray ligne = i < 0 ? m_Reçu : m_Reçu.left(i);
        m_Reçu = i < 0 ? QByteArray() : m_Reçu.mid(i + 1);
        return ligne.trimmed();
    }
    void Envoie(const QByteArray& ordre) {
        m_P.write(ordre + "\n");
        m_P.waitForBytesWritten(2000);
    }
    // One order at a time: the answer read is the oldest one waiting, so an order given with
    // Envoie needs its own fn_Réponse before the next request.
    QByteArray fn_Demande(const QByteArray& ordre) {
        Envoie(ordre);
        return fn_Réponse();
    }

private:
    QProcess m_P;
    QByteArray m_Reçu;
};

}  // namespace

TEST_F(Téléphones, UnNavigateurSuitLaPartie) {
    // Yellow digits on white on the board: the page keeps its own contrast.
    Ouvre(
        QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n[FONDR]255\r\n[FONDV]255\r\n[FONDB]255\r\n[POLICER]255\r\n"
                       "[POLICEV]255\r\n[POLICEB]000\r\n"));
    const int port = Diffuse();
    Commence(true);
    Navigateur n(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    ASSERT_EQ(n.fn_Réponse(), "PRET");
    // Captures by reference, so each call describes the board as it is at that moment; it has to
    // be called after the change and not before.
    auto attendu = [&](const QString& carte) { return fn_ÉtatAttendu(*c, *t, carte); };
    for (int k : {7, 45, 88}) c->pointe_cellule(k, 1);
    EXPECT_EQ(t->Etiq_Chiffres->text(), QStringLiteral("88"));
    EXPECT_EQ(n.fn_Demande(attendu(QString())), "OK");
    // The announcement is checked apart from the display, because it can be wrong while the marks
    // are right, as in the cancellation below.
    EXPECT_EQ(n.fn_Demande("ANNONCE Numéro 88"), "OK");
    EXPECT_EQ(n.fn_Demande("CONTRASTE #ffffff"), "OK");
    m_Messages.réponses.enqueue(Réponse::Oui);
    c->pointe_cellule(88, 2);  // cancelled: it leaves the page, said as cancelled
    EXPECT_EQ(n.fn_Demande(attendu(QString())), "OK");
    EXPECT_EQ(n.fn_Demande("ANNONCE Numéro 88 annulé"), "OK");
    c->Choisis_Carte(0, 0);
    fn_Pièces(*c).Btn_Afficher->click();
    EXPECT_EQ(n.fn_Demande(attendu(QStringLiteral("Carte n°0001"))), "OK");
    EXPECT_EQ(n.fn_Demande("ANNONCE Numéro 88 annulé"), "OK");  // showing a card draws nothing
    // Dark digits on a dark background: still readable.
    fn_ÉcrisTexte(G_CheminRessources + QStringLiteral("apparence.txt"),
                  QStringLiteral("[SUSPENS]0\r\n[FONDR]000\r\n[FONDV]000\r\n[FONDB]064\r\n[POLICER]000\r\n"
                                 "[POLICEV]000\r\n[POLICEB]128\r\n"));
    G_Transfert = QStringLiteral("V");
    fn_Pièces(*c).Btn_Paramètres->click();
    // Whether the card stays on the board after a change of appearance is not what this test
    // decides; the button's label, "Masquer" while a card is shown, tells which to expect.
    const bool montrée = fn_Pièces(*c).Btn_Afficher->text() == QStringLiteral("Masquer");
    EXPECT_EQ(n.fn_Demande(attendu(montrée ? QStringLiteral("Carte n°0001") : QString())), "OK");
    // The dark background is 0, 0, 64, hence #000040; the digits' own colour is not passed, since
    // the page chooses a readable one.
    EXPECT_EQ(n.fn_Demande("CONTRASTE #000040"), "OK");
    // The service stopped: the page says so and marks its numbers; started again on the same port, it
    // catches up by itself.
    fn_Pièces(*c).coche_Téléphones->click();
    EXPECT_EQ(n.fn_Demande("ARRET"), "OK");
    // The port field was not touched, so the service comes back at the address the page is already
    // trying.
    fn_Pièces(*c).coche_Téléphones->click();
    ASSERT_TRUE(fn_Pièces(*c).coche_Téléphones->isChecked());
    for (int k : {3, 60}) c->pointe_cellule(k, 1);
    // The two marks made after the restart also removed the card from the board, so the page must
    // show the new numbers and no card.
    EXPECT_EQ(n.fn_Demande(attendu(QString())), "OK");
    EXPECT_EQ(n.fn_Demande("FIN"), "OK");
}

// The same page served as a static file by the association's broker (two brokers bridged: the console
// publishes to the first, a page follows each), the broker stopped and started again mid-game.
TEST_F(Téléphones, UnNavigateurSuitLaPartieDepuisChezSoiParLeServeurMQTT) {
    // The relay is built from the first broker, which must exist before it; it is also declared
    // after it and so destroyed first.
    CourtierMQTT origine;
    ASSERT_TRUE(origine.erreur.isEmpty()) << origine.erreur.toStdString();
    CourtierMQTT relais(&origine);
    ASSERT_TRUE(relais.erreur.isEmpty()) << relais.erreur.toStdString();
    const QString page = fn_DossierInstallé() + QStringLiteral("/internet/page/");
    // Each broker serves its own copy of the page, so each browser loads the page and follows the
    // game from the same place.
    for (const CourtierMQTT* k : {&origine, &relais})
        for (const QString& f : {QStringLiteral("index.html"), QStringLiteral("mqtt.min.js")})
            ASSERT_TRUE(QFile::copy(page + f, k->dossier + QStringLiteral("/page/") + f)) << f.toStdString();
    Ouvre();
    Commence(true);
    RéglagesInternet r = origine.fn_RéglagesConsole();
    // The console's own phone service stays off here: what the pages show can have come through
    // the brokers alone.
    c->Applique_Internet(r, true);
    auto url = [](const CourtierMQTT& k) {
        // The first argument fills both places marked %1, as the page and its WebSocket share one
        // port; the second gives the root of the topics.
        return QStringLiteral("http://127.0.0.1:%1/index.html?serveur=ws://127.0.0.1:%1/&racine=%2")
            .arg(k.portWsClair)
            .arg(CourtierMQTT::k_Racine);
    };
    Navigateur près(url(origine)), loin(url(relais));
    ASSERT_EQ(près.fn_Réponse(), "PRET");
    ASSERT_EQ(loin.fn_Réponse(), "PRET");
    auto attendu = [&](const QString& carte) { return fn_ÉtatAttendu(*c, *t, carte); };
    for (int k : {7, 45, 88}) c->pointe_cellule(k, 1);
    // The same expected state is asked of both pages; the far one proves that the message also
    // crossed the bridge.
    for (Navigateur* n : {&près, &loin}) EXPECT_EQ(n->fn_Demande(attendu(QString())).toStdString(), "OK");
    m_Messages.réponses.enqueue(Réponse::Oui);
    c->pointe_cellule(88, 2);
    c->Choisis_Carte(0, 0);
    fn_Pièces(*c).Btn_Afficher->click();
    for (Navigateur* n : {&près, &loin})
        EXPECT_EQ(n->fn_Demande(attendu(QStringLiteral("Carte n°0001"))).toStdString(), "OK");
    // The first broker stopped: the page on it says so; the game goes on; both catch up once it is back.
    origine.Arrête();
    // Asked of the page on the stopped broker alone, since it is the one that has lost its server.
    EXPECT_EQ(près.fn_Demande("COUPURE").toStdString(), "OK");
    // Marked while the first broker is down, so neither page can have them before the restart; the
    // check after it shows that nothing was lost.
    for (int k : {3, 60}) c->pointe_cellule(k, 1);
    ASSERT_TRUE(origine.Démarre()) << origine.erreur.toStdString();
    for (Navigateur* n : {&près, &loin}) EXPECT_EQ(n->fn_Demande(attendu(QString())).toStdString(), "OK");
    for (Navigateur* n : {&près, &loin}) EXPECT_EQ(n->fn_Demande("FIN").toStdString(), "OK");
}

namespace {

// What "Mes cartes" should show of the cards followed, from the console's own game: the marks and
// counts from its table of drawn numbers, the rank from its full rows, the banner from the ranks
// reached since the last change. The page's rules are its own; these are the console's.
class MesCartesAttendues {
public:
    // The card lines are filed under their first four characters, the card's number. They must be
    // those written to the game's card file, or the marks worked out would belong to other cards.
    MesCartesAttendues(const QStringList& lignes, const QStringList& numéros) : m_Numéros(numéros) {
        for (const QString& l : lignes) m_Lignes.insert(l.left(4), l);
    }
    // After a change of the game; nouvellePartie forgets the ranks told. Without the banner, only the
    // cards and the notice are compared.
    QByteArray fn_Ordre(const Partie& p, bool nouvellePartie = false, bool bannière = true) {
        // To be called once for each change the page sees: it compares the ranks with those of the
        // previous call and then replaces them, so an extra or missing call would shift the banner
        // and the vibrations.
        if (nouvellePartie) m_Annoncés.clear();
        static const QString rangs[] = {QString(), QStringLiteral("une ligne"), QStringLiteral("deux lignes"),
                                        QStringLiteral("carton plein")};
        QJsonArray cartes;
        QStringList annonces;
        bool tombée = false;
        for (const QString& numéro : m_Numéros) {
            // A negative index means that the card is not in the game; it is reported and skipped,
            // as there would be nothing to compare.
            const int i = p.fn_IndiceCarte(numéro);
            EXPECT_GE(i, 0) << numéro.toStdString();
            if (i < 0) continue;
            const CarteJeu& k = p.fn_Carte(i);
            const Carton carton = *fn_LisLigneCarton(m_Lignes.value(numéro));
            QJsonArray marques;
            bool proche = false;
            // Goes through the card row by row. A mark is the cell's index from 0, so row 2,
            // column 3 gives 9 + 3 - 1 = 11, and a row with exactly one number missing makes the
            // card close to its next rank.
            for (int r = 1; r <= 3; ++r) {
                int manque = 0;
                for (int col = 1; col <= 9; ++col) {
                    const int n = carton.fn_Case(fn_IndiceCase(r, col));
                    if (n > 0 && p.Numéros_Tirés()[static_cast<std::size_t>(n)] > 0)
                        marques.append((r - 1) * 9 + col - 1);
                    else if (n > 0)
                        ++manque;
                }
                proche = proche || manque == 1;
            }
            proche = proche && k.pleines < 3;
            // At two full rows, one number from the full card is the console's "Proche" at 14.
            if (k.pleines == 2) {
                // Two full rows are 10 numbers, so a third row short of one makes 14. The rule by
                // rows and the console's rule by count must agree here.
                EXPECT_EQ(proche, k.trouvés == 14);
            }
            // The text joins the rank and the warning when both apply: one full row and another at
            // four of five gives "Une ligne · Plus qu'un numéro".
            QString état = QStringList{QString(), QStringLiteral("Une ligne"), QStringLiteral("Deux lignes"),
                                       QStringLiteral("Carton plein")}[k.pleines];
            if (proche)
                état += (état.isEmpty() ? QString() : QStringLiteral(" · ")) + QStringLiteral("Plus qu'un numéro");
            cartes.append(QJsonObject{{QStringLiteral("numero"), numéro},
                                      {QStringLiteral("compte"), QStringLiteral("%1 / 15").arg(k.trouvés)},
                                      {QStringLiteral("etat"), état},
                                      {QStringLiteral("marques"), marques}});
            // The rank is compared with the one last told. A rise is announced; a fall matters
            // just for a card named in the present banner, as that banner is no longer true.
            const int avant = m_Annoncés.value(numéro, 0);
            if (k.pleines > avant)
                annonces << QStringLiteral("Carte %1 : %2 ! Annoncez-la dans la salle.").arg(numéro, rangs[k.pleines]);
            if (k.pleines < avant && m_Nommées.contains(numéro)) tombée = true;
            // Stored after a fall too, so a line that is cancelled and marked again goes 1, 0, 1
            // and is announced twice.
            m_Annoncés.insert(numéro, k.pleines);
        }
        if (!annonces.isEmpty()) {
            // Several cards that rise with the same number share one banner, a line for each, and
            // count as one vibration. New announcements win over a fall in the same change.
            m_Alerte = annonces.join(u'\n');
            m_Nommées.clear();
            // "Carte " takes six characters, so the four that follow are the card's number.
            for (const QString& a : annonces) m_Nommées << a.mid(6, 4);
            ++m_Vibrations;
        } else if (tombée || nouvellePartie) {
            m_Alerte.clear();
            m_Nommées.clear();
        }
        // A null notice is part of the comparison: the page must show none while its cards belong
        // to the game in progress.
        QJsonObject o{{QStringLiteral("cartes"), cartes}, {QStringLiteral("avis"), QJsonValue()}};
        if (bannière) {
            o.insert(QStringLiteral("alerte"), m_Alerte);
            o.insert(QStringLiteral("vibrations"), m_Vibrations);
        }
        return "MES " + QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    void Retire(const QString& numéro) {
        m_Numéros.removeAll(numéro);
        // Removing a card named in the banner clears all of it, even if it also named another
        // card; a banner about other cards stays.
        if (m_Nommées.contains(numéro)) {
            m_Alerte.clear();
            m_Nommées.clear();
        }
    }
    // A page reopened counts its vibrations from nothing; the banner is empty until the next rank.
    void Rouvre() {
        // The ranks already told are kept on purpose: a line completed before the reopening must
        // not be announced again.
        m_Vibrations = 0;
        m_Alerte.clear();
        m_Nommées.clear();
    }

private:
    QStringList m_Numéros;
    QHash<QString, QString> m_Lignes;
    // The rank last seen for each card, as a number of full rows from 0 to 3; an absent card
    // counts as 0.
    QHash<QString, int> m_Annoncés;
    // The numbers of the cards in the current banner, emptied with it each time.
    QStringList m_Nommées;
    QString m_Alerte;
    int m_Vibrations = 0;
};

// The order holds the notice alone, without cards or banner.
QByteArray fn_Avis(const QString& texte) {
    return "MES " + QJsonDocument(QJsonObject{{QStringLiteral("avis"), texte}}).toJson(QJsonDocument::Compact);
}

}  // namespace

TEST_F(Téléphones, MesCartesSuiventUnePartieDeLOrdinateur) {
    Ouvre();
    // The lines are kept because the expected marks are computed from them while the console reads
    // the same cards from the file.
    const QStringList lignes = fn_CartesAuHasard(30, 34);
    fn_ÉcrisFichierCartons(G_CheminCartons + QStringLiteral("Soir.dat"), lignes);
    const int port = Diffuse();
    Commence();
    Navigateur n(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    ASSERT_EQ(n.fn_Réponse(), "PRET");
    // Typed as a player would: with or without the zeros, a card not in the game, a slip of the finger.
    EXPECT_EQ(n.fn_Demande("TAPE 3 0007 12 abc 18 0025 30 9999"),
              "OK « abc » n'est pas un numéro de carte. Carte 9999 : Cette carte n'est pas dans la partie en cours.");
    MesCartesAttendues attendu(lignes, {QStringLiteral("0003"), QStringLiteral("0007"), QStringLiteral("0012"),
                                        QStringLiteral("0018"), QStringLiteral("0025"), QStringLiteral("0030")});
    EXPECT_EQ(n.fn_Demande(attendu.fn_Ordre(c->fn_Partie())), "OK");
    // Every draw of a whole game: each card through its line, two lines and full card.
    while (c->fn_Partie().fn_ResteÀTirer()) {
        Tire();
        const QByteArray ordre = attendu.fn_Ordre(c->fn_Partie());
        // Stops at the first difference: the expected state builds on the previous ones, so later
        // failures would say nothing new. The message gives how many numbers were drawn.
        ASSERT_EQ(n.fn_Demande(ordre), "OK") << c->fn_Partie().fn_Tirés().size() << " " << ordre.constData();
    }
    EXPECT_EQ(n.fn_Demande("FIN"), "OK");
}

TEST_F(Téléphones, MesCartesÀLaMainAnnuléesCoupéesRouvertes) {
    Ouvre();
    const QStringList lignes = fn_CartesAuHasard(30, 35);
    fn_ÉcrisFichierCartons(G_CheminCartons + QStringLiteral("Soir.dat"), lignes);
    const int port = Diffuse();
    Commence(true);
    Navigateur n(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    ASSERT_EQ(n.fn_Réponse(), "PRET");
    const QStringList suivies{QStringLiteral("0001"), QStringLiteral("0002")};
    ASSERT_EQ(n.fn_Demande("TAPE 1 2"), "OK");
    MesCartesAttendues attendu(lignes, suivies);
    // The first row of card 1 drawn by hand: its line, then cancelled, then marked again.
    const Carton un = *fn_LisLigneCarton(lignes[0]);
    // Empty cells hold 0 and are left out, so these are the numbers alone; the third is the one
    // cancelled and marked again below.
    std::vector<int> rangée;
    for (int col = 1; col <= 9; ++col)
        if (const int v = un.fn_Case(fn_IndiceCase(1, col)); v > 0) rangée.push_back(v);
    for (int v : rangée) {
        c->pointe_cellule(v, 1);
        // The order is worked out after each mark, which keeps the expected vibrations in step
        // with the page.
        ASSERT_EQ(n.fn_Demande(attendu.fn_Ordre(c->fn_Partie())), "OK") << v;
    }
    m_Messages.réponses.enqueue(Réponse::Oui);
    c->pointe_cellule(rangée[2], 2);
    // The row is one short again: the rank falls from 1 to 0, the banner naming the card goes, and
    // the next mark must bring it back with another vibration.
    ASSERT_EQ(n.fn_Demande(attendu.fn_Ordre(c->fn_Partie())), "OK");
    c->pointe_cellule(rangée[2], 1);
    ASSERT_EQ(n.fn_Demande(attendu.fn_Ordre(c->fn_Partie())), "OK");

    // The Wi-Fi gone for 30 s while three numbers are marked: the marks catch up without a reload.
    const Carton deux = *fn_LisLigneCarton(lignes[1]);
    // Sent without waiting, because the answer comes when the network is back, after 30 s, and the
    // marks have to be made in the meantime.
    n.Envoie("WIFI 30");
    // Leaves the cut time to take effect, so that the first mark does not slip through before it.
    QThread::msleep(2000);
    // Numbers already drawn with the first card are skipped, as they are marked already.
    for (int col = 1; col <= 9; ++col)
        if (const int v = deux.fn_Case(fn_IndiceCase(2, col));
            v > 0 && c->fn_Partie().Numéros_Tirés()[static_cast<std::size_t>(v)] == 0)
            c->pointe_cellule(v, 1);
    ASSERT_EQ(n.fn_Réponse(40000), "OK");
    // One call covers all the marks made during the cut, since the page sees them as a single
    // change and vibrates at most once for them.
    ASSERT_EQ(n.fn_Demande(attendu.fn_Ordre(c->fn_Partie())), "OK");

    // Opened again: the cards come back from the phone itself.
    ASSERT_EQ(n.fn_Demande("RECHARGE"), "OK");
    // The page restarts its count of vibrations, so the expected one restarts as well, before the
    // next comparison.
    attendu.Rouvre();
    ASSERT_EQ(n.fn_Demande(attendu.fn_Ordre(c->fn_Partie())), "OK");
    ASSERT_EQ(n.fn_Demande("CLIQUE Retirer la carte 0002"), "OK");
    attendu.Retire(QStringLiteral("0002"));
    ASSERT_EQ(n.fn_Demande(attendu.fn_Ordre(c->fn_Partie())), "OK");

    // Twelve cards at most, whole on the screen held upright, sideways and at 200 %.
    EXPECT_EQ(n.fn_Demande("TAPE 3 4 5 6 7 8 9 10 11 12 13 14"), "OK Pas plus de 12 cartes sur un téléphone.");
    for (const char* taille : {"TAILLE 360 740 1", "TAILLE 740 360 1", "TAILLE 360 740 2", "TAILLE 740 360 2"})
        EXPECT_EQ(n.fn_Demande(taille), "OK") << taille;

    // A new game with the same cards: the page says so and the player chooses.
    m_Messages.réponses.enqueue(Réponse::Oui);
    fn_Pièces(*c).btn_Nouveau->click();
    ASSERT_EQ(n.fn_Demande(fn_Avis(QStringLiteral("Vos cartes ont été ajoutées pendant une partie précédente."))),
              "OK");
    // Keeping the cards answers the notice. The short order that follows checks that it is gone
    // and that no banner from the old game remains.
    ASSERT_EQ(n.fn_Demande("CLIQUE garder-cartes"), "OK");
    ASSERT_EQ(n.fn_Demande("MES {\"avis\":null,\"alerte\":\"\"}"), "OK");

    // Another card file on the same service: the page says so; kept, the cards are looked up in it.
    c->close();
    c.reset();
    Ouvre();
    const QStringList autres = fn_CartesAuHasard(30, 36);
    fn_ÉcrisFichierCartons(G_CheminCartons + QStringLiteral("Soir.dat"), autres);
    // The port is passed on so that the page finds the new service at the address it already has.
    Diffuse(port);
    Commence(true);
    ASSERT_EQ(n.fn_Demande(fn_Avis(QStringLiteral("Vos cartes viennent d'un autre fichier de cartes que celui de la "
                                                  "partie en cours : elles n'y sont peut-être pas."))),
              "OK");
    ASSERT_EQ(n.fn_Demande("CLIQUE garder-cartes"), "OK");
    // The twelve cards left on the phone from before: 0001, then 0003 to 0013, without the removed
    // 0002 and the refused 0014.
    QStringList douze{QStringLiteral("0001")};
    for (int k = 3; k <= 13; ++k) douze << QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
    MesCartesAttendues dansLAutre(autres, douze);
    const Carton premier = *fn_LisLigneCarton(autres[0]);
    // The first number found on card 0001 of the new file. One mark is enough to tell whether the
    // page looks the cards up in this file or still in the old one.
    for (int k = 1; k <= k_NbCases; ++k)
        if (premier.fn_Case(k) > 0) {
            c->pointe_cellule(premier.fn_Case(k), 1);
            break;
        }
    // The banner is left out, as this expectation counts its vibrations from 0 while the page has
    // been counting since it was reopened.
    ASSERT_EQ(n.fn_Demande(dansLAutre.fn_Ordre(c->fn_Partie(), false, false)), "OK");
    EXPECT_EQ(n.fn_Demande("FIN"), "OK");
}
