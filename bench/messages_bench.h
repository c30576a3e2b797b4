#pragma once
// The message port of a benchmark run: every question answered Yes, every information accepted, so that a
// window's long work runs to its end without a person in front of it.
#include "common/messages.h"

class MessagesOui final : public BoîteMessages {
public:
    Réponse fn_Montre(const QString&, const QString&, Icône, Boutons boutons) override {
        return boutons == Boutons::Ok ? Réponse::Ok : Réponse::Oui;
    }
};
