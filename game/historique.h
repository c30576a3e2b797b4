#pragma once
// The log of a game in the history folder: one line per event, each written by a complete
// open-append-close so that the file is whole on disk at any moment.
#include <QString>

class Historique {
public:
    // "yyyy-mm-dd-hh-mm-Historique-XXXX.txt": the time now and 4 random hexadecimal digits.
    static QString fn_NouveauNom();
    const QString& fn_Nom() const { return m_Nom; }
    void Règle_Nom(const QString& nom) { m_Nom = nom; }
    QString fn_Chemin() const;

    // Appends the line and CR LF to the current file; false when it could not be written (a full
    // disk, no access...), with the French reason in *erreur; nothing of the line is then left in
    // the file.
    bool Ajoute(const QString& ligne, QString* erreur = nullptr) const;
    bool Commence(QString* erreur = nullptr) const;  // "Tirage commencé le : dd/mm/yyyy hh:mm"
    bool Termine(QString* erreur = nullptr) const;  // "Tirage terminé le : dd/mm/yyyy hh:mm"

    // The line of a card recorded by the operator from the rank list `rang` (1..3).
    static QString fn_LigneCarte(const QString& numéro, int rang, const QString& propriétaire,
                                 const QString& commentaire);

private:
    QString m_Nom;
};
