/*
 * Builds the answers to card lookups ahead of time and meters how often an address may ask.
 * fn_CartesPartie filters the cards, hashes what it kept into two identifiers, then writes both
 * into each answer, so hashing has to end before the first answer is made. The limiter shares no
 * data with the card set: it keeps one bucket per address under its own mutex.
 */
#include "diffusion/cartes.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Twelve hex digits are the first 48 bits of the hash: enough to tell games apart, short enough to
// repeat in each answer.
QString fn_Empreinte(const QByteArray& octets) {
    return QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex().left(12));
}

QJsonValue fn_TexteOuNul(const QString& texte) { return texte.isEmpty() ? QJsonValue() : QJsonValue(texte); }

}  // namespace

QByteArray fn_JsonCarte(int numéro, const CasesCarte& cases, const QString& idCartes, const QString& idPartie) {
    QJsonArray c;
    for (int v : cases) c.append(v);
    const QJsonObject o{{QStringLiteral("numero"), QStringLiteral("%1").arg(numéro, 4, 10, QLatin1Char('0'))},
                        {QStringLiteral("cases"), c},
                        {QStringLiteral("cartes"), fn_TexteOuNul(idCartes)},
                        {QStringLiteral("partie"), fn_TexteOuNul(idPartie)}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::shared_ptr<const CartesPartie> fn_CartesPartie(const QList<QPair<int, CasesCarte>>& cartes,
                                                    const QString& idPartie) {
    auto p = std::make_shared<CartesPartie>();
    QByteArray tout;
    // Points into the caller's list, which is neither copied nor changed while this function runs.
    QHash<int, const CasesCarte*> retenues;
    retenues.reserve(cartes.size());
    for (const auto& [numéro, cases] : cartes) {
        if (numéro < 0 || numéro > 9999 || retenues.contains(numéro)) continue;
        retenues.insert(numéro, &cases);
        // The space and the line break keep values apart: without them 1 then 23 would hash like
        // 12 then 3. The order of the cards counts too.
        tout += QByteArray::number(numéro);
        for (int v : cases) tout += ' ' + QByteArray::number(v);
        tout += '\n';
    }
    p->idCartes = fn_Empreinte(tout);
    // The game's identifier says nothing of the cards or of the time it was made from.
    p->idPartie = fn_Empreinte(p->idCartes.toLatin1() + '|' + idPartie.toUtf8());
    p->réponses.reserve(retenues.size());
    for (auto i = retenues.cbegin(); i != retenues.cend(); ++i)
        p->réponses.insert(i.key(), fn_JsonCarte(i.key(), *i.value(), p->idCartes, p->idPartie));
    return p;
}

int fn_NuméroDemandé(QStringView texte) {
    // Four digits at most also keeps the sum below within 9999, so it cannot overflow.
    if (texte.isEmpty() || texte.size() > 4) return -1;
    int n = 0;
    for (QChar c : texte) {
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

bool LimiteDemandes::fn_Accepte(quint32 adresse, qint64 maintenantMs) {
    // At 30 a minute one token comes back each 2000 ms. The floor of 1 only avoids a division by
    // zero: with a limit of 0 the bucket starts and stays empty, and all lookups are refused.
    const double période = 60000.0 / std::max(1u, m_ParMinute);
    std::lock_guard<std::mutex> l(m_Verrou);
    // Addresses silent for a minute are full again: they are forgotten, so the table stays small.
    if (maintenantMs - m_DernierMénage > 60000) {
        std::erase_if(m_Seaux, [&](const auto& s) { return maintenantMs - s.second.quand > 60000; });
        m_DernierMénage = maintenantMs;
    }
    auto [i, neuf] = m_Seaux.try_emplace(adresse, Seau{static_cast<double>(m_ParMinute), maintenantMs});
    Seau& s = i->second;
    if (!neuf) {
        // At 30 a minute, 0.5 token and 1000 ms of silence give 0.5 + 1000/2000 = 1, so the lookup
        // passes and leaves 0. A time earlier than the last one adds nothing, and the stored time
        // never goes back, so no interval is credited twice.
        s.jetons = std::min<double>(
            m_ParMinute, s.jetons + static_cast<double>(std::max<qint64>(0, maintenantMs - s.quand)) / période);
        s.quand = std::max(s.quand, maintenantMs);
    }
    // A refusal takes no token, so asking too early does not delay the next allowed lookup.
    if (s.jetons < 1) return false;
    s.jetons -= 1;
    return true;
}
