#pragma once
// Scrambled text, as Renouvo's FTP credentials and the console's broker password are kept: two hexadecimal
// digits per character, each combined with a mask that depends on its position and with the key's
// characters in turn, after a few characters of padding. Never the password in clear in a file.
#include <QString>

struct CléEmbrouillage {
    QString clé;  // 14 characters
    int masqueFacteur = 0;  // mask(j) = (factor * j + increment) mod 256
    int masqueDécalage = 0;
};

// The unscrambled text; empty when the text is not scrambled text (a character that is not hexadecimal).
QString fn_Désembrouille(const QString& texte, const CléEmbrouillage& clé);
// The scrambled text, with the padding characters given (as many as fn_NbCaractèresBourrage).
QString fn_Embrouille(const QString& texte, const CléEmbrouillage& clé, const QString& bourrage);
int fn_NbCaractèresBourrage(const CléEmbrouillage& clé);
