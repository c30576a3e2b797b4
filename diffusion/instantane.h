#pragma once
// What the phones of the hall see of the game: a snapshot of the public board, made by the console
// after each change and never modified afterwards. It holds only what the board shows to the hall
// (drawn numbers, the association's name, the card on show with its numbers), never an owner.
#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// The card on show on the public board: its number and its 27 cells row by row (0 for an empty cell).
struct CarteMontrée {
    QString numéro;
    std::array<int, 27> cases{};
    bool operator==(const CarteMontrée&) const = default;
};

// The board's colours, as "#rrggbb".
struct CouleursTableau {
    QString fond = QStringLiteral("#ffffff");  // behind everything
    QString chiffres = QStringLiteral("#ffff00");  // the number just drawn
    QString grille = QStringLiteral("#008080");  // around the 90 cells
    QString cellule = QStringLiteral("#ffffff");
    QString tiré = QStringLiteral("#00ff00");
    QString dernier = QStringLiteral("#ffff00");
    bool operator==(const CouleursTableau&) const = default;
};

struct ÉtatTirage {
    std::vector<int> tirés;  // in the order of the draw, oldest first
    QString libellé;  // the association's name
    bool horizontal = false;  // the board's grid by rows (1..10 on the first row) rather than by columns
    std::optional<CarteMontrée> carte;
    CouleursTableau couleurs;
    // The game in progress and its card set (CartesPartie's identifiers); empty before a game starts.
    QString partie;
    QString cartes;
    bool operator==(const ÉtatTirage&) const = default;
};

struct Instantané {
    quint64 séquence = 0;
    ÉtatTirage état;  // numbers outside 1..90 and repeats left out
    QByteArray json;  // one line of UTF-8
    QByteArray évènement;  // the server-sent event carrying json
};

// The snapshot of a state, with its JSON and its event made once for every phone.
std::shared_ptr<const Instantané> fn_Instantané(const ÉtatTirage& état, quint64 séquence);
// The JSON of a snapshot: {"sequence", "libelle", "nombre", "tires" (oldest first), "dernier" (or null),
// "derniers" (the last ten, newest first), "horizontal", "carte" (null or {"numero", "cases"}),
// "couleurs", "partie" and "cartes" (the game's identifiers, or null)}.
QByteArray fn_JsonInstantané(quint64 séquence, const ÉtatTirage& état);
