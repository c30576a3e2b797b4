/*
 * Encodes a text with libqrencode, keeps only the dark bit of each module's byte, and returns an
 * empty matrix when encoding fails.
 */
#include "board/code_qr.h"

#include <qrencode.h>

MatriceQR fn_MatriceQR(const QByteArray& texte) {
    MatriceQR m;
    QRcode* code = QRcode_encodeString8bit(texte.constData(), 0, QR_ECLEVEL_M);
    if (!code) return m;
    m.côté = code->width;
    m.noirs.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
    for (std::size_t i = 0; i < m.noirs.size(); ++i) m.noirs[i] = code->data[i] & 1;
    QRcode_free(code);
    return m;
}
