/*
 * Builds a throwaway mosquitto installation in a temporary folder, runs it as a child process, and
 * talks to it through libmosquitto clients. The broker side first writes certificates, passwords
 * and a configuration on freshly chosen ports, then starts the process and waits until its four
 * listeners accept connections; a restart reuses those files. On the client side, the library's
 * network thread runs the callbacks, which store answers and messages under a mutex. The calling
 * test sends a request, then polls that shared state until an answer appears or the time runs out.
 */
#include "tests/support/courtier_mqtt.h"

#include <mosquitto.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

using namespace std::chrono_literals;

namespace {

// A port free now, below the range the system gives to outgoing connections: the many clients the other
// tests open on 127.0.0.1 take their local ports there, and one of them could take the broker's port
// between its choice and the broker's start.
int fn_PortLibre() {
    for (int essai = 0; essai < 200; ++essai) {
        // bounded(12000) gives 0 to 11999, so the ports tried are 20000 to 31999.
        const int port = 20000 + static_cast<int>(QRandomGenerator::global()->bounded(12000));
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        const bool libre = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(s);
        // The socket is already closed here, so the port is free but not reserved. After 200
        // failures the result is 0.
        if (libre) return port;
    }
    return 0;
}

// A completed TCP connection is enough: no TLS or MQTT is spoken, so the same check serves all
// four listeners.
bool fn_Écoute(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// A file that cannot be opened and an empty file give the same empty array.
QByteArray fn_Lis(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool fn_Écris(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// Runs a tool to its end; its error output in *erreur when it fails.
bool fn_Lance(const QString& programme, const QStringList& arguments, QString* erreur) {
    QProcess p;
    p.start(programme, arguments);
    // One test covers a tool that cannot start, one that runs past 30 seconds, a crash and a
    // non-zero exit code. The kill below matters for the tool still running.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished(1000);
        *erreur = programme + QStringLiteral(" : ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

}  // namespace

// A free port may be taken by another program between its choice and the broker's start: new ports then.
CourtierMQTT::CourtierMQTT(const CourtierMQTT* pont) {
    // A failed preparation ends the loop at once, while a failed start goes round again with new
    // ports, three times at most. Nothing is thrown: the caller learns of a failure from erreur.
    for (int essai = 0; essai < 3; ++essai)
        if (!Prépare(pont) || Démarre()) return;
}

// The process is stopped before the members are destroyed, so the temporary folder outlives the
// broker that uses it.
CourtierMQTT::~CourtierMQTT() { Arrête(); }

// An authority and a certificate for 127.0.0.1 signed by it, as an association's host would have.
static bool fn_Certificats(const QString& d, QString* erreur) {
    const QString ca = d + QStringLiteral("/autorite");
    const QString srv = d + QStringLiteral("/serveur");
    return fn_Lance(QStringLiteral("openssl"),
                    {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days",
                     "2", "-subj", "/CN=Autorite de test", "-keyout", ca + ".key", "-out", ca + ".crt"},
                    erreur) &&
           fn_Lance(QStringLiteral("openssl"),
                    {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
                     "/CN=127.0.0.1", "-keyout", srv + ".key", "-out", srv + ".csr"},
                    erreur) &&
           fn_Écris(d + QStringLiteral("/ext.cnf"), "subjectAltName=IP:127.0.0.1,DNS:localhost\n") &&
           fn_Lance(QStringLiteral("openssl"),
                    {"x509", "-req", "-in", srv + ".csr", "-CA", ca + ".crt", "-CAkey", ca + ".key", "-CAcreateserial",
                     "-days", "2", "-extfile", d + "/ext.cnf", "-out", srv + ".crt"},
                    erreur);
}

bool CourtierMQTT::Prépare(const CourtierMQTT* pont) {
    if (!m_Dossier.isValid()) {
        erreur = QStringLiteral("pas de dossier temporaire");
        return false;
    }
    // Done on the first try only. The certificates name the address and not the port, so a later
    // try with new ports keeps them.
    if (dossier.isEmpty()) {
        dossier = m_Dossier.path();
        autorité = dossier + QStringLiteral("/autorite.crt");
        QDir(dossier).mkpath(QStringLiteral("page"));
        QDir(dossier).mkpath(QStringLiteral("persistance"));
        if (!fn_Certificats(dossier, &erreur)) return false;
    }
    const QString mdp = dossier + QStringLiteral("/motsdepasse");
    // mosquitto_passwd without -c updates an existing file, so an empty one must be there first.
    fn_Écris(mdp, {});
    QFile::remove(dossier + QStringLiteral("/journal.txt"));
    if (!fn_Lance(QStringLiteral("mosquitto_passwd"), {"-b", mdp, k_Utilisateur, k_MotDePasse}, &erreur)) return false;
    QFile::setPermissions(mdp, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString source = QStringLiteral(QUINOLA_CONF_MOSQUITTO);
    fn_Écris(dossier + QStringLiteral("/acl"), fn_Lis(source + QStringLiteral("/acl")));
    portTls = fn_PortLibre();
    portWs = fn_PortLibre();
    portClair = fn_PortLibre();
    portWsClair = fn_PortLibre();
    // The guide's configuration with this folder's paths and ports, listening on 127.0.0.1 only.
    QByteArray conf = fn_Lis(source + QStringLiteral("/quinola.conf"));
    conf.replace("/etc/mosquitto/quinola/", (dossier + u'/').toUtf8());
    conf.replace("/var/lib/mosquitto/", (dossier + QStringLiteral("/persistance/")).toUtf8());
    conf.replace("listener 8883", "listener " + QByteArray::number(portTls) + " 127.0.0.1");
    conf.replace("listener 8081", "listener " + QByteArray::number(portWs) + " 127.0.0.1");
    // In mosquitto's configuration, protocol and http_dir apply to the listener above them, so the
    // order of these lines matters.
    conf += "\nlistener " + QByteArray::number(portClair) + " 127.0.0.1\nprotocol mqtt\n";
    conf += "listener " + QByteArray::number(portWsClair) + " 127.0.0.1\nprotocol websockets\nhttp_dir " +
            (dossier + QStringLiteral("/page")).toUtf8() + '\n';
    conf += "log_dest file " + (dossier + QStringLiteral("/journal.txt")).toUtf8() + "\nlog_type all\n";
    // Started by root, mosquitto would become the user "mosquitto", who cannot read the test's folder.
    if (::geteuid() == 0) conf += "user root\n";
    // The other broker's port and authority are copied now, so it must have been prepared before
    // this one. Its restarts keep the port, and the bridge stays valid.
    if (pont) {
        QByteArray p = fn_Lis(source + QStringLiteral("/pont.conf"));
        p.replace("mqtt.exemple.fr:8883", "127.0.0.1:" + QByteArray::number(pont->portTls));
        p.replace("/etc/ssl/certs/ca-certificates.crt", pont->autorité.toUtf8());
        conf += '\n' + p;
    }
    if (!fn_Écris(dossier + QStringLiteral("/quinola.conf"), conf)) {
        erreur = QStringLiteral("configuration non écrite");
        return false;
    }
    return true;
}

bool CourtierMQTT::Démarre() {
    if (dossier.isEmpty()) return false;
    // A broker still running would hold the ports that the new process needs.
    Arrête();
    m_Processus = std::make_unique<QProcess>();
    m_Processus->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_Processus->start(QStringLiteral("mosquitto"), {QStringLiteral("-c"), dossier + QStringLiteral("/quinola.conf")});
    if (!m_Processus->waitForStarted(5000)) {
        erreur = QStringLiteral("mosquitto ne démarre pas");
        return false;
    }
    // A started process does not listen yet: up to 200 checks, 25 ms apart, give it about five
    // seconds to open all four ports.
    for (int i = 0; i < 200; ++i) {
        if (fn_Écoute(portTls) && fn_Écoute(portWs) && fn_Écoute(portClair) && fn_Écoute(portWsClair)) {
            erreur.clear();
            return true;
        }
        if (m_Processus->state() == QProcess::NotRunning) break;
        QThread::msleep(25);
    }
    erreur =
        QStringLiteral("mosquitto n'écoute pas : ") + QString::fromUtf8(fn_Lis(dossier + "/journal.txt").right(2000));
    return false;
}

void CourtierMQTT::Arrête() {
    if (!m_Processus) return;
    // A suspended process does not act on SIGTERM until it continues, so SIGCONT goes first;
    // otherwise stopping after Suspends would wait out the five seconds.
    if (m_Processus->state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(m_Processus->processId()), SIGCONT);
        // SIGTERM lets the broker close down in order and save its persistent state, which a kill
        // does not allow.
        m_Processus->terminate();
        if (!m_Processus->waitForFinished(5000)) {
            m_Processus->kill();
            m_Processus->waitForFinished(5000);
        }
    }
    m_Processus.reset();
}

// The system keeps the sockets open while the process is frozen, so clients meet silence and not a
// disconnection.
void CourtierMQTT::Suspends() {
    if (m_Processus) ::kill(static_cast<pid_t>(m_Processus->processId()), SIGSTOP);
}

void CourtierMQTT::Reprends() {
    if (m_Processus) ::kill(static_cast<pid_t>(m_Processus->processId()), SIGCONT);
}

ClientMQTT::ClientMQTT(int port, const QString& utilisateur, const QString& motDePasse) : m_Port(port) {
    mosquitto_lib_init();
    // With no identifier given, the library makes one up, so several clients can share a broker.
    // The pointer to this object comes back as p in the callbacks.
    m_M = mosquitto_new(nullptr, true, this);
    // Version 5 acknowledgements of a publication carry a reason code; in version 3.1.1 a refusal
    // would not show.
    mosquitto_int_option(m_M, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    if (!utilisateur.isEmpty())
        mosquitto_username_pw_set(m_M, utilisateur.toUtf8().constData(), motDePasse.toUtf8().constData());
    mosquitto_connect_v5_callback_set(m_M, [](mosquitto*, void* p, int rc, int, const mosquitto_property*) {
        auto* c = static_cast<ClientMQTT*>(p);
        const std::lock_guard g(c->m_Verrou);
        c->m_Connack = rc;
    });
    mosquitto_subscribe_v5_callback_set(m_M,
                                        [](mosquitto*, void* p, int, int n, const int* qos, const mosquitto_property*) {
                                            auto* c = static_cast<ClientMQTT*>(p);
                                            const std::lock_guard g(c->m_Verrou);
                                            // One filter is sent per request, so the first entry
                                            // is its answer; an empty list reads as a refusal.
                                            c->m_Suback = n > 0 ? qos[0] : 128;
                                        });
    mosquitto_publish_v5_callback_set(m_M, [](mosquitto*, void* p, int, int rc, const mosquitto_property*) {
        auto* c = static_cast<ClientMQTT*>(p);
        const std::lock_guard g(c->m_Verrou);
        c->m_Puback = rc;
    });
    mosquitto_message_v5_callback_set(
        m_M, [](mosquitto*, void* p, const mosquitto_message* m, const mosquitto_property*) {
            auto* c = static_cast<ClientMQTT*>(p);
            // The library frees the message after the callback, so topic and payload are copied.
            // The arrival time is taken before the lock, so waiting for the mutex does not delay
            // it.
            Message reçu{QByteArray(m->topic), QByteArray(static_cast<const char*>(m->payload), m->payloadlen),
                         m->retain, std::chrono::steady_clock::now()};
            const std::lock_guard g(c->m_Verrou);
            c->m_Messages.push_back(std::move(reçu));
        });
    // Started once the callbacks are set, so no event can arrive before its handler.
    mosquitto_loop_start(m_M);
}

ClientMQTT::~ClientMQTT() {
    mosquitto_disconnect(m_M);
    // The thread must have ended before the handle and the members go, since its callbacks use
    // both. Forcing the stop also covers a client that never connected.
    mosquitto_loop_stop(m_M, true);
    mosquitto_destroy(m_M);
}

bool ClientMQTT::fn_AttendsQue(const std::function<bool()>& condition, std::chrono::milliseconds attente) {
    const auto fin = std::chrono::steady_clock::now() + attente;
    // The condition is tested at least once, even with no time allowed. It takes the mutex itself,
    // so the caller must not hold it.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > fin) return false;
        QThread::msleep(5);
    }
    return true;
}

std::optional<int> ClientMQTT::fn_Connecte(std::chrono::milliseconds attente) {
    if (mosquitto_connect_async(m_M, "127.0.0.1", m_Port, 30) != MOSQ_ERR_SUCCESS) return std::nullopt;
    std::optional<int> r;
    fn_AttendsQue(
        [&] {
            const std::lock_guard g(m_Verrou);
            r = m_Connack;
            return r.has_value();
        },
        attente);
    return r;
}

std::optional<int> ClientMQTT::fn_Abonne(const QByteArray& filtre, std::chrono::milliseconds attente) {
    {
        // Cleared before the request: an older answer would pass for the new one, and clearing
        // afterwards could erase a quick reply. Answers are not matched by message number, so one
        // client should have one request of a kind pending at a time.
        const std::lock_guard g(m_Verrou);
        m_Suback.reset();
    }
    if (mosquitto_subscribe(m_M, nullptr, filtre.constData(), 1) != MOSQ_ERR_SUCCESS) return std::nullopt;
    std::optional<int> r;
    fn_AttendsQue(
        [&] {
            const std::lock_guard g(m_Verrou);
            r = m_Suback;
            return r.has_value();
        },
        attente);
    return r;
}

std::optional<int> ClientMQTT::fn_Publie(const QByteArray& sujet, const QByteArray& contenu, bool retenu,
                                         std::chrono::milliseconds attente) {
    {
        const std::lock_guard g(m_Verrou);
        m_Puback.reset();
    }
    // QoS 1 makes the broker acknowledge the message. An empty retained message erases the one
    // kept on that topic, by the MQTT standard.
    if (mosquitto_publish(m_M, nullptr, sujet.constData(), static_cast<int>(contenu.size()), contenu.constData(), 1,
                          retenu) != MOSQ_ERR_SUCCESS)
        return std::nullopt;
    std::optional<int> r;
    fn_AttendsQue(
        [&] {
            const std::lock_guard g(m_Verrou);
            r = m_Puback;
            return r.has_value();
        },
        attente);
    return r;
}

std::vector<ClientMQTT::Message> ClientMQTT::fn_Messages() {
    const std::lock_guard g(m_Verrou);
    // A copy, so the caller can go through it while the network thread adds more. The list is
    // never emptied, so fn_Attends can also match a message that came before its call.
    return m_Messages;
}

RéglagesInternet CourtierMQTT::fn_RéglagesConsole() const {
    RéglagesInternet r;
    // Must stay an address named in the server certificate, or the TLS host check fails.
    r.hôte = QStringLiteral("127.0.0.1");
    r.port = portTls;
    r.certificats = autorité;
    r.utilisateur = k_Utilisateur;
    r.motDePasse = k_MotDePasse;
    r.racine = k_Racine;
    return r;
}
