#pragma once
// The fixed sheet layouts of card printing: two, three or three large cards per portrait sheet, six
// per landscape sheet. Each card carries its grid and two text lines: the association label between
// rows 1 and 2, the draw line with the card's number between rows 2 and 3.
#include "cards/Carton.h"
#include "printing/Imprimante.h"

#include <QString>

enum class DispositionFeuille { DeuxCartes, TroisCartes, TroisGrandes, SixCartes };

int fn_CartesParPage(DispositionFeuille disposition);

// The layouts drawn in proportion to the printable area (six cards, three large cards), in twips.
struct GéométrieProportionnelle {
    int mx = 0, my = 0;  // margins across and down
    int gx = 0, gy = 0;  // gaps between cells across, and the unit of the gaps down
    int cw = 0, ch = 0;  // card
    int tw = 0, th = 0;  // cell
};
GéométrieProportionnelle fn_GéométrieProportionnelle(DispositionFeuille disposition, int largeur, int hauteur);
// Top-left corner of the card in slot s of a page.
void Coin_Carte(DispositionFeuille disposition, const GéométrieProportionnelle& g, int s, int& x0, int& y0);

// Prints the cards one after the other in the slots of the sheets, starting a new page after the last
// slot of a page. The font, line width and sizes are taken when it is built, after the setup step.
class FeuilleCartes {
public:
    FeuilleCartes(Imprimante& imprimante, DispositionFeuille disposition, QString libellé, QString ligneTirage);
    void Imprime(const Carton& carton);

private:
    void Cellule(const Carton& carton, int k, double x, double y, double l, double h, double dx, double dy);
    void Imprime_Fixe(const Carton& carton, int s);
    void Imprime_Proportionnelle(const Carton& carton, int s);

    Imprimante& m_Imprimante;
    DispositionFeuille m_Disposition;
    QString m_Libellé;
    QString m_LigneTirage;
    GéométrieProportionnelle m_Géométrie;
    int m_Emplacement = 0;
};
