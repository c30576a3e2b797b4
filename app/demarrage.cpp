#include "app/demarrage.h"

#include "common/installation.h"
#include "common/messages.h"
#include "common/texte.h"

#include <QDir>

std::unique_ptr<QLockFile> fn_PrendsSession(const QString& dossierProgramme) {
    auto verrou = std::make_unique<QLockFile>(QDir(dossierProgramme).filePath(QStringLiteral(".quinola.verrou")));
    // A lock left by a program that crashed is taken over at once.
    verrou->setStaleLockTime(0);
    if (verrou->tryLock(0)) return verrou;
    if (verrou->error() == QLockFile::LockFailedError) {
        fn_Message(QStringLiteral("Quinola"), k_MessageSecondeSession, Icône::Erreur);
        return nullptr;
    }
    // The folder cannot hold a lock (read-only installation): the program still runs.
    return verrou;
}

void Répare_ÉcrituresInterrompues() {
    const QStringList dossiers = {G_CheminProgramme, G_CheminHistoriques, G_CheminCartons,
                                  G_CheminGabarits,  G_CheminRessources,  G_CheminSons,
                                  G_CheminTemp,      G_CheminJoueurs,     G_CheminLigne2};
    Achève_ÉcrituresInterrompues(dossiers);
    Range_Provisoires(dossiers);
}
