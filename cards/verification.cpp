/*
 * Sorts the lines of a card file into usable cards and faulty lines, and lets the user decide
 * whether to go on without the faulty ones. fn_CartesAccordées reads the file and hands its lines
 * to fn_VérifieCartes, which puts each line that is not blank through fn_DéfautLigneCarton and
 * then looks for repeated card numbers. The shape is tested before the numbers, because the cells
 * are read at fixed positions. In the checks of a line, an empty string means that no fault was
 * found.
 */
#include "cards/verification.h"

#include "cards/Carton.h"
#include "cards/lecture.h"
#include "common/messages.h"
#include "common/texte.h"

#include <QHash>

namespace {

// QChar::isDigit would also accept the decimal digits of other scripts.
bool fn_Chiffre(QChar c) { return c >= u'0' && c <= u'9'; }

// The card number's field: digits, right-aligned behind spaces as manual entry may write it; at least its last
// character a digit.
bool fn_ChampNumérique(QStringView champ) {
    // The skipping stops before the last character, so four spaces fail while "  12" passes. An
    // empty field would pass, which is why the caller tests the length first.
    qsizetype i = 0;
    while (i < champ.size() - 1 && champ[i] == u' ') ++i;
    for (; i < champ.size(); ++i)
        if (!fn_Chiffre(champ[i])) return false;
    return true;
}

// Only the end is trimmed: spaces at the start belong to the card number's field. The result is a
// view into the caller's text and must not outlive it.
QStringView fn_SansFinBlanche(QStringView ligne) {
    qsizetype n = ligne.size();
    while (n > 0 && (ligne[n - 1] == u' ' || ligne[n - 1] == u'\t' || ligne[n - 1] == u'\r')) --n;
    return ligne.left(n);
}

}  // namespace

QString fn_DéfautFormeLigneCarton(QStringView ligne) {
    if (ligne.size() < 4 || !fn_ChampNumérique(ligne.left(4)))
        return QStringLiteral("ce n'est pas une ligne de carte (elle ne commence pas par un numéro de 4 chiffres)");
    if (ligne.size() < k_LongueurLigne)
        return QStringLiteral("ligne incomplète (%1 caractères au lieu de %2)").arg(ligne.size()).arg(k_LongueurLigne);
    if (ligne.size() > k_LongueurLigne)
        return QStringLiteral("ligne trop longue (%1 caractères au lieu de %2)").arg(ligne.size()).arg(k_LongueurLigne);
    // The length is exact from here on, so the last index read, 3 * 27 + 3 = 84, is the last
    // character of the line.
    for (int k = 1; k <= k_NbCases; ++k) {
        // For k = 1 this is 5: the number fills 0 to 3, the separating space is at 4, the two
        // digits at 5 and 6.
        const qsizetype début = 3 * k + 2;  // characters 3k + 3 and 3k + 4, counted from 1
        if (ligne[début - 1] != u' ' || !fn_Chiffre(ligne[début]) || !fn_Chiffre(ligne[début + 1]))
            return QStringLiteral("la case %1 contient « %2 » au lieu d'un nombre de deux chiffres")
                .arg(k)
                .arg(ligne.mid(début - 1, 3).trimmed().toString());
    }
    return {};
}

QString fn_DéfautLigneCarton(QStringView ligneLue) {
    const QStringView ligne = fn_SansFinBlanche(ligneLue);
    // The trimmed view is tested, since a single space left at the end would make the line too
    // long.
    if (QString défaut = fn_DéfautFormeLigneCarton(ligne); !défaut.isEmpty()) return défaut;
    int nombres = 0;
    for (int k = 1; k <= k_NbCases; ++k) {
        const int n = fn_ValeurNumérique(ligne.mid(3 * k + 2, 2));
        // The shape lets any two digits through, so 91 to 99 are refused here.
        if (n > 90) return QStringLiteral("la case %1 contient %2, qui n'est pas un numéro de 1 à 90").arg(k).arg(n);
        nombres += n > 0;
    }
    // A card without any number would be full at the first draw.
    if (nombres == 0) return QStringLiteral("la carte ne contient aucun numéro");
    return {};
}

CartesVérifiées fn_VérifieCartes(const QStringList& lignes) {
    CartesVérifiées v;
    v.lignes.reserve(lignes.size());
    // The key is the value read from the field, not its characters, so two spellings that read as
    // the same value are one card.
    QHash<int, qsizetype> premièreLigne;  // card number -> its first sound line
    premièreLigne.reserve(lignes.size());
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString& ligne = lignes[i];
        // The index still advances over a blank line, so the line numbers reported match the file.
        if (fn_LigneBlanche(ligne)) continue;  // a blank line holds no card and is no fault
        QString raison = fn_DéfautLigneCarton(ligne);
        if (raison.isEmpty()) {
            const int numéro = fn_ValeurNumérique(fn_CléLigne(ligne));
            const auto déjà = premièreLigne.constFind(numéro);
            if (déjà == premièreLigne.constEnd())
                premièreLigne.insert(numéro, i + 1);
            else
                raison = QStringLiteral("la carte n° %1 figure déjà à la ligne %2")
                             .arg(fn_NuméroQuatreChiffres(numéro))
                             .arg(*déjà);
        }
        // Tested again because the search for doubles may have just given a reason.
        if (raison.isEmpty())
            v.lignes.append(ligne);
        else
            v.fautives.append({i + 1, raison});
    }
    return v;
}

QString fn_ListeLignesFautives(const QList<LigneFautive>& fautives, int nbMax) {
    QString texte;
    // With 20 faulty lines and nbMax at 15, 15 are listed and the closing line counts the other 5.
    const qsizetype montrées = std::min<qsizetype>(fautives.size(), nbMax);
    for (qsizetype i = 0; i < montrées; ++i)
        texte += QStringLiteral("ligne %1 : %2").arg(fautives[i].ligne).arg(fautives[i].raison) + CRLF;
    if (fautives.size() > montrées)
        texte += QStringLiteral("... et %1 autre(s) ligne(s) incorrecte(s)").arg(fautives.size() - montrées) + CRLF;
    return texte;
}

std::optional<QStringList> fn_CartesAccordées(const QString& chemin, const QString& titre, const QString& question,
                                              bool* sansFautives) {
    // Set before the first early return, so the caller's flag is false on each path but the one
    // where the user agrees.
    if (sansFautives) *sansFautives = false;
    const auto lignes = fn_LisFichierCartons(chemin);
    if (!lignes) {
        fn_Message(titre, fn_MessageLectureImpossible(chemin), Icône::Erreur);
        return std::nullopt;
    }
    CartesVérifiées cartes = fn_VérifieCartes(*lignes);
    // With no card left there is nothing to go on with, so the question is not asked. A file that
    // is empty or all blank gets a warning, one with only faulty lines an error and their list.
    if (cartes.lignes.isEmpty()) {
        QString texte = QStringLiteral("Le fichier ") + chemin + QStringLiteral(" ne contient aucune carte");
        if (cartes.fautives.isEmpty())
            texte += u'.';
        else
            texte += QStringLiteral(" valable.") + CRLF + fn_ListeLignesFautives(cartes.fautives);
        fn_Message(titre, texte, cartes.fautives.isEmpty() ? Icône::Avertissement : Icône::Erreur);
        return std::nullopt;
    }
    if (!cartes.fautives.isEmpty()) {
        const QString texte = QStringLiteral("Des lignes du fichier ") + chemin +
                              QStringLiteral(" ne sont pas des cartes valables :") + CRLF +
                              fn_ListeLignesFautives(cartes.fautives) + CRLF + question + CRLF +
                              QStringLiteral("(Non : revenir au choix du fichier de cartes)");
        if (fn_Message(titre, texte, Icône::Avertissement, Boutons::OuiNon) != Réponse::Oui) return std::nullopt;
        if (sansFautives) *sansFautives = true;
    }
    // A member of a local is not moved by a plain return, hence the std::move.
    return std::move(cartes.lignes);
}
