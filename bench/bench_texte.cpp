// The text module: a whole-file save (temporary file, sync, rename, folder sync) of a small settings
// file, a player file and a card file of 10 000 cards; an appended history line; reading a card file
// in Windows-1252 and in UTF-8 with its mark.
#include "cards/Carton.h"
#include "common/texte.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

namespace {

QStringList fn_Lignes(int n, int longueur) {
    QStringList lignes;
    for (int i = 0; i < n; ++i) lignes << QString(longueur, QChar(u'a' + i % 26));
    return lignes;
}

// Argument: number of lines; each line as long as a card line.
void BM_ÉcrisLignes(benchmark::State& état) {
    QTemporaryDir dossier;
    const QString chemin = dossier.path() + QStringLiteral("/fichier.txt");
    const QStringList lignes = fn_Lignes(static_cast<int>(état.range(0)), k_LongueurLigne);
    for (auto _ : état)
        if (!fn_ÉcrisLignes(chemin, lignes)) état.SkipWithError("écriture impossible");
    état.SetBytesProcessed(état.iterations() * lignes.size() * (k_LongueurLigne + 2));
}
BENCHMARK(BM_ÉcrisLignes)->Arg(1)->Arg(40)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AjouteUneLigne(benchmark::State& état) {
    QTemporaryDir dossier;
    const QString chemin = dossier.path() + QStringLiteral("/historique.txt");
    const QStringList ligne = {QStringLiteral("01 -> n°45")};
    for (auto _ : état)
        if (!fn_AjouteLignes(chemin, ligne)) état.SkipWithError("ajout impossible");
}
BENCHMARK(BM_AjouteUneLigne)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument 0: Windows-1252 without a mark; 1: UTF-8 with its mark and accents on every line.
void BM_LisFichierCartons(benchmark::State& état) {
    QTemporaryDir dossier;
    const QString chemin = dossier.path() + QStringLiteral("/cartes.dat");
    QByteArray octets = état.range(0) ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const QStringList lignes = fn_Lignes(10'000, k_LongueurLigne - 1);
    for (const QString& l : lignes)
        octets += (l + (état.range(0) ? QStringLiteral("é\n") : QStringLiteral("e\r\n"))).toUtf8();
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(octets);
    f.close();
    for (auto _ : état) benchmark::DoNotOptimize(fn_LisFichierCartons(chemin));
    état.SetBytesProcessed(état.iterations() * octets.size());
}
BENCHMARK(BM_LisFichierCartons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
