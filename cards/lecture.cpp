/*
 * Sorts the lines of a card file into blank lines, card lines and faulty ones, and words the
 * messages that report a failure. The blank test comes first in each scan, so a blank line is
 * never taken for a card or a fault.
 */
#include "cards/lecture.h"

#include "cards/Carton.h"
#include "cards/verification.h"

bool fn_LigneBlanche(QStringView ligne) {
    for (QChar c : ligne)
        if (!c.isSpace()) return false;
    return true;
}

QStringList fn_LignesCartes(const QStringList& lignes) {
    QStringList cartes;
    cartes.reserve(lignes.size());
    for (const QString& l : lignes)
        if (!fn_LigneBlanche(l)) cartes.append(l);
    return cartes;
}

QStringList fn_NumérosCartes(const QStringList& lignes) {
    QStringList numéros;
    numéros.reserve(lignes.size());
    for (const QString& l : lignes)
        if (!fn_LigneBlanche(l)) numéros.append(fn_CléLigne(l).toString());
    return numéros;
}

// An empty description from the shape check means that no defect was found.
bool fn_EstLigneCarton(QStringView ligne) { return fn_DéfautFormeLigneCarton(ligne).isEmpty(); }

std::optional<LigneNonCarte> fn_PremièreLigneFautive(const QStringList& lignes, bool courtesPermises) {
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString& l = lignes[i];
        if (fn_LigneBlanche(l) || (courtesPermises && l.size() < 5) || fn_EstLigneCarton(l)) continue;
        // The rank counts blank and skipped lines too, so it matches the line shown by a text
        // editor.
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
    // All four texts go into one arg call, so a "%1" inside the path or the extract is not
    // replaced in its turn.
    return QStringLiteral("La ligne %1 du fichier %2 n'est pas une ligne de carte :\r\n« %3 »\r\n%4")
        .arg(QString::number(fautive.rang), chemin, extrait, suite);
}
