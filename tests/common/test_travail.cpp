// A window during a long job: its controls wait and come back as they were, the progress label is
// repainted sparingly and ends on the last step.
#include "common/controles.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QWidget>

namespace {

struct Fenêtre {
    QWidget fenêtre;
    QPushButton* lancer = fn_Bouton(&fenêtre, QStringLiteral("lancer"), QStringLiteral("&Lancer"));
    QPushButton* grisé = fn_Bouton(&fenêtre, QStringLiteral("grisé"), QStringLiteral("&Grisé"));
    QLabel* courant = fn_Étiquette(&fenêtre, QStringLiteral("courant"), QString(), QStringLiteral("Carte"));
    bool enCours = false;
    Fenêtre() { grisé->setEnabled(false); }
};

QString fn_Texte(int n) { return QStringLiteral("n° %1").arg(n); }

}  // namespace

TEST(TravailEnCours, LesContrôlesAttendentPuisReviennentCommeIlsÉtaient) {
    Fenêtre f;
    {
        TravailEnCours travail(fn_ContrôlesDe(&f.fenêtre, {f.courant}), f.enCours, f.courant, fn_Texte);
        EXPECT_TRUE(f.enCours);
        EXPECT_FALSE(f.lancer->isEnabled());
        EXPECT_FALSE(f.grisé->isEnabled());
        EXPECT_TRUE(f.courant->isEnabled()) << "the progress label stays readable";
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        travail.Termine();
        EXPECT_FALSE(f.enCours);
        EXPECT_TRUE(f.lancer->isEnabled());
        EXPECT_FALSE(f.grisé->isEnabled()) << "a control disabled before the job stays disabled";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        travail.Termine();  // once only: the cursor of an outer scope is left alone
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A job left early (a return, an exception) gives the window back all the same.
    {
        TravailEnCours travail({f.lancer}, f.enCours, f.courant, fn_Texte);
        EXPECT_FALSE(f.lancer->isEnabled());
    }
    EXPECT_TRUE(f.lancer->isEnabled());
    EXPECT_FALSE(f.enCours);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(TravailEnCours, LePremierPasSeVoitAussitôtEtLeDernierÀLaFin) {
    Fenêtre f;
    // Repaints an hour apart: after the first, every step is skipped until the end.
    TravailEnCours travail({f.lancer}, f.enCours, f.courant, fn_Texte, 3'600'000);
    travail.MontreDernière();
    EXPECT_EQ(f.courant->text(), QString()) << "no step yet, nothing to show";
    travail.Avance(12);
    EXPECT_EQ(f.courant->text(), QStringLiteral("n° 12"));
    travail.Avance(13);
    travail.Avance(14);
    EXPECT_EQ(f.courant->text(), QStringLiteral("n° 12"));
    travail.MontreDernière();
    EXPECT_EQ(f.courant->text(), QStringLiteral("n° 14"));
}
