// The pre-sale windows driven offscreen: buyers and their cards, the import of players, the summary and
// the export of a card file, and the menu buttons that open them.
#include "app/loto.h"
#include "cards/Carton.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/routines.h"
#include "common/texte.h"
#include "presale/Importer_Joueurs.h"
#include "presale/ImprimerRecapitulatif.h"
#include "presale/nommer.h"
#include "presale/prevente.h"
#include "presale/recapitulatif.h"
#include "tests/support/accessibilite.h"
#include "tests/support/annonces.h"
#include "tests/support/disposition.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

const QString k_TitreNommer = QStringLiteral("Quinola - Saisie des noms lors d'une pré-vente");
const QString k_TitreImport = QStringLiteral("Quinola - Importation des joueurs depuis un fichier texte CSV");
const QString k_TitreRécap = QStringLiteral("Quinola - Voir/Imprimer le récapitulatif d'un fichier de cartes");

// Card 12 of the card-file format: rows 3 25 41 62 80 / 14 27 55 73 88 / 8 17 36 59 66.
const QString k_Corps =
    QStringLiteral(" 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00");

const QByteArray k_Joueurs =
    "Alain\t1 rue Haute\t69000\tLyon\tAAAAA\r\n"
    "B\xe9\x61trice\t\t\t\tBBBBB\r\n";

QListWidgetItem* fn_Élément(QListWidget* liste, const QString& texte) {
    const auto trouvés = liste->findItems(texte, Qt::MatchExactly);
    return trouvés.isEmpty() ? nullptr : trouvés.first();
}

QStringList fn_Textes(const QListWidget* liste) {
    QStringList t;
    for (int i = 0; i < liste->count(); ++i) t << liste->item(i)->text();
    return t;
}

class FenêtresPrévente : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        QStringList cartes;
        for (int n = 0; n <= 20; ++n) cartes << fn_NuméroQuatreChiffres(n) + k_Corps;
        ASSERT_TRUE(fn_ÉcrisLignes(fn_Cartons(), cartes));
        Installe_Horloge(&m_Horloge);
    }
    void TearDown() override {
        Installe_Horloge(nullptr);
        DossierProgramme::TearDown();
    }
    static QString fn_Cartons() { return G_CheminCartons + QStringLiteral("Loto.dat"); }
    static QString fn_Propriétaires() { return G_CheminCartons + QStringLiteral("Loto.txt"); }
    const QList<MessageVu>& vus() const { return G_MessagesTest().vus; }
    // The window with Loto.dat chosen.
    std::unique_ptr<nommer> fn_Nommer() {
        auto f = std::make_unique<nommer>();
        QListWidgetItem* e = fn_Élément(f->Liste_Fichiers, QStringLiteral("Loto.dat"));
        if (e) f->Choisis_Fichier(e);
        return f;
    }
    // A player loaded as the organiser does it: a click on the entry, in the window shown.
    static void Clique_Joueur(nommer& f, int rangée) {
        if (!f.isVisible()) {
            ASSERT_TRUE(fn_MontreActive(f));
        }
        QListWidget* l = f.Liste_joueurs;
        ASSERT_LT(rangée, l->count());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(rangée)).center());
    }
    // The same by keyboard alone: into the list, down the arrows to the entry, Return.
    static void Entrée_Joueur(nommer& f, int rangée) {
        if (!f.isVisible()) {
            ASSERT_TRUE(fn_MontreActive(f));
        }
        QListWidget* l = f.Liste_joueurs;
        l->setFocus(Qt::TabFocusReason);
        QTest::keyClick(l, Qt::Key_Home);
        for (int i = 0; i < rangée; ++i) QTest::keyClick(l, Qt::Key_Down);
        ASSERT_EQ(l->currentRow(), rangée);
        QTest::keyClick(l, Qt::Key_Return);
    }
    static void Saisis(nommer& f, const QString& nom, const QString& cartes) {
        f.Saisie_nom->setText(nom);
        f.Saisie_rue->setText(QStringLiteral("2 rue Basse"));
        f.Saisie_CP->setText(QStringLiteral("70100"));
        f.Saisie_Ville->setText(QStringLiteral("Gray"));
        f.Saisie_Cartes->setText(cartes);
    }
    HorlogeFixe m_Horloge{QDateTime(QDate(2026, 5, 3), QTime(20, 15))};
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// nommer

TEST_F(FenêtresPrévente, NommerÀLOuverture) {
    Écris_Octets(G_CheminCartons + QStringLiteral("Loto_mai_VENDU.DAT"), "");
    nommer f;
    EXPECT_EQ(f.windowTitle(), k_TitreNommer);
    EXPECT_EQ(fn_Textes(f.Liste_Fichiers),
              QStringList({QStringLiteral("Loto.dat"), QStringLiteral("Loto_mai_VENDU.DAT")}));
    EXPECT_FALSE(f.support_vente->isVisible());
    EXPECT_TRUE(f.support_vente->isHidden());
    const struct {
        int i;
        const char* texte;
    } étiquettes[] = {
        {0,
         "Sélectionnez un fichier de cartes (si vous avez retiré des cartes, choisissez le fichier qui se termine "
         "par _vendus.dat)"},
        {2, "Le fichier d'association entre noms et cartes sera enregistré sous le nom :"},
        {6, "Saisissez les cartes achetées. Utilisez espaces et tirets ex : 154  1022  1145-1149"},
        {7, "Choisissez un joueur dans la liste ..."},
        {8, "...ou créez-le"},
        {9, "Confirmez l'ajout ou la modification."},
    };
    for (const auto& e : étiquettes) EXPECT_EQ(f.Etiqu[e.i]->text(), QString::fromUtf8(e.texte)) << e.i;
    EXPECT_EQ(f.Btn_ImporterCSV->text(), QStringLiteral("&Importer une liste de joueurs (CSV)"));
    EXPECT_EQ(f.Btn_NouveauJoueur->text(), QStringLiteral("&Nouveau Joueur"));
    EXPECT_EQ(f.Btn_AjouterJoueur->text(), QStringLiteral("&Ajouter/Modifier"));
    EXPECT_EQ(f.btn_vérifier->text(), QStringLiteral("Vérifier la co&hérence"));
    EXPECT_EQ(f.btn_vérifier->toolTip(),
              QStringLiteral(" Vérifie que les numéros saisis correspondent à des cartes existants et qu'un même "
                             "carton n'est pas attribué à deux joueurs. "));
    EXPECT_EQ(f.Btn_Imprimer->text(), QStringLiteral("&Voir/Imprimer la liste (txt)"));
    EXPECT_EQ(f.Btn_Imprimer->toolTip(), QStringLiteral(" Affiche et imprime la liste des cartes achetées"));
    EXPECT_EQ(f.Btn_ImprimerCSV->text(), QStringLiteral("&Voir/Imprimer la liste (csv)"));
    EXPECT_EQ(f.Btn_ImprimerCSV->toolTip(),
              QStringLiteral(" Affiche et imprime la liste des cartes achetées au format tableur"));
    EXPECT_TRUE(f.Saisie_nomfic->isReadOnly());
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("Etape_%1").arg(n))) << n;

    f.Choisis_Fichier(fn_Élément(f.Liste_Fichiers, QStringLiteral("Loto_mai_VENDU.DAT")));
    EXPECT_EQ(f.Saisie_nomfic->text(), QStringLiteral("Loto_mai_VENDU.txt"));
    EXPECT_FALSE(f.Liste_Fichiers->isEnabled());
    EXPECT_FALSE(f.support_vente->isHidden());
}

TEST_F(FenêtresPrévente, ChoisirLeFichierChargeJoueursVentesEtCartons) {
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    Écris_Octets(fn_Propriétaires(), "BBBBB 0001 0002\r\n");
    auto f = fn_Nommer();
    EXPECT_EQ(f->Saisie_nomfic->text(), QStringLiteral("Loto.txt"));
    EXPECT_EQ(fn_Textes(f->Liste_joueurs), QStringList({QStringLiteral("Alain  –  1 rue Haute  –  69000 Lyon"),
                                                        QStringLiteral("Béatrice  –  2 cartes")}));
    EXPECT_EQ(f->Liste_cartons().size(), 21);
    EXPECT_EQ(f->Liste_cartons().first(), QStringLiteral("0000"));
    EXPECT_EQ(f->fn_Registre().fn_Propriétaires(), QStringList({QStringLiteral("BBBBB 0001 0002")}));
    EXPECT_TRUE(f->etiq_clé->text().contains(QRegularExpression(QStringLiteral("^[A-Z]{5}$"))));

    Entrée_Joueur(*f, 1);
    EXPECT_EQ(f->Saisie_nom->text(), QStringLiteral("Béatrice"));
    EXPECT_EQ(f->etiq_clé->text(), QStringLiteral("BBBBB"));
    EXPECT_EQ(f->Saisie_Cartes->text(), QStringLiteral("1-2"));
    EXPECT_TRUE(f->Saisie_nom->hasFocus()) << "Return goes on to the buyer's name";
    Clique_Joueur(*f, 0);
    EXPECT_TRUE(vus().isEmpty()) << "a player shown and not changed is replaced without a question";
    EXPECT_EQ(f->Saisie_rue->text(), QStringLiteral("1 rue Haute"));
    EXPECT_EQ(f->Saisie_CP->text(), QStringLiteral("69000"));
    EXPECT_EQ(f->Saisie_Ville->text(), QStringLiteral("Lyon"));
    EXPECT_EQ(f->Saisie_Cartes->text(), QString());
    f->Btn_NouveauJoueur->click();
    EXPECT_NE(f->etiq_clé->text(), QStringLiteral("AAAAA"));
    for (QLineEdit* s : {f->Saisie_nom, f->Saisie_rue, f->Saisie_CP, f->Saisie_Ville, f->Saisie_Cartes})
        EXPECT_EQ(s->text(), QString()) << s->objectName().toStdString();
}

TEST_F(FenêtresPrévente, AjouterPuisModifierUnAcheteur) {
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    auto f = fn_Nommer();
    const QString clé = f->etiq_clé->text();
    Saisis(*f, QStringLiteral("Zoé Martin"), QStringLiteral("12  3 - 5"));
    QTest::mouseClick(f->Btn_AjouterJoueur, Qt::LeftButton);
    EXPECT_TRUE(vus().isEmpty());
    EXPECT_EQ(fn_Octets(fn_FichierJoueurs()),
              k_Joueurs + QByteArray("Zo\xe9 Martin\t2 rue Basse\t70100\tGray\t") + clé.toLatin1() + "\r\n");
    EXPECT_EQ(fn_Octets(fn_Propriétaires()), clé.toLatin1() + " 0012 0003 0004 0005\r\n");
    EXPECT_NE(f->etiq_clé->text(), clé) << "ready for the next buyer";
    EXPECT_EQ(f->Saisie_nom->text(), QString());
    ASSERT_EQ(f->Liste_joueurs->count(), 3);

    // The same player renamed, with no card left.
    Clique_Joueur(*f, 2);
    EXPECT_EQ(f->Saisie_Cartes->text(), QStringLiteral("12 3-5"));
    f->Saisie_nom->setText(QStringLiteral("Zoé Petit"));
    f->Saisie_Cartes->setText(QStringLiteral("   "));
    f->AjouterJoueur();
    EXPECT_EQ(fn_Octets(fn_FichierJoueurs()),
              k_Joueurs + QByteArray("Zo\xe9 Petit\t2 rue Basse\t70100\tGray\t") + clé.toLatin1() + "\r\n");
    EXPECT_EQ(fn_Octets(fn_Propriétaires()), QByteArray());

    // A blank name changes nothing.
    Saisis(*f, QStringLiteral("  "), QStringLiteral("7"));
    f->AjouterJoueur();
    EXPECT_EQ(f->Liste_joueurs->count(), 3);
    EXPECT_EQ(fn_Octets(fn_Propriétaires()), QByteArray());
}

// A card removed as unsold, or another buyer's, is told as soon as it is typed and asked about before it is
// recorded; what was recorded is said under the form and in the list of buyers.
TEST_F(FenêtresPrévente, UneCarteHorsDuFichierOuDéjàVendueEstDiteAussitôt) {
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    Écris_Octets(fn_Propriétaires(), "AAAAA 0001 0002\r\n");
    auto f = fn_Nommer();
    EXPECT_TRUE(f->etiq_clé->isHidden()) << "a new player's drawn key is not shown";
    Saisis(*f, QStringLiteral("Bérénice Lefèvre"), QStringLiteral("100-105 590"));
    EXPECT_EQ(f->etiq_avis->text(),
              QStringLiteral("Les cartes 0100 0101 0102 0103 0104 0105 0590 ne sont pas dans ce fichier."));
    f->Saisie_Cartes->setText(QStringLiteral("3-5 590"));
    EXPECT_EQ(f->etiq_avis->text(), QStringLiteral("La carte 0590 n'est pas dans ce fichier."));
    EXPECT_EQ(f->etiq_avis->accessibleName(),
              QStringLiteral("Avis sur les cartes : La carte 0590 n'est pas dans ce fichier."));

    // No: nothing recorded, the entry stays to be corrected.
    G_MessagesTest().réponses.enqueue(Réponse::Non);
    f->AjouterJoueur();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("La carte 0590 n'est pas dans ce fichier.\r\n"
                                             "Voulez-vous enregistrer cet achat quand même ?"));
    EXPECT_EQ(vus()[0].icône, Icône::Question);
    EXPECT_EQ(vus()[0].boutons, Boutons::OuiNon);
    EXPECT_EQ(fn_Octets(fn_Propriétaires()), QByteArray("AAAAA 0001 0002\r\n"));
    EXPECT_EQ(f->Saisie_Cartes->text(), QStringLiteral("3-5 590"));
    EXPECT_EQ(f->etiq_enregistré->text(), QString());

    // Yes: recorded as typed, and said; the coherence check still finds it.
    G_MessagesTest().Vide();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    f->AjouterJoueur();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_TRUE(fn_Octets(fn_Propriétaires()).endsWith(" 0003 0004 0005 0590\r\n"));
    EXPECT_EQ(f->etiq_enregistré->text(), QStringLiteral("Enregistré : Bérénice Lefèvre — 4 cartes"));
    EXPECT_EQ(
        fn_Textes(f->Liste_joueurs),
        QStringList({QStringLiteral("Alain  –  1 rue Haute  –  69000 Lyon  –  2 cartes"), QStringLiteral("Béatrice"),
                     QStringLiteral("Bérénice Lefèvre  –  2 rue Basse  –  70100 Gray  –  4 cartes")}));
    EXPECT_EQ(f->etiq_avis->text(), QString()) << "the form is empty again";

    // Another buyer's card: told with the owner's name; the owner's own cards are not.
    G_MessagesTest().Vide();
    Saisis(*f, QStringLiteral("Zoé"), QStringLiteral("2 6"));
    EXPECT_EQ(f->etiq_avis->text(), QStringLiteral("La carte 0002 (Alain) appartient déjà à un autre acheteur."));
    f->AjouterJoueur();  // No by default
    EXPECT_EQ(vus().size(), 1);
    EXPECT_FALSE(fn_Octets(fn_Propriétaires()).contains(" 0006"));
    G_MessagesTest().réponses.enqueue(Réponse::Non);  // Zoé's entry is let go
    Clique_Joueur(*f, 0);
    EXPECT_EQ(vus().size(), 2);
    EXPECT_EQ(f->etiq_avis->text(), QString());
    EXPECT_FALSE(f->etiq_clé->isHidden());
    EXPECT_EQ(f->etiq_clé->accessibleName(), QStringLiteral("Clé du joueur : AAAAA"));
    f->Saisie_Cartes->setText(QStringLiteral("1-2 7"));
    G_MessagesTest().Vide();
    f->AjouterJoueur();
    EXPECT_TRUE(vus().isEmpty());
    EXPECT_EQ(f->etiq_enregistré->text(), QStringLiteral("Enregistré : Alain — 3 cartes"));
}

// What a screen reader says without the focus moving: the file loaded, a notice on the cards typed once the
// typing pauses (not a notice for each key of a number), what the confirmation recorded.
TEST_F(FenêtresPrévente, LeFichierChargéLAvisEtLEnregistrementSontDits) {
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    Écoute_Annonces oreille;
    nommer f;
    f.show();
    if (!Écoute_Annonces::fn_PontActif()) GTEST_SKIP() << "sans pont d'accessibilité (scripts/avec-lecteur-ecran.sh)";
    oreille.fn_Entendues();  // the window appearing
    f.Choisis_Fichier(fn_Élément(f.Liste_Fichiers, QStringLiteral("Loto.dat")));
    EXPECT_EQ(f.etiq_chargé->text(), QStringLiteral("Loto.dat chargé, 21 cartes"));
    EXPECT_EQ(oreille.fn_Entendues(), QStringList{QStringLiteral("Fichier de cartes : Loto.dat chargé, 21 cartes")});
    f.Saisie_nom->setText(QStringLiteral("Petit Jean"));
    f.Saisie_Cartes->setFocus();
    QTest::keyClicks(f.Saisie_Cartes, QStringLiteral("3-5 590"));  // 0059 on the way is not in the file either
    QStringList dites;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        dites << oreille.fn_Entendues();
        return !dites.isEmpty();
    }));
    QTest::qWait(200);
    dites << oreille.fn_Entendues();
    EXPECT_EQ(dites, QStringList{QStringLiteral("Avis sur les cartes : La carte 0590 n'est pas dans ce fichier.")});
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    f.AjouterJoueur();
    EXPECT_EQ(oreille.fn_Entendues(),
              QStringList{QStringLiteral("Dernier enregistrement : Enregistré : Petit Jean — 4 cartes")});
    QTest::qWait(900);  // the notice emptied with the form is not said
    EXPECT_TRUE(oreille.fn_Entendues().isEmpty());
}

// The question on a doubtful card is answered No by Return; Return in a box of the form records the
// buyer as the bold button does; a buyer picked whose card another buyer holds too gets the same notice
// as when the card is typed for them.
TEST_F(FenêtresPrévente, EntréeEnregistreEtLaQuestionDUneCarteDouteuseDitNonParDéfaut) {
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    Écris_Octets(fn_Propriétaires(), "AAAAA 0001 0002\r\nBBBBB 0002 0003\r\n");
    auto f = fn_Nommer();
    Clique_Joueur(*f, 0);
    EXPECT_EQ(f->etiq_avis->text(), QStringLiteral("La carte 0002 (Béatrice) appartient déjà à un autre acheteur."));
    Clique_Joueur(*f, 1);
    EXPECT_EQ(f->etiq_avis->text(), QStringLiteral("La carte 0002 (Alain) appartient déjà à un autre acheteur."));
    f->Saisie_Cartes->setText(QStringLiteral("2-3"));
    EXPECT_EQ(f->etiq_avis->text(), QStringLiteral("La carte 0002 (Alain) appartient déjà à un autre acheteur."));

    f->Saisie_Cartes->setFocus();
    QTest::keyClick(f->Saisie_Cartes, Qt::Key_Return);
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].défaut, Réponse::Non);
    EXPECT_TRUE(f->isVisible());
    G_MessagesTest().Vide();
    Saisis(*f, QStringLiteral("Zoé"), QStringLiteral("7"));
    for (QLineEdit* saisie : {f->Saisie_nom, f->Saisie_Ville}) {
        saisie->setFocus();
        QTest::keyClick(saisie, Qt::Key_Return);
    }
    EXPECT_TRUE(vus().isEmpty());
    EXPECT_EQ(f->etiq_enregistré->text(), QStringLiteral("Enregistré : Zoé — 1 carte"));
    EXPECT_TRUE(fn_Octets(fn_Propriétaires()).endsWith(" 0007\r\n"));
    EXPECT_EQ(fn_Octets(fn_Propriétaires()).count("0007"), 1);  // the second Return found the form empty
}

// Passing the list of players by Tab, then up and down it by the arrows, loads none of them: the buyer being
// typed stays, and the card typed next is recorded for that new buyer, not for the entry the list made
// current.
TEST_F(FenêtresPrévente, TabEtFlèchesDansLaListeDesJoueursNeChargentRien) {
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    Écris_Octets(fn_Propriétaires(), "AAAAA 0001\r\n");
    auto f = fn_Nommer();
    ASSERT_TRUE(fn_MontreActive(*f));
    const QString clé = f->etiq_clé->text();
    Saisis(*f, QStringLiteral("Dupré Hélène"), QString());
    f->Btn_ImporterCSV->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->Btn_ImporterCSV, Qt::Key_Tab);
    ASSERT_TRUE(f->Liste_joueurs->hasFocus());
    EXPECT_EQ(f->Liste_joueurs->currentRow(), 0) << "the list makes its first entry current";
    for (const Qt::Key touche : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home})
        QTest::keyClick(f->Liste_joueurs, touche);
    QTest::keyClick(f->Liste_joueurs, Qt::Key_Tab);
    EXPECT_TRUE(f->Btn_NouveauJoueur->hasFocus());
    EXPECT_TRUE(vus().isEmpty());
    EXPECT_EQ(f->Saisie_nom->text(), QStringLiteral("Dupré Hélène"));
    EXPECT_EQ(f->Saisie_rue->text(), QStringLiteral("2 rue Basse"));
    EXPECT_EQ(f->etiq_clé->text(), clé);
    EXPECT_TRUE(f->etiq_clé->isHidden());

    f->Saisie_Cartes->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f->Saisie_Cartes, QStringLiteral("7"));
    QTest::keyClick(f->Saisie_Cartes, Qt::Key_Return);
    EXPECT_TRUE(vus().isEmpty());
    const QByteArray ventes = fn_Octets(fn_Propriétaires());
    EXPECT_TRUE(ventes.contains("AAAAA 0001\r\n")) << ventes.toStdString();
    EXPECT_TRUE(ventes.contains(clé.toLatin1() + " 0007\r\n")) << ventes.toStdString();
    EXPECT_TRUE(fn_Octets(fn_FichierJoueurs())
                    .contains("Dupr\xe9 H\xe9l\xe8ne\t2 rue Basse\t70100\tGray\t" + clé.toLatin1() + "\r\n"));
    EXPECT_TRUE(fn_Octets(fn_FichierJoueurs()).startsWith("Alain\t1 rue Haute\t69000\tLyon\tAAAAA\r\n"));
}

// A buyer typed and not recorded is replaced only after a question whose default, Annuler, keeps it with the
// list back on the entry shown; "Ne pas enregistrer" lets it go; "Enregistrer" records it first, and when it
// cannot be recorded the entry stays.
TEST_F(FenêtresPrévente, UneSaisieNonEnregistréeNEstRemplacéeQuAprèsUneQuestion) {
    const struct {
        const char* quoi;
        Réponse réponse;
        const char* nom;
        bool remplacée;
        bool enregistrée;
    } cas[] = {
        {"Annuler", Réponse::Annuler, "Zoé", false, false},
        {"Ne pas enregistrer", Réponse::Non, "Zoé", true, false},
        {"Enregistrer", Réponse::Oui, "Zoé", true, true},
        {"Enregistrer sans nom", Réponse::Oui, "", false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
        Écris_Octets(fn_Propriétaires(), QByteArray());
        G_MessagesTest().Vide();
        const QString nom = QString::fromUtf8(c.nom);
        auto f = fn_Nommer();
        Saisis(*f, nom, QStringLiteral("7"));
        G_MessagesTest().réponses.enqueue(c.réponse);
        Clique_Joueur(*f, 1);
        ASSERT_FALSE(vus().isEmpty());
        EXPECT_EQ(vus()[0].texte, (nom.isEmpty() ? QStringLiteral("La saisie en cours n'est pas enregistrée.")
                                                 : QStringLiteral("La saisie de « Zoé » n'est pas enregistrée.")) +
                                      QStringLiteral("\r\nVoulez-vous l'enregistrer avant d'afficher « Béatrice » ?"));
        EXPECT_EQ(vus()[0].boutons, Boutons::OuiNonAnnuler);
        EXPECT_EQ(vus()[0].défaut, Réponse::Annuler);
        EXPECT_EQ(vus().size(), nom.isEmpty() ? 2 : 1);
        if (nom.isEmpty()) {
            EXPECT_EQ(vus()[1].texte, QStringLiteral("Saisissez le nom de l'acheteur avant de l'enregistrer."));
        }
        EXPECT_EQ(f->Saisie_nom->text(), c.remplacée ? QStringLiteral("Béatrice") : nom);
        EXPECT_EQ(f->Saisie_Cartes->text(), c.remplacée ? QString() : QStringLiteral("7"));
        ASSERT_EQ(f->Liste_joueurs->currentItem() != nullptr, c.remplacée);
        if (c.remplacée) {
            EXPECT_EQ(f->Liste_joueurs->currentItem()->text(), QStringLiteral("Béatrice"));
        }
        EXPECT_EQ(fn_Octets(fn_Propriétaires()).contains(" 0007"), c.enregistrée);
        EXPECT_EQ(fn_Octets(fn_FichierJoueurs()).contains("Zo\xe9"), c.enregistrée);
    }

    // A player shown and changed is asked about too, from "Nouveau Joueur" and from Return in the list.
    G_MessagesTest().Vide();
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    auto f = fn_Nommer();
    Clique_Joueur(*f, 0);
    f->Saisie_Cartes->setText(QStringLiteral("9"));
    QTest::mouseClick(f->Btn_NouveauJoueur, Qt::LeftButton);  // Annuler, the default
    Entrée_Joueur(*f, 1);
    ASSERT_EQ(vus().size(), 2);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("La saisie de « Alain » n'est pas enregistrée.\r\n"
                                             "Voulez-vous l'enregistrer avant de créer un nouveau joueur ?"));
    EXPECT_EQ(vus()[1].texte, QStringLiteral("La saisie de « Alain » n'est pas enregistrée.\r\n"
                                             "Voulez-vous l'enregistrer avant d'afficher « Béatrice » ?"));
    EXPECT_EQ(f->Saisie_nom->text(), QStringLiteral("Alain"));
    EXPECT_EQ(f->Saisie_Cartes->text(), QStringLiteral("9"));
    EXPECT_EQ(f->etiq_clé->text(), QStringLiteral("AAAAA"));
    EXPECT_EQ(f->Liste_joueurs->currentRow(), 0) << "back on the player shown";
    // Recorded, then shown again as recorded.
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    Clique_Joueur(*f, 0);
    EXPECT_EQ(vus().size(), 3);
    EXPECT_EQ(fn_Octets(fn_Propriétaires()), QByteArray("AAAAA 0009\r\n"));
    EXPECT_EQ(f->Saisie_Cartes->text(), QStringLiteral("9"));
    EXPECT_EQ(f->etiq_clé->text(), QStringLiteral("AAAAA"));
    EXPECT_EQ(f->Liste_joueurs->currentItem()->text(),
              QStringLiteral("Alain  –  1 rue Haute  –  69000 Lyon  –  1 carte"));
}

namespace {

// What the accessibility layer was told of the list of players: the names of the entries it made current.
QStringList& fn_EntréesDites() {
    static QStringList dites;
    return dites;
}
QObject* g_ListeÉcoutée = nullptr;
void Écoute_Liste(QAccessibleEvent* e) {
    if (e->type() != QAccessible::Focus || e->object() != g_ListeÉcoutée) return;
    if (QAccessibleInterface* i = e->accessibleInterface()) fn_EntréesDites() << i->text(QAccessible::Name);
}

}  // namespace

// Under a screen reader the list of players says its current entry each time Tab or Shift+Tab brings the
// focus to it, and at each arrow, while it loads none of them.
TEST_F(FenêtresPrévente, ListeDesJoueursSousLecteurDEcran) {
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    auto f = fn_Nommer();
    ASSERT_TRUE(fn_MontreActive(*f));
    g_ListeÉcoutée = f->Liste_joueurs;
    fn_EntréesDites().clear();
    QAccessible::installUpdateHandler(&Écoute_Liste);
    QAccessible::setActive(true);
    struct Fin {
        ~Fin() {
            QAccessible::installUpdateHandler(nullptr);
            QAccessible::setActive(false);
            g_ListeÉcoutée = nullptr;
        }
    } rétablit;
    if (!QAccessible::isActive()) GTEST_SKIP() << "sans pont d'accessibilité (scripts/avec-lecteur-ecran.sh)";
    Saisis(*f, QStringLiteral("Dupré Hélène"), QString());
    f->Btn_ImporterCSV->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->Btn_ImporterCSV, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(f->Liste_joueurs->hasFocus());
    EXPECT_TRUE(fn_EntréesDites().contains(QStringLiteral("Alain  –  1 rue Haute  –  69000 Lyon")))
        << fn_EntréesDites().join(u'|').toStdString();
    fn_EntréesDites().clear();
    QTest::keyClick(f->Liste_joueurs, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(fn_EntréesDites().contains(QStringLiteral("Béatrice"))) << fn_EntréesDites().join(u'|').toStdString();
    // Back into the list from the next control: its current entry is said again.
    QTest::keyClick(f->Liste_joueurs, Qt::Key_Tab);
    ASSERT_TRUE(f->Btn_NouveauJoueur->hasFocus());
    fn_EntréesDites().clear();
    QTest::keyClick(f->Btn_NouveauJoueur, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_TRUE(fn_EntréesDites().contains(QStringLiteral("Béatrice"))) << fn_EntréesDites().join(u'|').toStdString();
    EXPECT_EQ(f->Saisie_nom->text(), QStringLiteral("Dupré Hélène"));
    EXPECT_TRUE(vus().isEmpty());
}

TEST_F(FenêtresPrévente, UnJoueurSansCléValableEstEnregistréSousUneNouvelleClé) {
    // Lines damaged by hand: no key at all, or a key that is not five capital letters. Confirming such
    // a player must not write a record without its key into either file.
    for (const QByteArray& abîmée : {QByteArray("Charles\t\t\t\tab"), QByteArray("Charles")}) {
        SCOPED_TRACE(abîmée.toStdString());
        Écris_Octets(fn_FichierJoueurs(), k_Joueurs + abîmée + "\r\n");
        Écris_Octets(fn_Propriétaires(), QByteArray());
        auto f = fn_Nommer();
        Clique_Joueur(*f, 2);
        ASSERT_EQ(f->Saisie_nom->text(), QStringLiteral("Charles"));
        const QString clé = f->etiq_clé->text();
        EXPECT_TRUE(clé.contains(QRegularExpression(QStringLiteral("^[A-Z]{5}$")))) << clé.toStdString();
        f->Saisie_Cartes->setText(QStringLiteral("3"));
        f->AjouterJoueur();
        EXPECT_TRUE(vus().isEmpty());
        EXPECT_EQ(fn_Octets(fn_Propriétaires()), clé.toLatin1() + " 0003\r\n");
        // The damaged line stays: no line is ever removed from the player file.
        const QByteArray joueurs = fn_Octets(fn_FichierJoueurs());
        EXPECT_TRUE(joueurs.contains("\r\n" + abîmée + "\r\n")) << joueurs.toStdString();
        EXPECT_TRUE(joueurs.contains("Charles\t\t\t\t" + clé.toLatin1() + "\r\n")) << joueurs.toStdString();
        G_MessagesTest().Vide();
    }
}

TEST_F(FenêtresPrévente, UnNomQueLeFichierNePeutÉcrireEstRefuséSansRienPerdre) {
    auto f = fn_Nommer();
    Saisis(*f, QStringLiteral("Nguyễn Văn"), QStringLiteral("4"));
    f->AjouterJoueur();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
    EXPECT_EQ(vus()[0].texte,
              QStringLiteral("Le fichier des joueurs ne peut pas enregistrer ces caractères : ễă\r\n"
                             "Remplacez-les (par exemple par la lettre sans accent) avant de confirmer."));
    EXPECT_FALSE(QFile::exists(fn_FichierJoueurs()));
    EXPECT_FALSE(QFile::exists(fn_Propriétaires()));
    EXPECT_EQ(f->Saisie_nom->text(), QStringLiteral("Nguyễn Văn"));
    // Accents that Windows-1252 holds are written.
    f->Saisie_nom->setText(QStringLiteral("Nguyên Văn").replace(u'ă', u'a'));
    f->AjouterJoueur();
    EXPECT_TRUE(fn_Octets(fn_FichierJoueurs()).startsWith("Nguy\xean Van\t"));
}

TEST_F(FenêtresPrévente, PlusDeDeuxCentsCartonsAvertitAvantDÉcrire) {
    auto f = fn_Nommer();
    Saisis(*f, QStringLiteral("Gros Acheteur"), QStringLiteral("1-201"));
    G_MessagesTest().réponses << Réponse::Ok << Réponse::Oui;  // cards 21 to 200 recorded all the same
    f->AjouterJoueur();
    ASSERT_EQ(vus().size(), 2);
    EXPECT_EQ(vus()[0].titre, k_TitreNommer);
    EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
    EXPECT_EQ(vus()[0].texte, Registre::fn_MessageTronqué());
    EXPECT_EQ(vus()[1].icône, Icône::Question);
    const QStringList lignes = fn_LisLignes(fn_Propriétaires()).value();
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_EQ(lignes[0].split(u' ').size(), 201) << "the key and 200 cards";
}

TEST_F(FenêtresPrévente, UnÉchecDÉcritureLaisseLesDeuxFichiersEtLaSaisie) {
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    auto f = fn_Nommer();
    ASSERT_TRUE(QDir().mkpath(fn_Propriétaires()));  // a folder where the owner file goes
    Saisis(*f, QStringLiteral("Zoé"), QStringLiteral("4"));
    f->AjouterJoueur();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].icône, Icône::Erreur);
    EXPECT_EQ(vus()[0].titre, k_TitreNommer);
    EXPECT_TRUE(vus()[0].texte.endsWith(QStringLiteral("L'acheteur n'a pas été enregistré.")))
        << vus()[0].texte.toStdString();
    EXPECT_EQ(fn_Octets(fn_FichierJoueurs()), k_Joueurs);
    EXPECT_EQ(f->Saisie_nom->text(), QStringLiteral("Zoé"));
    EXPECT_EQ(f->Saisie_Cartes->text(), QStringLiteral("4"));
    EXPECT_EQ(f->Liste_joueurs->count(), 2);
}

TEST_F(FenêtresPrévente, LaVérificationDeCohérence) {
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    Écris_Octets(fn_Propriétaires(), "AAAAA 0001 0002\r\nBBBBB 0003\r\n");
    {
        auto f = fn_Nommer();
        f->btn_vérifier->click();
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].texte, QStringLiteral("La cohérence semble correcte."));
        EXPECT_EQ(vus()[0].icône, Icône::Information);
        EXPECT_FALSE(QFile::exists(G_CheminTemp + k_FichierRapport));
    }
    G_MessagesTest().Vide();
    Écris_Octets(fn_Propriétaires(), "AAAAA 0001 0099\r\nBBBBB 0001\r\n");
    G_LanceurTest().programme = QStringLiteral("mousepad.desktop");
    auto f = fn_Nommer();
    f->btn_vérifier->click();
    EXPECT_TRUE(vus().isEmpty());
    const QString rapport = G_CheminTemp + k_FichierRapport;
    EXPECT_EQ(G_AfficheurTest().fn_Chemins(), QStringList({rapport}));
    EXPECT_EQ(fn_Octets(rapport),
              QByteArray("03/05/2026 20:15 - V\xe9rification de coh\xe9rence du fichier Loto.txt\r\n"
                         "Attention : Imprimez ce fichier si vous souhaitez le conserver car il "
                         "sera \xe9\x63ras\xe9 lors de la prochaine v\xe9rification.\r\n"
                         "----------------------\r\n"
                         "0001 attribu\xe9 \xe0 la fois \xe0 Alain et B\xe9\x61trice\r\n"
                         "0099 ne figure pas dans la liste des cartes vendues (Alain) \r\n"));
    EXPECT_EQ(G_AfficheurTest().montrés[0].titre, k_TitreNommer);
    EXPECT_EQ(G_AfficheurTest().montrés[0].présentation, Présentation::Texte);
}

TEST_F(FenêtresPrévente, LesListesDesAchats) {
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    Écris_Octets(fn_Propriétaires(), "AAAAA \r\n");
    G_LanceurTest().programme = QStringLiteral("mousepad.desktop");
    {
        auto f = fn_Nommer();
        f->Btn_Imprimer->click();
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].texte, QStringLiteral("Rien à imprimer !"));
        EXPECT_EQ(vus()[0].icône, Icône::Information);
        EXPECT_TRUE(QDir(G_CheminTemp).isEmpty());
    }
    Écris_Octets(fn_Propriétaires(), "BBBBB 0005\r\nAAAAA 0004 0006\r\n");
    const QByteArray attendu =
        "Carte\tNom\tRue\tCPostal\tVille\r\n0004\tAlain\t1 rue Haute\t69000\tLyon\t\r\n0005\tB\xe9\x61trice\t\t\t\t\r\n"
        "0006\tAlain\t1 rue Haute\t69000\tLyon\t\r\n";
    const struct {
        const char* bouton;
        QString fichier;
        const char* message;
    } cas[] = {
        {"Btn_Imprimer", k_FichierAchatsTxt,
         "La liste va s'afficher : vous pourrez l'imprimer ou l'ouvrir dans un autre programme. Elle sera remplacée à "
         "la prochaine création : pour la garder, ouvrez-la dans un autre programme et enregistrez-la sous un autre "
         "nom."},
        {"Btn_ImprimerCSV", k_FichierAchatsCsv,
         "Lors de l'import dans le tableur choisissez 'Texte délimité par des tabulations'. Sauvez ensuite le fichier "
         "sous un nom différent si vous souhaitez le conserver car il sera écrasé lors de la prochaine création."},
    };
    for (const auto& c : cas) {
        G_MessagesTest().Vide();
        G_AfficheurTest().montrés.clear();
        auto f = fn_Nommer();
        f->findChild<QPushButton*>(QString::fromUtf8(c.bouton))->click();
        ASSERT_EQ(vus().size(), 1) << c.bouton;
        EXPECT_EQ(vus()[0].texte, QString::fromUtf8(c.message));
        EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
        EXPECT_EQ(fn_Octets(G_CheminTemp + c.fichier), attendu) << c.bouton;
        EXPECT_EQ(G_AfficheurTest().fn_Chemins(), QStringList({G_CheminTemp + c.fichier}));
    }
}

TEST_F(FenêtresPrévente, UnRapportQuiNePeutÊtreÉcritDansTempEstSignalé) {
    Écris_Octets(fn_Propriétaires(), "AAAAA 0099\r\n");
    auto f = fn_Nommer();
    G_CheminTemp = fn_Chemin(QStringLiteral("temp_absent/"));
    for (QPushButton* b : {f->btn_vérifier, f->Btn_Imprimer}) {
        G_MessagesTest().Vide();
        b->click();
        ASSERT_FALSE(vus().isEmpty());
        EXPECT_EQ(vus().last().icône, Icône::Erreur);
        EXPECT_TRUE(vus().last().texte.contains(QStringLiteral("n'a pas pu être enregistré")))
            << vus().last().texte.toStdString();
        EXPECT_TRUE(G_AfficheurTest().fn_Chemins().isEmpty());
    }
}

TEST_F(FenêtresPrévente, UnFichierDesJoueursIllisibleEmpêcheLaSaisie) {
    ASSERT_TRUE(QDir().mkpath(fn_FichierJoueurs()));  // a folder in place of the player file
    auto f = fn_Nommer();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].icône, Icône::Erreur);
    EXPECT_TRUE(vus()[0].texte.endsWith(QStringLiteral("La saisie de la pré-vente n'est pas possible.")));
    EXPECT_TRUE(f->support_vente->isHidden());
    EXPECT_TRUE(f->Liste_Fichiers->isEnabled());
}

// An owner line of 201 numbers: the file was damaged or edited by hand, and is read cut after the 200th.
static QByteArray fn_VenteTropLongue() {
    QByteArray ligne = "AAAAA";
    for (int n = 1; n <= 201; ++n) ligne += ' ' + fn_NuméroQuatreChiffres(n).toLatin1();
    return ligne + "\r\n";
}

TEST_F(FenêtresPrévente, UnFichierDesVentesEndommagéEstSignaléAvantLaSaisie) {
    // The next confirmation rewrites the file as it was read: the operator must know before typing.
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    Écris_Octets(fn_Propriétaires(), fn_VenteTropLongue());
    auto f = fn_Nommer();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
    EXPECT_TRUE(vus()[0].texte.contains(fn_Propriétaires())) << vus()[0].texte.toStdString();
    EXPECT_TRUE(vus()[0].texte.contains(QStringLiteral("endommagé")));
    EXPECT_FALSE(f->support_vente->isHidden());
}

// ---------------------------------------------------------------------------------------------
// Importer_Joueurs, from the pre-sale window

TEST_F(FenêtresPrévente, ImporterDepuisLaPréventeEtRecharger) {
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    Écris_Octets(G_CheminJoueurs + QStringLiteral("adherents.csv"),
                 "\xEF\xBB\xBFNom;Rue;CP;Ville\r\n\"Dupont; Jean\";3 rue;70000;Vesoul\r\nAlain;;;\r\n");
    Écris_Octets(G_CheminJoueurs + QStringLiteral("notes.doc"), "x");
    G_LanceurTest().programme = QStringLiteral("mousepad.desktop");
    auto f = fn_Nommer();
    bool vu = false;
    QTimer::singleShot(0, [&] {
        auto* i = dynamic_cast<Importer_Joueurs*>(QApplication::activeModalWidget());
        ASSERT_TRUE(i);
        vu = true;
        EXPECT_EQ(i->windowTitle(), k_TitreImport);
        EXPECT_EQ(i->Etiq_Nombre->text(), QStringLiteral(" 2"));
        // The desktop's file dialog, from the home folder; the semicolons of the file are found.
        G_DialoguesTest().réponses.enqueue(G_CheminJoueurs + QStringLiteral("adherents.csv"));
        i->Btn_ChoisirFichier->click();
        EXPECT_EQ(G_DialoguesTest().dossiers, QStringList{QDir::homePath()});
        EXPECT_EQ(G_DialoguesTest().titres,
                  QStringList{QStringLiteral("Choisissez le fichier des membres à importer")});
        EXPECT_EQ(i->etiqu_fichier->text(), G_CheminJoueurs + QStringLiteral("adherents.csv"));
        EXPECT_EQ(fn_Textes(i->Liste_aperçu).first(), QStringLiteral("Nom;Rue;CP;Ville"));
        EXPECT_TRUE(i->Coche_PointVirgule->isChecked());
        EXPECT_FALSE(i->Coche_Tabulation->isChecked());
        const QStringList champs{QStringLiteral("01 Nom"), QStringLiteral("02 Rue"), QStringLiteral("03 CP"),
                                 QStringLiteral("04 Ville"), QStringLiteral("<Vide>")};
        EXPECT_EQ(fn_Textes(i->Liste_champs), champs);
        // The organiser may still change it.
        i->Coche_PointVirgule->click();
        EXPECT_EQ(fn_Textes(i->Liste_champs),
                  QStringList({QStringLiteral("01 Nom;Rue;CP;Ville"), QStringLiteral("<Vide>"),
                               QStringLiteral("<Vide>"), QStringLiteral("<Vide>"), QStringLiteral("<Vide>")}));
        i->Coche_PointVirgule->click();
        EXPECT_EQ(fn_Textes(i->Liste_champs), champs);
        // A cancelled dialog keeps the file chosen.
        i->Btn_ChoisirFichier->click();
        EXPECT_EQ(i->fn_Fichier(), G_CheminJoueurs + QStringLiteral("adherents.csv"));
        i->Btn_Importer->click();
        EXPECT_FALSE(i->Btn_Importer->isEnabled());
        EXPECT_EQ(i->Etiq_Nombre->text(), QStringLiteral(" 3"));
        EXPECT_EQ(fn_Octets(G_CheminTemp + k_FichierRefus),
                  QByteArray("Membres refus\xE9s car d\xE9j\xE0 pr\xE9sents :\r\n\r\n\r\nAlain\r\n"));
        EXPECT_EQ(G_AfficheurTest().fn_Chemins(), QStringList({G_CheminTemp + k_FichierRefus}));
        i->Btn_Quitter->click();
    });
    f->Btn_ImporterCSV->click();
    ASSERT_TRUE(vu);
    EXPECT_EQ(fn_Textes(f->Liste_joueurs),
              QStringList({QStringLiteral("Alain  –  1 rue Haute  –  69000 Lyon"), QStringLiteral("Béatrice"),
                           QStringLiteral("Dupont; Jean  –  3 rue  –  70000 Vesoul")}));
    EXPECT_TRUE(fn_Octets(fn_FichierJoueurs()).contains("\r\nDupont; Jean\t3 rue\t70000\tVesoul\t"));
}

TEST_F(FenêtresPrévente, ImporterÀLOuvertureEtLesFlèches) {
    Écris_Octets(G_CheminJoueurs + QStringLiteral("carnet.TXT"), "Gray\t70100\tDurand\r\n");
    Importer_Joueurs i;
    for (QCheckBox* c : {i.Coche_Tabulation, i.Coche_Rue, i.Coche_CodePostal, i.Coche_Ville, i.Coche_première})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_FALSE(i.Coche_Virgule->isChecked());
    EXPECT_FALSE(i.Coche_PointVirgule->isChecked());
    EXPECT_EQ(i.Coche_première->text(), QStringLiteral("Ne pas importer la première ligne (en-tête)"));
    EXPECT_EQ(i.Coche_première->toolTip(),
              QStringLiteral("Si la première ligne contient le titre des champs, il ne faut pas l'importer"));
    EXPECT_EQ(i.Btn_Importer->toolTip(), QStringLiteral("Les membres seront ajoutés à la liste"));
    EXPECT_EQ(i.Btn_MonterChamp->toolTip(), QStringLiteral("Remonte le champ sélectionné"));
    EXPECT_EQ(i.Btn_DescendreChamp->toolTip(), QStringLiteral("Descend le champ sélectionné"));
    EXPECT_EQ(i.Btn_Quitter->text(), QStringLiteral("&Enregistrer et fermer"));
    EXPECT_EQ(i.Etiq_Nom->text(), QStringLiteral("Nom (et prénom)"));
    EXPECT_EQ(i.Etiq_Suite->text(), QStringLiteral("Suite non prise en compte"));
    EXPECT_EQ(i.Etiq_Nombre->text(), QStringLiteral(" 0"));
    for (QPushButton* b : {i.Btn_Importer, i.Btn_MonterChamp, i.Btn_DescendreChamp}) EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(i.etiqu_fichier->text(), QStringLiteral("Aucun fichier choisi"));

    EXPECT_EQ(i.etiqu_fichier->accessibleName(), QStringLiteral("Fichier choisi : Aucun fichier choisi"));
    i.Ouvre_Fichier(G_CheminJoueurs + QStringLiteral("carnet.TXT"));
    EXPECT_EQ(i.etiqu_fichier->accessibleName(),
              QStringLiteral("Fichier choisi : ") +
                  QFileInfo(G_CheminJoueurs + QStringLiteral("carnet.TXT")).absoluteFilePath());
    EXPECT_TRUE(i.Coche_Tabulation->isChecked());
    EXPECT_TRUE(i.Btn_Importer->isEnabled());
    i.Liste_champs->setCurrentRow(0);
    EXPECT_FALSE(i.Btn_MonterChamp->isEnabled());
    EXPECT_TRUE(i.Btn_DescendreChamp->isEnabled());
    // Durand (field 3) up to the name, Gray (field 1) down to the town.
    i.Liste_champs->setCurrentRow(2);
    i.Btn_MonterChamp->click();
    i.Btn_MonterChamp->click();
    EXPECT_EQ(i.Liste_champs->currentRow(), 0);
    i.Liste_champs->setCurrentRow(1);
    i.Btn_DescendreChamp->click();
    i.Btn_DescendreChamp->click();
    EXPECT_EQ(fn_Textes(i.Liste_champs),
              QStringList({QStringLiteral("03 Durand"), QStringLiteral("02 70100"), QStringLiteral("<Vide>"),
                           QStringLiteral("01 Gray"), QStringLiteral("<Vide>")}));
    i.Liste_champs->setCurrentRow(4);
    EXPECT_FALSE(i.Btn_DescendreChamp->isEnabled());
    i.Coche_première->setChecked(false);
    i.Btn_Importer->click();
    EXPECT_EQ(i.fn_Registre().fn_Joueurs().size(), 1);
    EXPECT_TRUE(i.fn_Registre().fn_Joueurs()[0].startsWith(QStringLiteral("Durand\t70100\t\tGray\t")));
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].texte,
              QStringLiteral("1 joueur importé. « Enregistrer et fermer » les ajoute au fichier des joueurs."));
    // The close box asks before it throws the import away: Annuler stays, "Ne pas enregistrer" keeps nothing.
    i.show();
    for (const Réponse r : {Réponse::Annuler, Réponse::Non}) {
        G_MessagesTest().Vide();
        G_MessagesTest().réponses.enqueue(r);
        i.reject();
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].texte, QStringLiteral("Le joueur importé n'est pas encore enregistré.\r\n"
                                                 "Voulez-vous les enregistrer dans le fichier des joueurs ?"));
        EXPECT_EQ(vus()[0].défaut, Réponse::Oui);
        EXPECT_EQ(i.isVisible(), r == Réponse::Annuler);
        EXPECT_FALSE(QFile::exists(fn_FichierJoueurs()));
    }
    // "Enregistrer" saves as the button does.
    Importer_Joueurs j;
    j.show();
    j.Ouvre_Fichier(G_CheminJoueurs + QStringLiteral("carnet.TXT"));
    j.Coche_première->setChecked(false);
    j.Btn_Importer->click();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    j.reject();
    EXPECT_FALSE(j.isVisible());
    EXPECT_TRUE(fn_Octets(fn_FichierJoueurs()).startsWith("Gray\t")) << fn_Octets(fn_FichierJoueurs()).toStdString();
}

TEST_F(FenêtresPrévente, UnFichierÀImporterQuiNePeutÊtreOuvert) {
    const QString chemin = G_CheminJoueurs + QStringLiteral("parti.csv");
    Écris_Octets(chemin, "Nom\r\nLéa\r\n");
    Importer_Joueurs i;
    i.Ouvre_Fichier(chemin);
    QFile::remove(chemin);
    i.Importe();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("Le fichier ") + chemin + QStringLiteral(" ne peut pas être ouvert."));
    EXPECT_EQ(vus()[0].titre, k_TitreImport);
    EXPECT_TRUE(i.fn_Registre().fn_Joueurs().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// ImprimerRécapitulatif

TEST_F(FenêtresPrévente, RécapitulatifChoisirEtParcourirLesCartes) {
    ImprimerRécapitulatif f;
    EXPECT_EQ(f.windowTitle(), k_TitreRécap);
    EXPECT_FALSE(f.btn_imprimer->isEnabled());
    EXPECT_FALSE(f.Btn_ExportCSV->isEnabled());
    EXPECT_EQ(f.btn_imprimer->text(), QStringLiteral("&Voir/Imprimer la liste"));
    EXPECT_EQ(f.Btn_ExportCSV->text(), QStringLiteral("Exporter en csv pour un imprimeur"));
    EXPECT_EQ(f.t_case[1]->palette().color(QPalette::Window), QColor(192, 192, 192));
    f.Choisis_Fichier(fn_Élément(f.Liste_fichiers, QStringLiteral("Loto.dat")));
    EXPECT_FALSE(f.Liste_fichiers->isEnabled());
    EXPECT_TRUE(f.btn_imprimer->isEnabled());
    EXPECT_TRUE(f.Btn_ExportCSV->isEnabled());
    ASSERT_EQ(f.Liste_numéros->count(), 21);
    EXPECT_EQ(f.Liste_numéros->currentRow(), 0);
    // Card 0000 as read from its own line: cell 1 (row 1, column 1) holds 03, cell 2 is empty.
    EXPECT_EQ(f.Etiqu_case[1]->text(), QStringLiteral("03"));
    EXPECT_EQ(f.t_case[1]->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(f.Etiqu_case[2]->text(), QString());
    EXPECT_EQ(f.t_case[2]->palette().color(QPalette::Window), QColor(128, 128, 128));
    EXPECT_EQ(f.Etiqu_case[27]->text(), QString());
    EXPECT_EQ(f.Etiqu_case[26]->text(), QStringLiteral("88"));
}

// A card file holding two series with the same numbers: the summary lists its faulty lines as the console
// and printing do, and goes on without them only when asked to; the card shows its buyer, and the printed
// summary is headed by the association and the day.
TEST_F(FenêtresPrévente, RécapitulatifDUnFichierFautifEtSonAcheteur) {
    QStringList cartes;
    for (int série = 0; série < 2; ++série)
        for (int n = 0; n <= 2; ++n) cartes << fn_NuméroQuatreChiffres(n) + k_Corps;
    cartes << QStringLiteral("pas une carte");
    ASSERT_TRUE(fn_ÉcrisLignes(G_CheminCartons + QStringLiteral("Double.dat"), cartes));
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    Écris_Octets(G_CheminCartons + QStringLiteral("Double.txt"), "BBBBB 0001\r\n");
    Enregistre_Association(QStringLiteral("Amicale de Gray"), QString());
    for (const Réponse r : {Réponse::Non, Réponse::Oui}) {
        G_MessagesTest().Vide();
        G_MessagesTest().réponses.enqueue(r);
        ImprimerRécapitulatif f;
        f.Choisis_Fichier(fn_Élément(f.Liste_fichiers, QStringLiteral("Double.dat")));
        ASSERT_EQ(vus().size(), 1);
        const QString& texte = vus()[0].texte;
        EXPECT_TRUE(texte.startsWith(QStringLiteral("Des lignes du fichier ") + G_CheminCartons +
                                     QStringLiteral("Double.dat ne sont pas des cartes valables :\r\nligne 4")))
            << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("ligne 7"))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("Voulez-vous faire le récapitulatif sans ces lignes ?")));
        if (r == Réponse::Non) {
            EXPECT_EQ(f.Liste_numéros->count(), 0);
            EXPECT_TRUE(f.Liste_fichiers->isEnabled());
            continue;
        }
        EXPECT_EQ(fn_Textes(f.Liste_numéros),
                  (QStringList{QStringLiteral("0000"), QStringLiteral("0001"), QStringLiteral("0002")}));
        EXPECT_EQ(f.etiq_acheteur->text(), QStringLiteral("Carte non vendue"));
        f.Liste_numéros->setCurrentRow(1);
        EXPECT_EQ(f.etiq_acheteur->text(), QStringLiteral("Acheteur : Béatrice"));
        G_AfficheurTest().montrés.clear();
        f.Imprime();
        ASSERT_EQ(G_AfficheurTest().montrés.size(), 1);
        EXPECT_EQ(G_AfficheurTest().montrés[0].entête, QStringLiteral("Amicale de Gray - Récapitulatif du 03/05/2026"));
        EXPECT_EQ(fn_Octets(G_CheminTemp + k_FichierRécapitulatif).count("Carte n\xB0 0000"), 1);
    }
}

TEST_F(FenêtresPrévente, RécapitulatifEtExportÉcritsEtMontrés) {
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    Écris_Octets(fn_Propriétaires(), "AAAAA 0001\r\n");
    G_LanceurTest().programme = QStringLiteral("mousepad.desktop");
    {
        ImprimerRécapitulatif f;
        f.Choisis_Fichier(fn_Élément(f.Liste_fichiers, QStringLiteral("Loto.dat")));
        f.Btn_ExportCSV->click();
        const QStringList export_ = fn_LisLignes(G_CheminTemp + k_FichierExport).value();
        ASSERT_EQ(export_.size(), 22);
        EXPECT_TRUE(export_[0].startsWith(k_LibelléParDéfaut + QStringLiteral(";;1 a 9;10 a 19;")));
        EXPECT_EQ(export_[2], QStringLiteral("Carton numéro;1;3;;25;;41;;62;;80;;14;27;;;55;;73;88;8;17;;36;;59;66;;"));
        EXPECT_TRUE(
            fn_Octets(G_CheminTemp + k_FichierExport)
                .contains(";70 a 79;80 a 90\r\nCarton num\xe9ro;0;3;;25;;41;;62;;80;;14;27;;;55;;73;88;8;17;;36;;59;"
                          "66;;\r\nCarton num\xe9ro;1;"));
        EXPECT_TRUE(fn_Octets(G_CheminTemp + k_FichierExport).startsWith("Coop\xe9rative de l'Ecole primaire"));
        EXPECT_EQ(G_AfficheurTest().fn_Chemins(), QStringList({G_CheminTemp + k_FichierExport}));
        EXPECT_NE(f.result(), QDialog::Accepted) << "the export leaves the window open";

        f.btn_imprimer->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(G_AfficheurTest().fn_Chemins().last(), G_CheminTemp + k_FichierRécapitulatif);
        const QByteArray résumé = fn_Octets(G_CheminTemp + k_FichierRécapitulatif);
        EXPECT_TRUE(
            résumé.startsWith("\r\nCarte n\xb0 0000 :  03 25 41 62 80    14 27 55 73 88    08 17 36 59 66  \r\n"
                              "Carte n\xb0 0001 :  03 25 41 62 80    14 27 55 73 88    08 17 36 59 66  (Alain) \r\n"))
            << résumé.left(200).toStdString();
        EXPECT_TRUE(vus().isEmpty());
    }
    G_CheminTemp = fn_Chemin(QStringLiteral("temp_absent/"));
    ImprimerRécapitulatif f;
    f.Choisis_Fichier(fn_Élément(f.Liste_fichiers, QStringLiteral("Loto.dat")));
    f.btn_imprimer->click();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].icône, Icône::Erreur);
    EXPECT_EQ(vus()[0].titre, k_TitreRécap);
    EXPECT_NE(f.result(), QDialog::Accepted);
}

TEST_F(FenêtresPrévente, RécapitulatifSansLesNomsQuandLeFichierDesJoueursEstIllisible) {
    Écris_Octets(fn_Propriétaires(), "AAAAA 0001\r\n");
    ASSERT_TRUE(QDir().mkpath(fn_FichierJoueurs()));  // a folder in place of the player file
    ImprimerRécapitulatif f;
    f.Choisis_Fichier(fn_Élément(f.Liste_fichiers, QStringLiteral("Loto.dat")));
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
    EXPECT_TRUE(vus()[0].texte.endsWith(QStringLiteral("Les noms des acheteurs ne seront pas indiqués.")));
    EXPECT_TRUE(f.btn_imprimer->isEnabled());
    EXPECT_EQ(f.Liste_numéros->count(), 21);
}

TEST_F(FenêtresPrévente, RécapitulatifSignaleUnFichierDesVentesEndommagé) {
    Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
    Écris_Octets(fn_Propriétaires(), fn_VenteTropLongue());
    ImprimerRécapitulatif f;
    f.Choisis_Fichier(fn_Élément(f.Liste_fichiers, QStringLiteral("Loto.dat")));
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
    EXPECT_TRUE(vus()[0].texte.contains(fn_Propriétaires())) << vus()[0].texte.toStdString();
    EXPECT_TRUE(f.btn_imprimer->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// The menu and every control's name

TEST_F(FenêtresPrévente, LeMenuOuvreLesDeuxFenêtres) {
    loto menu;
    const struct {
        QPushButton* bouton;
        const char* fenêtre;
    } cas[] = {{menu.Btn_Nommer, "nommer"}, {menu.btn_imprimerRécapitulatif, "ImprimerRécapitulatif"}};
    for (const auto& c : cas) {
        QString vue;
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_TRUE(w);
            vue = w->objectName();
            static_cast<QDialog*>(w)->reject();
        });
        c.bouton->click();
        EXPECT_EQ(vue, QString::fromUtf8(c.fenêtre));
    }
    EXPECT_TRUE(vus().isEmpty()) << "no 'not installed' message";
}

TEST_F(FenêtresPrévente, ChaqueContrôleAUnNomAccessible) {
    std::vector<std::unique_ptr<QWidget>> fenêtres;
    fenêtres.emplace_back(fn_Nommer().release());
    fenêtres.emplace_back(new Importer_Joueurs);
    fenêtres.emplace_back(new ImprimerRécapitulatif);
    int vérifiés = 0;
    for (const auto& fenêtre : fenêtres) {
        const QStringList sansNom = fn_ContrôlesSansNom(*fenêtre, vérifiés);
        EXPECT_TRUE(sansNom.isEmpty()) << sansNom.join(QStringLiteral(", ")).toStdString();
    }
    EXPECT_GT(vérifiés, 20);
}

// ---------------------------------------------------------------------------------------------
// The arrangement of the windows

// Tab follows the reading order of each window; the whole window fits a 1366 x 768 laptop screen whose
// desktop keeps 40 pixels for its panel and about 30 for the title bar, nothing cut, nothing over another.
TEST_F(FenêtresPrévente, OrdreDuClavierEtPlaceDesFenêtres) {
    const struct {
        std::function<std::unique_ptr<QWidget>()> fenêtre;
        QStringList ordre;
    } cas[] = {
        // A notice under the cards on five cards not in the file and five owned by another buyer.
        {[this] {
             Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
             Écris_Octets(fn_Propriétaires(), "BBBBB 0001 0002 0003 0004 0005\r\n");
             auto f = fn_Nommer();
             f->Saisie_Cartes->setText(QStringLiteral("1-5 1000-1004"));
             EXPECT_EQ(f->etiq_avis->text(),
                       QStringLiteral("Les cartes 1000 1001 1002 1003 1004 ne sont pas dans ce fichier. Les cartes "
                                      "0001 (Béatrice), 0002 (Béatrice), 0003 (Béatrice), 0004 (Béatrice), 0005 "
                                      "(Béatrice) appartiennent déjà à d'autres acheteurs."));
             return std::unique_ptr<QWidget>(std::move(f));
         },
         {"Liste_Fichiers", "Saisie_nomfic", "Btn_ImporterCSV", "Liste_joueurs", "Btn_NouveauJoueur", "Saisie_nom",
          "Saisie_rue", "Saisie_CP", "Saisie_Ville", "Saisie_Cartes", "Btn_AjouterJoueur", "btn_vérifier",
          "Btn_Imprimer", "Btn_ImprimerCSV"}},
        {[] { return std::unique_ptr<QWidget>(std::make_unique<Importer_Joueurs>()); },
         {"Btn_ChoisirFichier", "Liste_aperçu", "Coche_Tabulation", "Coche_Virgule", "Coche_PointVirgule", "Coche_Rue",
          "Coche_CodePostal", "Coche_Ville", "Liste_champs", "Btn_MonterChamp", "Btn_DescendreChamp", "Coche_première",
          "Btn_Importer", "Liste_Joueurs", "Btn_Quitter"}},
        {[] { return std::unique_ptr<QWidget>(std::make_unique<ImprimerRécapitulatif>()); },
         {"Liste_fichiers", "Liste_numéros", "btn_imprimer", "Btn_ExportCSV"}},
    };
    for (const auto& c : cas) {
        const std::unique_ptr<QWidget> f = c.fenêtre();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        const std::string nom = f->objectName().toStdString();
        EXPECT_EQ(fn_OrdreTabulation(*f).join(u' ').toStdString(), c.ordre.join(u' ').toStdString()) << nom;
        EXPECT_LE(f->width(), k_ÉcranPortable.width()) << nom;
        EXPECT_LE(f->height(), k_ÉcranPortable.height()) << nom;
        const QStringList défauts = fn_DéfautsDePlace(*f);
        EXPECT_TRUE(défauts.isEmpty()) << nom << " : " << défauts.join(QStringLiteral(", ")).toStdString();
    }
}

// A card file is chosen from the keyboard alone in both windows: the arrows move to it, Return opens it as a
// click does, and the window stays open.
TEST_F(FenêtresPrévente, UnFichierSeChoisitAuClavierSeul) {
    nommer n;
    ASSERT_TRUE(fn_MontreActive(n));
    n.Liste_Fichiers->setFocus();
    QTest::keyClick(n.Liste_Fichiers, Qt::Key_Home);
    QTest::keyClick(n.Liste_Fichiers, Qt::Key_Return);
    EXPECT_EQ(n.Saisie_nomfic->text(), QStringLiteral("Loto.txt"));
    EXPECT_TRUE(n.isVisible());

    ImprimerRécapitulatif r;
    ASSERT_TRUE(fn_MontreActive(r));
    r.Liste_fichiers->setFocus();
    QTest::keyClick(r.Liste_fichiers, Qt::Key_Home);
    QTest::keyClick(r.Liste_fichiers, Qt::Key_Return);
    EXPECT_EQ(r.Liste_numéros->count(), 21);
    EXPECT_TRUE(r.isVisible());
}
