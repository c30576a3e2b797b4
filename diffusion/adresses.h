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

// The IPv4 addresses of the network interfaces that are up, those a hall's phones are likeliest to share
// first (Wi-Fi, then cable, then a phone's shared connection, then the others: containers, virtual
// machines), then this computer alone (127.0.0.1) last.
QList<AdresseLocale> fn_AdressesLocales();
// Another source of addresses in place of the system's (tests: an interface that goes away); nullptr
// gives the system's back.
void Installe_SourceAdresses(QList<AdresseLocale> (*source)());
// The place of an interface in that order, from its name: 0 Wi-Fi ("wlan0", "wlp2s0"), 1 cable ("eth0",
// "enp3s0"), 2 shared connection ("usb0", "rndis0"), 3 any other ("docker0", "virbr0", "tun0").
int fn_RangInterface(const QString& nom);
