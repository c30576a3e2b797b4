#include "app/demarrage.h"
#include "app/loto.h"
#include "board/Aspect.h"
#include "board/grille_controle.h"
#include "common/francais.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/messages_qt.h"
#include "common/zone_travail.h"
#include "game/grillelot.h"
#include "printing/Visionneuse.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char** argv) {
    Prépare_LocaleFrançaise();
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Quinola"));
    application.setApplicationVersion(QStringLiteral(QUINOLA_VERSION));
    // The desktop ties the windows to the menu entry, and shows its icon in the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.quinola.Quinola"));
    Parle_Français(application);
    MessagesQt messages;
    Installe_BoîteMessages(&messages);
    // Every window within its monitor's work area, whatever the desktop's font and scale.
    Installe_GardeZoneTravail();
    // Lists, reports and logs are read and printed in the program's own window.
    AfficheurQt afficheur;
    Installe_AfficheurFichiers(&afficheur);

    Calcule_Installation(QCoreApplication::applicationDirPath());
    // The lock lives in the program folder: outside a portable folder, that is made first.
    QDir().mkpath(G_CheminProgramme);
    const auto session = fn_PrendsSession(G_CheminProgramme);
    if (!session) return 0;
    QString erreur;
    if (!Crée_DossiersDeTravail(&erreur)) {
        fn_Message(QStringLiteral("Quinola"),
                   erreur + QStringLiteral("\r\nQuinola ne peut pas ranger vos fichiers et va se terminer."),
                   Icône::Erreur);
        return 1;
    }
    Répare_ÉcrituresInterrompues();
    application.setWindowIcon(QIcon::fromTheme(
        QStringLiteral("quinola"), QIcon(fn_FichierÀLire(G_CheminRessources + QStringLiteral("logo.png")))));

    // The console drives the real public board and opens the counter appearance window.
    Installe_FabriqueTableau([](ConsoleJeu& console, QWidget* parent) -> std::unique_ptr<TableauPublic> {
        return std::make_unique<grille_controle>(&console, parent);
    });
    Installe_OuvertureApparence([](QWidget* parent) {
        G_Transfert.clear();
        fn_OuvreApparence(nullptr, parent);
    });

    loto menu;
    // Closing the menu ends everything at once: the other windows go without their questions.
    QObject::connect(
        &menu, &loto::finDemandee, &application, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    menu.show();
    return application.exec();
}
