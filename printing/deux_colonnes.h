#pragma once
// Multiple printing on two columns: 4 to 24 small cards per sheet, either one card repeated with a
// draw number per copy, or the cards of the range one after the other with the same draw number.
#include "cards/Carton.h"
#include "printing/Imprimante.h"
#include "printing/impression.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

inline constexpr int k_NbCasesFeuille = 24;
using TextesLigne2 = std::array<QString, k_NbCasesFeuille>;

enum class ModeDeuxColonnes { MêmeCarton, MêmeTirage };

// Place of slot s (0..N-1) on a sheet of N cards: row and column (0 left, 1 right).
struct PlaceCase {
    int ligne = 0, colonne = 0;
    bool operator==(const PlaceCase&) const = default;
};
PlaceCase fn_PlaceCase(int s, int n, bool vertical);

// Second-line files: one slot text per line, 24 lines; missing lines leave the slots empty.
std::optional<TextesLigne2> fn_LisLigne2(const QString& chemin);
bool fn_ÉcrisLigne2(const QString& chemin, const TextesLigne2& textes, QString* erreur = nullptr);
// "yyyymmdd_NNN.txt", the first counter from 001 whose file does not exist in the folder.
QString fn_NomNouvelleLigne2(const QString& dossier, const QDate& jour);

// The second line printed on a card: every "#" becomes the card number in four digits, every "§" the
// draw number in at least two.
QString fn_Ligne2Imprimée(const QString& texte, int carton, int tirage);
// What the preview shows for slot s: in same-card mode "§" is the draw number + s and "#" the first
// card, in same-draw mode "§" is the draw number and "#" the first card + s; at least two digits each.
QString fn_Ligne2Aperçu(const QString& texte, ModeDeuxColonnes mode, int s, int tirage, int premier);
// The slot text proposed in same-draw mode.
QString fn_Ligne2MêmeTirage(int année);

// What the window shows for the range and how many sheets "Imprimer tout" prints.
struct PlanDeuxColonnes {
    int dernier = 0;  // last card printed (same-draw mode: the last card of the last full sheet)
    int cartons = 0;
    int feuilles = 0;
    bool possible = true;  // false in same-draw mode when the range does not fill one sheet
};
PlanDeuxColonnes fn_PlanDeuxColonnes(ModeDeuxColonnes mode, int premier, int dernier, int n);
// "&Imprimer  12 cartons sur  12 feuilles": each number with one leading blank.
QString fn_LégendeImprimerTout(const PlanDeuxColonnes& plan);
QString fn_MessagePasAssez(int n);

// The sheet of N cards on a printable area W x H (twips).
struct GéométrieDeuxColonnes {
    int c = 0;  // rows
    int f = 0, g = 0, m = 0;  // margin, card width, card height
    int t = 0, u = 0, w = 0, b = 0;  // cell width and height, gap across, gap unit down
    bool portrait = true;
    double policeTexte = 0, policeNuméros = 0;  // points
    int fn_X0(int colonne) const { return f + colonne * (f + g); }
    int fn_Y0(int ligne) const { return f + ligne * (f + m); }
    int fn_XCase(int x0, int j) const { return x0 + w + j * (t + w); }
    int fn_YCase(int y0, int i) const { return y0 + b + i * (u + 3 * b); }
    int fn_Cadre(bool économie) const { return économie ? 4 : 25 - 2 * c; }
};
// Portrait from 10 cards up, landscape for 4, 6 and 8.
inline bool fn_PortraitDeuxColonnes(int n) { return n / 2 > 4; }
GéométrieDeuxColonnes fn_GéométrieDeuxColonnes(int largeur, int hauteur, int n);

// Prints two-column sheets of N cards: the orientation is set and the geometry taken from the surface
// when it is built (after the printer setup step).
class FeuilleDeuxColonnes {
public:
    FeuilleDeuxColonnes(Imprimante& imprimante, int n, bool vertical, bool économie, QString libellé, QString site,
                        bool essai);
    // Draws the card in slot s with its second-line text and draw number.
    void Imprime_Carte(const Carton& carton, int s, const QString& texte, int tirage);
    // The publisher's web address along the left edge, reading upwards, then a new page.
    void Termine_Feuille();
    const GéométrieDeuxColonnes& fn_Géométrie() const { return m_G; }

private:
    Imprimante& m_Imprimante;
    GéométrieDeuxColonnes m_G;
    int m_N;
    bool m_Vertical, m_Économie;
    QString m_Libellé, m_Site;
};

// What the window gives a two-column job.
struct TravailDeuxColonnes {
    ModeDeuxColonnes mode = ModeDeuxColonnes::MêmeCarton;
    int n = 12;
    bool vertical = false, économie = false, essai = false;
    int premier = 0, dernier = 0;  // range of card numbers
    int tirage = 1;  // draw number as typed; below 1 prints 1
    int feuilles = 1;  // sheets to print
    TextesLigne2 textes;
    QString libellé, site, cartons;
    bool sansLignesFautives = false;  // the operator chose to print the card file without its faulty lines
};
// Runs the job on one surface. Each sheet finished is reported with its number; the printer is set
// back to portrait at the end. The document is not ended here. `arrêt`, asked before each card, stops
// the job when it gives true.
ParcoursCartes fn_ImprimeDeuxColonnes(Imprimante& imprimante, const TravailDeuxColonnes& travail,
                                      const AvancementImpression& avancement,
                                      const std::function<void(int feuille)>& feuilleFinie = {},
                                      const FinImpression& arrêt = {});
