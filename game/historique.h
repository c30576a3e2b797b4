#pragma once
// The log of a game in the history folder: one line per event, each written by a complete
// open-append-close so that the file is whole on disk at any moment. A line that cannot be written stops
// the log of that game (a log with holes would read as a true account); the game itself goes on.
// With a writer (the console's), the lines go to its thread and a failure comes back through Note_Panne.
#include <QString>

class ÉcrivainPartie;

class Historique {
public:
    void Règle_Écrivain(ÉcrivainPartie* écrivain) { m_Écrivain = écrivain; }
    // The writer could not write a line of this file: its log stops here.
    void Note_Panne(const QString& raison) {
        if (m_Panne.isEmpty()) m_Panne = raison;
    }
    // "yyyy-mm-dd-hh-mm-Historique-XXXX.txt": the time now and 4 random hexadecimal digits.
    static QString fn_NouveauNom();
    const QString& fn_Nom() const { return m_Nom; }
    // A new file, for a new game: its log is kept again.
    void Règle_Nom(const QString& nom) {
        m_Nom = nom;
        m_Panne.clear();
        m_PanneSignalée = false;
    }
    QString fn_Chemin() const;

    // Appends the line and CR LF to the current file; false when it could not be written (a full
    // disk, no access...) or when an earlier line of this file could not be, with the French reason in
    // *erreur; nothing of the line is then left in the file.
    bool Ajoute(const QString& ligne, QString* erreur = nullptr);
    bool Commence(QString* erreur = nullptr);  // "Tirage commencé le : dd/mm/yyyy hh:mm"
    bool Termine(QString* erreur = nullptr);  // "Tirage terminé le : dd/mm/yyyy hh:mm"

    // Why the log of this game stopped (French, with the file and the cause); empty while it is kept.
    const QString& fn_Panne() const { return m_Panne; }
    // True the first time it is asked after the log stopped, so that the operator is told once.
    bool fn_PanneÀSignaler() {
        if (m_Panne.isEmpty() || m_PanneSignalée) return false;
        m_PanneSignalée = true;
        return true;
    }

    // The line of a card recorded by the operator from the rank list `rang` (1..3).
    static QString fn_LigneCarte(const QString& numéro, int rang, const QString& propriétaire,
                                 const QString& commentaire);

private:
    ÉcrivainPartie* m_Écrivain = nullptr;
    QString m_Nom;
    QString m_Panne;
    bool m_PanneSignalée = false;
};
