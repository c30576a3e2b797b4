#pragma once
// Six-card strips ("Marque toujours"): each group of six consecutive cards holds every number from 1
// to 90 once. The layout of a group comes from one of the fifteen grids of "grilles6.txt", shuffled
// at each group; the numbers are then dealt column by column.
#include "cards/generation.h"

#include <QString>
#include <array>
#include <optional>

constexpr int k_NbGrilles = 15;
constexpr int k_CartesParBande = 6;
constexpr int k_LignesGrille = 3 * k_CartesParBande;  // 18 rows of 9 entries

// One grid: true for an "XX" entry (a cell that will receive a number), false for "00".
struct GrilleBande {
    std::array<std::array<bool, 9>, k_LignesGrille> cases{};  // [row 0..17][column 0..8]
    bool operator==(const GrilleBande&) const = default;
};
using GrillesBandes = std::array<GrilleBande, k_NbGrilles>;

// The six cards of a group: their 27 cells each, -1 for a marked cell, then the numbers.
using Groupe = std::array<Cases, k_CartesParBande>;

// "[GRILLE_" + the grid number with two digits + "]".
QString fn_SectionGrille(int numéro);
// The 324 characters of a grid, row after row, each row from column 1 to column 9.
QString fn_TexteGrille(const GrilleBande& grille);
// A section's text read as 162 entries of two characters (line ends ignored); none when it is not that.
std::optional<GrilleBande> fn_LisGrille(const QString& texte);
// Five entries per row; 9 in column 1, 10 in each of columns 2 to 8, 11 in column 9.
bool fn_GrilleConforme(const GrilleBande& grille);
// The fifteen grids of the file; none, with a French explanation, when one is missing or breaks the rules.
std::optional<GrillesBandes> fn_LisGrillesBandes(const QString& chemin, QString* erreur = nullptr);

// Fills the group with the shuffled layout of one grid drawn at random.
void MT_DéfinisCases(const GrillesBandes& grilles, Groupe& groupe);
// Deals the numbers 1 to 90 into the marked cells of the group, column by column.
void MT_AttribueNombres(Groupe& groupe);

// The last number raised to the next multiple of 6 when it is not one.
int fn_DernierEnMultipleDeSix(int dernier);
// Number of the last card of a run of groups from premier: groups follow one another while the next
// number is below the raised last number, and while the last number asked for (before raising) is not
// written yet, so that a range such as 6 to 12 never leaves its last card out. At least one group;
// the last group may end beyond the last number.
int fn_FinDesBandes(int premier, int dernierDemandé, int dernierRelevé);

// Whole groups from premier on until the card `dernier` is written, none of whose cards repeats a
// signature already present (a group holding one is drawn again whole, each repeated card counted);
// the new signatures are added. The time is stirred into the generator once, at the start.
Génération fn_GénèreBandes(int premier, int dernier, const GrillesBandes& grilles, Signatures& existantes,
                           const Avancement& avancement = {});
