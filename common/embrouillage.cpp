/*
 * Scrambling and unscrambling apply the same XOR of position mask and key byte, which undoes
 * itself. Positions count from 1 and include the padding. It is therefore added before the XOR and
 * dropped after it.
 */
#include "common/embrouillage.h"

#include "common/texte.h"

#include <cmath>

namespace {

int fn_Masque(const CléEmbrouillage& r, qsizetype position) {
    return static_cast<int>((r.masqueFacteur * position + r.masqueDécalage) & 0xFF);
}

int fn_CodeClé(const CléEmbrouillage& r, qsizetype position) {
    if (r.clé.isEmpty()) return 0;
    const QByteArray clé = fn_EncodeAnsi(r.clé);
    // With a 14-byte key, position 15 takes the first byte again.
    return static_cast<unsigned char>(clé[(position - 1) % clé.size()]);
}

}  // namespace

// A key of 14 characters gives round(5.67) - 1 = 5.
int fn_NbCaractèresBourrage(const CléEmbrouillage& r) {
    // The text is kept from the character at round(key length / 3 + 1).
    return static_cast<int>(std::lround(static_cast<double>(r.clé.size()) / 3.0 + 1.0)) - 1;
}

QString fn_Désembrouille(const QString& texte, const CléEmbrouillage& r) {
    QByteArray octets;
    octets.reserve(texte.size() / 2);
    // A lone last digit is ignored.
    for (qsizetype i = 0; i + 1 < texte.size(); i += 2) {
        bool ok = false;
        const int code = texte.mid(i, 2).toInt(&ok, 16);
        if (!ok) return {};  // not scrambled text
        const qsizetype j = octets.size() + 1;
        octets.append(static_cast<char>(code ^ fn_Masque(r, j) ^ fn_CodeClé(r, j)));
    }
    return fn_DécodeAnsi(octets.mid(fn_NbCaractèresBourrage(r)));
}

// With fewer padding characters than the count, unscrambling would drop the start of the text
// itself.
QString fn_Embrouille(const QString& texte, const CléEmbrouillage& r, const QString& bourrage) {
    const QByteArray clair = fn_EncodeAnsi(bourrage.left(fn_NbCaractèresBourrage(r)) + texte);
    QString sortie;
    sortie.reserve(clair.size() * 2);
    for (qsizetype i = 0; i < clair.size(); ++i) {
        const int code = static_cast<unsigned char>(clair[i]) ^ fn_Masque(r, i + 1) ^ fn_CodeClé(r, i + 1);
        sortie += QStringLiteral("%1").arg(code, 2, 16, QChar(u'0')).toUpper();
    }
    return sortie;
}
