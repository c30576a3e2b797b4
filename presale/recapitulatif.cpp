/*
 * Turns the raw lines of a card file into two text listings, one to be read with the buyers' names
 * and one separated by semicolons. Both walk the lines that fn_LignesCartes returns, take the card
 * number from the first four characters, and test the 27 cells through fn_NombreCase, so that a
 * cell counts as empty by the same rule in both.
 */
#include "presale/recapitulatif.h"

#include "cards/Carton.h"
#include "cards/lecture.h"

namespace {

const QString k_Plages = QStringLiteral(
    ";;1 a 9;10 a 19;20 a 29;30 a 39;40 a 49;50 a 59;60 a 69;70 a 79;80 a 90"
    ";1 a 9;10 a19;20 a 29;30 a 39;40 a 49;50 a 59;60 a 69;70 a 79;80 a 90"
    ";1 a 9;10 a19;20 a 29;30 a 39;40 a 49;50 a 59;60 a 69;70 a 79;80 a 90");

}  // namespace

QStringView fn_CaseLigne(QStringView ligne, int rangée, int colonne) {
    return fn_TexteCase(ligne, fn_IndiceCase(rangée, colonne));
}

int fn_NombreCase(QStringView ligne, int rangée, int colonne) {
    return fn_ValeurNumérique(fn_CaseLigne(ligne, rangée, colonne));
}

QStringList fn_Récapitulatif(const QStringList& lignesCartons, const Registre& registre) {
    QStringList sortie;
    // One slot per card, plus one in ten for the blank lines: 200 cards reserve 221.
    sortie.reserve(lignesCartons.size() + lignesCartons.size() / 10 + 1);
    for (const QString& ligne : fn_LignesCartes(lignesCartons)) {
        const QStringView n = QStringView(ligne).left(4);
        if (fn_ValeurNumérique(n) % 10 == 0) sortie.append(QString());
        QString l = QStringLiteral("Carte n° ") + n.toString() + QStringLiteral(" :  ");
        for (int r = 1; r <= 3; ++r) {
            if (r > 1) l += QStringLiteral("   ");
            for (int c = 1; c <= 9; ++c)
                if (fn_NombreCase(ligne, r, c) != 0) {
                    // The cell is copied as its two characters, so the numbers line up, whereas
                    // the export writes the value.
                    l += fn_CaseLigne(ligne, r, c);
                    l += u' ';
                }
        }
        l += u' ';
        l += registre.fn_AssocieNom(n);
        sortie.append(std::move(l));
    }
    return sortie;
}

QStringList fn_ExportImprimeur(const QStringList& lignesCartons, const QString& libellé) {
    QStringList sortie;
    sortie.reserve(lignesCartons.size() + 1);
    sortie.append(libellé + k_Plages);
    for (const QString& ligne : fn_LignesCartes(lignesCartons)) {
        QString l =
            QStringLiteral("Carton numéro;") + QString::number(fn_ValeurNumérique(QStringView(ligne).left(4))) + u';';
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 9; ++c) {
                // The semicolon after the card number already opens the first cell, so 27 cells
                // take 26 separators.
                if (r > 1 || c > 1) l += u';';
                if (const int v = fn_NombreCase(ligne, r, c)) l += QString::number(v);
            }
        sortie.append(std::move(l));
    }
    return sortie;
}
