#pragma once
// The FTP credentials file ("rw_ftp.dat"), shipped scrambled by the publisher (common/embrouillage) with
// the key and mask of the updater's settings.
#include "common/embrouillage.h"
#include "updater/reglages_maj.h"

#include <QString>

// The key/value text of the credentials; empty when the file is missing or empty.
QString fn_LisIdentifiants(const QString& chemin, const RéglagesMAJ& réglages);
// The scrambling key of the updater's settings.
CléEmbrouillage fn_CléIdentifiants(const RéglagesMAJ& réglages);
// The unscrambling of a file's text (spaces and final line breaks already allowed for).
inline QString fn_Désembrouille(const QString& texte, const RéglagesMAJ& réglages) {
    return fn_Désembrouille(texte, fn_CléIdentifiants(réglages));
}
// The publisher's side: the text of a credentials file for this key/value text, with the padding
// characters given (as many as fn_NbCaractèresBourrage).
inline QString fn_Embrouille(const QString& texte, const RéglagesMAJ& réglages, const QString& bourrage) {
    return fn_Embrouille(texte, fn_CléIdentifiants(réglages), bourrage);
}
inline int fn_NbCaractèresBourrage(const RéglagesMAJ& réglages) {
    return fn_NbCaractèresBourrage(fn_CléIdentifiants(réglages));
}
