/*
 * Runs one search for new archives over FTP: open, connect, enter the remote folder, list, fetch,
 * then save the names received. Télécharge leads; Liste filters the server's names into a queue
 * and Reçoit fetches it. They share Liste_MAJEffectuées, which must be loaded from the state file
 * before Liste compares names with it and is written back after Reçoit has extended it. Messages
 * pass through Signale, which feeds the log and the caller's callback. A failed connection ends
 * the run, whereas a failed listing or transfer only makes its result false.
 */
#include "updater/telechargement.h"

#include "common/hasard.h"
#include "common/installation.h"
#include "common/texte.h"
#include "updater/chemins_maj.h"
#include "updater/signature.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

// Addressed by position, both by fn_RéglagesTéléchargement and by the constructor: a key that is
// moved or inserted must be moved in those two places as well.
const QString k_ClésRéglages[] = {QStringLiteral("[HOTE]"),          QStringLiteral("[UTILISATEUR]"),
                                  QStringLiteral("[MOT_PASSE]"),     QStringLiteral("[DOSSIER_R_MAJ]"),
                                  QStringLiteral("[DOSSIER_CIBLE]"), QStringLiteral("[FILTRE]"),
                                  QStringLiteral("[CHFICHIER_ETAT]")};

// Names that differ only in case count as equal here; the stable sorts then leave them in their
// earlier order.
bool fn_AvantSansCasse(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

QString fn_Code(int code) { return QStringLiteral(" %1 (%2)").arg(code).arg(fn_TexteErreurFTP(code)); }

}  // namespace

Script fn_RéglagesTéléchargement(const QString& identifiants) {
    const QString valeurs[] = {fn_LisClé(k_ClésRéglages[0], identifiants),
                               fn_LisClé(k_ClésRéglages[1], identifiants),
                               fn_LisClé(k_ClésRéglages[2], identifiants),
                               fn_LisClé(k_ClésRéglages[3], identifiants),
                               G_CheminMAJ,
                               QStringLiteral("E-|"),
                               G_CheminMAJ + QStringLiteral("MAJ_Telechargees.dat")};
    Script s;
    // The bound is the length of both arrays, whose entries pair up by index. The constructor
    // reads these same lines back.
    for (int i = 0; i < 7; ++i) s += k_ClésRéglages[i] + fn_SurUneLigne(valeurs[i]) + CRLF;
    return s;
}

bool fn_NomDistantSûr(const QString& nom) {
    static const QRegularExpression lecteur(QStringLiteral("^[A-Za-z]:"));
    // Any ".." is refused, even inside a name: "E-1..zip" does not pass. The drive test catches
    // "C:x", which holds no slash yet would leave the folder on Windows.
    if (nom.isEmpty() || nom.contains(u'/') || nom.contains(u'\\') || nom.contains(QStringLiteral("..")) ||
        lecteur.match(nom).hasMatch() || nom.startsWith(u'~'))
        return false;
    // Control characters are those below 0x20, and 0x7F.
    return std::none_of(nom.begin(), nom.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// 0 bytes give 1, 1000 give 2, 2500 give 3. The figure is for display and the queue's text; the
// transfer is given the exact size.
qint64 fn_TailleKoctets(qint64 octets) { return static_cast<quint32>(octets) / 1000 + 1; }

QStringList fn_Préfixes(QString filtre) {
    if (!filtre.endsWith(u'|')) filtre += u'|';
    QStringList préfixes = filtre.split(u'|');
    préfixes.removeLast();
    // An empty prefix would match every name on the server, so "E-||F-" must give just "E-" and
    // "F-".
    préfixes.removeAll(QString());
    return préfixes;
}

void Ajoute_JournalTéléchargement(const QString& message) {
    // The log never stops the download: a line that cannot be written is lost, not the archive.
    fn_AjouteLignes(fn_JournalTéléchargement(), fn_DécoupeLignes(message));
}

Téléchargement::Téléchargement(const Script& r, const RéglagesMAJ& réglagesMAJ)
    : m_Hôte(fn_LisClé(k_ClésRéglages[0], r)),
      m_Utilisateur(fn_LisClé(k_ClésRéglages[1], r)),
      m_MotDePasse(fn_LisClé(k_ClésRéglages[2], r)),
      m_DossierDistant(fn_LisClé(k_ClésRéglages[3], r).replace(u'\\', u'/')),
      m_DossierCible(fn_LisClé(k_ClésRéglages[4], r)),
      m_Filtre(fn_LisClé(k_ClésRéglages[5], r)),
      m_FichierÉtat(fn_LisClé(k_ClésRéglages[6], r)),
      m_RéglagesMAJ(réglagesMAJ) {}

// The log is written before the callback runs, and even when no callback was given; an empty one
// is allowed.
void Téléchargement::Signale(const RapportTéléchargement& rapport, const QString& message, bool journal) const {
    if (journal) Ajoute_JournalTéléchargement(message);
    if (rapport) rapport(message, journal);
}

void Téléchargement::Signale_EnClair(const SessionFTP& session, const RapportTéléchargement& rapport) const {
    if (!session.fn_IdentifiantsEnClair()) return;
    Signale(rapport,
            QStringLiteral("> Attention : le serveur ne propose pas de connexion chiffrée (TLS), l'identifiant et le "
                           "mot de passe ont circulé en clair sur le réseau ; demandez à l'éditeur un accès FTPS."),
            true);
}

void Téléchargement::Annonce(const RapportTéléchargement& rapport) const {
    Signale(rapport,
            QStringLiteral("> Le logiciel va tenter de se connecter en lecture au ") +
                fn_Maintenant().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" ;"),
            true);
    Signale(rapport, QStringLiteral("> Une connexion Internet active doit être disponible ;"), false);
    Signale(rapport, QStringLiteral("> Cliquez sur Connecter pour commencer la recherche."), false);
    // What an installation lacks to update is said before anything is tried.
    if (m_Hôte.isEmpty()) Signale(rapport, fn_MessageSansIdentifiants(), true);
    // Said in advance because the signature check refuses every archive without a readable key,
    // however well the download goes.
    if (!fn_CléPubliqueLisible(m_RéglagesMAJ.cléPublique))
        Signale(rapport,
                QStringLiteral("> Attention : la clé publique de l'éditeur manque ou est illisible dans ") +
                    fn_FichierRéglagesMAJ() +
                    QStringLiteral(" ; aucune mise à jour ne pourra être installée. Demandez à l'éditeur une "
                                   "installation qui la contient."),
                true);
}

QString Téléchargement::fn_MessageSansIdentifiants() {
    return QStringLiteral("> Le fichier des identifiants FTP manque, est vide ou illisible : ") +
           fn_FichierÀLire(G_CheminFTP + QStringLiteral("rw_ftp.dat")) +
           QStringLiteral(" ; la recherche ne peut pas se faire. Demandez-le à l'éditeur.");
}

QString Téléchargement::fn_MessageFinal(bool résultat) {
    return résultat ? QStringLiteral("> Processus effectué sans incident.")
                    : QStringLiteral("> Un problème est survenu, consultez le script de déroulement ;") + CRLF +
                          QStringLiteral("> Fermez ensuite cette fenêtre.");
}

// False means that the listing itself failed; a folder with nothing new gives true and an empty
// queue. Both lists are emptied first, so a failure leaves nothing from an earlier run.
bool Téléchargement::Liste(SessionFTP& session, const RapportTéléchargement& rapport, QList<EntréeFTP>& àRecevoir) {
    Liste_MAJ.clear();
    àRecevoir.clear();
    QList<EntréeFTP> entrées;
    if (!session.fn_Liste(entrées)) {
        if (session.fn_CodeErreur() == k_ErreurDélai)
            Signale(
                rapport,
                QStringLiteral("> La liste du dossier n'est pas arrivée en %1 secondes : le serveur est trop lent ou "
                               "ne répond plus ; réessayez plus tard.")
                    .arg(m_RéglagesMAJ.délaiListe),
                true);
        else
            Signale(rapport,
                    QStringLiteral("> Problème de lecture du dossier. Erreur : ") + fn_Code(session.fn_CodeErreur()),
                    true);
        return false;
    }
    const QStringList préfixes = fn_Préfixes(m_Filtre);
    // Looked up by name without regard to case, once per listed name.
    QSet<QString> reçus;
    // Case folding makes a received "e-5.zip" hide a listed "E-5.ZIP".
    for (const QString& r : Liste_MAJEffectuées) reçus.insert(r.toCaseFolded());
    for (const EntréeFTP& e : entrées) {
        if (e.nom == u'.' || e.nom == QStringLiteral("..")) continue;
        // A name flagged as too long is not looked up here, so that it reaches its refusal message
        // below.
        if (!e.nomTropLong && reçus.contains(e.nom.toCaseFolded())) continue;
        for (const QString& p : préfixes) {
            // The prefix is tested before the refusals, so files that do not concern the updater
            // are passed over without a message.
            if (!e.nom.startsWith(p, Qt::CaseInsensitive)) continue;
            if (e.nomTropLong) {
                Signale(rapport,
                        QStringLiteral("> Nom de fichier refusé car il dépasse %1 octets : ").arg(k_LongueurMaxNom) +
                            fn_TexteJournal(e.nom) + QStringLiteral("…"),
                        true);
                // Leaving the prefix loop gives one refusal message per file, even if several
                // prefixes match.
                break;
            }
            if (!fn_NomDistantSûr(e.nom)) {
                Signale(rapport,
                        QStringLiteral("> Nom de fichier refusé (il sortirait du dossier des mises à jour) : ") +
                            fn_TexteJournal(e.nom),
                        true);
                break;
            }
            // A file E-12.zip of 2500 bytes is queued as "E-12.zip|3", while the full entry goes
            // to the list that Reçoit works from.
            Liste_MAJ.append(e.nom + u'|' + QString::number(fn_TailleKoctets(e.taille)));
            àRecevoir.append(e);
        }
    }
    // The queue is sorted by name, and what is fetched follows it.
    std::stable_sort(àRecevoir.begin(), àRecevoir.end(),
                     [](const EntréeFTP& a, const EntréeFTP& b) { return fn_AvantSansCasse(a.nom, b.nom); });
    std::stable_sort(Liste_MAJ.begin(), Liste_MAJ.end(), fn_AvantSansCasse);
    return true;
}

// The session's settings: the server and account read at start, the rest from the update settings.
ParamètresFTP Téléchargement::Paramètres() const {
    ParamètresFTP p;
    p.hôte = m_Hôte;
    p.port = m_RéglagesMAJ.port;
    p.utilisateur = m_Utilisateur;
    p.motDePasse = m_MotDePasse;
    p.tlsObligatoire = m_RéglagesMAJ.tlsObligatoire;
    p.certificats = m_RéglagesMAJ.certificats;
    p.délaiConnexion = m_RéglagesMAJ.délaiConnexion;
    p.délaiInactivité = m_RéglagesMAJ.délaiInactivité;
    p.délaiListe = m_RéglagesMAJ.délaiListe;
    return p;
}

// Fetches the queue in its order, one history line per file; a file received joins the list of those
// already received. False when one of them failed or the user cancelled.
bool Téléchargement::Reçoit(SessionFTP& session, const RapportTéléchargement& rapport,
                            const QList<EntréeFTP>& àRecevoir, const AvancementFTP& avancement,
                            const std::atomic<bool>* annulé) {
    bool toutReçu = true;
    // A failure does not stop the loop: the files after it are still tried, and the result is
    // false at the end.
    for (qsizetype i = 0; i < àRecevoir.size(); ++i) {
        const EntréeFTP& e = àRecevoir[i];
        const QString début = QStringLiteral("> Réception de ") + fn_TexteJournal(e.nom) + QStringLiteral(" (") +
                              QString::number(fn_TailleKoctets(e.taille)) + QStringLiteral(" Koctets) => ");
        Signale(rapport, début + QStringLiteral("En cours"), false);
        // The flag is read before each file. Once it is set, the remaining files make no call to
        // the server and each is reported as failed. A size the server did not give is passed as
        // -1.
        const bool ok =
            !(annulé && annulé->load()) &&
            session.fn_Récupère(e.nom, m_DossierCible + e.nom, e.tailleConnue ? e.taille : -1, avancement, annulé);
        if (ok) {
            Signale(rapport, début + QStringLiteral("Réussi"), true);
            // Only a complete success puts the name in the list, so a failed file is found again
            // by the next search.
            Liste_MAJEffectuées.append(e.nom);
        } else {
            // Cancellation takes precedence over the session's code, which for a file skipped
            // without a call would belong to an earlier operation.
            const int code = annulé && annulé->load() ? k_ErreurAnnulé : session.fn_CodeErreur();
            Signale(rapport, début + QStringLiteral("Echec"), true);
            Signale(rapport, QStringLiteral("> Cause de l'échec : ") + fn_Code(code), true);
            toutReçu = false;
        }
    }
    Liste_MAJEffectuées.removeDuplicates();
    std::stable_sort(Liste_MAJEffectuées.begin(), Liste_MAJEffectuées.end(), fn_AvantSansCasse);
    return toutReçu;
}

bool Téléchargement::Télécharge(const RapportTéléchargement& rapport, const AvancementFTP& avancement,
                                const std::atomic<bool>* annulé) {
    bool résultat = false;
    Signale(rapport, QStringLiteral("> Ouverture de transfert FTP ;"), true);
    // Checked before a session is built, so that a missing credentials file gets its own message
    // and not a network error.
    if (m_Hôte.isEmpty()) {
        Signale(rapport, fn_MessageSansIdentifiants(), true);
        return false;
    }
    SessionFTP session(Paramètres());
    // Handed over before fn_Ouvre, so that the session knows the flag from its first operation.
    session.Annulable(annulé);
    if (!session.fn_Ouvre()) {
        Signale(
            rapport,
            QStringLiteral("> Problème d'ouverture de session Internet. Erreur : ") + fn_Code(session.fn_CodeErreur()),
            true);
        return false;
    }
    // Reports a cancellation and tells the caller to leave. It is asked before an error message is
    // written, so that a step that failed because the user cancelled is not shown as a server
    // problem. Each true answer is followed by a return, which keeps the message to one per run.
    auto arrêté = [&] {
        if (!annulé || !annulé->load()) return false;
        Signale(rapport, QStringLiteral("> Recherche annulée."), true);
        return true;
    };
    if (!session.fn_Connecte()) {
        if (arrêté()) return false;
        Signale(rapport, QStringLiteral("> Problème de connexion. Erreur : ") + fn_Code(session.fn_CodeErreur()), true);
        // Needed on this path too: a refused login may already have sent the credentials
        // unencrypted.
        Signale_EnClair(session, rapport);
        return false;
    }
    Signale(rapport, QStringLiteral("> Connexion établie avec le serveur ;"), true);
    Signale_EnClair(session, rapport);
    // From here on the result can only go from true to false; no later success restores it.
    résultat = true;
    // With no remote folder set, the listing is made in the folder where the login leaves the
    // session.
    if (!m_DossierDistant.isEmpty()) {
        if (session.fn_ChangeDossier(m_DossierDistant)) {
            Signale(rapport, QStringLiteral("> Entrée dans le dossier source ;"), true);
        } else if (arrêté()) {
            return false;
        } else {
            Signale(rapport,
                    QStringLiteral("> Problème d'accès au dossier. Erreur : ") + fn_Code(session.fn_CodeErreur()),
                    true);
            résultat = false;
        }
    }
    Signale(rapport, QStringLiteral("> Chargement de la liste des fichiers déjà reçus ;"), false);
    Liste_MAJEffectuées.clear();
    // If the state file gives no lines, the list stays empty and every file that matches the
    // filter counts as new.
    for (const QString& l : fn_LisLignes(m_FichierÉtat).value_or(QStringList()))
        if (!l.isEmpty()) Liste_MAJEffectuées.append(l);
    std::stable_sort(Liste_MAJEffectuées.begin(), Liste_MAJEffectuées.end(), fn_AvantSansCasse);

    Signale(rapport, QStringLiteral("> Recherche des fichiers à télécharger ;"), true);
    QList<EntréeFTP> àRecevoir;
    // Last look at the flag before the listing, which may take up to its own delay.
    if (arrêté()) return false;
    if (!Liste(session, rapport, àRecevoir)) {
        if (arrêté()) return false;
        résultat = false;
    }
    // Reached both when nothing is new and when the listing failed; the result tells the two
    // apart. The state file is left untouched.
    if (Liste_MAJ.isEmpty()) {
        Signale(rapport, QStringLiteral("> Aucun nouveau fichier à télécharger."), true);
        return résultat;
    }
    Signale(rapport, QStringLiteral("> Nombre de fichiers à télécharger : %1").arg(Liste_MAJ.size()), true);
    if (!Reçoit(session, rapport, àRecevoir, avancement, annulé)) résultat = false;
    Signale(rapport, QStringLiteral("> Téléchargement Terminé."), true);
    QString erreur;
    // Written even after failures or a cancellation during the transfers, so that archives already
    // received are not fetched again. If the write fails, the result is false although the files
    // are there, because the next run would not know of them.
    if (!fn_ÉcrisLignes(m_FichierÉtat, Liste_MAJEffectuées, &erreur)) {
        Signale(rapport, QStringLiteral("> ") + erreur, true);
        résultat = false;
    }
    Signale(rapport, QStringLiteral("> Les mises à jour ont été téléchargée et vont être installées."), false);
    return résultat;
}
