// Makes the strip grid file "grilles6.txt" of the resources folder: fifteen different grids of six
// cards, each card with five numbers per row and one or two per column, the columns of the six cards
// holding 9, 10 x 7 and 11 numbers together. The same grids at every build (fixed seed).
//   fabrique_grilles6 <program folder>
#include "cards/bandes.h"
#include "common/texte.h"

#include <QDir>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>

namespace {

std::mt19937 g_Moteur(1990);

int fn_Hasard(int n) { return static_cast<int>(g_Moteur() % static_cast<std::uint32_t>(n)); }

template <typename T>
void Mélange(T* v, int n) {
    for (int i = n - 1; i > 0; --i) std::swap(v[i], v[fn_Hasard(i + 1)]);
}

// How many numbers each card holds in each column: 1 or 2, fifteen per card, the column totals of
// the strip. Each column hands its extra numbers to the cards that still need the most.
void Répartis_Colonnes(int compte[6][9]) {
    const int supplément[9] = {3, 4, 4, 4, 4, 4, 4, 4, 5};
    int besoin[6] = {6, 6, 6, 6, 6, 6};
    int ordreColonnes[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    Mélange(ordreColonnes, 9);
    for (int carte = 0; carte < 6; ++carte)
        for (int c = 0; c < 9; ++c) compte[carte][c] = 1;
    int reste[9];
    for (int i = 0; i < 9; ++i) reste[i] = supplément[i];
    for (int i = 0; i < 9; ++i) {
        const int c = ordreColonnes[i];
        int cartes[6] = {0, 1, 2, 3, 4, 5};
        Mélange(cartes, 6);
        std::stable_sort(cartes, cartes + 6, [&](int a, int b) { return besoin[a] > besoin[b]; });
        for (int j = 0; j < reste[c]; ++j) {
            compte[cartes[j]][c] = 2;
            --besoin[cartes[j]];
        }
    }
}

// Three rows of five for one card whose column counts are given.
void Dispose_Carte(const int compte[9], bool lignes[3][9]) {
    for (;;) {
        int parLigne[3] = {};
        for (int c = 0; c < 9; ++c) {
            int rangs[3] = {0, 1, 2};
            Mélange(rangs, 3);
            for (int r = 0; r < 3; ++r) lignes[r][c] = false;
            for (int j = 0; j < compte[c]; ++j) {
                lignes[rangs[j]][c] = true;
                ++parLigne[rangs[j]];
            }
        }
        if (parLigne[0] == 5 && parLigne[1] == 5 && parLigne[2] == 5) return;
    }
}

GrilleBande fn_Grille() {
    int compte[6][9];
    Répartis_Colonnes(compte);
    GrilleBande grille;
    for (int carte = 0; carte < 6; ++carte) {
        bool lignes[3][9];
        Dispose_Carte(compte[carte], lignes);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 9; ++c)
                grille.cases[static_cast<std::size_t>(3 * carte + r)][static_cast<std::size_t>(c)] = lignes[r][c];
    }
    return grille;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : fabrique_grilles6 <dossier du programme>\n");
        return 2;
    }
    QStringList lignes;
    QSet<QString> faites;
    while (faites.size() < k_NbGrilles) {
        const GrilleBande grille = fn_Grille();
        if (!fn_GrilleConforme(grille)) {
            std::fprintf(stderr, "fabrique_grilles6 : grille non conforme\n");
            return 1;
        }
        const QString texte = fn_TexteGrille(grille);
        if (faites.contains(texte)) continue;
        faites.insert(texte);
        lignes << fn_SectionGrille(static_cast<int>(faites.size())) << texte;
    }
    QString erreur;
    const QString cible = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("ressources/grilles6.txt"));
    if (!fn_ÉcrisLignes(cible, lignes, &erreur)) {
        std::fprintf(stderr, "fabrique_grilles6 : %s\n", qPrintable(erreur));
        return 1;
    }
    return 0;
}
