#pragma once
// Building new cards: the layout of one card (five numbers per row, one or two per column), its
// numbers drawn column by column, the duplicate test by signature, and a whole run of cards.
// Pure logic: the process-wide random generator is its only outside need.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <set>

#include "cards/Carton.h"

// Cell marks, indexed like the cells of a card: -1 = will hold a number, 0 = empty; then numbers.
using Cases = std::array<int, k_NbCases>;

constexpr int k_DernierNuméroCarte = 9999;

// The same characters in a new random order: as many times as the text has characters, a character
// drawn at random is moved to the front. Stirs the time into the generator first.
QString fn_Mélange(QString texte);

// A uniform random order of the n values (one draw per value). Used where a text or a column would be
// shuffled many times over: a single uniform shuffle gives the same orders with far fewer draws.
void Mélange_Uniforme(int* valeurs, int n);

// Sorts the numbers of the cells in place over the non-empty cells; empty cells never move.
void Trie_Croissant(Cases& cases);

// A new random layout: three rows of five marks, one or two marks per column.
void définis_cases(Cases& marques);

// Replaces each mark by a number of its column's range, all different; ascending within each column
// when `croissant`.
void tire_nombres(Cases& cases, bool croissant);

// Signatures of the cards already in a file and of those written by the current run, kept sorted.
// A new signature is a duplicate when an existing one begins with it (for cards of fifteen numbers
// this is equality); the lookup is a bounded search in the sorted set, never a scan.
class Signatures {
public:
    bool fn_Contient(const QString& signature) const;
    void Ajoute(const QString& signature) { m_Signatures.insert(signature); }
    void Vide() { m_Signatures.clear(); }
    int fn_Nombre() const { return static_cast<int>(m_Signatures.size()); }

private:
    std::set<QString> m_Signatures;
};

// The signatures of the lines of a card file (empty lines give empty signatures, as the file reads).
void Charge_Signatures(const QStringList& lignes, Signatures& signatures);

// Result of a run: the lines to add to the card file (without line ends) and the cards drawn again
// because they repeated one already present.
struct Génération {
    QStringList lignes;
    int doublons = 0;
};

// Called after each card written, with its number; the window throttles its repaint.
using Avancement = std::function<void(int numéro)>;

// One random card per number from premier to dernier, none repeating a signature already present;
// the new signatures are added. The time is stirred into the generator once, at the start.
Génération fn_GénèreCartons(int premier, int dernier, bool croissant, Signatures& existantes,
                            const Avancement& avancement = {});

// The progress text: the number without leading zeros (nothing for 0), "/", the text of the last field.
QString fn_TexteDéroulement(int numéro, const QString& texteFin);

// "name" -> "name.dat" unless it already ends with ".dat" in any case; surrounding spaces removed.
QString fn_NomAvecExtension(const QString& nom);

// The refusal shown when a range holds numbers outside 0..9999 (the four-digit field cannot hold them).
QString fn_MessageHorsPlage(int premier, int dernier);
