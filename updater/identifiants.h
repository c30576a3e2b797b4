#pragma once
// The FTP credentials file ("rw_ftp.dat"), shipped scrambled by the publisher: two hexadecimal digits
// per character, each combined with a mask that depends on its position and with the key's characters
// in turn, after a few characters of padding.
#include "updater/reglages_maj.h"

#include <QString>

// The key/value text of the credentials; empty when the file is missing or empty.
QString fn_LisIdentifiants(const QString& chemin, const RéglagesMAJ& réglages);
// The unscrambling of a file's text (spaces and final line breaks already allowed for).
QString fn_Désembrouille(const QString& texte, const RéglagesMAJ& réglages);
// The publisher's side: the text of a credentials file for this key/value text, with the padding
// characters given (as many as fn_NbCaractèresBourrage).
QString fn_Embrouille(const QString& texte, const RéglagesMAJ& réglages, const QString& bourrage);
int fn_NbCaractèresBourrage(const RéglagesMAJ& réglages);
