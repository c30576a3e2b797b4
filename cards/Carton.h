#pragma once
// One loto card (3 rows x 9 columns, cells indexed column by column) and the card file format: one
// 85-character line per card, "NNNN" then " cc" for each of the 27 cells ("00" for an empty cell).
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

constexpr int k_NbCases = 27;
constexpr int k_LongueurLigne = 85;

struct Carton {
    int numéro = 0;  // numeric value of characters 1-4
    std::array<int, k_NbCases> cases{};  // cases[k - 1] is cell k; 0 = empty

    int fn_Case(int k) const { return cases[static_cast<std::size_t>(k - 1)]; }
    void Règle_Case(int k, int n) { cases[static_cast<std::size_t>(k - 1)] = n; }
    int fn_NbNombres() const;
    bool operator==(const Carton&) const = default;
};

// Cell k = 3 (c - 1) + r for row r (1..3) and column c (1..9).
constexpr int fn_IndiceCase(int ligne, int colonne) { return 3 * (colonne - 1) + ligne; }
constexpr int fn_LigneDeCase(int k) { return (k - 1) % 3 + 1; }
constexpr int fn_ColonneDeCase(int k) { return (k - 1) / 3 + 1; }
// Column of a number: n / 10 + 1, except 90 which belongs to column 9.
constexpr int fn_ColonneDuNuméro(int n) { return n == 90 ? 9 : n / 10 + 1; }
constexpr int fn_PremierDeColonne(int c) { return c == 1 ? 1 : 10 * (c - 1); }
constexpr int fn_DernierDeColonne(int c) { return c == 9 ? 90 : 10 * c - 1; }

// Numeric value of a field as a reader of typed text takes it: leading spaces skipped, then digits.
int fn_ValeurNumérique(QStringView champ);

// A card line parsed; none for a line shorter than five characters (not a card).
std::optional<Carton> fn_LisLigneCarton(QStringView ligne);
// The two characters of cell k (1..27) as the line holds them ("07", "00", or what was typed); empty
// beyond the end of a short line. Its value is fn_LisLigneCarton's cell k.
QStringView fn_TexteCase(QStringView ligne, int k);
// Characters 1-4 as they stand: the card's key in lists, buyer files and duplicate tests.
inline QStringView fn_CléLigne(QStringView ligne) { return ligne.left(4); }
QString fn_LigneCarton(const Carton& carton);
QString fn_NuméroQuatreChiffres(int numéro);
// A number as a cell or a drawn ball is written: two digits, "07", "45", "90".
inline QString fn_DeuxChiffres(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The two-digit texts of the non-empty cells in cell order, without the card number.
QString fn_Signature(const Carton& carton);
// The same signature read straight from a line: from character 5 on, "00" and spaces removed.
QString fn_SignatureLigne(QStringView ligne);

// Lines of a card file in file order; none when it cannot be read. A last line without its line
// break that is shorter than a card line is the remainder of an interrupted append: it is left out.
std::optional<QStringList> fn_LisFichierCartons(const QString& chemin);
// Writes the lines whole (each + CR LF), atomically; a line holding a line break is refused.
bool fn_ÉcrisFichierCartons(const QString& chemin, const QStringList& lignes, QString* erreur = nullptr);

// Writes new card lines into a card file: after its old content when `complète` (an old last line without
// its line end gets one), in its place otherwise, whole and atomically. False with the French reason in
// *erreur, the file then as it was.
bool fn_AjouteOuÉcrisCartes(const QString& chemin, const QStringList& nouvelles, bool complète,
                            QString* erreur = nullptr);

// Companion files of a card file: base = name without ".dat".
QString fn_FichierVendus(const QString& fichierCartons);  // base + "_vendus.dat"
QString fn_FichierPropriétaires(const QString& fichierCartons);  // base + ".txt"
