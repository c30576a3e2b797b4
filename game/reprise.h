#pragma once
// Resuming a game that was cut short (a battery gone flat, a cable pulled, the program killed).
//
// While a game runs the console keeps, beside its history file, a small state file with the same name
// and the extension ".etat": what the history does not say (the card file and its signature, the last
// card to test, the draw mode, tie avoidance, the numbers still to draw). The history itself keeps its
// format byte for byte; it holds the draws and cancellations, which are replayed in order into a new
// Partie, so that the lists, counters and grid come back exactly as they were.
//
// The state file is a key/value file written whole, atomically, at the start and after every event.
#include "game/partie.h"

#include <QString>
#include <optional>
#include <vector>

// What a game needs beyond its history to be taken up again.
struct ÉtatPartie {
    QString fichierCartons;  // name of the card file in the cards folder
    QString signature;  // of the card file's bytes when the game started
    QString dernière;  // the last card to test, as typed
    bool ordinateur = true;  // computer draw (else manual)
    bool éviteExAequo = false;
    QString suite;  // the numbers still to draw in computer mode, two digits each
    int jaune = 0;  // the number shown as the most recent one on the grid, 0 for none
    int nbTirages = 0;  // the draw counter then
    std::vector<int> essayés;  // numbers tried and put back by the tie-avoiding pre-draw
};

// One event of the history that changes the game.
struct ÉvénementHistorique {
    bool annulation = false;  // else a draw or a mark
    int numéro = 0;
};

struct HistoriqueLu {
    QString début;  // "dd/mm/yyyy hh:mm" of the start line
    std::vector<ÉvénementHistorique> événements;
    bool terminé = false;  // the end line is there
    bool ligneCoupée = false;  // the file ends with a line cut off while it was written (left out above)
    int nbTirés = 0;  // numbers drawn as the history stands (cancellations taken off)
};

// Extension of the state files in the history folder.
inline const QString k_ExtensionÉtat = QStringLiteral(".etat");
// The state file of a history: the same name with ".etat" in place of ".txt".
QString fn_NomÉtat(const QString& nomHistorique);
QString fn_NomHistoriqueDeÉtat(const QString& nomÉtat);

// Signature of a file's bytes (its size and a SHA-256 digest); none when the file cannot be read.
QString fn_SignatureOctets(const QByteArray& octets);
std::optional<QString> fn_SignatureFichier(const QString& chemin);

// The state as a partie shows it now (file, limit, signature given by the console).
ÉtatPartie fn_ÉtatDe(const Partie& partie, const QString& fichierCartons, const QString& signature,
                     const QString& dernière);
QString fn_TexteÉtat(const ÉtatPartie& état);
// Reads a state text; none (with the French reason) when a key is missing or a value is not valid.
std::optional<ÉtatPartie> fn_LisTexteÉtat(const QString& texte, QString* raison);
// Writes the state file of the history in the history folder, atomically.
bool Sauve_État(const QString& nomHistorique, const ÉtatPartie& état, QString* erreur = nullptr);

// Reads a history file and checks every line against the game it tells: the start line first, draw
// counts following on, a cancellation only of a drawn number. A last line without its line end (the
// program stopped while writing it) is left out and noted. None, with the French reason, when it is broken.
std::optional<HistoriqueLu> fn_LisHistorique(const QString& texte, bool ordinateur, QString* raison);
// Whether the state file and the history tell the same game: the history holds the draws the state
// counts, or one more (the program stopped between the history line and the state). A history whose last
// line was cut off agrees only when the state was saved after its last whole line: then the cut line is
// an event the state never saw, and it is dropped.
bool fn_ÉtatConcorde(const ÉtatPartie& état, const HistoriqueLu& historique);
// Takes the cut-off end of a history file away (the file is rewritten whole, atomically), so that the
// lines that follow start on a line of their own.
bool Retire_LigneCoupée(const QString& chemin, QString* erreur = nullptr);

// What the console finds when it opens.
struct Reprise {
    enum class Cas { Aucune, Possible, Impossible };
    Cas cas = Cas::Aucune;
    QString raison;  // Impossible: why, in French
    QString nomHistorique;
    ÉtatPartie état;
    HistoriqueLu historique;
};
// Looks at the newest state file of the history folder: nothing to resume when there is none or when
// its history was closed; otherwise every check (state, history, card file present and unchanged).
Reprise fn_ExamineReprise();

// A game that will not be taken up (the operator said No, or it cannot be): its history, when there is
// one, gets its end line on a line of its own, and its state file goes, so that it is not offered again.
void Clôs_PartieInterrompue(const QString& nomHistorique);

// The question put to the operator, and the message of a game that cannot be resumed.
QString fn_QuestionReprise(const Reprise& reprise);
QString fn_MessageRepriseImpossible(const Reprise& reprise);

// Replays the history into a partie whose cards are loaded and whose draw is empty, in the mode of the
// state, without writing anything to the history. Then sets the numbers still to draw (the state's
// order, without the numbers drawn, any number missing from it put at the end) and tie avoidance.
// Returns what the last event asks of the console (the card chosen after it).
SuiteActualisation Rejoue_Partie(Partie& partie, const ÉtatPartie& état, const HistoriqueLu& historique);
