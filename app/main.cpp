#include "app/demarrage.h"
#include "app/loto.h"
#include "board/Aspect.h"
#include "board/grille_controle.h"
#include "common/francais.h"
#include "common/installation.h"
#include "common/messages_qt.h"
#include "game/grillelot.h"
#include "printing/Visionneuse.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Quinola"));
    application.setApplicationVersion(QStringLiteral(QUINOLA_VERSION));
    Parle_Français(application);
    MessagesQt messages;
    Installe_BoîteMessages(&messages);
    // Lists, reports and logs are read and printed in the program's own window.
    AfficheurQt afficheur;
    Installe_AfficheurFichiers(&afficheur);

    const QString dossier = QCoreApplication::applicationDirPath();
    const auto session = fn_PrendsSession(dossier);
    if (!session) return 0;
    Calcule_Chemins(dossier);
    Crée_DossiersDeTravail();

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
