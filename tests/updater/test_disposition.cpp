// The updater's two windows as a person meets them, in each state they go through: Tab reaches the one
// button shown, in reading order, the window fits a 1366 x 768 laptop screen, no control is cut off or
// covered, and what appears or goes during the work moves nothing else; with the usual font and a large one.
#include "tests/support/disposition.h"
#include "tests/updater/essai_maj.h"
#include "updater/Depart_MAJ.h"
#include "updater/WebImport.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

struct État {
    const char* nom;
    std::function<void()> amène;  // brings the shown window to that state, as its work does
    QStringList ordre;  // the controls Tab reaches, in order
};

// The window seen in every state: its keyboard order and the place of its controls; the places of the
// controls shown throughout stay the same from one state to the next.
void Vérifie_États(QWidget& fenêtre, const std::vector<État>& états, const QList<QWidget*>& fixes) {
    fenêtre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenêtre));
    QList<QRect> places;
    for (const QWidget* w : fixes) places << w->geometry();
    for (const État& é : états) {
        é.amène();
        QCoreApplication::processEvents();
        if (QLayout* l = fenêtre.layout()) l->activate();
        EXPECT_EQ(fn_OrdreTabulation(fenêtre), é.ordre) << é.nom;
        EXPECT_LE(fenêtre.width(), k_ÉcranPortable.width()) << é.nom;
        EXPECT_LE(fenêtre.height(), k_ÉcranPortable.height()) << é.nom;
        const QStringList défauts = fn_DéfautsDePlace(fenêtre);
        EXPECT_TRUE(défauts.isEmpty()) << é.nom << " : " << défauts.join(QStringLiteral(", ")).toStdString();
        for (int i = 0; i < fixes.size(); ++i)
            EXPECT_EQ(fixes[i]->geometry(), places[i]) << é.nom << " : " << fixes[i]->objectName().toStdString();
    }
}

// The desktop's usual font, then a large one (the windows keep their width and grow in height).
class DispositionRenouvo : public EssaiMAJ, public testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        EssaiMAJ::SetUp();
        QFont police = m_Police;
        police.setPointSizeF(m_Police.pointSizeF() * GetParam());
        QApplication::setFont(police);
    }
    void TearDown() override {
        QApplication::setFont(m_Police);
        EssaiMAJ::TearDown();
    }
    const QFont m_Police = QApplication::font();
};

}  // namespace

TEST_P(DispositionRenouvo, LaFenêtreDeDépartDeLOuvertureÀLaFinDeLInstallation) {
    Depart_MAJ f;
    Vérifie_États(f,
                  {
                      {"ouverture", [] {}, {"Btn_Rechercher"}},
                      {"installation",
                       [&f] {
                           f.Btn_Rechercher->hide();
                           f.Etiq_Commentaire->clear();
                           f.Etiq->setText(QStringLiteral("Installation des mises à jour"));
                           f.Barre_Max->show();
                           f.Barre_Progression->resize(f.Barre_Max->width() / 2, f.Barre_Progression->height());
                           f.Barre_Progression->show();
                       },
                       {}},
                      // The longest state: the end with updates refused.
                      {"fin",
                       [&f] {
                           f.Etiq->setText(
                               QStringLiteral("Installation des mises à jour terminée.\n1 mise(s) à jour "
                                              "refusée(s) faute de signature valide : voir l'historique."));
                           f.Btn_Quitter->show();
                       },
                       {"Btn_Quitter"}},
                  },
                  {f.Etiq, f.Barre_Max, f.Btn_Quitter});
    // The bar is drawn over its outline, from its left edge, as tall as it.
    EXPECT_EQ(f.Barre_Progression->geometry(), QRect(0, 0, f.Barre_Max->width() / 2, f.Barre_Max->height()));
}

TEST_P(DispositionRenouvo, LaFenêtreDeTéléchargementAvantPendantEtAprèsLeTransfert) {
    WebImport f(Script{}, m_Réglages);
    Vérifie_États(f,
                  {
                      {"ouverture", [] {}, {"Saisie_état", "Btn_Connecter"}},
                      {"transfert",
                       [&f] {
                           f.Btn_Connecter->hide();
                           f.Btn_Annuler->show();
                           for (int i = 0; i < 60; ++i)
                               f.ActualiseEtat(QStringLiteral("> Réception de E-%1.zip").arg(i), false);
                           f.Barre_Téléchargement->setValue(500);
                       },
                       {"Saisie_état", "Btn_Annuler"}},
                      {"fin",
                       [&f] {
                           f.Btn_Annuler->hide();
                           f.Btn_Fermer->show();
                           f.etiq->hide();
                       },
                       {"Saisie_état", "Btn_Fermer"}},
                  },
                  {f.Saisie_état, f.Barre_Téléchargement});
    // Each button stands where the one before it stood (a hidden control keeps its last place).
    EXPECT_EQ(f.Btn_Annuler->geometry().center(), f.Btn_Connecter->geometry().center());
    EXPECT_EQ(f.Btn_Fermer->geometry().center(), f.Btn_Connecter->geometry().center());
}

INSTANTIATE_TEST_SUITE_P(Polices, DispositionRenouvo, testing::Values(1.0, 1.4));
