// Stand-in for the players and owners registry, built only while the pre-sale module is not in the
// tree: just what the game console reads (the two files and the long form of a key).
#include "presale/joueurs.h"

#include "app/globaux.h"
#include "common/texte.h"

#include <QCollator>
#include <algorithm>

namespace {

QStringList fn_Triées(const QStringList& lignes) {
    QStringList l;
    for (const QString& x : lignes)
        if (!x.trimmed().isEmpty()) l << x;
    QCollator ordre;
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(l.begin(), l.end(), [&](const QString& a, const QString& b) { return ordre.compare(a, b) < 0; });
    return l;
}

}  // namespace

QString fn_FichierJoueurs() { return G_CheminJoueurs + QStringLiteral("fichier_joueurs.txt"); }

void Registre::charge_joueurs() {
    if (const auto lignes = fn_LisLignes(fn_FichierJoueurs())) m_Joueurs = fn_Triées(*lignes);
}

void Registre::charge_cartes(const QString& fichierCartons) {
    if (const auto lignes = fn_LisLignes(fichierCartons.left(fichierCartons.size() - 3) + QStringLiteral("txt")))
        m_Propriétaires = fn_Triées(*lignes);
}

QString Registre::fn_rendsNomLong(const QString& clé) const {
    for (const QString& l : m_Joueurs)
        if (l.contains(clé)) return l.left(l.size() - 5);
    return {};
}
