// A notice or a confirmation in a form is said by a screen reader when its words are new, and a notice that
// follows the typing is said once the typing pauses; the label reads as its role, then its text.
#include "common/annonce.h"
#include "tests/support/annonces.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>

TEST(AnnonceDansUnFormulaire, ChaqueAvisNouveauEstDitUneFois) {
    Écoute_Annonces oreille;
    QWidget fenêtre;
    QLabel* avis = fn_ÉtiquetteAvis(&fenêtre, QStringLiteral("etiq_avis"), QStringLiteral("Avis"));
    fenêtre.show();
    if (!Écoute_Annonces::fn_PontActif()) GTEST_SKIP() << "sans pont d'accessibilité (scripts/avec-lecteur-ecran.sh)";
    // Empty, the notice is hidden: the window appears without a word of it.
    EXPECT_TRUE(oreille.fn_Entendues().isEmpty());
    EXPECT_FALSE(avis->isVisible());
    struct Cas {
        QString texte;
        QStringList dit;
        QString nom;
    };
    const QList<Cas> cas = {
        {QStringLiteral("La carte 0590 n'est pas dans ce fichier."),
         {QStringLiteral("Avis : La carte 0590 n'est pas dans ce fichier.")},
         QStringLiteral("Avis : La carte 0590 n'est pas dans ce fichier.")},
        {QStringLiteral("La carte 0590 n'est pas dans ce fichier."), {}, {}},  // the same words: not again
        {QString(), {}, QStringLiteral("Avis")},  // emptied: nothing said
        {QStringLiteral("Enregistré : Petit Jean — 4 cartes"),
         {QStringLiteral("Avis : Enregistré : Petit Jean — 4 cartes")},
         {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        Affiche_EtDis(avis, c.texte);
        EXPECT_EQ(avis->text(), c.texte);
        EXPECT_EQ(oreille.fn_Entendues(), c.dit);
        if (!c.nom.isEmpty()) {
            EXPECT_EQ(avis->accessibleName(), c.nom);
        }
        EXPECT_EQ(avis->isVisible(), !c.texte.isEmpty());
    }
}

TEST(AnnonceDansUnFormulaire, UnAvisQuiSuitLaSaisieEstDitQuandElleSArrete) {
    Écoute_Annonces oreille;
    QWidget fenêtre;
    QLabel* avis = fn_ÉtiquetteAnnonce(&fenêtre, QStringLiteral("etiq_avis"), QStringLiteral("Avis"));
    fenêtre.show();
    if (!Écoute_Annonces::fn_PontActif()) GTEST_SKIP() << "sans pont d'accessibilité (scripts/avec-lecteur-ecran.sh)";
    oreille.fn_Entendues();  // the window appearing
    // "0", "05", "059", "0590" typed one after another: the label follows at once, the voice waits.
    for (const char* t :
         {"La carte 0000 n'est pas dans ce fichier.", "", "", "La carte 0590 n'est pas dans ce fichier."}) {
        Affiche_EtDis(avis, QString::fromUtf8(t), 200);
        EXPECT_EQ(avis->text(), QString::fromUtf8(t));
    }
    EXPECT_TRUE(oreille.fn_Entendues().isEmpty());
    QStringList dites;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        dites << oreille.fn_Entendues();
        return !dites.isEmpty();
    }));
    QTest::qWait(300);
    dites << oreille.fn_Entendues();
    EXPECT_EQ(dites, QStringList{QStringLiteral("Avis : La carte 0590 n'est pas dans ce fichier.")});

    // A notice that is gone before the pause is not said at all.
    Affiche_EtDis(avis, QStringLiteral("La carte 9999 n'est pas dans ce fichier."), 100);
    Affiche_EtDis(avis, QString(), 100);
    QTest::qWait(300);
    EXPECT_TRUE(oreille.fn_Entendues().isEmpty());
}
