#pragma once
// The updater's loading of a key/value file: as the shared loader, but empty lines are skipped.
#include <QString>

// Each non-empty line followed by CR LF; empty when the file does not exist. A read error ends the
// program after the shared loader's message.
QString fn_ChargeScriptMAJ(const QString& chemin);
