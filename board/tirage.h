#pragma once
// Draw mode and the numbers still to draw (two digits each), shared by the console and the public board.
#include <QString>

extern bool G_TirageOrdinateur;
extern QString G_SuiteTirage;
