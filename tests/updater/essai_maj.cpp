/*
 * Gives the updater's tests real counterparts instead of mocks: Python servers and minisign run as
 * child processes, libzip writes the archives, and settings and credentials are files in the
 * test's own folder. SetUp points the updater's paths at that folder before making its subfolders,
 * then Règle writes the settings with the run's public key and reloads them into m_Réglages.
 * Écris_Identifiants scrambles the credentials with m_Réglages, so it has to come after the
 * settings it should match.
 */
#include "tests/updater/essai_maj.h"

#include "common/installation.h"
#include "common/texte.h"
#include "updater/chemins_maj.h"
#include "updater/identifiants.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zip.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {

// The search runs once per process and its result is kept, even an empty one. A candidate counts
// only if it can import pyftpdlib, so a python3 found first on the PATH without that module does
// not hide the system one.
QString fn_Python() {
    static const QString trouvé = [] {
        QStringList candidats = {QStringLiteral("/usr/bin/python3")};
        const QString chemin = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (!chemin.isEmpty()) candidats << chemin;
        for (const QString& p : candidats) {
            QProcess essai;
            essai.start(p, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
            if (essai.waitForFinished(20000) && essai.exitStatus() == QProcess::NormalExit && essai.exitCode() == 0)
                return p;
        }
        return QString();
    }();
    return trouvé;
}

// The key files live in a static folder that lasts until the process ends, because CléMinisign
// holds only the path of the secret key. When minisign fails, publique stays empty while secrète
// is already set. Each name must be distinct, since -f overwrites.
CléMinisign fn_NouvelleClé(const QString& nom) {
    static QTemporaryDir dossier;
    CléMinisign c;
    const QString pub = dossier.filePath(nom + QStringLiteral(".pub"));
    c.secrète = dossier.filePath(nom + QStringLiteral(".key"));
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral("minisign"), {QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-f"),
                                         QStringLiteral("-p"), pub, QStringLiteral("-s"), c.secrète});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return c;
    QFile f(pub);
    // The base64 key is the second line of the .pub file, after its comment line; value(1) gives
    // an empty string if that line is absent.
    if (f.open(QIODevice::ReadOnly)) c.publique = QString::fromLatin1(f.readAll().split('\n').value(1)).trimmed();
    return c;
}

}  // namespace

ServeurFTP::~ServeurFTP() {
    if (m_Processus) {
        m_Processus->kill();
        m_Processus->waitForFinished(5000);
    }
}

bool ServeurFTP::fn_Démarre(const QString& racine, const QStringList& options) {
    return fn_Lance(QStringLiteral(QUINOLA_SERVEUR_FTP),
                    QStringList{QStringLiteral("--racine"), racine, QStringLiteral("--utilisateur"), utilisateur,
                                QStringLiteral("--mot-de-passe"), motDePasse} +
                        options);
}

bool ServeurFTP::fn_DémarreLent(const QStringList& options) {
    return fn_Lance(QStringLiteral(QUINOLA_SERVEUR_LENT), options);
}

// The script announces its port on its first output line: "PORT 40213" sets port to 40213, and a
// line of another form sets 0 and returns false.
bool ServeurFTP::fn_Lance(const QString& script, const QStringList& arguments) {
    const QString python = fn_Python();
    if (python.isEmpty()) return false;
    m_Processus = std::make_unique<QProcess>();
    m_Processus->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_Processus->start(python, QStringList{script} + arguments);
    QByteArray sortie;
    // The line may arrive in pieces, so output is gathered until the newline. A script that exits
    // early or stays silent for 20 seconds ends the wait with false.
    while (!sortie.contains('\n')) {
        if (!m_Processus->waitForReadyRead(20000)) return false;
        sortie += m_Processus->readAllStandardOutput();
    }
    const QList<QByteArray> mots = sortie.trimmed().split(' ');
    port = mots.size() == 2 && mots[0] == "PORT" ? mots[1].toInt() : 0;
    return port > 0;
}

int fn_PortFermé() {
    // A port the system has just given and taken back: nothing listens there.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks bind to pick a free one; getsockname
    // then writes the chosen port back here.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
    ::close(s);
    return ntohs(a.sin_port);
}

const CléMinisign& fn_CléÉditeur() {
    static const CléMinisign c = fn_NouvelleClé(QStringLiteral("editeur"));
    return c;
}

const CléMinisign& fn_AutreClé() {
    static const CléMinisign c = fn_NouvelleClé(QStringLiteral("autre"));
    return c;
}

QString fn_CommentaireÉditeur(const QString& nom) {
    return QStringLiteral("file:") + nom + QStringLiteral("\tMise à jour de Quinola");
}

bool fn_Signe(const QString& fichier, const CléMinisign& clé, bool ancienne, const QString& commentaire) {
    QStringList args = {QStringLiteral("-S"),
                        QStringLiteral("-s"),
                        clé.secrète,
                        QStringLiteral("-m"),
                        fichier,
                        QStringLiteral("-t"),
                        commentaire.isEmpty() ? fn_CommentaireÉditeur(QFileInfo(fichier).fileName()) : commentaire};
    if (ancienne) args.prepend(QStringLiteral("-l"));
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral("minisign"), args);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool fn_ÉcrisZip(const QString& chemin, const QList<EntréeZip>& entrées) {
    int erreur = 0;
    zip_t* z = zip_open(QFile::encodeName(chemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erreur);
    if (!z) return false;
    QList<QByteArray> gardés;  // libzip reads the bytes when the archive is closed
    for (const EntréeZip& e : entrées) {
        const QByteArray nom = e.nom.toUtf8();
        zip_int64_t i = -1;
        if (e.genre == EntréeZip::Dossier) {
            i = zip_dir_add(z, nom.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // The list may move its QByteArray objects as it grows, but not their heap bytes, so
            // pointers already given to libzip stay valid.
            gardés.append(e.contenu);
            zip_source_t* s = zip_source_buffer(z, gardés.last().constData(), gardés.last().size(), 0);
            // libzip refuses control characters in a name it is told is UTF-8; a hostile archive has them.
            const bool contrôle = std::any_of(nom.begin(), nom.end(), [](char c) { return c > 0 && c < 0x20; });
            // With the overwrite flag, a second entry of the same name replaces the first instead
            // of adding a duplicate.
            i = zip_file_add(z, nom.constData(), s,
                             (contrôle ? ZIP_FL_ENC_GUESS : ZIP_FL_ENC_UTF_8) | ZIP_FL_OVERWRITE);
            // libzip takes over the source only when the add succeeds; after a failure it still
            // belongs to the caller.
            if (i < 0) zip_source_free(s);
        }
        if (i < 0) {
            zip_discard(z);
            return false;
        }
        // The Unix mode sits in the upper 16 bits of the external attributes: a plain file with
        // 0644 gives 0100644, or 0x81A4, stored as 0x81A40000. Links get 0777 whatever their mode
        // field says.
        const unsigned type =
            e.genre == EntréeZip::Lien ? 0120000u : (e.genre == EntréeZip::Dossier ? 0040000u : 0100000u);
        zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                         (type | (e.genre == EntréeZip::Lien ? 0777u : e.mode)) << 16);
        if (e.date.isValid())
            zip_file_set_mtime(z, static_cast<zip_uint64_t>(i), static_cast<time_t>(e.date.toSecsSinceEpoch()), 0);
        if (!e.motDePasse.isEmpty())
            zip_file_set_encryption(z, static_cast<zip_uint64_t>(i), ZIP_EM_AES_256, e.motDePasse.toUtf8().constData());
    }
    return zip_close(z) == 0;
}

void EssaiMAJ::SetUp() {
    DossierProgramme::SetUp();
    Calcule_CheminsMAJ(m_Dossier.path());
    QDir().mkpath(G_CheminTampon);
    QDir().mkpath(G_CheminFTP);
    ASSERT_TRUE(m_Distant.isValid());
    Règle({});
}

// The caller's lines go before the defaults, so a key given in both places appears twice:
// [DELAI_CONNEXION]60 stands ahead of [DELAI_CONNEXION]5. The override rests on that order.
void EssaiMAJ::Règle(const QStringList& lignes) {
    QStringList tout = lignes;
    tout << QStringLiteral("[CLE]Brivo-Soravel!") << QStringLiteral("[MASQUE]73 41")
         << QStringLiteral("[CLE_PUBLIQUE]") + fn_CléÉditeur().publique << QStringLiteral("[DELAI_CONNEXION]5")
         << QStringLiteral("[DELAI_INACTIVITE]5") << QStringLiteral("[ADRESSE_SUPPORT]assistance@exemple.test");
    ASSERT_TRUE(fn_ÉcrisLignes(fn_FichierRéglagesMAJ(), tout));
    m_Réglages = fn_LisRéglagesMAJ();
}

void EssaiMAJ::Écris_Identifiants(const QString& hôte, const QString& utilisateur, const QString& motDePasse,
                                  const QString& dossier) {
    const QString texte = QStringLiteral("[HOTE]") + hôte + CRLF + QStringLiteral("[UTILISATEUR]") + utilisateur +
                          CRLF + QStringLiteral("[MOT_PASSE]") + motDePasse + CRLF + QStringLiteral("[DOSSIER_R_MAJ]") +
                          dossier + CRLF;
    ASSERT_TRUE(fn_ÉcrisTexte(G_CheminFTP + QStringLiteral("rw_ftp.dat"),
                              fn_Embrouille(texte, m_Réglages, QStringLiteral("QWERTY")) + CRLF));
}
