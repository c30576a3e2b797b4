#pragma once
// The addresses the phones can reach this computer at, for the operator to pick one.
#include <QList>
#include <QString>

struct AdresseLocale {
    QString adresse;  // "192.168.1.20"
    QString libellé;  // "192.168.1.20 (wlan0)"
};

inline const QString k_AdresseCetOrdinateur = QStringLiteral("127.0.0.1");
inline const QString k_LibelléCetOrdinateur = QStringLiteral("Cet ordinateur seulement (127.0.0.1)");

// The IPv4 addresses of the network interfaces that are up, in the order of the system, then this
// computer alone (127.0.0.1) last.
QList<AdresseLocale> fn_AdressesLocales();
