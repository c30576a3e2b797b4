/*
 * Checks the snapshot that fn_Instantané builds from a draw state and a sequence number: a compact
 * JSON text, and the same text wrapped as a server-sent event. A table of states runs through one
 * loop that parses the JSON back and compares it field by field, while two more tests look at the
 * shown card and at the escaped bytes of the label.
 */
#include "diffusion/instantane.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::vector<int> fn_Suite(int n) {
    std::vector<int> v;
    // For instance 1, 38, 75, 22; with n = 90 the last one is 54. Past 90 the series would start
    // again at 1.
    for (int i = 0; i < n; ++i) v.push_back((i * 37) % 90 + 1);  // 37 is prime with 90: every ball once
    return v;
}

CarteMontrée fn_Carte() {
    CarteMontrée c;
    c.numéro = QStringLiteral("0042");
    // Zero is an empty square; 90 sits at index 17, where a later test reads it back.
    const int cases[27] = {3,  0, 21, 0,  45, 0, 62, 0,  88, 0,  14, 0,  33, 0,
                           57, 0, 71, 90, 8,  0, 27, 39, 0,  50, 0,  76, 0};
    std::copy(std::begin(cases), std::end(cases), c.cases.begin());
    return c;
}

struct Cas {
    const char* nom;
    ÉtatTirage état;
    int nombre;
    QJsonValue dernier;
    std::vector<int> derniers;  // newest first
    std::vector<int> tirés;
    bool carte;
};

QJsonArray fn_Tableau(const std::vector<int>& v) {
    QJsonArray a;
    for (int n : v) a.append(n);
    return a;
}

}  // namespace

TEST(Instantané, JsonDeChaqueÉtat) {
    ÉtatTirage vide;
    vide.libellé = QStringLiteral("Amicale laïque");
    ÉtatTirage un = vide;
    un.tirés = {17};
    ÉtatTirage tous = vide;
    tous.tirés = fn_Suite(90);
    ÉtatTirage annulé = vide;  // 5 drawn, the 3rd cancelled: it is no longer in the list the console hands
    annulé.tirés = {12, 5, 88, 40};
    ÉtatTirage libellé = un;
    libellé.libellé = QStringLiteral("Club \"Les Amis\" d'Éœ\t\x01\n</script>");
    ÉtatTirage carte = un;
    carte.carte = fn_Carte();
    ÉtatTirage fautif = vide;  // out-of-range values and repeats never reach the phones
    fautif.tirés = {0, 12, 91, 12, -3, 7};
    // Reverse iterators give the ten latest, newest first: 54, 17, 70 and so on. The range needs
    // at least ten balls.
    std::vector<int> dixDerniers(tous.tirés.rbegin(), tous.tirés.rbegin() + 10);

    const Cas cas[] = {
        {"aucun numéro", vide, 0, QJsonValue(), {}, {}, false},
        {"un numéro", un, 1, 17, {17}, {17}, false},
        {"les 90", tous, 90, tous.tirés.back(), dixDerniers, tous.tirés, false},
        {"après une annulation", annulé, 4, 40, {40, 88, 5, 12}, {12, 5, 88, 40}, false},
        {"libellé à guillemets, accents, contrôles", libellé, 1, 17, {17}, {17}, false},
        {"carte montrée", carte, 1, 17, {17}, {17}, true},
        {"valeurs fautives", fautif, 2, 7, {7, 12}, {12, 7}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto i = fn_Instantané(c.état, 41);
        // A raw line break would cut the event's single data line in two.
        EXPECT_FALSE(i->json.contains('\n'));
        QJsonParseError err{};
        const QJsonObject o = QJsonDocument::fromJson(i->json, &err).object();
        ASSERT_EQ(err.error, QJsonParseError::NoError) << i->json.constData();
        EXPECT_EQ(o.value(QStringLiteral("sequence")).toInt(), 41);
        EXPECT_EQ(o.value(QStringLiteral("libelle")).toString(), c.état.libellé);
        EXPECT_EQ(o.value(QStringLiteral("nombre")).toInt(), c.nombre);
        // A default QJsonValue is null, whereas a missing key reads as undefined and compares
        // unequal: with no ball drawn, the key must still be there.
        EXPECT_EQ(o.value(QStringLiteral("dernier")), c.dernier);
        EXPECT_EQ(o.value(QStringLiteral("derniers")).toArray(), fn_Tableau(c.derniers));
        EXPECT_EQ(o.value(QStringLiteral("tires")).toArray(), fn_Tableau(c.tirés));
        EXPECT_EQ(o.value(QStringLiteral("carte")).isObject(), c.carte);
        EXPECT_EQ(i->évènement, "id: 41\ndata: " + i->json + "\n\n");
    }
}

TEST(Instantané, LaCarteMontréeSansPropriétaire) {
    ÉtatTirage e;
    e.carte = fn_Carte();
    const QJsonObject carte =
        QJsonDocument::fromJson(fn_Instantané(e, 1)->json).object().value(QStringLiteral("carte")).toObject();
    // Keys come out sorted, so this equality also proves that the card carries no third field.
    EXPECT_EQ(carte.keys(), (QStringList{QStringLiteral("cases"), QStringLiteral("numero")}));
    EXPECT_EQ(carte.value(QStringLiteral("numero")).toString(), QStringLiteral("0042"));
    const QJsonArray cases = carte.value(QStringLiteral("cases")).toArray();
    ASSERT_EQ(cases.size(), 27);
    EXPECT_EQ(cases[0].toInt(), 3);
    EXPECT_EQ(cases[17].toInt(), 90);
    // Empty squares stay in the array as 0, so that the others keep their positions.
    EXPECT_EQ(cases[1].toInt(), 0);
}

TEST(Instantané, LibelléÉchappé) {
    ÉtatTirage e;
    e.libellé = QStringLiteral("A\"B\\C\nD\x01");
    // Compares the raw text, because a parser would accept several spellings of the same character
    // and hide a change of escaping.
    EXPECT_TRUE(fn_Instantané(e, 3)->json.contains(R"("libelle":"A\"B\\C\nD\u0001")"));
}
