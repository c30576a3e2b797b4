#pragma once
// A small FTP client over libcurl for the updater: one session (one control connection kept open from
// call to call), passive mode, binary transfers, explicit TLS when the server offers it (or always,
// when required). The password is handed to libcurl apart from the address and never written anywhere.
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

struct ParamètresFTP {
    QString hôte;  // a name or an address, optionally followed by ":port"
    int port = 21;
    QString utilisateur;
    QString motDePasse;
    bool tlsObligatoire = false;
    QString certificats;  // authorities trusted for TLS; empty = the system's
    int délaiConnexion = 20;
    int délaiInactivité = 30;
    int délaiListe = 60;  // seconds for a whole folder listing
};

struct EntréeFTP {
    QString nom;  // when too long, its beginning only
    qint64 taille = 0;
    bool tailleConnue = false;  // a listing may leave the size out
    bool nomTropLong = false;  // longer than k_LongueurMaxNom bytes: no file of a disk is named so
};

// No file name of a disk is longer (in bytes).
inline constexpr qsizetype k_LongueurMaxNom = 255;
// The entries of a listing's text, MLSD or LIST; read in one pass, whatever the length of a line.
QList<EntréeFTP> fn_EntréesListées(const QByteArray& texte, bool mlsd);

// No archive is larger: a server cannot fill the disk.
inline constexpr qint64 k_TailleMaxArchive = 2'000'000'000;
// No folder listing is longer: past it the listing stops as failed.
inline constexpr qint64 k_TailleMaxListe = 4 * 1024 * 1024;

// Received bytes and expected total (0 when unknown).
using AvancementFTP = std::function<void(qint64 reçus, qint64 total)>;

class SessionFTP {
public:
    explicit SessionFTP(ParamètresFTP paramètres);
    ~SessionFTP();
    SessionFTP(const SessionFTP&) = delete;
    SessionFTP& operator=(const SessionFTP&) = delete;

    // Prepares the Internet side (libcurl); false when it cannot be used.
    bool fn_Ouvre();
    // Every following call stops within a second once the flag is set (k_ErreurAnnulé).
    void Annulable(const std::atomic<bool>* annulé) { m_Annulé = annulé; }
    // Reaches the server and logs in.
    bool fn_Connecte();
    // Changes the current remote folder ("\" and "/" both separate); the folder must exist.
    bool fn_ChangeDossier(const QString& dossier);
    // Names and sizes of the current folder; false when the listing failed, or did not arrive whole
    // within `délaiListe` seconds (CURLE_OPERATION_TIMEDOUT).
    bool fn_Liste(QList<EntréeFTP>& entrées);
    // Fetches a file of the current folder to a local path. The bytes go to a temporary file beside the
    // target, which takes the target's place only when the transfer is complete and, when `attendue` is
    // not negative, of that size; otherwise the target is left as it was. The transfer stops as soon as
    // it passes `attendue` or k_TailleMaxArchive.
    bool fn_Récupère(const QString& nom, const QString& cheminLocal, qint64 attendue = -1,
                     const AvancementFTP& avancement = {}, const std::atomic<bool>* annulé = nullptr);

    // Code of the last failure (libcurl's numbering); fn_TexteErreurFTP gives its French text.
    int fn_CodeErreur() const { return m_Code; }
    // True once the user name and password were sent over a connection without TLS.
    bool fn_IdentifiantsEnClair() const;

private:
    struct Interne;
    bool fn_Exécute(const QString& adresse);
    QString fn_Adresse(const QString& nomFichier = {}) const;

    ParamètresFTP m_Paramètres;
    std::unique_ptr<Interne> m_Interne;
    QString m_Dossier;  // encoded path below the login folder, ending with "/" when not empty
    int m_Code = 0;
    const std::atomic<bool>* m_Annulé = nullptr;
};

// The French text of a libcurl code.
QString fn_TexteErreurFTP(int code);
// Codes of the updater's own failures, in libcurl's numbering.
inline constexpr int k_ErreurTransfertIncomplet = 18;  // CURLE_PARTIAL_FILE
inline constexpr int k_ErreurAnnulé = 42;  // CURLE_ABORTED_BY_CALLBACK
inline constexpr int k_ErreurÉcriture = 23;  // CURLE_WRITE_ERROR
inline constexpr int k_ErreurTropGros = 63;  // CURLE_FILESIZE_EXCEEDED
inline constexpr int k_ErreurDélai = 28;  // CURLE_OPERATION_TIMEDOUT
