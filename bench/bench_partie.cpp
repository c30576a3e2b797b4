// The console's game model with a full hall: 10 000 cards and 5 000 owner lines.
#include "cards/Carton.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/texte.h"
#include "game/partie.h"
#include "presale/joueurs.h"
#include "tests/support/cartes_test.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <QHash>
#include <algorithm>
#include <numeric>
#include <random>

namespace {

constexpr int k_Cartes = 10000;
constexpr int k_Ventes = 5000;

struct Salle {
    QStringList cartes, ventes;
    QHash<QString, QString> noms;
    Registre registre;
    QTemporaryDir dossier;  // the player file and the card-owner file of the hall
    QString fichierCartons;
};

// Random cards numbered 0 to 9999, half of them sold two by two.
const Salle& fn_Salle() {
    static const Salle& salle = *[] {
        auto* p = new Salle;
        Salle& s = *p;
        s.cartes = fn_CartesAuHasard(k_Cartes, 2026, 0);
        for (int v = 0; v < k_Ventes; ++v) {
            QString clé;
            for (int j = 0, x = v; j < 5; ++j, x /= 26) clé += QChar(u'A' + x % 26);
            s.noms.insert(clé, QStringLiteral("Joueur %1\t%1 rue des Lilas\t70000\tBrunval").arg(v));
            s.ventes << clé + u' ' + fn_NuméroQuatreChiffres(2 * v) + u' ' + fn_NuméroQuatreChiffres(2 * v + 1);
        }
        std::sort(s.ventes.begin(), s.ventes.end());
        Calcule_Chemins(s.dossier.path());
        QDir().mkpath(G_CheminJoueurs);
        QDir().mkpath(G_CheminCartons);
        QStringList joueurs;
        for (auto it = s.noms.cbegin(); it != s.noms.cend(); ++it) joueurs << it.value() + u'\t' + it.key();
        s.fichierCartons = G_CheminCartons + QStringLiteral("Salle.dat");
        fn_ÉcrisLignes(fn_FichierJoueurs(), joueurs);
        fn_ÉcrisLignes(s.fichierCartons, s.cartes);
        fn_ÉcrisLignes(fn_FichierPropriétaires(s.fichierCartons), s.ventes);
        s.registre.charge_joueurs();
        s.registre.charge_cartes(s.fichierCartons);
        return p;
    }();
    return salle;
}

Partie fn_PartieChargée() {
    const Salle& s = fn_Salle();
    Partie p;
    p.Charge_Cartons(s.cartes, QStringLiteral("9999"), s.registre);
    p.Indexe_Fichier(s.cartes);
    return p;
}

void BM_ChargementDeLaPartie(benchmark::State& état) {
    const Salle& s = fn_Salle();
    for (auto _ : état) {
        Partie p;
        p.Charge_Cartons(s.cartes, QStringLiteral("9999"), s.registre);
        p.Indexe_Fichier(s.cartes);
        if (p.fn_NbCartes() != k_Cartes) {
            état.SkipWithError("the console did not take every card of the hall");
            break;
        }
    }
}

// What the console does when the game starts: the players, the card owners and the cards, from the files.
void BM_ChargementDepuisLesFichiers(benchmark::State& état) {
    const Salle& s = fn_Salle();
    for (auto _ : état) {
        Registre registre;
        registre.charge_joueurs();
        registre.charge_cartes(s.fichierCartons);
        Partie p;
        const QStringList lignes = fn_LisFichierCartons(s.fichierCartons).value_or(s.cartes);
        p.Charge_Cartons(lignes, QStringLiteral("9999"), registre);
        p.Indexe_Fichier(lignes);
        benchmark::DoNotOptimize(p.fn_NbCartes());
    }
}
BENCHMARK(BM_ChargementDepuisLesFichiers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChargementDeLaPartie)->Unit(benchmark::kMillisecond);

// One number marked with its rank update, in the middle of a game (40 numbers already drawn).
void BM_UnTirageEtSesRangs(benchmark::State& état) {
    Partie p = fn_PartieChargée();
    p.Mode_Manuel();
    for (int n = 1; n <= 80; n += 2) p.pointe_cellule(n, 1, nullptr);
    int n = 2;
    for (auto _ : état) {
        p.pointe_cellule(n, 1, nullptr);
        état.PauseTiming();
        p.pointe_cellule(n, 2, [] { return true; });
        n = n >= 88 ? 2 : n + 2;
        état.ResumeTiming();
    }
}
BENCHMARK(BM_UnTirageEtSesRangs)->Unit(benchmark::kMicrosecond);

// A pre-draw in which every remaining number is tried and put back (phase 3 with two double quines).
void BM_PreTirageLePire(benchmark::State& état) {
    HasardFixe hasard(7);
    Installe_Hasard(&hasard);
    Partie base = fn_PartieChargée();
    // Draw in computer mode until the third phase, then take back numbers by hand until at most two
    // cards have two full rows: from then on every candidate of the pre-draw is put back.
    base.Prépare_TirageOrdinateur();
    while (base.Etape() < 3 && base.fn_ResteÀTirer()) base.Tirage();
    const QString suite = base.fn_SuiteTirage();
    base.Règle_Tirage(false, suite);
    for (int n : std::vector<int>(base.fn_Tirés()))
        if (base.fn_Liste(2).size() > 2) base.pointe_cellule(n, 2, [] { return true; });
    base.Règle_Tirage(true, suite);
    base.Règle_ÉviteExAequo(true);
    état.counters["candidats"] = static_cast<double>(suite.size() / 2);
    for (auto _ : état) {
        état.PauseTiming();
        Partie p = base;  // with its own sequence, as it stood
        état.ResumeTiming();
        benchmark::DoNotOptimize(p.Fn_PréTirage());
    }
    Installe_Hasard(nullptr);
}
BENCHMARK(BM_PreTirageLePire)->Unit(benchmark::kMillisecond);

void BM_PartieEntièreSansExAequo(benchmark::State& état) {
    HasardFixe hasard(11);
    Installe_Hasard(&hasard);
    const Partie base = fn_PartieChargée();
    for (auto _ : état) {
        état.PauseTiming();
        Partie p = base;
        p.Règle_ÉviteExAequo(true);
        p.Prépare_TirageOrdinateur();
        état.ResumeTiming();
        while (p.fn_ResteÀTirer()) p.Tirage();
        benchmark::DoNotOptimize(p.fn_Liste(3).size());
    }
    Installe_Hasard(nullptr);
}
BENCHMARK(BM_PartieEntièreSansExAequo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
