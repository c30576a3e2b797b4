#pragma once
// What the tests of a window's arrangement look for: the order in which Tab goes through its controls, and
// the controls cut, covered or outside the window.
#include <QSize>
#include <QStringList>

class QWidget;

// A laptop's 1366 x 768 screen less its desktop panel (40 pixels) and a window's title bar (30 pixels):
// every window must fit in it.
inline const QSize k_ÉcranPortable(1366, 768 - 40 - 30);

// The controls that Tab reaches, in the order it reaches them from the first one, by object name: disabled
// ones too (they take the focus once enabled), but not hidden ones, nor the parts Qt builds inside its own
// controls, nor a control that hands its focus to another.
QStringList fn_OrdreTabulation(QWidget& fenêtre);

// The visible controls and labels of the window that are squeezed below their smallest size or whose
// caption does not fit in their place, or that lie over one another or outside the window, each as its
// object name and what is wrong ("écrasé", "coupé", "sur" another, "dépasse de la fenêtre").
QStringList fn_DéfautsDePlace(QWidget& fenêtre);

// Shows the window and makes it the active one, as a person who has just opened it finds it, so that keys
// go to it; false when the window system never activated it.
bool fn_MontreActive(QWidget& fenêtre);
