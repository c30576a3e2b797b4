#include "board/tirage.h"

// Computer draws by default, nothing left to draw yet.
bool G_TirageOrdinateur = true;
QString G_SuiteTirage;
