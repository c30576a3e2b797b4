#pragma once
// What the updater's tests share: a real FTP server on 127.0.0.1, a minisign key made for the run,
// zip archives written entry by entry, and a program folder with the updater's folders and settings.
#include "tests/support/dossier_test.h"
#include "updater/reglages_maj.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A pyftpdlib server over a folder, with one read-only account; ended with the object.
class ServeurFTP {
public:
    ~ServeurFTP();
    // Options of serveur_ftp.py ("--tls", folder, "--coupe", text...). False when it could not start.
    bool fn_Démarre(const QString& racine, const QStringList& options = {});
    // A server that misbehaves (serveur_lent.py: "--muet", "--goutte", "--liste" file).
    bool fn_DémarreLent(const QStringList& options);
    int port = 0;
    static inline const QString utilisateur = QStringLiteral("lecteur");
    static inline const QString motDePasse = QStringLiteral("Mdp-secret-42");

private:
    bool fn_Lance(const QString& script, const QStringList& arguments);
    std::unique_ptr<QProcess> m_Processus;
};

// A port of 127.0.0.1 where nothing listens.
int fn_PortFermé();

// The key pair of the run, made with `minisign -G -W`; and a second one for "another key".
struct CléMinisign {
    QString publique;  // the base64 line
    QString secrète;  // path of the secret key file
};
const CléMinisign& fn_CléÉditeur();
const CléMinisign& fn_AutreClé();
// Signs the file (NAME.minisig beside it); legacy = the "Ed" form. The trusted comment names the file
// as the publisher's document says, unless another comment is given.
bool fn_Signe(const QString& fichier, const CléMinisign& clé, bool ancienne = false, const QString& commentaire = {});
// The comment of fn_Signe for a file name.
QString fn_CommentaireÉditeur(const QString& nom);

struct EntréeZip {
    enum Genre { Fichier, Lien, Dossier };
    EntréeZip(QString n, QByteArray c = {}, Genre g = Fichier, QString m = {}, unsigned droits = 0644)
        : nom(std::move(n)), contenu(std::move(c)), genre(g), motDePasse(std::move(m)), mode(droits) {}
    QString nom;
    QByteArray contenu;  // for a link, its target
    Genre genre;
    QString motDePasse;  // AES-256 when not empty
    unsigned mode;
    QDateTime date;  // the entry's time; the time of writing when invalid
};
bool fn_ÉcrisZip(const QString& chemin, const QList<EntréeZip>& entrées);

// The not sign that separates the pairs of a script line.
inline const QString k_Non = QString(QChar(0x00AC));

class EssaiMAJ : public DossierProgramme {
protected:
    void SetUp() override;
    // Rewrites the updater's settings with these values over the test's defaults.
    void Règle(const QStringList& lignes);
    // Writes the credentials file for the local server.
    void Écris_Identifiants(const QString& hôte, const QString& utilisateur, const QString& motDePasse,
                            const QString& dossier = {});
    RéglagesMAJ m_Réglages;
    QTemporaryDir m_Distant;  // the server's folder
};
