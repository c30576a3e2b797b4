#pragma once
// The QR code of the phones' page, as a matrix of modules (libqrencode), without its quiet zone.
#include <QByteArray>
#include <vector>

struct MatriceQR {
    int côté = 0;  // modules per side; 0 when the text could not be encoded
    std::vector<unsigned char> noirs;  // côté x côté, row by row, 1 for a dark module
    bool fn_Noir(int x, int y) const { return noirs[static_cast<std::size_t>(y * côté + x)] != 0; }
};

inline constexpr int k_ZoneCalmeQR = 4;  // modules of white around the code, as readers expect

MatriceQR fn_MatriceQR(const QByteArray& texte);
