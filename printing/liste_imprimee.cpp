#include "printing/liste_imprimee.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double k_TaillePolice = 10;
constexpr double k_TailleTitre = 11;

QStringList fn_Champs(const QString& ligne) { return ligne.split(u'\t'); }

}  // namespace

QStringList fn_LignesAlignées(const QStringList& lignes) {
    std::vector<qsizetype> largeurs;
    for (const QString& ligne : lignes) {
        if (!ligne.contains(u'\t')) continue;
        const QStringList champs = fn_Champs(ligne);
        if (largeurs.size() < static_cast<std::size_t>(champs.size()))
            largeurs.resize(static_cast<std::size_t>(champs.size()), 0);
        for (qsizetype i = 0; i < champs.size(); ++i)
            largeurs[static_cast<std::size_t>(i)] = std::max(largeurs[static_cast<std::size_t>(i)], champs[i].size());
    }
    QStringList alignées;
    alignées.reserve(lignes.size());
    for (const QString& ligne : lignes) {
        if (!ligne.contains(u'\t')) {
            alignées << ligne;
            continue;
        }
        const QStringList champs = fn_Champs(ligne);
        QString texte;
        for (qsizetype i = 0; i < champs.size(); ++i) {
            if (i + 1 < champs.size())
                texte += champs[i].leftJustified(largeurs[static_cast<std::size_t>(i)] + 2, u' ');
            else
                texte += champs[i];
        }
        while (texte.endsWith(u' ')) texte.chop(1);
        alignées << texte;
    }
    return alignées;
}

QStringList fn_Coupe(const Imprimante& imprimante, const QString& ligne, double largeur) {
    QStringList morceaux;
    QString reste = ligne;
    while (imprimante.fn_LargeurTexte(reste) > largeur && reste.size() > 1) {
        // The longest start that fits (at least one character, so that the cut always moves on).
        qsizetype bas = 1, haut = reste.size() - 1;
        while (bas < haut) {
            const qsizetype milieu = (bas + haut + 1) / 2;
            if (imprimante.fn_LargeurTexte(reste.left(milieu)) <= largeur)
                bas = milieu;
            else
                haut = milieu - 1;
        }
        qsizetype coupe = bas;
        const qsizetype blanc = reste.lastIndexOf(u' ', bas);
        if (blanc > 0) coupe = blanc;
        QString morceau = reste.left(coupe);
        while (morceau.endsWith(u' ')) morceau.chop(1);
        morceaux << morceau;
        reste = reste.mid(coupe);
        while (reste.startsWith(u' ') && reste.size() > 1 && blanc > 0) reste.remove(0, 1);
    }
    morceaux << reste;
    return morceaux;
}

void Imprime_Liste(Imprimante& imprimante, const QString& titre, const QStringList& lignes, Présentation présentation) {
    const double largeur = imprimante.fn_LargeurImprimable();
    const double hauteur = imprimante.fn_HauteurImprimable();
    const bool colonnes = présentation == Présentation::Colonnes;
    const QString police = colonnes ? QStringLiteral("Courier New") : QStringLiteral("Arial");

    // The lines as they fall on paper, cut to the width of the page.
    imprimante.Règle_Police(police);
    imprimante.Règle_TaillePolice(k_TaillePolice);
    imprimante.Règle_Gras(false);
    imprimante.Règle_Italique(false);
    QStringList rangées;
    for (const QString& ligne : colonnes ? fn_LignesAlignées(lignes) : lignes) {
        QString sansTab = ligne;
        sansTab.replace(u'\t', QStringLiteral("    "));
        rangées << fn_Coupe(imprimante, sansTab, largeur);
    }
    const double pas = imprimante.fn_HauteurTexte(QStringLiteral("Ag"));
    imprimante.Règle_TaillePolice(k_TailleTitre);
    imprimante.Règle_Gras(true);
    const double hauteurTitre = imprimante.fn_HauteurTexte(QStringLiteral("Ag"));
    const double début = hauteurTitre + pas;
    const int parPage = std::max(1, static_cast<int>((hauteur - début) / pas));
    const int nbPages = std::max<int>(1, static_cast<int>((rangées.size() + parPage - 1) / parPage));

    for (int page = 0; page < nbPages; ++page) {
        if (page > 0) imprimante.Nouvelle_Page();
        imprimante.Règle_CouleurTexte(k_Noir);
        imprimante.Règle_Police(QStringLiteral("Arial"));
        imprimante.Règle_TaillePolice(k_TailleTitre);
        imprimante.Règle_Gras(true);
        const QString numéro = QStringLiteral("Page %1 / %2").arg(page + 1).arg(nbPages);
        const double largeurNuméro = imprimante.fn_LargeurTexte(numéro);
        const QString entête = fn_Coupe(imprimante, titre, largeur - largeurNuméro - 300).value(0);
        imprimante.Imprime_Texte(0, 0, entête);
        imprimante.Imprime_Texte(largeur - largeurNuméro, 0, numéro);
        imprimante.Trace_Ligne(0, hauteurTitre + pas / 4, largeur, hauteurTitre + pas / 4, k_Noir);
        imprimante.Règle_Police(police);
        imprimante.Règle_TaillePolice(k_TaillePolice);
        imprimante.Règle_Gras(false);
        const qsizetype premier = static_cast<qsizetype>(page) * parPage;
        const qsizetype fin = std::min<qsizetype>(rangées.size(), premier + parPage);
        for (qsizetype i = premier; i < fin; ++i)
            if (!rangées[i].isEmpty())
                imprimante.Imprime_Texte(0, début + static_cast<double>(i - premier) * pas, rangées[i]);
    }
}
