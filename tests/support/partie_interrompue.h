#pragma once
// A game cut short, as the console leaves it when the computer stops in the middle of an evening: for the
// tests and the benchmarks of taking a game up again.
#include "game/reprise.h"

#include <QString>

struct PartieInterrompue {
    QString historique;  // the name of the game's history file
    ÉtatPartie état;  // the state saved after the last draw
};

// The card file `fichier` of the cards folder played with its owners: `numéros` numbers drawn by the
// computer with ties avoided, each written to the history, then the state saved as after every draw.
PartieInterrompue fn_InterromptPartie(const QString& fichier, int numéros);
