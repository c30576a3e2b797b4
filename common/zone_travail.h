#pragma once
// The work area of each screen: what the desktop's panels leave of it. With one monitor Qt gives it; with
// several, Qt gives each monitor whole, and a window placed in it may lie under a panel. The strips the
// panels reserve are read here from the desktop, monitor by monitor.
#include <QList>
#include <QRect>

class QScreen;
class QWidget;

// A strip a panel keeps for itself, as the desktop describes it (_NET_WM_STRUT_PARTIAL): its depth from
// each edge of the whole desktop, and the span it covers along that edge (first and last pixel).
struct BandeRéservée {
    int gauche = 0, droite = 0, haut = 0, bas = 0;
    int gaucheDébut = 0, gaucheFin = 0, droiteDébut = 0, droiteFin = 0;
    int hautDébut = 0, hautFin = 0, basDébut = 0, basFin = 0;
};

// The monitor less the strips that lie on it (all in the desktop's pixels; `bureau` is the size of the
// whole desktop, the edges the depths are counted from).
QRect fn_ZoneMoinsBandes(const QRect& moniteur, const QSize& bureau, const QList<BandeRéservée>& bandes);

// The work area of the screen in Qt's coordinates; the screen's available geometry where the desktop
// says nothing more.
QRect fn_ZoneDeTravail(const QScreen* écran);

// The work area of the screen the window is on (the main screen before it is shown).
QRect fn_ZoneDeLaFenêtre(const QWidget* fenêtre);

// Fits the window into the work area `zone` (Qt's coordinates), its frame included: a window larger
// than the zone gets scroll bars around its content, in the same Tab order, and is made as large as the
// zone allows; a window partly outside is moved in. Nothing changes for a window that fits.
void Tiens_DansLaZone(QWidget* fenêtre, const QRect& zone);

// From now on every window of the program is kept in the work area of its monitor as it is shown, whatever
// the desktop's font and scale. Windows that place themselves (the public board) say so by the property
// "placéeParElleMême".
void Installe_GardeZoneTravail();
