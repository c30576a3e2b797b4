#pragma once
// The download of new update archives: the steps and messages of the download window, without the
// window. A run reports each message (and writes the logged ones to the yearly log) through a callback,
// so that it can run off the window's thread.
#include "common/script.h"
#include "updater/ftp.h"
#include "updater/reglages_maj.h"

#include <QStringList>
#include <atomic>
#include <functional>

// The settings handed to the download window, built from the credentials text (seven key lines).
Script fn_RéglagesTéléchargement(const QString& identifiants);

// True when a name given by the server is a plain file name, which cannot lead out of the updates
// folder: no "/", "\", "..", drive or absolute form, no control character.
bool fn_NomDistantSûr(const QString& nom);
// The size announced for a file: integer part of (bytes / 1000) + 1, on the low 32 bits of the size.
qint64 fn_TailleKoctets(qint64 octets);
// The prefixes of a filter such as "E-|" (a "|" is appended when missing).
QStringList fn_Préfixes(QString filtre);

// Message, and whether it goes to the log too.
using RapportTéléchargement = std::function<void(const QString& message, bool journal)>;

class Téléchargement {
public:
    Téléchargement(const Script& réglages, const RéglagesMAJ& réglagesMAJ);

    // The three messages of the window's opening.
    void Annonce(const RapportTéléchargement& rapport) const;
    // Connects, lists, fetches what is new; returns the outcome flag. `annulé` stops the run between
    // two calls and the transfer in progress.
    bool Télécharge(const RapportTéléchargement& rapport, const AvancementFTP& avancement = {},
                    const std::atomic<bool>* annulé = nullptr);
    // The last message of a run.
    static QString fn_MessageFinal(bool résultat);
    // Said when the credentials give no server: the file is missing, empty or unreadable.
    static QString fn_MessageSansIdentifiants();

    // The download queue ("name|Koctets", sorted) and the list of received archives of the last run.
    QStringList Liste_MAJ;
    QStringList Liste_MAJEffectuées;

private:
    void Signale(const RapportTéléchargement& rapport, const QString& message, bool journal) const;
    // One line when the credentials crossed the network without TLS.
    void Signale_EnClair(const SessionFTP& session, const RapportTéléchargement& rapport) const;
    bool Liste(SessionFTP& session, const RapportTéléchargement& rapport, QList<EntréeFTP>& àRecevoir);
    ParamètresFTP Paramètres() const;
    bool Reçoit(SessionFTP& session, const RapportTéléchargement& rapport, const QList<EntréeFTP>& àRecevoir,
                const AvancementFTP& avancement, const std::atomic<bool>* annulé);

    QString m_Hôte, m_Utilisateur, m_MotDePasse, m_DossierDistant, m_DossierCible, m_Filtre, m_FichierÉtat;
    RéglagesMAJ m_RéglagesMAJ;
};

// Writes one line to the yearly download log.
void Ajoute_JournalTéléchargement(const QString& message);
