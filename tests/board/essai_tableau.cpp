// Looking at the board as the hall sees it, without the console: a stand-in console draws a few
// numbers through the real board, its timers and the real sound port. Run under Xvfb, for example
//   xvfb-run -a -s "+xinerama -screen 0 1280x800x24 -screen 1 1920x1080x24" essai_tableau <program folder>
// It prints where the board opened, then ends after the draws.
#include "board/Aspect.h"
#include "board/grille_controle.h"
#include "board/son.h"
#include "board/son_qt.h"
#include "common/installation.h"
#include "common/messages_qt.h"
#include "tests/support/console_factice.h"

#include <QApplication>
#include <QElapsedTimer>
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
    if (argc > 2 && QByteArray(argv[2]) == "son") {
        // How long the WAV announcement of 42 and the waited-for tick hold the window.
        Installe_SonQtSiAucun();
        QElapsedTimer chrono;
        chrono.start();
        for (int n : {42, 43, 42}) {
            Annonce_Numéro(n);
            std::printf("annonce WAV de %d : %lld ms\n", n, static_cast<long long>(chrono.restart()));
        }
        Joue_Tic(true);
        std::printf("tic attendu : %lld ms\n", static_cast<long long>(chrono.restart()));
        Joue_Mp3(G_CheminSons + QStringLiteral("42.mp3"), 100, 100);
        std::printf("annonce MP3 (sans attendre) : %lld ms\n", static_cast<long long>(chrono.restart()));
        return 0;
    }
    if (argc > 2 && QByteArray(argv[2]) == "aspect") {
        Aspect fenêtre;
        return fenêtre.exec() == QDialog::Accepted ? 0 : 1;
    }
    ConsoleFactice console;
    console.suite = QStringLiteral("451207");
    grille_controle tableau(&console);
    auto tire = [&] {
        const int n = console.suite.left(2).toInt();
        console.suite.remove(0, 2);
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
        // Timers still run while a sound plays to its end: wait for the number to be on the last line.
        if (tableau.minuterie->isActive() || tableau.minuterie2->isActive()) return;
        if (!console.tirés.isEmpty() && !tableau.Etiq_Derniers->text().startsWith(
                                            QStringLiteral("%1").arg(console.tirés.first(), 2, 10, QLatin1Char('0'))))
            return;
        if (console.suite.size() >= 2) {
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
