#pragma once
// The program folder of a benchmark run: a temporary folder with the installed resources copied in and the
// global paths pointing into it, as a test's fresh folder is.
#include "common/installation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

inline void Prépare_DossierBanc(const QTemporaryDir& dossier) {
    Calcule_Chemins(dossier.path());
    Crée_DossiersDeTravail();
    QDir().mkpath(G_CheminCartons);
    QDir().mkpath(G_CheminRessources);
    QDirIterator ressources(QStringLiteral(QUINOLA_DOSSIER_INSTALLE "/ressources"), QDir::Files);
    while (ressources.hasNext()) {
        ressources.next();
        QFile::copy(ressources.filePath(), G_CheminRessources + ressources.fileName());
    }
}
