/*
 * Raises a window through Qt and reads the stacking order back from the window manager. Without an
 * X connection the raise still happens, but the order is unknown.
 */
#include "common/pile_fenetres.h"

#include "common/proprietes_x.h"

#include <QWidget>
#include <algorithm>

void Monte_SansActiver(QWidget* fenêtre) {
    if (!fenêtre) return;
    fenêtre->raise();
    if (xcb_connection_t* x = fn_ConnexionX()) xcb_flush(x);
}

std::optional<bool> fn_AuDessus(const QWidget* haut, const QWidget* bas) {
    xcb_connection_t* x = fn_ConnexionX();
    if (!x || !haut || !bas) return std::nullopt;
    const xcb_screen_t* écran = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    if (!écran) return std::nullopt;
    // The managed windows, the lowest first.
    const std::vector<quint32> pile = fn_PropriétéX(x, écran->root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    const auto h = std::find(pile.begin(), pile.end(), quint32(haut->internalWinId()));
    const auto b = std::find(pile.begin(), pile.end(), quint32(bas->internalWinId()));
    if (h == pile.end() || b == pile.end()) return std::nullopt;
    // A later position means a higher window: with bas at 2 and haut at 5 the answer is true.
    return h > b;
}
