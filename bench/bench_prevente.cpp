// The pre-sale of a large hall: 5 000 players, a card file of 10 000 cards of which 8 000 are owned.
// The coherence check, the purchase list, the summary and the export (these two with their file written); the import of a 5 000-line CSV
// file with its duplicate test; one buyer of 20 cards confirmed, both files written.
// Argument 0: the C locale; 1: French collation.
#include "cards/Carton.h"
#include "cards/lecture.h"
#include "common/installation.h"
#include "common/texte.h"
#include "presale/import.h"
#include "presale/prevente.h"
#include "presale/recapitulatif.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

namespace {

constexpr int k_Joueurs = 5000;
constexpr int k_Cartes = 10000;
constexpr int k_Vendues = 8000;
constexpr int k_Acheteurs = 4000;  // two cards each

QString fn_Clé(int i) {
    QString c;
    for (int k = 0; k < 5; ++k, i /= 26) c += QChar(u'A' + i % 26);
    return c;
}

struct Salle {
    QTemporaryDir dossier;
    QString cartes;
    QStringList lignesCartes;
    QString csv;
    Salle() {
        Calcule_Chemins(dossier.path());
        Crée_DossiersDeTravail();
        QDir().mkpath(G_CheminCartons);
        std::mt19937 g(42);
        QStringList joueurs, ventes;
        for (int i = 0; i < k_Joueurs; ++i)
            joueurs << QStringLiteral("NOM%1 Prénom\t%2 rue des Écoles\t69%3\tVilleurbanne\t%4")
                           .arg(g() % 100000)
                           .arg(i % 90)
                           .arg(i % 1000, 3, 10, QLatin1Char('0'))
                           .arg(fn_Clé(i));
        std::vector<int> numéros(k_Cartes);
        for (int n = 0; n < k_Cartes; ++n) numéros[static_cast<std::size_t>(n)] = n;
        std::shuffle(numéros.begin(), numéros.end(), g);
        for (int i = 0; i < k_Acheteurs; ++i)
            ventes << fn_Clé(i) + u' ' + fn_NuméroQuatreChiffres(numéros[static_cast<std::size_t>(2 * i)]) + u' ' +
                          fn_NuméroQuatreChiffres(numéros[static_cast<std::size_t>(2 * i + 1) % k_Vendues]);
        for (int n = 0; n < k_Cartes; ++n) {
            Carton c;
            c.numéro = n;
            for (int k = 1; k <= k_NbCases; k += 2) c.Règle_Case(k, 1 + (n + k) % 90);
            lignesCartes << fn_LigneCarton(c);
        }
        cartes = G_CheminCartons + QStringLiteral("Salle.dat");
        fn_ÉcrisLignes(cartes, lignesCartes);
        fn_ÉcrisLignes(fn_FichierJoueurs(), joueurs);
        fn_ÉcrisLignes(fn_FichierPropriétaires(cartes), ventes);
        // A spreadsheet export: a header, half of the names already known, quoted fields.
        QStringList lignes{QStringLiteral("Nom;Adresse;CP;Ville")};
        for (int i = 0; i < k_Joueurs; ++i)
            lignes << (i % 2 ? joueurs[i].section(u'\t', 0, 0) : QStringLiteral("\"NOUVEAU%1, Jean\"").arg(i)) +
                          QStringLiteral(";\"%1 rue Haute\";70100;Gray").arg(i % 50);
        csv = lignes.join(CRLF) + CRLF;
    }
};

Salle& G_Salle() {
    static Salle salle;
    return salle;
}

void Règle_Locale(const benchmark::State& état) {
    QLocale::setDefault(état.range(0) ? QLocale(QLocale::French, QLocale::France) : QLocale::c());
}

bool fn_Chargé(Registre& r) {
    r.charge_joueurs();
    r.charge_cartes(G_Salle().cartes);
    // The buyers confirmed by the last benchmark stay in the files.
    return r.fn_Joueurs().size() >= k_Joueurs && r.fn_Propriétaires().size() >= k_Acheteurs;
}

}  // namespace

static void BM_Cohérence(benchmark::State& état) {
    G_Salle();
    Règle_Locale(état);
    Registre r;
    if (!fn_Chargé(r)) return état.SkipWithError("fichiers de la salle illisibles");
    const QStringList numéros = fn_NumérosCartes(G_Salle().lignesCartes);
    for (auto _ : état)
        benchmark::DoNotOptimize(fn_LignesRapport(QDateTime::currentDateTime(), QStringLiteral("Salle.txt"),
                                                  fn_RapportCohérence(r, numéros)));
}
BENCHMARK(BM_Cohérence)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_ListeAchats(benchmark::State& état) {
    G_Salle();
    Règle_Locale(état);
    Registre r;
    if (!fn_Chargé(r)) return état.SkipWithError("fichiers de la salle illisibles");
    for (auto _ : état) benchmark::DoNotOptimize(fn_LignesAchats(fn_ListeAchats(r)));
}
BENCHMARK(BM_ListeAchats)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_Récapitulatif(benchmark::State& état) {
    G_Salle();
    Règle_Locale(état);
    Registre r;
    if (!fn_Chargé(r)) return état.SkipWithError("fichiers de la salle illisibles");
    for (auto _ : état)
        if (!fn_ÉcrisLignes(G_CheminTemp + k_FichierRécapitulatif, fn_Récapitulatif(G_Salle().lignesCartes, r)))
            return état.SkipWithError("temp/ inaccessible");
}
BENCHMARK(BM_Récapitulatif)->Arg(0)->Unit(benchmark::kMillisecond);

static void BM_Export(benchmark::State& état) {
    G_Salle();
    for (auto _ : état)
        if (!fn_ÉcrisLignes(G_CheminTemp + k_FichierExport,
                            fn_ExportImprimeur(G_Salle().lignesCartes, QStringLiteral("Coopérative - Brunval"))))
            return état.SkipWithError("temp/ inaccessible");
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

// Decoding, reading the records and adding the new players, half of the names refused as known.
static void BM_ImportCSV5000(benchmark::State& état) {
    G_Salle();
    Règle_Locale(état);
    Registre chargé;
    if (!fn_Chargé(chargé)) return état.SkipWithError("fichiers de la salle illisibles");
    const QByteArray octets = fn_EncodeAnsi(G_Salle().csv);
    const Séparateurs pointVirgule{false, false, true};
    for (auto _ : état) {
        Registre r = chargé;
        const RésultatImport résultat =
            fn_ImporteJoueurs(r, fn_Enregistrements(fn_DécodeImport(octets), pointVirgule), true, {});
        if (résultat.ajoutés != k_Joueurs / 2) état.SkipWithError("importation incomplète");
        benchmark::DoNotOptimize(r.fn_Joueurs().size());
    }
}
BENCHMARK(BM_ImportCSV5000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One buyer of 20 cards confirmed: the player line and the owner line replaced, both files written.
static void BM_AjouteAcheteur20Cartes(benchmark::State& état) {
    G_Salle();
    Règle_Locale(état);
    Registre r;
    if (!fn_Chargé(r)) return état.SkipWithError("fichiers de la salle illisibles");
    const QString clé = r.fn_définisClé();
    const QString ligne = QStringLiteral("MARTIN Luc\t3 rue Haute\t69000\tLyon\t") + clé;
    const QString vente = r.fn_clarifie(QStringLiteral("9980-9999"), clé).ligne;
    QString erreur;
    for (auto _ : état)
        if (!fn_EnregistreAcheteur(r, G_Salle().cartes, clé, ligne, vente, &erreur))
            return état.SkipWithError(erreur.toStdString().c_str());
}
BENCHMARK(BM_AjouteAcheteur20Cartes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The notice under the card entry, worked out at each key typed: 200 cards (the most a line holds) against
// the 10 000 cards of the file and the 8 000 owned.
static void BM_AvisSaisie200Cartes(benchmark::State& état) {
    G_Salle();
    Règle_Locale(état);
    Registre r;
    if (!fn_Chargé(r)) état.SkipWithError("salle incomplète");
    const QStringList numéros = fn_NumérosCartes(G_Salle().lignesCartes);
    const QSet<QString> fichier(numéros.cbegin(), numéros.cend());
    const QString saisi = QStringLiteral("9850-10049");  // 150 in the file, 50 beyond it
    for (auto _ : état) {
        const QStringList cartes = fn_LisVente(r.fn_clarifie(saisi, QStringLiteral("ZZZZZ")).ligne).cartes;
        benchmark::DoNotOptimize(fn_TexteAvis(fn_AvisCartes(r, fichier, cartes, QStringLiteral("ZZZZZ"))));
    }
}
BENCHMARK(BM_AvisSaisie200Cartes)->Arg(0)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
