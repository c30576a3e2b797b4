#pragma once
// The settings of the draw followed from home, a key/value file of the resources folder ("internet.txt"):
// the broker, its port, TLS, the association's user and its root. The password is kept scrambled
// (common/embrouillage) with a key of this installation, made at random the first time and kept in a file
// of its own ("internet_cle.txt"); both files are readable by their owner only.
#include "diffusion/internet.h"

#include <QString>

QString fn_FichierRéglagesInternet();
// The settings read; missing values keep their defaults (port 8883, TLS), a password that cannot be
// unscrambled (its key lost) reads as none.
RéglagesInternet fn_LisRéglagesInternet();
// Writes the settings; false with the French reason when a file could not be written.
bool Sauve_RéglagesInternet(const RéglagesInternet& réglages, QString* erreur = nullptr);
