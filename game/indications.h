#pragma once
// Short indications the operator shows on the board's top line (a break, the next prize...): the
// sorted list and its file "commentaires.txt" of the resources folder.
#include <QString>
#include <QStringList>

class Indications {
public:
    static QString fn_Fichier();  // G_CheminRessources + "commentaires.txt"

    const QStringList& fn_Liste() const { return m_Liste; }
    // A missing file gives an empty list.
    void Charge_Indications();
    // Inserted at its sorted place (case-insensitive, like a sorted list box); returns that place.
    int Ajoute(const QString& texte);
    void Supprime(int indice);
    // Rewrites the file from the list; false (with the French reason) when it could not.
    bool Sauve_Indications(QString* erreur = nullptr) const;

private:
    QStringList m_Liste;
};

// The rotation on the board's top line: an indication for 4 s, the association label for 1 s.
struct Bascule {
    bool indication;  // true: show the chosen indication; false: the association label
    int intervalle;  // next interval of the timer, ms
};
// `affichée` is what the top line shows now, `choisie` the chosen indication.
inline Bascule fn_Bascule(const QString& affichée, const QString& choisie) {
    return affichée != choisie ? Bascule{true, 4000} : Bascule{false, 1000};
}
constexpr int k_IntervalleIndicationInitial = 3000;
