#include "diffusion/serveur.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The page compiled into the program, read once.
QByteArray fn_Page() {
    QFile f(QStringLiteral(":/telephones/telephone.html"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

MHD_Response* fn_Réponse(const QByteArray& corps, const char* type) {
    MHD_Response* r = MHD_create_response_from_buffer(static_cast<size_t>(corps.size()),
                                                      const_cast<char*>(corps.constData()), MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, type);
    MHD_add_response_header(r, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    MHD_add_response_header(r, "X-Content-Type-Options", "nosniff");
    MHD_add_response_header(r, "Referrer-Policy", "no-referrer");
    return r;
}

const char* const k_Texte = "text/plain; charset=utf-8";
const char* const k_Json = "application/json; charset=utf-8";

QByteArray fn_JsonErreur(const QString& texte) {
    return QJsonDocument(QJsonObject{{QStringLiteral("erreur"), texte}}).toJson(QJsonDocument::Compact);
}

// The connections taken past the bound, to be answered that the service is full.
unsigned fn_Débord(unsigned connexions) { return std::max(64u, connexions / 16); }

quint32 fn_AdresseIPv4(const sockaddr* a) {
    if (!a || a->sa_family != AF_INET) return 0;
    return ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr);
}

// The client's IPv4 address, 0 when unknown.
quint32 fn_AdresseClient(MHD_Connection* c) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    return info ? fn_AdresseIPv4(info->client_addr) : 0;
}

qint64 fn_MaintenantMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Paths are compared as they came: "/%00" decoded would stop at its NUL and pass for "/".
size_t fn_SansDécodage(void*, MHD_Connection*, char* texte) { return std::strlen(texte); }

// How many times each header that must come once came, and the Host given.
struct EntêtesUniques {
    int longueurs = 0;
    int hôtes = 0;
    const char* hôte = nullptr;
};

MHD_Result fn_CompteEntête(void* cls, MHD_ValueKind, const char* clé, const char* valeur) {
    auto* e = static_cast<EntêtesUniques*>(cls);
    if (!clé) return MHD_YES;
    if (strcasecmp(clé, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0) ++e->longueurs;
    if (strcasecmp(clé, MHD_HTTP_HEADER_HOST) == 0) {
        ++e->hôtes;
        e->hôte = valeur;
    }
    return MHD_YES;
}

// Descriptors kept for the rest of the program (files, sounds, the window system, the broker).
constexpr rlim_t k_DescripteursDuProgramme = 512;

// A program that opens thousands of connections needs more descriptors than a session gives by default.
// The connections the session allows at most, never more than asked: past them a phone is turned away
// and counted, rather than left without an answer.
unsigned fn_ÉlargisDescripteurs(unsigned connexions) {
    rlimit l{};
    if (getrlimit(RLIMIT_NOFILE, &l) != 0) return connexions;
    const rlim_t voulu = std::min<rlim_t>(l.rlim_max, static_cast<rlim_t>(connexions) + k_DescripteursDuProgramme);
    if (l.rlim_cur < voulu) {
        l.rlim_cur = voulu;
        if (setrlimit(RLIMIT_NOFILE, &l) != 0) getrlimit(RLIMIT_NOFILE, &l);
    }
    if (l.rlim_cur <= 2 * k_DescripteursDuProgramme) return std::min<unsigned>(connexions, 64);
    return static_cast<unsigned>(std::min<rlim_t>(connexions, l.rlim_cur - k_DescripteursDuProgramme));
}

}  // namespace

// One stream: what is left to send of its last event, the sequence it shows.
struct Flux {
    ServeurTéléphones::Intérieur* d;
    MHD_Connection* connexion;
    QByteArray tampon;
    qsizetype envoyé = 0;
    quint64 séquence = 0;
    bool premier = true;
    bool suspendu = false;
    bool battement = false;
    bool adieu = false;  // told that the service stops
};

// A connection of the server: its socket, and since when it waits for a whole request (none: it is being
// answered or streams).
struct Connexion {
    int fd = -1;
    qint64 depuis = 0;
    bool attend = true;
    quint32 adresse = 0;
    bool enTrop = false;  // came with the server full: told so, then closed
};

struct ServeurTéléphones::Intérieur {
    LimitesServeur limites;
    QString adresse;
    int port = 0;
    MHD_Daemon* démon = nullptr;
    MHD_Response* page = nullptr;
    MHD_Response* introuvable = nullptr;
    MHD_Response* méthode = nullptr;
    MHD_Response* corps = nullptr;
    MHD_Response* fluxTête = nullptr;
    MHD_Response* carteInconnue = nullptr;
    MHD_Response* tropDeCartes = nullptr;
    MHD_Response* autreHôte = nullptr;
    MHD_Response* complet = nullptr;
    std::unique_ptr<LimiteDemandes> limiteCartes;

    std::mutex verrou;  // the fields below
    std::condition_variable réveil;
    std::shared_ptr<const Instantané> courant;
    std::shared_ptr<const CartesPartie> cartes;
    std::vector<Flux*> flux;
    bool àRéveiller = false;
    bool arrêt = false;
    std::atomic<int> nbFlux{0};
    std::thread veilleur;

    std::mutex verrouConnexions;  // the fields below
    std::vector<Connexion*> connexions;
    QHash<quint32, unsigned> parAdresse;  // open connections of each client address
    int nbEnAttente = 0;
    std::atomic<quint64> nbRefusés{0};

    static MHD_Result Répond(void* cls, MHD_Connection* c, const char* url, const char* méthode, const char*,
                             const char*, size_t* tailleEnvoi, void**);
    static ssize_t Lis(void* cls, uint64_t, char* tampon, size_t max);
    static void Prépare_Évènement(Flux& f);
    static void Libère(void* cls);
    MHD_Response* fn_Refus(MHD_Connection* c, const char* verbe, size_t tailleEnvoi, unsigned* statut) const;
    MHD_Result Ouvre_Flux(MHD_Connection* c);
    MHD_Result Donne_Carte(MHD_Connection* c, const char* numéro);
    void Veille();
    static void Notifie(void* cls, MHD_Connection*, void** contexte, MHD_ConnectionNotificationCode code);
    static void Terminée(void* cls, MHD_Connection* c, void**, MHD_RequestTerminationCode);
    // Takes a new connection unless the server is full or its address holds its share; counts the others.
    static MHD_Result Admet(void* cls, const sockaddr* adresse, socklen_t);
    // Whether the connection came with the server full.
    bool Marque_Attente(MHD_Connection* c, bool attend);
    // Closes the connections past their time to send a request and, past a quarter of the slots held by
    // connections that sent none, the oldest of them: a few slow or silent clients never keep phones out.
    void Ferme_Attentes();
    // Gives the suspended streams back to the server's thread; with battement, each sends a keep-alive.
    void Réveille(bool battement);
};

MHD_Result ServeurTéléphones::Intérieur::Répond(void* cls, MHD_Connection* c, const char* url, const char* méthode,
                                                const char*, const char*, size_t* tailleEnvoi, void** contexte) {
    auto* d = static_cast<Intérieur*>(cls);
    const bool head = std::strcmp(méthode, MHD_HTTP_METHOD_HEAD) == 0;
    if (*contexte == nullptr) {
        // The headers came: a refusal is answered at once, and the connection then closes.
        if (d->Marque_Attente(c, false)) return MHD_queue_response(c, MHD_HTTP_SERVICE_UNAVAILABLE, d->complet);
        unsigned statut = 0;
        if (MHD_Response* refus = d->fn_Refus(c, méthode, *tailleEnvoi, &statut))
            return MHD_queue_response(c, statut, refus);
        // A whole request without a body is answered at the next call: an answer queued before the
        // library saw the request end would close the connection, and the page's requests would each
        // pay a new one.
        *contexte = d;
        return MHD_YES;
    }
    if (*tailleEnvoi > 0) return MHD_queue_response(c, MHD_HTTP_BAD_REQUEST, d->corps);
    if (std::strcmp(url, "/") == 0) return MHD_queue_response(c, MHD_HTTP_OK, d->page);
    if (std::strcmp(url, "/etat") == 0) {
        std::shared_ptr<const Instantané> i;
        {
            std::lock_guard<std::mutex> l(d->verrou);
            i = d->courant;
        }
        MHD_Response* r = fn_Réponse(i ? i->json : QByteArray("null"), "application/json; charset=utf-8");
        const MHD_Result résultat = MHD_queue_response(c, MHD_HTTP_OK, r);
        MHD_destroy_response(r);
        return résultat;
    }
    if (std::strcmp(url, "/flux") == 0)
        return head ? MHD_queue_response(c, MHD_HTTP_OK, d->fluxTête) : d->Ouvre_Flux(c);
    if (std::strncmp(url, "/carte/", 7) == 0) return d->Donne_Carte(c, url + 7);
    return MHD_queue_response(c, MHD_HTTP_NOT_FOUND, d->introuvable);
}

// The answer to a request this server does not take, with its status; nullptr for one it takes.
MHD_Response* ServeurTéléphones::Intérieur::fn_Refus(MHD_Connection* c, const char* verbe, size_t tailleEnvoi,
                                                     unsigned* statut) const {
    const bool get = std::strcmp(verbe, MHD_HTTP_METHOD_GET) == 0;
    const bool head = std::strcmp(verbe, MHD_HTTP_METHOD_HEAD) == 0;
    if (!get && !head) {
        *statut = MHD_HTTP_METHOD_NOT_ALLOWED;
        return méthode;
    }
    const char* longueur = MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    const char* transfert = MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING);
    EntêtesUniques uniques;
    MHD_get_connection_values(c, MHD_HEADER_KIND, &fn_CompteEntête, &uniques);
    if (tailleEnvoi > 0 || transfert || uniques.longueurs > 1 || (longueur && std::strcmp(longueur, "0") != 0)) {
        *statut = MHD_HTTP_BAD_REQUEST;
        return corps;
    }
    // A page of another site that a forged name points here (DNS rebinding) names that site, not this
    // address: it gets nothing.
    if (uniques.hôtes != 1 || !fn_HôteAdmis(uniques.hôte, adresse)) {
        *statut = MHD_HTTP_MISDIRECTED_REQUEST;
        return autreHôte;
    }
    return nullptr;
}

// One card of the game in progress, from its answer made once; every lookup counts, found or not.
MHD_Result ServeurTéléphones::Intérieur::Donne_Carte(MHD_Connection* c, const char* numéro) {
    if (!limiteCartes->fn_Accepte(fn_AdresseClient(c), fn_MaintenantMs()))
        return MHD_queue_response(c, MHD_HTTP_TOO_MANY_REQUESTS, tropDeCartes);
    const int n = fn_NuméroDemandé(QString::fromLatin1(numéro));
    std::shared_ptr<const CartesPartie> p;
    {
        std::lock_guard<std::mutex> l(verrou);
        p = cartes;
    }
    const auto i = p && n >= 0 ? p->réponses.constFind(n) : QHash<int, QByteArray>::const_iterator();
    if (!p || n < 0 || i == p->réponses.cend()) return MHD_queue_response(c, MHD_HTTP_NOT_FOUND, carteInconnue);
    MHD_Response* r = fn_Réponse(*i, k_Json);
    const MHD_Result résultat = MHD_queue_response(c, MHD_HTTP_OK, r);
    MHD_destroy_response(r);
    return résultat;
}

MHD_Result ServeurTéléphones::Intérieur::Ouvre_Flux(MHD_Connection* c) {
    auto* f = new Flux{this, c, {}, 0, 0, true, false, false};
    MHD_Response* r = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 4096, &Lis, f, &Libère);
    if (!r) {
        delete f;
        return MHD_NO;
    }
    MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, "text/event-stream; charset=utf-8");
    MHD_add_response_header(r, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    MHD_add_response_header(r, "X-Content-Type-Options", "nosniff");
    // A phone that stops reading fills a small send buffer, then stays silent past the time limit and
    // the server closes its stream: unsent data never piles up.
    if (const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD)) {
        const int taille = limites.tamponEnvoi;
        setsockopt(info->connect_fd, SOL_SOCKET, SO_SNDBUF, &taille, sizeof taille);
    }
    {
        std::lock_guard<std::mutex> l(verrou);
        flux.push_back(f);
    }
    ++nbFlux;
    const MHD_Result résultat = MHD_queue_response(c, MHD_HTTP_OK, r);
    MHD_destroy_response(r);
    return résultat;
}

ssize_t ServeurTéléphones::Intérieur::Lis(void* cls, uint64_t, char* tampon, size_t max) {
    auto* f = static_cast<Flux*>(cls);
    Intérieur* d = f->d;
    if (f->envoyé >= f->tampon.size()) {
        std::lock_guard<std::mutex> l(d->verrou);
        if (d->arrêt && f->adieu) return MHD_CONTENT_READER_END_OF_STREAM;
        f->tampon.clear();
        f->envoyé = 0;
        if (d->arrêt) {
            // The last event: the page then knows its numbers are no longer those of the hall.
            f->tampon = "event: arret\ndata:\n\n";
            f->adieu = true;
        } else {
            Prépare_Évènement(*f);
        }
        f->battement = false;
        if (f->tampon.isEmpty()) {
            // Nothing new: off the server's loop until the next snapshot or keep-alive.
            f->suspendu = true;
            MHD_suspend_connection(f->connexion);
            return 0;
        }
    }
    const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(max), f->tampon.size() - f->envoyé);
    std::memcpy(tampon, f->tampon.constData() + f->envoyé, static_cast<size_t>(n));
    f->envoyé += n;
    return n;
}

// What a stream sends next, under the lock: its first lines, the newest snapshot or a keep-alive.
void ServeurTéléphones::Intérieur::Prépare_Évènement(Flux& f) {
    Intérieur* d = f.d;
    if (f.premier) {
        // How long a phone waits before coming back when the link drops.
        f.tampon = "retry: 2000\n\n";
        f.premier = false;
    }
    if (d->courant && d->courant->séquence != f.séquence) {
        f.tampon += d->courant->évènement;
        f.séquence = d->courant->séquence;
    } else if (f.battement && f.tampon.isEmpty()) {
        // An event the page sees: a link that stays silent longer than this is known to be down.
        f.tampon = "event: battement\ndata:\n\n";
    }
}

void ServeurTéléphones::Intérieur::Libère(void* cls) {
    auto* f = static_cast<Flux*>(cls);
    Intérieur* d = f->d;
    {
        std::lock_guard<std::mutex> l(d->verrou);
        std::erase(d->flux, f);
    }
    --d->nbFlux;
    delete f;
}

void ServeurTéléphones::Intérieur::Réveille(bool battement) {
    // A suspended connection is never closed by the server's thread, so it stays valid until resumed.
    std::vector<MHD_Connection*> àReprendre;
    {
        std::lock_guard<std::mutex> l(verrou);
        for (Flux* f : flux)
            if (f->suspendu) {
                f->suspendu = false;
                f->battement = battement;
                àReprendre.push_back(f->connexion);
            }
    }
    for (MHD_Connection* c : àReprendre) MHD_resume_connection(c);
}

void ServeurTéléphones::Intérieur::Notifie(void* cls, MHD_Connection* c, void** contexte,
                                           MHD_ConnectionNotificationCode code) {
    auto* d = static_cast<Intérieur*>(cls);
    std::lock_guard<std::mutex> l(d->verrouConnexions);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
        auto* n = new Connexion{info ? info->connect_fd : -1, fn_MaintenantMs(), true, fn_AdresseClient(c)};
        n->enTrop = d->connexions.size() >= d->limites.connexions;
        if (n->enTrop) ++d->nbRefusés;
        d->connexions.push_back(n);
        ++d->parAdresse[n->adresse];
        ++d->nbEnAttente;
        *contexte = n;
        return;
    }
    auto* n = static_cast<Connexion*>(*contexte);
    if (!n) return;
    if (n->attend) --d->nbEnAttente;
    if (const auto i = d->parAdresse.find(n->adresse); i != d->parAdresse.end() && --i.value() == 0)
        d->parAdresse.erase(i);
    std::erase(d->connexions, n);
    delete n;
    *contexte = nullptr;
}

void ServeurTéléphones::Intérieur::Terminée(void* cls, MHD_Connection* c, void**, MHD_RequestTerminationCode) {
    // Kept alive: the next request has its own time.
    static_cast<Intérieur*>(cls)->Marque_Attente(c, true);
}

MHD_Result ServeurTéléphones::Intérieur::Admet(void* cls, const sockaddr* adresse, socklen_t) {
    auto* d = static_cast<Intérieur*>(cls);
    std::lock_guard<std::mutex> l(d->verrouConnexions);
    // Past the bound in all, a few more are taken to be told in words that the service is full.
    if (d->connexions.size() < d->limites.connexions + fn_Débord(d->limites.connexions) &&
        d->parAdresse.value(fn_AdresseIPv4(adresse), 0) < d->limites.parAdresse)
        return MHD_YES;
    ++d->nbRefusés;
    return MHD_NO;
}

bool ServeurTéléphones::Intérieur::Marque_Attente(MHD_Connection* c, bool attend) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    auto* n = info ? static_cast<Connexion*>(info->socket_context) : nullptr;
    std::lock_guard<std::mutex> l(verrouConnexions);
    if (!n) return false;
    if (n->attend != attend) {
        n->attend = attend;
        n->depuis = fn_MaintenantMs();
        nbEnAttente += attend ? 1 : -1;
    }
    return n->enTrop;
}

void ServeurTéléphones::Intérieur::Ferme_Attentes() {
    const qint64 maintenant = fn_MaintenantMs();
    const qint64 délai = static_cast<qint64>(limites.délaiSecondes) * 1000;
    const int réserve = static_cast<int>(limites.connexions / 4);
    std::lock_guard<std::mutex> l(verrouConnexions);
    // The socket stays open until the server's thread forgets the connection, which takes this lock.
    auto ferme = [this](Connexion* n) {
        n->attend = false;
        --nbEnAttente;
        shutdown(n->fd, SHUT_RDWR);
    };
    for (Connexion* n : connexions)
        if (n->attend && (maintenant - n->depuis >= délai || (n->enTrop && maintenant - n->depuis >= 1000))) ferme(n);
    if (nbEnAttente <= réserve) return;
    std::vector<Connexion*> âgées;
    for (Connexion* n : connexions)
        if (n->attend && maintenant - n->depuis >= 1000) âgées.push_back(n);
    std::sort(âgées.begin(), âgées.end(), [](const Connexion* a, const Connexion* b) { return a->depuis < b->depuis; });
    for (std::size_t i = 0; i < âgées.size() && nbEnAttente > réserve; ++i) ferme(âgées[i]);
}

void ServeurTéléphones::Intérieur::Veille() {
    using namespace std::chrono;
    std::unique_lock<std::mutex> l(verrou);
    auto battement = steady_clock::now() + milliseconds(limites.battementMs);
    while (!arrêt) {
        const auto échéance = std::min(battement, steady_clock::now() + milliseconds(250));
        réveil.wait_until(l, échéance, [this] { return àRéveiller || arrêt; });
        const bool réveillé = std::exchange(àRéveiller, false);
        const bool battre = !réveillé && steady_clock::now() >= battement;
        if (réveillé || battre) battement = steady_clock::now() + milliseconds(limites.battementMs);
        l.unlock();
        if (réveillé || battre) Réveille(battre);
        Ferme_Attentes();
        l.lock();
    }
}

// ------------------------------------------------------------------ starting and stopping

ServeurTéléphones::ServeurTéléphones() : d(std::make_unique<Intérieur>()) {}

ServeurTéléphones::~ServeurTéléphones() {
    if (d->veilleur.joinable()) {
        {
            std::lock_guard<std::mutex> l(d->verrou);
            d->arrêt = true;
        }
        d->réveil.notify_all();
        d->veilleur.join();
        // The streams still off the loop come back to say goodbye and end; a phone that no longer reads
        // is not waited for long.
        d->Réveille(false);
        const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (d->nbFlux.load() > 0 && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (d->démon) MHD_stop_daemon(d->démon);
    for (MHD_Response* r : {d->page, d->introuvable, d->méthode, d->corps, d->fluxTête, d->carteInconnue,
                            d->tropDeCartes, d->autreHôte, d->complet})
        if (r) MHD_destroy_response(r);
}

namespace {

// The answers that never change, made once for every phone.
void Prépare_Réponses(ServeurTéléphones::Intérieur& d) {
    d.page = fn_Réponse(fn_Page(), "text/html; charset=utf-8");
    // The page runs its own script and style, talks to this server only and can be framed by nobody.
    MHD_add_response_header(d.page, "Content-Security-Policy",
                            "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                            "connect-src 'self'; img-src data:; base-uri 'none'; form-action 'none'; "
                            "frame-ancestors 'none'");
    d.introuvable = fn_Réponse("Page introuvable.\n", k_Texte);
    d.méthode = fn_Réponse("Cette page se consulte seulement.\n", k_Texte);
    MHD_add_response_header(d.méthode, MHD_HTTP_HEADER_ALLOW, "GET, HEAD");
    d.corps = fn_Réponse("Cette page ne reçoit rien.\n", k_Texte);
    d.autreHôte = fn_Réponse("Ce service ne répond qu'à l'adresse affichée dans la salle.\n", k_Texte);
    d.complet = fn_Réponse(
        "Trop de téléphones suivent déjà le tirage : la page réessaiera d'elle-même dans quelques secondes.\n",
        k_Texte);
    MHD_add_response_header(d.complet, MHD_HTTP_HEADER_CONNECTION, "close");
    MHD_add_response_header(d.complet, "Retry-After", "5");
    d.fluxTête = fn_Réponse(QByteArray(), "text/event-stream; charset=utf-8");
    d.carteInconnue =
        fn_Réponse(fn_JsonErreur(QStringLiteral("Cette carte n'est pas dans la partie en cours.")), k_Json);
    d.tropDeCartes = fn_Réponse(
        fn_JsonErreur(QStringLiteral("Trop de cartes demandées en peu de temps : réessayez dans une minute.")), k_Json);
    MHD_add_response_header(
        d.tropDeCartes, "Retry-After",
        QByteArray::number((59 + d.limites.cartesParMinute) / std::max(1u, d.limites.cartesParMinute)).constData());
    d.limiteCartes = std::make_unique<LimiteDemandes>(d.limites.cartesParMinute);
}

}  // namespace

std::unique_ptr<ServeurTéléphones> ServeurTéléphones::fn_Démarre(const QString& adresse, int port, QString* erreur,
                                                                 const LimitesServeur& limites) {
    auto échec = [&](const QString& texte) {
        if (erreur) *erreur = texte;
        return std::unique_ptr<ServeurTéléphones>();
    };
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, adresse.toLatin1().constData(), &a.sin_addr) != 1 || a.sin_addr.s_addr == INADDR_ANY)
        return échec(QStringLiteral("L'adresse « %1 » n'est pas une adresse de cet ordinateur.").arg(adresse));
    if (port < 0 || port > 65535) return échec(fn_ErreurPort(QString::number(port)));

    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return échec(
            QStringLiteral("La diffusion n'a pas pu démarrer : %1").arg(QString::fromLocal8Bit(strerror(errno))));
    const int oui = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 1024) != 0) {
        const int e = errno;
        close(fd);
        switch (e) {
            case EADDRINUSE:
                return échec(QStringLiteral("Le port %1 est déjà utilisé sur l'adresse %2 par un autre programme.\n"
                                            "Choisissez un autre port (par exemple %3) et cochez de nouveau la case.")
                                 .arg(port)
                                 .arg(adresse)
                                 .arg(port == 8481 ? 8482 : 8481));
            case EACCES:
                return échec(QStringLiteral("Le port %1 est réservé au système.\n"
                                            "Choisissez un port de 1024 à 65535, par exemple 8480.")
                                 .arg(port));
            case EADDRNOTAVAIL:
                return échec(QStringLiteral("L'adresse %1 n'est plus celle de cet ordinateur (le réseau a peut-être "
                                            "changé).\nChoisissez une autre adresse dans la liste.")
                                 .arg(adresse));
            default:
                return échec(QStringLiteral("La diffusion n'a pas pu démarrer sur %1, port %2 : %3")
                                 .arg(adresse)
                                 .arg(port)
                                 .arg(QString::fromLocal8Bit(strerror(e))));
        }
    }
    sockaddr_in lue{};
    socklen_t taille = sizeof lue;
    getsockname(fd, reinterpret_cast<sockaddr*>(&lue), &taille);

    std::unique_ptr<ServeurTéléphones> s(new ServeurTéléphones());
    Intérieur* d = s->d.get();
    d->limites = limites;
    d->adresse = adresse;
    d->port = ntohs(lue.sin_port);
    Prépare_Réponses(*d);
    d->limites.connexions = fn_ÉlargisDescripteurs(limites.connexions);

    // The bounds are kept by Admet, which counts the phones turned away; the library's own bound, above
    // them, would leave the others waiting without a word.
    d->démon =
        MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, 0, &Intérieur::Admet, d,
                         &Intérieur::Répond, d, MHD_OPTION_LISTEN_SOCKET, fd, MHD_OPTION_CONNECTION_LIMIT,
                         d->limites.connexions + fn_Débord(d->limites.connexions) + 8, MHD_OPTION_CONNECTION_TIMEOUT,
                         limites.délaiSecondes, MHD_OPTION_CONNECTION_MEMORY_LIMIT, limites.mémoireConnexion,
                         MHD_OPTION_UNESCAPE_CALLBACK, &fn_SansDécodage, nullptr, MHD_OPTION_NOTIFY_CONNECTION,
                         &Intérieur::Notifie, d, MHD_OPTION_NOTIFY_COMPLETED, &Intérieur::Terminée, d, MHD_OPTION_END);
    if (!d->démon) {
        close(fd);
        return échec(QStringLiteral("La diffusion n'a pas pu démarrer sur %1, port %2.").arg(adresse).arg(d->port));
    }
    d->veilleur = std::thread([d] { d->Veille(); });
    return s;
}

void ServeurTéléphones::Publie(std::shared_ptr<const Instantané> instantané) {
    {
        std::lock_guard<std::mutex> l(d->verrou);
        d->courant = std::move(instantané);
        d->àRéveiller = true;
    }
    d->réveil.notify_one();
}

void ServeurTéléphones::Règle_Cartes(std::shared_ptr<const CartesPartie> cartes) {
    std::lock_guard<std::mutex> l(d->verrou);
    d->cartes = std::move(cartes);
}

int ServeurTéléphones::fn_Port() const { return d->port; }
QString ServeurTéléphones::fn_Adresse() const { return d->adresse; }
QString ServeurTéléphones::fn_Url() const { return QStringLiteral("http://%1:%2/").arg(d->adresse).arg(d->port); }
int ServeurTéléphones::fn_NbTéléphones() const { return d->nbFlux.load(); }
quint64 ServeurTéléphones::fn_NbRefusés() const { return d->nbRefusés.load(); }
unsigned ServeurTéléphones::fn_Connexions() const { return d->limites.connexions; }

bool fn_HôteAdmis(const char* hôte, const QString& adresse) {
    if (!hôte) return false;
    const QByteArray h(hôte);
    const QByteArray a = adresse.toLatin1();
    if (h == a) return true;
    if (!h.startsWith(a + ':') || h.size() == a.size() + 1 || h.size() > a.size() + 6) return false;
    return std::all_of(h.begin() + a.size() + 1, h.end(), [](char x) { return x >= '0' && x <= '9'; });
}

QString fn_ErreurPort(const QString& texte) {
    bool ok = false;
    const int port = texte.trimmed().toInt(&ok);
    if (ok && port >= 1 && port <= 65535) return QString();
    return QStringLiteral("Le port « %1 » ne convient pas : tapez un nombre entier de 1 à 65535 (8480 d'habitude).")
        .arg(texte.left(20));
}
