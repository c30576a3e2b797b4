#pragma once
// Routines shared by the windows of the program.
#include "common/script.h"

#include <QString>

inline const QString k_LibelléParDéfaut = QStringLiteral("Coopérative de l'Ecole primaire - 70000 Brunval");

// The integers low..high, two digits each, in random order.
QString fn_NombresMélangés(int haut, int bas);
QString fn_LibelléAssociation();
// Stores a non-empty label under [NOM] and a non-empty draw line under [LIBELLE]. False (with the
// French reason in *erreur) when the file could not be written, or when a value holds a line break
// or a character that Windows-1252 cannot hold (the file is then left as it was). `lu` is the file as a
// window read it when it opened: the values go into that text, and a file changed since by another
// program is asked about before it is written over (none: the file is read now).
bool Enregistre_Association(const QString& libellé, const QString& ligneTirage, QString* erreur = nullptr,
                            const Script* lu = nullptr);
// The about text of the menu: three empty lines, the version, the publisher line.
QString fn_TexteÀPropos();
QString fn_Version();
