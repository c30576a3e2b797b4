#include "game/indications.h"

#include "common/fichiers.h"
#include "common/installation.h"
#include "common/texte.h"

#include <QCollator>
#include <algorithm>

namespace {

bool fn_Avant(const QString& a, const QString& b) {
    static const QCollator ordre = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return ordre.compare(a, b) < 0;
}

}  // namespace

QString Indications::fn_Fichier() { return G_CheminRessources + QStringLiteral("commentaires.txt"); }

void Indications::Charge_Indications() {
    m_Liste.clear();
    if (const auto lignes = fn_LisLignes(fn_Fichier())) m_Liste = *lignes;
    std::stable_sort(m_Liste.begin(), m_Liste.end(), fn_Avant);
}

int Indications::Ajoute(const QString& texte) {
    const auto place = std::upper_bound(m_Liste.begin(), m_Liste.end(), texte, fn_Avant);
    const int indice = static_cast<int>(place - m_Liste.begin());
    m_Liste.insert(indice, texte);
    return indice;
}

void Indications::Supprime(int indice) {
    if (indice >= 0 && indice < m_Liste.size()) m_Liste.removeAt(indice);
}

bool Indications::Sauve_Indications(QString* erreur) const {
    // One indication per line: a line break inside one would make two of it. A line added meanwhile by
    // another program is asked about before the file is written over.
    return fn_RéécrisEnregistrements(fn_Fichier(), m_Liste, erreur);
}
