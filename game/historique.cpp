/*
 * Composes the lines of a game's history and appends them to the file named by m_Nom. The start
 * and end lines pass through Ajoute like the others, so the same checks govern them: a name must
 * be set and m_Panne must be empty. A first failed write therefore blocks the lines that follow,
 * until Règle_Nom names another file.
 */
#include "game/historique.h"

#include "common/hasard.h"
#include "common/installation.h"
#include "common/texte.h"
#include "game/ecrivain.h"

#include <cmath>

QString Historique::fn_NouveauNom() {
    const long suffixe = std::lround(std::nearbyint(fn_Aléatoire() * 65000));
    // Padded on the left to four digits: 255 gives "FF", then "0000FF", whose last four characters
    // are "00FF".
    const QString hexa = (QStringLiteral("0000") + QString::number(suffixe, 16).toUpper()).right(4);
    return fn_Maintenant().toString(QStringLiteral("yyyy-MM-dd-HH-mm")) + QStringLiteral("-Historique-") + hexa +
           QStringLiteral(".txt");
}

QString Historique::fn_Chemin() const { return G_CheminHistoriques + m_Nom; }

bool Historique::Ajoute(const QString& ligne, QString* erreur) {
    if (m_Nom.isEmpty()) {
        if (erreur) *erreur = QStringLiteral("Aucun fichier d'historique n'est ouvert.");
        return false;
    }
    if (!m_Panne.isEmpty()) {
        if (erreur) *erreur = m_Panne;
        return false;
    }
    // True here means only that the line was handed over: the write can still fail later.
    if (m_Écrivain) {
        m_Écrivain->Ajoute_Ligne(m_Nom, ligne);
        return true;
    }
    QString raison;
    if (fn_AjouteLignes(fn_Chemin(), {ligne}, &raison)) return true;
    m_Panne = raison.isEmpty()
                  ? QStringLiteral("Le fichier ") + fn_Chemin() + QStringLiteral(" ne peut pas être écrit.")
                  : raison;
    if (erreur) *erreur = m_Panne;
    return false;
}

bool Historique::Commence(QString* erreur) {
    return Ajoute(
        QStringLiteral("Tirage commencé le : ") + fn_Maintenant().toString(QStringLiteral("dd/MM/yyyy HH:mm")), erreur);
}

bool Historique::Termine(QString* erreur) {
    return Ajoute(QStringLiteral("Tirage terminé le : ") + fn_Maintenant().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                  erreur);
}

// A rank outside 1..3 adds no label after the dash. Card 0012 at rank 1, without owner or comment,
// reads "Carton n°0012 - Quine : Joueur de la salle" after six spaces.
QString Historique::fn_LigneCarte(const QString& numéro, int rang, const QString& propriétaire,
                                  const QString& commentaire) {
    QString l = QStringLiteral("      Carton n°") + numéro + QStringLiteral(" - ");
    if (rang == 1)
        l += QStringLiteral("Quine : ");
    else if (rang == 2)
        l += QStringLiteral("Double quine : ");
    else if (rang == 3)
        l += QStringLiteral("Carte : ");
    // A pasted name or comment keeps to the card's line: the history stays one event per line.
    const QString nom = fn_SurUneLigne(propriétaire).trimmed();
    l += nom.isEmpty() ? QStringLiteral("Joueur de la salle") : nom;
    const QString c = fn_SurUneLigne(commentaire).trimmed();
    if (!c.isEmpty()) l += QStringLiteral(" (") + c + u')';
    return l;
}
