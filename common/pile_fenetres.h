#pragma once
// The order in which the desktop stacks the program's windows.
#include <optional>

class QWidget;

// Puts the window in front of the others on its screen without giving it the keyboard: the window that has
// it keeps it. On an X desktop the request leaves for the window manager at once: left waiting for the
// next repaint, it would come late, or not at all when nothing is repainted.
void Monte_SansActiver(QWidget* fenêtre);

// Whether the window manager stacks `haut` above `bas`; nothing when it does not say (another desktop, a
// window manager without that list, a window it does not manage).
std::optional<bool> fn_AuDessus(const QWidget* haut, const QWidget* bas);
