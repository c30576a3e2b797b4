// The console and the board on a real X server (scripts/deux-ecrans.sh): two monitors side by side, the
// operator's on the left and the hall's on the right, or one screen only. The hall's monitor is
// unplugged and plugged in again mid-game with xrandr, as a projector's cable would be.
#include "tests/game/console_tableau.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>

namespace {

void Xrandr(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("xrandr"), arguments);
    ASSERT_TRUE(p.waitForFinished(10000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

bool fn_AttendsÉcrans(int nombre) {
    return QTest::qWaitFor([nombre] { return QGuiApplication::screens().size() == nombre; }, 5000);
}

std::string fn_Où(const QWidget* w) {
    const QRect f = w->frameGeometry();
    return QStringLiteral("cadre %1,%2 %3x%4 sur %5")
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height())
        .arg(w->screen() ? w->screen()->name() : QString())
        .toStdString();
}

QString fn_NomÉcran(const QWidget* w) { return w->screen() ? w->screen()->name() : QString(); }

// The whole frame of the window lies on one of the screens.
bool fn_SurUnÉcran(const QWidget* w) {
    for (const QScreen* é : QGuiApplication::screens())
        if (é->geometry().contains(w->frameGeometry())) return true;
    return false;
}

// The places scripts/deux-ecrans.sh gave the monitors.
QString fn_Place(const char* variable, const char* sinon) {
    const QString valeur = qEnvironmentVariable(variable);
    return valeur.isEmpty() ? QString::fromLatin1(sinon) : valeur;
}

// The hall's monitor as xrandr --setmonitor gives it ("1920/508x1080/286+1280+0").
QRect fn_PlaceSalle() {
    static const QRegularExpression forme(QStringLiteral(R"(^(\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+)$)"));
    const auto m = forme.match(fn_Place("QUINOLA_ECRAN_SALLE", "1920/508x1080/286+1280+0"));
    return QRect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
}

class DeuxMoniteurs : public ConsoleEtTableau {
protected:
    void TearDown() override {
        ConsoleEtTableau::TearDown();
        // The next test finds the hall's monitor back in place.
        if (QGuiApplication::screens().size() < 2) Branche_Salle();
    }
    void Débranche_Salle() {
        const QString seul = fn_Place("QUINOLA_CADRE_UN", "1280x1024");
        Xrandr({QStringLiteral("--delmonitor"), QStringLiteral("SALLE")});
        // Xvfb's single output still spans the whole frame buffer: the first shrink is refused but switches
        // the output off, the second one is taken.
        QProcess::execute(QStringLiteral("xrandr"), {QStringLiteral("--fb"), seul});
        Xrandr({QStringLiteral("--fb"), seul});
        ASSERT_TRUE(fn_AttendsÉcrans(1));
    }
    void Branche_Salle() {
        Xrandr({QStringLiteral("--fb"), fn_Place("QUINOLA_CADRE_DEUX", "3200x1080")});
        Xrandr({QStringLiteral("--setmonitor"), QStringLiteral("SALLE"),
                fn_Place("QUINOLA_ECRAN_SALLE", "1920/508x1080/286+1280+0"), QStringLiteral("none")});
        ASSERT_TRUE(fn_AttendsÉcrans(2));
    }
    bool fn_PleinÉcranSalle() const {
        return t->isFullScreen() && t->geometry() == fn_PlaceSalle() && fn_NomÉcran(t) == QStringLiteral("SALLE");
    }
    // The board is a window on the console's screen, and stays one once the window manager had its say.
    void Vérifie_RevenuEnFenêtre() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !t->isFullScreen() && fn_SurUnÉcran(t); })) << fn_Où(t);
        QTest::qWait(3000);
        EXPECT_FALSE(t->isFullScreen()) << fn_Où(t);
        EXPECT_TRUE(fn_SurUnÉcran(t)) << fn_Où(t);
        EXPECT_NE(t->frameGeometry().size(), QGuiApplication::primaryScreen()->geometry().size()) << fn_Où(t);
        EXPECT_EQ(t->fn_ÉcranSalle(), nullptr);
    }
};

// The laptop of the hall and its projector (scripts/deux-ecrans.sh --portable=1024x768).
class PortableEtProjecteur : public DeuxMoniteurs {};

constexpr char16_t k_QuestionBranché[] =
    u"Un second écran vient d'être branché.\r\nVoulez-vous y afficher la grille du public en plein écran ?";

class UnMoniteur : public ConsoleEtTableau {};

}  // namespace

TEST_F(DeuxMoniteurs, ConsoleChezLOpérateurTableauPleinÉcranDansLaSalle) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "scripts/deux-ecrans.sh gives two monitors";
    Commence(QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t));
    EXPECT_EQ(fn_NomÉcran(c.get()), QStringLiteral("OPERATEUR"));
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return t->isFullScreen() && t->geometry() == QRect(1280, 0, 1920, 1080) &&
               fn_NomÉcran(t) == QStringLiteral("SALLE");
    })) << fn_Où(t);
    // A draw brings the board up on its screen; the keyboard stays with the console.
    Tire();
    QTest::qWait(100);
    EXPECT_TRUE(t->isFullScreen());
    EXPECT_EQ(QApplication::activeWindow(), c.get());
}

TEST_F(DeuxMoniteurs, ÉcranDeLaSalleDébranchéPuisRebranché) {
    Commence(QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return t->isFullScreen() && fn_NomÉcran(t) == QStringLiteral("SALLE"); }));
    Tire();

    Débranche_Salle();
    // The board comes back as a window on the screen that is left, and the console says so.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !t->isFullScreen() && fn_SurUnÉcran(t); })) << fn_Où(t);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(fn_Pièces(*c).etiqu_tableau->text(),
              QStringLiteral("L'écran de la salle a été débranché : la grille du public est revenue en fenêtre sur "
                             "cet écran."));
    EXPECT_EQ(t->fn_ÉcranSalle(), nullptr);
    // The game goes on; F11 and the console's button work on the board as before.
    Tire();
    EXPECT_EQ(c->fn_NumérosTirés().size(), 2);
    EXPECT_TRUE(fn_SurUnÉcran(t));
    // Each change is let through the window manager before the next: its late word on the first one
    // would otherwise undo the second.
    QTest::keyClick(t, Qt::Key_F11);
    EXPECT_TRUE(QTest::qWaitFor([this] { return t->isFullScreen(); }));
    QTest::qWait(500);
    QTest::keyClick(t, Qt::Key_F11);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !t->isFullScreen(); }));
    QTest::qWait(500);
    EXPECT_FALSE(t->isFullScreen());
    fn_Pièces(*c).btn_GrilleContrôle->click();
    EXPECT_FALSE(t->isVisible());
    fn_Pièces(*c).btn_GrilleContrôle->click();
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return fn_SurUnÉcran(t); }));

    // The hall's screen back: the console offers to move the board there.
    G_MessagesTest().vus.clear();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    Branche_Salle();
    EXPECT_TRUE(QTest::qWaitFor([] { return !G_MessagesTest().vus.isEmpty(); }));
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus.first().texte,
              QStringLiteral("Un second écran vient d'être branché.\r\nVoulez-vous y afficher la grille du public en "
                             "plein écran ?"));
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return t->isFullScreen() && t->geometry() == QRect(1280, 0, 1920, 1080) &&
               fn_NomÉcran(t) == QStringLiteral("SALLE");
    })) << fn_Où(t);
}

// The projector comes and goes faster than the operator answers: one question at a time, taken back when
// its screen goes, and Oui puts the board on the screen that is there when it is said.
TEST_F(DeuxMoniteurs, UneQuestionÀLaFoisRetiréeQuandSonÉcranPart) {
    Commence(QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return fn_PleinÉcranSalle(); })) << fn_Où(t);
    Débranche_Salle();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !t->isFullScreen() && fn_SurUnÉcran(t); })) << fn_Où(t);
    MessagesTest& messages = G_MessagesTest();
    messages.Vide();
    messages.tientQuestions = true;
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        Branche_Salle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return messages.ouvertes.size() == 1; }));
        EXPECT_EQ(messages.vus.last().texte, QString::fromUtf16(k_QuestionBranché));
        Débranche_Salle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return messages.ouvertes.isEmpty(); }));
        EXPECT_EQ(messages.retirées.size(), cycle);
        EXPECT_FALSE(t->isFullScreen());
        // The console goes on meanwhile.
        Tire();
        EXPECT_EQ(c->fn_NumérosTirés().size(), cycle);
    }
    // Plugged in again: one question, however long it stays open.
    Branche_Salle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.ouvertes.size() == 1; }));
    QTest::qWait(300);
    EXPECT_EQ(messages.ouvertes.size(), 1);
    EXPECT_EQ(messages.vus.size(), 4);
    ASSERT_TRUE(messages.Réponds(Réponse::Oui));
    EXPECT_TRUE(QTest::qWaitFor([this] { return fn_PleinÉcranSalle(); })) << fn_Où(t);
    EXPECT_EQ(fn_Pièces(*c).etiqu_tableau->text(),
              QStringLiteral("La grille du public est affichée sur l'écran de la salle."));
    // The console closed with a question open takes it back.
    Débranche_Salle();
    Vérifie_RevenuEnFenêtre();
    Branche_Salle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.ouvertes.size() == 1; }));
    c.reset();
    EXPECT_TRUE(messages.ouvertes.isEmpty());
}

// Unplugged from a small projector, the board comes back as a window on the laptop every time, and stays
// one: never full screen behind the console.
TEST_F(PortableEtProjecteur, LeTableauRevientEnFenêtreÀChaqueDébranchement) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    Commence(QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n"));
    for (int cycle = 1; cycle <= 4; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(QTest::qWaitFor([this] { return fn_PleinÉcranSalle(); })) << fn_Où(t);
        Tire();
        Débranche_Salle();
        Vérifie_RevenuEnFenêtre();
        EXPECT_EQ(fn_Pièces(*c).etiqu_tableau->text(),
                  QStringLiteral("L'écran de la salle a été débranché : la grille du public est revenue en fenêtre "
                                 "sur cet écran."));
        G_MessagesTest().réponses.enqueue(Réponse::Oui);
        Branche_Salle();
    }
}

TEST_F(DeuxMoniteurs, ÉcranRebranchéRefusé) {
    Commence(QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return t->isFullScreen(); }));
    Débranche_Salle();
    // The place it settles at once the desktop and the board's own second looks are done.
    Vérifie_RevenuEnFenêtre();
    const QRect avant = t->geometry();
    G_MessagesTest().vus.clear();
    G_MessagesTest().réponses.enqueue(Réponse::Non);
    Branche_Salle();
    EXPECT_TRUE(QTest::qWaitFor([] { return !G_MessagesTest().vus.isEmpty(); }));
    QTest::qWait(200);
    // Non: the board stays where it is.
    EXPECT_FALSE(t->isFullScreen());
    EXPECT_EQ(t->geometry(), avant);
}

// One screen wide enough: the board opens beside the console, never over it, and stays where the
// operator puts it.
TEST_F(UnMoniteur, TableauÀCôtéDeLaConsoleEtQuiResteOùIlEstMis) {
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    placeConsole = QPoint(0, 0);
    Commence(QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t));
    EXPECT_FALSE(t->isFullScreen());
    EXPECT_TRUE(QTest::qWaitFor([this] { return fn_SurUnÉcran(t); })) << fn_Où(t);
    EXPECT_FALSE(t->frameGeometry().intersects(c->frameGeometry()))
        << t->frameGeometry().x() << " " << c->frameGeometry().right();
    EXPECT_EQ(QApplication::activeWindow(), c.get());

    t->move(t->x() - 40, t->y() + 30);
    QTest::qWait(100);
    const QPoint mis = t->pos();
    for (int i = 0; i < 3; ++i) Tire();
    QTest::qWait(100);
    EXPECT_EQ(t->pos(), mis);
    EXPECT_EQ(QApplication::activeWindow(), c.get());

    // Hidden, then a card shown with "Afficher": the board comes back to show it.
    fn_Pièces(*c).btn_GrilleContrôle->click();
    ASSERT_FALSE(t->isVisible());
    c->Choisis_Carte(0, 0);
    fn_Pièces(*c).Btn_Afficher->click();
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(t->Support_Carton->isVisible());
    EXPECT_EQ(fn_Pièces(*c).Btn_Afficher->text(), QStringLiteral("Masquer"));
}

// No room beside the console: the board opens behind it, and the console keeps the keyboard.
TEST_F(UnMoniteur, TableauDerrièreLaConsoleSansPlaceÀCôté) {
    placeConsole = QPoint(360, 100);
    Commence(QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t));
    EXPECT_FALSE(t->isFullScreen());
    EXPECT_TRUE(QTest::qWaitFor([this] { return fn_SurUnÉcran(t); }));
    Tire();
    QTest::qWait(100);
    EXPECT_EQ(QApplication::activeWindow(), c.get());
}

namespace {

class Portable : public ConsoleEtTableau {
protected:
    // The visible controls that stand out of their window or room: cut off for the operator.
    static QStringList fn_Coupés(const QWidget* parent) {
        QStringList coupés;
        for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && !w->isWindow() && !parent->rect().contains(w->geometry())) coupés << w->objectName();
        return coupés;
    }
    static void Capture(QWidget* w, const QString& nom) {
        const QString dossier = qEnvironmentVariable("QUINOLA_CAPTURES");
        if (!dossier.isEmpty()) w->grab().save(dossier + u'/' + nom + QStringLiteral(".png"));
    }
};

}  // namespace

// A 1366 x 768 laptop whose desktop keeps 40 pixels for its panel (scripts/deux-ecrans.sh
// --un-ecran=1366x768 --panneau=40): the whole console and all its controls lie in the work area.
TEST_F(Portable, LaConsoleTientSurUnPortableAvecSonPanneau) {
    const QScreen* écran = QGuiApplication::primaryScreen();
    ASSERT_EQ(écran->geometry().size(), QSize(1366, 768));
    ASSERT_TRUE(QTest::qWaitFor([écran] { return écran->availableGeometry().height() == 728; }))
        << "zone de travail : " << écran->availableGeometry().height();
    Commence(QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c.get()));
    for (int i = 0; i < 5; ++i) Tire();
    QTest::qWait(300);
    const QRect cadre = c->frameGeometry();
    EXPECT_TRUE(écran->availableGeometry().contains(cadre))
        << cadre.x() << "," << cadre.y() << " " << cadre.width() << "x" << cadre.height();
    EXPECT_EQ(fn_Coupés(c.get()), QStringList());
    EXPECT_EQ(fn_Coupés(fn_Pièces(*c).support_tirage), QStringList());
    // The 90 cells in their order, inside their support.
    for (int n = 1; n <= 90; ++n)
        EXPECT_TRUE(fn_Pièces(*c).support->rect().contains(fn_Pièces(*c).cellule[n]->geometry())) << n;
    EXPECT_LT(fn_Pièces(*c).cellule[1]->y(), fn_Pièces(*c).cellule[2]->y());
    EXPECT_LT(fn_Pièces(*c).cellule[10]->x(), fn_Pièces(*c).cellule[11]->x());
    Capture(c.get(), QStringLiteral("console-1366x768"));
}

// On a larger screen the console can be given the room: its lists, grid and card grow with it.
TEST_F(Portable, LaConsoleAgranditSesListesEtSaGrille) {
    Commence(QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c.get()));
    const int liste = fn_Pièces(*c).Liste_rang[1]->height(), grille = fn_Pièces(*c).support->width(),
              carte = fn_Pièces(*c).etiqu_case[1]->width();
    c->showMaximized();
    const QSize écran = QGuiApplication::primaryScreen()->availableGeometry().size();
    if (écran.width() <= c->width() + 50) GTEST_SKIP() << "écran trop petit pour agrandir";
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->width() > 1300; }));
    QTest::qWait(200);
    EXPECT_GT(fn_Pièces(*c).Liste_rang[1]->height(), liste);
    EXPECT_GT(fn_Pièces(*c).support->width(), grille);
    EXPECT_GT(fn_Pièces(*c).etiqu_case[1]->width(), carte);
    EXPECT_EQ(fn_Coupés(fn_Pièces(*c).support_tirage), QStringList());
    Capture(c.get(), QStringLiteral("console-agrandie"));
}

namespace {

// One 1366 x 768 screen (scripts/deux-ecrans.sh --un-ecran=1366x768): no room beside the console.
class Ecran1366 : public ConsoleEtTableau {
protected:
    // The windows as the window manager stacks them, the lowest first (_NET_CLIENT_LIST_STACKING).
    static QList<quint64> fn_Pile() {
        QProcess p;
        p.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("-notype"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        if (!p.waitForFinished(5000)) return {};
        QList<quint64> pile;
        static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
        for (auto it = id.globalMatch(QString::fromLatin1(p.readAllStandardOutput())); it.hasNext();)
            pile << it.next().captured().toULongLong(nullptr, 16);
        return pile;
    }
    // The window manager has `haut` above `bas`, both of them in its stack.
    static bool fn_Dessus(const QWidget* haut, const QWidget* bas) {
        const QList<quint64> pile = fn_Pile();
        const qsizetype h = pile.indexOf(haut->winId()), b = pile.indexOf(bas->winId());
        return h >= 0 && b >= 0 && h > b;
    }
    // The board in front of the console, the keyboard still at the console.
    void Vérifie_TableauDevant(const char* après) {
        SCOPED_TRACE(après);
        EXPECT_TRUE(t->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([this] { return fn_Dessus(t, c.get()); }, 5000)) << "le tableau reste derrière";
        QTest::qWait(200);
        EXPECT_TRUE(fn_Dessus(t, c.get())) << "la console est repassée devant";
        EXPECT_EQ(QApplication::activeWindow(), c.get());
    }
};

}  // namespace

// The board opens behind the console; each control that shows it brings it in front without taking the
// keyboard, and the console's button or Escape takes it away again.
TEST_F(Ecran1366, LeTableauAppeléVientDevantLaConsoleQuiGardeLeClavier) {
    Commence(QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t));
    ASSERT_TRUE(QTest::qWaitFor([this] { return fn_Dessus(c.get(), t); }, 5000)) << "the board opens behind";
    ASSERT_TRUE(t->frameGeometry().intersects(c->frameGeometry())) << fn_Où(t);
    EXPECT_EQ(QApplication::activeWindow(), c.get());

    fn_Pièces(*c).btn_GrilleContrôle->click();
    Vérifie_TableauDevant("le bouton de la console");
    Tire();  // a draw leaves it there
    Vérifie_TableauDevant("un tirage");

    // In front, the console's Escape hides it; pressed again, it brings it back in front.
    QTest::keyClick(c.get(), Qt::Key_Escape);
    EXPECT_FALSE(t->isVisible());
    QTest::keyClick(c.get(), Qt::Key_Escape);
    Vérifie_TableauDevant("Échap à la console");
    fn_Pièces(*c).btn_GrilleContrôle->click();
    EXPECT_FALSE(t->isVisible()) << "the console's button brings the console back";

    // A card shown with "Afficher", the board hidden or behind.
    c->Choisis_Carte(0, 0);
    fn_Pièces(*c).Btn_Afficher->click();
    Vérifie_TableauDevant("Afficher, le tableau caché");
    EXPECT_TRUE(t->Support_Carton->isVisible());

    // The console raised over the board by the desktop (its title bar clicked): the button shows the board
    // again, in front.
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), QString::number(c->winId())});
    ASSERT_TRUE(QTest::qWaitFor([this] { return fn_Dessus(c.get(), t); }, 5000));
    fn_Pièces(*c).btn_GrilleContrôle->click();
    Vérifie_TableauDevant("le bouton, la console remontée");

    // F11 at the console: the board full screen in front, then a window again, still in front.
    QTest::keyClick(c.get(), Qt::Key_F11);
    EXPECT_TRUE(QTest::qWaitFor([this] { return t->isFullScreen(); }, 5000));
    Vérifie_TableauDevant("F11, plein écran");
    QTest::keyClick(c.get(), Qt::Key_F11);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !t->isFullScreen(); }, 5000));
    Vérifie_TableauDevant("F11, en fenêtre");
    QTest::keyClick(c.get(), Qt::Key_Escape);
    EXPECT_FALSE(t->isVisible());
    QTest::keyClick(c.get(), Qt::Key_F11);
    EXPECT_TRUE(QTest::qWaitFor([this] { return t->isFullScreen(); }, 5000));
    Vérifie_TableauDevant("F11, le tableau caché");
    QTest::keyClick(c.get(), Qt::Key_F11);
}
