#pragma once
// Reading a card file before it is rewritten or gathered: every line must be a card line, so that a
// file the organiser broke in an editor is named and left as it is instead of being copied further.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// A line of blanks only (spaces, tabs, or nothing at all): no card. Every reader of card files passes
// over it without a word, wherever an editor left it, and no writer copies it further.
bool fn_LigneBlanche(QStringView ligne);
// The lines of a card file that hold a card, as every window and export takes them: the lines that are
// not blank, in file order, as they stand.
QStringList fn_LignesCartes(const QStringList& lignes);
// Their card numbers: the first four characters of each, in file order.
QStringList fn_NumérosCartes(const QStringList& lignes);
// The shape of a card line as the check before a game takes it (fn_DéfautFormeLigneCarton), but the line as
// it stands: these lines are written again, so blanks at its end make it no card line. The numbers are not
// looked at: a series typed with the conformity check off may hold cells above 90, or an empty card, and is
// still merged and rewritten as it is.
bool fn_EstLigneCarton(QStringView ligne);

struct LigneNonCarte {
    int rang = 0;  // 1 for the first line of the file
    QString texte;
};
// The first line that is neither blank nor a card line; with `courtesPermises`, lines shorter than
// five characters are passed over too (the merge skips them).
std::optional<LigneNonCarte> fn_PremièreLigneFautive(const QStringList& lignes, bool courtesPermises = false);

QString fn_MessageLectureImpossible(const QString& chemin);
// Names the line; `suite` says what was left undone.
QString fn_MessageLigneFautive(const QString& chemin, const LigneNonCarte& fautive, const QString& suite);
