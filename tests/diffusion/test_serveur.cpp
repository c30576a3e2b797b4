/*
 * Runs the phones' HTTP server inside the test process and talks to it mostly through raw sockets,
 * so that statuses, headers, streams, refusals and closures are checked as a client sees them. The
 * Serveur fixture starts the server on a free port and publishes a first, empty draw; each later
 * Publie raises the sequence number and keeps the snapshot in m_Dernier, to which replies are
 * compared. Démarre must therefore come before Publie or fn_Ouvre. Different loopback source
 * addresses stand for different phones, because some limits count per address. Other tests check
 * start-up errors, port and Host texts and the local addresses.
 */
#include "client_http.h"
#include "diffusion/adresses.h"
#include "diffusion/serveur.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <cstring>

namespace {

ÉtatTirage fn_État(std::vector<int> tirés, const QString& libellé = QStringLiteral("Amicale laïque")) {
    ÉtatTirage e;
    e.tirés = std::move(tirés);
    e.libellé = libellé;
    return e;
}

class Serveur : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free one, read back with fn_Port, so that runs side by side do
    // not collide. Publishing at once gives /etat and /flux something to serve, as sequence 1.
    void Démarre(const LimitesServeur& limites = {}) {
        QString erreur;
        m_Serveur = ServeurTéléphones::fn_Démarre(QStringLiteral("127.0.0.1"), 0, &erreur, limites);
        ASSERT_TRUE(m_Serveur) << erreur.toStdString();
        m_Port = m_Serveur->fn_Port();
        Publie({});
    }
    // The number goes up before use, so it does not repeat within a test. The same snapshot goes
    // to the server and to m_Dernier: what a client receives can be compared with it byte for
    // byte.
    void Publie(std::vector<int> tirés, const QString& libellé = QStringLiteral("Amicale laïque")) {
        m_Dernier = fn_Instantané(fn_État(std::move(tirés), libellé), ++m_Séquence);
        m_Serveur->Publie(m_Dernier);
    }
    // Waits until the server counts that many phones.
    bool fn_Téléphones(int n, int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (m_Serveur->fn_NbTéléphones() == n) return true;
            QThread::msleep(20);
        }
        return m_Serveur->fn_NbTéléphones() == n;
    }
    // gtest calls this before the fixture's members are destroyed, so the clients hang up while
    // the server still runs, unless the test has already reset it.
    void TearDown() override {
        for (int& fd : m_Ouverts) Ferme(fd);
    }
    // The descriptor is recorded even when the connection failed, so the caller checks the value.
    // A small rcvbuf makes the client's side fill up sooner, which the test of a phone that stops
    // reading relies on.
    int fn_Ouvre(const char* source, int rcvbuf = 0) {
        m_Ouverts.push_back(fn_Connecte(m_Port, source, rcvbuf));
        return m_Ouverts.back();
    }

    std::unique_ptr<ServeurTéléphones> m_Serveur;
    std::shared_ptr<const Instantané> m_Dernier;
    quint64 m_Séquence = 0;
    int m_Port = 0;
    // Kept in the order of opening: tests find their connections by position, the first one at 0
    // or the silent clients from 8 on.
    std::vector<int> m_Ouverts;
};

// Ends with the blank line that completes the request, and does not ask for closing, since the
// stream is meant to last.
QByteArray fn_RequêteFlux() { return "GET /flux HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n\r\n"; }

}  // namespace

TEST_F(Serveur, ChaqueRoute) {
    Démarre();
    Publie({12, 40});
    QFile page(QStringLiteral(":/telephones/telephone.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();

    struct Cas {
        QByteArray méthode, chemin;
        int statut;
        QByteArray type;
    };
    // Paths are matched as sent, without decoding: /%65tat would decode to /etat, yet gets 404. A
    // query string does not change the route, so /?x=1 gives the page.
    const Cas cas[] = {
        {"GET", "/", 200, "text/html; charset=utf-8"},
        {"GET", "/?x=1", 200, "text/html; charset=utf-8"},
        {"HEAD", "/", 200, "text/html; charset=utf-8"},
        {"GET", "/etat", 200, "application/json; charset=utf-8"},
        {"HEAD", "/flux", 200, "text/event-stream; charset=utf-8"},
        {"GET", "/favicon.ico", 404, "text/plain; charset=utf-8"},
        {"GET", "/etat/", 404, ""},
        {"GET", "/../../etc/passwd", 404, ""},
        {"GET", "/telephone.html", 404, ""},
        {"GET", "/%00", 404, ""},
        {"GET", "/etat%00.json", 404, ""},
        {"GET", "/%65tat", 404, ""},
        {"POST", "/", 405, "text/plain; charset=utf-8"},
        {"PUT", "/etat", 405, ""},
        {"DELETE", "/flux", 405, ""},
        {"OPTIONS", "/", 405, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.méthode + " " + c.chemin).constData());
        const QByteArray r = fn_Get(m_Port, c.chemin, c.méthode);
        EXPECT_EQ(fn_Statut(r), c.statut) << r.left(200).constData();
        if (!c.type.isEmpty()) {
            EXPECT_EQ(fn_Entête(r, "Content-Type"), c.type);
        }
        if (c.statut == 405) {
            EXPECT_EQ(fn_Entête(r, "Allow"), "GET, HEAD");
        }
        if (c.méthode == "HEAD") {
            EXPECT_TRUE(fn_Corps(r).isEmpty());
        }
        if (c.statut == 200) {
            EXPECT_EQ(fn_Entête(r, "Cache-Control"), "no-store");
        }
    }
    const QByteArray racine = fn_Get(m_Port, "/");
    EXPECT_EQ(fn_Corps(racine), html);
    EXPECT_TRUE(fn_Entête(racine, "Content-Security-Policy").contains("default-src 'none'"));
    EXPECT_TRUE(fn_Entête(racine, "Set-Cookie").isEmpty());
    EXPECT_EQ(fn_Corps(fn_Get(m_Port, "/etat")), m_Dernier->json);
    // A request that carries a body is refused: the page sends nothing.
    EXPECT_EQ(fn_Statut(fn_Requête(
                  m_Port, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello")),
              400);
}

// No server is started: the embedded page is searched as text, so a forbidden word fails the test
// even inside a comment of the page.
TEST_F(Serveur, LaPageNeChargeRienDAilleursEtNEnvoieRien) {
    QFile page(QStringLiteral(":/telephones/telephone.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    for (const char* interdit :
         {"http:", "https:", "//", "<form", "<a ", "<link", "<img", "<iframe", "cookie", "method=\"post\"", "@import",
          "fetch(", "sendBeacon", "WebSocket", "sessionStorage", "indexedDB", "window.open", "location.href"}) {
        // A bare // may also open a script comment, so only one right after a double quote, as in
        // an address without a scheme, is refused.
        if (QByteArray(interdit) == "//") {
            EXPECT_FALSE(html.contains(QStringLiteral("\"//"))) << interdit;
        } else {
            EXPECT_FALSE(html.contains(QLatin1String(interdit), Qt::CaseInsensitive)) << interdit;
        }
    }
    // It asks this server for the state and for cards, nothing else; the player's list stays on the phone.
    const QRegularExpression demande(QStringLiteral("\\.open\\(([^)]*)\\)"));
    // Collected in the order of the source, so the comparison fixes both the requests and their
    // order; a third call to .open would fail it.
    QStringList demandes;
    for (auto i = demande.globalMatch(html); i.hasNext();) demandes << i.next().captured(1);
    EXPECT_EQ(demandes,
              (QStringList{QStringLiteral("\"GET\", \"/carte/\" + numero"), QStringLiteral("\"GET\", \"/etat\"")}));
    EXPECT_EQ(html.count(QStringLiteral(".send(")), 2);
    EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"fr\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"annonce\" aria-live=\"assertive\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"alerte\" role=\"alert\" aria-live=\"assertive\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("(reconnexion…)")));
}

TEST_F(Serveur, LeFluxDonneLÉtatPuisChaqueChangement) {
    Démarre();
    Publie({33});
    int fd = fn_Ouvre("127.0.0.1");
    ASSERT_TRUE(fn_Envoie(fd, fn_RequêteFlux()));
    QByteArray reçu = fn_LisJusquà(fd, m_Dernier->json, 3000);
    EXPECT_TRUE(reçu.contains("text/event-stream")) << reçu.constData();
    // The event-stream field that tells the browser to wait 2 s before it reconnects.
    EXPECT_TRUE(reçu.contains("retry: 2000"));
    ASSERT_TRUE(reçu.contains(m_Dernier->évènement)) << reçu.constData();
    EXPECT_TRUE(fn_Téléphones(1, 2000));
    Publie({33, 7});
    reçu = fn_LisJusquà(fd, m_Dernier->json, 3000);
    EXPECT_TRUE(reçu.contains(m_Dernier->json)) << reçu.constData();
    // Longer than the request time: a phone that follows stays, kept alive, and still gets the next number.
    reçu = fn_Lis(fd, 6500);
    EXPECT_TRUE(reçu.contains("event: battement")) << reçu.constData();
    Publie({33, 7, 81});
    reçu = fn_LisJusquà(fd, m_Dernier->json, 3000);
    EXPECT_TRUE(reçu.contains(m_Dernier->json)) << reçu.constData();
    Ferme(fd);
    EXPECT_TRUE(fn_Téléphones(0, 5000));
}

TEST_F(Serveur, EnTêteDe64KoRefuséMémoireBornée) {
    Démarre();
    const QByteArray énorme = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Remplissage: " + QByteArray(64 * 1024, 'a') +
                              "\r\nConnection: close\r\n\r\n";
    const QByteArray r = fn_Requête(m_Port, énorme);
    // The refusal may be a status or a bare close with no reply, which fn_Statut gives as 0.
    EXPECT_TRUE(fn_Statut(r) == 431 || fn_Statut(r) == 413 || fn_Statut(r) == 0) << r.left(100).constData();
    EXPECT_NE(fn_Statut(r), 200);
    // Sixty at once, from fifteen addresses: the server keeps a few KB for each, never their 64 KB.
    [[maybe_unused]] const long avant = fn_MémoireKo();
    std::vector<int> fds;
    for (int i = 0; i < 60; ++i) {
        // Four connections for each source, so that the limit per address does not refuse them
        // first: 60 / 4 gives the 15 addresses.
        const QByteArray source = "127.0.0." + QByteArray::number(2 + i / 4);
        fds.push_back(fn_Ouvre(source.constData()));
        // Cuts the final blank line, four bytes, so the header never ends and the server has to
        // give up on an unfinished request. The result is not checked, as the server may close in
        // mid-send.
        fn_Envoie(fds.back(), énorme.left(énorme.size() - 4));
    }
    // Keeping all the headers whole would cost 60 × 64 = 3840 KB, above the 3072 KB of growth
    // allowed below.
    for (int fd : fds) EXPECT_TRUE(fn_FerméeDans(fd, 3000));
#ifndef __SANITIZE_ADDRESS__
    // (AddressSanitizer keeps freed memory in quarantine: the resident size says nothing there.)
    EXPECT_LT(fn_MémoireKo() - avant, 3 * 1024);
#endif
    EXPECT_EQ(fn_Statut(fn_Get(m_Port, "/etat")), 200);
}

TEST_F(Serveur, RequêteLenteFermée) {
    Démarre();
    int fd = fn_Ouvre("127.0.0.2");
    ASSERT_GE(fd, 0);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(fn_Envoie(fd, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n"));  // and nothing more
    EXPECT_TRUE(fn_FerméeDans(fd, 9000));
    // Between 4 and 9 s: the server gave the client its time, then closed.
    EXPECT_GE(t.elapsed(), 4000);
    EXPECT_LT(t.elapsed(), 9000);
}

TEST_F(Serveur, QuatreConnexionsParAdresse) {
    Démarre();
    // Open and silent: a connection counts against its address without having sent any request.
    for (int i = 0; i < 4; ++i) ASSERT_GE(fn_Ouvre("127.0.0.2"), 0);
    // The system may complete the connection before the server refuses it, so both a failed
    // connect and a quick close are accepted.
    const int cinquième = fn_Ouvre("127.0.0.2");
    // The fifth from the same address is closed at once, and counted; other addresses are served.
    EXPECT_TRUE(cinquième < 0 || fn_FerméeDans(cinquième, 2000));
    EXPECT_EQ(m_Serveur->fn_NbRefusés(), 1u);
    for (const char* autre : {"127.0.0.3", "127.0.0.9"})
        EXPECT_EQ(
            fn_Statut(fn_Requête(m_Port, "GET /etat HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", autre)),
            200);
    // One of the four leaves: its address may come back.
    Ferme(m_Ouverts[0]);
    // Leaves the server time to notice the closed socket and free the place.
    QThread::msleep(300);
    EXPECT_EQ(fn_Statut(fn_Requête(m_Port, "GET /etat HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n",
                                   "127.0.0.2")),
              200);
}

TEST_F(Serveur, NombreTotalDeConnexionsBorné) {
    // A bound of a thousand, 4 per address from 250 addresses; here both ends are in this process.
    rlimit l{};
    getrlimit(RLIMIT_NOFILE, &l);
    if (getuid() == 0) l.rlim_max = std::max<rlim_t>(l.rlim_max, 4096);  // root may raise its ceiling
    l.rlim_cur = std::min<rlim_t>(l.rlim_max, 4096);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &l), 0);
    // 1000 connections with both ends here take 2000 descriptors; the other 600 are margin for
    // whatever else the process has open.
    ASSERT_GE(l.rlim_cur, 2600u) << "trop peu de descripteurs de fichiers permis";
    LimitesServeur limites;
    limites.connexions = 1000;
    Démarre(limites);
    for (int i = 0; i < 1000; ++i) {
        // i / 4 goes from 0 to 249: 250 sources with four connections each, so the limit per
        // address is not passed.
        const QByteArray source = "127.0.0." + QByteArray::number(2 + i / 4);
        const int fd = fn_Ouvre(source.constData(), 4096);
        ASSERT_GE(fd, 0) << i;
        ASSERT_TRUE(fn_Envoie(fd, fn_RequêteFlux()));
    }
    ASSERT_TRUE(fn_Téléphones(1000, 10000));
    EXPECT_EQ(m_Serveur->fn_NbRefusés(), 0u);
    // One more is told at once, in words, that the service is full, and counted; the others go on.
    const QByteArray demande = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    QElapsedTimer t;
    t.start();
    // A source not used before, so only the total can be the reason for the refusal.
    const QByteArray r = fn_Requête(m_Port, demande, "127.0.1.1");
    EXPECT_LT(t.elapsed(), 1500);
    EXPECT_EQ(fn_Statut(r), 503);
    EXPECT_EQ(fn_Corps(r), QByteArray("Trop de téléphones suivent déjà le tirage : la page réessaiera d'elle-même "
                                      "dans quelques secondes.\n"));
    EXPECT_EQ(fn_Entête(r, "Retry-After"), "5");
    EXPECT_EQ(m_Serveur->fn_NbRefusés(), 1u);
    EXPECT_EQ(m_Serveur->fn_NbTéléphones(), 1000);
    // Some leave: the next one is served.
    for (int i = 0; i < 4; ++i) Ferme(m_Ouverts[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(fn_Téléphones(996, 3000));
    QThread::msleep(200);
    EXPECT_EQ(fn_Statut(fn_Requête(m_Port, "GET /etat HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n",
                                   "127.0.1.2")),
              200);
}

// Stopped, the service tells every phone that follows, so that the page marks its numbers as old.
TEST_F(Serveur, LArrêtEstDitAuxTéléphones) {
    Démarre();
    Publie({7});
    int fd = fn_Ouvre("127.0.0.2");
    ASSERT_TRUE(fn_Envoie(fd, fn_RequêteFlux()));
    ASSERT_TRUE(fn_LisJusquà(fd, m_Dernier->json, 3000).contains(m_Dernier->json));
    QElapsedTimer t;
    t.start();
    // Destroying the server must not drag on although a phone is still connected; the socket stays
    // open on this side, so the farewell can be read afterwards.
    m_Serveur.reset();
    EXPECT_LT(t.elapsed(), 1000);
    // The empty data line is needed: a browser discards an event that has no data field, and the
    // page would not hear of it.
    EXPECT_TRUE(fn_LisJusquà(fd, "event: arret", 2000).contains("event: arret\ndata:\n\n"));
    EXPECT_TRUE(fn_FerméeDans(fd, 2000));
}

// The page and its requests on one connection, one after the other.
TEST_F(Serveur, UneConnexionServiPlusieursDemandes) {
    Démarre();
    int fd = fn_Ouvre("127.0.0.2");
    // No request asks for closing. /carte/0001 is asked while no game is set, and even that
    // refusal must leave the connection open.
    for (const char* chemin : {"/", "/etat", "/carte/0001", "/etat"}) {
        SCOPED_TRACE(chemin);
        ASSERT_TRUE(fn_Envoie(fd, QByteArray("GET ") + chemin + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        // With the connection kept open, the end of a reply is known by its last characters: the
        // page's closing tag or the JSON's brace.
        const QByteArray r = fn_LisJusquà(fd, std::strcmp(chemin, "/") == 0 ? "</html>" : "}", 3000);
        EXPECT_NE(fn_Statut(r), 0);
        EXPECT_NE(fn_Entête(r, "Connection").toLower(), "close") << r.left(400).constData();
    }
}

TEST_F(Serveur, UnFluxQuiNeLitPlusEstFermé) {
    Démarre();
    // A receive buffer of 4096 bytes, so that a client which stops reading blocks the server's
    // sending after little data.
    int lent = fn_Ouvre("127.0.0.2", 4096);
    ASSERT_TRUE(fn_Envoie(lent, fn_RequêteFlux()));
    int suiveur = fn_Ouvre("127.0.0.3");
    ASSERT_TRUE(fn_Envoie(suiveur, fn_RequêteFlux()));
    ASSERT_TRUE(fn_Téléphones(2, 3000));
    // Big snapshots while the first phone reads nothing: its buffers fill, then it is closed.
    const QString long_libellé(3000, QChar(u'é'));
    QElapsedTimer t;
    t.start();
    int n = 0;
    // The label alone weighs 6000 bytes, 3000 é of two bytes each in UTF-8. The loop ends as soon
    // as either phone is gone, or after 12 s.
    while (t.elapsed() < 12000 && m_Serveur->fn_NbTéléphones() == 2) {
        Publie({(n++ % 90) + 1}, long_libellé + QString::number(n));
        // The other phone reads at each turn, which keeps its buffers from filling and spaces the
        // publications.
        fn_Lis(suiveur, 20);
    }
    EXPECT_TRUE(fn_Téléphones(1, 1000)) << m_Serveur->fn_NbTéléphones();
    EXPECT_TRUE(fn_FerméeDans(lent, 3000));
    Publie({1, 2, 3});
    EXPECT_TRUE(fn_LisJusquà(suiveur, m_Dernier->json, 3000).contains(m_Dernier->json));
}

TEST(ServeurDémarrage, PortOccupéOuAdresseAbsente) {
    QString erreur;
    auto premier = ServeurTéléphones::fn_Démarre(QStringLiteral("127.0.0.1"), 0, &erreur);
    ASSERT_TRUE(premier);
    const int port = premier->fn_Port();
    auto second = ServeurTéléphones::fn_Démarre(QStringLiteral("127.0.0.1"), port, &erreur);
    EXPECT_FALSE(second);
    EXPECT_EQ(erreur, QStringLiteral("Le port %1 est déjà utilisé sur l'adresse 127.0.0.1 par un autre programme.\n"
                                     "Choisissez un autre port (par exemple 8481) et cochez de nouveau la case.")
                          .arg(port));
    // This address means every interface, so it is refused rather than opening the service on all
    // networks at once.
    EXPECT_FALSE(ServeurTéléphones::fn_Démarre(QStringLiteral("0.0.0.0"), 0, &erreur));
    EXPECT_EQ(erreur, QStringLiteral("L'adresse « 0.0.0.0 » n'est pas une adresse de cet ordinateur."));
    EXPECT_FALSE(ServeurTéléphones::fn_Démarre(QStringLiteral("192.0.2.1"), 0, &erreur));
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("L'adresse 192.0.2.1 n'est plus celle de cet ordinateur")));
    // Only the address chosen: the same port is free on another loopback address.
    auto autre = ServeurTéléphones::fn_Démarre(QStringLiteral("127.0.0.2"), port, &erreur);
    EXPECT_TRUE(autre) << erreur.toStdString();
    // root may open ports below 1024, so the refusal can only be seen by an ordinary user.
    if (getuid() != 0) {
        EXPECT_FALSE(ServeurTéléphones::fn_Démarre(QStringLiteral("127.0.0.1"), 80, &erreur));
        EXPECT_TRUE(erreur.startsWith(QStringLiteral("Le port 80 est réservé au système.")));
    }
}

TEST(ServeurDémarrage, PortTapé) {
    struct Cas {
        const char* texte;
        bool bon;
    };
    // Spaces around are accepted and both ends of the range are tried; 84a0 must not be read as
    // 84.
    for (const Cas& c : {Cas{"8480", true}, Cas{" 1 ", true}, Cas{"65535", true}, Cas{"0", false}, Cas{"65536", false},
                         Cas{"", false}, Cas{"84a0", false}, Cas{"-1", false}}) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(fn_ErreurPort(QString::fromLatin1(c.texte)).isEmpty(), c.bon);
    }
    EXPECT_EQ(
        fn_ErreurPort(QStringLiteral("abc")),
        QStringLiteral("Le port « abc » ne convient pas : tapez un nombre entier de 1 à 65535 (8480 d'habitude)."));
}

TEST_F(Serveur, CinqCentsTéléphonesReçoiventChaqueNuméro) {
    Démarre();
    std::vector<int> ordre;
    // 53 and 90 share no factor, so each ball comes once: 1, 54, 17, 70 and so on.
    for (int i = 0; i < 90; ++i) ordre.push_back((i * 53) % 90 + 1);
    QStringList args{QStringLiteral(QUINOLA_CLIENTS_FLUX), QString::number(m_Port), QStringLiteral("500")};
    QStringList texteOrdre;
    for (int n : ordre) texteOrdre << QString::number(n);
    args << texteOrdre.join(u',');
    QProcess clients;
    clients.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    clients.start(QStringLiteral("/usr/bin/python3"), args);
    ASSERT_TRUE(clients.waitForStarted(5000));
    QByteArray sortie;
    QElapsedTimer t;
    t.start();
    // Stops also if the script ends early, so that a failure is reported without waiting the full
    // minute.
    while (!sortie.contains("PRET") && t.elapsed() < 60000 && clients.state() == QProcess::Running) {
        clients.waitForReadyRead(500);
        sortie += clients.readAllStandardOutput();
    }
    ASSERT_TRUE(sortie.contains("PRET")) << sortie.constData();
    EXPECT_EQ(m_Serveur->fn_NbTéléphones(), 500);
    std::vector<int> tirés;
    for (int n : ordre) {
        // Each snapshot holds the whole draw so far, one ball longer than the one before.
        tirés.push_back(n);
        Publie(tirés);
        QThread::msleep(10);
    }
    ASSERT_TRUE(clients.waitForFinished(90000));
    sortie += clients.readAllStandardOutput();
    EXPECT_EQ(clients.exitCode(), 0) << sortie.constData();
    EXPECT_TRUE(sortie.contains("OK 500")) << sortie.constData();
}

TEST(Adresses, LeRéseauDeLaSalleDAbordCetOrdinateurÀLaFin) {
    struct Cas {
        const char* nom;
        int rang;
    };
    // Wireless comes first, then Ethernet, then USB; virtual interfaces such as containers,
    // bridges and tunnels come last.
    for (const Cas& c : {Cas{"wlan0", 0}, Cas{"wlp2s0", 0}, Cas{"eth0", 1}, Cas{"enp3s0", 1}, Cas{"usb0", 2},
                         Cas{"rndis0", 2}, Cas{"docker0", 3}, Cas{"virbr0", 3}, Cas{"br-1a2b", 3}, Cas{"tun0", 3}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(fn_RangInterface(QString::fromLatin1(c.nom)), c.rang);
    }
    const QList<AdresseLocale> adresses = fn_AdressesLocales();
    ASSERT_FALSE(adresses.isEmpty());
    EXPECT_EQ(adresses.last().adresse, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(adresses.last().libellé, QStringLiteral("Cet ordinateur seulement (127.0.0.1)"));
    for (qsizetype i = 0; i + 1 < adresses.size(); ++i) EXPECT_NE(adresses[i].adresse, QStringLiteral("127.0.0.1"));
}

namespace {

// Two cards easy to tell apart: the first fills the 14 even squares, from 1 in square 0 to 27 in
// square 26, the second holds 45 alone in square 4.
std::shared_ptr<const CartesPartie> fn_DeuxCartes() {
    CasesCarte a{}, b{};
    for (int k = 0; k < 27; k += 2) a[static_cast<std::size_t>(k)] = k + 1;
    b[4] = 45;
    return fn_CartesPartie({{42, a}, {350, b}}, QStringLiteral("partie 1"));
}

}  // namespace

TEST_F(Serveur, UneCarteDeLaPartieEtRienDAutre) {
    Démarre();
    EXPECT_EQ(fn_Statut(fn_Get(m_Port, "/carte/0042")), 404);  // no game yet
    const auto cartes = fn_DeuxCartes();
    m_Serveur->Règle_Cartes(cartes);
    const QByteArray inconnue = R"({"erreur":"Cette carte n'est pas dans la partie en cours."})";
    struct Cas {
        QByteArray méthode, chemin;
        int statut;
        QByteArray corps;
    };
    // 42 and 0042 name the same card, but 00042 is refused for its five digits, though its value
    // is the same. 4%32 would decode to 42 and is refused, as paths are not decoded. /carte
    // without its final slash is no card route and gets the plain text 404.
    const Cas cas[] = {
        {"GET", "/carte/0042", 200, cartes->réponses.value(42)},
        {"GET", "/carte/42", 200, cartes->réponses.value(42)},
        {"GET", "/carte/0350", 200, cartes->réponses.value(350)},
        {"HEAD", "/carte/0350", 200, ""},
        {"GET", "/carte/0043", 404, inconnue},
        {"GET", "/carte/9999", 404, inconnue},
        {"GET", "/carte/", 404, inconnue},
        {"GET", "/carte/00042", 404, inconnue},
        {"GET", "/carte/4%32", 404, inconnue},
        {"GET", "/carte/42/", 404, inconnue},
        {"GET", "/carte/42?x=1", 200, cartes->réponses.value(42)},
        {"GET", "/carte/-1", 404, inconnue},
        {"GET", "/carte", 404, "Page introuvable.\n"},
        {"POST", "/carte/0042", 405, "Cette page se consulte seulement.\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.méthode + " " + c.chemin).constData());
        const QByteArray r = fn_Get(m_Port, c.chemin, c.méthode);
        EXPECT_EQ(fn_Statut(r), c.statut) << r.left(200).constData();
        EXPECT_EQ(fn_Corps(r), c.corps);
        // Refusals about cards are JSON like the cards, so the page can parse either; the two rows
        // left out here answer in plain text.
        if (c.chemin.startsWith("/carte/") && c.statut != 405) {
            EXPECT_EQ(fn_Entête(r, "Content-Type"), "application/json; charset=utf-8");
            EXPECT_EQ(fn_Entête(r, "Cache-Control"), "no-store");
        }
    }
    // The cards of the next game replace them.
    m_Serveur->Règle_Cartes(fn_CartesPartie({}, QStringLiteral("partie 2")));
    EXPECT_EQ(fn_Statut(fn_Get(m_Port, "/carte/0042")), 404);
    // A null pointer means no game, and must answer as before the first one was set.
    m_Serveur->Règle_Cartes(nullptr);
    EXPECT_EQ(fn_Statut(fn_Get(m_Port, "/carte/0042")), 404);
}

TEST_F(Serveur, LesCartesDemandéesSontBornéesParAdresse) {
    LimitesServeur limites;
    // 30 a minute is one every 2 s: hence the Retry-After of 2 and the pause of 2.1 s below.
    limites.cartesParMinute = 30;
    Démarre(limites);
    m_Serveur->Règle_Cartes(fn_DeuxCartes());
    // Each call takes a connection of its own and has it closed, so the thirty lookups do not meet
    // the limit of four per address.
    auto demande = [&](const char* source, const QByteArray& chemin) {
        return fn_Requête(m_Port, "GET " + chemin + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n",
                          source);
    };
    // Unknown cards count as the others: guessing numbers is bounded too.
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(fn_Statut(demande("127.0.0.2", i % 2 ? "/carte/0042" : "/carte/0001")), i % 2 ? 200 : 404) << i;
    const QByteArray refus = demande("127.0.0.2", "/carte/0042");
    EXPECT_EQ(fn_Statut(refus), 429);
    EXPECT_EQ(fn_Corps(refus), R"({"erreur":"Trop de cartes demandées en peu de temps : réessayez dans une minute."})");
    EXPECT_EQ(fn_Entête(refus, "Retry-After"), "2");
    // Another phone, and the draw itself, are served as before.
    EXPECT_EQ(fn_Statut(demande("127.0.0.3", "/carte/0042")), 200);
    EXPECT_EQ(fn_Statut(demande("127.0.0.2", "/etat")), 200);
    // One lookup comes back every two seconds.
    QThread::msleep(2100);
    // The pause earns back one lookup only: this one spends it and the next is refused again.
    EXPECT_EQ(fn_Statut(demande("127.0.0.2", "/carte/0042")), 200);
    EXPECT_EQ(fn_Statut(demande("127.0.0.2", "/carte/0042")), 429);
}

TEST_F(Serveur, UneDemandeDeCarteLenteEstFermée) {
    Démarre();
    m_Serveur->Règle_Cartes(fn_DeuxCartes());
    int fd = fn_Ouvre("127.0.0.2");
    ASSERT_TRUE(fn_Envoie(fd, "GET /carte/0042 HTTP/1.1\r\nHost: 127.0.0.1\r\n"));  // never ended
    EXPECT_TRUE(fn_FerméeDans(fd, 9000));
}

TEST(ServeurHôte, SeulementLAdresseServie) {
    struct Cas {
        const char* hôte;
        bool admis;
    };
    // The port is not compared, only its form: :1 passes, while an empty, non-numeric, double or
    // seven-digit one does not. The address must match whole, so neither a shorter or longer
    // number nor a name that begins with it gets through.
    for (const Cas& c :
         {Cas{"192.168.1.20", true}, Cas{"192.168.1.20:8480", true}, Cas{"192.168.1.20:1", true},
          Cas{"192.168.1.2", false}, Cas{"192.168.1.200", false}, Cas{"192.168.1.20:", false},
          Cas{"192.168.1.20:84a0", false}, Cas{"192.168.1.20:8480:1", false}, Cas{"192.168.1.20.nip.io", false},
          Cas{"loto.example:8480", false}, Cas{"", false}, Cas{"192.168.1.20:1234567", false}}) {
        SCOPED_TRACE(c.hôte);
        EXPECT_EQ(fn_HôteAdmis(c.hôte, QStringLiteral("192.168.1.20")), c.admis);
    }
    EXPECT_FALSE(fn_HôteAdmis(nullptr, QStringLiteral("192.168.1.20")));
}

TEST_F(Serveur, UnAutreHôteOuDeuxLongueursSontRefusés) {
    Démarre();
    Publie({12});
    const QByteArray port = QByteArray::number(m_Port);
    struct Cas {
        QByteArray entêtes;
        int statut;
    };
    // 421 is for a Host that is not the served address, or for a second Host even when the first
    // is right. Two lengths get 400 even if equal, while a single zero length announces no body
    // and passes.
    const Cas cas[] = {
        {"Host: 127.0.0.1:" + port + "\r\n", 200},
        {"Host: 127.0.0.1\r\n", 200},
        {"Host: loto.example:" + port + "\r\n", 421},
        {"Host: 127.0.0.2:" + port + "\r\n", 421},
        {"Host: 127.0.0.1\r\nHost: loto.example\r\n", 421},
        {"Host: 127.0.0.1\r\nContent-Length: 0\r\nContent-Length: 0\r\n", 400},
        {"Host: 127.0.0.1\r\nContent-Length: 0\r\n", 200},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.entêtes.constData());
        for (const QByteArray chemin : {"/etat", "/flux"}) {
            // HEAD on /flux, because a GET would start a stream that does not end.
            const QByteArray méthode = chemin == "/flux" ? "HEAD " : "GET ";
            const QByteArray r =
                fn_Requête(m_Port, méthode + chemin + " HTTP/1.1\r\n" + c.entêtes + "Connection: close\r\n\r\n");
            EXPECT_EQ(fn_Statut(r), c.statut) << r.left(200).constData();
            // The refusal must not carry the draw along with it.
            if (c.statut == 421) {
                EXPECT_FALSE(r.contains("\"tires\""));
            }
        }
    }
    // Without a Host at all (HTTP/1.0): nothing either.
    EXPECT_EQ(fn_Statut(fn_Requête(m_Port, "GET /etat HTTP/1.0\r\n\r\n")), 421);
}

TEST_F(Serveur, UneRequêteEnvoyéeGoutteÀGoutteEstFerméeÀTemps) {
    LimitesServeur limites;
    limites.délaiSecondes = 3;
    Démarre(limites);
    int fd = fn_Ouvre("127.0.0.2");
    ASSERT_GE(fd, 0);
    // One byte every 400 ms never lets the connection idle, and never ends the request.
    const QByteArray requête = "GET /etat HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Lent: " + QByteArray(200, 'a');
    QElapsedTimer t;
    t.start();
    bool fermée = false;
    // The text is 245 bytes long; at 400 ms each it would last 98 s, so it is the server's limit
    // of 3 s that has to end the loop.
    for (qsizetype i = 0; i < requête.size() && !fermée && t.elapsed() < 9000; ++i) {
        fn_Envoie(fd, requête.mid(i, 1));
        fermée = fn_FerméeDans(fd, 400);
    }
    EXPECT_TRUE(fermée);
    EXPECT_GE(t.elapsed(), 2500);
    EXPECT_LT(t.elapsed(), 5500);
}

TEST_F(Serveur, DesConnexionsMuettesLaissentDeLaPlaceAuxTéléphones) {
    LimitesServeur limites;
    limites.connexions = 40;
    Démarre(limites);
    Publie({5});
    // Eight phones follow the draw, then every other slot is taken by clients that never end a request.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(fn_Envoie(fn_Ouvre(i < 4 ? "127.0.0.2" : "127.0.0.3"), fn_RequêteFlux()));
    // The eight must be counted as followers before the silent clients arrive, since followers are
    // the ones to be kept.
    ASSERT_TRUE(fn_Téléphones(8, 3000));
    for (int i = 0; i < 32; ++i) {
        // 32 clients from 8 addresses, four each: with the eight phones, all 40 places are taken.
        const QByteArray source = "127.0.1." + QByteArray::number(1 + i / 4);
        fn_Envoie(fn_Ouvre(source.constData()), "GET / HTTP/1.1\r\n");
    }
    // Past a second of silence the oldest are let go, down to a quarter of the slots, well before their time is
    // up. The server counts that second from when its thread saw them, later than they were sent on a loaded
    // machine: the room is awaited, within the time they were given.
    QElapsedTimer silence;
    silence.start();
    // Counts afresh at each call over the silent clients, which start at index 8; 1 ms each keeps
    // one pass short.
    auto fn_Fermées = [this] {
        int n = 0;
        for (std::size_t i = 8; i < m_Ouverts.size(); ++i) n += fn_FerméeDans(m_Ouverts[i], 1) ? 1 : 0;
        return n;
    };
    while (fn_Fermées() < 20 && silence.elapsed() < 4000) QThread::msleep(100);
    // Had it taken délaiSecondes, the ordinary time limit could have closed them, and the test
    // would not show that room is made earlier.
    ASSERT_LT(silence.elapsed(), 1000 * static_cast<qint64>(limites.délaiSecondes));
    // A new phone is served at once, and the phones that follow stay.
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(fn_Statut(fn_Requête(m_Port, "GET /etat HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n",
                                   "127.0.2.1")),
              200);
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_EQ(m_Serveur->fn_NbTéléphones(), 8);
    int fermées = 0;
    for (std::size_t i = 8; i < m_Ouverts.size(); ++i) fermées += fn_FerméeDans(m_Ouverts[i], 50) ? 1 : 0;
    // A quarter of 40 is 10, so about 22 of the 32 should have gone; 20 leaves some margin.
    EXPECT_GE(fermées, 20);
}
