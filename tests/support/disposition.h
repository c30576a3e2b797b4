#pragma once
// What the tests of a window's arrangement look for: the order in which Tab goes through its controls, and
// the controls cut, covered or outside the window.
#include <QStringList>

class QWidget;

// The controls that Tab reaches, in the order it reaches them from the first one (hidden controls and the
// parts Qt builds inside its own controls left out), by object name.
QStringList fn_OrdreTabulation(QWidget& fenêtre);

// The visible controls and labels of the window whose caption does not fit in their place, or that lie
// over one another or outside the window, each as its object name and what is wrong ("coupé", "sur" another, "dépasse de la fenêtre").
QStringList fn_DéfautsDePlace(QWidget& fenêtre);
