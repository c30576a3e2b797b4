#pragma once
// The draw followed from home: the console publishes each snapshot of the board and the cards of the game
// to an MQTT broker that the association runs or rents, which fans them out to the players' pages. Over
// libmosquitto, on a thread of its own: the console only hands over the latest state and never waits on
// the network. Only the latest snapshot and the latest card set are kept: a slow broker gets the newest
// state when it can take it, never a backlog.
#include "diffusion/cartes.h"
#include "diffusion/instantane.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

struct RéglagesInternet {
    QString hôte;  // the broker's name or address
    int port = 8883;
    bool tls = true;
    QString certificats;  // a file of the authorities trusted for TLS; empty: the system's
    QString utilisateur;  // the association's user on the broker
    QString motDePasse;
    QString racine;  // "quinola/amicale-brunval": the snapshots on <racine>/etat, the cards on <racine>/cartes
};

// How long the publisher waits and how it spaces its attempts (the tests shorten them).
struct DélaisInternet {
    std::chrono::milliseconds réponse{10000};  // for the broker to accept a connection or a message
    int battementSecondes = 15;  // MQTT keep-alive (5 at least): a silent broker is found within about 1.5 times this
    std::vector<std::chrono::milliseconds> reprises{std::chrono::seconds(2),  std::chrono::seconds(5),
                                                    std::chrono::seconds(10), std::chrono::seconds(20),
                                                    std::chrono::seconds(30), std::chrono::seconds(60)};
};

enum class LienInternet { Connexion, Connecté, Interrompu };

struct ÉtatInternet {
    LienInternet lien = LienInternet::Connexion;
    std::chrono::steady_clock::time_point prochainEssai{};  // when Interrompu
    QString raison;  // why the link is down, in French (never the password)
    quint64 accusés = 0;  // messages the broker has acknowledged since the start
};

// "Diffusion sur Internet : connectée", "... : interrompue, nouvel essai dans 10 s", "... : connexion…".
QString fn_TexteÉtatInternet(const ÉtatInternet& état, std::chrono::steady_clock::time_point maintenant);

// The French reason why settings cannot be used, empty when they can: a broker's name, a port, a root of
// plain topic levels (no wildcard, no empty level, no leading or trailing "/").
QString fn_ErreurRéglagesInternet(const RéglagesInternet& réglages);

// The card set published beside the snapshots, numbers only: {"partie", "idCartes" (the identifiers the
// snapshots carry), "cartes": {"0042": [27 cells row by row], ...}}; the first card of a number wins.
QByteArray fn_JsonCartes(const QList<QPair<int, CasesCarte>>& cartes, const QString& idCartes, const QString& idPartie);

class DiffuseurInternet {
public:
    ~DiffuseurInternet();
    DiffuseurInternet(const DiffuseurInternet&) = delete;
    DiffuseurInternet& operator=(const DiffuseurInternet&) = delete;

    // Starts connecting at once, in the background; settings are checked first (fn_ErreurRéglagesInternet).
    static std::unique_ptr<DiffuseurInternet> fn_Démarre(const RéglagesInternet& réglages,
                                                         const DélaisInternet& délais = {});

    // The state shown from now on, retained on <racine>/etat; republished after each reconnection.
    void Publie(const std::shared_ptr<const Instantané>& instantané);
    // The cards of the game in progress, retained on <racine>/cartes.
    void Publie_Cartes(std::shared_ptr<const QByteArray> cartes);

    ÉtatInternet fn_État() const;

    struct Intérieur;

private:
    DiffuseurInternet() = default;
    std::shared_ptr<Intérieur> d;
    std::thread m_Fil;
};
