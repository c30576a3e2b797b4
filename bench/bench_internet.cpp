// The draw followed from home through Debian's mosquitto on 127.0.0.1 (the guide's configuration): the
// console's publisher hands over a snapshot, and `abonnés` subscribers of our own over libmosquitto (crowds
// of at most 2000 per process, bench/foule.h) receive it. The figure is the time from the hand-over to
// each subscriber's message: p50 and p95 as counters, over several draws. pont:1 puts the subscribers on
// a second broker bridged to the first, where the console publishes. Bounded: the subscribers connect
// once (within 180 s), each draw waits at most 20 s, everything stops with the benchmark.
#include "bench/foule.h"
#include "diffusion/internet.h"
#include "tests/support/courtier_mqtt.h"

#include <benchmark/benchmark.h>
#include <mosquitto.h>
#include <QCoreApplication>

#include <chrono>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::shared_ptr<const Instantané> fn_Tirage(quint64 séquence) {
    ÉtatTirage e;
    for (quint64 n = 1; n <= séquence && n <= 90; ++n) e.tirés.push_back(static_cast<int>(n));
    e.libellé = QStringLiteral("Amicale de Brunval");
    return fn_Instantané(e, séquence);
}

void BM_TirageChezLesAbonnés(benchmark::State& état) {
    const int n = static_cast<int>(état.range(0));
    const bool pont = état.range(1) != 0;
    CourtierMQTT origine;
    std::unique_ptr<CourtierMQTT> relais;
    if (pont) relais = std::make_unique<CourtierMQTT>(&origine);
    if (!origine.erreur.isEmpty() || (relais && !relais->erreur.isEmpty())) {
        état.SkipWithError("mosquitto ne démarre pas");
        return;
    }
    RéglagesInternet r = origine.fn_RéglagesConsole();
    auto diffuseur = DiffuseurInternet::fn_Démarre(r);
    FouleMQTT foule(pont ? relais->portClair : origine.portClair, (CourtierMQTT::k_Racine + "/etat").toUtf8(), n);
    if (!foule.fn_Prête(180s)) {
        état.SkipWithError(foule.erreur.toStdString().c_str());
        return;
    }
    std::vector<double> délais;
    quint64 séquence = 0;
    for (auto _ : état) {
        const quint64 s = ++séquence;
        foule.Attends(s);
        const auto départ = Horloge::now();
        diffuseur->Publie(fn_Tirage(s));
        const std::vector<double> d = foule.fn_Délais(départ, 20s);
        if (d.empty()) {
            état.SkipWithError(foule.erreur.toStdString().c_str());
            break;
        }
        délais.insert(délais.end(), d.begin(), d.end());
    }
    état.counters["p50_ms"] = fn_Centile(délais, 0.50);
    état.counters["p95_ms"] = fn_Centile(délais, 0.95);
    état.counters["max_ms"] = fn_Centile(délais, 1.0);
}
BENCHMARK(BM_TirageChezLesAbonnés)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->ArgNames({"abonnés", "pont"})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    Lève_LimiteDescripteurs();
    mosquitto_lib_init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mosquitto_lib_cleanup();
    return 0;
}
