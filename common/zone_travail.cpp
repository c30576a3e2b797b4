#include "common/zone_travail.h"

#include "common/proprietes_x.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

QRect fn_ZoneMoinsBandes(const QRect& moniteur, const QSize& bureau, const QList<BandeRéservée>& bandes) {
    QRect zone = moniteur;
    for (const BandeRéservée& b : bandes) {
        // Each strip as a rectangle of the desktop: it counts only on a monitor it lies on.
        if (b.bas > 0 && moniteur.intersects(
                             QRect(QPoint(b.basDébut, bureau.height() - b.bas), QPoint(b.basFin, bureau.height() - 1))))
            zone.setBottom(std::min(zone.bottom(), bureau.height() - b.bas - 1));
        if (b.haut > 0 && moniteur.intersects(QRect(QPoint(b.hautDébut, 0), QPoint(b.hautFin, b.haut - 1))))
            zone.setTop(std::max(zone.top(), b.haut));
        if (b.gauche > 0 && moniteur.intersects(QRect(QPoint(0, b.gaucheDébut), QPoint(b.gauche - 1, b.gaucheFin))))
            zone.setLeft(std::max(zone.left(), b.gauche));
        if (b.droite > 0 && moniteur.intersects(QRect(QPoint(bureau.width() - b.droite, b.droiteDébut),
                                                      QPoint(bureau.width() - 1, b.droiteFin))))
            zone.setRight(std::min(zone.right(), bureau.width() - b.droite - 1));
    }
    // A strip that would leave nothing is not believed.
    return zone.isValid() ? zone : moniteur;
}

namespace {

struct Bureau {
    QSize taille;
    QList<BandeRéservée> bandes;
    QRect zone;  // the desktop's own work area, for all monitors together
};

// What the window manager and the panels say of the desktop (the X server's first screen).
bool fn_LisBureau(Bureau& bureau) {
    xcb_connection_t* x = fn_ConnexionX();
    if (!x) return false;
    const xcb_screen_t* écran = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    if (!écran) return false;
    bureau.taille = QSize(écran->width_in_pixels, écran->height_in_pixels);
    for (const quint32 fenêtre : fn_PropriétéX(x, écran->root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        std::vector<quint32> v = fn_PropriétéX(x, fenêtre, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL);
        if (v.size() < 12) {
            // The older form: whole edges.
            v = fn_PropriétéX(x, fenêtre, "_NET_WM_STRUT", XCB_ATOM_CARDINAL);
            if (v.size() < 4) continue;
            const int l = bureau.taille.width() - 1, h = bureau.taille.height() - 1;
            v.resize(4);
            v.insert(v.end(), {0u, quint32(h), 0u, quint32(h), 0u, quint32(l), 0u, quint32(l)});
        }
        const auto n = [&v](int i) { return static_cast<int>(v[i]); };
        bureau.bandes << BandeRéservée{n(0), n(1), n(2), n(3), n(4), n(5), n(6), n(7), n(8), n(9), n(10), n(11)};
    }
    const std::vector<quint32> zone = fn_PropriétéX(x, écran->root, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    if (zone.size() >= 4) bureau.zone = QRect(int(zone[0]), int(zone[1]), int(zone[2]), int(zone[3]));
    return true;
}

}  // namespace

QRect fn_ZoneDeTravail(const QScreen* écran) {
    if (!écran) return {};
    const QRect disponible = écran->availableGeometry();
    Bureau bureau;
    if (QGuiApplication::screens().size() < 2 || !fn_LisBureau(bureau)) return disponible;
    // Qt's coordinates keep the monitor's corner and divide its size by the scale; the desktop's do not.
    const QRect logique = écran->geometry();
    const qreal échelle = écran->devicePixelRatio();
    const QRect moniteur(logique.topLeft(), (QSizeF(logique.size()) * échelle).toSize());
    QRect zone =
        bureau.bandes.isEmpty() ? moniteur & bureau.zone : fn_ZoneMoinsBandes(moniteur, bureau.taille, bureau.bandes);
    if (!zone.isValid()) zone = moniteur;
    const QPoint coin = logique.topLeft() + (zone.topLeft() - logique.topLeft()) / échelle;
    return QRect(coin, (QSizeF(zone.size()) / échelle).toSize()) & disponible;
}

QRect fn_ZoneDeLaFenêtre(const QWidget* fenêtre) {
    const QScreen* écran = fenêtre && fenêtre->isVisible() ? fenêtre->screen() : QGuiApplication::primaryScreen();
    return fn_ZoneDeTravail(écran);
}

namespace {

// The frame the desktop draws around the window: known once it was shown, guessed before (a title bar
// and thin borders).
QMargins fn_Cadre(const QWidget* fenêtre) {
    const QRect dedans = fenêtre->geometry(), cadre = fenêtre->frameGeometry();
    if (cadre == dedans) return QMargins(8, 32, 8, 8);
    return QMargins(dedans.left() - cadre.left(), dedans.top() - cadre.top(), cadre.right() - dedans.right(),
                    cadre.bottom() - dedans.bottom());
}

// The controls that take the keyboard, in their Tab order.
QList<QWidget*> fn_OrdreTab(QWidget* fenêtre) {
    QList<QWidget*> ordre;
    for (QWidget* w = fenêtre->nextInFocusChain(); w && w != fenêtre; w = w->nextInFocusChain())
        if (fenêtre->isAncestorOf(w) && w->focusPolicy() & Qt::TabFocus) ordre << w;
    return ordre;
}

// The window's layout and controls move into a scrolled content, which keeps the size the window wanted
// (`voulue`), at least its own least size: every control keeps the room it has on a larger screen, rather
// than being squeezed to its least size.
void Fais_Défiler(QWidget* fenêtre, QSize voulue) {
    const QList<QWidget*> ordre = fn_OrdreTab(fenêtre);
    auto* contenu = new QWidget;
    contenu->setObjectName(QStringLiteral("contenu_défilant"));
    const QSize minimum = fenêtre->minimumSize(), maximum = fenêtre->maximumSize();
    contenu->setLayout(fenêtre->layout());  // the layout's controls go with it
    contenu->setMinimumSize(minimum.expandedTo(voulue).boundedTo(maximum));
    if (maximum != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) contenu->setMaximumSize(maximum);
    fenêtre->setMinimumSize(0, 0);
    fenêtre->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* défilement = new QScrollArea(fenêtre);
    défilement->setObjectName(QStringLiteral("défilement"));
    défilement->setAccessibleName(fenêtre->windowTitle());
    défilement->setFrameShape(QFrame::NoFrame);
    défilement->setWidgetResizable(true);
    défilement->setWidget(contenu);
    défilement->setFocusPolicy(Qt::NoFocus);
    auto* disposition = new QVBoxLayout(fenêtre);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(défilement);
    for (qsizetype i = 1; i < ordre.size(); ++i) QWidget::setTabOrder(ordre[i - 1], ordre[i]);
    // The control that takes the keyboard is brought into view.
    QObject::connect(qApp, &QApplication::focusChanged, défilement, [défilement, contenu](QWidget*, QWidget* w) {
        if (w && contenu->isAncestorOf(w)) défilement->ensureWidgetVisible(w);
    });
}

class GardeZoneTravail final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objet, QEvent* évènement) override {
        if (évènement->type() == QEvent::Show && objet->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objet);
            if (w->isWindow() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) &&
                !w->property("placéeParElleMême").toBool() && !w->isFullScreen() && !w->isMaximized())
                Tiens_DansLaZone(w, fn_ZoneDeLaFenêtre(w));
        }
        return QObject::eventFilter(objet, évènement);
    }
};

}  // namespace

void Tiens_DansLaZone(QWidget* fenêtre, const QRect& zone) {
    if (!fenêtre || !zone.isValid()) return;
    const QMargins cadre = fn_Cadre(fenêtre);
    const QRect libre = zone.marginsRemoved(cadre);  // where the window itself may lie
    if (libre.isEmpty()) return;
    const QSize voulue = fenêtre->size().expandedTo(fenêtre->minimumSize());
    if ((voulue.width() > libre.width() || voulue.height() > libre.height()) && fenêtre->layout() &&
        !fenêtre->findChild<QScrollArea*>(QStringLiteral("défilement"), Qt::FindDirectChildrenOnly)) {
        Fais_Défiler(fenêtre, voulue);
    }
    if (fenêtre->minimumWidth() > libre.width() || fenêtre->minimumHeight() > libre.height())
        fenêtre->setMinimumSize(fenêtre->minimumSize().boundedTo(libre.size()));
    if (voulue.boundedTo(libre.size()) != fenêtre->size()) fenêtre->resize(voulue.boundedTo(libre.size()));
    // Moved as little as it takes. Before the desktop framed it, a window is placed by its inside.
    const QRect dedans = fenêtre->geometry();
    const int x = std::clamp(dedans.x(), libre.left(), libre.right() + 1 - dedans.width());
    const int y = std::clamp(dedans.y(), libre.top(), libre.bottom() + 1 - dedans.height());
    if (QPoint(x, y) == dedans.topLeft()) return;
    if (fenêtre->frameGeometry() == dedans)
        fenêtre->move(x, y);
    else
        fenêtre->move(x - cadre.left(), y - cadre.top());
}

void Installe_GardeZoneTravail() {
    static GardeZoneTravail* garde = nullptr;
    if (garde || !qApp) return;
    garde = new GardeZoneTravail(qApp);
    qApp->installEventFilter(garde);
}
