// The organiser's folder of a package install: the first start that makes ~/Quinola/ and fills it from
// the shipped data of the build, and the lookup of a shipped file (a spoken number, read at every draw).
#include "common/installation.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The executables' folder of a package beside the shipped data that the build made for it.
struct Paquet {
    QTemporaryDir racine;
    QString exécutables, personnel;
    Paquet() {
        exécutables = racine.path() + QStringLiteral("/usr/lib/quinola");
        QDir().mkpath(exécutables);
        const QString livré = racine.path() + QStringLiteral("/usr/share/quinola/");
        QDir().mkpath(livré);
        for (const char* d : {"ressources", "gabarits"})
            QFile::link(QStringLiteral(QUINOLA_LIVRE "/") + QLatin1String(d), livré + QLatin1String(d));
        QFile::link(QStringLiteral(QUINOLA_DOSSIER_INSTALLE "/sons"), livré + QStringLiteral("sons"));
        personnel = racine.path() + QStringLiteral("/home");
    }
};

void BM_PremierDémarrage(benchmark::State& state) {
    Paquet p;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(p.personnel).removeRecursively();
        QDir().mkpath(p.personnel);
        state.ResumeTiming();
        Applique_Installation(fn_Installation(p.exécutables, p.personnel));
        benchmark::DoNotOptimize(Crée_DossiersDeTravail());
    }
}
BENCHMARK(BM_PremierDémarrage)->Unit(benchmark::kMillisecond);

void BM_SonLivré(benchmark::State& state) {
    Paquet p;
    QDir().mkpath(p.personnel);
    Applique_Installation(fn_Installation(p.exécutables, p.personnel));
    Crée_DossiersDeTravail();
    const QString son = G_CheminSons + QStringLiteral("42.wav");
    for (auto _ : state) benchmark::DoNotOptimize(fn_FichierÀLire(son));
}
BENCHMARK(BM_SonLivré)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
