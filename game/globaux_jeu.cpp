// Draw mode and the numbers still to draw, shared by the console and the board.
#include "game/Tableau.h"

bool G_TirageOrdinateur = true;
QString G_SuiteTirage;
