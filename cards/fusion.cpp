#include "cards/fusion.h"

#include "cards/Carton.h"
#include "cards/lecture.h"

#include <QSet>
#include <algorithm>

Réunion fn_Réunis(const QList<FichierÀRéunir>& fichiers, const std::function<void(int)>& avancement) {
    Réunion r;
    QSet<QString> numéros;  // the first four characters of every gathered line
    for (const FichierÀRéunir& f : fichiers) {
        for (const QString& ligne : f.lignes) {
            if (r.lignes.size() >= k_MaxCartesRéunies) break;
            // A line of spaces that an editor left holds no card: it is neither gathered nor refused.
            if (ligne.size() < 5 || fn_LigneBlanche(ligne)) continue;
            const QString clé = fn_CléLigne(ligne).toString();
            if (numéros.contains(clé)) {
                r.doubles.append(clé + u' ' + f.nom);
                continue;
            }
            numéros.insert(clé);
            r.lignes.append(ligne);
            if (avancement) avancement(static_cast<int>(r.lignes.size()));
        }
    }
    // Lines of different numbers differ in their first four characters: the text order is the order of
    // card numbers written with four digits.
    std::sort(r.lignes.begin(), r.lignes.end());
    std::sort(r.doubles.begin(), r.doubles.end());
    return r;
}

QString fn_NomRéunion(const QString& saisi) {
    return saisi.endsWith(QStringLiteral(".dat")) ? saisi : saisi + QStringLiteral(".dat");
}
