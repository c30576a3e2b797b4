#pragma once
// What every printed card shares, whatever the layout: the number texts, the draw line with its card
// number, the check of the range to print, and the pass over the cards of a card file.
#include "cards/Carton.h"
#include "printing/Imprimante.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

// The built-in draw line, kept while the association file holds none.
inline const QString k_LigneTirageParDéfaut =
    QStringLiteral("Année 2003 - Tirage N° 3 - Carte n° # - 1er prix : un lecteur DVD");

// x rounded to the nearest integer, halves to even; a value beyond the range of int gives its nearest
// end (0 for NaN).
int fn_Arrondi(double x);

// A cell's number as printed: 1 to 9 behind one blank (where a sign would go), 10 and above as digits.
QString fn_TexteNombre(int nombre);
// A card number as shown while printing and as put into the draw line: one blank, then the digits.
QString fn_TexteNuméro(int numéro);
// A card number as printed on the card: four digits, as the check table reads them ("0001").
QString fn_NuméroImprimé(int numéro);
// The second text line of a card: the first "#" of the draw line replaced by the card number in four
// digits ("Carte n° 0001"); a draw line without "#" stays as it is.
QString fn_LigneTirage(const QString& ligneTirage, int numéro);

// The draw line, which carries the card number, is printed bold and this much larger than the label line
// above it, so that the number reads at the check table.
constexpr double k_AgrandiTirage = 4.0 / 3.0;
// Prints the draw line centred on [gauche, gauche + largeur]: bold, k_AgrandiTirage times `taille` (less when
// it would not fit the width), its middle where a line of `taille` points whose top is `haut` would have it.
// The font is left at `taille`, not bold.
void Imprime_LigneTirage(Imprimante& imprimante, const QString& ligne, double taille, double gauche, double largeur,
                         double haut);

// True when the text of a range bound is a number (digits, blanks around allowed).
bool fn_BorneNumérique(const QString& texte);
// The range check run before printing: a first bound below the file's first card is raised to it, a
// last bound beyond the file's last card lowered to it (both written without leading zeros). False
// when the last bound is then below the first.
bool fn_AjustePlage(int premierFichier, int dernierFichier, QString& première, QString& dernière);
inline const QString k_MessagePlageInversée =
    QStringLiteral("Le numéro de la dernière carte est inférieur à celui de la première !");

// The range in force, read again before each line (the operator may change it during the pass).
using BornesImpression = std::function<std::pair<int, int>()>;
// Called for each card printed, before it is drawn, with its number; the window shows it.
using AvancementImpression = std::function<void(int numéro)>;
using DessinCarte = std::function<void(const Carton& carton)>;

struct ParcoursCartes {
    bool ok = true;
    int nbCartes = 0;  // cards drawn
    QString erreur;  // French, naming the file and the line, when ok is false
};

// Asked before each card: true when the job has printed what it was asked for (so many sheets).
using FinImpression = std::function<bool()>;

// Reads the card file in file order and draws each card whose number lies in the range. Lines holding
// only blanks are passed over. Every line is checked before the first card is drawn: a line that the
// check of card lines refuses (fn_DéfautLigneCarton) gives a pass that draws nothing, its message naming
// the file, the line and the reason; with `sansLignesFautives` (the operator chose to print without
// them), the lines that a game would refuse are passed over instead.
ParcoursCartes fn_ParcoursCartes(const QString& chemin, const BornesImpression& bornes,
                                 const AvancementImpression& avancement, const DessinCarte& dessin,
                                 const FinImpression& fini = {}, bool sansLignesFautives = false);

// Asked when a card file is chosen for printing: its faulty lines are listed and the operator prints
// without them or chooses another file. Nullopt when the file cannot be used (told); otherwise the card
// lines to print, in file order, and *sansFautives tells whether faulty lines were left out.
std::optional<QStringList> fn_CartesÀImprimer(const QString& chemin, const QString& titre, bool* sansFautives);

// Ends the document on the surface. When the pages went to a PDF file, tells the operator where it is and
// offers to open it in its program; that is told once the desktop has named the program, without holding
// the window meanwhile. A failure is shown (title = the window's caption) and gives false.
bool fn_TermineImpression(Imprimante& imprimante, const QString& titre);
// The end of a job after its pass: a pass that failed gives the whole document up (nothing is printed,
// no file is left) and says why; otherwise fn_TermineImpression.
bool fn_TermineTravail(Imprimante& imprimante, const ParcoursCartes& parcours, const QString& titre);
