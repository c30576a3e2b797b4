#include "cards/lecture.h"

#include "cards/Carton.h"

namespace {

bool fn_Chiffre(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool fn_LigneBlanche(QStringView ligne) {
    for (QChar c : ligne)
        if (c != u' ') return false;
    return true;
}

bool fn_EstLigneCarton(QStringView ligne) {
    if (ligne.size() != k_LongueurLigne) return false;
    // The number: spaces on the left, then at least one digit up to the fourth character.
    qsizetype i = 0;
    while (i < 4 && ligne[i] == u' ') ++i;
    if (i == 4) return false;
    for (; i < 4; ++i)
        if (!fn_Chiffre(ligne[i])) return false;
    for (int k = 1; k <= k_NbCases; ++k) {
        const qsizetype p = 3 * k + 1;  // the space before cell k, counted from 0
        if (ligne[p] != u' ' || !fn_Chiffre(ligne[p + 1]) || !fn_Chiffre(ligne[p + 2])) return false;
    }
    return true;
}

std::optional<LigneNonCarte> fn_PremièreLigneFautive(const QStringList& lignes, bool courtesPermises) {
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString& l = lignes[i];
        if (fn_LigneBlanche(l) || (courtesPermises && l.size() < 5) || fn_EstLigneCarton(l)) continue;
        return LigneNonCarte{static_cast<int>(i + 1), l};
    }
    return std::nullopt;
}

QString fn_MessageLectureImpossible(const QString& chemin) {
    return QStringLiteral("Le fichier ") + chemin + QStringLiteral(" ne peut pas être lu.");
}

QString fn_MessageLigneFautive(const QString& chemin, const LigneNonCarte& fautive, const QString& suite) {
    // A long or garbled line is cut so that the message stays readable.
    QString extrait = fautive.texte.left(40);
    if (fautive.texte.size() > 40) extrait += QStringLiteral("...");
    return QStringLiteral("La ligne %1 du fichier %2 n'est pas une ligne de carte :\r\n« %3 »\r\n%4")
        .arg(QString::number(fautive.rang), chemin, extrait, suite);
}
