// The console publishing the draw for the players at home: its box and the settings it keeps (the password
// never in clear), a game followed through a real mosquitto started with the guide's configuration, the
// broker stopped and restarted mid-game, a wrong password said in the console's line.
#include "common/installation.h"
#include "common/texte.h"
#include "diffusion/reglages_internet.h"
#include "game/DiffusionInternet.h"
#include "game/grillelot.h"
#include "tests/game/console_tableau.h"
#include "tests/support/courtier_mqtt.h"
#include "tests/support/pieces_console.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Follows the draw from the console's settings to what a player's page receives. Settings are
// saved and read back, given to the console directly or through its box, and the console then
// publishes to a broker started by the test. A separate MQTT client reads the state and card
// topics, so the checks bear on what really went through the broker. Connecting and retrying take
// time, so the tests poll the console's status line instead of expecting an immediate result.
const QByteArray k_Etat = (CourtierMQTT::k_Racine + QStringLiteral("/etat")).toUtf8();
const QByteArray k_Cartes = (CourtierMQTT::k_Racine + QStringLiteral("/cartes")).toUtf8();

// Settings that reach the test's broker on its TLS port, with its own authority for the
// certificate. The password can be replaced, so that a test may get that one value wrong and
// nothing else.
RéglagesInternet fn_Réglages(const CourtierMQTT& c, const QString& motDePasse = CourtierMQTT::k_MotDePasse) {
    RéglagesInternet r;
    r.hôte = QStringLiteral("127.0.0.1");
    r.port = c.portTls;
    r.certificats = c.autorité;
    r.utilisateur = CourtierMQTT::k_Utilisateur;
    r.motDePasse = motDePasse;
    r.racine = CourtierMQTT::k_Racine;
    return r;
}

// Keeps the order of the draw. Content that is not valid JSON, or has no "tires", gives an empty
// list, which simply fails the comparison.
QList<int> fn_Tirés(const QByteArray& json) {
    QList<int> l;
    for (const QJsonValue& v : QJsonDocument::fromJson(json).object().value(QStringLiteral("tires")).toArray())
        l << v.toInt();
    return l;
}

// Lets the console's timers run until the condition holds.
bool fn_Attends(const std::function<bool()>& condition, std::chrono::milliseconds attente = 15s) {
    const auto fin = std::chrono::steady_clock::now() + attente;
    // The condition is tried before the deadline, so one that already holds returns at once,
    // without any wait.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > fin) return false;
        // qWait keeps processing events while it waits; a plain sleep would freeze the timers the
        // condition depends on.
        QTest::qWait(20);
    }
    return true;
}

class Internet : public ConsoleEtTableau {
protected:
    MessagesTest& m_Messages = G_MessagesTest();
};

}  // namespace

TEST_F(Internet, LesRéglagesGardésSansLeMotDePasseEnClair) {
    RéglagesInternet r;
    r.hôte = QStringLiteral("mqtt.exemple.fr");
    r.port = 8884;
    // Not the default, as the box test below finds TLS ticked when nothing was set; reading false
    // back proves the value was really stored.
    r.tls = false;
    r.utilisateur = QStringLiteral("amicale-brunval");
    r.motDePasse = QStringLiteral("Tombola 2026 !");
    r.racine = QStringLiteral("quinola/amicale-brunval");
    QString erreur;
    ASSERT_TRUE(Sauve_RéglagesInternet(r, &erreur)) << erreur.toStdString();
    const QByteArray fichier = fn_Octets(fn_FichierRéglagesInternet());
    EXPECT_FALSE(fichier.contains("Tombola"));
    EXPECT_TRUE(fichier.contains("[SERVEUR]mqtt.exemple.fr\r\n"));
    EXPECT_TRUE(fichier.contains("[RACINE]quinola/amicale-brunval\r\n"));
    // The key is needed to read the password back from the settings, so neither file may be
    // readable by the group or by others.
    for (const QString& f : {fn_FichierRéglagesInternet(), G_CheminRessources + QStringLiteral("internet_cle.txt")})
        EXPECT_EQ(QFile::permissions(f) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0) << f.toStdString();
    const RéglagesInternet lu = fn_LisRéglagesInternet();
    EXPECT_EQ(lu.motDePasse, r.motDePasse);
    EXPECT_EQ(lu.hôte, r.hôte);
    EXPECT_EQ(lu.port, 8884);
    EXPECT_FALSE(lu.tls);
    // Its key lost, the password reads as none rather than as garbage.
    QFile::remove(G_CheminRessources + QStringLiteral("internet_cle.txt"));
    EXPECT_EQ(fn_LisRéglagesInternet().motDePasse, QString());
}

TEST_F(Internet, LaBoîteRefuseUneRacineFautiveEtGardeLeMotDePasseLaisséVide) {
    RéglagesInternet r;
    r.hôte = QStringLiteral("mqtt.exemple.fr");
    r.utilisateur = QStringLiteral("amicale-brunval");
    r.motDePasse = QStringLiteral("secret de l'amicale");
    r.racine = QStringLiteral("quinola/amicale-brunval");
    ASSERT_TRUE(Sauve_RéglagesInternet(r));
    DiffusionInternet boîte(fn_LisRéglagesInternet(), false);
    EXPECT_TRUE(boîte.coche_TLS->isChecked());
    EXPECT_EQ(boîte.Saisie_MotDePasse->text(), QString());  // never shown back
    EXPECT_EQ(boîte.Saisie_MotDePasse->echoMode(), QLineEdit::Password);
    boîte.coche_Internet->setChecked(true);
    // In MQTT, # is a wildcard reserved for subscriptions; a topic one publishes to cannot contain
    // it.
    boîte.Saisie_Racine->setText(QStringLiteral("quinola/#"));
    boîte.Enregistre();
    // Rejected is also the result a QDialog starts with, so this shows that the box did not
    // accept; the message and the unchanged file complete the check.
    EXPECT_EQ(boîte.result(), QDialog::Rejected);
    ASSERT_FALSE(m_Messages.vus.isEmpty());
    EXPECT_EQ(m_Messages.vus.last().titre, QStringLiteral("Diffuser sur Internet"));
    EXPECT_TRUE(m_Messages.fn_DernierTexte().contains(QStringLiteral("racine")));
    EXPECT_EQ(fn_LisRéglagesInternet().racine, QStringLiteral("quinola/amicale-brunval"));  // unchanged

    boîte.Saisie_Racine->setText(QStringLiteral("quinola/amicale-de-brunval"));
    // The same box is used again after the refusal. Its password field is still empty, which means
    // "keep the saved one", not "erase it".
    boîte.Enregistre();
    EXPECT_EQ(boîte.result(), QDialog::Accepted);
    const RéglagesInternet lu = fn_LisRéglagesInternet();
    EXPECT_EQ(lu.racine, QStringLiteral("quinola/amicale-de-brunval"));
    EXPECT_EQ(lu.motDePasse, QStringLiteral("secret de l'amicale"));
}

TEST_F(Internet, UnePartieSuivieDepuisChezSoi_MêmeAprèsUnRedémarrageDuServeur) {
    CourtierMQTT courtier;
    ASSERT_TRUE(courtier.erreur.isEmpty()) << courtier.erreur.toStdString();
    Ouvre();
    Choisis_EtCommence(true);
    // Applied once the game has begun, and the connection is awaited before the first number is
    // drawn.
    c->Applique_Internet(fn_Réglages(courtier), true);
    ASSERT_TRUE(fn_Attends([&] {
        return fn_Pièces(*c).etiqu_Internet->text() == QStringLiteral("Diffusion sur Internet : connectée");
    })) << fn_Pièces(*c).etiqu_Internet->text().toStdString();
    for (int n : {12, 5}) c->pointe_cellule(n, 1);

    // A player opening the page now gets the game so far, and the cards without their owners.
    ClientMQTT page(courtier.portClair);
    ASSERT_EQ(page.fn_Connecte(), 0);
    ASSERT_EQ(page.fn_Abonne(CourtierMQTT::k_Racine.toUtf8() + "/#"), 1);
    // The predicate lets other states go by until the one holding 12 then 5, in that order,
    // arrives.
    EXPECT_TRUE(page.fn_Attends(k_Etat, [](const auto& m) { return fn_Tirés(m.contenu) == QList<int>{12, 5}; }));
    // The broker sets the retained flag on a message it had stored before the subscription, which
    // is the case wanted for a late page.
    const auto cartes = page.fn_Attends(k_Cartes, [](const auto& m) { return m.retenu; });
    ASSERT_TRUE(cartes);
    const QJsonObject table =
        QJsonDocument::fromJson(cartes->contenu).object().value(QStringLiteral("cartes")).toObject();
    EXPECT_EQ(table.keys(), (QStringList{"0001", "0002", "0003", "0004", "0005", "0006"}));
    const QJsonArray une = table.value(QStringLiteral("0001")).toArray();
    // Each card number leads straight to an array of 27 values, with no field beside it for an
    // owner.
    ASSERT_EQ(une.size(), 27);
    EXPECT_EQ(une[0].toInt(), 1);
    EXPECT_EQ(une[26].toInt(), 90);

    // The broker stopped mid-game: the console says so, goes on drawing, and catches up once it is back.
    courtier.Arrête();
    // The console must have noticed the loss before 77 is pointed, otherwise the number might not
    // fall within the outage.
    ASSERT_TRUE(fn_Attends(
        [&] { return fn_Pièces(*c).etiqu_Internet->text().contains(QStringLiteral("interrompue, nouvel essai")); }));
    c->pointe_cellule(77, 1);
    EXPECT_EQ(c->fn_Partie().fn_Tirés().size(), 3u);
    ASSERT_TRUE(courtier.Démarre()) << courtier.erreur.toStdString();
    // Longer than the usual 15 s, because the console only tries again after a delay of its own.
    ASSERT_TRUE(fn_Attends(
        [&] { return fn_Pièces(*c).etiqu_Internet->text() == QStringLiteral("Diffusion sur Internet : connectée"); },
        30s));
    // A new client is needed, as the first one lost its connection when the broker stopped.
    ClientMQTT retour(courtier.portClair);
    ASSERT_EQ(retour.fn_Connecte(), 0);
    ASSERT_EQ(retour.fn_Abonne(k_Etat), 1);
    // The state carries the whole draw, not just the last number, so a single message is enough to
    // make up for the outage.
    EXPECT_TRUE(retour.fn_Attends(k_Etat, [](const auto& m) { return fn_Tirés(m.contenu) == QList<int>{12, 5, 77}; }));

    // Unticked: nothing more is published, the line goes.
    c->Applique_Internet(fn_Réglages(courtier), false);
    EXPECT_EQ(c->fn_Diffuseur(), nullptr);
    EXPECT_EQ(fn_Pièces(*c).etiqu_Internet->text(), QString());
}

TEST_F(Internet, UnMauvaisMotDePasseEstDitSansLeMontrer) {
    CourtierMQTT courtier;
    ASSERT_TRUE(courtier.erreur.isEmpty()) << courtier.erreur.toStdString();
    Ouvre();
    Choisis_EtCommence(true);
    // Host, port, authority and user are all right, so the refusal can only come from the
    // password.
    c->Applique_Internet(fn_Réglages(courtier, QStringLiteral("pas le bon")), true);
    ASSERT_TRUE(fn_Attends([&] { return fn_Pièces(*c).etiqu_Internet->text().contains(QStringLiteral("refusé")); }))
        << fn_Pièces(*c).etiqu_Internet->text().toStdString();
    // A refused login is shown like any other interruption, with a further attempt announced, and
    // the reason follows in the same line.
    EXPECT_TRUE(fn_Pièces(*c).etiqu_Internet->text().startsWith(
        QStringLiteral("Diffusion sur Internet : interrompue, nouvel essai dans ")));
    EXPECT_FALSE(fn_Pièces(*c).etiqu_Internet->text().contains(QStringLiteral("pas le bon")));
    // The game goes on as if nothing were ticked.
    c->pointe_cellule(33, 1);
    EXPECT_EQ(c->fn_Partie().fn_Tirés().size(), 1u);
}

TEST_F(Internet, LeBoutonOuvreLaBoîteEtSaCaseLanceLaDiffusion) {
    CourtierMQTT courtier;
    ASSERT_TRUE(courtier.erreur.isEmpty()) << courtier.erreur.toStdString();
    ASSERT_TRUE(Sauve_RéglagesInternet(fn_Réglages(courtier)));
    // The authority of the test's broker, as an association would name its own in the settings file.
    QString texte = QString::fromLatin1(fn_Octets(fn_FichierRéglagesInternet()));
    // Added by hand in the file's own form, a tag in brackets, its value, then CRLF, and before
    // the box is opened.
    Écris_Octets(fn_FichierRéglagesInternet(),
                 (texte + QStringLiteral("[CERTIFICATS]") + courtier.autorité + QStringLiteral("\r\n")).toLocal8Bit());
    Ouvre();
    bool vue = false;
    // Queued before the click because the click does not return while the modal box is open; the
    // shot then fires inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* boîte = dynamic_cast<DiffusionInternet*>(QApplication::activeModalWidget());
        // A failed assertion leaves only this lambda, not the test, hence the flag checked once
        // the click has returned.
        ASSERT_NE(boîte, nullptr);
        vue = true;
        EXPECT_EQ(boîte->Saisie_Serveur->text(), QStringLiteral("127.0.0.1"));
        boîte->coche_Internet->setChecked(true);
        // Saving closes the box, which lets the click on the console's button return.
        boîte->btn_Enregistrer->click();
    });
    fn_Pièces(*c).btn_Internet->click();
    EXPECT_TRUE(vue);
    // The diffuser exists as soon as the box has closed, whereas the connection still has to be
    // waited for.
    ASSERT_NE(c->fn_Diffuseur(), nullptr);
    EXPECT_TRUE(fn_Attends([&] {
        return fn_Pièces(*c).etiqu_Internet->text() == QStringLiteral("Diffusion sur Internet : connectée");
    })) << fn_Pièces(*c).etiqu_Internet->text().toStdString();
}
