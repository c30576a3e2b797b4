// The cards a phone may look up: their answers, the game's identifiers, the bound on lookups.
#include "diffusion/cartes.h"
#include "diffusion/instantane.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

CasesCarte fn_Cases(int premier) {
    CasesCarte c{};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 5; ++k) c[static_cast<std::size_t>(r * 9 + 2 * k)] = premier + 10 * (2 * k) + r;
    return c;
}

}  // namespace

TEST(CartesPartie, UneRéponseParCarteSansRienDAutre) {
    const auto p = fn_CartesPartie({{42, fn_Cases(1)}, {7, fn_Cases(2)}, {42, fn_Cases(3)}},
                                   QStringLiteral("2026-12-19-20-30-Historique-0A1B.txt"));
    ASSERT_EQ(p->réponses.size(), 2);
    const QJsonObject o = QJsonDocument::fromJson(p->réponses.value(42)).object();
    EXPECT_EQ(o.keys(), (QStringList{QStringLiteral("cartes"), QStringLiteral("cases"), QStringLiteral("numero"),
                                     QStringLiteral("partie")}));
    EXPECT_EQ(o.value(QStringLiteral("numero")).toString(), QStringLiteral("0042"));
    const QJsonArray cases = o.value(QStringLiteral("cases")).toArray();
    ASSERT_EQ(cases.size(), 27);
    for (std::size_t k = 0; k < 27; ++k) EXPECT_EQ(cases[static_cast<qsizetype>(k)].toInt(), fn_Cases(1)[k]) << k;
    EXPECT_EQ(o.value(QStringLiteral("cartes")).toString(), p->idCartes);
    EXPECT_EQ(o.value(QStringLiteral("partie")).toString(), p->idPartie);
    // The identifier of the game tells nothing of its history file, of its time.
    EXPECT_FALSE(p->idPartie.contains(QStringLiteral("2026")));
    EXPECT_EQ(p->idPartie.size(), 12);
}

TEST(CartesPartie, LesIdentifiantsSuiventLesCartesEtLaPartie) {
    const QList<QPair<int, CasesCarte>> cartes{{1, fn_Cases(1)}, {2, fn_Cases(2)}};
    QList<QPair<int, CasesCarte>> autre = cartes;
    autre[1].second[26] = 89;  // one cell differs
    const auto a = fn_CartesPartie(cartes, QStringLiteral("h1"));
    const auto mêmes = fn_CartesPartie(cartes, QStringLiteral("h1"));
    const auto suivante = fn_CartesPartie(cartes, QStringLiteral("h2"));
    const auto autreFichier = fn_CartesPartie(autre, QStringLiteral("h1"));
    EXPECT_EQ(a->idCartes, mêmes->idCartes);
    EXPECT_EQ(a->idPartie, mêmes->idPartie);  // a game taken up again after a power cut
    EXPECT_EQ(a->idCartes, suivante->idCartes);
    EXPECT_NE(a->idPartie, suivante->idPartie);  // a new game with the same cards
    EXPECT_NE(a->idCartes, autreFichier->idCartes);
    EXPECT_NE(a->idPartie, autreFichier->idPartie);
}

TEST(CartesPartie, NuméroDemandé) {
    struct Cas {
        const char* texte;
        int numéro;
    };
    for (const Cas& c : {Cas{"0042", 42}, Cas{"42", 42}, Cas{"0", 0}, Cas{"9999", 9999}, Cas{"", -1}, Cas{"12345", -1},
                         Cas{"4a", -1}, Cas{" 42", -1}, Cas{"-1", -1}, Cas{"٤٢", -1}, Cas{"42/", -1}}) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(fn_NuméroDemandé(QString::fromUtf8(c.texte)), c.numéro);
    }
}

TEST(LimiteDemandes, SoixanteParMinuteEtParAdresse) {
    LimiteDemandes l(60);
    const quint32 a = 0x7F000002, b = 0x7F000003;
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(l.fn_Accepte(a, 1000)) << i;
    EXPECT_FALSE(l.fn_Accepte(a, 1000));
    EXPECT_FALSE(l.fn_Accepte(a, 1500));  // half a lookup came back
    EXPECT_TRUE(l.fn_Accepte(b, 1500));  // another phone is not held back
    EXPECT_TRUE(l.fn_Accepte(a, 2000));  // one a second
    EXPECT_FALSE(l.fn_Accepte(a, 2000));
    // A minute later the address has its sixty again, and no more.
    int acceptées = 0;
    while (l.fn_Accepte(a, 62000) && acceptées < 100) ++acceptées;
    EXPECT_EQ(acceptées, 60);
    // A clock read out of order never gives more.
    EXPECT_FALSE(l.fn_Accepte(a, 61000));
}

TEST(Instantané, LaPartieEtSesCartes) {
    ÉtatTirage e;
    QJsonObject o = QJsonDocument::fromJson(fn_Instantané(e, 1)->json).object();
    EXPECT_TRUE(o.value(QStringLiteral("partie")).isNull());
    EXPECT_TRUE(o.value(QStringLiteral("cartes")).isNull());
    e.partie = QStringLiteral("a1b2c3d4e5f6");
    e.cartes = QStringLiteral("0f1e2d3c4b5a");
    o = QJsonDocument::fromJson(fn_Instantané(e, 2)->json).object();
    EXPECT_EQ(o.value(QStringLiteral("partie")).toString(), e.partie);
    EXPECT_EQ(o.value(QStringLiteral("cartes")).toString(), e.cartes);
}
