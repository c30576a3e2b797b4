/*
 * Looks a colour number up in a fixed table of red, green and blue values.
 */
#include "common/palette.h"

QColor fn_CouleurPalette(int indice) {
    static const int k_Palette[16][3] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                         {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                         {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                         {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    // Bounds the index before the table is read: -1 and 16 both become 0.
    const int i = indice < 0 || indice > 15 ? 0 : indice;
    return QColor(k_Palette[i][0], k_Palette[i][1], k_Palette[i][2]);
}
