/*
 * Passes disk writes from the calling threads to a single writer thread through a queue. The
 * public methods fix the path and the text of a request, Demande queues it, and Boucle takes the
 * whole queue at once for Passe to write. m_Verrou guards the queue, the flags and the failures
 * but is released during the disk work, so new requests can be queued behind a slow write.
 */
#include "game/ecrivain.h"

#include "common/fichiers.h"
#include "common/installation.h"
#include "common/texte.h"

// The thread starts inside this initialiser list, so m_Fil must stay the last member declared:
// Boucle uses the others at once.
ÉcrivainPartie::ÉcrivainPartie(std::function<void()> àSignaler)
    : m_ÀSignaler(std::move(àSignaler)), m_Fil([this] { Boucle(); }) {}

ÉcrivainPartie::~ÉcrivainPartie() {
    {
        // Set under the lock, or the thread could test its condition, miss the change and sleep
        // through the notification, leaving join() waiting forever.
        std::lock_guard verrou(m_Verrou);
        m_Arrêt = true;
    }
    m_Réveil.notify_all();
    m_Fil.join();
}

void ÉcrivainPartie::Ajoute_Ligne(const QString& nomHistorique, const QString& ligne) {
    Demande({Sorte::Ligne, nomHistorique, G_CheminHistoriques + nomHistorique, ligne});
}

void ÉcrivainPartie::Sauve_État(const QString& nomHistorique, const ÉtatPartie& état) {
    Demande({Sorte::État, nomHistorique, G_CheminHistoriques + fn_NomÉtat(nomHistorique), fn_TexteÉtat(état)});
}

void ÉcrivainPartie::Efface_État(const QString& nomHistorique) {
    // Same path as the state file, which lets Passe drop the states still waiting before an
    // erasure.
    Demande({Sorte::Effacement, nomHistorique, G_CheminHistoriques + fn_NomÉtat(nomHistorique), {}});
}

void ÉcrivainPartie::Demande(Travail travail) {
    {
        std::lock_guard verrou(m_Verrou);
        m_File.push_back(std::move(travail));
    }
    m_Réveil.notify_one();
}

void ÉcrivainPartie::Attends() {
    std::unique_lock verrou(m_Verrou);
    // An empty queue is not enough: the batch taken from it may still be on its way to the disk.
    m_Fini.wait(verrou, [this] { return m_File.empty() && !m_EnCours; });
}

bool ÉcrivainPartie::fn_Occupé() {
    std::lock_guard verrou(m_Verrou);
    return !m_File.empty() || m_EnCours;
}

std::vector<ÉcrivainPartie::Échec> ÉcrivainPartie::fn_Échecs() {
    std::lock_guard verrou(m_Verrou);
    return std::exchange(m_Échecs, {});
}

void ÉcrivainPartie::Règle_AvantPassage(std::function<void()> attente) {
    std::lock_guard verrou(m_Verrou);
    m_AvantPassage = std::move(attente);
}

void ÉcrivainPartie::Boucle() {
    for (;;) {
        std::vector<Travail> travaux;
        std::function<void()> avant;
        {
            std::unique_lock verrou(m_Verrou);
            m_Réveil.wait(verrou, [this] { return m_Arrêt || !m_File.empty(); });
            if (m_File.empty()) return;  // stopped, and everything written
            travaux.assign(std::make_move_iterator(m_File.begin()), std::make_move_iterator(m_File.end()));
            m_File.clear();
            // Raised under the same lock that emptied the queue, so Attends and fn_Occupé cannot
            // see a false rest between the two.
            m_EnCours = true;
            avant = m_AvantPassage;
        }
        // Called without the lock, since it may block for long while requests keep arriving.
        if (avant) avant();
        const std::size_t échecsAvant = [&] {
            std::lock_guard verrou(m_Verrou);
            return m_Échecs.size();
        }();
        Passe(std::move(travaux));
        bool àSignaler = false;
        {
            std::lock_guard verrou(m_Verrou);
            m_EnCours = false;
            àSignaler = m_Échecs.size() > échecsAvant;
        }
        m_Fini.notify_all();
        if (àSignaler && m_ÀSignaler) m_ÀSignaler();
    }
}

// One pass over the writes waiting, in their order: a state followed by a newer one of the same game is
// left out, and the lines that then follow one another in one history go in one append.
void ÉcrivainPartie::Passe(std::vector<Travail> travaux) {
    QString nomLignes, cheminLignes;
    QStringList lignes;
    auto écrisLignes = [&] {
        if (!lignes.isEmpty()) Écris_Lignes(nomLignes, cheminLignes, lignes);
        lignes.clear();
    };
    for (std::size_t i = 0; i < travaux.size(); ++i) {
        const Travail& t = travaux[i];
        if (t.sorte == Sorte::Ligne) {
            // A batch holds the lines of one path; a line for another history first flushes it.
            if (t.chemin != cheminLignes) écrisLignes();
            nomLignes = t.nomHistorique;
            cheminLignes = t.chemin;
            lignes.append(t.texte);
            continue;
        }
        bool remplacé = false;
        for (std::size_t j = i + 1; j < travaux.size() && !remplacé; ++j)
            remplacé = travaux[j].sorte != Sorte::Ligne && travaux[j].chemin == t.chemin;
        // Skipped without flushing, so the lines on either side join: line A, state 1, line B,
        // state 2 becomes one append of A and B, then state 2.
        if (remplacé) continue;
        // The lines asked before this state go to the disk first, so the state does not get ahead
        // of its history.
        écrisLignes();
        Écris_État(t);
    }
    écrisLignes();
}

void ÉcrivainPartie::Écris_Lignes(const QString& nom, const QString& chemin, const QStringList& lignes) {
    if (m_HistoriquesEnPanne.count(nom)) return;
    QString raison;
    if (fn_AjouteLignes(chemin, lignes, &raison)) return;
    m_HistoriquesEnPanne.insert(nom);
    if (raison.isEmpty()) raison = QStringLiteral("Le fichier ") + chemin + QStringLiteral(" ne peut pas être écrit.");
    std::lock_guard verrou(m_Verrou);
    m_Échecs.push_back({nom, true, raison});
}

void ÉcrivainPartie::Écris_État(const Travail& t) {
    // A history that stopped being kept no longer tells the game: it could not be taken up from it.
    if (t.sorte == Sorte::Effacement || m_HistoriquesEnPanne.count(t.nomHistorique)) {
        Efface_SiExiste(t.chemin);
        return;
    }
    QString raison;
    if (fn_ÉcrisTexte(t.chemin, t.texte, &raison)) return;
    std::lock_guard verrou(m_Verrou);
    // Unlike a history, a state that fails is not barred: the next one asked is tried again.
    m_Échecs.push_back({t.nomHistorique, false, raison});
}
