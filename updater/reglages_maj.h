#pragma once
// The updater's settings, a key/value file of the resources folder ("renouvo.txt"): the unscrambling
// key of the credentials, the publisher's public key, how the FTP server is reached.
#include <QString>

struct RéglagesMAJ {
    QString clé;  // [CLE]: 14 characters
    int masqueFacteur = 0;  // [MASQUE]: "factor increment", mask(j) = (factor * j + increment) mod 256
    int masqueDécalage = 0;
    QString cléPublique;  // [CLE_PUBLIQUE]: the publisher's minisign public key (base64 line)
    bool tlsObligatoire = false;  // [TLS_OBLIGATOIRE]: OUI refuses a server that offers no TLS
    QString certificats;  // [CERTIFICATS]: file of the authorities trusted for TLS (a relative path is
        // below the installation folder); empty = the system's
    int port = 21;  // [PORT]: unless the host names one ("host:port")
    int délaiConnexion = 20;  // [DELAI_CONNEXION]: seconds to reach the server
    int délaiInactivité = 30;  // [DELAI_INACTIVITE]: seconds without a byte before a transfer is given up
    int délaiListe = 60;  // [DELAI_LISTE]: seconds for the whole listing of the update folder
    QString adresseSupport;  // [ADRESSE_SUPPORT]: where the organiser sends the history
};

QString fn_FichierRéglagesMAJ();
// Reads the settings file; missing or unreadable values keep their defaults.
RéglagesMAJ fn_LisRéglagesMAJ(const QString& chemin = fn_FichierRéglagesMAJ());
