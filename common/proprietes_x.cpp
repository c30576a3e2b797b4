/*
 * Gets the X connection from Qt and reads window properties over it, in two round trips: the atom
 * for the name, then the value.
 */
#include "common/proprietes_x.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb allocates its replies with malloc, so the unique_ptrs need free rather than delete.
struct Libère {
    void operator()(void* p) const { free(p); }
};

}  // namespace

xcb_connection_t* fn_ConnexionX() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::vector<quint32> fn_PropriétéX(xcb_connection_t* x, xcb_window_t fenêtre, const char* nom, xcb_atom_t type) {
    const std::unique_ptr<xcb_intern_atom_reply_t, Libère> atome(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, static_cast<uint16_t>(strlen(nom)), nom), nullptr));
    // The 1 in the request above asks for an existing atom only, so an unknown name is not created
    // and ends here.
    if (!atome || atome->atom == XCB_ATOM_NONE) return {};
    // The limit of 4096 counts 32-bit units; a longer list is cut there.
    const std::unique_ptr<xcb_get_property_reply_t, Libère> r(
        xcb_get_property_reply(x, xcb_get_property(x, 0, fenêtre, atome->atom, type, 0, 4096), nullptr));
    if (!r || r->format != 32 || r->type != type) return {};
    const auto* valeurs = static_cast<const quint32*>(xcb_get_property_value(r.get()));
    // The length is in bytes: 12 bytes make 3 values.
    return std::vector<quint32>(valeurs, valeurs + xcb_get_property_value_length(r.get()) / 4);
}
