#pragma once
// The read-only web service of the phones of the hall, over GNU libmicrohttpd on its own thread. Fixed
// routes only: "/" the page (compiled into the program), "/etat" the current snapshot as JSON, "/flux"
// a server-sent-events stream of snapshots, "/carte/NNNN" the 27 cells of a card of the game in progress
// (bounded per address). A connection past the bound in all is answered 503 with a French text and
// closed, one past the bound per address is closed at once; both are counted. A request whose Host is not the served address gets 421, one with two
// Content-Length 400. Every other path gets 404, every method but GET and HEAD
// 405, a request with a body 400; nothing is ever read from the disk. The console hands it snapshots;
// the server never reaches into the game.
#include "diffusion/cartes.h"
#include "diffusion/instantane.h"

#include <QString>
#include <atomic>
#include <memory>

struct LimitesServeur {
    // In all: 2 000 phones each following the stream, with room for page loads and card lookups.
    unsigned connexions = 4000;
    unsigned parAdresse = 4;  // from one client address
    // To send a whole request, however slowly it comes; also the longest a stream may stay unable to send.
    // A quarter of the connections at most wait for a request longer than a second: room for new phones.
    unsigned délaiSecondes = 5;
    std::size_t mémoireConnexion = 8 * 1024;  // request line and headers of one connection, in bytes
    int tamponEnvoi = 16 * 1024;  // socket send buffer of a stream: beyond it unsent data piles up
    unsigned battementMs = 2000;  // a keep-alive comment on idle streams, which also finds the gone ones
    unsigned cartesParMinute = 60;  // card lookups from one address; past it, 429
};

class ServeurTéléphones {
public:
    ~ServeurTéléphones();
    ServeurTéléphones(const ServeurTéléphones&) = delete;
    ServeurTéléphones& operator=(const ServeurTéléphones&) = delete;

    // Listens on the one IPv4 address given (never on all of them) and the port (0: any free port).
    // nullptr with the French reason in *erreur when the address or port cannot be used.
    static std::unique_ptr<ServeurTéléphones> fn_Démarre(const QString& adresse, int port, QString* erreur,
                                                         const LimitesServeur& limites = {});

    // The state shown from now on; every stream gets it once, late comers and reconnections too.
    // Cheap and never blocking on the phones: the streams are woken by the server's own thread.
    void Publie(std::shared_ptr<const Instantané> instantané);
    // The cards of the game in progress, looked up by "/carte/NNNN"; none: every card is unknown.
    void Règle_Cartes(std::shared_ptr<const CartesPartie> cartes);

    int fn_Port() const;
    QString fn_Adresse() const;
    // "http://192.168.1.20:8480/"
    QString fn_Url() const;
    // Open streams, that is phones following the draw.
    int fn_NbTéléphones() const;
    // Connections turned away since the start: the server full, or too many from one address.
    quint64 fn_NbRefusés() const;
    // The connections held at most: those asked, or fewer when the session allows fewer descriptors.
    unsigned fn_Connexions() const;

    struct Intérieur;

private:
    ServeurTéléphones();
    std::unique_ptr<Intérieur> d;
};

// Whether a request's Host names the served address: "192.168.1.20", or with a port ("192.168.1.20:8480",
// any port, as a relay may stand between): never a name, which another site can point here.
bool fn_HôteAdmis(const char* hôte, const QString& adresse);

// The French message of a port typed in the console: empty when it is a whole number from 1 to 65535.
QString fn_ErreurPort(const QString& texte);
