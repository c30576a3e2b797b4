#include "common/installation.h"

#include "common/fichiers.h"

#include <QDir>

QString G_CheminProgramme;
QString G_CheminHistoriques;
QString G_CheminCartons;
QString G_CheminGabarits;
QString G_CheminRessources;
QString G_CheminSons;
QString G_CheminTemp;
QString G_CheminJoueurs;
QString G_CheminLigne2;
QString G_Transfert;

void Calcule_Chemins(const QString& dossierProgramme) {
    QString p = QDir::toNativeSeparators(QDir(dossierProgramme).absolutePath());
    if (!p.endsWith(QDir::separator())) p += QDir::separator();
    const QChar s = QDir::separator();
    G_CheminProgramme = p;
    G_CheminHistoriques = p + QStringLiteral("historiques") + s;
    G_CheminCartons = p + QStringLiteral("cartons") + s;
    G_CheminGabarits = p + QStringLiteral("gabarits") + s;
    G_CheminRessources = p + QStringLiteral("ressources") + s;
    G_CheminSons = p + QStringLiteral("sons") + s;
    G_CheminTemp = p + QStringLiteral("temp") + s;
    G_CheminJoueurs = p + QStringLiteral("joueurs") + s;
    G_CheminLigne2 = p + QStringLiteral("ligne2") + s;
}

void Crée_DossiersDeTravail() {
    for (const QString* d : {&G_CheminHistoriques, &G_CheminTemp, &G_CheminJoueurs, &G_CheminLigne2})
        if (!fn_DossierExiste(*d)) QDir().mkdir(*d);
}

QString fn_FichierAssociation() { return G_CheminRessources + QStringLiteral("association.txt"); }
