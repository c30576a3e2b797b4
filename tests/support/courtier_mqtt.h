#pragma once
// Debian's mosquitto started on 127.0.0.1 with the configuration the guide gives (resources/mosquitto), on
// free ports, in a folder of its own: its own authority and certificate for 127.0.0.1, the association's
// user in the password file, the access list for the association's root. Stopped by the destructor, even
// when a test fails. And a plain subscriber and publisher over libmosquitto, to look at it as a page would.
#include "diffusion/internet.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct mosquitto;

class CourtierMQTT {
public:
    static inline const QString k_Utilisateur = QStringLiteral("amicale-brunval");
    static inline const QString k_MotDePasse = QStringLiteral("Quine et double quine !");
    static inline const QString k_Racine = QStringLiteral("quinola/amicale-brunval");

    // `pont`: a second broker that takes everything under the root from this one (a bridge), for the pages
    // subscribed far from the console. Empty `erreur` once it listens.
    explicit CourtierMQTT(const CourtierMQTT* pont = nullptr);
    ~CourtierMQTT();
    CourtierMQTT(const CourtierMQTT&) = delete;
    CourtierMQTT& operator=(const CourtierMQTT&) = delete;

    bool Démarre();  // again after Arrête, on the same ports, with the retained messages kept
    void Arrête();
    void Suspends();  // SIGSTOP: the broker holds its connections and answers nothing
    void Reprends();
    // What the console is given to publish here as the association's user, over TLS.
    RéglagesInternet fn_RéglagesConsole() const;

    int portTls = 0;  // the console's listener (TLS)
    int portWs = 0;  // the pages' listener (WebSockets, TLS)
    int portClair = 0;  // a plain MQTT listener on 127.0.0.1 for the tests' subscribers
    int portWsClair = 0;  // plain WebSockets, with the page, for a browser that knows no test authority
    QString autorité;  // the CA file that signed the broker's certificate
    QString dossier;  // where the configuration lives; "page" in it is served over HTTP by the WebSockets listener
    QString erreur;

private:
    bool Prépare(const CourtierMQTT* pont);
    QTemporaryDir m_Dossier;
    std::unique_ptr<QProcess> m_Processus;
};

// A libmosquitto client of the test: connects (anonymous when `utilisateur` is empty), then subscribes or
// publishes and keeps every message it receives.
class ClientMQTT {
public:
    struct Message {
        QByteArray sujet, contenu;
        bool retenu = false;
        std::chrono::steady_clock::time_point reçu;
    };
    ClientMQTT(int port, const QString& utilisateur = {}, const QString& motDePasse = {});
    ~ClientMQTT();
    ClientMQTT(const ClientMQTT&) = delete;
    ClientMQTT& operator=(const ClientMQTT&) = delete;

    // The CONNACK's reason code (0: accepted), nullopt when none came within the time.
    std::optional<int> fn_Connecte(std::chrono::milliseconds attente = std::chrono::seconds(5));
    // The SUBACK's granted QoS (128 and above: refused).
    std::optional<int> fn_Abonne(const QByteArray& filtre, std::chrono::milliseconds attente = std::chrono::seconds(5));
    // The PUBACK's reason code of a QoS 1 message (0: accepted, 135: not authorised).
    std::optional<int> fn_Publie(const QByteArray& sujet, const QByteArray& contenu, bool retenu = true,
                                 std::chrono::milliseconds attente = std::chrono::seconds(5));
    // Waits until a message on `sujet` satisfies the test (or the time is out); the matching one.
    template <typename Test>
    std::optional<Message> fn_Attends(const QByteArray& sujet, Test test,
                                      std::chrono::milliseconds attente = std::chrono::seconds(10));
    std::vector<Message> fn_Messages();

private:
    bool fn_AttendsQue(const std::function<bool()>& condition, std::chrono::milliseconds attente);
    mosquitto* m_M = nullptr;
    int m_Port;
    std::mutex m_Verrou;
    std::optional<int> m_Connack, m_Suback, m_Puback;
    std::vector<Message> m_Messages;
};

template <typename Test>
std::optional<ClientMQTT::Message> ClientMQTT::fn_Attends(const QByteArray& sujet, Test test,
                                                          std::chrono::milliseconds attente) {
    std::optional<Message> trouvé;
    fn_AttendsQue(
        [&] {
            for (const Message& m : fn_Messages())
                if (m.sujet == sujet && test(m)) {
                    trouvé = m;
                    return true;
                }
            return false;
        },
        attente);
    return trouvé;
}
