// Renouvo, the updater of the installation: downloads the publisher's update archives and installs them.
#include "common/fichiers.h"
#include "common/francais.h"
#include "common/messages.h"
#include "common/messages_qt.h"
#include "common/zone_travail.h"
#include "updater/Depart_MAJ.h"
#include "updater/chemins_maj.h"
#include "updater/installeur.h"

#include <QApplication>

int main(int argc, char** argv) {
    Prépare_LocaleFrançaise();
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Renouvo"));
    application.setApplicationVersion(QStringLiteral(QUINOLA_VERSION));
    Parle_Français(application);
    MessagesQt messages;
    // Only the address is handed over, so the object stays a local of main; declared before the
    // window, it is destroyed after it.
    Installe_BoîteMessages(&messages);
    Installe_GardeZoneTravail();

    // applicationDirPath() needs the QApplication built above.
    Calcule_CheminsMAJInstallés(QCoreApplication::applicationDirPath());
    QString erreur;
    // A failure here ends the run with code 1 before the window exists; otherwise the exit code is
    // the event loop's.
    if (!fn_PrépareDossiersMAJ(&erreur)) {
        fn_Message(QStringLiteral("Programmes Soravel - Mises à jour"),
                   erreur + QStringLiteral("\r\nLes mises à jour ne peuvent pas être installées."), Icône::Erreur);
        return 1;
    }

    // Lives on main's stack, so it is destroyed once exec() returns.
    Depart_MAJ fenêtre;
    fenêtre.show();
    return application.exec();
}
