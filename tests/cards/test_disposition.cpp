// The card-series windows as a person meets them: Tab goes through the controls in reading order, the
// window opens with the focus where typing starts, the window fits a 1366 x 768 laptop screen, and no
// control is cut off or covered by another. Generating a series with the keyboard alone, as the package
// check does: the name typed at once, Return, Return.
#include "cards/Generer.h"
#include "cards/Retirer_Invendus.h"
#include "cards/Saisie_manuelle.h"
#include "cards/reunir.h"
#include "common/installation.h"
#include "tests/cards/series_test.h"
#include "tests/support/disposition.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

struct Fenêtre {
    const char* nom;
    std::function<std::unique_ptr<QDialog>()> crée;
    QStringList ordre;  // the controls Tab reaches, in order
    const char* premier;  // the control that has the focus at opening
};

QStringList fn_Cases() {
    QStringList c;
    for (int k = 1; k <= 27; ++k) c << QStringLiteral("Saisie_Case_%1").arg(k);
    return c;
}

const std::vector<Fenêtre>& fn_Fenêtres() {
    static const std::vector<Fenêtre> fenêtres = {
        {"Générer",
         [] { return std::make_unique<Générer>(); },
         {"Saisie_Nomfic", "btn_RAZ", "Liste_Fichiers", "btn_supprimer", "Saisie_CarteDépart", "Saisie_CarteFin",
          "Coche_Croissant", "Coche_MT", "btn_générer"},
         "Saisie_Nomfic"},
        {"Retirer_Invendus",
         [] { return std::make_unique<Retirer_Invendus>(); },
         {"Liste_Fichiers", "Saisie_nom", "Liste_existantes", "btn_supprimer", "Btn_Conserver", "btn_rétablir",
          "Btn_Enregistrer"},
         "Liste_Fichiers"},
        {"Saisie_manuelle", [] { return std::make_unique<Saisie_manuelle>(); },
         QStringList{"Saisie_Nomfic", "btn_CréerFichier", "Liste_Fichiers", "Saisie_NuméroCarte", "Liste_numéros",
                     "coche_vérification"} +
             fn_Cases() +
             QStringList{"btn_CréerNouvelle", "btn_Enregistrer", "btn_EnregistrerNouvelle", "Btn_Concatener"},
         "Saisie_Nomfic"},
        {"reunir",
         [] { return std::make_unique<reunir>(); },
         {"Saisie_Nomfic", "Liste_Fichiers", "Btn_Concatener", "Liste_doubles", "Btn_Imprimer"},
         "Saisie_Nomfic"},
    };
    return fenêtres;
}

class DispositionCartes : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        Écris_Octets(G_CheminCartons + QStringLiteral("Kermesse 2026.dat"), fn_OctetsTest(fn_LignesTest(1, 60)));
    }
};

}  // namespace

TEST_F(DispositionCartes, TabSuitLOrdreDeLectureDepuisLeChampOùLOnTape) {
    for (const Fenêtre& f : fn_Fenêtres()) {
        const auto fenêtre = f.crée();
        EXPECT_EQ(fn_OrdreTabulation(*fenêtre), f.ordre) << f.nom;
        ASSERT_TRUE(fn_MontreActive(*fenêtre)) << f.nom;
        ASSERT_NE(QApplication::focusWidget(), nullptr) << f.nom;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(f.premier)) << f.nom;
    }
}

TEST_F(DispositionCartes, LaFenêtreTientSurUnÉcranDePortableSansRienCacher) {
    for (const Fenêtre& f : fn_Fenêtres()) {
        const auto fenêtre = f.crée();
        fenêtre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenêtre.get())) << f.nom;
        EXPECT_LE(fenêtre->width(), k_ÉcranPortable.width()) << f.nom;
        EXPECT_LE(fenêtre->height(), k_ÉcranPortable.height()) << f.nom;
        const QStringList défauts = fn_DéfautsDePlace(*fenêtre);
        EXPECT_TRUE(défauts.isEmpty()) << f.nom << " : " << défauts.join(QStringLiteral(", ")).toStdString();
    }
}

// What the package check does under a virtual X server: the name typed at once, Return on the default
// button, Return on the question about fewer than ten cards (its default answer, Yes).
TEST_F(DispositionCartes, UneSérieSeGénèreAuClavierSeul) {
    Générer f;
    ASSERT_TRUE(fn_MontreActive(f));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Paquet"));
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(G_MessagesTest().vus.size(), 2);
    EXPECT_EQ(G_MessagesTest().vus[0].texte, QStringLiteral("Êtes-vous sûr de vouloir générer moins de 10 cartes ?"));
    EXPECT_EQ(G_MessagesTest().vus[0].boutons, Boutons::OuiNonAnnuler);
    EXPECT_EQ(fn_Octets(G_CheminCartons + QStringLiteral("Paquet.dat")).count("\r\n"), 9);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// A card file is chosen from the keyboard alone: the arrows move to it in the list, Return opens it as a
// click (or, to complete a series, a double click) does; in manual entry the same keys then show a card.
TEST_F(DispositionCartes, UnFichierSeChoisitAuClavierSeul) {
    const struct {
        std::function<std::unique_ptr<QDialog>()> crée;
        std::function<QString(QDialog&)> ouvert;  // what the window shows once the file is open
        QString attendu;
    } cas[] = {
        {[] { return std::make_unique<Générer>(); },
         [](QDialog& f) { return f.findChild<QLineEdit*>(QStringLiteral("Saisie_Nomfic"))->text(); },
         QStringLiteral("Kermesse 2026.dat")},
        {[] { return std::make_unique<Retirer_Invendus>(); },
         [](QDialog& f) { return f.findChild<QLineEdit*>(QStringLiteral("Saisie_nom"))->text(); },
         QStringLiteral("Kermesse 2026_vendus.dat")},
        {[] { return std::make_unique<Saisie_manuelle>(); },
         [](QDialog& f) {
             return QString::number(f.findChild<QListWidget*>(QStringLiteral("Liste_numéros"))->count());
         },
         QStringLiteral("60")},
    };
    for (const auto& c : cas) {
        const auto fenêtre = c.crée();
        const std::string nom = fenêtre->objectName().toStdString();
        ASSERT_TRUE(fn_MontreActive(*fenêtre)) << nom;
        auto* liste = fenêtre->findChild<QListWidget*>(QStringLiteral("Liste_Fichiers"));
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Home);
        ASSERT_NE(liste->currentItem(), nullptr) << nom;
        EXPECT_NE(c.ouvert(*fenêtre).toStdString(), c.attendu.toStdString()) << nom;
        QTest::keyClick(liste, Qt::Key_Return);
        EXPECT_EQ(c.ouvert(*fenêtre).toStdString(), c.attendu.toStdString()) << nom;
        EXPECT_TRUE(fenêtre->isVisible()) << nom;
        EXPECT_TRUE(G_MessagesTest().vus.isEmpty()) << nom;
    }
}

TEST_F(DispositionCartes, UneCarteSeMontreAuClavierSeulDansLaSaisie) {
    Saisie_manuelle f;
    ASSERT_TRUE(fn_MontreActive(f));
    f.Liste_Fichiers->setFocus();
    QTest::keyClick(f.Liste_Fichiers, Qt::Key_Home);
    QTest::keyClick(f.Liste_Fichiers, Qt::Key_Return);
    ASSERT_EQ(f.Liste_numéros->count(), 60);
    f.Liste_numéros->setFocus();
    QTest::keyClick(f.Liste_numéros, Qt::Key_Home);
    QTest::keyClick(f.Liste_numéros, Qt::Key_Down);
    QTest::keyClick(f.Liste_numéros, Qt::Key_Return);
    EXPECT_EQ(f.Saisie_NuméroCarte->text(), f.Liste_numéros->item(1)->text());
}
