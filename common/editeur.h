#pragma once
// The publisher of the program, as the board's caption and the printed sheets name it.
#include <QString>

// The publisher's web address.
inline const QString k_SiteÉditeur = QStringLiteral("quinola.example.org");
