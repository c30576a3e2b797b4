/*
 * Turns the players and owners held in a Registre into report lines, purchase lists and on-screen
 * notices, and records a buyer. An owner line starts with the buyer's key, followed by card
 * numbers; the key leads to the player's name. The consistency report and the purchase list both
 * walk those owner lines and hand their entries to the registry for sorting, while separate
 * functions add the headings. Recording is the one operation here that changes the registry, and
 * it puts the previous state back if the files cannot be written.
 */
#include "presale/prevente.h"

#include "cards/Carton.h"
#include "common/texte.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

constexpr int k_LongueurClé = 5;

// The card numbers of an owner line: the tokens from its seventh character on.
QList<QStringView> fn_NumérosVente(const QString& ligne) {
    // For "ABCDE 12 15" the split starts at index 6 and gives 12 and 15. The min keeps a line
    // shorter than that valid, giving no numbers. The views point into the line's own text, so the
    // line must outlive them.
    return QStringView(ligne).mid(std::min<qsizetype>(ligne.size(), k_LongueurClé + 1)).split(u' ', Qt::SkipEmptyParts);
}

// A player line that the lookups cannot read whole: fewer than five fields, or a key that is not five
// capital letters.
bool fn_JoueurIncomplet(const QString& ligne) {
    // This test comes first so that the line is split into fields only once it has at least four
    // tabs.
    if (ligne.count(u'\t') < 4) return true;
    const QString clé = fn_LisJoueur(ligne).clé;
    return clé.size() != k_LongueurClé ||
           !std::all_of(clé.cbegin(), clé.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

}  // namespace

// Returns the characters of the text that the ANSI encoding cannot hold, each one once, in order
// of appearance; the result is empty when the text can be stored unchanged.
QString fn_HorsAnsi(const QString& texte) {
    QString hors;
    for (QChar c : texte) {
        const QString un(c);
        // Encoding and decoding again must give the same character back, which also catches one
        // that the encoder replaces by a substitute.
        if (fn_DécodeAnsi(fn_EncodeAnsi(un)) != un && !hors.contains(c)) hors += c;
    }
    return hors;
}

// Reports four kinds of trouble: an owner key without a player, a sold card missing from the card
// file, a card held by several owner lines, and an incomplete player line. An empty result means
// none was found.
QStringList fn_RapportCohérence(const Registre& registre, const QStringList& numérosCartons) {
    const QSet<QString> cartes(numérosCartons.cbegin(), numérosCartons.cend());
    const QStringList& ventes = registre.fn_Propriétaires();

    // Each card number -> the owner lines that hold it, once each, in list order.
    QHash<QString, QList<qsizetype>> lignesParNuméro;
    QStringList ordre;  // the card numbers in the order they first appear
    QStringList entrées;
    for (qsizetype i = 0; i < ventes.size(); ++i) {
        const QString& ligne = ventes[i];
        for (QStringView n : fn_NumérosVente(ligne)) {
            QList<qsizetype>& lignes = lignesParNuméro[n.toString()];
            // Must run before the append below: an empty list is what marks a number as seen for
            // the first time.
            if (lignes.isEmpty()) ordre.append(n.toString());
            if (lignes.isEmpty() || lignes.last() != i) lignes.append(i);
        }
        const QString clé = ligne.left(k_LongueurClé);
        // Null, not merely empty, is the sign of an unknown key here.
        if (registre.fn_rendsNomLong(clé).isNull())
            entrées.append(QStringLiteral("La clé ") + clé + QStringLiteral(" ne correspond à aucun joueur (ligne « ") +
                           ligne + QStringLiteral(" »)"));
    }
    for (const QString& n : ordre) {
        // A card typed twice for one buyer is named once, like the same card of several buyers.
        if (!cartes.contains(n))
            entrées.append(n + QStringLiteral(" ne figure pas dans la liste des cartes vendues ") +
                           registre.fn_AssocieNom(n));
        const QList<qsizetype>& lignes = lignesParNuméro[n];
        if (lignes.size() < 2) continue;
        QStringList autres;
        // Starts at 1 because the first owner is named separately, before "et".
        for (qsizetype k = 1; k < lignes.size(); ++k)
            autres.append(registre.fn_RendsNom(ventes[lignes[k]].left(k_LongueurClé)));
        entrées.append(n + QStringLiteral(" attribué à la fois à ") +
                       registre.fn_RendsNom(ventes[lignes[0]].left(k_LongueurClé)) + QStringLiteral(" et ") +
                       autres.join(QStringLiteral(", ")));
    }
    for (const QString& j : registre.fn_Joueurs())
        if (fn_JoueurIncomplet(j))
            entrées.append(QStringLiteral("Ligne incomplète dans le fichier des joueurs : « ") + j +
                           QStringLiteral(" »"));
    return registre.fn_TriéesCommeLesListes(entrées);
}

QStringList fn_LignesRapport(const QDateTime& quand, const QString& nomFichier, const QStringList& entrées) {
    QStringList lignes;
    lignes.reserve(entrées.size() + 3);
    lignes << quand.toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
                  QStringLiteral(" - Vérification de cohérence du fichier ") + nomFichier
           << QStringLiteral(
                  "Attention : Imprimez ce fichier si vous souhaitez le conserver car il sera écrasé lors de la "
                  "prochaine vérification.")
           << QString(22, u'-');
    lignes << entrées;
    return lignes;
}

// One entry per card number as typed, so a number repeated in an owner line is listed again. A key
// without a player leaves nothing after the tab.
QStringList fn_ListeAchats(const Registre& registre) {
    QStringList entrées;
    for (const QString& ligne : registre.fn_Propriétaires()) {
        const QString nom = registre.fn_rendsNomLong(ligne.left(k_LongueurClé));
        for (QStringView n : fn_NumérosVente(ligne)) entrées.append(n.toString() + u'\t' + nom);
    }
    return registre.fn_TriéesCommeLesListes(entrées);
}

QStringList fn_LignesAchats(const QStringList& entrées) {
    QStringList lignes;
    lignes.reserve(entrées.size() + 1);
    lignes << QStringLiteral("Carte\tNom\tRue\tCPostal\tVille");
    lignes << entrées;
    return lignes;
}

bool fn_EnregistreAcheteur(Registre& registre, const QString& fichierCartons, const QString& clé,
                           const QString& ligneJoueur, const QString& ligneVente, QString* erreur) {
    // The registry is changed before the write because its own lists are what gets written; this
    // copy is the way back if that fails.
    const Registre avant = registre;
    registre.Supprime_SiExiste(clé);
    registre.Ajoute_Joueur(ligneJoueur);
    registre.SupprimeCarte_SiExiste(clé);
    // With no owner line, the buyer stays a player but no longer owns any card, the old line
    // having been removed just above.
    if (!ligneVente.isEmpty()) registre.Ajoute_Vente(ligneVente);
    // Both files or neither, even when the program is killed in the middle.
    QString cause;
    if (fn_ÉcrisEnsemble({{fn_FichierJoueurs(), registre.fn_Joueurs()},
                          {fn_FichierPropriétaires(fichierCartons), registre.fn_Propriétaires()}},
                         &cause))
        return true;
    registre = avant;
    if (erreur) *erreur = cause + CRLF + QStringLiteral("L'acheteur n'a pas été enregistré.");
    return false;
}

// Shortens consecutive numbers to ranges: 3 4 5 9 becomes "3-5 9". Only neighbours in the list are
// joined, so the order given matters: 5 4 stays "5 4", and a repeated number starts a new piece.
QString fn_TexteCartes(const QStringList& cartes) {
    QStringList morceaux;
    qsizetype i = 0;
    while (i < cartes.size()) {
        bool ok = false;
        const int début = cartes[i].toInt(&ok);
        if (!ok) {
            // A token that is not an integer is copied as it stands and ends the run before it.
            morceaux << cartes[i++];
            continue;
        }
        int fin = début;
        qsizetype j = i + 1;
        // A failed conversion returns 0, which would match after -1; testing ok after the call
        // rules that out.
        while (j < cartes.size() && cartes[j].toInt(&ok) == fin + 1 && ok) {
            ++fin;
            ++j;
        }
        morceaux << (fin == début ? QString::number(début) : QString::number(début) + u'-' + QString::number(fin));
        i = j;
    }
    return morceaux.join(u' ');
}

// Sorts the typed cards into those absent from the card file and those another buyer holds. The
// two tests are independent, so one card can appear in both lists; a card typed twice is looked at
// once.
AvisCartes fn_AvisCartes(const Registre& registre, const QSet<QString>& numérosFichier, const QStringList& cartes,
                         const QString& clé) {
    AvisCartes avis;
    QSet<QString> vues;
    for (const QString& n : cartes) {
        if (vues.contains(n)) continue;
        vues.insert(n);
        if (!numérosFichier.contains(n)) avis.absentes << n;
        // Its first owner, or when that is this buyer, another one (a card sold twice).
        const QString propriétaire = registre.fn_AutreCléPropriétaire(n, clé);
        if (!propriétaire.isEmpty()) {
            const QString nom = registre.fn_RendsNom(propriétaire);
            avis.prises << n + QStringLiteral(" (") + (nom.isEmpty() ? QStringLiteral("acheteur inconnu") : nom) + u')';
        }
    }
    return avis;
}

namespace {

constexpr qsizetype k_NbCitées = 12;

// The first numbers of a list, then "..." when there are more.
QString fn_Extrait(const QStringList& liste, const QString& séparateur) {
    // With 15 items, the first 12 are followed by " ... (15 en tout)"; with exactly 12, all are
    // shown and nothing is added.
    QString t = liste.mid(0, k_NbCitées).join(séparateur);
    if (liste.size() > k_NbCitées) t += QStringLiteral(" ... (%1 en tout)").arg(liste.size());
    return t;
}

}  // namespace

// Gives at most two sentences, one per list, each in the singular for a single card and on its own
// line; the text is empty when there is nothing to report.
QString fn_TexteAvis(const AvisCartes& avis) {
    QStringList phrases;
    if (avis.absentes.size() == 1)
        phrases << QStringLiteral("La carte ") + avis.absentes[0] + QStringLiteral(" n'est pas dans ce fichier.");
    else if (!avis.absentes.isEmpty())
        phrases << QStringLiteral("Les cartes ") + fn_Extrait(avis.absentes, QStringLiteral(" ")) +
                       QStringLiteral(" ne sont pas dans ce fichier.");
    if (avis.prises.size() == 1)
        phrases << QStringLiteral("La carte ") + avis.prises[0] +
                       QStringLiteral(" appartient déjà à un autre acheteur.");
    else if (!avis.prises.isEmpty())
        phrases << QStringLiteral("Les cartes ") + fn_Extrait(avis.prises, QStringLiteral(", ")) +
                       QStringLiteral(" appartiennent déjà à d'autres acheteurs.");
    return phrases.join(CRLF);
}
