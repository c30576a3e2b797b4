// The card printing windows drawn for the guide with the sample series. They live apart from the
// board's windows, whose headers use the same layout names.
#include "app/guide/fabrique_guide.h"
#include "common/installation.h"
#include "common/routines.h"
#include "common/texte.h"
#include "printing/Gabarit.h"
#include "printing/ImprimerCartes.h"
#include "printing/Imprimer_DeuxColonnes.h"

#include <QListWidget>

QImage fn_ImageImpression(const QString& nom) {
    if (nom == QStringLiteral("ImprimerCartes")) {
        ImprimerCartes fenêtre;
        if (QListWidgetItem* e = fn_Entrée(fenêtre.Liste_fichiers, k_Série)) fenêtre.Choisis_Fichier(e);
        if (fenêtre.Liste_numéros->count() > 6) {
            fenêtre.Liste_numéros->setCurrentRow(6);
            fenêtre.Montre_Carte(6);
        }
        return fn_Image(&fenêtre);
    }
    if (nom == QStringLiteral("Gabarit")) {
        Gabarit fenêtre;
        return fn_Image(&fenêtre);
    }
    if (nom == QStringLiteral("Imprimer_DeuxColonnes")) {
        QStringList lignes;
        for (int i = 0; i < 24; ++i) lignes << QStringLiteral("Loto de printemps - tirage n° § - carte n° #");
        fn_ÉcrisLignes(G_CheminLigne2 + QStringLiteral("20260301_001.txt"), lignes);
        G_Transfert = G_CheminCartons + k_Série;
        Imprimer_DeuxColonnes fenêtre(QStringLiteral("1"), QStringLiteral("240"), fn_LibelléAssociation());
        return fn_Image(&fenêtre);
    }
    return {};
}
