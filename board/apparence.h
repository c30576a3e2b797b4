#pragma once
// The look and behaviour of the public board, kept in "apparence.txt" of the resources folder.
#include "common/script.h"

#include <QString>

// The fifteen lines of the file as first installed, joined by CR LF, without a line end after the last.
Script fn_ApparenceParDéfaut();
// G_CheminRessources + "apparence.txt".
QString fn_FichierApparence();
// The file as a script, or the default content when it does not exist.
Script fn_ChargeApparence();

struct Couleur {
    int r = 0;
    int v = 0;
    int b = 0;
    friend bool operator==(const Couleur&, const Couleur&) = default;
};

// The settings as the appearance window edits them and the board uses them.
struct Apparence {
    Couleur fond;
    Couleur police;
    bool alternance = false;
    bool suspens = false;
    bool lecture = false;
    bool historique = false;
    bool mp3 = false;
    bool horizontal = false;  // the board: numeric value of [HORIZONTAL]
    bool horizontalTexte = false;  // the appearance window: [HORIZONTAL] is exactly "1"
    bool avertCarton = false;
    QString durée;  // [DUREE] as typed
    QString image;  // [IMAGE]: a file of the resources folder, empty or "<aucune>"
};

// Numbers and booleans are the numeric value of the key's text; an empty or missing key gives 0.
Apparence fn_LisApparence(const Script& script);

// Display time of a number in milliseconds: [DUREE] when it is a whole number from 1 to 65535,
// otherwise (empty, not a number, 0, too large) 1500.
int fn_DuréeAffichage(const QString& durée);
inline constexpr int k_DuréeParDéfaut = 1500;

// The script with every setting written in the fixed order; a key missing from it is appended.
Script fn_ÉcrisApparence(Script script, const Apparence& a);

// "<aucune>": the entry of the picture list that stands for no picture.
inline const QString k_AucuneImage = QStringLiteral("<aucune>");
// The picture file to draw behind the counter, or empty when there is none to load.
QString fn_CheminImageCompteur(const QString& image);

// The colour handed to the colour picker and back: "[R]rrr", "[V]vvv", "[B]bbb", each + CR LF.
QString fn_TexteCouleur(const Couleur& c);
Couleur fn_LisTexteCouleur(const QString& texte);
QString fn_TroisChiffres(int valeur);
