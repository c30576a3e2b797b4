// Generating 10 000 cards: plain, with ascending columns, in six-card strips, completing a file that
// already holds 10 000 cards, and the whole window run. Each run includes the duplicate test and the
// file write.
#include "bench/messages_bench.h"
#include "cards/Generer.h"
#include "cards/bandes.h"
#include "cards/generation.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/texte.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

QTemporaryDir* g_Dossier = nullptr;
HasardFixe g_Hasard(2026);

QString fn_Fichier() { return G_CheminCartons + QStringLiteral("bench.dat"); }

void Écris(const Génération& g) {
    QString texte;
    texte.reserve(g.lignes.size() * (k_LongueurLigne + 2));
    for (const QString& l : g.lignes) texte += l + CRLF;
    if (!fn_ÉcrisTexte(fn_Fichier(), texte)) std::abort();
}

void BM_CartesSimples(benchmark::State& état) {
    const bool croissant = état.range(0) != 0;
    // The generator of the program (seeded once, stirred with the time) or the fixed one of the tests.
    HasardSystème système;
    Installe_Hasard(état.range(1) ? static_cast<Hasard*>(&système) : &g_Hasard);
    for (auto _ : état) {
        Signatures existantes;
        const Génération g = fn_GénèreCartons(1, 10000, croissant, existantes);
        Écris(g);
        benchmark::DoNotOptimize(g.doublons);
    }
    état.SetItemsProcessed(état.iterations() * 10000);
    Installe_Hasard(&g_Hasard);
}
BENCHMARK(BM_CartesSimples)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"croissant", "hasard_systeme"})
    ->Unit(benchmark::kMillisecond);

void BM_Bandes(benchmark::State& état) {
    const auto grilles = fn_LisGrillesBandes(G_CheminRessources + QStringLiteral("grilles6.txt"));
    if (!grilles) {
        état.SkipWithError("grilles6.txt absent");
        return;
    }
    for (auto _ : état) {
        Signatures existantes;
        const Génération g = fn_GénèreBandes(1, 10002, *grilles, existantes);
        Écris(g);
        benchmark::DoNotOptimize(g.doublons);
    }
    état.SetItemsProcessed(état.iterations() * 10002);
}
BENCHMARK(BM_Bandes)->Unit(benchmark::kMillisecond);

// 10 000 new cards after 10 000 cards already present: the duplicate test does not slow down.
void BM_Compléter(benchmark::State& état) {
    Signatures base;
    const Génération anciennes = fn_GénèreCartons(0, 9999, false, base);
    for (auto _ : état) {
        état.PauseTiming();
        Signatures existantes = base;
        état.ResumeTiming();
        const Génération g = fn_GénèreCartons(0, 9999, false, existantes);
        Génération tout;
        tout.lignes = anciennes.lignes + g.lignes;
        Écris(tout);
    }
    état.SetItemsProcessed(état.iterations() * 10000);
}
BENCHMARK(BM_Compléter)->Unit(benchmark::kMillisecond);

// The window from the click on "Générer" to its closing, repaint throttled.
void BM_FenêtreGénérer(benchmark::State& état) {
    const bool bandes = état.range(0) != 0;
    for (auto _ : état) {
        QFile::remove(fn_Fichier());
        Générer f;
        f.show();
        f.Saisie_Nomfic->setText(QStringLiteral("bench"));
        // Strips: 1 666 whole groups, the most that stays below 10 000.
        f.Saisie_CarteDépart->setText(bandes ? QStringLiteral("1") : QStringLiteral("0"));
        f.Saisie_CarteFin->setText(bandes ? QStringLiteral("9996") : QStringLiteral("9999"));
        f.Coche_MT->setChecked(bandes);
        f.Génère();
        if (f.result() != QDialog::Accepted) état.SkipWithError("génération refusée");
    }
    état.SetItemsProcessed(état.iterations() * 10000);
}
BENCHMARK(BM_FenêtreGénérer)->Arg(0)->Arg(1)->ArgName("bandes")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    MessagesOui messages;
    Installe_BoîteMessages(&messages);
    QTemporaryDir dossier;
    g_Dossier = &dossier;
    Calcule_Chemins(dossier.path());
    QDir().mkpath(G_CheminCartons);
    QDir().mkpath(G_CheminRessources);
    QFile::copy(QStringLiteral(QUINOLA_DOSSIER_INSTALLE "/ressources/grilles6.txt"),
                G_CheminRessources + QStringLiteral("grilles6.txt"));
    Installe_Hasard(&g_Hasard);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
