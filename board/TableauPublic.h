#pragma once
// What the game console asks of the public board.
#include <QString>

// What the console asks of the board.
class TableauPublic {
public:
    virtual ~TableauPublic() = default;
    virtual void Montre() = 0;
    virtual void Cache() = 0;
    virtual bool fn_Visible() const = 0;
    // At the operator's call (the console's button, F11, a card shown): shown, and in front of the console,
    // which keeps the keyboard.
    virtual void Appelle() { Montre(); }
    // Seen by the operator: shown, and not behind the console.
    virtual bool fn_EnVue() const { return fn_Visible(); }
    // Full screen on and off (F11), in front of the console.
    virtual void Bascule_PleinÉcran() {}
    virtual void Active_Compteur() = 0;  // after each draw, mark or cancellation (uses G_Transfert)
    virtual void Actualise_Numéros() = 0;  // counter, last ten numbers, grid colours, announcement
    virtual void Montre_Carton(bool montré) = 0;
    virtual void Montre_LigneHaut(const QString& texte) = 0;  // indication; empty = association label
    virtual void Relis_Apparence() = 0;  // after the appearance window saved
    virtual void Ferme() = 0;
    // New game: the counter and the line of the last numbers become empty, the cells white again, and
    // the board's draw button comes back when there are numbers to draw.
    virtual void Vide_Numéros() { Actualise_Numéros(); }
    // A game taken up again: the counter, the last numbers and the cells as the console has them, without
    // announcing the last number again (the hall heard it before the stop).
    virtual void Montre_Numéros() { Actualise_Numéros(); }
    // The board's own draw button btn_tirer: given back on a new game in computer mode, taken away
    // after the last number.
    virtual void Active_BoutonTirer(bool actif) { (void)actif; }
    // The QR code of the phones' page with its address under it; an empty address takes it away.
    virtual void Montre_CodeQR(const QString& adresse) { (void)adresse; }
    // After Active_Compteur: the number drawn still scrolls on the counter; the board calls
    // ConsoleJeu::Numéro_Révélé when it shows.
    virtual bool fn_NuméroEnDéfilement() const { return false; }
};
