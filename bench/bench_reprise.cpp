// Taking up a game cut short, in a full hall: 10 000 cards, 5 000 owners, 80 numbers drawn with ties
// avoided. What the console does between the operator's Yes and the game shown again: the history
// folder examined (state, history, card file and its signature), players, owners and cards loaded,
// the history replayed. And the state file written after every draw.
#include "cards/Carton.h"
#include "cards/verification.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/texte.h"
#include "game/partie.h"
#include "game/reprise.h"
#include "presale/joueurs.h"
#include "tests/support/cartes_test.h"
#include "tests/support/partie_interrompue.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QTemporaryDir>

namespace {

struct Salle {
    QTemporaryDir dossier;
    QString historique;
    ÉtatPartie état;
};

const Salle& fn_Salle() {
    static const Salle& salle = *[] {
        auto* s = new Salle;
        Calcule_Chemins(s->dossier.path());
        Crée_DossiersDeTravail();
        QDir().mkpath(G_CheminCartons);
        const QStringList cartes = fn_CartesAuHasard(10000, 2026, 0);
        const QString fichier = G_CheminCartons + QStringLiteral("Salle.dat");
        fn_ÉcrisLignes(fichier, cartes);
        QStringList joueurs, ventes;
        for (int v = 0; v < 5000; ++v) {
            QString clé;
            for (int j = 0, x = v; j < 5; ++j, x /= 26) clé += QChar(u'A' + x % 26);
            joueurs << QStringLiteral("Joueur %1\t%1 rue des Lilas\t70000\tBrunval\t").arg(v) + clé;
            ventes << clé + u' ' + fn_NuméroQuatreChiffres(2 * v) + u' ' + fn_NuméroQuatreChiffres(2 * v + 1);
        }
        fn_ÉcrisLignes(fn_FichierJoueurs(), joueurs);
        fn_ÉcrisLignes(fn_FichierPropriétaires(fichier), ventes);

        static HasardFixe hasard(7);
        Installe_Hasard(&hasard);
        PartieInterrompue partie = fn_InterromptPartie(QStringLiteral("Salle.dat"), 80);
        s->historique = partie.historique;
        s->état = std::move(partie.état);
        return s;
    }();
    return salle;
}

void BM_RepriseDe80NumérosAvec10000Cartes(benchmark::State& état) {
    fn_Salle();
    for (auto _ : état) {
        const Reprise r = fn_ExamineReprise();
        if (r.cas != Reprise::Cas::Possible) état.SkipWithError("reprise impossible");
        Registre registre;
        registre.charge_joueurs();
        registre.charge_cartes(G_CheminCartons + r.état.fichierCartons);
        Partie p;
        // The cards read and checked as the console does.
        const QStringList lignes =
            fn_VérifieCartes(fn_LisFichierCartons(G_CheminCartons + r.état.fichierCartons).value_or(QStringList()))
                .lignes;
        p.Charge_Cartons(lignes, r.état.dernière, registre);
        p.Indexe_Fichier(lignes);
        Rejoue_Partie(p, r.état, r.historique);
        benchmark::DoNotOptimize(p.fn_Liste(1).size());
    }
}
BENCHMARK(BM_RepriseDe80NumérosAvec10000Cartes)->Unit(benchmark::kMillisecond);

// The replay alone, on cards already loaded.
void BM_RejeuSeul(benchmark::State& état) {
    fn_Salle();
    const Reprise r = fn_ExamineReprise();
    Partie p;
    p.Charge_Cartons(*fn_LisFichierCartons(G_CheminCartons + r.état.fichierCartons), r.état.dernière, Registre{});
    for (auto _ : état) {
        état.PauseTiming();
        p.Recommence();
        état.ResumeTiming();
        Rejoue_Partie(p, r.état, r.historique);
        benchmark::DoNotOptimize(p.fn_Liste(1).size());
    }
}
BENCHMARK(BM_RejeuSeul)->Unit(benchmark::kMillisecond);

// The state file written after each draw.
void BM_ÉcritureDeLÉtat(benchmark::State& état) {
    const Salle& s = fn_Salle();
    for (auto _ : état) benchmark::DoNotOptimize(Sauve_État(s.historique, s.état));
}
BENCHMARK(BM_ÉcritureDeLÉtat)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
