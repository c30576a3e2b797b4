#include "game/Tableau.h"

// Shared by the console and the board: computer draws by default, nothing left to draw yet.
bool G_TirageOrdinateur = true;
QString G_SuiteTirage;
