// Reading and writing card lines: the base of every card file operation.
#include "cards/Carton.h"

#include <benchmark/benchmark.h>

static void BM_LigneAllerRetour(benchmark::State& état) {
    Carton c;
    c.numéro = 12;
    // Cells run column by column, three per column, 0 for a blank: 3, 0, 8 fill the first column,
    // and each row gets five numbers.
    const int nombres[] = {3, 0, 8,  0,  14, 17, 25, 27, 0,  0, 0,  36, 41, 0,
                           0, 0, 55, 59, 62, 0,  66, 0,  73, 0, 80, 88, 0};
    for (int k = 0; k < 27; ++k) c.cases[k] = nombres[k];
    for (auto _ : état) {
        const QString ligne = fn_LigneCarton(c);
        auto lu = fn_LisLigneCarton(ligne);
        // Without this the compiler could drop the unused result and the parsing with it.
        benchmark::DoNotOptimize(lu);
        benchmark::DoNotOptimize(fn_SignatureLigne(ligne));
    }
}
BENCHMARK(BM_LigneAllerRetour);

BENCHMARK_MAIN();
