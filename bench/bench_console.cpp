// The console window loading a game of 10 000 cards, half of them sold: from the click on "Commencer le
// tirage" until the window has shown the loaded lists. Run with accessibility off and on (accessibilité:1
// activates Qt's accessibility as an assistive technology does; under a desktop session with the
// accessibility bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 also connects the real bridge).
#include "bench/dossier_bench.h"
#include "bench/foule.h"
#include "board/grille_controle.h"
#include "board/son.h"
#include "cards/Carton.h"
#include "cards/generation.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/texte.h"
#include "diffusion/internet.h"
#include "game/grillelot.h"
#include "presale/joueurs.h"
#include "tests/support/TableauSimple.h"
#include "tests/support/courtier_mqtt.h"
#include "tests/support/partie_interrompue.h"
#include "tests/support/pieces_console.h"

#include <benchmark/benchmark.h>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

namespace {

constexpr int k_Cartes = 10000;

// Every question answered "Non", every message acknowledged: nothing stops the load.
class MessagesNon final : public BoîteMessages {
public:
    Réponse fn_Montre(const QString&, const QString&, Icône, Boutons boutons) override {
        return boutons == Boutons::Ok ? Réponse::Ok : Réponse::Non;
    }
};

// The hall: the card file, the players and the owners of one card in two.
void Prépare_Salle() {
    Signatures existantes;
    const Génération g = fn_GénèreCartons(0, k_Cartes - 1, false, existantes);
    fn_ÉcrisLignes(G_CheminCartons + QStringLiteral("Salle.dat"), g.lignes);
    QStringList joueurs, ventes;
    for (int v = 0; v < k_Cartes / 2; ++v) {
        QString clé;
        for (int j = 0, x = v; j < 5; ++j, x /= 26) clé += QChar(u'A' + x % 26);
        joueurs << QStringLiteral("Joueur %1\t%1 rue des Lilas\t70000\tBrunval\t").arg(v) + clé;
        ventes << clé + u' ' + fn_NuméroQuatreChiffres(2 * v) + u' ' + fn_NuméroQuatreChiffres(2 * v + 1);
    }
    std::sort(joueurs.begin(), joueurs.end());
    std::sort(ventes.begin(), ventes.end());
    fn_ÉcrisLignes(fn_FichierJoueurs(), joueurs);
    fn_ÉcrisLignes(fn_FichierPropriétaires(G_CheminCartons + QStringLiteral("Salle.dat")), ventes);
}

void BM_ConsoleChargePartie(benchmark::State& état) {
    QAccessible::setActive(état.range(0) != 0);
    for (auto _ : état) {
        état.PauseTiming();
        auto console = std::make_unique<grillelot>();
        console->show();
        console->Choisis_Fichier(QStringLiteral("Salle.dat"));
        QApplication::processEvents();
        état.ResumeTiming();
        console->Commence();
        // The window shows the game: layouts, the views' rows and the paint of what is on screen.
        QApplication::processEvents();
        console->repaint();
        état.PauseTiming();
        const int chargées = console->fn_Partie().fn_NbCartes();
        console.reset();
        QApplication::processEvents();
        état.ResumeTiming();
        if (chargées != k_Cartes) {
            état.SkipWithError(QStringLiteral("%1 cartes chargées").arg(chargées).toUtf8().constData());
            break;
        }
    }
    état.SetItemsProcessed(état.iterations() * k_Cartes);
}
BENCHMARK(BM_ConsoleChargePartie)->Arg(0)->Arg(1)->ArgName("accessibilité")->Unit(benchmark::kMillisecond);

// Taking up a game cut short in the same hall, 40 or 80 numbers drawn with ties avoided: from the operator's
// "Oui" until the window has shown the game again (lists, grid, counters painted).
class MessagesReprise final : public BoîteMessages {
public:
    std::chrono::steady_clock::time_point oui;
    Réponse fn_Montre(const QString&, const QString&, Icône icône, Boutons boutons) override {
        if (icône == Icône::Question && boutons == Boutons::OuiNon) {
            oui = std::chrono::steady_clock::now();
            return Réponse::Oui;
        }
        return boutons == Boutons::Ok ? Réponse::Ok : Réponse::Non;
    }
};

// A spoken number takes its time: "le numéro" and the number, about half a second each.
class SonParlé final : public Son {
public:
    void Joue_Wav(const QString&, bool attendre) override {
        if (attendre) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    void Joue_Mp3(const QString&, int, int) override {}
};

void BM_ConsoleReprendPartie(benchmark::State& état) {
    MessagesReprise messages;
    Installe_BoîteMessages(&messages);
    // The real public board, its numbers spoken as in the hall.
    SonParlé son;
    Installe_Son(&son);
    fn_ÉcrisTexte(G_CheminRessources + QStringLiteral("apparence.txt"), QStringLiteral("[LECTURE]1\r\n[MP3]0\r\n"));
    QDir().mkpath(G_CheminSons);
    for (int n = 0; n <= 90; ++n)
        fn_ÉcrisOctets(
            G_CheminSons + (n == 0 ? QStringLiteral("lenumero") : fn_DeuxChiffres(n)) + QStringLiteral(".wav"),
            QByteArray("RIFF"));
    Installe_FabriqueTableau([](ConsoleJeu& console, QWidget* parent) -> std::unique_ptr<TableauPublic> {
        return std::make_unique<grille_controle>(&console, parent);
    });
    const int numéros = static_cast<int>(état.range(0));
    fn_InterromptPartie(QStringLiteral("Salle.dat"), numéros);
    for (auto _ : état) {
        auto console = std::make_unique<grillelot>();
        console->show();
        QApplication::processEvents();
        console->repaint();
        const auto fin = std::chrono::steady_clock::now();
        état.SetIterationTime(std::chrono::duration<double>(fin - messages.oui).count());
        if (static_cast<int>(console->fn_Partie().fn_Tirés().size()) != numéros) {
            état.SkipWithError("partie non reprise");
            break;
        }
        console.reset();  // dropped without closing: the same game is taken up again
        QApplication::processEvents();
    }
    état.counters["accessibilité"] = QAccessible::isActive() ? 1 : 0;
    Installe_FabriqueTableau(fn_NouveauTableauSimple);
    Installe_Son(nullptr);
}
BENCHMARK(BM_ConsoleReprendPartie)
    ->Arg(40)
    ->Arg(80)
    ->ArgName("numéros")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One draw in the same hall, from the click until the window has shown the number, with the disk as it
// is here (retard_ms:0) or as slow as a USB key whose every sync takes 100 ms (three syncs per draw:
// retard_ms:300 holds the writer's thread that long before each pass). Between two draws the writes of
// the last one are left to finish, as the operator's pace leaves them.
void BM_ConsoleTirage(benchmark::State& état) {
    const auto retard = std::chrono::milliseconds(état.range(0));
    auto console = std::make_unique<grillelot>();
    console->show();
    console->Choisis_Fichier(QStringLiteral("Salle.dat"));
    console->Commence();
    console->fn_Écrivain().Règle_AvantPassage([retard] { std::this_thread::sleep_for(retard); });
    QApplication::processEvents();
    for (auto _ : état) {
        fn_Pièces(*console).Btn_Tirer->click();
        QApplication::processEvents();
        console->repaint();
        état.PauseTiming();
        console->Attends_Écritures();
        état.ResumeTiming();
    }
    console->fn_Écrivain().Règle_AvantPassage({});
    console.reset();
    QApplication::processEvents();
}
BENCHMARK(BM_ConsoleTirage)->Arg(0)->Arg(300)->ArgName("retard_ms")->Iterations(30)->Unit(benchmark::kMillisecond);

// The same draw with the game published to a broker (Debian's mosquitto with the guide's configuration on
// 127.0.0.1): internet:0 unticked, 1 the broker up, 2 the broker stalled (SIGSTOP, it answers nothing),
// 3 the broker stopped (nothing listens), 4 the broker up with 10 000 players' pages subscribed. The draw
// never waits on the broker: the five should not differ. With the pages, the time from the click to each
// page's snapshot: p50 and p95 as counters.
constexpr int k_PagesÀDistance = 10000;

// The sequence of the snapshot the broker keeps for late joiners, 0 when it keeps none yet.
quint64 fn_SéquenceRetenue(const CourtierMQTT& courtier) {
    ClientMQTT témoin(courtier.portClair);
    const QByteArray sujet = (CourtierMQTT::k_Racine + "/etat").toUtf8();
    if (témoin.fn_Connecte() != 0 || !témoin.fn_Abonne(sujet)) return 0;
    const auto m = témoin.fn_Attends(
        sujet, [](const ClientMQTT::Message&) { return true; }, std::chrono::seconds(2));
    if (!m) return 0;
    return static_cast<quint64>(
        QJsonDocument::fromJson(m->contenu).object().value(QStringLiteral("sequence")).toInteger());
}

void BM_ConsoleTirageInternet(benchmark::State& état) {
    const int cas = static_cast<int>(état.range(0));
    CourtierMQTT courtier;
    auto console = std::make_unique<grillelot>();
    console->show();
    console->Choisis_Fichier(QStringLiteral("Salle.dat"));
    console->Commence();
    if (cas > 0) {
        RéglagesInternet r = courtier.fn_RéglagesConsole();
        console->Applique_Internet(r, true);
        for (int i = 0; i < 200 && console->fn_Diffuseur()->fn_État().lien != LienInternet::Connecté; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (cas == 2) courtier.Suspends();
    if (cas == 3) courtier.Arrête();
    std::unique_ptr<FouleMQTT> pages;
    quint64 séquence = 0;
    if (cas == 4) {
        séquence = fn_SéquenceRetenue(courtier);
        pages = std::make_unique<FouleMQTT>(courtier.portClair, (CourtierMQTT::k_Racine + "/etat").toUtf8(),
                                            k_PagesÀDistance);
        if (!pages->fn_Prête(std::chrono::seconds(180))) {
            état.SkipWithError(pages->erreur.toStdString().c_str());
            return;
        }
    }
    QApplication::processEvents();
    std::vector<double> délais;
    for (auto _ : état) {
        if (pages) pages->Attends(séquence + 1);
        const auto départ = std::chrono::steady_clock::now();
        fn_Pièces(*console).Btn_Tirer->click();
        QApplication::processEvents();
        console->repaint();
        état.PauseTiming();
        console->Attends_Écritures();
        if (pages) {
            const std::vector<double> d = pages->fn_Délais(départ, std::chrono::seconds(20));
            if (d.empty()) {
                état.SkipWithError(pages->erreur.toStdString().c_str());
                état.ResumeTiming();
                break;
            }
            délais.insert(délais.end(), d.begin(), d.end());
            séquence = pages->plusHauteSéquence;
        }
        état.ResumeTiming();
    }
    if (pages) {
        état.counters["p50_ms"] = fn_Centile(délais, 0.50);
        état.counters["p95_ms"] = fn_Centile(délais, 0.95);
    }
    courtier.Reprends();
    pages.reset();
    console.reset();
    QApplication::processEvents();
}
BENCHMARK(BM_ConsoleTirageInternet)
    ->DenseRange(0, 4)
    ->ArgName("internet")
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Lève_LimiteDescripteurs();
    MessagesNon messages;
    Installe_BoîteMessages(&messages);
    QTemporaryDir dossier;
    Prépare_DossierBanc(dossier);
    HasardFixe hasard{2026};
    Installe_Hasard(&hasard);
    Installe_FabriqueTableau(fn_NouveauTableauSimple);
    Prépare_Salle();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
