// Makes the print templates a first-time organiser finds in the templates folder, with the program's own
// template writer. A template already there is the organiser's and is left as it is. The logos are the
// program's own picture of the resources folder, until the organiser picks the association's.
//   fabrique_gabarits <program folder>
#include "common/script.h"
#include "printing/fichier_gabarit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

bool fn_Échoue(const QString& texte) {
    std::fprintf(stderr, "fabrique_gabarits: %s\n", qPrintable(texte));
    return false;
}

const QString k_Logo = QStringLiteral("logo.png");  // 220 x 150 pixels

void Règle_Grille(ÉtatGabarit& é, int i, const char* x, const char* y) {
    é.Règle_Valeur(fn_ChampGrille(i, 0), QLatin1String(x));
    é.Règle_Valeur(fn_ChampGrille(i, 1), QLatin1String(y));
    é.Règle_Valeur(fn_ChampGrille(i, 2), QStringLiteral("17.00"));
    é.Règle_Valeur(fn_ChampGrille(i, 3), QStringLiteral("7.00"));
}

// Centred across the sheet, 2.50 cm high, as wide as the picture's proportions make it.
void Règle_Logo(ÉtatGabarit& é, int i, const char* y) {
    é.Règle_Valeur(fn_ChampLogo(i, 0), QStringLiteral("8.67"));
    é.Règle_Valeur(fn_ChampLogo(i, 1), QLatin1String(y));
    é.Règle_Valeur(fn_ChampLogo(i, 2), fn_FormatDièseDeux(2.5 * 220 / 150));
    é.Règle_Valeur(fn_ChampLogo(i, 3), QStringLiteral("2.50"));
    é.Règle_Valeur(fn_ChampLogo(i, 4), k_Logo);
}

// A4 portrait, three cards cut at the thirds of the sheet.
ÉtatGabarit fn_TroisGrilles() {
    ÉtatGabarit é = fn_GabaritParDéfaut();
    for (int i = 4; i <= 6; ++i) é.Règle_Visible(i, false);
    Règle_Grille(é, 1, "2.00", "1.50");
    Règle_Grille(é, 2, "2.00", "11.50");
    Règle_Grille(é, 3, "2.00", "21.00");
    é.Règle_Valeur(k_ChampM, QString::number(fn_ValeurMassicot(true, true, true)));
    return é;
}

// A4 portrait, two cards each under a logo, cut in the middle of the sheet, numbers in blue.
ÉtatGabarit fn_DeuxGrillesEtLogos() {
    ÉtatGabarit é = fn_GabaritParDéfaut();
    é.Règle_Visible(3, false);
    é.Règle_Visible(6, false);
    Règle_Logo(é, 1, "1.50");
    Règle_Grille(é, 1, "2.00", "4.50");
    Règle_Logo(é, 2, "16.50");
    Règle_Grille(é, 2, "2.00", "19.50");
    é.Règle_Valeur(k_ChampM, QString::number(fn_ValeurMassicot(true, true, false)));
    é.Règle_Valeur(k_ChampCOL, QStringLiteral("1"));
    return é;
}

bool fn_SiAbsent(const QString& chemin, const ÉtatGabarit& é) {
    if (QFile::exists(chemin)) return true;
    QString erreur;
    if (!Sauve_Script(chemin, fn_ConstitueScript(é), &erreur)) return fn_Échoue(erreur);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage : fabrique_gabarits <dossier du programme>\n");
        return 2;
    }
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    const QString gabarits = dossier + QStringLiteral("/gabarits/");
    if (!QDir().mkpath(gabarits)) return fn_Échoue("dossier impossible : " + gabarits);
    bool ok = fn_SiAbsent(gabarits + QStringLiteral("Gabarit_000.txt"), fn_TroisGrilles());
    ok = fn_SiAbsent(gabarits + QStringLiteral("Gabarit_001.txt"), fn_DeuxGrillesEtLogos()) && ok;
    return ok ? 0 : 1;
}
