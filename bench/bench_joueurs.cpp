// Players and card owners of a large hall: loading both files, naming the owner of cards,
// a change in the pre-sale (one owner line replaced), the normalisation of a typed card list.
// Argument 0: the C locale; 1: French collation.
#include "cards/Carton.h"
#include "common/installation.h"
#include "common/texte.h"
#include "presale/joueurs.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

namespace {

// Times the player and owner registry on files of a fixed, seeded content. The first call to
// G_Salle sets the global paths and writes both files into a temporary folder that lasts until the
// program ends. The benchmarks that need the hall call it first, then set the locale, and only
// then fill a Registre through fn_Chargé, which also checks that no line was lost. Those that
// change the registry undo the change within the same iteration, so its size stays constant
// however many iterations run.
constexpr int k_Joueurs = 2000;
constexpr int k_Ventes = 5000;
constexpr int k_CartesParVente = 2;

QString fn_Clé(std::mt19937& g) {
    QString c;
    // Five letters is a length BM_RemplaceVente relies on when it cuts the key from the start of
    // an owner line.
    for (int k = 0; k < 5; ++k) c += QChar(u'A' + static_cast<int>(g() % 26));
    return c;
}

// A program folder with 2 000 players and 5 000 owner lines (10 000 cards sold), written once.
struct Salle {
    QTemporaryDir dossier;
    QString cartes;
    Salle() {
        Calcule_Chemins(dossier.path());
        Crée_DossiersDeTravail();
        QDir().mkpath(G_CheminCartons);
        std::mt19937 g(42);
        QStringList clés, joueurs, ventes;
        for (int i = 0; i < k_Ventes; ++i) clés << fn_Clé(g);
        // Players take the first 2000 keys, so each has an owner line, while the other 3000 sales
        // are drawn without a player of their own. The town code is 69 and three digits: i = 7
        // gives 69007.
        for (int i = 0; i < k_Joueurs; ++i)
            joueurs << QStringLiteral("NOM%1 Prénom\t%2 rue des Écoles\t69%3\tVilleurbanne\t%4")
                           .arg(g() % 100000)
                           .arg(i % 90)
                           .arg(i % 1000, 3, 10, QLatin1Char('0'))
                           .arg(clés[i]);
        int numéro = 0;
        for (int i = 0; i < k_Ventes; ++i) {
            QString l = clés[i];
            // The counter runs on across sales, so sale 3 gets 0006 and 0007 and no card is sold
            // twice.
            for (int k = 0; k < k_CartesParVente; ++k)
                l += u' ' + QStringLiteral("%1").arg(numéro++, 4, 10, QLatin1Char('0'));
            ventes << l;
        }
        // Shuffled separately, so a player and the matching sale no longer stand in the same order
        // in the two files.
        std::shuffle(joueurs.begin(), joueurs.end(), g);
        std::shuffle(ventes.begin(), ventes.end(), g);
        cartes = G_CheminCartons + QStringLiteral("Salle.dat");
        fn_ÉcrisLignes(fn_FichierJoueurs(), joueurs);
        fn_ÉcrisLignes(fn_FichierPropriétaires(cartes), ventes);
    }
};

Salle& G_Salle() {
    static Salle salle;
    return salle;
}

// A registry with both files of the hall loaded.
bool fn_Chargé(Registre& r) {
    // Reads the players before G_Salle() is reached below, so the caller must already have called
    // it for the paths to be set.
    r.charge_joueurs();
    r.charge_cartes(G_Salle().cartes);
    return r.fn_Joueurs().size() == k_Joueurs && r.fn_Propriétaires().size() == k_Ventes;
}

void Règle_Locale(const benchmark::State& état) {
    // The default locale holds for the whole process and outlasts the benchmark, so each one that
    // depends on it sets it again.
    QLocale::setDefault(état.range(0) ? QLocale(QLocale::French, QLocale::France) : QLocale::c());
}

}  // namespace

static void BM_ChargeJoueursEtPropriétaires(benchmark::State& état) {
    G_Salle();
    Règle_Locale(état);
    for (auto _ : état) {
        Registre r;
        if (!fn_Chargé(r)) état.SkipWithError("fichiers de la salle illisibles");
        benchmark::DoNotOptimize(r.fn_Propriétaires().size());
    }
}
BENCHMARK(BM_ChargeJoueursEtPropriétaires)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_AssocieNom10000(benchmark::State& état) {
    G_Salle();
    Règle_Locale(état);
    Registre r;
    if (!fn_Chargé(r)) return état.SkipWithError("fichiers de la salle illisibles");
    std::mt19937 g(3);
    // The draws below go from 0 to 14999 and fold back onto 10 000 numbers: 12345 becomes 2345, so
    // cards under 5000 come up twice as often.
    QStringList numéros;
    // Two cards out of three sold.
    for (int i = 0; i < 10000; ++i) numéros << QStringLiteral("%1").arg(g() % 15000 % 10000, 4, 10, QLatin1Char('0'));
    for (auto _ : état) {
        qsizetype total = 0;
        for (const QString& n : numéros) total += r.fn_AssocieNom(n).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_AssocieNom10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the pre-sale does when a player's cards change: the old line goes, the new one comes in.
static void BM_RemplaceVente(benchmark::State& état) {
    G_Salle();
    Règle_Locale(état);
    Registre r;
    if (!fn_Chargé(r)) return état.SkipWithError("fichiers de la salle illisibles");
    // A copy, which stays usable once the line has been taken out of the registry.
    const QString ligne = r.fn_Propriétaires()[k_Ventes / 2];
    for (auto _ : état) {
        r.SupprimeCarte_SiExiste(ligne.left(5));
        r.Ajoute_Vente(ligne);
    }
}
BENCHMARK(BM_RemplaceVente)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_AjouteJoueur(benchmark::State& état) {
    G_Salle();
    Règle_Locale(état);
    Registre r;
    if (!fn_Chargé(r)) return état.SkipWithError("fichiers de la salle illisibles");
    // The key ends the player's line, as in the hall's file, and is what the removal in the loop
    // searches for.
    const QString clé = r.fn_définisClé();
    const QString ligne = QStringLiteral("MARTIN Luc\t3 rue Haute\t69000\tLyon\t") + clé;
    for (auto _ : état) {
        r.Ajoute_Joueur(ligne);
        // Without this the list would grow by one player per iteration and the time would depend
        // on the iteration count.
        r.Supprime_SiExiste(clé);
    }
}
BENCHMARK(BM_AjouteJoueur)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_Clarifie200(benchmark::State& état) {
    Registre r;
    // Mixes single cards, double spaces, a range with spaces and one without; 154 also lies inside
    // 1-400. The registry is left empty, so no hall is needed.
    const QString saisi = QStringLiteral("154  1022  1145 - 1149 1-400");
    for (auto _ : état) benchmark::DoNotOptimize(r.fn_clarifie(saisi, QStringLiteral("KQZRB")));
}
BENCHMARK(BM_Clarifie200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
