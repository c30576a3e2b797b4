// A console playing a game in a process of its own, to be killed while it plays:
//   essai_reprise <program folder> <card file> <avoid ties 0|1> <numbers to draw>
// It draws the numbers one by one through the console, writes "TIRE n" after each, "PRET" once the
// last is on the disk, and then waits to be killed. The clock and the generator are the tests' fixed ones.
#include "common/hasard.h"
#include "common/installation.h"
#include "game/grillelot.h"
#include "tests/support/TableauSimple.h"
#include "tests/support/pieces_console.h"
#include "tests/support/ports_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage : essai_reprise <dossier> <fichier de cartes> <ex-aequo 0|1> <tirages>\n");
        return 2;
    }
    Installe_BoîteMessages(&G_MessagesTest());
    Installe_Lanceur(&G_LanceurTest());
    Installe_Dialogues(&G_DialoguesTest());
    HasardFixe hasard(12345);
    Installe_Hasard(&hasard);
    HorlogeFixe horloge(QDateTime(QDate(2026, 12, 18), QTime(20, 30)));
    Installe_Horloge(&horloge);
    Calcule_Chemins(QString::fromLocal8Bit(argv[1]));
    Crée_DossiersDeTravail();

    Installe_FabriqueTableau(fn_NouveauTableauSimple);
    grillelot console;
    console.show();
    console.Choisis_Fichier(QString::fromLocal8Bit(argv[2]));
    fn_Pièces(console).coche_aequos->setChecked(argv[3][0] == '1');
    fn_Pièces(console).btn_commencer->click();
    const int tirages = std::atoi(argv[4]);
    for (int i = 1; i <= tirages; ++i) {
        console.Tirage();
        std::printf("TIRE %d\n", i);
        std::fflush(stdout);
    }
    console.Attends_Écritures();
    std::printf("PRET\n");
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}
