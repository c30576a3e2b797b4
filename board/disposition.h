#pragma once
// Geometry of the public board, in twips (1/1440 inch), and the decoy numbers of the counter.
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <vector>

inline constexpr int k_TwipsParPouce = 1440;
inline constexpr int k_LargeurMinimale = 9720;

int fn_TwipsEnPixels(double twips, double ppp);
int fn_PixelsEnTwips(double pixels, double ppp);
QRect fn_RectEnPixels(const QRect& twips, double pppX, double pppY);

// Size the window takes when it is neither minimised nor maximised: 4:3 when alternating, 16:9 side
// by side, never narrower than 9720 twips. With `hauteurMax` (the room on its screen), a window that
// would grow taller than that is narrowed until it fits, down to the 9720 twips.
QSize fn_TailleFenêtre(QSize taille, bool alternance, int hauteurMax = 0);

// Where the board opens on the operator's only screen: centred in its free area, three quarters of its
// width but never taller than nine tenths of it, in the shape of fn_TailleFenêtre (pixels).
QRect fn_PlaceSurUnÉcran(const QRect& libre, bool alternance);

// Measures a label that sizes itself to its text, for a font size in points; the answer is in twips.
using MesureTexte = std::function<QSize(double points)>;

struct EntréesDisposition {
    QSize intérieur;  // client area, twips
    bool alternance = false;
    bool historique = true;
    bool horizontal = false;
    bool tirageOrdinateur = true;
    bool numéroEnVue = false;  // alternating: a number is on display, the counter stays in place of the grid
    QSize bouton{1215, 375};  // btn_tirer
    MesureTexte mesureAssoc;  // the association label
    MesureTexte mesureDerniers;  // a full line of the last ten numbers
};

struct Disposition {
    QRect compteur;
    QRect grille;
    bool compteurVisible = true;
    bool grilleVisible = true;
    QRect chiffres;  // Etiq_Chiffres, inside the counter
    QRect ombre;  // Etiq_ChiffresOmbre, inside the counter
    double policeChiffres = 0;  // points
    std::array<QRect, 91> cellules{};  // 1..90, inside the grid area
    double policeCellules = 0;
    double policeAssoc = 40;
    QRect assoc;
    QRect commentaire;
    bool boutonVisible = true;
    QRect bouton;
    bool derniersVisible = true;
    double policeDerniers = 0;
    QRect derniers;
};

Disposition fn_Disposition(const EntréesDisposition& e);

// Grid cells of a grid area of the given size, numbered by rows or by columns (1..90).
std::array<QRect, 91> fn_Cellules(QSize grille, bool horizontal);

// Font size of the association label: from 40 points, lowered by a tenth of itself while the label
// reaches below `basMaximal` (placed at top 60) or is wider than `largeurMaximale`.
double fn_PoliceAssoc(const MesureTexte& mesure, int basMaximal, int largeurMaximale);

struct DispositionCarton {
    QRect panneau;  // on the board
    QRect cadre;  // inside the panel
    std::array<QRect, 28> cases{};  // 1..27, column by column
    double police = 0;
};

// The panel is centred on the grid area's height; it is lowered under `hautMinimal` (the bottom of the
// "Carte n°" line) when it would cover it, without going below `hauteurTableau`.
DispositionCarton fn_DispositionCarton(int largeurTableau, const QRect& grille, int hautMinimal = 0,
                                       int hauteurTableau = 0);

// Where the QR code of the phones' page goes: against the left or right edge, from a corner along the
// edge, the largest square with its address line under it (a fifth of its side) that overlaps none of
// the rectangles to avoid (the number, the grid, the last numbers, the button, the top line); never more
// than half of the board's smaller side. All in twips.
struct PlaceCodeQR {
    QRect code;
    QRect adresse;
};
PlaceCodeQR fn_PlaceCodeQR(QSize intérieur, const std::vector<QRect>& évités);

// The text of the 2-digit steps shown by the counter before it settles on `numéro` (2 digits):
// "00", four decoy tens, the tens of the number, six decoys of its tens, the number.
QString Fn_SuiteSuspens(const QString& numéro);
