/*
 * Runs an FTP session on one libcurl easy handle, so that connecting, changing folder, listing and
 * fetching can share a control connection. fn_Ouvre has to succeed first; each remote operation
 * then sets its own options on the handle and goes through fn_Exécute, which adds the common ones,
 * performs the transfer and clears the per-call ones. Data comes back through C callbacks that get
 * a pointer to a small state structure and can stop the transfer by their return value. The
 * outcome is left in m_Code, sometimes replaced by a more exact code than libcurl's own.
 */
#include "updater/ftp.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <cstdio>
#include <mutex>

namespace {

std::once_flag g_Init;

struct Liste {
    QByteArray texte;
    bool tropLongue = false;
};

// Returning 0 for a block makes libcurl end the transfer with CURLE_WRITE_ERROR; tropLongue lets
// fn_Liste tell this case from other failures. The size is tested before the append, so the text
// never grows past k_TailleMaxListe.
size_t fn_VersTexte(char* données, size_t taille, size_t nb, void* cible) {
    auto* l = static_cast<Liste*>(cible);
    const size_t n = taille * nb;
    if (l->texte.size() + static_cast<qint64>(n) > k_TailleMaxListe) {
        l->tropLongue = true;
        return 0;  // libcurl stops the transfer
    }
    l->texte.append(données, static_cast<qsizetype>(n));
    return n;
}

// Claims the whole block so that the transfer goes on. With no write function set, libcurl would
// print the data on standard output.
size_t fn_Rien(char*, size_t taille, size_t nb, void*) { return taille * nb; }

struct Réception {
    int fd = -1;
    qint64 reçus = 0;
    qint64 limite = k_TailleMaxArchive;
    bool échecÉcriture = false;
    bool tropGros = false;
};

// A block that would pass the limit is refused whole, before any of it is written: with a limit of
// 1000 and 900 bytes received, a block of 200 stops the transfer at 900.
size_t fn_VersFichier(char* données, size_t taille, size_t nb, void* cible) {
    auto* r = static_cast<Réception*>(cible);
    const size_t n = taille * nb;
    if (r->reçus + static_cast<qint64>(n) > r->limite) {
        r->tropGros = true;
        return 0;
    }
    size_t fait = 0;
    // write may take only part of a block, or be interrupted by a signal before taking anything;
    // the loop resumes after the last byte written.
    while (fait < n) {
        const ssize_t w = ::write(r->fd, données + fait, n - fait);
        if (w < 0) {
            if (errno == EINTR) continue;
            r->échecÉcriture = true;
            return 0;
        }
        fait += static_cast<size_t>(w);
    }
    r->reçus += static_cast<qint64>(n);
    return n;
}

// The pointers are borrowed, one of them from the caller of fn_Récupère, so fn_Exécute empties
// this structure as soon as the transfer ends.
struct Suivi {
    const AvancementFTP* avancement = nullptr;
    const std::atomic<bool>* annulé = nullptr;
    qint64 attendue = 0;
};

int fn_Suivi(void* p, curl_off_t total, curl_off_t reçus, curl_off_t, curl_off_t) {
    auto* s = static_cast<Suivi*>(p);
    if (s->annulé && s->annulé->load()) return 1;  // libcurl stops the transfer cleanly
    // libcurl gives a total of 0 while it does not know the size; the size expected by the caller
    // then stands in.
    if (s->avancement && *s->avancement) (*s->avancement)(reçus, total > 0 ? total : s->attendue);
    return 0;
}

// A listed name: for MLSD "fact=value;...; name", for LIST the Unix form of most servers.
bool fn_LigneMLSD(const QString& ligne, EntréeFTP& e) {
    // The first "; " ends the facts, so a name may itself contain one: "type=file;size=1234;
    // maj.zip" gives the name "maj.zip" and the size 1234. Without a readable size fact,
    // tailleConnue stays false.
    const qsizetype espace = ligne.indexOf(QStringLiteral("; "));
    if (espace < 0) return false;
    e.nom = ligne.mid(espace + 2);
    e.taille = 0;
    for (const QString& fait : ligne.left(espace).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype égal = fait.indexOf(u'=');
        if (égal > 0 && fait.left(égal).compare(QStringLiteral("size"), Qt::CaseInsensitive) == 0)
            e.taille = fait.mid(égal + 1).toLongLong(&e.tailleConnue);
    }
    return !e.nom.isEmpty();
}

bool fn_LigneLIST(const QString& ligne, EntréeFTP& e) {
    // "-rw-r--r-- 1 ftp ftp 1234 Jan 05 12:00 maj 12.zip" gives the size 1234 and the name "maj
    // 12.zip". Just one space is taken before the name, so further leading spaces belong to it.
    static const QRegularExpression unix(
        QStringLiteral(R"(^[-dlbcps][-rwxsStTl]{9}\S*\s+\d+\s+\S+\s+\S+\s+(\d+)\s+\S+\s+\S+\s+\S+\s(.+)$)"));
    static const QRegularExpression dos(QStringLiteral(R"(^\d\d-\d\d-\d\d\s+\d\d:\d\d[AP]M\s+(<DIR>|\d+)\s+(.+)$)"));
    if (const auto m = unix.match(ligne); m.hasMatch()) {
        e.taille = m.captured(1).toLongLong(&e.tailleConnue);
        e.nom = m.captured(2);
        // A symbolic link is listed as "name -> target"; only the name is kept.
        if (ligne.startsWith(u'l')) e.nom = e.nom.section(QStringLiteral(" -> "), 0, 0);
        return true;
    }
    if (const auto m = dos.match(ligne); m.hasMatch()) {
        // "<DIR>" is not a number: a folder comes out with size 0 and tailleConnue false.
        e.taille = m.captured(1).toLongLong(&e.tailleConnue);
        e.nom = m.captured(2);
        return true;
    }
    return false;
}

// What the control connection says about TLS: the server accepts "AUTH TLS" with 234 (or 334); the
// user name goes out with "USER". Only the first letters of a command are looked at, never what
// follows.
struct Chiffrement {
    bool tlsAccepté = false;
    // Stays true for the rest of the session, even if a later connection is encrypted.
    bool enClair = false;
};

// Follows the order of the login: AUTH clears the flag, so that an acceptance from an earlier
// connection does not count for a new one, a 234 or 334 reply sets it, and USER checks it. If AUTH
// gets a 500 reply, the flag is still false when USER goes out, and enClair becomes true.
int fn_SuitCommandes(CURL*, curl_infotype genre, char* données, size_t taille, void* p) {
    auto* c = static_cast<Chiffrement*>(p);
    const QByteArrayView texte(données, static_cast<qsizetype>(taille));
    if (genre == CURLINFO_HEADER_IN && (texte.startsWith("234") || texte.startsWith("334"))) c->tlsAccepté = true;
    if (genre == CURLINFO_HEADER_OUT && texte.startsWith("AUTH")) c->tlsAccepté = false;
    if (genre == CURLINFO_HEADER_OUT && texte.startsWith("USER ") && !c->tlsAccepté) c->enClair = true;
    return 0;
}

}  // namespace

QList<EntréeFTP> fn_EntréesListées(const QByteArray& texte, bool mlsd) {
    // A line is read up to this length: a name cut there is too long anyway, and a hostile line of
    // megabytes costs no more than a normal one.
    constexpr qsizetype k_LongueurLue = 4 * k_LongueurMaxNom + 512;
    QList<EntréeFTP> entrées;
    for (const QByteArray& brut : texte.split('\n')) {
        QByteArray l = brut;
        if (l.endsWith('\r')) l.chop(1);
        if (l.isEmpty()) continue;
        const bool coupée = l.size() > k_LongueurLue;
        if (coupée) l.truncate(k_LongueurLue);
        // Names are taken as UTF-8 when they are, otherwise byte for byte.
        QString ligne = QString::fromUtf8(l);
        // A replacement character means that some bytes were not UTF-8; the whole line is then
        // read again as Latin-1, which accepts every byte.
        if (ligne.contains(QChar::ReplacementCharacter)) ligne = QString::fromLatin1(l);
        EntréeFTP e;
        if (!(mlsd ? fn_LigneMLSD(ligne, e) : fn_LigneLIST(ligne, e))) continue;
        const qsizetype nul = e.nom.indexOf(QChar(u'\0'));
        if (nul >= 0) e.nom.truncate(nul);
        // The limit counts UTF-8 bytes, not characters: 200 "é" take 400 bytes and are too long.
        // The entry is kept, flagged and with a shortened name, instead of vanishing from the
        // list.
        if (coupée || e.nom.toUtf8().size() > k_LongueurMaxNom) {
            e.nomTropLong = true;
            e.nom = e.nom.left(60);
        }
        entrées.append(e);
    }
    return entrées;
}

// The handle holds the addresses of these members between calls, so they must stay in place as
// long as it lives; the heap allocation behind m_Interne sees to that.
struct SessionFTP::Interne {
    CURL* curl = nullptr;
    char erreur[CURL_ERROR_SIZE] = {};
    Chiffrement chiffrement;
    Suivi suivi;  // asked about a stop during every call
};

bool SessionFTP::fn_IdentifiantsEnClair() const { return m_Interne->chiffrement.enClair; }

SessionFTP::SessionFTP(ParamètresFTP paramètres)
    : m_Paramètres(std::move(paramètres)), m_Interne(std::make_unique<Interne>()) {}

SessionFTP::~SessionFTP() {
    // Closing the connection can still call the callbacks, so the handle goes while the structures
    // they use exist; m_Interne is freed after this body.
    if (m_Interne->curl) curl_easy_cleanup(m_Interne->curl);
}

bool SessionFTP::fn_Ouvre() {
    // The global initialisation is done once per process, whatever the number of sessions, and
    // before the first handle is made.
    std::call_once(g_Init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_Interne->curl = curl_easy_init();
    if (!m_Interne->curl) {
        m_Code = CURLE_FAILED_INIT;
        return false;
    }
    return true;
}

// Returns an empty string for a host it does not accept, which fn_Exécute turns into
// CURLE_URL_MALFORMAT. A port written with the host wins over the port field: "exemple:2121" gives
// port 2121. m_Dossier is already encoded and must not be encoded again; without a file name the
// address ends with "/" and means the folder.
QString SessionFTP::fn_Adresse(const QString& nomFichier) const {
    // The host is a name or an address only: anything else could change what the address means.
    QString hôte = m_Paramètres.hôte.trimmed();
    int port = m_Paramètres.port;
    static const QRegularExpression avecPort(QStringLiteral(R"(^(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9.\-]+):(\d{1,5})$)"));
    static const QRegularExpression simple(QStringLiteral(R"(^(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9.\-]+)$)"));
    if (const auto m = avecPort.match(hôte); m.hasMatch()) {
        hôte = m.captured(1);
        port = m.captured(2).toInt();
    } else if (!simple.match(hôte).hasMatch()) {
        return {};
    }
    return QStringLiteral("ftp://%1:%2/").arg(hôte).arg(port) + m_Dossier +
           QString::fromLatin1(QUrl::toPercentEncoding(nomFichier));
}

bool SessionFTP::fn_Exécute(const QString& adresse) {
    CURL* c = m_Interne->curl;
    if (!c) {
        m_Code = CURLE_FAILED_INIT;
        return false;
    }
    if (adresse.isEmpty()) {
        m_Code = CURLE_URL_MALFORMAT;
        return false;
    }
    // libcurl copies the strings given as options, so these local buffers need not outlive the
    // call.
    const QByteArray url = adresse.toUtf8();
    const QByteArray utilisateur = m_Paramètres.utilisateur.toUtf8();
    const QByteArray motDePasse = m_Paramètres.motDePasse.toUtf8();
    const QByteArray certificats = m_Paramètres.certificats.toLocal8Bit();
    m_Interne->erreur[0] = 0;
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, utilisateur.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, motDePasse.constData());
    curl_easy_setopt(c, CURLOPT_USERAGENT, "vb wininet");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    // CURLUSESSL_TRY goes on unencrypted when the server refuses TLS, which fn_SuitCommandes then
    // notes; CURLUSESSL_ALL fails instead.
    curl_easy_setopt(c, CURLOPT_USE_SSL, m_Paramètres.tlsObligatoire ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    curl_easy_setopt(c, CURLOPT_FTPSSLAUTH, CURLFTPAUTH_TLS);
    if (!certificats.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, certificats.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_Paramètres.délaiConnexion));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(m_Paramètres.délaiInactivité));
    // Less than one byte per second during délaiInactivité seconds ends the transfer as timed out,
    // without limiting how long a slow but moving download may last.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_Paramètres.délaiInactivité));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_Interne->erreur);
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 256L * 1024L);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(k_TailleMaxArchive));
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, fn_SuitCommandes);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &m_Interne->chiffrement);
    // libcurl calls the debug function only in verbose mode. That function takes the place of the
    // usual trace on standard error, so nothing of the dialogue is printed.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    // Every call, connecting and listing too, answers a stop within a second.
    m_Interne->suivi.annulé = m_Annulé;
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, fn_Suivi);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &m_Interne->suivi);
    const CURLcode r = curl_easy_perform(c);
    m_Interne->suivi = Suivi{};
    // What one call set stays out of the next one.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 0L);
    // Without this, the time limit of a listing would also cut off a long download.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 0L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, fn_Rien);
    // The previous pointer leads to a local variable of the calling method, which is gone once
    // that method returns.
    curl_easy_setopt(c, CURLOPT_WRITEDATA, nullptr);
    m_Code = static_cast<int>(r);
    return r == CURLE_OK;
}

bool SessionFTP::fn_Connecte() {
    if (!m_Interne->curl) return false;
    // With no body asked for, the login takes place but no listing is transferred.
    curl_easy_setopt(m_Interne->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(m_Interne->curl, CURLOPT_WRITEFUNCTION, fn_Rien);
    return fn_Exécute(fn_Adresse());
}

// The path counts from the login folder, not from the current one, because it replaces m_Dossier
// whole. "\MAJ\lot 1" becomes "%2FMAJ/lot%201/", and an empty path leads back to the login folder.
bool SessionFTP::fn_ChangeDossier(const QString& dossier) {
    QString encodé;
    QString d = dossier;
    d.replace(u'\\', u'/');
    // A folder written from the server's root stays so ("%2F" keeps the leading slash in the path).
    if (d.startsWith(u'/')) encodé = QStringLiteral("%2F");
    for (const QString& partie : d.split(u'/', Qt::SkipEmptyParts))
        encodé += QString::fromLatin1(QUrl::toPercentEncoding(partie)) + u'/';
    // fn_Adresse reads m_Dossier, so the new folder is put in place before it is tried and the old
    // one comes back if the server refuses it.
    const QString ancien = m_Dossier;
    m_Dossier = encodé;
    curl_easy_setopt(m_Interne->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(m_Interne->curl, CURLOPT_WRITEFUNCTION, fn_Rien);
    if (fn_Exécute(fn_Adresse())) return true;
    m_Dossier = ancien;
    return false;
}

bool SessionFTP::fn_Liste(QList<EntréeFTP>& entrées) {
    if (!m_Interne->curl) return false;
    // MLSD gives exact sizes in a fixed form; servers without it answer LIST.
    for (const bool mlsd : {true, false}) {
        // A fresh buffer for each attempt keeps the remains of a failed MLSD out of the LIST text.
        // fn_Exécute has cleared the custom request by then, so the second pass sends libcurl's
        // own LIST.
        Liste liste;
        if (mlsd) curl_easy_setopt(m_Interne->curl, CURLOPT_CUSTOMREQUEST, "MLSD");
        curl_easy_setopt(m_Interne->curl, CURLOPT_WRITEFUNCTION, fn_VersTexte);
        curl_easy_setopt(m_Interne->curl, CURLOPT_WRITEDATA, &liste);
        // A listing that trickles in would keep the speed limit busy for weeks: it has a time of its own.
        curl_easy_setopt(m_Interne->curl, CURLOPT_TIMEOUT, static_cast<long>(m_Paramètres.délaiListe));
        if (fn_Exécute(fn_Adresse())) {
            entrées = fn_EntréesListées(liste.texte, mlsd);
            return true;
        }
        if (liste.tropLongue) {
            m_Code = k_ErreurTropGros;
            return false;
        }
        // After these failures a second command would only repeat the wait, the refusal or the
        // stop; other errors may just mean that MLSD is unknown.
        if (m_Code == CURLE_OPERATION_TIMEDOUT || m_Code == CURLE_COULDNT_CONNECT || m_Code == CURLE_LOGIN_DENIED ||
            m_Code == CURLE_ABORTED_BY_CALLBACK)
            return false;
    }
    return false;
}

bool SessionFTP::fn_Récupère(const QString& nom, const QString& cheminLocal, qint64 attendue,
                             const AvancementFTP& avancement, const std::atomic<bool>* annulé) {
    if (!m_Interne->curl) return false;
    if (attendue > k_TailleMaxArchive) {
        m_Code = k_ErreurTropGros;
        return false;
    }
    const QString provisoire = cheminLocal + QStringLiteral(".partiel");
    const QByteArray cheminProvisoire = QFile::encodeName(provisoire);
    Réception réception;
    // O_TRUNC drops what an interrupted run left under this name, and O_NOFOLLOW makes the opening
    // fail if the name is a symbolic link.
    réception.fd = ::open(cheminProvisoire.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (réception.fd < 0) {
        m_Code = k_ErreurÉcriture;
        return false;
    }
    // An expected size of 0 is a real size, under which the first byte stops the transfer; only a
    // negative one leaves the general limit.
    if (attendue >= 0) réception.limite = attendue;
    CURL* c = m_Interne->curl;
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, fn_VersFichier);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &réception);
    // fn_Exécute takes its stop flag from m_Annulé, so a flag given for this call alone replaces
    // the session's during the transfer, then gives way to it again.
    const std::atomic<bool>* annuléSession = m_Annulé;
    if (annulé) m_Annulé = annulé;
    m_Interne->suivi = Suivi{&avancement, m_Annulé, attendue > 0 ? attendue : 0};
    bool ok = fn_Exécute(fn_Adresse(nom));
    m_Annulé = annuléSession;
    // libcurl reports CURLE_WRITE_ERROR for any refused block; the flags of the write function
    // tell a full disk from a file that is too large.
    if (!ok && réception.échecÉcriture) m_Code = k_ErreurÉcriture;
    if (!ok && (réception.tropGros || m_Code == CURLE_FILESIZE_EXCEEDED)) m_Code = k_ErreurTropGros;
    if (ok && attendue >= 0 && réception.reçus != attendue) {
        m_Code = k_ErreurTransfertIncomplet;
        ok = false;
    }
    // The bytes must be on the disk before the rename: otherwise a power cut could leave the final
    // name on an incomplete file.
    if (ok && ::fsync(réception.fd) != 0) {
        m_Code = k_ErreurÉcriture;
        ok = false;
    }
    // close comes first in the condition so that it runs even after a failure; it can also report
    // a late write error.
    if (::close(réception.fd) != 0 && ok) {
        m_Code = k_ErreurÉcriture;
        ok = false;
    }
    // Both names are in the same folder, so the rename replaces an existing target in one step.
    if (ok && std::rename(cheminProvisoire.constData(), QFile::encodeName(cheminLocal).constData()) != 0) {
        m_Code = k_ErreurÉcriture;
        ok = false;
    }
    if (!ok) ::unlink(cheminProvisoire.constData());
    return ok;
}

// The updater's own codes reuse libcurl's numbers, so they find their text here too; a code not
// listed gets the general one.
QString fn_TexteErreurFTP(int code) {
    switch (code) {
        case CURLE_OK: return QStringLiteral("aucune erreur");
        case CURLE_UNSUPPORTED_PROTOCOL: return QStringLiteral("protocole non pris en charge");
        case CURLE_FAILED_INIT: return QStringLiteral("le service Internet n'a pas pu démarrer");
        case CURLE_URL_MALFORMAT: return QStringLiteral("adresse du serveur incorrecte");
        case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("serveur introuvable");
        case CURLE_COULDNT_CONNECT: return QStringLiteral("le serveur ne répond pas");
        case CURLE_WEIRD_SERVER_REPLY: return QStringLiteral("réponse incompréhensible du serveur");
        case CURLE_REMOTE_ACCESS_DENIED: return QStringLiteral("accès refusé par le serveur");
        case CURLE_FTP_ACCEPT_FAILED:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_CANT_GET_HOST: return QStringLiteral("la connexion de données n'a pas pu s'établir");
        case CURLE_PARTIAL_FILE: return QStringLiteral("transfert incomplet");
        case CURLE_FILESIZE_EXCEEDED:
            return QStringLiteral("taille limite dépassée (plus d'octets qu'annoncé ou que permis)");
        case CURLE_FTP_COULDNT_RETR_FILE: return QStringLiteral("le serveur n'a pas envoyé le fichier");
        case CURLE_WRITE_ERROR: return QStringLiteral("écriture impossible sur le disque");
        case CURLE_READ_ERROR: return QStringLiteral("lecture impossible");
        case CURLE_OUT_OF_MEMORY: return QStringLiteral("mémoire insuffisante");
        case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("délai dépassé");
        case CURLE_ABORTED_BY_CALLBACK: return QStringLiteral("transfert annulé");
        case CURLE_GOT_NOTHING: return QStringLiteral("le serveur n'a rien répondu");
        case CURLE_SSL_CONNECT_ERROR: return QStringLiteral("échec de la connexion chiffrée (TLS)");
        case CURLE_PEER_FAILED_VERIFICATION: return QStringLiteral("le certificat du serveur n'est pas reconnu");
        case CURLE_SEND_ERROR: return QStringLiteral("envoi interrompu");
        case CURLE_RECV_ERROR: return QStringLiteral("réception interrompue");
        case CURLE_SSL_CACERT_BADFILE: return QStringLiteral("fichier des autorités de certification illisible");
        case CURLE_USE_SSL_FAILED: return QStringLiteral("le serveur ne propose pas de connexion chiffrée (TLS exigé)");
        case CURLE_LOGIN_DENIED: return QStringLiteral("identifiant ou mot de passe refusé");
        case CURLE_REMOTE_FILE_NOT_FOUND: return QStringLiteral("fichier ou dossier absent du serveur");
        default: return QStringLiteral("erreur de transfert");
    }
}
