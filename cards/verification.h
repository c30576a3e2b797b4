#pragma once
// The check of a card file's lines before a game or a print job uses them: each line has the shape of a
// card line and holds only numbers a card can hold, and no card number comes twice. The card rules
// themselves (five numbers a row, each column's range) are not checked here: a series typed by hand with
// the check off may break them and still plays.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// The shape of a card line as it stands, whatever its numbers: 85 characters, the card number (digits,
// right-aligned behind spaces as typed by hand), then for each of the 27 cells a space and two digits.
// Empty when the line has it, else the French reason it has not.
QString fn_DéfautFormeLigneCarton(QStringView ligne);

// Empty when the line is a sound card line: the shape above once the blanks an editor leaves at its end are
// dropped, each cell 00 or 01..90, at least one number; else the French reason it is not.
QString fn_DéfautLigneCarton(QStringView ligne);

struct LigneFautive {
    qsizetype ligne = 0;  // counted from 1 in the file
    QString raison;
};

struct CartesVérifiées {
    QStringList lignes;  // the sound card lines, in file order, without blank lines
    QList<LigneFautive> fautives;
};

// Sorts the lines of a card file into sound cards and faulty lines; the later lines of a card number
// already seen are faulty (the first one plays).
CartesVérifiées fn_VérifieCartes(const QStringList& lignes);

// The French list of faulty lines for a message box: "ligne 3 : ..." one per line, at most `nbMax`, then
// how many more.
QString fn_ListeLignesFautives(const QList<LigneFautive>& fautives, int nbMax = 15);

// The sound card lines of a file for a window titled `titre`: a file that cannot be read or holds no
// sound card is told (none); faulty lines are listed and `question` asks whether to go on without them
// (Non: none). *sansFautives tells whether lines were left out.
std::optional<QStringList> fn_CartesAccordées(const QString& chemin, const QString& titre, const QString& question,
                                              bool* sansFautives = nullptr);
