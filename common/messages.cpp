/*
 * Keeps the installed message port and program ending; while either is null, the error output or
 * std::exit serves instead.
 */
#include "common/messages.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Without a window (no port installed yet) messages go to the error output.
class MessagesConsole final : public BoîteMessages {
public:
    Réponse fn_Montre(const QString& titre, const QString& texte, Icône, Boutons boutons) override {
        std::fprintf(stderr, "%s: %s\n", titre.toLocal8Bit().constData(), texte.toLocal8Bit().constData());
        // Nobody can answer here, so a question is declined: OuiNonAnnuler gives Non, not Annuler.
        return boutons == Boutons::Ok ? Réponse::Ok : (boutons == Boutons::OkAnnuler ? Réponse::Annuler : Réponse::Non);
    }
};

MessagesConsole g_Console;
BoîteMessages* g_Boîte = nullptr;
FinProgramme g_Fin = nullptr;

}  // namespace

void Installe_BoîteMessages(BoîteMessages* boîte) { g_Boîte = boîte; }

BoîteMessages& G_Messages() { return g_Boîte ? *g_Boîte : g_Console; }

void Installe_FinProgramme(FinProgramme fin) { g_Fin = fin; }

void Termine_Programme(int code) {
    // If the handler returns, std::exit still keeps the [[noreturn]] promise; an exception skips
    // it.
    if (g_Fin) g_Fin(code);
    std::exit(code);
}
