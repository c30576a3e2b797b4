#pragma once
// The durable writes of a game on a thread of their own: the lines of its history and its state file,
// each synced to the disk, in the order they were asked. The console never waits on the disk for them: a
// USB key can take a tenth of a second per sync, three syncs per draw.
//
// The writes waiting when the thread turns to them go in one pass: the lines that follow one another in
// the same history are appended at once, and only the newest of the states waiting is written (an older
// one would be replaced straight away). A history line that cannot be written stops that history for
// good (a log with holes would read as a true account): its later lines are dropped, and its state file
// goes instead of being written, since that game could no longer be taken up from its history.
// Each failure is kept for the console, which tells the operator on its own thread.
#include "game/reprise.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

class ÉcrivainPartie {
public:
    struct Échec {
        QString nomHistorique;
        bool historique = false;  // a line of the history, else the state file
        QString raison;  // French, with the file and the cause
    };

    // `àSignaler` is called on the writer's thread after a pass that failed; it hands the news over.
    explicit ÉcrivainPartie(std::function<void()> àSignaler = {});
    // Everything asked is written before the thread ends.
    ~ÉcrivainPartie();
    ÉcrivainPartie(const ÉcrivainPartie&) = delete;
    ÉcrivainPartie& operator=(const ÉcrivainPartie&) = delete;

    // Paths are taken from the history folder now, on the caller's thread.
    void Ajoute_Ligne(const QString& nomHistorique, const QString& ligne);
    void Sauve_État(const QString& nomHistorique, const ÉtatPartie& état);
    void Efface_État(const QString& nomHistorique);

    // Until every write asked so far is on the disk (or has failed).
    void Attends();
    bool fn_Occupé();
    // The failures since the last call, oldest first.
    std::vector<Échec> fn_Échecs();

    // For tests and measures: called on the writer's thread before each pass (a slow disk, a held one).
    void Règle_AvantPassage(std::function<void()> attente);

private:
    enum class Sorte { Ligne, État, Effacement };
    struct Travail {
        Sorte sorte;
        QString nomHistorique;
        QString chemin;
        QString texte;  // the line, or the state's text
    };
    void Demande(Travail travail);
    void Boucle();
    void Passe(std::vector<Travail> travaux);
    void Écris_Lignes(const QString& nom, const QString& chemin, const QStringList& lignes);
    void Écris_État(const Travail& t);

    std::mutex m_Verrou;
    std::condition_variable m_Réveil;
    std::condition_variable m_Fini;
    std::deque<Travail> m_File;
    bool m_EnCours = false;
    bool m_Arrêt = false;
    std::vector<Échec> m_Échecs;
    std::function<void()> m_AvantPassage;
    std::function<void()> m_ÀSignaler;
    std::set<QString> m_HistoriquesEnPanne;  // by name; the writer's thread only
    std::thread m_Fil;
};
