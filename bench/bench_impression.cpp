// Printing 10 000 cards six to a landscape sheet into a PDF file: through the print surface of the
// program (card pass over the card file, the six-card layout), through the whole window, and a plain
// QPdfWriter loop drawing the same 27 boxes and 15 numbers per card as the yardstick. The counters give
// the size of the file written and, for the window, how often the current card number was repainted.
#include "bench/messages_bench.h"
#include "cards/Carton.h"
#include "common/installation.h"
#include "common/lanceur.h"
#include "common/messages.h"
#include "common/routines.h"
#include "common/texte.h"
#include "printing/ImprimerCartes.h"
#include "printing/choix_imprimante.h"
#include "printing/feuilles.h"
#include "printing/impression.h"
#include "printing/imprimante_qt.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

namespace {

// Measures one job at three levels, on cards drawn once from a fixed seed: a bare painter loop,
// the sheet layout, and a click in the real window. The painter loop takes the cards from memory;
// the other two read the file that fn_FichierCartes writes from those same cards. The window works
// with an installed printer, printer choice, message box and launcher, so these must be in place
// before the click, and the ones local to a benchmark are withdrawn before they are destroyed.
constexpr int k_NbCartes = 10000;
// The surface run passes this line directly; the window gets it from the association file that
// main writes, so both must use this one constant.
const QString k_LigneTirage = QStringLiteral("Tirage du loto - carte n° #");
QTemporaryDir* g_Dossier = nullptr;

// The PDF is not opened in a viewer.
class LanceurMuet final : public Lanceur {
public:
    // Like the two answers below, a constant that ignores its arguments, so no outside program
    // starts during a timed run.
    int fn_OuvreDocument(const QString&, const ÉchecLancement&) override { return 42; }
    QString fn_ProgrammeAssocié(const QString&) override { return {}; }
    bool fn_OuvreAvecProgramme(const QString&, const QString&, const ÉchecLancement&) override { return true; }
};

// Accepts at once and leaves the printer as it is, so the output file set by the benchmark stays
// in force and nobody has to answer a dialog inside the timed loop.
class ChoixOui final : public ChoixImprimante {
public:
    bool fn_Choisis(QWidget*, Imprimante&, int, const DessinAperçu&) override { return true; }
};

// 15 numbers a card, five a row, at most one number of a column per row.
std::vector<Carton> fn_Cartes() {
    std::mt19937 hasard(2026);
    std::vector<Carton> cartes;
    for (int n = 0; n < k_NbCartes; ++n) {  // 0000 to 9999
        Carton c;
        c.numéro = n;
        for (int r = 1; r <= 3; ++r) {
            std::array<int, 9> colonnes{0, 1, 2, 3, 4, 5, 6, 7, 8};
            // Taking the first five of nine shuffled columns gives five different ones without
            // having to redraw.
            std::shuffle(colonnes.begin(), colonnes.end(), hasard);
            for (int i = 0; i < 5; ++i) {
                const int col = colonnes[static_cast<std::size_t>(i)] + 1;
                const int bas = fn_PremierDeColonne(col), haut = fn_DernierDeColonne(col);
                // The + 1 makes the upper bound reachable: for a column from 10 to 19 the
                // remainder is taken by 10 and adds 0 to 9.
                c.Règle_Case(fn_IndiceCase(r, col),
                             bas + static_cast<int>(hasard() % static_cast<unsigned>(haut - bas + 1)));
            }
        }
        cartes.push_back(c);
    }
    return cartes;
}

const std::vector<Carton>& fn_CartesBench() {
    // Built at the first call, which the benchmarks make before their timed loops, so drawing the
    // cards is never part of a figure.
    static const std::vector<Carton> cartes = fn_Cartes();
    return cartes;
}

QString fn_FichierCartes() {
    static const QString chemin = [] {
        QStringList lignes;
        for (const Carton& c : fn_CartesBench()) lignes << fn_LigneCarton(c);
        const QString f = G_CheminCartons + QStringLiteral("bench.dat");
        if (!fn_ÉcrisLignes(f, lignes)) std::abort();
        return f;
    }();
    return chemin;
}

void BM_ImprimanteSixCartes(benchmark::State& état) {
    const QString fichier = fn_FichierCartes();
    const QString pdf = G_CheminTemp + QStringLiteral("bench_imprimante.pdf");
    for (auto _ : état) {
        ImprimanteQt imprimante;
        imprimante.Règle_FichierSortie(pdf);
        imprimante.Règle_Orientation(Orientation::Paysage);
        FeuilleCartes feuille(imprimante, DispositionFeuille::SixCartes, fn_LibelléAssociation(), k_LigneTirage);
        const ParcoursCartes p = fn_ParcoursCartes(
            fichier,
            [] {
                return std::pair{0, 9999};
            },
            {}, [&](const Carton& c) { feuille.Imprime(c); });
        QString erreur;
        // The document is closed inside the timed loop, and only if the card pass succeeded.
        if (!p.ok || !imprimante.fn_TermineDocument(&erreur)) {
            état.SkipWithError((p.erreur + erreur).toLocal8Bit().constData());
            break;
        }
    }
    état.counters["Mo"] = static_cast<double>(QFileInfo(pdf).size()) / 1e6;
}

void BM_FenêtreSixCartes(benchmark::State& état) {
    // Called for its effect: bench.dat has to exist before the window opens, or the search in its
    // file list finds nothing and first() has no item to return.
    fn_FichierCartes();
    const QString pdf = G_CheminTemp + QStringLiteral("bench_fenetre.pdf");
    ChoixOui choix;
    Installe_ChoixImprimante(&choix);
    int repeints = 0;
    for (auto _ : état) {
        ImprimanteQt imprimante;
        imprimante.Règle_FichierSortie(pdf);
        Installe_Imprimante(&imprimante);
        ImprimerCartes fenêtre;
        fenêtre.show();
        const auto trouvés = fenêtre.Liste_fichiers->findItems(QStringLiteral("bench.dat"), Qt::MatchExactly);
        fenêtre.Choisis_Fichier(trouvés.first());
        int vus = 0;
        QString dernier;
        // Counts the distinct numbers the label showed while the job ran, as the events are processed.
        struct Compteur : QObject {
            QLabel* l;
            QString* d;
            int* n;
            // A zero timer fires when the event loop has nothing else waiting, so the label is
            // looked at only while the job lets events run. Two changes between two looks count as
            // one.
            Compteur(QLabel* l_, QString* d_, int* n_) : l(l_), d(d_), n(n_) { startTimer(0); }
            void timerEvent(QTimerEvent*) override {
                if (l->text() != *d) {
                    *d = l->text();
                    ++*n;
                }
            }
        };
        Compteur compteur(fenêtre.etiqu_courant, &dernier, &vus);
        // click() runs the connected slots before it returns, so vus is read after they have
        // finished.
        fenêtre.btn_imprimer6->click();
        repeints = vus;
        // The printer belongs to this iteration, so the global pointer is cleared before it goes
        // out of scope.
        Installe_Imprimante(nullptr);
    }
    Installe_ChoixImprimante(nullptr);
    état.counters["Mo"] = static_cast<double>(QFileInfo(pdf).size()) / 1e6;
    état.counters["repeints"] = repeints;
}

// The yardstick: the same boxes and numbers straight on a QPdfWriter.
void BM_QPdfWriterSimple(benchmark::State& état) {
    const QString pdf = G_CheminTemp + QStringLiteral("bench_simple.pdf");
    const auto& cartes = fn_CartesBench();
    for (auto _ : état) {
        QPdfWriter écrivain(pdf);
        // Page size and orientation are set before the painter starts, so that they apply to the
        // first page too.
        écrivain.setPageSize(QPageSize(QPageSize::A4));
        écrivain.setPageOrientation(QPageLayout::Landscape);
        QPainter p(&écrivain);
        QFont police(QStringLiteral("Arial"));
        police.setBold(true);
        police.setPointSizeF(24);
        p.setFont(QFont(police, &écrivain));
        p.setPen(QPen(Qt::black, 2));
        // Converts from 1440 units an inch to device dots: at 1200 dots an inch, u is about 0.83.
        const double u = écrivain.resolution() / 1440.0;
        for (std::size_t i = 0; i < cartes.size(); ++i) {
            const int s = static_cast<int>(i % 6);
            // The painter has already opened the first page, so card 0 asks for none. The 10 000
            // cards take 1667 pages, the last one holding four.
            if (s == 0 && i > 0) écrivain.newPage();
            // Slots 0 to 2 go down the left half and 3 to 5 down the right: slot 4 starts at 8200
            // across and 160 + 3800 = 3960 down.
            const double x0 = (s < 3 ? 160 : 8200) * u, y0 = (160 + (s % 3) * 3800) * u;
            for (int k = 1; k <= k_NbCases; ++k) {
                // Boxes are 770 wide every 850, so column 9 ends at 80 + 6800 + 770 = 7650 from
                // the card's left edge, short of the 8040 between the two halves.
                const QRectF r(x0 + (80 + (fn_ColonneDeCase(k) - 1) * 850) * u,
                               y0 + (140 + (fn_LigneDeCase(k) - 1) * 1150) * u, 770 * u, 840 * u);
                const int n = cartes[i].fn_Case(k);
                // Zero marks an empty box. The grey goes down before the outline, which it would
                // otherwise partly cover.
                if (n == 0) p.fillRect(r, QColor(192, 192, 192));
                p.drawRect(r);
                // The point given to drawText is the baseline, hence 600 below the top of a box
                // 840 high.
                if (n != 0) p.drawText(r.topLeft() + QPointF(100 * u, 600 * u), QString::number(n));
            }
        }
        p.end();
    }
    état.counters["Mo"] = static_cast<double>(QFileInfo(pdf).size()) / 1e6;
}

}  // namespace

BENCHMARK(BM_QPdfWriterSimple)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImprimanteSixCartes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FenêtreSixCartes)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTemporaryDir dossier;
    g_Dossier = &dossier;
    Calcule_Chemins(dossier.path());
    Crée_DossiersDeTravail();
    QDir().mkpath(G_CheminCartons);
    QDir().mkpath(G_CheminRessources);
    // The window prints the same two lines as the surface alone.
    if (!fn_ÉcrisLignes(fn_FichierAssociation(),
                        {QStringLiteral("[NOM]") + k_LibelléParDéfaut, QStringLiteral("[LIBELLE]") + k_LigneTirage}))
        return 1;
    MessagesOui messages;
    // This object and the launcher below live in main, so the installed pointers stay valid
    // through the last benchmark.
    Installe_BoîteMessages(&messages);
    LanceurMuet lanceur;
    Installe_Lanceur(&lanceur);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
