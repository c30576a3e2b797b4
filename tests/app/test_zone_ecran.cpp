// Every window on the laptop of the hall (scripts/deux-ecrans.sh --portable: 1366 x 768 or 1280 x 720 with
// its 40-pixel panel, a projector beside it), at the desktop's usual size, with a 1.5x font or at 1.5x scale:
// the window and its frame lie in the work area of its monitor, every control can be reached, on view or by
// scrolling, and no text is cut or covered.
#include "app/Association.h"
#include "app/loto.h"
#include "board/Aspect.h"
#include "board/GestionApparence.h"
#include "cards/Generer.h"
#include "cards/Retirer_Invendus.h"
#include "cards/Saisie_manuelle.h"
#include "cards/reunir.h"
#include "common/installation.h"
#include "common/routines.h"
#include "common/zone_travail.h"
#include "game/grillelot.h"
#include "presale/Importer_Joueurs.h"
#include "presale/ImprimerRecapitulatif.h"
#include "presale/nommer.h"
#include "printing/Gabarit.h"
#include "printing/ImprimerCartes.h"
#include "printing/Imprimer_DeuxColonnes.h"
#include "printing/Visionneuse.h"
#include "tests/support/disposition.h"
#include "tests/support/dossier_test.h"
#include "updater/Depart_MAJ.h"
#include "updater/WebImport.h"
#include "updater/chemins_maj.h"
#include "updater/reglages_maj.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using Fabrique = std::function<std::unique_ptr<QWidget>()>;

template <typename F>
Fabrique fn_De() {
    return [] { return std::unique_ptr<QWidget>(new F); };
}

std::string fn_Texte(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The visible controls of the window that take the keyboard and can be neither seen nor scrolled to.
QStringList fn_HorsDePortée(QWidget* fenêtre) {
    QStringList hors;
    const auto* défilement = fenêtre->findChild<QScrollArea*>(QStringLiteral("défilement"));
    for (QWidget* w : fenêtre->findChildren<QWidget*>()) {
        if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || w->isWindow()) continue;
        if (défilement && défilement->widget()->isAncestorOf(w)) continue;
        const QRect ici(w->mapTo(fenêtre, QPoint(0, 0)), w->size());
        if (!fenêtre->rect().contains(ici)) hors << w->objectName();
    }
    return hors;
}

// The texts of the window that are cut or covered (fn_DéfautsDePlace), leaving the controls of a scrolled
// content that lie beyond the window's edge: they are scrolled to.
QStringList fn_TextesCoupés(QWidget* fenêtre) {
    const auto* défilement = fenêtre->findChild<QScrollArea*>(QStringLiteral("défilement"));
    const QString dépasse = QStringLiteral(" dépasse de la fenêtre");
    QStringList coupés;
    for (const QString& défaut : fn_DéfautsDePlace(*fenêtre)) {
        if (défilement && défaut.endsWith(dépasse)) {
            const auto* w = fenêtre->findChild<QWidget*>(défaut.chopped(dépasse.size()));
            if (w && défilement->widget()->isAncestorOf(w)) continue;
        }
        coupés << défaut;
    }
    return coupés;
}

class ZoneÉcran : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        Calcule_CheminsMAJ(G_CheminProgramme);
        Installe_GardeZoneTravail();
        m_Police = QApplication::font();
        const double police = qEnvironmentVariable("QUINOLA_POLICE", QStringLiteral("1")).toDouble();
        if (police > 1) {
            QFont grande = m_Police;
            grande.setPointSizeF(m_Police.pointSizeF() * police);
            QApplication::setFont(grande);
        }
    }
    void TearDown() override {
        QApplication::setFont(m_Police);
        DossierProgramme::TearDown();
    }
    QFont m_Police;
};

}  // namespace

TEST_F(ZoneÉcran, LaZoneDuPortableLaisseSonPanneauEtCelleDuProjecteurToutLÉcran) {
    const QList<QScreen*> écrans = QGuiApplication::screens();
    ASSERT_EQ(écrans.size(), 2);
    const QScreen* portable = QGuiApplication::primaryScreen();
    const QScreen* projecteur = écrans.first() == portable ? écrans.last() : écrans.first();
    const qreal échelle = portable->devicePixelRatio();
    const QRect zone = fn_ZoneDeTravail(portable);
    EXPECT_EQ(zone.topLeft(), portable->geometry().topLeft());
    EXPECT_EQ(zone.width(), portable->geometry().width());
    // The panel's 40 pixels, in Qt's coordinates.
    const QString taille = qEnvironmentVariable("QUINOLA_CADRE_UN", QStringLiteral("1366x768"));
    EXPECT_NEAR(zone.height() * échelle, taille.section(u'x', 1).toInt() - 40, 2) << fn_Texte(zone);
    EXPECT_EQ(fn_ZoneDeTravail(projecteur), projecteur->geometry());
}

TEST_F(ZoneÉcran, ChaqueFenêtreTientDansLaZoneDeSonÉcran) {
    const std::pair<const char*, Fabrique> fenêtres[] = {
        {"loto", fn_De<loto>()},
        {"Association", fn_De<Association>()},
        {"Générer", fn_De<Générer>()},
        {"Saisie_manuelle", fn_De<Saisie_manuelle>()},
        {"reunir", fn_De<reunir>()},
        {"Retirer_Invendus", fn_De<Retirer_Invendus>()},
        {"nommer", fn_De<nommer>()},
        {"Importer_Joueurs", fn_De<Importer_Joueurs>()},
        {"ImprimerRécapitulatif", fn_De<ImprimerRécapitulatif>()},
        {"ImprimerCartes", fn_De<ImprimerCartes>()},
        {"Gabarit", fn_De<Gabarit>()},
        {"Imprimer_DeuxColonnes",
         [] {
             return std::make_unique<Imprimer_DeuxColonnes>(QStringLiteral("1"), QStringLiteral("240"),
                                                            fn_LibelléAssociation());
         }},
        {"Aspect", fn_De<Aspect>()},
        {"GestionApparence", fn_De<GestionApparence>()},
        {"Visionneuse",
         [] {
             return std::make_unique<Visionneuse>(G_CheminTemp + QStringLiteral("liste.txt"),
                                                  QStringList(60, QStringLiteral("Dupont Marie  12 34 56")),
                                                  QStringLiteral("Pré-vente"), Présentation::Colonnes);
         }},
        {"Depart_MAJ", fn_De<Depart_MAJ>()},
        {"WebImport", [] { return std::make_unique<WebImport>(Script{}, fn_LisRéglagesMAJ()); }},
        {"grillelot", fn_De<grillelot>()},
    };
    for (const auto& [nom, fabrique] : fenêtres) {
        SCOPED_TRACE(nom);
        const std::unique_ptr<QWidget> fenêtre = fabrique();
        fenêtre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenêtre.get()));
        // Once the desktop framed it and had its say on the place. Qt may not learn the frame's size: the
        // title bar is then taken as 20 pixels above the window, which no desktop here draws smaller.
        const bool encadrée = QTest::qWaitFor(
            [&] {
                const QRect cadre = fenêtre->frameGeometry();
                return cadre != fenêtre->geometry() && cadre.contains(fenêtre->geometry());
            },
            2000);
        QTest::qWait(200);
        const QRect zone = fn_ZoneDeTravail(fenêtre->screen());
        const QRect cadre = encadrée ? fenêtre->frameGeometry() : fenêtre->geometry().adjusted(0, -20, 0, 0);
        EXPECT_TRUE(zone.contains(cadre)) << "cadre " << fn_Texte(cadre) << " zone " << fn_Texte(zone);
        EXPECT_EQ(fn_HorsDePortée(fenêtre.get()), QStringList());
        EXPECT_EQ(fn_TextesCoupés(fenêtre.get()).join(u' ').toStdString(), "");
        // The screen as the organiser sees it, to look at (QUINOLA_CAPTURES=folder).
        if (const QString dossier = qEnvironmentVariable("QUINOLA_CAPTURES"); !dossier.isEmpty())
            fenêtre->screen()->grabWindow(0).save(dossier + u'/' + QString::fromUtf8(nom) + QStringLiteral(".png"));
    }
}
