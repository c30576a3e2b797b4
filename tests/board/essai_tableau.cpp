// Looking at the board as the hall sees it, without the console: a stand-in console draws a few
// numbers through the real board, its timers and the real sound port. Run under Xvfb, for example
//   xvfb-run -a -s "+xinerama -screen 0 1280x800x24 -screen 1 1920x1080x24" essai_tableau <program folder>
// It prints where the board opened, then ends after the draws.
#include "app/globaux.h"
#include "common/messages_qt.h"
#include "game/Aspect.h"
#include "game/grille_controle.h"
#include "tests/board/console_factice.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    MessagesQt messages;
    Installe_BoîteMessages(&messages);
    if (argc < 2) {
        std::fprintf(stderr, "usage : essai_tableau <dossier du programme> [aspect]\n");
        return 2;
    }
    Calcule_Chemins(QString::fromLocal8Bit(argv[1]));
    if (argc > 2 && QByteArray(argv[2]) == "aspect") {
        Aspect fenêtre;
        return fenêtre.exec() == QDialog::Accepted ? 0 : 1;
    }
    G_TirageOrdinateur = true;
    G_SuiteTirage = QStringLiteral("451207");
    ConsoleFactice console;
    grille_controle tableau(&console);
    auto tire = [&] {
        const int n = G_SuiteTirage.left(2).toInt();
        G_SuiteTirage.remove(0, 2);
        console.Marque(n);
        G_Transfert = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        tableau.Active_Compteur();
    };
    tableau.Montre();
    QTimer::singleShot(500, [&] {
        std::printf("écrans : %d\n", int(QGuiApplication::screens().size()));
        for (QScreen* é : QGuiApplication::screens())
            std::printf("  %s %dx%d+%d+%d\n", qPrintable(é->name()), é->geometry().width(), é->geometry().height(),
                        é->geometry().x(), é->geometry().y());
        std::printf("tableau : %dx%d+%d+%d plein écran %d, sur %s\n", tableau.width(), tableau.height(), tableau.x(),
                    tableau.y(), int(tableau.isFullScreen()), qPrintable(tableau.screen()->name()));
        std::fflush(stdout);
        tire();
    });
    // Each time the board gives the draw button back, the next number; the end after the last one.
    QTimer surveillance;
    QObject::connect(&surveillance, &QTimer::timeout, [&] {
        if (tableau.minuterie->isActive() || tableau.minuterie2->isActive()) return;
        if (G_SuiteTirage.size() >= 2) {
            if (!tableau.btn_tirer->isEnabled()) return;
            tire();
            return;
        }
        std::printf("compteur : %s, derniers : %s\n", qPrintable(tableau.Etiq_Chiffres->text()),
                    qPrintable(tableau.Etiq_Derniers->text()));
        std::fflush(stdout);
        QTimer::singleShot(qEnvironmentVariableIntValue("QUINOLA_ESSAI_FIN"), &application, &QApplication::quit);
        surveillance.stop();
    });
    surveillance.start(50);
    return application.exec();
}
