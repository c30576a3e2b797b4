/*
 * Loads and saves the broker settings as a tagged text file, with the password scrambled under a
 * key kept in a second file. Loading puts up with bad values: it falls back on defaults and leaves
 * the password empty when it has no key. Saving is strict: it stops at the first value it cannot
 * write, and the settings file is written only after all of them, password included, are ready.
 * The key is created by the first save that has a password, never by a load.
 */
#include "diffusion/reglages_internet.h"

#include "common/embrouillage.h"
#include "common/installation.h"
#include "common/script.h"
#include "common/texte.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {

QString fn_FichierClé() { return G_CheminRessources + QStringLiteral("internet_cle.txt"); }

constexpr QFileDevice::Permissions k_PropriétaireSeul = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Gives nothing unless there is a key and exactly two mask numbers. A part that is not a number
// reads as 0, and the mask keeps both within 0..255.
std::optional<CléEmbrouillage> fn_LisClé() {
    const Script s = Fn_ChargeScript(fn_FichierClé());
    CléEmbrouillage c;
    c.clé = fn_LisClé(QStringLiteral("[CLE]"), s);
    const QStringList masque = fn_LisClé(QStringLiteral("[MASQUE]"), s).split(u' ', Qt::SkipEmptyParts);
    if (c.clé.isEmpty() || masque.size() != 2) return std::nullopt;
    c.masqueFacteur = masque[0].toInt() & 0xFF;
    c.masqueDécalage = masque[1].toInt() & 0xFF;
    return c;
}

QString fn_Aléatoire(int n) {
    static const QString k_Signes = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString s;
    // bounded excludes its upper limit, so the index always falls inside the list.
    for (int i = 0; i < n; ++i) s += k_Signes[QRandomGenerator::system()->bounded(static_cast<int>(k_Signes.size()))];
    return s;
}

// The key of this installation, made the first time a password is kept.
std::optional<CléEmbrouillage> fn_Clé(QString* erreur) {
    // An existing key is always reused: a new one would make the password already stored
    // unreadable.
    if (auto c = fn_LisClé()) return c;
    // The upper bound is excluded: the factor falls in 1..255, never 0, and the offset in 0..255.
    CléEmbrouillage c{fn_Aléatoire(14), static_cast<int>(QRandomGenerator::system()->bounded(1, 256)),
                      static_cast<int>(QRandomGenerator::system()->bounded(256))};
    Script s;
    s = fn_ÉcrisClé(QStringLiteral("[CLE]"), s, c.clé);
    s = fn_ÉcrisClé(QStringLiteral("[MASQUE]"), s, QStringLiteral("%1 %2").arg(c.masqueFacteur).arg(c.masqueDécalage));
    // The key must be on disk before anything is scrambled with it, or the password could not be
    // read back later.
    if (!Sauve_Script(fn_FichierClé(), s, erreur)) return std::nullopt;
    QFile::setPermissions(fn_FichierClé(), k_PropriétaireSeul);
    return c;
}

}  // namespace

QString fn_FichierRéglagesInternet() { return G_CheminRessources + QStringLiteral("internet.txt"); }

RéglagesInternet fn_LisRéglagesInternet() {
    const Script s = Fn_ChargeScript(fn_FichierÀLire(fn_FichierRéglagesInternet()));
    RéglagesInternet r;
    r.hôte = fn_LisClé(QStringLiteral("[SERVEUR]"), s);
    bool ok = false;
    const int port = fn_LisClé(QStringLiteral("[PORT]"), s).toInt(&ok);
    // A missing, unreadable or out-of-range port leaves the default of 8883.
    if (ok && port >= 1 && port <= 65535) r.port = port;
    // Only NON, in either case, turns encryption off; an empty or unknown value keeps it on.
    r.tls = fn_LisClé(QStringLiteral("[TLS]"), s).compare(QStringLiteral("NON"), Qt::CaseInsensitive) != 0;
    r.utilisateur = fn_LisClé(QStringLiteral("[UTILISATEUR]"), s);
    r.racine = fn_LisClé(QStringLiteral("[RACINE]"), s);
    // A relative path is one of the installation.
    r.certificats = fn_LisClé(QStringLiteral("[CERTIFICATS]"), s);
    if (!r.certificats.isEmpty() && QDir::isRelativePath(r.certificats))
        r.certificats = fn_FichierÀLire(QDir(G_CheminProgramme).filePath(r.certificats));
    const QString brouillé = fn_LisClé(QStringLiteral("[MOT_DE_PASSE]"), s);
    if (const auto clé = fn_LisClé(); clé && !brouillé.isEmpty()) r.motDePasse = fn_Désembrouille(brouillé, *clé);
    return r;
}

bool Sauve_RéglagesInternet(const RéglagesInternet& r, QString* erreur) {
    const QString chemin = fn_FichierRéglagesInternet();
    // Starts from the present file because [CERTIFICATS] is read above but not among the values
    // written here: it has to come through from what was loaded.
    Script s = Fn_ChargeScript(fn_FichierÀLire(chemin));
    const struct {
        const char* clé;
        QString valeur;
        const char* nom;
    } valeurs[] = {{"[SERVEUR]", r.hôte.trimmed(), "L'adresse du serveur"},
                   {"[PORT]", QString::number(r.port), "Le port"},
                   {"[TLS]", r.tls ? QStringLiteral("OUI") : QStringLiteral("NON"), "Le chiffrement"},
                   {"[UTILISATEUR]", r.utilisateur.trimmed(), "L'utilisateur"},
                   {"[RACINE]", r.racine.trimmed(), "La racine des sujets"}};
    for (const auto& v : valeurs)
        if (!Écris_Clé(QString::fromUtf8(v.clé), s, v.valeur, QString::fromUtf8(v.nom), erreur)) return false;
    QString brouillé;
    if (!r.motDePasse.isEmpty()) {
        // Encodes and decodes the password to see whether it survives the file's character set.
        // This comes before fn_Clé, so a password refused here does not create a key file.
        if (fn_DécodeAnsi(fn_EncodeAnsi(r.motDePasse)) != r.motDePasse) {
            if (erreur)
                *erreur = QStringLiteral(
                    "Le mot de passe contient un caractère que ce fichier ne peut pas garder : "
                    "choisissez-en un autre sur le serveur.");
            return false;
        }
        const auto clé = fn_Clé(erreur);
        if (!clé) return false;
        brouillé = fn_Embrouille(r.motDePasse, *clé, fn_Aléatoire(fn_NbCaractèresBourrage(*clé)));
    }
    // Written even when empty, so clearing the password also removes the one stored before.
    s = fn_ÉcrisClé(QStringLiteral("[MOT_DE_PASSE]"), s, brouillé);
    if (!Sauve_Script(chemin, s, erreur)) return false;
    QFile::setPermissions(chemin, k_PropriétaireSeul);
    return true;
}
