#pragma once
// Checks shared by the generation tests: what every generated card line and every strip must be.
// fn_FichierGénéréValide reads a whole card file from its bytes with its own parsing, sharing no code
// with the generator nor with the card model, so that a fault there cannot hide itself.
#include "cards/Carton.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <iterator>
#include <string>

// 85 characters, digits and spaces where the format puts them, every number in its column's range,
// all numbers of the card different.
inline ::testing::AssertionResult fn_LigneBienFormée(const QString& ligne) {
    if (ligne.size() != k_LongueurLigne) return ::testing::AssertionFailure() << "longueur " << ligne.size();
    for (int i = 0; i < k_LongueurLigne; ++i) {
        const bool espace = i >= 4 && (i - 4) % 3 == 0;
        if (espace ? ligne[i] != u' ' : !ligne[i].isDigit())
            return ::testing::AssertionFailure() << "caractère " << i + 1 << " de " << ligne.toStdString();
    }
    const Carton c = *fn_LisLigneCarton(ligne);
    bool vu[91] = {};
    for (int k = 1; k <= k_NbCases; ++k) {
        const int n = c.fn_Case(k);
        if (n == 0) continue;
        const int col = fn_ColonneDeCase(k);
        if (n < fn_PremierDeColonne(col) || n > fn_DernierDeColonne(col) || vu[n])
            return ::testing::AssertionFailure() << n << " en colonne " << col << " : " << ligne.toStdString();
        vu[n] = true;
    }
    return ::testing::AssertionSuccess();
}

// Five numbers per row, one or two per column.
inline ::testing::AssertionResult fn_FormeCarton(const Carton& c) {
    for (int r = 1; r <= 3; ++r) {
        int n = 0;
        for (int col = 1; col <= 9; ++col) n += c.fn_Case(fn_IndiceCase(r, col)) != 0;
        if (n != 5) return ::testing::AssertionFailure() << "ligne " << r << " : " << n << " nombres";
    }
    for (int col = 1; col <= 9; ++col) {
        int n = 0;
        for (int r = 1; r <= 3; ++r) n += c.fn_Case(fn_IndiceCase(r, col)) != 0;
        if (n < 1 || n > 2) return ::testing::AssertionFailure() << "colonne " << col << " : " << n << " nombres";
    }
    return ::testing::AssertionSuccess();
}

// Each group of six consecutive lines holds every number from 1 to 90 exactly once.
inline ::testing::AssertionResult fn_BandesComplètes(const QStringList& lignes) {
    if (lignes.size() % 6 != 0) return ::testing::AssertionFailure() << lignes.size() << " lignes";
    for (qsizetype g = 0; g < lignes.size(); g += 6) {
        int vus[91] = {};
        for (qsizetype i = g; i < g + 6; ++i) {
            const Carton c = *fn_LisLigneCarton(lignes[i]);
            for (int n : c.cases) ++vus[n];
        }
        for (int n = 1; n <= 90; ++n)
            if (vus[n] != 1)
                return ::testing::AssertionFailure() << "groupe " << g / 6 + 1 << " : " << n << " x " << vus[n];
    }
    return ::testing::AssertionSuccess();
}

// --- Independent reading of a whole card file ---

namespace verif {

// The 27 cells of an 85-character line, read by position: cell k (1..27) at characters 3k + 3 and
// 3k + 4 counted from 1. Digits and spaces are checked by the caller.
inline std::array<int, 28> fn_Cellules(const QByteArray& ligne) {
    std::array<int, 28> cellules{};
    for (int k = 1; k <= 27; ++k) cellules[k] = (ligne[3 * k + 2] - '0') * 10 + (ligne[3 * k + 3] - '0');
    return cellules;
}

inline int fn_Premier(int colonne) { return colonne == 1 ? 1 : 10 * (colonne - 1); }
inline int fn_Dernier(int colonne) { return colonne == 9 ? 90 : 10 * colonne - 1; }

// The signature of an old line by the rule of the duplicate test: from character 5 on, every "00"
// removed, then every space.
inline QByteArray fn_SignatureAncienne(QByteArray ligne) {
    ligne = ligne.mid(4);
    ligne.replace("00", "");
    ligne.replace(" ", "");
    return ligne;
}

// Lines split at CR LF, LF or a lone CR.
inline QList<QByteArray> fn_Lignes(const QByteArray& octets) {
    QList<QByteArray> lignes;
    qsizetype début = 0;
    for (qsizetype i = 0; i < octets.size(); ++i)
        if (octets[i] == '\r' || octets[i] == '\n') {
            lignes.append(octets.mid(début, i - début));
            if (octets[i] == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n') ++i;
            début = i + 1;
        }
    if (début < octets.size()) lignes.append(octets.mid(début));
    return lignes;
}

}  // namespace verif

// What a file written by one run of generation must hold.
struct AttenduFichier {
    QByteArray anciens;  // the file's bytes before a completing run; empty for a new file
    int premier = 1;  // number of the first new card
    int dernier = 1;  // number of the last new card
    bool bandes = false;  // six-card strips, the groups counted from `premier`
    bool croissant = false;  // every column ascending from top to bottom
};

// The old bytes unchanged at the start; then only new lines of 85 characters + CR LF numbered one by
// one from `premier` to `dernier`, continuing the old numbering; each card of fifteen numbers, five per
// row, each in its column's range; plain cards with one or two numbers per column; strips whose groups
// of six hold 1..90 once; no signature repeated, new or old (an old one beginning with a new one counts).
inline ::testing::AssertionResult fn_FichierGénéréValide(const QByteArray& octets, const AttenduFichier& a) {
    using ::testing::AssertionFailure;
    if (!octets.startsWith(a.anciens)) return AssertionFailure() << "les anciennes lignes ont changé";
    qsizetype début = a.anciens.size();
    if (!a.anciens.isEmpty() && !a.anciens.endsWith('\n') && !a.anciens.endsWith('\r')) {
        if (octets.mid(début, 2) != "\r\n")
            return AssertionFailure() << "la dernière ancienne ligne n'est pas terminée";
        début += 2;
    }

    // The old signatures, cut to the length of a new one (30 characters): a new card repeats an old
    // one when an old signature begins with it.
    QSet<QByteArray> anciennes;
    int dernierAncien = -1;
    for (const QByteArray& l : verif::fn_Lignes(a.anciens)) {
        const QByteArray s = verif::fn_SignatureAncienne(l);
        if (s.size() >= 30) anciennes.insert(s.left(30));
        if (!l.trimmed().isEmpty()) {
            const QByteArray clé = l.left(4).trimmed();
            int n = 0;
            for (char c : clé) {
                if (c < '0' || c > '9') break;
                n = n * 10 + (c - '0');
            }
            dernierAncien = n;
        }
    }
    if (dernierAncien >= 0 && a.premier != dernierAncien + 1)
        return AssertionFailure() << "la suite devrait commencer à " << dernierAncien + 1 << ", pas à " << a.premier;

    const QByteArray neuf = octets.mid(début);
    const qsizetype nb = a.dernier - a.premier + 1;
    if (neuf.size() != nb * 87)
        return AssertionFailure() << neuf.size() << " octets de nouvelles lignes pour " << nb << " cartes attendues";
    if (a.bandes && nb % 6 != 0) return AssertionFailure() << nb << " cartes : pas des groupes de six entiers";

    QSet<QByteArray> nouvelles;
    int vusDuGroupe[91] = {};
    for (qsizetype i = 0; i < nb; ++i) {
        const QByteArray ligne = neuf.mid(i * 87, 85);
        const std::string texte = ligne.toStdString();
        if (neuf.mid(i * 87 + 85, 2) != "\r\n")
            return AssertionFailure() << "ligne " << i + 1 << " sans CR LF : " << texte;
        for (int p = 0; p < 85; ++p) {
            const bool espace = p >= 4 && (p - 4) % 3 == 0;
            const char c = ligne[p];
            if (espace ? c != ' ' : (c < '0' || c > '9'))
                return AssertionFailure() << "caractère " << p + 1 << " de " << texte;
        }
        const int numéro = ligne.left(4).toInt();
        if (numéro != a.premier + i)
            return AssertionFailure() << "numéro " << numéro << " au lieu de " << a.premier + i;

        const std::array<int, 28> cell = verif::fn_Cellules(ligne);
        bool vu[91] = {};
        int total = 0;
        QByteArray signature;
        for (int k = 1; k <= 27; ++k) {
            const int n = cell[k];
            if (n == 0) continue;
            const int col = (k - 1) / 3 + 1;
            if (n < verif::fn_Premier(col) || n > verif::fn_Dernier(col) || vu[n])
                return AssertionFailure() << n << " en colonne " << col << " : " << texte;
            vu[n] = true;
            ++total;
            signature += ligne.mid(3 * k + 2, 2);
        }
        if (total != 15) return AssertionFailure() << total << " nombres : " << texte;
        for (int r = 1; r <= 3; ++r) {
            int parLigne = 0;
            for (int col = 1; col <= 9; ++col) parLigne += cell[3 * (col - 1) + r] != 0;
            if (parLigne != 5)
                return AssertionFailure() << "rangée " << r << " de " << parLigne << " nombres : " << texte;
        }
        for (int col = 1; col <= 9; ++col) {
            int parColonne = 0, précédent = 0;
            for (int r = 1; r <= 3; ++r) {
                const int n = cell[3 * (col - 1) + r];
                if (n == 0) continue;
                ++parColonne;
                if (a.croissant && n < précédent)
                    return AssertionFailure() << "colonne " << col << " non croissante : " << texte;
                précédent = n;
            }
            if (!a.bandes && (parColonne < 1 || parColonne > 2))
                return AssertionFailure() << "colonne " << col << " de " << parColonne << " nombres : " << texte;
        }
        if (anciennes.contains(signature)) return AssertionFailure() << "carte déjà dans l'ancien fichier : " << texte;
        if (nouvelles.contains(signature)) return AssertionFailure() << "carte répétée : " << texte;
        nouvelles.insert(signature);

        if (a.bandes) {
            for (int k = 1; k <= 27; ++k) ++vusDuGroupe[cell[k]];
            if (i % 6 == 5) {
                for (int n = 1; n <= 90; ++n)
                    if (vusDuGroupe[n] != 1)
                        return AssertionFailure() << "groupe " << a.premier + i - 5 << "-" << a.premier + i << " : "
                                                  << n << " présent " << vusDuGroupe[n] << " fois";
                std::fill(std::begin(vusDuGroupe), std::end(vusDuGroupe), 0);
            }
        }
    }
    return ::testing::AssertionSuccess();
}
