// The public board: layout math, decoy numbers, and the window's layout and refresh as the hall sees
// them (offscreen).
#include "board/disposition.h"
#include "board/grille_controle.h"
#include "board/son.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "tests/support/console_factice.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

namespace {

void BM_Disposition(benchmark::State& état) {
    EntréesDisposition e;
    e.intérieur = QSize(28800, 16200);
    e.mesureAssoc = [](double p) { return QSize(static_cast<int>(500 * p), static_cast<int>(23 * p)); };
    e.mesureDerniers = [](double p) { return QSize(static_cast<int>(300 * p), static_cast<int>(23 * p)); };
    for (auto _ : état) benchmark::DoNotOptimize(fn_Disposition(e));
}
BENCHMARK(BM_Disposition);

void BM_SuiteSuspens(benchmark::State& état) {
    HasardFixe hasard(1);
    Installe_Hasard(&hasard);
    for (auto _ : état) benchmark::DoNotOptimize(Fn_SuiteSuspens(QStringLiteral("47")));
    Installe_Hasard(nullptr);
}
BENCHMARK(BM_SuiteSuspens);

// One window for the two window benchmarks, in an empty program folder (default settings).
struct Tableau {
    QTemporaryDir dossier;
    ConsoleFactice console;
    SonEnregistré son;
    std::unique_ptr<grille_controle> fenêtre;
    Tableau() {
        Calcule_Chemins(dossier.path());
        Installe_Son(&son);
        for (int n = 1; n <= 40; ++n) console.Marque(n);
        fenêtre = std::make_unique<grille_controle>(&console);
        fenêtre->show();
        fenêtre->resize(1920, 1080);
    }
};

void BM_DisposeAffichage(benchmark::State& état) {
    Tableau t;
    for (auto _ : état) t.fenêtre->Dispose_Affichage();
}
BENCHMARK(BM_DisposeAffichage)->Unit(benchmark::kMicrosecond);

// The refresh after each draw, without and with the phones' QR code on the board.
void BM_ActualiseNuméros(benchmark::State& état) {
    Tableau t;
    if (état.range(0) != 0) t.fenêtre->Montre_CodeQR(QStringLiteral("http://192.168.1.20:8480/"));
    for (auto _ : état) t.fenêtre->Actualise_Numéros();
}
BENCHMARK(BM_ActualiseNuméros)->Arg(0)->Arg(1)->ArgName("code_qr")->Unit(benchmark::kMicrosecond);

// A whole draw on the board (counter, scrolling to its end, refresh) with the QR code shown: what the
// code costs per draw.
void BM_TirageAvecCodeQR(benchmark::State& état) {
    Tableau t;
    if (état.range(0) != 0) t.fenêtre->Montre_CodeQR(QStringLiteral("http://192.168.1.20:8480/"));
    int n = 40;
    for (auto _ : état) {
        n = n % 90 + 1;
        if (t.console.tirés.size() >= 90) t.console.tirés.clear();
        t.console.Marque(n);
        t.fenêtre->Active_Compteur();
        while (t.fenêtre->minuterie->isActive()) t.fenêtre->minuterie_Timer();
        t.fenêtre->minuterie2_Timer();
    }
}
BENCHMARK(BM_TirageAvecCodeQR)->Arg(0)->Arg(1)->ArgName("code_qr")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
