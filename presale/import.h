#pragma once
// Players imported from a delimited text file that a spreadsheet or an address book wrote: its
// encoding, its records and fields, the mapping of its fields onto the player's, the duplicate test and
// the list of refused names.
#include "presale/joueurs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

inline const QString k_FichierRefus = QStringLiteral("ImportRefuse.txt");
constexpr int k_MaxChamps = 99;

// UTF-8 when the bytes start with a UTF-8 byte order mark or are valid UTF-8, UTF-16 when they start
// with its byte order mark (the "Unicode text" of spreadsheets), Windows-1252 otherwise.
QString fn_DécodeImport(const QByteArray& octets);

struct Séparateurs {
    bool tabulation = true;
    bool virgule = false;
    bool pointVirgule = false;
};

// The separator a file most likely uses, from its first lines (quoted text left out): the TAB when there is
// one, otherwise the more frequent of ";" and "," (";" on a tie, as French spreadsheets write); the TAB when
// there is none at all.
Séparateurs fn_DétecteSéparateurs(const QString& texte);

// One line (record) of the file and its fields, at most 99, the later ones ignored. A field in double
// quotes may hold a separator or a line break (read as a space); "" inside it stands for one quote.
// Elsewhere a quote is dropped. A separator at the start of the line drops the empty first field, one
// at the end adds no field.
struct Enregistrement {
    QStringList champs;
    bool vide = false;  // the line was empty
    int ligne = 0;  // line number in the file, from 1
};
QList<Enregistrement> fn_Enregistrements(const QString& texte, const Séparateurs& séparateurs);
// The whole file decoded; none when it cannot be read.
std::optional<QString> fn_LisFichierImport(const QString& chemin);

// The rows of the field list for the first line: "01 Nom", "02 Rue", ... then "<Vide>" up to five rows.
QStringList fn_LignesChamps(const QStringList& champs);
inline const QString k_Vide = QStringLiteral("<Vide>");
// The field a row stands for: its leading number, 0 for "<Vide>".
int fn_ChampDeLigne(const QString& rangée);

// Which field of a record goes into name, street, postcode and town (0: none), and whether street,
// postcode and town are taken at all.
struct Correspondance {
    std::array<int, 4> champ{1, 2, 3, 4};
    bool rue = true, codePostal = true, ville = true;
};

struct RésultatImport {
    int ajoutés = 0;
    QStringList déjàPrésents;  // names of a player already in the list
    QStringList illisibles;  // names that the player file cannot hold, with their line number
    QList<int> lignesSansContenu;  // rows of nothing but separators and blanks (a spreadsheet's empty rows)
};
// Adds one player per non-empty record (the first record skipped on request) with a new key; a name
// already in the list, or one that the player file's encoding cannot write, is refused. A record whose
// fields are all blank is skipped like an empty line and its line number noted.
RésultatImport fn_ImporteJoueurs(Registre& registre, const QList<Enregistrement>& enregistrements, bool sansPremière,
                                 const Correspondance& correspondance);
// The text of "ImportRefuse.txt"; empty when nothing was refused.
QString fn_TexteRefus(const RésultatImport& résultat);

// The drives of the import window: the home folder (when it exists), then the mounted volumes of real
// file systems.
struct Lecteur {
    QString libellé;
    QString chemin;
};
QList<Lecteur> fn_Lecteurs();
