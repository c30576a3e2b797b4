// The publisher to an MQTT broker against Debian's mosquitto started with the guide's configuration: the
// retained state and cards, the broker's access list, a wrong password, the broker stopped, restarted and
// stalled, and two bridged brokers.
#include "diffusion/internet.h"
#include "tests/support/courtier_mqtt.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

using namespace std::chrono_literals;
using Horloge = std::chrono::steady_clock;

namespace {

// Goes through the real fn_Instantané, so the payload is what a page would parse; the sequence
// number is what the tests use to recognise one message among several.
std::shared_ptr<const Instantané> fn_Tirage(std::vector<int> tirés, quint64 séquence) {
    ÉtatTirage e;
    e.tirés = std::move(tirés);
    e.libellé = QStringLiteral("Amicale de Brunval");
    return fn_Instantané(e, séquence);
}

// Returned by value: a test that wants a refusal changes one field of its own copy, the password,
// the certificates or the root, and the rest stays right for this broker.
RéglagesInternet fn_Réglages(const CourtierMQTT& c) { return c.fn_RéglagesConsole(); }

// Shortened so that a lost link is noticed and retried within the ten seconds fn_Attends allows by
// default: the three retry waits add up to 1.4 s.
DélaisInternet fn_DélaisCourts() {
    DélaisInternet d;
    d.réponse = 1500ms;
    d.battementSecondes = 5;
    d.reprises = {200ms, 400ms, 800ms};
    return d;
}

// Polls every 10 ms, since the publisher's state changes in the background. The condition is
// tested before the deadline, so it runs at least once; a condition that blocks is not
// interrupted. The steady clock keeps the limit immune to changes of the system time.
bool fn_Attends(const std::function<bool()>& condition, std::chrono::milliseconds attente = 10s) {
    const auto fin = Horloge::now() + attente;
    while (!condition()) {
        if (Horloge::now() > fin) return false;
        QThread::msleep(10);
    }
    return true;
}

// Text that is not JSON, or has no sequence, gives 0; the tests number their states from 1, so
// such a message does not match by accident.
quint64 fn_Séquence(const QByteArray& json) {
    return static_cast<quint64>(QJsonDocument::fromJson(json).object().value(QStringLiteral("sequence")).toInteger());
}

const QByteArray k_Etat = (CourtierMQTT::k_Racine + QStringLiteral("/etat")).toUtf8();
const QByteArray k_Cartes = (CourtierMQTT::k_Racine + QStringLiteral("/cartes")).toUtf8();

// The fixture is rebuilt for each test, which therefore gets its own broker object. A failed
// assertion in SetUp skips the test body, so no test runs against a broker that reported an error.
// The publishers and clients are locals of the test body and go before m_Courtier does.
class Internet : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_Courtier.erreur.isEmpty()) << m_Courtier.erreur.toStdString(); }
    CourtierMQTT m_Courtier;
};

}  // namespace

// The time is passed in, so nothing has to wait: 9.5 s left reads as 10 s, and an attempt due now
// drops the count altogether.
TEST(TexteInternet, DitLeLienEtLeTempsAvantLeProchainEssai) {
    const auto t = Horloge::now();
    ÉtatInternet e;
    EXPECT_EQ(fn_TexteÉtatInternet(e, t), QStringLiteral("Diffusion sur Internet : connexion…"));
    e.lien = LienInternet::Connecté;
    EXPECT_EQ(fn_TexteÉtatInternet(e, t), QStringLiteral("Diffusion sur Internet : connectée"));
    e.lien = LienInternet::Interrompu;
    e.prochainEssai = t + 9500ms;
    EXPECT_EQ(fn_TexteÉtatInternet(e, t),
              QStringLiteral("Diffusion sur Internet : interrompue, nouvel essai dans 10 s"));
    e.raison = QStringLiteral("serveur injoignable");
    e.prochainEssai = t;
    EXPECT_EQ(fn_TexteÉtatInternet(e, t),
              QStringLiteral("Diffusion sur Internet : interrompue, nouvel essai… (serveur injoignable)"));
}

TEST(RéglagesInternet, RefuseCeQuiNeFaitPasUnSujetSimple) {
    struct Cas {
        const char* hôte;
        int port;
        const char* racine;
        bool bon;
    };
    // Each refused row breaks one rule only. 70000 matters because cut down to 16 bits it would be
    // 4464, a valid port; # and + are MQTT wildcards, which a topic one publishes to may not
    // contain, and $ opens the names brokers keep for themselves.
    const Cas cas[] = {
        {"mqtt.exemple.fr", 8883, "quinola/amicale-brunval", true},
        {"", 8883, "quinola/a", false},
        {"mqtt exemple", 8883, "quinola/a", false},
        {"mqtt.exemple.fr", 0, "quinola/a", false},
        {"mqtt.exemple.fr", 70000, "quinola/a", false},
        {"mqtt.exemple.fr", 8883, "", false},
        {"mqtt.exemple.fr", 8883, "quinola/#", false},
        {"mqtt.exemple.fr", 8883, "quinola/+/a", false},
        {"mqtt.exemple.fr", 8883, "/quinola", false},
        {"mqtt.exemple.fr", 8883, "quinola/", false},
        {"mqtt.exemple.fr", 8883, "quinola//a", false},
        {"mqtt.exemple.fr", 8883, "$SYS/a", false},
    };
    for (const Cas& c : cas) {
        RéglagesInternet r;
        r.hôte = QString::fromUtf8(c.hôte);
        r.port = c.port;
        r.racine = QString::fromUtf8(c.racine);
        EXPECT_EQ(fn_ErreurRéglagesInternet(r).isEmpty(), c.bon) << c.hôte << " " << c.port << " " << c.racine;
    }
}

TEST(CartesInternet, NumérosSeulsSousLeNuméroDeLaCarteEtLaPremièreDUnNuméroGagne) {
    // Both arrays start all zero. Card 42 comes twice: square 0 must be 3, from a, and not 4, from
    // b. Numbers are padded to four digits, so 7 becomes "0007" and sorts before "0042".
    CasesCarte a{}, b{};
    a[0] = 3;
    a[26] = 88;
    b[0] = 4;
    const QJsonObject o = QJsonDocument::fromJson(fn_JsonCartes({{42, a}, {42, b}, {7, b}}, "c1", "p1")).object();
    const QJsonObject table = o.value(QStringLiteral("cartes")).toObject();
    EXPECT_EQ(table.keys(), (QStringList{"0007", "0042"}));
    const QJsonArray cases = table.value(QStringLiteral("0042")).toArray();
    ASSERT_EQ(cases.size(), 27);
    EXPECT_EQ(cases[0].toInt(), 3);
    EXPECT_EQ(cases[26].toInt(), 88);
    EXPECT_EQ(o.value(QStringLiteral("partie")).toString(), QStringLiteral("p1"));
    EXPECT_EQ(o.value(QStringLiteral("idCartes")).toString(), QStringLiteral("c1"));
    EXPECT_EQ(o.keys(), (QStringList{"cartes", "idCartes", "partie"}));
}

TEST_F(Internet, PublieLÉtatEtLesCartesRetenusPourLesRetardataires) {
    auto d = DiffuseurInternet::fn_Démarre(fn_Réglages(m_Courtier), fn_DélaisCourts());
    d->Publie(fn_Tirage({12}, 1));
    d->Publie_Cartes(std::make_shared<const QByteArray>(fn_JsonCartes({}, {}, {})));
    d->Publie(fn_Tirage({12, 45}, 2));
    // Two acknowledgements are enough for three publications: the test does not require the first
    // state to have gone out before the second took its place.
    ASSERT_TRUE(fn_Attends([&] { return d->fn_État().lien == LienInternet::Connecté && d->fn_État().accusés >= 2; }))
        << fn_TexteÉtatInternet(d->fn_État(), Horloge::now()).toStdString();
    // A page that opens now gets the latest state at once, and the cards.
    ClientMQTT page(m_Courtier.portClair);
    ASSERT_EQ(page.fn_Connecte(), 0);
    ASSERT_EQ(page.fn_Abonne(CourtierMQTT::k_Racine.toUtf8() + "/#"), 1);
    const auto état = page.fn_Attends(k_Etat, [](const auto& m) { return fn_Séquence(m.contenu) == 2; });
    ASSERT_TRUE(état);
    // The broker sets this flag on what it had stored before the subscription; a message passed on
    // live comes without it.
    EXPECT_TRUE(état->retenu);
    EXPECT_TRUE(page.fn_Attends(k_Cartes, [](const auto& m) { return m.retenu; }));
    // Then each new state as it comes.
    d->Publie(fn_Tirage({12, 45, 7}, 3));
    const auto suivant = page.fn_Attends(k_Etat, [](const auto& m) { return fn_Séquence(m.contenu) == 3; });
    ASSERT_TRUE(suivant);
    EXPECT_EQ(QJsonDocument::fromJson(suivant->contenu).object().value(QStringLiteral("dernier")).toInt(), 7);
}

TEST_F(Internet, SansCompteOnLitSaRacineSansPouvoirYPublierNiLireUneAutre) {
    ClientMQTT association(m_Courtier.portClair, CourtierMQTT::k_Utilisateur, CourtierMQTT::k_MotDePasse);
    ASSERT_EQ(association.fn_Connecte(), 0);
    // 135 is "not authorized" in MQTT 5, where reason codes from 128 up are failures.
    ASSERT_EQ(association.fn_Publie("quinola/autre-club/etat", "secret"), 135);  // not its root
    // No answer counts as a failure too: it becomes 255, which is not below 128.
    ASSERT_LT(association.fn_Publie(k_Etat, "{\"sequence\":1}").value_or(255), 128);

    ClientMQTT anonyme(m_Courtier.portClair);
    ASSERT_EQ(anonyme.fn_Connecte(), 0);
    EXPECT_EQ(anonyme.fn_Publie(k_Etat, "{\"sequence\":99}"), 135);
    EXPECT_EQ(anonyme.fn_Publie("quinola/autre-club/etat", "x"), 135);
    // Only an answer is required to these broad filters: what counts is which messages then
    // arrive.
    ASSERT_TRUE(anonyme.fn_Abonne("quinola/#").has_value());
    ASSERT_TRUE(anonyme.fn_Abonne("#").has_value());
    // Only the association's own state reaches it, unchanged by the anonymous attempt.
    const auto reçu = anonyme.fn_Attends(
        k_Etat, [](const auto&) { return true; }, 3s);
    ASSERT_TRUE(reçu);
    EXPECT_EQ(reçu->contenu, QByteArray("{\"sequence\":1}"));
    // Leaves time for a forbidden message to arrive before the list is examined.
    QThread::msleep(300);
    for (const auto& m : anonyme.fn_Messages()) EXPECT_EQ(m.sujet, k_Etat);
}

TEST_F(Internet, UnMauvaisMotDePasseEstDitEtRéessayé) {
    RéglagesInternet r = fn_Réglages(m_Courtier);
    r.motDePasse = QStringLiteral("faux");
    auto d = DiffuseurInternet::fn_Démarre(r, fn_DélaisCourts());
    d->Publie(fn_Tirage({1}, 1));
    ASSERT_TRUE(fn_Attends([&] { return d->fn_État().lien == LienInternet::Interrompu; }));
    EXPECT_EQ(d->fn_État().raison, QStringLiteral("utilisateur ou mot de passe refusé"));
    const QString texte = fn_TexteÉtatInternet(d->fn_État(), Horloge::now());
    EXPECT_FALSE(texte.contains(r.motDePasse));
    EXPECT_EQ(d->fn_État().accusés, 0u);
}

TEST_F(Internet, UnCertificatQueLAutoritéNaPasSignéEstRefusé) {
    RéglagesInternet r = fn_Réglages(m_Courtier);
    r.certificats.clear();  // the system's authorities do not know the test's one
    auto d = DiffuseurInternet::fn_Démarre(r, fn_DélaisCourts());
    d->Publie(fn_Tirage({1}, 1));
    ASSERT_TRUE(fn_Attends([&] { return d->fn_État().lien == LienInternet::Interrompu; }));
    // Nothing may be acknowledged: the link has to fail before any state is handed to a broker
    // whose certificate cannot be checked.
    EXPECT_EQ(d->fn_État().accusés, 0u);
}

TEST_F(Internet, UneRacineInterditeÀLUtilisateurEstDite) {
    RéglagesInternet r = fn_Réglages(m_Courtier);
    // The login is right here; only the root lies outside the account's rights, the same one that
    // gets 135 above.
    r.racine = QStringLiteral("quinola/autre-club");
    auto d = DiffuseurInternet::fn_Démarre(r, fn_DélaisCourts());
    d->Publie(fn_Tirage({1}, 1));
    ASSERT_TRUE(fn_Attends([&] { return d->fn_État().lien == LienInternet::Interrompu; }));
    EXPECT_EQ(d->fn_État().raison, QStringLiteral("cet utilisateur ne peut pas publier sous cette racine"));
}

TEST_F(Internet, ServeurArrêtéPuisRedémarré_LeDernierÉtatEstRepublié) {
    auto d = DiffuseurInternet::fn_Démarre(fn_Réglages(m_Courtier), fn_DélaisCourts());
    d->Publie(fn_Tirage({5}, 1));
    // Waits for a first acknowledgement, so that the stop cuts a working link rather than a
    // connection attempt.
    ASSERT_TRUE(fn_Attends([&] { return d->fn_État().accusés >= 1; }));
    m_Courtier.Arrête();
    ASSERT_TRUE(fn_Attends([&] { return d->fn_État().lien == LienInternet::Interrompu; }));
    // Draws made meanwhile: only the latest matters.
    for (quint64 s = 2; s <= 20; ++s) d->Publie(fn_Tirage({5, static_cast<int>(s)}, s));
    ASSERT_TRUE(m_Courtier.Démarre()) << m_Courtier.erreur.toStdString();
    ASSERT_TRUE(fn_Attends([&] { return d->fn_État().lien == LienInternet::Connecté; }));
    ClientMQTT page(m_Courtier.portClair);
    ASSERT_EQ(page.fn_Connecte(), 0);
    // It does not matter whether the page subscribes before or after the new publication: it gets
    // state 20 live or retained.
    ASSERT_EQ(page.fn_Abonne(k_Etat), 1);
    EXPECT_TRUE(page.fn_Attends(k_Etat, [](const auto& m) { return fn_Séquence(m.contenu) == 20; }));
}

TEST_F(Internet, ServeurFigé_PublierNeBloquePasEtLeLienEstReprisAprès) {
    auto d = DiffuseurInternet::fn_Démarre(fn_Réglages(m_Courtier), fn_DélaisCourts());
    d->Publie(fn_Tirage({5}, 1));
    ASSERT_TRUE(fn_Attends([&] { return d->fn_État().accusés >= 1; }));
    // The broker stays there but goes silent: no closed connection warns the publisher, only its
    // own time limits.
    m_Courtier.Suspends();
    // 199 calls that must return without waiting for the broker. s % 90 + 1 stays between 1 and
    // 90; 200 gives 21.
    for (quint64 s = 2; s <= 200; ++s) d->Publie(fn_Tirage({5, static_cast<int>(s % 90) + 1}, s));
    ASSERT_TRUE(fn_Attends([&] { return d->fn_État().lien == LienInternet::Interrompu; }));
    EXPECT_EQ(d->fn_État().raison, QStringLiteral("le serveur ne répond plus"));
    m_Courtier.Reprends();
    ClientMQTT page(m_Courtier.portClair);
    ASSERT_EQ(page.fn_Connecte(), 0);
    ASSERT_EQ(page.fn_Abonne(k_Etat), 1);
    EXPECT_TRUE(page.fn_Attends(
        k_Etat, [](const auto& m) { return fn_Séquence(m.contenu) == 200; }, 15s));
}

TEST_F(Internet, DeuxServeursReliésParUnPont_LesPagesDuSecondSuiventLeTirage) {
    CourtierMQTT second(&m_Courtier);
    ASSERT_TRUE(second.erreur.isEmpty()) << second.erreur.toStdString();
    ClientMQTT page(second.portClair);
    ASSERT_EQ(page.fn_Connecte(), 0);
    // Subscribed before the publisher starts, so that the page sees the states arrive one by one.
    ASSERT_EQ(page.fn_Abonne(CourtierMQTT::k_Racine.toUtf8() + "/#"), 1);
    auto d = DiffuseurInternet::fn_Démarre(fn_Réglages(m_Courtier), fn_DélaisCourts());
    d->Publie_Cartes(std::make_shared<const QByteArray>(fn_JsonCartes({}, {}, {})));
    for (quint64 s = 1; s <= 5; ++s) {
        d->Publie(fn_Tirage({static_cast<int>(s)}, s));
        // Waiting inside the loop makes each state cross the bridge on its own; waiting only at
        // the end would prove the last one alone.
        ASSERT_TRUE(page.fn_Attends(k_Etat, [s](const auto& m) { return fn_Séquence(m.contenu) == s; }))
            << "tirage " << s;
    }
    EXPECT_TRUE(page.fn_Attends(k_Cartes, [](const auto&) { return true; }));
    // A page that joins the second broker late gets the retained state through the bridge.
    ClientMQTT retardataire(second.portClair);
    ASSERT_EQ(retardataire.fn_Connecte(), 0);
    ASSERT_EQ(retardataire.fn_Abonne(k_Etat), 1);
    EXPECT_TRUE(retardataire.fn_Attends(k_Etat, [](const auto& m) { return fn_Séquence(m.contenu) == 5; }));
}
