/*
 * Publishes the latest board state and the latest card set to an MQTT broker from a background
 * thread, and checks and describes the settings and state of that link. The console side only
 * swaps a shared pointer under a mutex and writes a byte to a pipe; the thread's poll wakes and
 * sends what is new. The thread runs one session after another, each with a fresh libmosquitto
 * client, and pauses between them. The mosquitto callbacks run inside the thread's own loop calls,
 * so the connection flags need no lock, while the topics, the stop flag and the visible state do.
 */
#include "diffusion/internet.h"

#include <mosquitto.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

QString fn_TexteÉtatInternet(const ÉtatInternet& état, Horloge::time_point maintenant) {
    const QString début = QStringLiteral("Diffusion sur Internet : ");
    switch (état.lien) {
        case LienInternet::Connecté: return début + QStringLiteral("connectée");
        case LienInternet::Connexion: return début + QStringLiteral("connexion…");
        case LienInternet::Interrompu: break;
    }
    // Rounded up, so 9.2 s left reads as 10 s and the count reaches zero only when the time has
    // really come.
    const auto reste = std::chrono::ceil<std::chrono::seconds>(état.prochainEssai - maintenant).count();
    QString texte = début + QStringLiteral("interrompue, ");
    texte += reste > 0 ? QStringLiteral("nouvel essai dans %1 s").arg(reste) : QStringLiteral("nouvel essai…");
    if (!état.raison.isEmpty()) texte += QStringLiteral(" (") + état.raison + u')';
    return texte;
}

// Stops at the first problem found. The host and root are judged without surrounding spaces, as
// they are trimmed again when used.
QString fn_ErreurRéglagesInternet(const RéglagesInternet& r) {
    const QString hôte = r.hôte.trimmed();
    if (hôte.isEmpty())
        return QStringLiteral("Indiquez l'adresse du serveur de diffusion (par exemple mqtt.exemple.fr).");
    if (hôte.contains(u' ') || hôte.contains(u'/'))
        return QStringLiteral("L'adresse du serveur de diffusion ne doit contenir ni espace ni « / ».");
    if (r.port < 1 || r.port > 65535)
        return QStringLiteral("Le port du serveur de diffusion doit être un nombre entier de 1 à 65535.");
    const QString racine = r.racine.trimmed();
    if (racine.isEmpty()) return QStringLiteral("Indiquez la racine des sujets (par exemple quinola/amicale-brunval).");
    // Splitting on "/" yields an empty part for a leading, trailing or doubled one: "a//b" gives
    // "a", "", "b". "+" and "#" are wildcards that MQTT forbids in a published topic, and topics
    // starting with "$" are set aside for brokers. The limit counts UTF-8 bytes, so accented
    // letters weigh more than one.
    if (racine.contains(u'+') || racine.contains(u'#') || racine.contains(QChar(0)) || racine.startsWith(u'$') ||
        racine.split(u'/').contains(QString()) || racine.toUtf8().size() > 200)
        return QStringLiteral(
            "La racine des sujets ne peut contenir ni « + », ni « # », ni niveau vide "
            "(« / » au début, à la fin ou doublé), et commence par une lettre ou un chiffre.");
    return {};
}

QByteArray fn_JsonCartes(const QList<QPair<int, CasesCarte>>& cartes, const QString& idCartes,
                         const QString& idPartie) {
    QJsonObject table;
    for (const auto& [numéro, cases] : cartes) {
        // Padded to four digits, so 42 becomes "0042", the same form as the number in a single
        // card's answer.
        const QString clé = QStringLiteral("%1").arg(numéro, 4, 10, QLatin1Char('0'));
        if (numéro < 0 || numéro > 9999 || table.contains(clé)) continue;
        QJsonArray c;
        for (int v : cases) c.append(v);
        table.insert(clé, c);
    }
    auto fn_TexteOuNul = [](const QString& t) { return t.isEmpty() ? QJsonValue() : QJsonValue(t); };
    return QJsonDocument(QJsonObject{{QStringLiteral("partie"), fn_TexteOuNul(idPartie)},
                                     {QStringLiteral("idCartes"), fn_TexteOuNul(idCartes)},
                                     {QStringLiteral("cartes"), table}})
        .toJson(QJsonDocument::Compact);
}

namespace {

// A message of one of the two retained topics: the latest one handed over, the one last acknowledged.
struct Sujet {
    QByteArray nom;
    // Compared with publié by pointer, not by content: a new pointer counts as a new message even
    // when its bytes are the same.
    std::shared_ptr<const QByteArray> dernier;  // the latest handed over
    std::shared_ptr<const QByteArray> publié;  // sent on the current connection (acknowledged or not)
    int mid = -1;  // the message waiting for its acknowledgement, -1 when none
    Horloge::time_point envoi{};
};

// Turns a libmosquitto code into words for the operator. A lost socket may be noticed while the
// code still says success, which lands in the default text.
QString fn_Raison(int rc) {
    switch (rc) {
        case MOSQ_ERR_CONN_REFUSED:
        case MOSQ_ERR_AUTH: return QStringLiteral("utilisateur ou mot de passe refusé");
        case MOSQ_ERR_TLS:
        case MOSQ_ERR_TLS_HANDSHAKE: return QStringLiteral("connexion chiffrée impossible");
        case MOSQ_ERR_EAI:
        case MOSQ_ERR_LOOKUP: return QStringLiteral("serveur introuvable");
        case MOSQ_ERR_KEEPALIVE: return QStringLiteral("le serveur ne répond plus");
        case MOSQ_ERR_ERRNO: return QStringLiteral("serveur injoignable");
        default: return QStringLiteral("liaison perdue");
    }
}

}  // namespace

// Owned jointly by the publisher and its thread. verrou guards arrêt, état, sujets and fini; the
// settings and topic names are written before the thread starts and only read afterwards. The pipe
// closes when the last owner goes, so a thread left behind never polls a descriptor that was
// closed and reused.
struct DiffuseurInternet::Intérieur {
    ~Intérieur() {
        for (int f : tube)
            if (f >= 0) ::close(f);
    }
    RéglagesInternet réglages;
    DélaisInternet délais;
    mutable std::mutex verrou;
    std::condition_variable réveil;
    bool arrêt = false;
    ÉtatInternet état;
    Sujet sujets[2];  // etat, cartes
    int tube[2] = {-1, -1};  // wakes the thread's poll when something is handed over
    bool fini = false;  // the thread has left its loop

    // Connection of the current session, touched by the thread only.
    mosquitto* m = nullptr;
    bool connecté = false;
    int refus = -1;  // the CONNACK's reason code, -1 while none came
    bool publicationRefusée = false;  // the broker answered a message with a refusal (not allowed there)

    // Wakes the thread wherever it waits: the byte ends a poll, the notification a pause between
    // sessions. When the pipe is full the write fails harmlessly, since the bytes already in it
    // will wake the poll. It takes no lock, so the destructor can call it while holding verrou.
    void Réveille() {
        const char c = 0;
        [[maybe_unused]] const auto n = ::write(tube[1], &c, 1);
        réveil.notify_all();
    }
    void Boucle();
    bool fn_Session(QString& raison);
    bool fn_Ouvre(QString& raison);
    bool fn_Échange(Horloge::time_point attenteConnexion, QString& raison);
    void Envoie(Horloge::time_point maintenant);
    // Locks verrou, which is not recursive: it must not be called with the lock held. Boucle,
    // which holds it, sets the fields directly.
    void Pose_État(LienInternet lien, const QString& raison = {}, Horloge::time_point essai = {}) {
        const std::lock_guard g(verrou);
        état.lien = lien;
        état.raison = raison;
        état.prochainEssai = essai;
    }
};

// The thread: a session as long as the link holds, then a growing pause before the next one.
void DiffuseurInternet::Intérieur::Boucle() {
    std::size_t essais = 0;
    for (;;) {
        QString raison;
        const bool étaitConnecté = fn_Session(raison);
        std::unique_lock g(verrou);
        if (arrêt) return;
        // A link that was accepted starts again from the shortest pause; repeated failures move
        // along the list.
        if (étaitConnecté) essais = 0;
        // With the default delays, failures in a row wait 2, 5, 10, 20, 30, then 60 s each time.
        // The list must not be empty, or size() - 1 would wrap round; fn_Démarre sees to that.
        const auto pause = délais.reprises[std::min(essais, délais.reprises.size() - 1)];
        ++essais;
        état.lien = LienInternet::Interrompu;
        état.raison = raison;
        état.prochainEssai = Horloge::now() + pause;
        // Only a stop cuts the pause short. A message handed over meanwhile is kept and goes out
        // with the next session.
        réveil.wait_until(g, état.prochainEssai, [this] { return arrêt; });
        if (arrêt) return;
        état.lien = LienInternet::Connexion;
    }
}

// Prepares the client and begins the connection; the broker's answer comes later, through the
// callback. On failure m may already be set, and fn_Session destroys it.
bool DiffuseurInternet::Intérieur::fn_Ouvre(QString& raison) {
    // A broker drops a client when another connects under the same identifier, so each session
    // draws 64 random bits for its own.
    const QByteArray id = "quinola-" + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    m = mosquitto_new(id.constData(), true, this);
    if (!m) {
        raison = QStringLiteral("mémoire insuffisante");
        return false;
    }
    // MQTT 5: the broker says why it refuses a connection or a message (a root the user may not write).
    mosquitto_int_option(m, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    mosquitto_int_option(m, MOSQ_OPT_TCP_NODELAY, 1);
    const QByteArray utilisateur = réglages.utilisateur.toUtf8(), mdp = réglages.motDePasse.toUtf8();
    // Without a user name the connection is anonymous and the password is left unused.
    if (!utilisateur.isEmpty())
        mosquitto_username_pw_set(m, utilisateur.constData(), mdp.isEmpty() ? nullptr : mdp.constData());
    if (réglages.tls) {
        const QByteArray ca = réglages.certificats.toLocal8Bit();
        const int rc = ca.isEmpty() ? mosquitto_tls_set(m, nullptr, "/etc/ssl/certs", nullptr, nullptr, nullptr)
                                    : mosquitto_tls_set(m, ca.constData(), nullptr, nullptr, nullptr, nullptr);
        if (rc != MOSQ_ERR_SUCCESS) {
            raison = QStringLiteral("certificats illisibles");
            return false;
        }
        mosquitto_tls_opts_set(m, 1, nullptr, nullptr);  // the broker's certificate and name are checked
    }
    // The library takes plain function pointers, so the lambdas capture nothing and get this
    // object back through the pointer given to mosquitto_new.
    mosquitto_connect_v5_callback_set(m, [](mosquitto*, void* p, int rc, int, const mosquitto_property*) {
        auto* i = static_cast<Intérieur*>(p);
        i->connecté = rc == 0;
        i->refus = rc;
        if (rc == 0) i->Pose_État(LienInternet::Connecté);
    });
    mosquitto_publish_v5_callback_set(m, [](mosquitto*, void* p, int mid, int rc, const mosquitto_property*) {
        auto* i = static_cast<Intérieur*>(p);
        // In MQTT 5, codes from 128 up are failures. Lower ones are successes, such as 16 when
        // nobody is subscribed to the topic.
        if (rc >= 128) i->publicationRefusée = true;
        const std::lock_guard g(i->verrou);
        // Frees the topic for its next message, after a refusal as well as after an acceptance.
        for (Sujet& s : i->sujets)
            if (s.mid == mid) s.mid = -1;
        if (rc < 128) ++i->état.accusés;
    });
    const int rc = mosquitto_connect_async(m, réglages.hôte.trimmed().toUtf8().constData(), réglages.port,
                                           std::max(délais.battementSecondes, 5));  // the library's least
    if (rc != MOSQ_ERR_SUCCESS) {
        raison = fn_Raison(rc);
        return false;
    }
    return true;
}

// The latest message of each topic, when it is not the one already sent and nothing of it is in flight: at
// most one message of each topic is ever in the library's hands.
void DiffuseurInternet::Intérieur::Envoie(Horloge::time_point maintenant) {
    for (Sujet& s : sujets) {
        std::shared_ptr<const QByteArray> àEnvoyer;
        {
            const std::lock_guard g(verrou);
            // A message in flight holds back its topic: if states 8 and 9 arrive while 7 awaits
            // its acknowledgement, 9 replaces 8 and is the next one sent.
            if (s.mid != -1 || !s.dernier || s.dernier == s.publié) continue;
            àEnvoyer = s.dernier;
        }
        int mid = 0;
        // Sent with QoS 1, which asks for an acknowledgement, and retained, so a page that
        // subscribes later gets it at once. verrou is free during the call, because the publish
        // callback locks it.
        if (mosquitto_publish(m, &mid, s.nom.constData(), static_cast<int>(àEnvoyer->size()), àEnvoyer->constData(), 1,
                              true) != MOSQ_ERR_SUCCESS)
            continue;  // the link is going: the next session sends it
        const std::lock_guard g(verrou);
        // Records what was really sent: dernier may have changed while the lock was free, and the
        // difference makes the next round send the newer one. The acknowledgement is read later by
        // this same thread, so mid is set in time.
        s.publié = àEnvoyer;
        s.mid = mid;
        s.envoi = maintenant;
    }
}

// Reads and writes the socket until the link is lost, the broker refuses or stalls, or the publisher stops.
bool DiffuseurInternet::Intérieur::fn_Échange(Horloge::time_point attenteConnexion, QString& raison) {
    for (;;) {
        {
            const std::lock_guard g(verrou);
            if (arrêt) return true;
        }
        const Horloge::time_point maintenant = Horloge::now();
        if (connecté) Envoie(maintenant);
        // poll ignores a negative descriptor, so a missing socket does no harm here and is caught
        // further down. The 200 ms limit keeps the keep-alive and the time-outs running when
        // nothing arrives.
        pollfd f[2] = {{mosquitto_socket(m), POLLIN, 0}, {tube[0], POLLIN, 0}};
        // Asked for only when there is data to write: a socket is nearly always writable, and poll
        // would otherwise return at once each time.
        if (mosquitto_want_write(m)) f[0].events |= POLLOUT;
        ::poll(f, 2, 200);
        if (f[1].revents & POLLIN) {
            char vide[64];
            // Empties the pipe, or the next poll would return immediately. Its ends are
            // non-blocking, so the read fails instead of waiting once nothing is left.
            while (::read(tube[0], vide, sizeof vide) > 0) {}
        }
        int rc = MOSQ_ERR_SUCCESS;
        // A hang-up or an error goes through a read too, so that the library reports it. The first
        // failure stays in rc and skips the calls after it.
        if (f[0].revents & (POLLIN | POLLHUP | POLLERR)) rc = mosquitto_loop_read(m, 1);
        if (rc == MOSQ_ERR_SUCCESS && (f[0].revents & POLLOUT)) rc = mosquitto_loop_write(m, 1);
        if (rc == MOSQ_ERR_SUCCESS) rc = mosquitto_loop_misc(m);
        // Tested before rc, since a broker usually closes the connection after refusing it and the
        // general error would hide the precise reason.
        if (refus > 0) {
            // 134: bad user name or password; 135: not authorised; 4 and 5 the same before MQTT 5.
            raison = refus == 134 || refus == 135 || refus == 4 || refus == 5
                         ? QStringLiteral("utilisateur ou mot de passe refusé")
                         : QStringLiteral("connexion refusée par le serveur");
            return false;
        }
        // False although the connection was accepted: the same refusal would likely come back at
        // once, so the pauses must keep growing.
        if (publicationRefusée) {
            raison = QStringLiteral("cet utilisateur ne peut pas publier sous cette racine");
            return false;
        }
        if (rc != MOSQ_ERR_SUCCESS || mosquitto_socket(m) < 0) {
            raison = fn_Raison(rc);
            return connecté;
        }
        if (!connecté && Horloge::now() > attenteConnexion) {
            raison = QStringLiteral("le serveur ne répond pas");
            return false;
        }
        const std::lock_guard g(verrou);
        // The socket can look healthy while the broker no longer acknowledges; the age of the
        // waiting message reveals it.
        for (const Sujet& s : sujets)
            if (s.mid != -1 && Horloge::now() - s.envoi > délais.réponse) {
                raison = QStringLiteral("le serveur ne répond plus");
                return true;
            }
    }
}

// One connection, from its opening to its loss; true when the broker had accepted it.
bool DiffuseurInternet::Intérieur::fn_Session(QString& raison) {
    // Cleared before the client exists, since its callbacks set these flags and values from the
    // previous session would end this one at once.
    connecté = false;
    refus = -1;
    publicationRefusée = false;
    {
        const std::lock_guard g(verrou);
        for (Sujet& s : sujets) {  // everything is sent again on a new connection
            s.publié.reset();
            s.mid = -1;
        }
    }
    bool accepté = false;
    if (fn_Ouvre(raison)) {
        // The time allowed for the broker's answer starts once fn_Ouvre has returned, so a slow
        // name lookup does not use it up.
        const bool tenu = fn_Échange(Horloge::now() + délais.réponse, raison);
        // Has to be read before connecté is cleared below.
        accepté = tenu && connecté;
        if (connecté) mosquitto_disconnect(m);
    }
    if (m) mosquitto_destroy(m);
    m = nullptr;
    connecté = false;
    return accepté;
}

namespace {

// The library's set-up is for the whole process: it runs once, however many publishers are
// started.
std::once_flag g_Bibliothèque;

}  // namespace

std::unique_ptr<DiffuseurInternet> DiffuseurInternet::fn_Démarre(const RéglagesInternet& réglages,
                                                                 const DélaisInternet& délais) {
    std::call_once(g_Bibliothèque, [] { mosquitto_lib_init(); });
    std::unique_ptr<DiffuseurInternet> p(new DiffuseurInternet);
    p->d = std::make_shared<Intérieur>();
    Intérieur& i = *p->d;
    i.réglages = réglages;
    i.délais = délais;
    // Boucle indexes this list, so an empty one gets a single pause of 10 s.
    if (i.délais.reprises.empty()) i.délais.reprises.push_back(10s);
    const QByteArray racine = réglages.racine.trimmed().toUtf8();
    i.sujets[0].nom = racine + "/etat";
    i.sujets[1].nom = racine + "/cartes";
    if (::pipe2(i.tube, O_NONBLOCK | O_CLOEXEC) != 0) return nullptr;
    // The thread holds the inside too: a thread caught in a slow name lookup is left to end by itself
    // rather than holding up the console that closes.
    std::shared_ptr<Intérieur> garde = p->d;
    // Captures the shared inside and not the publisher, which may be destroyed first. fini is set
    // under the lock as the thread's last act, so a join after seeing it is brief.
    p->m_Fil = std::thread([garde] {
        garde->Boucle();
        const std::lock_guard g(garde->verrou);
        garde->fini = true;
        garde->réveil.notify_all();
    });
    return p;
}

// Asks the thread to stop and gives it two seconds. If it ends in time it is joined; otherwise it
// is detached and finishes alone on its share of the inside. The wait releases the lock, which the
// thread needs to see the stop and to report its end.
DiffuseurInternet::~DiffuseurInternet() {
    if (!d) return;
    std::unique_lock g(d->verrou);
    d->arrêt = true;
    d->Réveille();
    if (d->réveil.wait_for(g, 2s, [this] { return d->fini; })) {
        g.unlock();
        m_Fil.join();
    } else {
        g.unlock();
        m_Fil.detach();
    }
}

// Wraps the JSON in a new pointer, so each call counts as a new message even for an unchanged
// board. A null snapshot leaves the last one in place.
void DiffuseurInternet::Publie(const std::shared_ptr<const Instantané>& instantané) {
    if (!instantané) return;
    auto json = std::make_shared<const QByteArray>(instantané->json);
    {
        const std::lock_guard g(d->verrou);
        d->sujets[0].dernier = std::move(json);
    }
    d->Réveille();
}

// Keeps the caller's pointer: handing over again the one already sent on this connection sends
// nothing.
void DiffuseurInternet::Publie_Cartes(std::shared_ptr<const QByteArray> cartes) {
    if (!cartes) return;
    {
        const std::lock_guard g(d->verrou);
        d->sujets[1].dernier = std::move(cartes);
    }
    d->Réveille();
}

// Returns a copy made under the lock, so the link, the reason and the time of the next attempt
// belong together.
ÉtatInternet DiffuseurInternet::fn_État() const {
    const std::lock_guard g(d->verrou);
    return d->état;
}
