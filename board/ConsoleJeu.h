#pragma once
// How the public board reads the game console and hands the operator's clicks back. The console owns the
// game; the board shows it to the hall.
#include <QColor>
#include <QList>
#include <QString>

// What the board reads from the console and asks of it.
class ConsoleJeu {
public:
    virtual ~ConsoleJeu() = default;
    virtual QList<int> fn_NumérosTirés() const = 0;  // most recent first
    virtual QColor fn_CouleurCellule(int numéro) const = 0;  // cells 1..90 of the console's grid
    virtual QString fn_BulleCellule(int numéro) const = 0;
    virtual QString fn_TexteCaseCarton(int k) const = 0;  // card picture, cells 1..27
    virtual QColor fn_CouleurCaseCarton(int k) const = 0;
    virtual int fn_CarteChoisie() const = 0;  // number of the card shown, -1 for none
    // The game's draw: by the computer (the board then has its own draw button) or by hand, and whether
    // the computer has a number left to draw.
    virtual bool fn_TirageOrdinateur() const = 0;
    virtual bool fn_ResteÀTirer() const = 0;
    virtual void Active_BoutonTirer(bool actif) = 0;  // console's Btn_Tirer
    virtual void Rétablis_BoutonAfficher() = 0;  // caption of Btn_Afficher back to "Afficher"
    virtual void Tirage() = 0;  // the board's own draw button
    virtual void pointe_cellule(int numéro) = 0;  // a click on a board cell
    // A click on a board cell with its mouse button, 1 = left, 2 = right (cancellation). By default
    // only the left button reaches pointe_cellule.
    virtual void pointe_cellule_bouton(int numéro, int bouton) {
        if (bouton == 1) pointe_cellule(numéro);
    }
    // One line for the operator about the board itself (its screen unplugged, ...); empty clears it.
    virtual void Signale_Tableau(const QString& ligne) { (void)ligne; }
    // The number drawn is on the counter for the hall, its scrolling ended.
    virtual void Numéro_Révélé() {}
};
