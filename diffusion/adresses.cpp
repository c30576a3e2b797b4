#include "diffusion/adresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

QList<AdresseLocale> fn_AdressesLocales() {
    QList<AdresseLocale> adresses;
    ifaddrs* liste = nullptr;
    if (getifaddrs(&liste) == 0) {
        for (const ifaddrs* i = liste; i; i = i->ifa_next) {
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
            if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
            char texte[INET_ADDRSTRLEN] = {};
            const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
            if (!inet_ntop(AF_INET, &a->sin_addr, texte, sizeof texte)) continue;
            const QString adresse = QString::fromLatin1(texte);
            bool déjà = false;
            for (const AdresseLocale& x : adresses) déjà = déjà || x.adresse == adresse;
            if (!déjà)
                adresses.append({adresse, QStringLiteral("%1 (%2)").arg(adresse, QString::fromLocal8Bit(i->ifa_name))});
        }
        freeifaddrs(liste);
    }
    adresses.append({k_AdresseCetOrdinateur, k_LibelléCetOrdinateur});
    return adresses;
}
