/*
 * Generates cards six at a time so that each group uses the numbers 1 to 90 once. The template
 * grids are read and checked first. For each group MT_DéfinisCases then picks and shuffles a grid
 * to mark the filled cells, and MT_AttribueNombres puts numbers in those marks, so their order is
 * fixed. fn_GénèreBandes repeats both until none of the six cards is already known, then numbers
 * them and records their signatures.
 */
#include "cards/bandes.h"

#include "common/hasard.h"
#include "common/script.h"

#include <algorithm>
#include <utility>

namespace {

// How many numbers each column holds over the six cards: 90 in all, which is also 18 rows of five.
constexpr int k_TotalColonne[9] = {9, 10, 10, 10, 10, 10, 10, 10, 11};

}  // namespace

// Two digits, padded with a zero: grid 3 gives [GRILLE_03].
QString fn_SectionGrille(int numéro) { return QStringLiteral("[GRILLE_%1]").arg(numéro, 2, 10, QLatin1Char('0')); }

QString fn_TexteGrille(const GrilleBande& grille) {
    QString texte;
    texte.reserve(2 * 9 * k_LignesGrille);
    for (const auto& ligne : grille.cases)
        for (bool pleine : ligne) texte += pleine ? QStringLiteral("XX") : QStringLiteral("00");
    return texte;
}

std::optional<GrilleBande> fn_LisGrille(const QString& texte) {
    QString entrées = texte;
    entrées.remove(u'\r').remove(u'\n');
    // Line breaks are ignored, but anything else must be an exact pair, XX or 00. Entry 20 is read
    // at position 40 and goes to row 20 / 9 = 2, column 20 % 9 = 2, both counted from 0.
    if (entrées.size() != 2 * 9 * k_LignesGrille) return std::nullopt;
    GrilleBande grille;
    for (int i = 0; i < 9 * k_LignesGrille; ++i) {
        const QStringView entrée = QStringView(entrées).mid(2 * i, 2);
        if (entrée == u"XX")
            grille.cases[static_cast<std::size_t>(i / 9)][static_cast<std::size_t>(i % 9)] = true;
        else if (entrée != u"00")
            return std::nullopt;
    }
    return grille;
}

// MT_AttribueNombres depends on these totals: with a wrong column count, numbers would slip into
// the neighbouring column.
bool fn_GrilleConforme(const GrilleBande& grille) {
    int colonnes[9] = {};
    for (const auto& ligne : grille.cases) {
        int n = 0;
        for (int c = 0; c < 9; ++c) {
            n += ligne[static_cast<std::size_t>(c)];
            colonnes[c] += ligne[static_cast<std::size_t>(c)];
        }
        if (n != 5) return false;
    }
    for (int c = 0; c < 9; ++c)
        if (colonnes[c] != k_TotalColonne[c]) return false;
    return true;
}

// One missing or faulty grid rejects the whole set. erreur may be null.
std::optional<GrillesBandes> fn_LisGrillesBandes(const QString& chemin, QString* erreur) {
    GrillesBandes grilles;
    for (int g = 1; g <= k_NbGrilles; ++g) {
        const auto grille = fn_LisGrille(fn_LisSection(chemin, fn_SectionGrille(g)));
        if (!grille || !fn_GrilleConforme(*grille)) {
            if (erreur)
                *erreur = QStringLiteral("Le fichier des grilles ") + chemin +
                          QStringLiteral(" est absent ou abîmé (grille ") + fn_SectionGrille(g) +
                          QStringLiteral(") : les cartes par groupes de 6 ne peuvent pas être générées.");
            return std::nullopt;
        }
        grilles[static_cast<std::size_t>(g - 1)] = *grille;
    }
    return grilles;
}

void MT_DéfinisCases(const GrillesBandes& grilles, Groupe& groupe) {
    // A copy, so the template stays intact. The exchanges below keep five cells in each row and
    // the right total in each column.
    GrilleBande bande = grilles[static_cast<std::size_t>(fn_Entier(k_NbGrilles))];
    auto& lignes = bande.cases;
    // Rows move between the first five cards only; the rows of card 6 keep their places.
    for (int i = 0; i < 50; ++i) {
        const int a = fn_Entier(15), b = fn_Entier(15);
        if (a != b) std::swap(lignes[static_cast<std::size_t>(a)], lignes[static_cast<std::size_t>(b)]);
    }
    // Columns 2 to 7 all hold ten numbers: exchanging two of them keeps every column's total.
    for (int i = 0; i < 18; ++i) {
        const auto a = static_cast<std::size_t>(fn_Entier(6) + 1), b = static_cast<std::size_t>(fn_Entier(6) + 1);
        if (a != b)
            for (auto& ligne : lignes) std::swap(ligne[a], ligne[b]);
    }
    // Row r of a card is row 3 * carte + r - 1 of the grid: the first row of carte 2 is row 6. -1
    // means filled but not yet numbered.
    for (int carte = 0; carte < k_CartesParBande; ++carte)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 3; ++r)
                groupe[static_cast<std::size_t>(carte)][static_cast<std::size_t>(fn_IndiceCase(r, c) - 1)] =
                    lignes[static_cast<std::size_t>(3 * carte + r - 1)][static_cast<std::size_t>(c - 1)] ? -1 : 0;
}

void MT_AttribueNombres(Groupe& groupe) {
    // The 90 numbers, each column's block in random order, the blocks in column order.
    int flux[90];
    for (int n = 1; n <= 90; ++n) flux[n - 1] = n;
    for (int c = 1; c <= 9; ++c)
        Mélange_Uniforme(flux + fn_PremierDeColonne(c) - 1, fn_DernierDeColonne(c) - fn_PremierDeColonne(c) + 1);
    int pris = 0;
    // The cells are taken in number order across all six cards. As long as they are numbered
    // column by column, the first nine marks receive 1 to 9 and the next ten receive the second
    // block. The random card order keeps any card from being served first each time.
    for (std::size_t k = 0; k < static_cast<std::size_t>(k_NbCases); ++k) {
        int ordre[k_CartesParBande] = {0, 1, 2, 3, 4, 5};
        Mélange_Uniforme(ordre, k_CartesParBande);
        for (int carte : ordre) {
            int& cellule = groupe[static_cast<std::size_t>(carte)][k];
            if (cellule != 0 && pris < 90) cellule = flux[pris++];
        }
    }
}

// 12 stays 12; 13 gives 13 / 6 * 6 + 6 = 18.
int fn_DernierEnMultipleDeSix(int dernier) { return dernier % 6 == 0 ? dernier : dernier / 6 * 6 + 6; }

// At least one whole group is counted. From 1 with 10 asked for and nothing higher recorded,
// courant goes to 7, then 13, and the result is 12.
int fn_FinDesBandes(int premier, int dernierDemandé, int dernierRelevé) {
    int courant = premier;
    do courant += k_CartesParBande;
    while (courant < dernierRelevé || courant <= dernierDemandé);
    return courant - 1;
}

Génération fn_GénèreBandes(int premier, int dernier, const GrillesBandes& grilles, Signatures& existantes,
                           const Avancement& avancement) {
    Génération résultat;
    résultat.lignes.reserve(std::max(dernier - premier + 1, k_CartesParBande));
    Remue_Hasard();
    Groupe groupe;
    Carton carton;
    QString signatures[k_CartesParBande];
    int courant = premier;
    do {
        // One known card throws away the whole group, since replacing it alone would break the
        // sharing of the 90 numbers. Two cards of one group cannot match, having no number in
        // common.
        for (;;) {
            MT_DéfinisCases(grilles, groupe);
            MT_AttribueNombres(groupe);
            int trouvées = 0;
            for (int i = 0; i < k_CartesParBande; ++i) {
                carton.cases = groupe[static_cast<std::size_t>(i)];
                signatures[i] = fn_Signature(carton);
                trouvées += existantes.fn_Contient(signatures[i]);
            }
            if (trouvées == 0) break;
            résultat.doublons += trouvées;
        }
        for (int i = 0; i < k_CartesParBande; ++i) {
            carton.numéro = courant;
            carton.cases = groupe[static_cast<std::size_t>(i)];
            résultat.lignes.append(fn_LigneCarton(carton));
            // Recorded only once the group is accepted, so rejected draws leave no trace and later
            // groups are compared with this one.
            existantes.Ajoute(signatures[i]);
            if (avancement) avancement(courant);
            ++courant;
        }
    } while (courant <= dernier);
    return résultat;
}
