// The printing windows as a keyboard user and a small screen meet them: Tab goes through the controls in the
// order a person reads them, and each window fits a 1366 x 768 laptop screen.
#include "printing/Gabarit.h"
#include "printing/ImprimerCartes.h"
#include "printing/Imprimer_DeuxColonnes.h"

#include "common/installation.h"
#include "tests/printing/cartes_gabarits.h"
#include "tests/printing/choix_test.h"
#include "tests/support/disposition.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

namespace {

QStringList fn_Suite(const QString& motif, int premier, int dernier) {
    QStringList l;
    for (int i = premier; i <= dernier; ++i) l << motif.arg(i);
    return l;
}

// Each grid's box then its four values, each logo's box then its five values.
QStringList fn_Visibles() {
    QStringList l;
    int champ = 1;
    for (int g = 1; g <= 6; ++g) {
        l << QStringLiteral("Coche_Visible_%1").arg(g);
        const int nombre = g <= 3 ? 4 : 5;
        l += fn_Suite(QStringLiteral("Saisie_%1"), champ, champ + nombre - 1);
        champ += nombre;
    }
    return l;
}

struct CasFenêtre {
    const char* nom;
    std::function<std::unique_ptr<QDialog>()> ouvre;
    QStringList ordre;
};

class ClavierImpression : public DossierImpression {
protected:
    // The windows of printing, each with the order of its controls under Tab.
    static QList<CasFenêtre> fn_Fenêtres();
};

}  // namespace

QList<CasFenêtre> ClavierImpression::fn_Fenêtres() {
    const QString cartes = fn_ÉcrisCartesGabarit(1, 30);
    return {
        {"ImprimerCartes", [] { return std::make_unique<ImprimerCartes>(); },
         QStringList{QStringLiteral("Liste_fichiers"), QStringLiteral("Liste_numéros"),
                     QStringLiteral("btn_modifier_tirage"), QStringLiteral("Saisie_Première"),
                     QStringLiteral("Saisie_Dernière"), QStringLiteral("Btn_Arrêter"),
                     QStringLiteral("btn_imprimer_large"), QStringLiteral("Btn_Imprimer"),
                     QStringLiteral("btn_Imprimer3Grandes"), QStringLiteral("btn_imprimer6"),
                     QStringLiteral("Btn_DeuxColonnes"), QStringLiteral("btn_Personnaliser")}},
        {"Imprimer_DeuxColonnes",
         [cartes] {
             G_Transfert = cartes;
             return std::make_unique<Imprimer_DeuxColonnes>(QStringLiteral("1"), QStringLiteral("30"),
                                                            QStringLiteral("Club"));
         },
         QStringList{QStringLiteral("Liste_Nombre"), QStringLiteral("Option_Clone_1"), QStringLiteral("Option_Clone_0"),
                     QStringLiteral("Coche_Vertical"), QStringLiteral("Coche_Voir"), QStringLiteral("Coche_Economie"),
                     QStringLiteral("Saisie_Tirage")} +
             fn_Suite(QStringLiteral("Saisie_Ligne2_%1"), 0, 11) +
             QStringList{QStringLiteral("Btn_Sauver"), QStringLiteral("Liste_Fichiers"),
                         QStringLiteral("Btn_Imprimer1"), QStringLiteral("Btn_ImprimerTout"),
                         QStringLiteral("Btn_Arrêter")}},
        {"Gabarit", [] { return std::make_unique<Gabarit>(); },
         QStringList{QStringLiteral("Liste_Fichiers"), QStringLiteral("Btn_Dupliquer"), QStringLiteral("btn_Nouveau"),
                     QStringLiteral("btn_Supprimer"), QStringLiteral("Btn_Enregistrer"), QStringLiteral("btn_tester"),
                     QStringLiteral("Btn_Imprimer")} +
             fn_Visibles() +
             // The computed printable area is not picked: Tab passes it by.
             QStringList{QStringLiteral("btn_TesterMarges"), QStringLiteral("Saisie_28"), QStringLiteral("Saisie_29"),
                         QStringLiteral("Btn_LargeurPage"), QStringLiteral("Coche_Massicot"),
                         QStringLiteral("Btn_RapportLH"), QStringLiteral("Btn_RapportHL")} +
             fn_Suite(QStringLiteral("Option_Couleur_%1"), 0, 3)},
    };
}

TEST_F(ClavierImpression, TabSuitLOrdreDeLectureEtChaqueFenêtreTientSurUnPortable) {
    for (const CasFenêtre& c : fn_Fenêtres()) {
        SCOPED_TRACE(c.nom);
        const std::unique_ptr<QDialog> fenêtre = c.ouvre();
        fenêtre->show();
        EXPECT_EQ(fn_OrdreTabulation(*fenêtre).join(u' ').toStdString(), c.ordre.join(u' ').toStdString());
        EXPECT_LE(fenêtre->width(), k_ÉcranPortable.width());
        EXPECT_LE(fenêtre->height(), k_ÉcranPortable.height());
    }
}

// A desktop with large fonts: each window grows with its texts, and none is cut or squeezed.
TEST_F(ClavierImpression, UnBureauAuxGrandesPolicesMontreChaqueFenêtreEnEntier) {
    const QFont avant = QApplication::font();
    QFont grande = avant;
    grande.setPointSizeF(avant.pointSizeF() * 1.4);
    QApplication::setFont(grande);
    for (const CasFenêtre& c : fn_Fenêtres()) {
        SCOPED_TRACE(c.nom);
        const std::unique_ptr<QDialog> fenêtre = c.ouvre();
        EXPECT_EQ(fn_DéfautsDePlace(*fenêtre).join(u' ').toStdString(), "");
    }
    QApplication::setFont(avant);
}

// A card file, or a saved set of second lines, is chosen from the keyboard alone: the arrows move to it,
// Return opens it as a click does, and the window stays open.
TEST_F(ClavierImpression, UnFichierSeChoisitAuClavierSeul) {
    fn_ÉcrisCartesGabarit(1, 30);
    ImprimerCartes cartes;
    ASSERT_TRUE(fn_MontreActive(cartes));
    cartes.Liste_fichiers->setFocus();
    QTest::keyClick(cartes.Liste_fichiers, Qt::Key_Home);
    ASSERT_EQ(cartes.Liste_numéros->count(), 0);
    QTest::keyClick(cartes.Liste_fichiers, Qt::Key_Return);
    EXPECT_EQ(cartes.Liste_numéros->count(), 30);
    EXPECT_TRUE(cartes.isVisible());

    QByteArray un = "Un\r\n", deux = "Deux\r\n";
    for (int i = 1; i < 24; ++i) {
        un += "\r\n";
        deux += "\r\n";
    }
    Écris_Octets(G_CheminLigne2 + QStringLiteral("20260301_001.txt"), un);
    Écris_Octets(G_CheminLigne2 + QStringLiteral("20260301_002.txt"), deux);
    G_Transfert = fn_ÉcrisCartesGabarit(1, 30);
    Imprimer_DeuxColonnes lignes(QStringLiteral("1"), QStringLiteral("30"), QStringLiteral("Club"));
    ASSERT_TRUE(fn_MontreActive(lignes));
    ASSERT_EQ(lignes.Saisie_Ligne2[0]->text(), QStringLiteral("Un"));
    lignes.Liste_Fichiers->setFocus();
    QTest::keyClick(lignes.Liste_Fichiers, Qt::Key_End);
    QTest::keyClick(lignes.Liste_Fichiers, Qt::Key_Return);
    EXPECT_EQ(lignes.Saisie_Ligne2[0]->text(), QStringLiteral("Deux"));
    EXPECT_TRUE(lignes.isVisible());
}
