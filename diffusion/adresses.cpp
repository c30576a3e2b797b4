/*
 * Lists the machine's IPv4 addresses with a label for each, ordered by kind of interface, with
 * this computer's own entry last. An installed source replaces the whole list, that last entry
 * included.
 */
#include "diffusion/adresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

// The lowest rank is listed first: "wlan0" gives 0, "enp3s0" 1, "docker0" 3.
int fn_RangInterface(const QString& nom) {
    if (nom.startsWith(QStringLiteral("wl"))) return 0;
    if (nom.startsWith(QStringLiteral("en")) || nom.startsWith(QStringLiteral("eth"))) return 1;
    if (nom.startsWith(QStringLiteral("usb")) || nom.startsWith(QStringLiteral("rndis"))) return 2;
    return 3;
}

namespace {
QList<AdresseLocale> (*g_Source)() = nullptr;
}  // namespace

void Installe_SourceAdresses(QList<AdresseLocale> (*source)()) { g_Source = source; }

QList<AdresseLocale> fn_AdressesLocales() {
    if (g_Source) return g_Source();
    QList<AdresseLocale> adresses;
    QList<int> rangs;
    ifaddrs* liste = nullptr;
    if (getifaddrs(&liste) == 0) {
        for (const ifaddrs* i = liste; i; i = i->ifa_next) {
            // An interface may have no address at all, so the pointer is tested before its family
            // is read.
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
            if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
            char texte[INET_ADDRSTRLEN] = {};
            const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
            if (!inet_ntop(AF_INET, &a->sin_addr, texte, sizeof texte)) continue;
            const QString adresse = QString::fromLatin1(texte);
            bool déjà = false;
            // An address met twice keeps its first interface, even if the second has a better
            // rank.
            for (const AdresseLocale& x : adresses) déjà = déjà || x.adresse == adresse;
            if (déjà) continue;
            const QString nom = QString::fromLocal8Bit(i->ifa_name);
            // Kept in the system's order within a rank.
            const int rang = fn_RangInterface(nom);
            // With ranks 0, 1, 3, a new 1 goes in at index 2; both lists take the same index to
            // stay parallel.
            qsizetype où = 0;
            while (où < rangs.size() && rangs[où] <= rang) ++où;
            adresses.insert(où, {adresse, QStringLiteral("%1 (%2)").arg(adresse, nom)});
            rangs.insert(où, rang);
        }
        freeifaddrs(liste);
    }
    // Added even when getifaddrs fails, so the list built here is never empty.
    adresses.append({k_AdresseCetOrdinateur, k_LibelléCetOrdinateur});
    return adresses;
}
