/*
 * Reads the credentials file and unscrambles its text with the settings' key and masks, after
 * removing surrounding whitespace; empty text is returned as empty.
 */
#include "updater/identifiants.h"

#include "common/texte.h"
#include "updater/script_maj.h"

CléEmbrouillage fn_CléIdentifiants(const RéglagesMAJ& r) { return {r.clé, r.masqueFacteur, r.masqueDécalage}; }

QString fn_LisIdentifiants(const QString& chemin, const RéglagesMAJ& r) {
    QString texte = fn_ChargeScriptMAJ(chemin).trimmed();
    while (texte.endsWith(CRLF)) texte.chop(2);
    if (texte.isEmpty()) return {};
    return fn_Désembrouille(texte, r);
}
