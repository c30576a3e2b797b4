// The download of update archives against a real FTP server on 127.0.0.1: listing and filter, sizes,
// the list of received archives, refused names, failures of the server, cut and cancelled transfers, TLS.
#include "common/installation.h"
#include "common/texte.h"
#include "tests/updater/essai_maj.h"
#include "updater/chemins_maj.h"
#include "updater/identifiants.h"
#include "updater/telechargement.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The notice a run must give when the login went over an unencrypted connection. Tests compare it
// word for word, both where it is due and, with the TLS server, where it must be missing.
const QString k_EnClair = QStringLiteral(
    "> Attention : le serveur ne propose pas de connexion chiffrée (TLS), l'identifiant et le mot de "
    "passe ont circulé en clair sur le réseau ; demandez à l'éditeur un accès FTPS.");

// One message as the download reported it, with the flag that says whether it also goes to the
// log. Keeping the flag lets a test rebuild the expected log from the messages of the window.
struct Message {
    QString texte;
    bool journal;
};

// Lance runs one whole download against the server and leaves its traces in m_Messages and
// m_Queue; the tests then compare these with the files on disk. m_Serveur serves the folder
// m_Distant, so a file put there after SetUp is already on offer.
class Téléchargements : public EssaiMAJ {
protected:
    // The base class goes first, then the server. GTEST_FAIL is fatal: without a server the body
    // of the test does not run, so a missing Python module shows as one clear failure and not as
    // many odd ones.
    void SetUp() override {
        EssaiMAJ::SetUp();
        if (!m_Serveur.fn_Démarre(m_Distant.path())) GTEST_FAIL() << "serveur FTP de test (python3-pyftpdlib) absent";
    }
    // Puts a file in the served folder, or in a subfolder that is created when needed. The name is
    // used as it is, so a backslash in it stays an ordinary character on a Unix disk.
    void Dépose(const QString& nom, const QByteArray& octets, const QString& sous = {}) {
        QDir().mkpath(m_Distant.filePath(sous));
        Écris_Octets(m_Distant.filePath(sous.isEmpty() ? nom : sous + u'/' + nom), octets);
    }
    // Builds the credentials as the text of their file, so the tests go through the real parser.
    // Port 0 means the server of the fixture; a test that starts a second server passes that one's
    // port.
    Script fn_Réglages(const QString& motDePasse = ServeurFTP::motDePasse, const QString& dossier = {}, int port = 0) {
        // The port fills %1 by itself, then the three texts fill %2 to %4 in a single call. That
        // single call matters: a percent sign and digit inside a password would otherwise be taken
        // for the next placeholder.
        return fn_RéglagesTéléchargement(
            QStringLiteral("[HOTE]127.0.0.1:%1\r\n[UTILISATEUR]%2\r\n[MOT_PASSE]%3\r\n[DOSSIER_R_MAJ]%4\r\n")
                .arg(port ? port : m_Serveur.port)
                .arg(ServeurFTP::utilisateur, motDePasse, dossier));
    }
    // Runs one download from start to end and returns its result. Messages of the run before are
    // dropped, and a new Téléchargement is made each time, so two calls in one test share the disk
    // and m_Réglages but no state of the object.
    bool Lance(const Script& réglages, const AvancementFTP& avancement = {},
               const std::atomic<bool>* annulé = nullptr) {
        m_Messages.clear();
        Téléchargement t(réglages, m_Réglages);
        const bool r = t.Télécharge(
            [this](const QString& m, bool j) {
                m_Messages.append({m, j});
            },
            avancement, annulé);
        // The queue is copied here because t disappears at the end of the function. Its entries
        // have the form name|size in Koctets.
        m_Queue = t.Liste_MAJ;
        return r;
    }
    QStringList fn_Textes() const {
        QStringList t;
        for (const Message& m : m_Messages) t << m.texte;
        return t;
    }
    QString fn_Journal() const { return fn_LisTexte(fn_JournalTéléchargement()).value_or(QString()); }
    // The names in the list of received archives. A list that does not exist reads as empty, so a
    // test that expects no entry accepts both.
    QStringList fn_Reçus() const {
        return fn_LisLignes(G_CheminMAJ + QStringLiteral("MAJ_Telechargees.dat")).value_or(QStringList());
    }
    ServeurFTP m_Serveur;
    QList<Message> m_Messages;
    QStringList m_Queue;
};

// One run over names picked to sit on each side of the filter: another case of the prefix (e-),
// the prefix not at the start (XE-), an archive already received, and sizes around a multiple of
// 1000.
TEST_F(Téléchargements, LesArchivesNouvellesSontFiltréesParPréfixeAnnoncéesParTailleEtReçues) {
    // An empty file is still an archive to fetch, and it is announced as 1 Koctet.
    Dépose(QStringLiteral("E-2024-03.zip"), {});
    Dépose(QStringLiteral("e-2024-04.zip"), QByteArray(1000, 'a'));
    Dépose(QStringLiteral("E-1999.zip"), QByteArray(1999, 'b'));
    Dépose(QStringLiteral("XE-1.zip"), "x");
    // The list below spells this one E-ANCIENNE.zip. It must still count as received, so names are
    // compared without regard to case.
    Dépose(QStringLiteral("E-ancienne.zip"), "déjà là");
    Dépose(QStringLiteral("E-ancienne.zip.minisig"), "signature");
    ASSERT_TRUE(fn_ÉcrisLignes(G_CheminMAJ + QStringLiteral("MAJ_Telechargees.dat"),
                               {QStringLiteral("E-ANCIENNE.zip"), QString()}));

    EXPECT_TRUE(Lance(fn_Réglages()));

    // The signature of an archive received earlier is a name of its own: it comes too.
    EXPECT_EQ(m_Queue, (QStringList{"E-1999.zip|2", "E-2024-03.zip|1", "e-2024-04.zip|2", "E-ancienne.zip.minisig|1"}));
    EXPECT_EQ(fn_Octets(G_CheminMAJ + "E-1999.zip"), QByteArray(1999, 'b'));
    EXPECT_EQ(fn_Octets(G_CheminMAJ + "e-2024-04.zip"), QByteArray(1000, 'a'));
    EXPECT_TRUE(QFileInfo(G_CheminMAJ + "E-2024-03.zip").isFile());
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "XE-1.zip"));
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-ancienne.zip"));
    // Old and new names are merged and sorted without regard to case: e-2024-04.zip stands before
    // E-ANCIENNE.zip, where a plain byte order would put it last. The old entry keeps the spelling
    // it had in the list.
    EXPECT_EQ(fn_Octets(G_CheminMAJ + "MAJ_Telechargees.dat"),
              "E-1999.zip\r\nE-2024-03.zip\r\ne-2024-04.zip\r\nE-ANCIENNE.zip\r\nE-ancienne.zip.minisig\r\n");

    // The full sequence is compared, so an added, missing or moved message fails the test. Each
    // archive gives two lines, one when its transfer begins and one with its result.
    const QStringList attendus = {
        "> Ouverture de transfert FTP ;",
        "> Connexion établie avec le serveur ;",
        // The test server offers no TLS: the organiser is told.
        k_EnClair,
        "> Chargement de la liste des fichiers déjà reçus ;",
        "> Recherche des fichiers à télécharger ;",
        "> Nombre de fichiers à télécharger : 4",
        "> Réception de E-1999.zip (2 Koctets) => En cours",
        "> Réception de E-1999.zip (2 Koctets) => Réussi",
        "> Réception de E-2024-03.zip (1 Koctets) => En cours",
        "> Réception de E-2024-03.zip (1 Koctets) => Réussi",
        "> Réception de e-2024-04.zip (2 Koctets) => En cours",
        "> Réception de e-2024-04.zip (2 Koctets) => Réussi",
        "> Réception de E-ancienne.zip.minisig (1 Koctets) => En cours",
        "> Réception de E-ancienne.zip.minisig (1 Koctets) => Réussi",
        "> Téléchargement Terminé.",
        "> Les mises à jour ont été téléchargée et vont être installées.",
    };
    EXPECT_EQ(fn_Textes(), attendus);
    // Only the logged messages are in the log, one line each.
    QStringList journal;
    // The expected log is derived from the flags and not written out a second time, so the test
    // holds whichever messages are flagged.
    for (const Message& m : m_Messages)
        if (m.journal) journal << m.texte;
    EXPECT_EQ(fn_DécoupeLignes(fn_Journal()), journal);
    // The password is part of the settings given to the run, but must not reach the log.
    EXPECT_FALSE(fn_Journal().contains(ServeurFTP::motDePasse));
}

TEST_F(Téléchargements, UneSecondeRecherceNeReçoitRienEtNeRéécritPasLaListe) {
    Dépose(QStringLiteral("E-1.zip"), "un");
    ASSERT_TRUE(Lance(fn_Réglages()));
    // An organiser's blank line stays: the list is only rewritten when something was fetched.
    const QString liste = G_CheminMAJ + QStringLiteral("MAJ_Telechargees.dat");
    // The blank line serves as a marker: a rewrite would give the list another content, so equal
    // bytes after the second run show that the file was left alone.
    Écris_Octets(liste, "E-1.zip\r\n\r\n");
    EXPECT_TRUE(Lance(fn_Réglages()));
    // Nothing new is a success with an empty queue, not a failure.
    EXPECT_TRUE(m_Queue.isEmpty());
    EXPECT_TRUE(fn_Textes().contains("> Aucun nouveau fichier à télécharger."));
    EXPECT_EQ(fn_Octets(liste), "E-1.zip\r\n\r\n");
}

TEST_F(Téléchargements, UnNomQuiSortiraitDuDossierEstÉcartéAvecUneLigneDuJournal) {
    // Legal names on the server's disk that would be paths for a program that reads them as such.
    Dépose(QStringLiteral("E-..\\..\\quinola"), "piège");
    // This name has no separator at all, yet it ends in two dots and is refused as well.
    Dépose(QStringLiteral("E-.."), "piège");
    Dépose(QStringLiteral("E-bon.zip"), "bon");
    // A refused name is skipped with a line in the log; it neither stops the run nor makes it
    // fail, and E-bon.zip still arrives.
    EXPECT_TRUE(Lance(fn_Réglages()));
    EXPECT_EQ(m_Queue, QStringList{"E-bon.zip|1"});
    EXPECT_TRUE(fn_Journal().contains(
        "> Nom de fichier refusé (il sortirait du dossier des mises à jour) : E-..\\..\\quinola"));
    // The line end belongs to the search. Without it the text would also match the start of the
    // line about E-..\..\quinola, and the test would pass even if E-.. had never been refused.
    EXPECT_TRUE(fn_Journal().contains("> Nom de fichier refusé (il sortirait du dossier des mises à jour) : E-..\r\n"));
    // The whole folder is listed, so a file written under a changed or shortened form of a refused
    // name would show up here. The log carries the current year in its name.
    EXPECT_EQ(QDir(G_CheminMAJ).entryList(QDir::Files),
              (QStringList{"E-bon.zip", "LOG_Historique_" + QString::number(QDate::currentDate().year()) + ".txt",
                           "MAJ_Telechargees.dat"}));
}

// The rules for names, sizes and prefixes taken alone, without a server. A name with a slash, a
// backslash, a drive colon or a control character is refused, as are an empty one and one that
// ends in two dots; spaces are accepted.
TEST(NomsDistants, SeulUnNomSimpleEstAccepté) {
    const struct {
        const char* nom;
        bool sûr;
    } cas[] = {{"E-2024.zip", true}, {"E-2024.zip.minisig", true}, {"E-a b.zip", true},  {"E-../x", false},
               {"E-a/b.zip", false}, {"E-a\\b.zip", false},        {"C:E-x.zip", false}, {"E-..", false},
               {"", false},          {"E-\x01.zip", false}};
    for (const auto& c : cas) EXPECT_EQ(fn_NomDistantSûr(QString::fromUtf8(c.nom)), c.sûr) << c.nom;
    // The size shown is the number of whole thousands plus one: 999 gives 0 + 1 = 1, 1000 gives 1
    // + 1 = 2, and 1999 still gives 2. It is therefore never 0, even for an empty file.
    EXPECT_EQ(fn_TailleKoctets(0), 1);
    EXPECT_EQ(fn_TailleKoctets(999), 1);
    EXPECT_EQ(fn_TailleKoctets(1000), 2);
    EXPECT_EQ(fn_TailleKoctets(1999), 2);
    // 2^32 + 5000 keeps only 5000 in its low 32 bits, and 5000 / 1000 + 1 = 6.
    EXPECT_EQ(fn_TailleKoctets((qint64(1) << 32) + 5000), 6);  // the low 32 bits of the size
    EXPECT_EQ(fn_Préfixes("E-"), QStringList{"E-"});
    // Prefixes are separated by a bar, and the empty piece after the last bar is dropped. This
    // matters because every name starts with an empty prefix: keeping it would let the whole
    // server through.
    EXPECT_EQ(fn_Préfixes("E-|F-|"), (QStringList{"E-", "F-"}));
    EXPECT_TRUE(fn_Préfixes("").isEmpty());
}

// The password was already sent when the server refused it, so the notice about the unencrypted
// connection follows the error. The number is libcurl's own code, here the one for a denied login.
TEST_F(Téléchargements, UnMauvaisMotDePasseEstUnProblèmeDeConnexionSansLeMontrer) {
    Dépose(QStringLiteral("E-1.zip"), "un");
    EXPECT_FALSE(Lance(fn_Réglages(QStringLiteral("faux-mdp-123"))));
    EXPECT_EQ(fn_Textes(),
              (QStringList{"> Ouverture de transfert FTP ;",
                           "> Problème de connexion. Erreur :  67 (identifiant ou mot de passe refusé)", k_EnClair}));
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-1.zip"));
    EXPECT_FALSE(fn_Journal().contains("faux-mdp-123"));
    // A run that received nothing does not create the list.
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "MAJ_Telechargees.dat"));
}

TEST_F(Téléchargements, UnServeurArrêtéOuUnHôteIncorrectEstUnProblèmeDeConnexion) {
    // Nothing listens on this port, so the connection itself fails, before any login. The notice
    // about clear text must not follow, since no password left the machine: the error is the last
    // message.
    EXPECT_FALSE(Lance(fn_Réglages(ServeurFTP::motDePasse, {}, fn_PortFermé())));
    EXPECT_EQ(fn_Textes().last(), "> Problème de connexion. Erreur :  7 (le serveur ne répond pas)");
    // A host that would change the address is refused before anything is sent.
    EXPECT_FALSE(Lance(fn_RéglagesTéléchargement("[HOTE]127.0.0.1/x?y@evil\r\n[UTILISATEUR]a\r\n[MOT_PASSE]b\r\n")));
    EXPECT_EQ(fn_Textes().last(), "> Problème de connexion. Erreur :  3 (adresse du serveur incorrecte)");
    // No credentials file: every key is empty, and that is what the window says, before any connection.
    EXPECT_FALSE(Lance(fn_RéglagesTéléchargement(fn_LisIdentifiants(G_CheminFTP + "rw_ftp.dat", m_Réglages))));
    EXPECT_EQ(fn_Textes().last(), Téléchargement::fn_MessageSansIdentifiants());
}

// Two servers offer the same folder. The first cuts the transfer of names that contain "coupe",
// the second sends them whole, so the second run shows what the first one left to do.
TEST_F(Téléchargements, UnTransfertCoupéNeLaisseRienSousLeVraiNomEtRevientAuProchainPassage) {
    Dépose(QStringLiteral("E-coupe.zip"), QByteArray(300000, 'c'));
    Dépose(QStringLiteral("E-entier.zip"), "entier");
    ServeurFTP coupeur;
    ASSERT_TRUE(coupeur.fn_Démarre(m_Distant.path(), {"--coupe", "coupe"}));
    // One failed archive makes the whole run fail, but the others are still fetched and recorded.
    EXPECT_FALSE(Lance(fn_Réglages(ServeurFTP::motDePasse, {}, coupeur.port)));
    EXPECT_TRUE(fn_Textes().contains("> Réception de E-coupe.zip (301 Koctets) => Echec"));
    EXPECT_TRUE(fn_Textes().contains("> Réception de E-entier.zip (1 Koctets) => Réussi"));
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-coupe.zip"));
    // The partial file goes too, so nothing remains that a later step could take for an archive.
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-coupe.zip.partiel"));
    // Only complete archives enter the list. If the cut one were written there, the next run would
    // skip it as already received and it would never come.
    EXPECT_EQ(fn_Reçus(), QStringList{"E-entier.zip"});

    // The next run, with a server that sends the whole file, fetches it.
    EXPECT_TRUE(Lance(fn_Réglages()));
    // E-entier.zip is not queued again, as the list already holds it. The size is 300000 / 1000 +
    // 1 = 301.
    EXPECT_EQ(m_Queue, QStringList{"E-coupe.zip|301"});
    EXPECT_EQ(fn_Octets(G_CheminMAJ + "E-coupe.zip"), QByteArray(300000, 'c'));
    EXPECT_EQ(fn_Reçus(), (QStringList{"E-coupe.zip", "E-entier.zip"}));
}

TEST_F(Téléchargements, UnTransfertAnnuléSArrêteProprement) {
    // 20 MB is enough for the transfer to be still under way when its first bytes are reported.
    // The second file comes later in the order and shows whether the run goes on after the stop.
    Dépose(QStringLiteral("E-gros.zip"), QByteArray(20 * 1024 * 1024, 'g'));
    Dépose(QStringLiteral("E-suivant.zip"), "suivant");
    std::atomic<bool> annulé{false};
    qint64 vu = 0;
    EXPECT_FALSE(Lance(
        fn_Réglages(),
        [&](qint64 reçus, qint64 total) {
            vu = total;
            // The flag is raised from inside the progress report, once bytes have arrived, so the
            // stop falls in the middle of a transfer and not before it. No timer is needed.
            if (reçus > 0) annulé = true;
        },
        &annulé));
    EXPECT_EQ(vu, 20 * 1024 * 1024);
    EXPECT_TRUE(fn_Textes().contains("> Cause de l'échec :  42 (transfert annulé)"))
        << fn_Textes().join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-gros.zip"));
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-gros.zip.partiel"));
    // A cancel ends the whole run, unlike a cut transfer, after which the next archive is tried.
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-suivant.zip"));
    EXPECT_TRUE(fn_Reçus().isEmpty());
}

TEST_F(Téléchargements, LeDossierDistantSeSuitAvecDesBarresDesDeuxSensEtSonAbsenceNArrêtePasLaRecherche) {
    Dépose(QStringLiteral("E-sous.zip"), "sous", QStringLiteral("maj/2024"));
    Dépose(QStringLiteral("E-racine.zip"), "racine");
    // The setting holds maj\2024 with a backslash, and must lead to maj/2024 on the server.
    // E-racine.zip is not in the queue: only the chosen folder is searched.
    EXPECT_TRUE(Lance(fn_Réglages(ServeurFTP::motDePasse, QStringLiteral("maj\\2024"))));
    EXPECT_TRUE(fn_Textes().contains("> Entrée dans le dossier source ;"));
    EXPECT_EQ(m_Queue, QStringList{"E-sous.zip|1"});

    // A folder that does not exist is reported and makes the run return false, but the search goes
    // on in the starting folder and still brings E-racine.zip.
    EXPECT_FALSE(Lance(fn_Réglages(ServeurFTP::motDePasse, QStringLiteral("absent"))));
    EXPECT_TRUE(fn_Textes().contains("> Problème d'accès au dossier. Erreur :  9 (accès refusé par le serveur)"))
        << fn_Textes().join('\n').toStdString();
    EXPECT_EQ(m_Queue, QStringList{"E-racine.zip|1"});
    EXPECT_EQ(fn_Octets(G_CheminMAJ + "E-racine.zip"), "racine");
    EXPECT_EQ(Téléchargement::fn_MessageFinal(false),
              "> Un problème est survenu, consultez le script de déroulement ;\r\n> Fermez ensuite cette fenêtre.");
}

TEST_F(Téléchargements, UnServeurSansMLSDEstLuParSaListe) {
    // The name has a space on purpose: the columns of a LIST line are also separated by spaces, so
    // a parser that cut at the last one would lose the start of the name. The size gives 2500 /
    // 1000 + 1 = 3.
    Dépose(QStringLiteral("E-liste un.zip"), QByteArray(2500, 'l'));
    ServeurFTP ancien;
    ASSERT_TRUE(ancien.fn_Démarre(m_Distant.path(), {"--sans-mlsd"}));
    EXPECT_TRUE(Lance(fn_Réglages(ServeurFTP::motDePasse, {}, ancien.port)));
    EXPECT_EQ(m_Queue, QStringList{"E-liste un.zip|3"});
    EXPECT_EQ(fn_Octets(G_CheminMAJ + "E-liste un.zip"), QByteArray(2500, 'l'));
}

TEST_F(Téléchargements, TLSExigéPasseParLeCertificatDuServeurEtRefuseUnServeurEnClair) {
    Dépose(QStringLiteral("E-chiffre.zip"), "chiffré");
    QTemporaryDir certificats;
    ServeurFTP tls;
    // The server leaves its certificate in this folder, from which it is copied into the
    // installation below.
    ASSERT_TRUE(tls.fn_Démarre(m_Distant.path(), {"--tls", certificats.path()}));
    // The server's own certificate pinned in the installation, named by a path relative to it, and the
    // updater started from another folder.
    ASSERT_TRUE(QFile::copy(certificats.filePath("cert.pem"), G_CheminFTP + "serveur.pem"));
    Règle({"[TLS_OBLIGATOIRE]OUI", "[CERTIFICATS]ressources\\FTP\\serveur.pem"});
    // The relative path with backslashes has become a full path under the program's folder.
    // Without this, the certificate would be looked for in whatever folder the updater was started
    // from.
    EXPECT_EQ(m_Réglages.certificats, G_CheminProgramme + "ressources/FTP/serveur.pem");
    const QString courant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
    // EXPECT and not ASSERT: the test must go on after a failure, so that the line below puts the
    // current folder back. That folder belongs to the whole process, and the tests that follow
    // would inherit the change.
    EXPECT_TRUE(Lance(fn_Réglages(ServeurFTP::motDePasse, {}, tls.port))) << fn_Textes().join('\n').toStdString();
    QDir::setCurrent(courant);
    EXPECT_EQ(fn_Octets(G_CheminMAJ + "E-chiffre.zip"), "chiffré") << fn_Textes().join(u'\n').toStdString();
    EXPECT_FALSE(fn_Textes().contains(k_EnClair));

    // The server in the clear does not offer TLS: nothing is sent, the password least of all.
    EXPECT_FALSE(Lance(fn_Réglages()));
    EXPECT_EQ(fn_Textes().last(),
              "> Problème de connexion. Erreur :  64 (le serveur ne propose pas de connexion chiffrée (TLS exigé))");

    // TLS offered with a certificate that nobody vouches for is refused too, even when not required.
    Règle({});
    // Without settings the certificate is no longer pinned, so the same server that was accepted
    // above now fails the check. The download must not fall back to an unencrypted connection.
    EXPECT_FALSE(Lance(fn_Réglages(ServeurFTP::motDePasse, {}, tls.port)));
    EXPECT_TRUE(fn_Textes().last().startsWith("> Problème de connexion. Erreur :  60"))
        << fn_Textes().last().toStdString();
}

}  // namespace

namespace {

// Adds nothing to the fixture; GoogleTest takes the name of the class as the name of the suite,
// which groups these tests apart.
class ServeursHostiles : public Téléchargements {};

TEST_F(ServeursHostiles, UnFichierQuiDépasseSaTailleAnnoncéeOuLaLimiteEstUnÉchecSansRienLaisser) {
    Dépose(QStringLiteral("E-menteur.zip"), "annoncé petit");
    Dépose(QStringLiteral("E-bon.zip"), "bon");
    // The size the server will announce and the number expected in the message: 1000 / 1000 + 1 =
    // 2, and 3'000'000'000 / 1000 + 1 = 3000001. The second is still below 2^32, so the cut to 32
    // bits does not change it.
    const struct {
        qint64 annonce;
        const char* taille;
    } cas[] = {{1000, "2"}, {3'000'000'000LL, "3000001"}};
    for (const auto& c : cas) {
        // The announced size is given when the server starts, so each case needs a server of its
        // own.
        ServeurFTP menteur;
        ASSERT_TRUE(
            menteur.fn_Démarre(m_Distant.path(), {"--ment", "menteur", "--annonce", QString::number(c.annonce)}));
        // Without this, E-bon.zip would count as received since the first case, and the second
        // would not fetch it again.
        QFile::remove(G_CheminMAJ + "MAJ_Telechargees.dat");
        qint64 plusGrand = 0;
        EXPECT_FALSE(Lance(fn_Réglages(ServeurFTP::motDePasse, {}, menteur.port),
                           [&](qint64 reçus, qint64) { plusGrand = std::max(plusGrand, reçus); }));
        const QStringList t = fn_Textes();
        EXPECT_TRUE(t.contains(QStringLiteral("> Réception de E-menteur.zip (%1 Koctets) => Echec").arg(c.taille)))
            << t.join('\n').toStdString();
        // Past the hard limit nothing is even asked; below it, libcurl itself may stop at the size the
        // server announced when it sends the file, which is an incomplete transfer.
        const QString cause = c.annonce > k_TailleMaxArchive
                                  ? "> Cause de l'échec :  63 (taille limite dépassée (plus d'octets qu'annoncé ou que "
                                    "permis))"
                                  : "> Cause de l'échec : ";
        // Exactly one cause of failure: the honest archive beside it must not fail along with the
        // other.
        EXPECT_EQ(t.filter(cause).size(), 1) << t.join(QChar(10)).toStdString();
        // It stopped at the announced size, long before the 300 MB the server would send.
        EXPECT_LE(plusGrand, 1024 * 1024);
        EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-menteur.zip"));
        EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-menteur.zip.partiel"));
        EXPECT_EQ(fn_Reçus(), QStringList{"E-bon.zip"});
    }
}

// Uses the session directly, with a limit chosen by the test: 1000 bytes expected, 3'000'000 sent
// by an honest server. The stop must therefore come from the receiving side and not from anything
// the server does.
TEST_F(ServeursHostiles, LaRéceptionSArrêteDèsQuElleDépasseLaTailleAttendue) {
    Dépose(QStringLiteral("E-gros.zip"), QByteArray(3'000'000, 'g'));
    ParamètresFTP p;
    p.hôte = QStringLiteral("127.0.0.1:%1").arg(m_Serveur.port);
    p.utilisateur = ServeurFTP::utilisateur;
    p.motDePasse = ServeurFTP::motDePasse;
    SessionFTP session(p);
    // Open, then connect, then fetch: each step needs the one before, hence ASSERT.
    ASSERT_TRUE(session.fn_Ouvre());
    ASSERT_TRUE(session.fn_Connecte());
    qint64 plusGrand = 0;
    EXPECT_FALSE(session.fn_Récupère("E-gros.zip", G_CheminMAJ + "E-gros.zip", 1000,
                                     [&](qint64 reçus, qint64) { plusGrand = std::max(plusGrand, reçus); }));
    EXPECT_EQ(session.fn_CodeErreur(), k_ErreurTropGros);
    EXPECT_LT(plusGrand, 1024 * 1024);  // the first piece past the size ends it
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-gros.zip"));
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-gros.zip.partiel"));
    // Without an announced size the whole file comes.
    EXPECT_TRUE(session.fn_Récupère("E-gros.zip", G_CheminMAJ + "E-gros.zip", -1));
    EXPECT_EQ(QFileInfo(G_CheminMAJ + "E-gros.zip").size(), 3'000'000);
}

TEST_F(ServeursHostiles, UneListeSansTailleTéléchargeQuandMêmeEtUneListeSansFinSArrête) {
    Dépose(QStringLiteral("E-sans-taille.zip"), QByteArray(5000, 's'));
    ServeurFTP sansTaille;
    // The listing gives names but no sizes. An unknown size must not be taken for a limit of 0,
    // which would stop the transfer at its first bytes.
    ASSERT_TRUE(sansTaille.fn_Démarre(m_Distant.path(), {"--sans-taille"}));
    EXPECT_TRUE(Lance(fn_Réglages(ServeurFTP::motDePasse, {}, sansTaille.port)))
        << fn_Textes().join('\n').toStdString();
    EXPECT_EQ(fn_Octets(G_CheminMAJ + "E-sans-taille.zip"), QByteArray(5000, 's'));
    EXPECT_EQ(fn_Reçus(), QStringList{"E-sans-taille.zip"});

    ServeurFTP sansFin;
    ASSERT_TRUE(sansFin.fn_Démarre(m_Distant.path(), {"--liste-sans-fin"}));
    // A listing is limited in size just as a file is, otherwise this server would fill the memory.
    // The run reports the failure, ends the search with no file and returns.
    EXPECT_FALSE(Lance(fn_Réglages(ServeurFTP::motDePasse, {}, sansFin.port)));
    const QStringList t = fn_Textes();
    EXPECT_TRUE(
        t.contains("> Problème de lecture du dossier. Erreur :  63 (taille limite dépassée (plus d'octets "
                   "qu'annoncé ou que permis))"))
        << t.join('\n').toStdString();
    EXPECT_TRUE(t.contains("> Aucun nouveau fichier à télécharger."));
}

TEST_F(ServeursHostiles, UnNomAvecDesCaractèresDeContrôleNÉcritQuUneLigneÉchappée) {
    // U+2028 is a line separator. Written as it is, it would split the message, and the rest of
    // the name would read as a genuine line of the log.
    Dépose(QString::fromUtf8("E-a\u2028> Connexion établie avec le serveur ;.zip"), "faux");
    // An escape sequence that clears a terminal, and a tab. These are control characters, so the
    // name is refused, while the one above is accepted and only escaped when shown.
    Dépose(QString::fromUtf8("E-\x1b[2Jrouge\t.zip"), "couleur");
    EXPECT_TRUE(Lance(fn_Réglages()));
    const QStringList journal = fn_DécoupeLignes(fn_Journal());
    EXPECT_TRUE(journal.contains(
        "> Nom de fichier refusé (il sortirait du dossier des mises à jour) : E-\\x1B[2Jrouge\\x09.zip"))
        << journal.join('\n').toStdString();
    EXPECT_TRUE(
        journal.contains("> Réception de E-a\\u2028> Connexion établie avec le serveur ;.zip (1 Koctets) => Réussi"));
    // Neither the window nor the log receives the characters themselves.
    for (const Message& m : m_Messages)
        EXPECT_FALSE(m.texte.contains(QChar(0x1B)) || m.texte.contains(QChar(0x2028))) << m.texte.toStdString();
    // Escaping concerns the messages alone: on the disk the file keeps the name the server gave.
    EXPECT_EQ(fn_Octets(G_CheminMAJ + QString::fromUtf8("E-a\u2028> Connexion établie avec le serveur ;.zip")), "faux");
}

}  // namespace

namespace {

// Servers that answer slowly or not at all: Annuler stops every phase at once, and a listing that
// trickles in has a time limit.
class ServeursLents : public Téléchargements {
protected:
    // Runs the download beside, sets the flag after `attente` ms, and returns how long the run took
    // after that.
    qint64 fn_AnnuleAprès(int port, int attente) {
        // Atomic because this thread writes it while the other one reads it.
        std::atomic<bool> annulé{false};
        QElapsedTimer chrono;
        // The download fills m_Messages and m_Queue from this thread. The test must not read them
        // before join, which also keeps the captured local variables alive for as long as they are
        // used.
        std::thread travail([&] { Lance(fn_Réglages(ServeurFTP::motDePasse, {}, port), {}, &annulé); });
        std::this_thread::sleep_for(std::chrono::milliseconds(attente));
        // The clock starts just before the flag is set, so the measure holds the whole reaction
        // time and none of the wait.
        chrono.start();
        annulé = true;
        travail.join();
        return chrono.elapsed();
    }
};

TEST_F(ServeursLents, AnnulerArrêteLaConnexionEtLaListeSansAttendreLeServeur) {
    // Long delays: without the stop, the run would last a minute.
    Règle({"[DELAI_CONNEXION]60", "[DELAI_INACTIVITE]60", "[DELAI_LISTE]60"});
    // The two servers block in different phases: --muet before the connection is complete,
    // --goutte once the listing has begun.
    for (const char* genre : {"--muet", "--goutte"}) {
        ServeurFTP lent;
        ASSERT_TRUE(lent.fn_DémarreLent({genre}));
        // 1.5 seconds let the run reach the phase where it blocks. The limit of 5 seconds is wide
        // for a slow machine, yet far below the 60 seconds of the settings.
        EXPECT_LT(fn_AnnuleAprès(lent.port, 1500), 5000) << genre;
        const QStringList t = fn_Textes();
        EXPECT_EQ(t.last(), "> Recherche annulée.") << genre << "\n" << t.join('\n').toStdString();
        // Shows that the stop really fell in the intended phase: the search is announced only with
        // the server that got as far as the listing. The QByteArray makes this a comparison of
        // texts and not of pointers.
        EXPECT_EQ(t.contains("> Recherche des fichiers à télécharger ;"), QByteArray(genre) == "--goutte") << genre;
    }
}

TEST_F(ServeursLents, UneListeQuiArriveAuCompteGouttesAUnTempsLimité) {
    Règle({"[DELAI_LISTE]3"});
    ServeurFTP lent;
    ASSERT_TRUE(lent.fn_DémarreLent({"--goutte"}));
    // Data keeps arriving, so a limit on inactivity alone would not end this; the limit holds for
    // the listing as a whole.
    EXPECT_FALSE(Lance(fn_Réglages(ServeurFTP::motDePasse, {}, lent.port)));
    const QStringList t = fn_Textes();
    EXPECT_TRUE(
        t.contains("> La liste du dossier n'est pas arrivée en 3 secondes : le serveur est trop lent ou ne "
                   "répond plus ; réessayez plus tard."))
        << t.join('\n').toStdString();
    EXPECT_TRUE(t.contains("> Aucun nouveau fichier à télécharger."));
}

TEST_F(ServeursLents, UnNomDePlusDe255OctetsEstRefuséDÉbutSansEtreÉcritEnEntier) {
    // Lengths in bytes, with 2 for the prefix and 4 for the extension: 2 + 250 + 4 = 256 is one
    // too many, and 2 + 249 + 4 = 255 is the longest accepted.
    const QByteArray long1Mo = "E-" + QByteArray(1024 * 1024, 'a') + ".zip";
    const QByteArray long256 = "E-" + QByteArray(250, 'b') + ".zip";
    const QByteArray juste255 = "E-" + QByteArray(249, 'c') + ".zip";
    const QString liste = m_Distant.filePath("liste.txt");
    Écris_Octets(liste, "type=file;size=10; " + long1Mo + "\r\ntype=file;size=10; " + long256 +
                            "\r\ntype=file;size=10; " + juste255 + "\r\ntype=file;size=10; E-court.zip\r\n");
    ServeurFTP hostile;
    ASSERT_TRUE(hostile.fn_DémarreLent({"--liste", liste}));
    // The result is not checked: this test is about the queue and the messages, which are settled
    // from the listing.
    Lance(fn_Réglages(ServeurFTP::motDePasse, {}, hostile.port));
    const QString refus = QStringLiteral("> Nom de fichier refusé car il dépasse 255 octets : ");
    const QStringList t = fn_Textes();
    // Only the first 60 characters of a refused name are shown, the prefix and 58 letters,
    // followed by an ellipsis.
    EXPECT_TRUE(t.contains(refus + "E-" + QString(58, 'a') + "…")) << t.join('\n').left(2000).toStdString();
    EXPECT_TRUE(t.contains(refus + "E-" + QString(58, 'b') + "…"));
    // The longest name a disk holds and an ordinary one are queued.
    EXPECT_EQ(m_Queue, (QStringList{"E-" + QString(249, 'c') + ".zip|1", "E-court.zip|1"}));
    // With a name of a megabyte in the listing, this holds only if no message repeats it whole.
    for (const QString& ligne : fn_DécoupeLignes(fn_Journal())) EXPECT_LT(ligne.size(), 400);
}

// Calls the parser alone on one line at a time. An overlong name must still give an entry, flagged
// and with its size read, so that the caller can report it instead of losing it.
TEST(ListesFTP, UneLigneImmenseSeLitEnUnPassageCommeUneCourte) {
    // LIST and MLSD, with the name cut past what a disk holds.
    const QByteArray immense(300 * 1024, 'x');
    const struct {
        QByteArray ligne;
        bool mlsd;
        bool tropLong;
    } cas[] = {{"-rw-r--r-- 1 ftp ftp 1234 Mar 01 12:00 E-1.zip", false, false},
               {"-rw-r--r-- 1 ftp ftp 1234 Mar 01 12:00 E-" + immense, false, true},
               {"type=file;size=1234; E-1.zip", true, false},
               {"type=file;size=1234; E-" + immense, true, true}};
    for (const auto& c : cas) {
        const QList<EntréeFTP> e = fn_EntréesListées(c.ligne + "\r\n", c.mlsd);
        ASSERT_EQ(e.size(), 1) << c.mlsd;
        EXPECT_EQ(e[0].nomTropLong, c.tropLong);
        EXPECT_EQ(e[0].taille, 1234);
        EXPECT_TRUE(e[0].nom.startsWith("E-"));
        // The parser itself keeps just the start of a long name, so the 300 KB are not carried any
        // further.
        EXPECT_LE(e[0].nom.size(), 60);
    }
}

}  // namespace
