// Series upkeep on 10 000 cards: merging three overlapping files (the rule alone, and the whole window
// run with reading, checking and writing), removing 3 000 unsold cards one selection at a time with the
// list's update and undoing every step, and saving the sold-cards file; and opening each card-series
// window, from its construction to its first paint.
#include "bench/messages_bench.h"
#include "cards/Carton.h"
#include "cards/Generer.h"
#include "cards/Retirer_Invendus.h"
#include "cards/Saisie_manuelle.h"
#include "cards/fusion.h"
#include "cards/invendus.h"
#include "cards/reunir.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/texte.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <random>

namespace {

// 10 000 valid card lines; `décalage` changes the cells so that the files differ.
QStringList fn_Série(int décalage) {
    QStringList lignes;
    lignes.reserve(10000);
    for (int n = 0; n < 10000; ++n) {
        Carton c;
        c.numéro = n;
        const int d = (n + décalage) % 7;
        for (int col = 1; col <= 9; ++col) {
            c.Règle_Case(fn_IndiceCase(1 + col % 3, col), fn_PremierDeColonne(col) + d);
            if (col % 2) c.Règle_Case(fn_IndiceCase(1 + (col + 1) % 3, col), fn_PremierDeColonne(col) + d + 1);
        }
        lignes << fn_LigneCarton(c);
    }
    return lignes;
}

// Three files: every number in the first, the upper half again in the second, every third one again in
// the third, each file in another order.
QList<FichierÀRéunir> fn_TroisFichiers() {
    QStringList a = fn_Série(0), b = fn_Série(1).mid(5000) + fn_Série(1).mid(0, 5000), c = fn_Série(2);
    std::reverse(c.begin(), c.end());
    return {{QStringLiteral("a.dat"), a}, {QStringLiteral("b.dat"), b}, {QStringLiteral("c.dat"), c}};
}

void BM_RéunionRègle(benchmark::State& état) {
    const auto fichiers = fn_TroisFichiers();
    for (auto _ : état) {
        const Réunion r = fn_Réunis(fichiers);
        benchmark::DoNotOptimize(r.lignes.size());
    }
    état.SetItemsProcessed(état.iterations() * 30000);
}
BENCHMARK(BM_RéunionRègle)->Unit(benchmark::kMillisecond);

void BM_RéunionFenêtre(benchmark::State& état) {
    for (const auto& f : fn_TroisFichiers()) fn_ÉcrisFichierCartons(G_CheminCartons + f.nom, f.lignes);
    for (auto _ : état) {
        reunir fenêtre;
        for (int i = 0; i < fenêtre.Liste_Fichiers->count(); ++i) fenêtre.Liste_Fichiers->item(i)->setSelected(true);
        fenêtre.Saisie_Nomfic->setText(QStringLiteral("tout"));
        fenêtre.Concatène();
        if (fenêtre.Liste_Numéros.size() != 10000) état.SkipWithError("réunion incomplète");
    }
    état.SetItemsProcessed(état.iterations() * 30000);
}
BENCHMARK(BM_RéunionFenêtre)->Unit(benchmark::kMillisecond);

// 3 000 removals of one selected card each, then 3 000 undos, in the window shown, the view laid out
// after every step. The figures are per step: the mean and the slowest.
void BM_RetraitPasÀPas(benchmark::State& état) {
    fn_ÉcrisFichierCartons(G_CheminCartons + QStringLiteral("serie.dat"), fn_Série(0));
    std::mt19937 hasard(7);
    for (auto _ : état) {
        Retirer_Invendus fenêtre;
        fenêtre.show();
        fenêtre.Choisis_Fichier(fenêtre.Liste_Fichiers->findItems(QStringLiteral("serie.dat"), Qt::MatchExactly)[0]);
        QCoreApplication::processEvents();
        QListView* vue = fenêtre.Liste_existantes;
        double pireRetrait = 0, pireRétablir = 0, total = 0;
        QElapsedTimer chrono;
        for (int étape = 0; étape < 3000; ++étape) {
            const int ligne = static_cast<int>(hasard() % static_cast<unsigned>(vue->model()->rowCount()));
            chrono.start();
            vue->selectionModel()->select(vue->model()->index(ligne, 0), QItemSelectionModel::ClearAndSelect);
            fenêtre.btn_supprimer->click();
            vue->doItemsLayout();
            QCoreApplication::processEvents();
            const double ms = static_cast<double>(chrono.nsecsElapsed()) / 1e6;
            pireRetrait = std::max(pireRetrait, ms);
            total += ms;
        }
        for (int étape = 0; étape < 3000; ++étape) {
            chrono.start();
            fenêtre.btn_rétablir->click();
            vue->doItemsLayout();
            QCoreApplication::processEvents();
            const double ms = static_cast<double>(chrono.nsecsElapsed()) / 1e6;
            pireRétablir = std::max(pireRétablir, ms);
            total += ms;
        }
        if (vue->model()->rowCount() != 10000) état.SkipWithError("liste incomplète");
        état.counters["moyenne_ms"] = total / 6000;
        état.counters["pire_retrait_ms"] = pireRetrait;
        état.counters["pire_rétablir_ms"] = pireRétablir;
    }
}
BENCHMARK(BM_RetraitPasÀPas)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EnregistreVendus(benchmark::State& état) {
    const QStringList lignes = fn_Série(0);
    ListeInvendus liste;
    liste.Charge(lignes, std::nullopt);
    for (int i = 0; i < 3000; ++i) liste.fn_Sélection()->select(liste.index(i * 3), QItemSelectionModel::Select);
    liste.Supprime_Choisis();
    const QString cible = G_CheminCartons + QStringLiteral("serie_vendus.dat");
    for (auto _ : état) {
        if (!fn_ÉcrisFichierCartons(cible, liste.fn_LignesVendues(lignes))) état.SkipWithError("écriture");
    }
    état.SetItemsProcessed(état.iterations() * 7000);
}
BENCHMARK(BM_EnregistreVendus)->Unit(benchmark::kMillisecond);

// A card-series window opened and closed, over a folder of 40 card files: built, laid out, shown and
// painted once.
void BM_OuvertureFenêtre(benchmark::State& état) {
    for (int i = 0; i < 40; ++i) fn_ÉcrisFichierCartons(G_CheminCartons + QStringLiteral("f%1.dat").arg(i), {});
    for (auto _ : état) {
        std::unique_ptr<QDialog> fenêtre;
        switch (état.range(0)) {
            case 0: fenêtre = std::make_unique<Générer>(); break;
            case 1: fenêtre = std::make_unique<Retirer_Invendus>(); break;
            case 2: fenêtre = std::make_unique<Saisie_manuelle>(); break;
            default: fenêtre = std::make_unique<reunir>(); break;
        }
        fenêtre->show();
        benchmark::DoNotOptimize(fenêtre->grab());
    }
    for (int i = 0; i < 40; ++i) QFile::remove(G_CheminCartons + QStringLiteral("f%1.dat").arg(i));
}
BENCHMARK(BM_OuvertureFenêtre)
    ->ArgName("fenêtre")
    ->Arg(0)  // Générer
    ->Arg(1)  // Retirer_Invendus
    ->Arg(2)  // Saisie_manuelle
    ->Arg(3)  // reunir
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    MessagesOui messages;
    Installe_BoîteMessages(&messages);
    QTemporaryDir dossier;
    Calcule_Chemins(dossier.path());
    QDir().mkpath(G_CheminCartons);
    Crée_DossiersDeTravail();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
