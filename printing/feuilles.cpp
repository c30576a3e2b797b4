/*
 * Draws cards of three rows by nine columns on sheets that hold two, three or six of them. A
 * FeuilleCartes sets the printer's font and line width once, then takes one card per call and
 * remembers the next free slot; filling the last slot starts a new page. Two layouts use
 * coordinates written in the code, the other two use measures computed from the printable area at
 * construction. Both paths draw their cells through the same helper and set text weight and size
 * again for each card.
 */
#include "printing/feuilles.h"

#include "printing/impression.h"

#include <utility>

namespace {

const QString k_Police = QStringLiteral("Arial");

}  // namespace

// Both three-card layouts leave the switch for the final return, which also serves a value outside
// the enum.
int fn_CartesParPage(DispositionFeuille disposition) {
    switch (disposition) {
        case DispositionFeuille::DeuxCartes: return 2;
        case DispositionFeuille::SixCartes: return 6;
        case DispositionFeuille::TroisCartes:
        case DispositionFeuille::TroisGrandes: break;
    }
    return 3;
}

// Each measure is rounded before the next one is derived from it, so the order of the lines
// matters. Six cards on 15000 by 10000: mx and my 150, gx 75, gy 125, cw (15000 - 600) / 2 = 7200,
// ch (10000 - 900) / 3 = 3033, tw (7200 - 750) / 9 = 717, th (3033 - 750) / 3 = 761.
GéométrieProportionnelle fn_GéométrieProportionnelle(DispositionFeuille disposition, int largeur, int hauteur) {
    const double W = largeur, H = hauteur;
    GéométrieProportionnelle g;
    if (disposition == DispositionFeuille::SixCartes) {
        g.mx = fn_Arrondi(W / 100);
        g.my = fn_Arrondi(W / 100);  // taken from the width, as the margin across
        g.gx = fn_Arrondi(W / 200);
        g.gy = fn_Arrondi(H / 80);
        g.cw = fn_Arrondi((W - 4.0 * g.mx) / 2);
    } else {
        g.mx = fn_Arrondi(W / 15);
        g.my = fn_Arrondi(H / 80);
        g.gx = fn_Arrondi(W / 55);
        g.gy = fn_Arrondi(H / 80);
        g.cw = fn_Arrondi(W - 2.5 * g.mx);  // the right margin is 1.5 times the left one
    }
    g.ch = fn_Arrondi((H - 6.0 * g.my) / 3);
    g.tw = fn_Arrondi((g.cw - 10.0 * g.gx) / 9);
    // The six units of gy are one above row 1, two between rows 1 and 2, two between rows 2 and 3,
    // and one below row 3. The double gaps leave room for the text lines.
    g.th = fn_Arrondi((g.ch - 6.0 * g.gy) / 3);
    return g;
}

// Slots count from 0. With six cards, slot 4 is the right column (4 >= 3), second row (4 % 3 = 1).
void Coin_Carte(DispositionFeuille disposition, const GéométrieProportionnelle& g, int s, int& x0, int& y0) {
    if (disposition == DispositionFeuille::SixCartes) {
        // The left column top to bottom, then the right one: a strip starting a page fills one sheet.
        x0 = s < 3 ? g.mx : g.mx + g.cw + 2 * g.mx;
        y0 = g.my + (s % 3) * (g.ch + 2 * g.my);
    } else {
        x0 = g.mx;
        y0 = g.my + s * (g.ch + 2 * g.my);
    }
}

FeuilleCartes::FeuilleCartes(Imprimante& imprimante, DispositionFeuille disposition, QString libellé,
                             QString ligneTirage)
    : m_Imprimante(imprimante),
      m_Disposition(disposition),
      m_Libellé(std::move(libellé)),
      m_LigneTirage(std::move(ligneTirage)) {
    m_Imprimante.Règle_Police(k_Police);
    m_Imprimante.Règle_Gras(true);
    m_Imprimante.Règle_Italique(false);
    m_Imprimante.Règle_CouleurTexte(k_Noir);
    // Imprime_Fixe never sets the line width itself and draws with this one;
    // Imprime_Proportionnelle sets its own for each card.
    m_Imprimante.Règle_ÉpaisseurTrait(2);
    if (disposition == DispositionFeuille::SixCartes || disposition == DispositionFeuille::TroisGrandes)
        m_Géométrie = fn_GéométrieProportionnelle(disposition, m_Imprimante.fn_LargeurImprimable(),
                                                  m_Imprimante.fn_HauteurImprimable());
}

void FeuilleCartes::Imprime(const Carton& carton) {
    if (m_Disposition == DispositionFeuille::SixCartes || m_Disposition == DispositionFeuille::TroisGrandes)
        Imprime_Proportionnelle(carton, m_Emplacement);
    else
        Imprime_Fixe(carton, m_Emplacement);
    // The slot is back to 0 before the next call, so s stays below the number of cards per page.
    if (++m_Emplacement == fn_CartesParPage(m_Disposition)) {
        m_Emplacement = 0;
        m_Imprimante.Nouvelle_Page();
    }
}

// A cell with a number: its outline, then the number at (x + dx, y + dy). An empty cell: a light-grey
// box with the outline over it.
void FeuilleCartes::Cellule(const Carton& carton, int k, double x, double y, double l, double h, double dx, double dy) {
    const int n = carton.fn_Case(k);
    if (n != 0) {
        m_Imprimante.Trace_Cadre(x, y, x + l, y + h);
        m_Imprimante.Imprime_Texte(x + dx, y + dy, fn_TexteNombre(n));
    } else {
        m_Imprimante.Trace_Pavé(x, y, x + l, y + h, k_GrisClair);
        m_Imprimante.Trace_Cadre(x, y, x + l, y + h);
    }
}

void FeuilleCartes::Imprime_Fixe(const Carton& carton, int s) {
    const bool deux = m_Disposition == DispositionFeuille::DeuxCartes;
    // Per layout: the card's top, its frame, the cells' left edge and steps, the number's offset.
    const double d = deux ? 1200 + 8326 * s : 4950 * s;
    m_Imprimante.Règle_Gras(true);
    if (deux) {
        m_Imprimante.Trace_Cadre(150, d, 11150, d + 5400);
        m_Imprimante.Règle_TaillePolice(28);
    } else {
        m_Imprimante.Trace_Cadre(1960, d + 1200, 9660, d + 5100);
        m_Imprimante.Règle_TaillePolice(24);
    }
    // With two cards, row r covers d - 1500 + 1800 * r over a height of 1200: row 1 ends at d +
    // 1500 and row 2 starts at d + 2100, which leaves the label its place at d + 1680.
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 3; ++r) {
            const int k = fn_IndiceCase(r, c);
            if (deux)
                Cellule(carton, k, 350 + 1200 * (c - 1), d - 1500 + 1800 * r, 1000, 1200, 125, 240);
            else
                Cellule(carton, k, 1260 + 840 * c, d + 1350 * r, 700, 900, 87.5, 180);
        }
    // Weight and size are changed before the label is measured, since its width depends on them.
    m_Imprimante.Règle_Gras(false);
    m_Imprimante.Règle_TaillePolice(12);
    const double largeur = m_Imprimante.fn_LargeurImprimable();
    const QString ligne2 = fn_LigneTirage(m_LigneTirage, carton.numéro);
    m_Imprimante.Imprime_Texte((largeur - m_Imprimante.fn_LargeurTexte(m_Libellé)) / 2, d + (deux ? 1680 : 2340),
                               m_Libellé);
    Imprime_LigneTirage(m_Imprimante, ligne2, 12, 0, largeur, d + (deux ? 3480 : 3690));
}

void FeuilleCartes::Imprime_Proportionnelle(const Carton& carton, int s) {
    const GéométrieProportionnelle& g = m_Géométrie;
    const bool six = m_Disposition == DispositionFeuille::SixCartes;
    int x0 = 0, y0 = 0;
    Coin_Carte(m_Disposition, g, s, x0, y0);
    m_Imprimante.Règle_ÉpaisseurTrait(six ? 2 : 20);
    m_Imprimante.Trace_Cadre(x0, y0, x0 + g.cw, y0 + g.ch);
    if (!six) m_Imprimante.Règle_ÉpaisseurTrait(1);

    m_Imprimante.Règle_Gras(true);
    m_Imprimante.Règle_TaillePolice(g.tw / (six ? 25.0 : 28.0));
    // Measured once the number size is set. One offset serves all the cells, based on a two-digit
    // number.
    const double dx = (g.tw - m_Imprimante.fn_LargeurTexte(QStringLiteral("99"))) / 2;
    const double dy = (g.th - m_Imprimante.fn_HauteurTexte(QStringLiteral("9"))) / 2;
    for (int c = 0; c <= 8; ++c)
        for (int r = 0; r <= 2; ++r)
            Cellule(carton, fn_IndiceCase(r + 1, c + 1), x0 + g.gx + c * (g.gx + g.tw),
                    y0 + g.gy + r * (g.th + 2 * g.gy), g.tw, g.th, dx, dy);

    m_Imprimante.Règle_Gras(false);
    const double taille = g.tw / (six ? 90.0 : 70.0);
    m_Imprimante.Règle_TaillePolice(taille);
    // Centres a text line in the double gap between two rows. The label starts from the bottom of
    // row 1, g.gy + g.th, and the draw line from the bottom of row 2, 3 * g.gy + 2 * g.th.
    const double haut = (2.0 * g.gy - m_Imprimante.fn_HauteurTexte(QStringLiteral("tp"))) / 2;
    const QString ligne2 = fn_LigneTirage(m_LigneTirage, carton.numéro);
    m_Imprimante.Imprime_Texte(x0 + (g.cw - m_Imprimante.fn_LargeurTexte(m_Libellé)) / 2, y0 + g.gy + g.th + haut,
                               m_Libellé);
    Imprime_LigneTirage(m_Imprimante, ligne2, taille, x0, g.cw, y0 + 3 * g.gy + 2 * g.th + haut);
}
