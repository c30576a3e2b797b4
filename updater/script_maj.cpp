/*
 * Splits the shared loader's text into lines and rebuilds it from those that hold something.
 */
#include "updater/script_maj.h"

#include "common/script.h"
#include "common/texte.h"

QString fn_ChargeScriptMAJ(const QString& chemin) {
    QString script;
    for (const QString& l : fn_DécoupeLignes(Fn_ChargeScript(chemin)))
        if (!l.isEmpty()) script += l + CRLF;
    return script;
}
