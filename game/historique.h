#pragma once
// The log of a game in the history folder: one line per event, each written by a complete
// open-append-close so that the file is whole on disk at any moment. A line that cannot be written stops
// the log of that game (a log with holes would read as a true account); the game itself goes on.
#include <QString>

class Historique {
public:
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

    // Appends the line and CR LF to the current file; false when it could not be written, or when an
    // earlier line of this file could not be.
    bool Ajoute(const QString& ligne);
    void Commence();  // "Tirage commencé le : dd/mm/yyyy hh:mm"
    void Termine();  // "Tirage terminé le : dd/mm/yyyy hh:mm"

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
    QString m_Nom;
    QString m_Panne;
    bool m_PanneSignalée = false;
};
