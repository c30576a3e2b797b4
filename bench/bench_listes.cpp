// A produced list printed from the program's own window: the summary of a 10 000-card series (one line a
// card with its buyer), its columns lined up and laid out page after page into a real PDF file; and the
// lining up alone, as the window does before showing the text.
#include "common/texte.h"
#include "printing/imprimante_qt.h"
#include "printing/liste_imprimee.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

namespace {

QStringList fn_Résumé(int nbCartes) {
    QStringList lignes;
    lignes.reserve(nbCartes + 1);
    lignes << QStringLiteral("Carte\tNom\tRue\tCPostal\tVille");
    for (int n = 0; n < nbCartes; ++n)
        lignes << QStringLiteral("%1\tAcheteur numéro %2\t%3 rue des Écoles\t70000\tBrunval\t")
                      .arg(n, 4, 10, QLatin1Char('0'))
                      .arg(n / 3)
                      .arg(n % 97 + 1);
    return lignes;
}

}  // namespace

static void BM_AligneColonnes(benchmark::State& état) {
    const QStringList lignes = fn_Résumé(static_cast<int>(état.range(0)));
    for (auto _ : état) benchmark::DoNotOptimize(fn_LignesAlignées(lignes));
}
BENCHMARK(BM_AligneColonnes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

static void BM_ImprimeListePdf(benchmark::State& état) {
    const QStringList lignes = fn_Résumé(static_cast<int>(état.range(0)));
    QTemporaryDir dossier;
    int pages = 0;
    for (auto _ : état) {
        ImprimanteQt imprimante;
        imprimante.Règle_FichierSortie(dossier.filePath(QStringLiteral("liste.pdf")));
        Imprime_Liste(imprimante, QStringLiteral("Achats réalisés lors de la pré-vente.txt"), lignes,
                      Présentation::Colonnes);
        if (!imprimante.fn_TermineDocument()) état.SkipWithError("PDF non écrit");
        pages = imprimante.fn_PagesImprimées();
    }
    état.counters["pages"] = pages;
}
BENCHMARK(BM_ImprimeListePdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
