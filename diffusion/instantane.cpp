/*
 * Turns the state of the board into an immutable snapshot whose JSON and server-sent event are
 * built once and shared by pointer. The draw is cleaned first, the JSON is made from the cleaned
 * state, and the event wraps that JSON. Nothing here keeps state between calls; the caller
 * supplies the sequence number.
 */
#include "diffusion/instantane.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Copies the whole state, then refills the draw in its order, keeping the first occurrence of each
// number: 5, 95, 5, 12 becomes 5, 12.
ÉtatTirage fn_Nettoyé(const ÉtatTirage& état) {
    ÉtatTirage e = état;
    e.tirés.clear();
    // 91 entries let a number index its own flag. The range test has to come before the lookup, or
    // a stray number would read outside the array.
    std::array<bool, 91> vus{};
    for (int n : état.tirés)
        if (n >= 1 && n <= 90 && !vus[static_cast<std::size_t>(n)]) {
            vus[static_cast<std::size_t>(n)] = true;
            e.tirés.push_back(n);
        }
    return e;
}

}  // namespace

// Takes the draw as given: repeats or numbers out of range would be counted and listed, so
// fn_Instantané passes the cleaned state.
QByteArray fn_JsonInstantané(quint64 séquence, const ÉtatTirage& état) {
    QJsonObject o;
    o.insert(QStringLiteral("sequence"), static_cast<qint64>(séquence));
    o.insert(QStringLiteral("libelle"), état.libellé);
    o.insert(QStringLiteral("nombre"), static_cast<int>(état.tirés.size()));
    QJsonArray tirés, derniers;
    for (int n : état.tirés) tirés.append(n);
    // Walks back from the newest: after 1 to 12 drawn in order, this gives 12 down to 3.
    for (auto i = état.tirés.rbegin(); i != état.tirés.rend() && derniers.size() < 10; ++i) derniers.append(*i);
    o.insert(QStringLiteral("tires"), tirés);
    o.insert(QStringLiteral("dernier"), état.tirés.empty() ? QJsonValue() : QJsonValue(état.tirés.back()));
    o.insert(QStringLiteral("derniers"), derniers);
    o.insert(QStringLiteral("horizontal"), état.horizontal);
    if (état.carte) {
        QJsonObject c;
        c.insert(QStringLiteral("numero"), état.carte->numéro);
        QJsonArray cases;
        for (int v : état.carte->cases) cases.append(v);
        c.insert(QStringLiteral("cases"), cases);
        o.insert(QStringLiteral("carte"), c);
    } else {
        // The key stays present with null, so a reader finds the same keys with or without a card.
        o.insert(QStringLiteral("carte"), QJsonValue());
    }
    for (const auto& [clé, valeur] :
         {std::pair{QStringLiteral("partie"), état.partie}, std::pair{QStringLiteral("cartes"), état.cartes}})
        o.insert(clé, valeur.isEmpty() ? QJsonValue() : QJsonValue(valeur));
    const CouleursTableau& k = état.couleurs;
    o.insert(QStringLiteral("couleurs"), QJsonObject{{QStringLiteral("fond"), k.fond},
                                                     {QStringLiteral("chiffres"), k.chiffres},
                                                     {QStringLiteral("grille"), k.grille},
                                                     {QStringLiteral("cellule"), k.cellule},
                                                     {QStringLiteral("tire"), k.tiré},
                                                     {QStringLiteral("dernier"), k.dernier}});
    // Compact JSON escapes line breaks and control characters: the text stays on one line.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::shared_ptr<const Instantané> fn_Instantané(const ÉtatTirage& état, quint64 séquence) {
    auto i = std::make_shared<Instantané>();
    i->séquence = séquence;
    i->état = fn_Nettoyé(état);
    i->json = fn_JsonInstantané(séquence, i->état);
    // The empty line ends the event. The JSON must hold no raw line break, which would cut the
    // data field short.
    i->évènement = "id: " + QByteArray::number(séquence) + "\ndata: " + i->json + "\n\n";
    return i;
}
