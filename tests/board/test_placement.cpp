// Placement in the hall, on a machine with two screens of 120 dots per inch (see CMakeLists.txt): the
// board opens full screen on the screen that is not the operator's; twips follow the resolution.
#include "board/grille_controle.h"
#include "board/son.h"
#include "common/installation.h"
#include "tests/board/dossier_son.h"
#include "tests/support/console_factice.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// Without Qt's scaling of the screen, so that the board sees the resolution itself; set before the
// test main creates the application.
const bool k_SansMiseÀLÉchelle = qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

class Placement : public DossierAvecSon {
protected:
    ConsoleFactice m_Console;
};

}  // namespace

TEST_F(Placement, SecondÉcranPleinÉcran) {
    const QList<QScreen*> écrans = QGuiApplication::screens();
    ASSERT_EQ(écrans.size(), 2);
    grille_controle t(&m_Console);
    t.Montre();
    QTest::qWait(20);
    EXPECT_TRUE(t.isFullScreen());
    EXPECT_EQ(t.screen(), écrans[1]);
    EXPECT_EQ(t.geometry(), écrans[1]->geometry());
    // Escape hides it; the next draw shows it again full screen.
    QTest::keyClick(&t, Qt::Key_Escape);
    EXPECT_FALSE(t.isVisible());
    G_Transfert = QStringLiteral("12");
    t.Active_Compteur();
    EXPECT_TRUE(t.isVisible());
    EXPECT_TRUE(t.isFullScreen());
    EXPECT_EQ(t.screen(), écrans[1]);
    // F11 gives a normal window back, which keeps its 16:9 shape and minimum width.
    QTest::keyClick(&t, Qt::Key_F11);
    EXPECT_FALSE(t.isFullScreen());
}

TEST_F(Placement, TwipsSelonLaRésolution) {
    grille_controle t(&m_Console);
    ASSERT_DOUBLE_EQ(t.fn_PppX(), 120);
    t.show();
    t.resize(300, 300);
    EXPECT_EQ(t.width(), 810);  // 9720 twips at 120 dots per inch
    EXPECT_EQ(t.height(), 456);  // 16:9
}
