// Printing 10 000 cards into a PDF file through a template (three grids, a logo over each card) and on
// two-column sheets of 24, through the program's print surface. The counters give the size of the file
// and its pages; the logo is loaded once for the job, whatever the number of cards.
#include "cards/Carton.h"
#include "common/installation.h"
#include "common/texte.h"
#include "printing/deux_colonnes.h"
#include "printing/fichier_gabarit.h"
#include "printing/imprimante_qt.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Times two print jobs over the same card file and reports the page count and file size of each.
// The program folder is a temporary one that main fills first, because the card file, the logo and
// both PDFs are reached through global paths. The cards are written at the first call to
// fn_FichierCartes, ahead of the timed loop, and later calls reuse that file. Each iteration takes
// a new printer, prints, then closes the document in Termine, which turns a failed pass or close
// into a benchmark error.
constexpr int k_NbCartes = 10000;

// Card n: five numbers a row, in the columns n and the row choose; every column keeps to its tens.
QString fn_FichierCartes() {
    static const QString chemin = [] {
        QStringList lignes;
        for (int n = 0; n < k_NbCartes; ++n) {
            Carton c;
            c.numéro = n;
            for (int r = 1; r <= 3; ++r)
                for (int i = 0; i < 5; ++i) {
                    // The steps 0, 2, 4, 6 and 8 differ modulo 9, so a row never takes a column
                    // twice: card 0, row 1 gets columns 3, 5, 7, 9 and 2.
                    const int col = (n + 2 * r + 2 * i) % 9 + 1;
                    // The shift, 0 to 7, differs between the three rows, so a column never repeats
                    // a number on one card. With the column cycle of 9, the grids come back every
                    // 72 cards.
                    c.Règle_Case(fn_IndiceCase(r, col), fn_PremierDeColonne(col) + (n + r) % 8);
                }
            lignes << fn_LigneCarton(c);
        }
        const QString f = G_CheminCartons + QStringLiteral("bench.dat");
        if (!fn_ÉcrisLignes(f, lignes)) std::abort();
        return f;
    }();
    return chemin;
}

void Termine(benchmark::State& état, ImprimanteQt& imprimante, const ParcoursCartes& p) {
    QString erreur;
    // The close is tried only after a successful pass, so erreur stays empty when the pass itself
    // failed.
    if (!p.ok || !imprimante.fn_TermineDocument(&erreur))
        état.SkipWithError((p.erreur + erreur).toLocal8Bit().constData());
    état.counters["pages"] = imprimante.fn_PagesImprimées();
}

void BM_GabaritTroisGrillesEtLogos(benchmark::State& état) {
    const QString cartes = fn_FichierCartes();
    const QString pdf = G_CheminTemp + QStringLiteral("bench_gabarit.pdf");
    ÉtatGabarit é = fn_GabaritParDéfaut();
    for (int i = 1; i <= 3; ++i) {
        é.Règle_Valeur(fn_ChampLogo(i, 4), QStringLiteral("logo.png"));
        é.Règle_Valeur(fn_ChampLogo(i, 2), QStringLiteral("3.67"));
        é.Règle_Valeur(fn_ChampLogo(i, 3), QStringLiteral("2.50"));
    }
    é.Règle_Valeur(k_ChampM, QStringLiteral("3"));
    QString erreur;
    // Built once outside the timed loop, so the figure covers printing alone.
    const auto gabarit = fn_GabaritImprimé(fn_ConstitueScript(é), &erreur);
    if (!gabarit) std::abort();
    for (auto _ : état) {
        ImprimanteQt imprimante;
        imprimante.Règle_FichierSortie(pdf);
        QStringList manquantes;
        const ParcoursCartes p = fn_ImprimePersonnalisé(
            imprimante, *gabarit, cartes, QStringLiteral("Coopérative de l'Ecole primaire - 70000 Brunval"),
            QStringLiteral("Tirage du loto - carte n° #"), [] { return std::pair(0, 9999); }, {}, &manquantes);
        // A run that left out the logos would otherwise pass for a fast one.
        if (!manquantes.isEmpty()) état.SkipWithError("logo introuvable");
        Termine(état, imprimante, p);
    }
    état.counters["Mo"] = static_cast<double>(QFileInfo(pdf).size()) / 1e6;
}

void BM_DeuxColonnesVingtQuatre(benchmark::State& état) {
    const QString pdf = G_CheminTemp + QStringLiteral("bench_deux_colonnes.pdf");
    TravailDeuxColonnes t;
    t.mode = ModeDeuxColonnes::MêmeTirage;
    t.n = 24;
    t.premier = 0;
    t.dernier = 9983;  // the last full sheet
    // 416 sheets of 24 make 9984 cards, numbered 0 to 9983; the 16 left over would not fill a
    // sheet.
    t.feuilles = 416;
    t.textes[0] = QStringLiteral("Tirage n°2026-§ - Carton n°#");
    t.libellé = QStringLiteral("Coopérative de l'Ecole primaire - 70000 Brunval");
    t.site = QStringLiteral("quinola.example.org");
    t.cartons = fn_FichierCartes();
    for (auto _ : état) {
        ImprimanteQt imprimante;
        imprimante.Règle_FichierSortie(pdf);
        Termine(état, imprimante, fn_ImprimeDeuxColonnes(imprimante, t, {}));
    }
    état.counters["Mo"] = static_cast<double>(QFileInfo(pdf).size()) / 1e6;
}

}  // namespace

BENCHMARK(BM_GabaritTroisGrillesEtLogos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DeuxColonnesVingtQuatre)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTemporaryDir dossier;
    // Comes before the folders and the logo copy, which use the paths set here.
    Calcule_Chemins(dossier.path());
    Crée_DossiersDeTravail();
    QDir().mkpath(G_CheminCartons);
    QDir().mkpath(G_CheminRessources);
    QFile::copy(QStringLiteral(QUINOLA_DOSSIER_INSTALLE "/ressources/logo.png"),
                G_CheminRessources + QStringLiteral("logo.png"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
