/*
 * Computes where the parts of the board go and how large their text is, from sizes alone, without
 * touching a widget. fn_Disposition is the centre: it places counter and grid first, then derives
 * cells, fonts, label, draw button and last numbers from them, measuring text through functions
 * the caller passes in. The card picture and the QR code are placed separately, from rectangles
 * the caller supplies. Fn_SuiteSuspens stands apart and builds the digits that precede a drawn
 * number.
 */
#include "board/disposition.h"

#include "cards/generation.h"

#include <cmath>

// A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel and 100 twips round to 7.
int fn_TwipsEnPixels(double twips, double ppp) { return static_cast<int>(std::lround(twips * ppp / k_TwipsParPouce)); }

int fn_PixelsEnTwips(double pixels, double ppp) {
    return static_cast<int>(std::lround(pixels * k_TwipsParPouce / ppp));
}

QRect fn_RectEnPixels(const QRect& t, double pppX, double pppY) {
    const int x = fn_TwipsEnPixels(t.x(), pppX), y = fn_TwipsEnPixels(t.y(), pppY);
    // Right and bottom edges are converted too, so that neighbouring cells keep their gaps.
    const int droite = fn_TwipsEnPixels(t.x() + t.width(), pppX), bas = fn_TwipsEnPixels(t.y() + t.height(), pppY);
    // At 96 dots per inch, x = 20 and width = 20 give edges 1 and 3, so a width of 2, where
    // converting the width alone would give 1.
    return QRect(x, y, droite - x, bas - y);
}

// Only the width of taille counts; the height follows from it, 4:3 with alternance and 16:9
// without. A width of 1600 without alternance and a hauteurMax of 720 give 1280 x 720. A
// hauteurMax of 0 or less sets no limit. The minimum width comes last, so it wins over hauteurMax.
QSize fn_TailleFenêtre(QSize taille, bool alternance, int hauteurMax) {
    const double rapport = alternance ? 1.3333333333333333 : 1.7777777777777777;
    int largeur = taille.width();
    if (hauteurMax > 0 && largeur / rapport > hauteurMax) largeur = static_cast<int>(std::lround(hauteurMax * rapport));
    largeur = std::max(largeur, k_LargeurMinimale);
    return QSize(largeur, static_cast<int>(std::lround(largeur / rapport)));
}

QRect fn_PlaceSurUnÉcran(const QRect& libre, bool alternance) {
    const double rapport = alternance ? 1.3333333333333333 : 1.7777777777777777;
    // Nine tenths of the height at most (in whole dots), so that its title bar and bottom stay on the screen.
    const int hauteurMax = libre.height() * 9 / 10;
    // On a free area of 1920 x 1080 without alternance, the height allows 1728 and the width 1440;
    // the smaller gives 1440 x 810, centred at 240, 135.
    const int largeur = std::min(libre.width() * 3 / 4, static_cast<int>(std::lround(hauteurMax * rapport)));
    const int hauteur = static_cast<int>(std::lround(largeur / rapport));
    return QRect(libre.x() + (libre.width() - largeur) / 2, libre.y() + (libre.height() - hauteur) / 2, largeur,
                 hauteur);
}

namespace {

int fn_Arrondi(double x) { return static_cast<int>(std::lround(x)); }

}  // namespace

// Indexed by the number itself, so entry 0 stays empty. Number 25 has i = 3 and j = 5: row 3,
// column 5 when horizontal, column 3, row 5 otherwise. Gaps are a hundredth of the width, with one
// more gap than cells each way for the outer margins. Positions are relative to the grid's corner.
std::array<QRect, 91> fn_Cellules(QSize grille, bool horizontal) {
    std::array<QRect, 91> cellules{};
    const int h = fn_Arrondi(grille.width() / 100.0);
    if (horizontal) {
        const int l = fn_Arrondi((grille.width() - 11.0 * h) / 10), ht = fn_Arrondi((grille.height() - 10.0 * h) / 9);
        for (int i = 1; i <= 9; ++i)
            for (int j = 1; j <= 10; ++j)
                cellules[10 * (i - 1) + j] = QRect(h + (j - 1) * (h + l), h + (i - 1) * (h + ht), l, ht);
    } else {
        const int l = fn_Arrondi((grille.width() - 10.0 * h) / 9), ht = fn_Arrondi((grille.height() - 11.0 * h) / 10);
        for (int i = 1; i <= 9; ++i)
            for (int j = 1; j <= 10; ++j)
                cellules[10 * (i - 1) + j] = QRect(h + (i - 1) * (h + l), h + (j - 1) * (h + ht), l, ht);
    }
    return cellules;
}

// Tries 40, 36, 32.4 and so on until the label fits the width and, with 60 to spare, the height
// above the counter. Without a measuring function it keeps 40.
double fn_PoliceAssoc(const MesureTexte& mesure, int basMaximal, int largeurMaximale) {
    double police = 40;
    if (!mesure) return police;
    // A floor keeps the loop finite for a label that cannot fit at any size.
    for (QSize t = mesure(police); (60 + t.height() > basMaximal || t.width() > largeurMaximale) && police > 1;
         t = mesure(police))
        police -= police / 10;
    return police;
}

Disposition fn_Disposition(const EntréesDisposition& e) {
    Disposition d;
    const int W = e.intérieur.width(), H = e.intérieur.height();
    int hc, lc, yc, xc;
    if (e.alternance) {
        if (e.historique) {
            // With the last numbers shown, a tenth of the height stays free above and below;
            // without them the counter runs from 12 to 97 percent.
            hc = fn_Arrondi(0.8 * H);
            yc = (H - hc) / 2;
        } else {
            hc = fn_Arrondi(0.85 * H);
            yc = fn_Arrondi(0.12 * H);
        }
        lc = fn_Arrondi(1.3 * hc);
        xc = (W - lc) / 2;
        d.compteur = QRect(xc, yc, lc, hc);
        d.grille = QRect((W - hc) / 2, yc, hc, hc);
        // The counter is visible exactly when the grid is not: the counter while a number is on display.
        d.compteurVisible = e.numéroEnVue;
        d.grilleVisible = !e.numéroEnVue;
    } else {
        // With W = 12000 and H = 6750: hc = 5000, lc = 6500, the counter starts at 180 and ends at
        // 6680, the grid runs from 6860 to 11860.
        hc = fn_Arrondi(W / 2.4);
        lc = fn_Arrondi(1.3 * hc);
        yc = (H - hc) / 2;
        xc = fn_Arrondi(0.015 * W);
        d.compteur = QRect(xc, yc, lc, hc);
        d.grille = QRect(fn_Arrondi(0.03 * W) + lc, yc, hc, hc);
        d.compteurVisible = true;
        d.grilleVisible = true;
    }

    // Digits: a square of the counter's height, its shadow moved by a fortieth of it.
    d.chiffres = QRect((lc - hc) / 2 - 80, 0, hc, hc);
    const int décalage = fn_Arrondi(hc / 40.0);
    d.ombre = d.chiffres.translated(décalage, décalage);
    d.policeChiffres = hc / 22.0;

    d.cellules = fn_Cellules(d.grille.size(), e.horizontal);
    d.policeCellules = d.cellules[1].width() / 25.0;

    d.policeAssoc = fn_PoliceAssoc(e.mesureAssoc, yc, W);
    const QSize assoc = e.mesureAssoc ? e.mesureAssoc(d.policeAssoc) : QSize();
    d.assoc = QRect((W - assoc.width()) / 2, (yc - assoc.height()) / 2, assoc.width(), assoc.height());
    d.commentaire = QRect(0, d.assoc.y() + fn_Arrondi(1.5 * assoc.height()), W, assoc.height());

    d.boutonVisible = e.tirageOrdinateur;
    if (e.alternance)
        d.bouton = QRect(xc - e.bouton.width() - 60, yc, e.bouton.width(), e.bouton.height());
    else
        d.bouton = QRect(d.grille.right() + 1 - e.bouton.width(), d.grille.bottom() + 1 + 60, e.bouton.width(),
                         e.bouton.height());

    d.derniersVisible = e.historique;
    d.policeDerniers = std::min(d.cellules[1].width() / 14.0, 40.0);
    // On a small board the ten numbers would run past the edge or under the draw button: the font is
    // lowered by tenths until they fit.
    const int place = (!e.alternance && e.tirageOrdinateur ? d.bouton.left() - 60 : W) - 100;
    if (e.mesureDerniers)
        while (e.mesureDerniers(d.policeDerniers).width() > place && d.policeDerniers > 1)
            d.policeDerniers -= d.policeDerniers / 10;
    const int hd = e.mesureDerniers ? e.mesureDerniers(d.policeDerniers).height() : 0;
    const int basCompteur = yc + hc;
    d.derniers = QRect(100, basCompteur + (H - basCompteur - hd) / 2, W - 100, hd);
    return d;
}

DispositionCarton fn_DispositionCarton(int largeurTableau, const QRect& grille, int hautMinimal, int hauteurTableau) {
    DispositionCarton c;
    const int l = fn_Arrondi(0.9 * largeurTableau);
    const int h = fn_Arrondi(0.4 * l);
    int haut = std::max(grille.y() + (grille.height() - h) / 2, hautMinimal);
    // Staying above the board's bottom wins over hautMinimal, but the panel does not go above 0.
    if (hauteurTableau > 0 && haut + h > hauteurTableau) haut = std::max(0, hauteurTableau - h);
    c.panneau = QRect(fn_Arrondi(0.05 * largeurTableau), haut, l, h);
    const int hc = fn_Arrondi(h / 4.0);
    // Across, two gaps at each side and eight between columns make the 12; down, two at each end
    // and two between rows make the 6. A board 12000 wide gives l = 10800, h = 4320, hc = 1080, g
    // = 180, lc = 960.
    const int g = fn_Arrondi((h - 3.0 * hc) / 6);
    const int lc = fn_Arrondi((l - 12.0 * g) / 9);
    c.cadre = QRect(g / 2, g / 2, l - g, h - g);
    int x = 2 * g, y = 2 * g;
    for (int k = 1; k <= 27; ++k) {
        c.cases[k] = QRect(x, y, lc, hc);
        // Cells are numbered down each column of three, so cell 4 is the top of the second column.
        if (k % 3 == 0) {
            y = 2 * g;
            x += g + lc;
        } else {
            y += g + hc;
        }
    }
    c.police = lc / 25.0;
    return c;
}

PlaceCodeQR fn_PlaceCodeQR(QSize intérieur, const std::vector<QRect>& évités) {
    const int W = intérieur.width(), H = intérieur.height(), marge = 90, pas = 60;
    // Against the left or right edge, from the top or bottom corner along the edge.
    auto place = [&](int coin, int s, int décalage) {
        const int h = s + s / 5;
        const int x = coin % 2 == 0 ? marge : W - marge - s;
        const int y = coin < 2 ? marge + décalage : H - marge - h - décalage;
        return PlaceCodeQR{QRect(x, y, s, s), QRect(x, y + s, s, s / 5)};
    };
    auto libre = [&](const PlaceCodeQR& p) {
        const QRect tout = p.code.united(p.adresse);
        if (tout.left() < 0 || tout.top() < 0 || tout.right() >= W || tout.bottom() >= H) return false;
        // Empty rectangles are skipped, so a part that takes no room can stay in the list.
        for (const QRect& r : évités)
            if (!r.isEmpty() && r.intersects(tout)) return false;
        return true;
    };
    // Size comes first: every corner and shift is tried at one size before a smaller one. Corners
    // 0 and 1 are top left and top right, 2 and 3 bottom left and bottom right; the shift moves
    // away from the corner in steps of 60.
    for (int s = std::min(W, H) / 2; s >= 150; s -= 15)
        for (int coin = 0; coin < 4; ++coin)
            for (int décalage = 0; décalage + s + s / 5 + 2 * marge <= H; décalage += pas)
                if (const PlaceCodeQR p = place(coin, s, décalage); libre(p)) return p;
    return place(0, 150, 0);  // a board too small for it: the top left corner, as small as it can be read
}

namespace {

// " 0123456789 " without the given digit, trimmed, without its first character, shuffled: 8 digits.
QString fn_Leurres(QChar chiffre) {
    QString t = QStringLiteral(" 0123456789 ");
    const qsizetype p = t.indexOf(chiffre);
    if (p >= 0) t.remove(p, 1);
    // For 3, "012456789" loses its 0; for 0, "123456789" loses its 1. Either way eight digits
    // remain, without 0 and without the given one.
    t = t.trimmed().mid(1);
    return fn_Mélange(t);
}

}  // namespace

// Builds 13 pairs of digits that settle the tens first, then the units. "7" is padded to "07". For
// "47": "00", four pairs of a decoy and 0, "40", six pairs of 4 and a decoy, and last "47". Four
// and six decoys are taken from the eight or more that fn_Leurres returns for a digit.
QString Fn_SuiteSuspens(const QString& numéro) {
    const QString T = numéro.left(2).rightJustified(2, u'0');
    const QChar t = T[0], u = T[1];
    const QString P = fn_Leurres(t);
    QString S = QStringLiteral("00");
    for (int i = 0; i < 4; ++i) S += P[i] + QStringLiteral("0");
    S += t;
    S += u'0';
    const QString Q = fn_Leurres(u);
    for (int i = 0; i < 6; ++i) {
        S += t;
        S += Q[i];
    }
    return S + T;
}
