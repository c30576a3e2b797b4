#include "updater/chemins_maj.h"

#include "common/hasard.h"
#include "common/installation.h"

#include <QDir>

QString G_CheminFTP;
QString G_CheminMAJ;
QString G_CheminTampon;

namespace {

void Calcule_DossiersMAJ() {
    const QChar s = QDir::separator();
    G_CheminFTP = G_CheminRessources + QStringLiteral("FTP") + s;
    G_CheminMAJ = G_CheminProgramme + QStringLiteral("MAJ") + s;
    G_CheminTampon = G_CheminMAJ + QStringLiteral("Tampon") + s;
}

}  // namespace

void Calcule_CheminsMAJ(const QString& dossierProgramme) {
    Calcule_Chemins(dossierProgramme);
    Calcule_DossiersMAJ();
}

void Calcule_CheminsMAJInstallés(const QString& dossierExécutable) {
    Calcule_Installation(dossierExécutable);
    Calcule_DossiersMAJ();
}

QString fn_JournalTéléchargement() {
    return G_CheminMAJ + QStringLiteral("LOG_Historique_%1.txt").arg(fn_Maintenant().date().year(), 4, 10, QChar(u'0'));
}

QString fn_HistoriqueInstallation() {
    return G_CheminMAJ + QStringLiteral("MAJ_Historique_%1.txt").arg(fn_Maintenant().date().year(), 4, 10, QChar(u'0'));
}
