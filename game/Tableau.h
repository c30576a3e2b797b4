#pragma once
// How the game console and the public board talk to each other. The console owns the game; the board
// shows it to the hall and hands the operator's clicks back.
#include <QColor>
#include <QList>
#include <QString>

// Draw mode and the numbers still to draw (two digits each), shared by the console and the board.
extern bool G_TirageOrdinateur;
extern QString G_SuiteTirage;

// What the board reads from the console and asks of it.
class ConsoleJeu {
public:
    virtual ~ConsoleJeu() = default;
    virtual QList<int> fn_NumérosTirés() const = 0;           // most recent first
    virtual QColor fn_CouleurCellule(int numéro) const = 0;   // cells 1..90 of the console's grid
    virtual QString fn_BulleCellule(int numéro) const = 0;
    virtual QString fn_TexteCaseCarton(int k) const = 0;      // card picture, cells 1..27
    virtual QColor fn_CouleurCaseCarton(int k) const = 0;
    virtual int fn_CarteChoisie() const = 0;                  // number of the card shown, -1 for none
    virtual void Active_BoutonTirer(bool actif) = 0;          // console's Btn_Tirer
    virtual void Rétablis_BoutonAfficher() = 0;               // caption of Btn_Afficher back to "Afficher"
    virtual void Tirage() = 0;                                // the board's own draw button
    virtual void pointe_cellule(int numéro) = 0;              // a click on a board cell
    // A click on a board cell with its mouse button, 1 = left, 2 = right (cancellation). By default
    // only the left button reaches pointe_cellule.
    virtual void pointe_cellule_bouton(int numéro, int bouton) {
        if (bouton == 1) pointe_cellule(numéro);
    }
};

// What the console asks of the board.
class TableauPublic {
public:
    virtual ~TableauPublic() = default;
    virtual void Montre() = 0;
    virtual void Cache() = 0;
    virtual bool fn_Visible() const = 0;
    virtual void Active_Compteur() = 0;      // after each draw, mark or cancellation (uses G_Transfert)
    virtual void Actualise_Numéros() = 0;    // counter, last ten numbers, grid colours, announcement
    virtual void Montre_Carton(bool montré) = 0;
    virtual void Montre_LigneHaut(const QString& texte) = 0;  // indication; empty = association label
    virtual void Relis_Apparence() = 0;      // after the appearance window saved
    virtual void Ferme() = 0;
    // New game: the counter and the line of the last numbers become empty, the cells white again, and
    // the board's draw button comes back when there are numbers to draw.
    virtual void Vide_Numéros() { Actualise_Numéros(); }
    // The board's own draw button btn_tirer: given back on a new game in computer mode, taken away
    // after the last number.
    virtual void Active_BoutonTirer(bool actif) { (void)actif; }
};
