// The work area of each monitor, and windows kept inside it.
#include "common/zone_travail.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A laptop of 1366 x 768 on the left, a projector of 1920 x 1080 on its right: the desktop is 3286 x 1080.
const QRect k_Portable(0, 0, 1366, 768);
const QRect k_Projecteur(1366, 0, 1920, 1080);
const QSize k_Bureau(3286, 1080);

BandeRéservée fn_Bas(int profondeur, int début, int fin) {
    BandeRéservée b;
    b.bas = profondeur;
    b.basDébut = début;
    b.basFin = fin;
    return b;
}

}  // namespace

TEST(ZoneDeTravail, ChaqueMoniteurPerdLesBandesQuiSontSurLui) {
    BandeRéservée haut;
    haut.haut = 30;
    haut.hautDébut = 1366;
    haut.hautFin = 3285;
    BandeRéservée gauche;
    gauche.gauche = 48;
    gauche.gaucheDébut = 0;
    gauche.gaucheFin = 767;
    struct Cas {
        const char* nom;
        QList<BandeRéservée> bandes;
        QRect portable, projecteur;
    };
    const Cas cas[] = {
        // The laptop's 40-pixel panel: counted from the desktop's bottom edge, 312 lines below the laptop.
        {"panneau du portable", {fn_Bas(352, 0, 1365)}, QRect(0, 0, 1366, 728), k_Projecteur},
        {"panneau du projecteur", {fn_Bas(40, 1366, 3285)}, k_Portable, QRect(1366, 0, 1920, 1040)},
        {"un panneau en haut du projecteur et un à gauche du portable",
         {haut, gauche},
         QRect(48, 0, 1318, 768),
         QRect(1366, 30, 1920, 1050)},
        {"aucun panneau", {}, k_Portable, k_Projecteur},
        // A strip as deep as the whole laptop is not believed.
        {"bande démesurée", {fn_Bas(1080, 0, 1365)}, k_Portable, k_Projecteur},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(fn_ZoneMoinsBandes(k_Portable, k_Bureau, c.bandes), c.portable);
        EXPECT_EQ(fn_ZoneMoinsBandes(k_Projecteur, k_Bureau, c.bandes), c.projecteur);
    }
}

namespace {

// A window with a column of fields and buttons, `n` of each, and its own Tab order (the buttons first).
struct FenêtreLongue {
    QDialog fenêtre;
    QList<QWidget*> ordre;
    explicit FenêtreLongue(int n) {
        auto* grille = new QGridLayout(&fenêtre);
        QList<QWidget*> champs, boutons;
        for (int i = 0; i < n; ++i) {
            auto* champ = new QLineEdit(&fenêtre);
            auto* bouton = new QPushButton(QStringLiteral("Bouton %1").arg(i), &fenêtre);
            grille->addWidget(champ, i, 0);
            grille->addWidget(bouton, i, 1);
            champs << champ;
            boutons << bouton;
        }
        ordre = boutons + champs;
        for (qsizetype i = 1; i < ordre.size(); ++i) QWidget::setTabOrder(ordre[i - 1], ordre[i]);
        fenêtre.resize(fenêtre.sizeHint());
    }
    QList<QWidget*> fn_Ordre() {
        QList<QWidget*> vu;
        for (QWidget* w = ordre.first(); w && vu.size() < ordre.size(); w = w->nextInFocusChain())
            if (ordre.contains(w)) vu << w;
        return vu;
    }
};

}  // namespace

TEST(ZoneDeTravail, UneFenêtreTropGrandeDéfileDansLaZone) {
    FenêtreLongue longue(40);
    const QRect zone(100, 50, 500, 400);
    ASSERT_GT(longue.fenêtre.height(), zone.height());
    longue.fenêtre.move(300, 200);
    Tiens_DansLaZone(&longue.fenêtre, zone);
    auto* défilement = longue.fenêtre.findChild<QScrollArea*>(QStringLiteral("défilement"));
    ASSERT_NE(défilement, nullptr);
    // Every control is still there, inside what scrolls, in the same Tab order.
    for (QWidget* w : longue.ordre) EXPECT_TRUE(défilement->widget()->isAncestorOf(w));
    EXPECT_EQ(longue.fn_Ordre(), longue.ordre);
    // The window with the frame the desktop will draw lies inside the zone (32 above, 8 on the other sides).
    const QRect avecCadre = longue.fenêtre.geometry().marginsAdded(QMargins(8, 32, 8, 8));
    EXPECT_TRUE(zone.contains(avecCadre))
        << avecCadre.x() << "," << avecCadre.y() << " " << avecCadre.width() << "x" << avecCadre.height();
    // Asked again (the window shown once more), nothing is wrapped twice.
    Tiens_DansLaZone(&longue.fenêtre, zone);
    EXPECT_EQ(longue.fenêtre.findChildren<QScrollArea*>().size(), 1);
}

// What scrolls keeps the size the window wanted: controls whose least height is below the font's are not
// squeezed down to it (a larger desktop font would cut their captions).
TEST(ZoneDeTravail, CeQuiDéfileGardeLaPlaceQueLaFenêtreVoulait) {
    FenêtreLongue longue(40);
    QList<QPushButton*> boutons = longue.fenêtre.findChildren<QPushButton*>();
    for (QPushButton* b : boutons) b->setMinimumHeight(8);
    longue.fenêtre.resize(longue.fenêtre.sizeHint());
    Tiens_DansLaZone(&longue.fenêtre, QRect(100, 50, 500, 400));
    longue.fenêtre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&longue.fenêtre));
    for (QPushButton* b : boutons) EXPECT_GE(b->height(), b->sizeHint().height()) << b->text().toStdString();
}

TEST(ZoneDeTravail, UneFenêtreQuiTientResteCommeElleEst) {
    FenêtreLongue courte(2);
    courte.fenêtre.move(150, 120);
    const QRect avant = courte.fenêtre.geometry();
    Tiens_DansLaZone(&courte.fenêtre, QRect(0, 0, 1366, 728));
    EXPECT_EQ(courte.fenêtre.geometry(), avant);
    EXPECT_EQ(courte.fenêtre.findChild<QScrollArea*>(), nullptr);
    // Partly under the panel: moved up just enough, its size kept.
    courte.fenêtre.move(150, 700);
    Tiens_DansLaZone(&courte.fenêtre, QRect(0, 0, 1366, 728));
    EXPECT_EQ(courte.fenêtre.size(), avant.size());
    EXPECT_EQ(courte.fenêtre.geometry().bottom() + 8, 727);
    EXPECT_EQ(courte.fenêtre.x(), 150);
}
