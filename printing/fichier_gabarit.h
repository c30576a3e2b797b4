#pragma once
// Print templates: one sheet of paper for custom printing, with up to three card grids, up to three
// logo pictures, the printer's technical margins, the printable area, the cut marks and the colour of
// the numbers. Templates are key/value files of the templates folder; older releases wrote 18 values,
// one per line, which are still read.
#include "cards/Carton.h"
#include "common/script.h"
#include "printing/Imprimante.h"
#include "printing/impression.h"

#include "common/texte.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

inline constexpr int k_NbVisibles = 6;  // grids 1-3, logos 1-3
inline constexpr int k_NbValeurs = 33;  // grid values 1-12, logo values 13-27, then the sheet values 28-33

// Indexes (1..33) of the value fields.
constexpr int fn_ChampGrille(int grille, int quoi) { return 4 * (grille - 1) + quoi + 1; }  // quoi: 0 X, 1 Y, 2 L, 3 H
constexpr int fn_ChampLogo(int logo, int quoi) { return 12 + 5 * (logo - 1) + quoi + 1; }  // quoi: 0 X .. 4 F
inline constexpr int k_ChampMTG = 28, k_ChampMTH = 29, k_ChampLI = 30, k_ChampHI = 31, k_ChampM = 32, k_ChampCOL = 33;

// The key of visibility box i (1..6) and of value field i (1..33), brackets included.
QString fn_CléVisible(int i);
QString fn_CléValeur(int i);
// The values offered in the pick list of a value field (empty for the computed ones and the pictures).
QStringList fn_ValeursProposées(int champ);

// What the editor holds: the six visibility boxes and the 33 value fields as text.
struct ÉtatGabarit {
    std::array<bool, k_NbVisibles> visibles{};  // visibles[i - 1] is box i
    std::array<QString, k_NbValeurs> valeurs;  // valeurs[i - 1] is field i

    bool fn_Visible(int i) const { return visibles[static_cast<std::size_t>(i - 1)]; }
    const QString& fn_Valeur(int i) const { return valeurs[static_cast<std::size_t>(i - 1)]; }
    void Règle_Visible(int i, bool v) { visibles[static_cast<std::size_t>(i - 1)] = v; }
    void Règle_Valeur(int i, const QString& v) { valeurs[static_cast<std::size_t>(i - 1)] = v; }
    // A field is written (and shown) when it belongs to grid 1, to a ticked grid or logo, or to the sheet.
    bool fn_ChampMontré(int champ) const;
    bool operator==(const ÉtatGabarit&) const = default;
};

// The built-in template: three grids 17 x 7 cm, every box ticked, no picture, the usual margins.
ÉtatGabarit fn_GabaritParDéfaut();

// The template text: the ticked boxes' keys with "1", then every shown field's key and text, each line
// ended by CR LF.
Script fn_ConstitueScript(const ÉtatGabarit& état);

enum class FormeGabarit { CléValeur, Ancienne };
struct LectureGabarit {
    FormeGabarit forme = FormeGabarit::CléValeur;
    int nbAnciennesValeurs = 0;  // old form: how many values the file held (18 expected)
};
// Reads a template text into the editor state. The key/value form sets every box and field (a missing
// key gives an unticked box or an empty field); the old form sets the grid 2 and 3 boxes, the twelve
// grid fields and logo 1's position, leaving the rest as it was. Then a printable width or height
// below 5 cm becomes 20 or 19.50.
LectureGabarit fn_LisGabarit(const Script& texte, ÉtatGabarit& état);
inline constexpr int k_NbAnciennesValeurs = 18;

// Cut-marks rule: 0 without cut marks, else 1 + the ticked boxes among grids 2 and 3.
int fn_ValeurMassicot(bool coché, bool grille2, bool grille3);

// The numeric value of a field as the editor reads it (a comma is taken as the decimal point); 0 when
// the text is not a number.
double fn_ValeurChamp(const QString& texte);
// "0.00" with a point as decimal separator, and "##.00" which drops a leading zero (0.5 -> ".50").
QString fn_FormatZéroDeux(double valeur);
QString fn_FormatDièseDeux(double valeur);
// The printable width or height in centimetres, as the editor writes [LI] and [HI].
inline QString fn_CentimètresDeTwips(int twips) { return fn_FormatZéroDeux(twips / static_cast<double>(k_TwipsParCm)); }

// The printable area of a sheet, in centimetres from the paper's top-left corner.
struct ZoneImprimable {
    double gauche = 0, haut = 0, largeur = 0, hauteur = 0;
};
// Why grid `grille`, at (x, y) and l x h cm from the paper's edges, does not lie whole inside the printable
// area (French, naming the key to change and the value it may take); empty when it does. A grid partly
// outside the area prints cut cards.
QString fn_GrilleDéborde(int grille, double x, double y, double l, double h, const ZoneImprimable& zone);
// The editor's state against its own printable area ([MTG], [MTH], [LI], [HI]): why grid `grille` (0: the
// first grid in use) does not fit, or empty. Grid 1 is always in use, grids 2 and 3 when ticked, each once it
// has a width and a height.
QString fn_GrilleDébordante(const ÉtatGabarit& état, int grille = 0);
// The editor's warning when saving a template whose grid `grille` does not fit (empty when it fits): the
// height warning when the grid goes below the area, else the same for the page, then why.
QString fn_MessageGrilleDéborde(const ÉtatGabarit& état, int grille);
// The values of a field's pick list that keep every grid in use whole inside the printable area, the other
// values of the state staying as they are. A grid's size that fits nowhere from its position is offered as
// it would fit from the area's edge, so that a grid too large can always be made smaller first.
QStringList fn_ValeursProposées(int champ, const ÉtatGabarit& état);

// True when the bottom of grid i (top + height, in cm) is not below the bottom of the printable area.
bool fn_TientDansPage(const ÉtatGabarit& état, int grille);
QString fn_MessageNeTientPas(int grille);

// "Gabarit_NNN.txt" with the smallest counter from 000 whose file does not exist in the folder.
QString fn_NomNouveauGabarit(const QString& dossier);

// ---- The template in use during custom printing, in whole twips from the printable area's corner.

struct Rectangle {
    int x = 0, y = 0, l = 0, h = 0;
    bool operator==(const Rectangle&) const = default;
};
struct LogoImprimé {
    Rectangle place;
    QString fichier;  // picture file name in the resources folder; empty for none
};
struct GabaritImprimé {
    std::vector<Rectangle> grilles;  // grids in use that can be drawn, in order
    std::vector<int> numérosGrilles;  // their numbers (1..3), for the keys that place them
    std::vector<int> grillesIgnorées;  // numbers (1..3) of grids in use whose width or height is 0
    std::vector<LogoImprimé> logos;
    int massicot = 0;  // cut marks: 0 none, else the number of parts
    int couleur = 0;  // index of the 16-colour table
};
// Builds the template in use from a template text; none (and *erreur in French) when a key that the
// template needs is missing or holds something else than a number, or when no grid can be drawn.
std::optional<GabaritImprimé> fn_GabaritImprimé(const Script& texte, QString* erreur);
// The refusal (French, naming the key) of a template with a grid that does not lie whole inside the
// printable area of the sheet, `largeur` x `hauteur` twips: it would print cut cards or white pages. Empty
// when every grid in use fits.
QString fn_GrilleHorsFeuille(const GabaritImprimé& gabarit, const Script& texte, int largeur, int hauteur);

// Geometry of one card in a grid of the template.
struct GéométrieGrille {
    int gx = 0, gy = 0, tw = 0, th = 0;
    double policeNuméros = 0, policeLignes = 0;  // points
};
GéométrieGrille fn_GéométrieGrille(int l, int h);

// Prints cards through a template: the k-th card of a sheet on the k-th grid in use, the logos over
// each card, the text lines over the logos, and the cut marks on each sheet whose grids are all filled.
// The logo pictures are loaded once, when it is built.
class FeuillePersonnalisée {
public:
    FeuillePersonnalisée(Imprimante& imprimante, GabaritImprimé gabarit, QString libellé, QString ligneTirage,
                         const QString& dossierImages);
    void Imprime(const Carton& carton);
    // The logo pictures that could not be loaded (missing or unreadable), each once.
    const QStringList& fn_ImagesManquantes() const { return m_Manquantes; }

private:
    void Repères_Massicot();

    Imprimante& m_Imprimante;
    GabaritImprimé m_Gabarit;
    QString m_Libellé, m_LigneTirage;
    std::vector<int> m_Images;  // per logo, -1 when it cannot be painted
    QStringList m_Manquantes;
    std::size_t m_Grille = 0;
};

// The whole custom printing job on one surface (the printer's or the preview's): the pass over the
// card file within the range, each card through the template.
ParcoursCartes fn_ImprimePersonnalisé(Imprimante& imprimante, const GabaritImprimé& gabarit, const QString& cartons,
                                      const QString& libellé, const QString& ligneTirage,
                                      const BornesImpression& bornes, const AvancementImpression& avancement,
                                      QStringList* imagesManquantes = nullptr);
// The editor's test sheets: the outline of the printable area, for measuring the technical margins;
// and the frames of the grids and logos in use where the template puts them on paper (5 pixels wide).
void Imprime_CadreZoneImprimable(Imprimante& imprimante);
void Imprime_EssaiGabarit(Imprimante& imprimante, const ÉtatGabarit& état);

// The French warnings told before printing starts.
QString fn_MessageGrillesIgnorées(const std::vector<int>& grilles);
QString fn_MessageImagesManquantes(const QStringList& images);
