#pragma once
// The 16-colour palette that the appearance settings and the print templates number their colours in:
// black, dark blue, dark green, dark cyan, dark red, dark magenta, dark yellow, light grey, grey, blue,
// green, cyan, red, magenta, yellow, white.
#include <QColor>

// The colour of index 0 to 15; black for any other index.
QColor fn_CouleurPalette(int indice);
