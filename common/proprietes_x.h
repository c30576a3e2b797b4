#pragma once
// Reading what the X desktop publishes on its windows (the window manager's and the panels' properties).
#include <xcb/xcb.h>
#include <QtGlobal>
#include <vector>

// The program's connection to the X server; null on another desktop (and in the tests without a screen).
xcb_connection_t* fn_ConnexionX();
// A property of 32-bit values of an X window; empty when it has none.
std::vector<quint32> fn_PropriétéX(xcb_connection_t* x, xcb_window_t fenêtre, const char* nom, xcb_atom_t type);
