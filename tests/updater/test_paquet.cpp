// The updater of the Debian package: its shipped data made by the package's build step with the
// publisher's key, credentials and certificate, the programs in their own folder, the organiser's files
// in ~/Quinola/. An update over FTPS lands there, beside the shipped templates.
#include "common/hasard.h"
#include "common/installation.h"
#include "common/texte.h"
#include "tests/support/ports_test.h"
#include "tests/updater/essai_maj.h"
#include "updater/chemins_maj.h"
#include "updater/identifiants.h"
#include "updater/installeur.h"
#include "updater/telechargement.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// HOME set for the test's run, put back at its end.
class DossierPersonnel {
public:
    explicit DossierPersonnel(const QString& dossier) : m_Ancien(qgetenv("HOME")) {
        qputenv("HOME", QFile::encodeName(dossier));
    }
    ~DossierPersonnel() { qputenv("HOME", m_Ancien); }
    DossierPersonnel(const DossierPersonnel&) = delete;
    DossierPersonnel& operator=(const DossierPersonnel&) = delete;

private:
    QByteArray m_Ancien;
};

struct Racine {
    QTemporaryDir dossier;
    QString exécutables, livré, éditeur, personnel;
};

// The shipped data as the package's build makes it (resources/paquet/renouvo_livre.cmake), from the
// publisher's files of `éditeur`.
bool fn_FaisLivré(const Racine& r, const QStringList& options) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral(QUINOLA_CMAKE),
            QStringList{QStringLiteral("-DSOURCE=" QUINOLA_RENOUVO_SOURCE), QStringLiteral("-DLIVRE=") + r.livré} +
                options + QStringList{QStringLiteral("-P"), QStringLiteral(QUINOLA_RENOUVO_LIVRE)});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void Prépare_Racine(Racine& r) {
    r.exécutables = r.dossier.filePath("usr/lib/quinola");
    r.livré = r.dossier.filePath("usr/share/quinola");
    r.éditeur = r.dossier.filePath("editeur");
    r.personnel = r.dossier.filePath("home/paul");
    for (const QString& d : {r.exécutables, r.livré + "/gabarits", r.éditeur, r.personnel}) QDir().mkpath(d);
    fn_ÉcrisOctets(r.exécutables + "/renouvo", "ELF");
    fn_ÉcrisOctets(r.livré + "/gabarits/Deux cartes.txt", "[G1_X]10\r\n");
}

class PaquetRenouvo : public ::testing::Test {
protected:
    void SetUp() override {
        Installe_Horloge(&m_Horloge);
        Installe_BoîteMessages(&G_MessagesTest());
        ASSERT_TRUE(m_Racine.dossier.isValid());
        Prépare_Racine(m_Racine);
    }
    void TearDown() override {
        Installe_Horloge(nullptr);
        Installe_BoîteMessages(nullptr);
    }
    HorlogeFixe m_Horloge{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    Racine m_Racine;
};

TEST_F(PaquetRenouvo, UnPaquetConstruitAvecLaCléEtLesIdentifiantsSeMetÀJourParFTPSDansLeDossierPersonnel) {
    // The publisher's server, over TLS, with a signed archive that brings a template and a document.
    QTemporaryDir distant, tls;
    ASSERT_TRUE(distant.isValid() && tls.isValid());
    const QString archive = distant.filePath("maj/E-2024-03.zip");
    QDir().mkpath(distant.filePath("maj"));
    const QString k_Non = QString(QChar(0xAC));
    ASSERT_TRUE(fn_ÉcrisZip(
        archive, {{"Script_Installation.txt", fn_EncodeAnsi("[FICHIER]Trois cartes.txt" + k_Non + "[CHEMIN]gabarits\\" +
                                                            k_Non + "[DATE]45352,5\r\n[FICHIER]aide.txt" + k_Non +
                                                            "[CHEMIN]doc\\" + k_Non + "[DATE]45352,5\r\n")},
                  {"Trois cartes.txt", "[G1_X]100\r\n"},
                  {"aide.txt", "Aide de mars"}}));
    ASSERT_TRUE(fn_Signe(archive, fn_CléÉditeur()));
    ServeurFTP serveur;
    ASSERT_TRUE(serveur.fn_Démarre(distant.path(), {"--tls", tls.path()}));

    // What the publisher hands the package's build: the key file, the credentials, the certificate.
    const QString pub = m_Racine.éditeur + "/editeur.pub";
    fn_ÉcrisOctets(pub, "untrusted comment: minisign public key\n" + fn_CléÉditeur().publique.toLatin1() + "\n");
    const RéglagesMAJ source = fn_LisRéglagesMAJ(QStringLiteral(QUINOLA_RENOUVO_SOURCE));
    const QString identifiants = QStringLiteral(
                                     "[HOTE]127.0.0.1:%1\r\n[UTILISATEUR]%2\r\n[MOT_PASSE]%3\r\n"
                                     "[DOSSIER_R_MAJ]maj\r\n")
                                     .arg(serveur.port)
                                     .arg(ServeurFTP::utilisateur, ServeurFTP::motDePasse);
    ASSERT_TRUE(fn_ÉcrisTexte(m_Racine.éditeur + "/rw_ftp.dat", fn_Embrouille(identifiants, source, "QWERTY") + CRLF));
    ASSERT_TRUE(fn_FaisLivré(m_Racine, {"-DCLE_PUBLIQUE=" + pub, "-DIDENTIFIANTS=" + m_Racine.éditeur + "/rw_ftp.dat",
                                        "-DCERTIFICAT=" + tls.filePath("cert.pem")}));

    // Renouvo started from the package before Quinola ever ran.
    const DossierPersonnel personnel(m_Racine.personnel);
    Calcule_CheminsMAJInstallés(m_Racine.exécutables);
    const QString q = m_Racine.personnel + "/Quinola/";
    ASSERT_EQ(G_CheminProgramme, q);
    QString erreur;
    ASSERT_TRUE(fn_PrépareDossiersMAJ(&erreur)) << erreur.toStdString();
    const RéglagesMAJ r = fn_LisRéglagesMAJ();
    EXPECT_EQ(r.cléPublique, fn_CléÉditeur().publique);
    EXPECT_TRUE(r.tlsObligatoire);
    EXPECT_EQ(r.certificats, m_Racine.livré + "/ressources/FTP/serveur.pem");

    Téléchargement t(
        fn_RéglagesTéléchargement(fn_LisIdentifiants(fn_FichierÀLire(G_CheminFTP + QStringLiteral("rw_ftp.dat")), r)),
        r);
    QStringList messages;
    EXPECT_TRUE(t.Télécharge([&](const QString& m, bool) { messages << m; })) << messages.join('\n').toStdString();
    const ListesInstallation l = Installe_MisesAJour(G_CheminMAJ, r);
    EXPECT_EQ(l.Liste_MAJEffectuées, QStringList{"E-2024-03.zip"});
    // The update's template joins the shipped ones in the organiser's folder, which Quinola's first
    // start then finds made and complete.
    EXPECT_EQ(QDir(q + "gabarits").entryList(QDir::Files), (QStringList{"Deux cartes.txt", "Trois cartes.txt"}));
    EXPECT_EQ(fn_LisOctets(q + "doc/aide.txt").value_or(QByteArray()), "Aide de mars");
    EXPECT_EQ(QDir(m_Racine.livré + "/gabarits").entryList(QDir::Files), QStringList{"Deux cartes.txt"});
    Calcule_Chemins(QDir::tempPath());  // the paths of the test leave the home folder
}

TEST_F(PaquetRenouvo, SansIdentifiantsNiCléLePaquetDitCeQuiLuiManque) {
    ASSERT_TRUE(fn_FaisLivré(m_Racine, {}));
    const DossierPersonnel personnel(m_Racine.personnel);
    Calcule_CheminsMAJInstallés(m_Racine.exécutables);
    ASSERT_TRUE(fn_PrépareDossiersMAJ());
    const RéglagesMAJ r = fn_LisRéglagesMAJ();
    Téléchargement t(
        fn_RéglagesTéléchargement(fn_LisIdentifiants(fn_FichierÀLire(G_CheminFTP + QStringLiteral("rw_ftp.dat")), r)),
        r);
    QStringList messages;
    t.Annonce([&](const QString& m, bool) { messages << m; });
    EXPECT_FALSE(t.Télécharge([&](const QString& m, bool) { messages << m; }));
    const QString absent = "> Le fichier des identifiants FTP manque, est vide ou illisible : " + G_CheminProgramme +
                           "ressources/FTP/rw_ftp.dat ; la recherche ne peut pas se faire. Demandez-le à l'éditeur.";
    EXPECT_EQ(messages.count(absent), 2) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages.contains("> Attention : la clé publique de l'éditeur manque ou est illisible dans " +
                                  m_Racine.livré +
                                  "/ressources/renouvo.txt ; aucune mise à jour ne pourra être installée. "
                                  "Demandez à l'éditeur une installation qui la contient."))
        << messages.join('\n').toStdString();
    EXPECT_FALSE(messages.join('\n').contains("adresse du serveur incorrecte"));
    Calcule_Chemins(QDir::tempPath());
}

}  // namespace
