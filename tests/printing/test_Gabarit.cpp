// The template editor driven offscreen: first opening, the save check, saving in both forms, new,
// duplicate and delete, cut marks, logo proportions, the fit warning and the path handed to printing.
#include "printing/Gabarit.h"
#include "printing/Imprimer_DeuxColonnes.h"

#include "common/installation.h"
#include "common/script.h"
#include "common/texte.h"
#include "printing/choix_imprimante.h"
#include "tests/printing/choix_test.h"
#include "tests/printing/imprimante_test.h"
#include "tests/support/accessibilite.h"
#include "tests/support/disposition.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Gabarit d'impression personnalisé");
const QString k_Question = QStringLiteral("On sauvegarde ce gabarit modifié ?");

class FenêtreGabarit : public DossierImpression {
protected:
    QString fn_Gabarit(const QString& nom) const { return G_CheminGabarits + nom; }
    QByteArray fn_Fichier(const QString& nom) const { return fn_Octets(fn_Gabarit(nom)); }
    QList<MessageVu>& vus() { return G_MessagesTest().vus; }
    void Réponds(std::initializer_list<Réponse> r) {
        for (Réponse x : r) G_MessagesTest().réponses.enqueue(x);
    }
    // Picks a value in the field's list, as a click on the field then on the entry would.
    static void Choisis(Gabarit& g, int champ, const QString& valeur) {
        g.Édite_Champ(champ);
        ASSERT_TRUE(g.Liste_source->isVisibleTo(&g)) << champ;
        const auto trouvés = g.Liste_source->findItems(valeur, Qt::MatchExactly);
        ASSERT_FALSE(trouvés.isEmpty()) << qPrintable(valeur);
        g.Choisit_Valeur(trouvés.first());
        EXPECT_FALSE(g.Liste_source->isVisibleTo(&g));
        EXPECT_EQ(g.Saisie[static_cast<std::size_t>(champ)]->text(), valeur);
    }
    static void Sélectionne(Gabarit& g, const QString& nom) {
        const auto trouvés = g.Liste_Fichiers->findItems(nom, Qt::MatchExactly);
        ASSERT_FALSE(trouvés.isEmpty()) << qPrintable(nom);
        g.Liste_Fichiers->setCurrentItem(trouvés.first());
        g.Charge_Gabarit();
    }
    void Écris_Gabarit(const QString& nom, const ÉtatGabarit& é) {
        ASSERT_TRUE(Sauve_Script(fn_Gabarit(nom), fn_ConstitueScript(é)));
    }
};

}  // namespace

TEST_F(FenêtreGabarit, LaPremiereOuvertureEnregistreLeGabaritDeBase) {
    G_Transfert = QStringLiteral("reste d'avant");
    Gabarit g;
    EXPECT_EQ(fn_Fichier(QStringLiteral("Gabarit_000.txt")), fn_EncodeAnsi(fn_ConstitueScript(fn_GabaritParDéfaut())));
    ASSERT_EQ(g.Liste_Fichiers->count(), 1);
    EXPECT_TRUE(g.Liste_Fichiers->item(0)->isSelected());
    EXPECT_EQ(g.fn_CheminCourant(), fn_Gabarit(QStringLiteral("Gabarit_000.txt")));
    EXPECT_TRUE(G_Transfert.isEmpty());
    EXPECT_TRUE(vus().isEmpty());
    for (QPushButton* b : {g.btn_Supprimer, g.btn_Nouveau, g.Btn_Imprimer, g.Btn_Dupliquer})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(g.Option_Couleur[0]->isChecked());
    EXPECT_EQ(fn_DéfautsDePlace(g).join(u' ').toStdString(), "");
}

TEST_F(FenêtreGabarit, QuitterUnGabaritModifieDemandeSIlFautLeSauver) {
    ÉtatGabarit autre = fn_GabaritParDéfaut();
    autre.Règle_Valeur(fn_ChampGrille(1, 0), QStringLiteral("3.00"));
    Écris_Gabarit(QStringLiteral("Gabarit_000.txt"), fn_GabaritParDéfaut());
    Écris_Gabarit(QStringLiteral("Gabarit_001.txt"), autre);
    const QByteArray avant = fn_Fichier(QStringLiteral("Gabarit_000.txt"));
    Gabarit g;
    // Going to another template and back without an edit asks nothing.
    Sélectionne(g, QStringLiteral("Gabarit_001.txt"));
    EXPECT_EQ(g.Saisie[1]->text(), QStringLiteral("3.00"));
    Sélectionne(g, QStringLiteral("Gabarit_000.txt"));
    EXPECT_TRUE(vus().isEmpty());

    // An edit, then No: the file stays as it was.
    Choisis(g, fn_ChampGrille(2, 1), QStringLiteral("13.50"));
    Sélectionne(g, QStringLiteral("Gabarit_001.txt"));
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].titre, QStringLiteral("Quinola"));
    EXPECT_EQ(vus()[0].texte, k_Question);
    EXPECT_EQ(vus()[0].icône, Icône::Question);
    EXPECT_EQ(fn_Fichier(QStringLiteral("Gabarit_000.txt")), avant);

    // An edit, then Yes when the window closes: written as built.
    vus().clear();
    Choisis(g, k_ChampMTG, QStringLiteral("0.30"));
    Réponds({Réponse::Oui});
    g.reject();
    ASSERT_EQ(vus().size(), 1);
    autre.Règle_Valeur(k_ChampMTG, QStringLiteral("0.30"));
    EXPECT_EQ(fn_Fichier(QStringLiteral("Gabarit_001.txt")), fn_EncodeAnsi(fn_ConstitueScript(autre)));
    EXPECT_TRUE(G_Transfert.isEmpty());
}

TEST_F(FenêtreGabarit, UneGrilleCacheeNEstPasEnregistreeEtLeNouveauPrendLeNumeroLibre) {
    Écris_Gabarit(QStringLiteral("Gabarit_000.txt"), fn_GabaritParDéfaut());
    Écris_Gabarit(QStringLiteral("Gabarit_001.txt"), fn_GabaritParDéfaut());
    Gabarit g;
    g.Nouveau();
    EXPECT_FALSE(g.Btn_Imprimer->isEnabled());
    g.Coche_Visible[2]->click();
    EXPECT_FALSE(g.Saisie[static_cast<std::size_t>(fn_ChampGrille(2, 0))]->isVisibleTo(&g));
    g.Enregistre();
    const QByteArray écrit = fn_Fichier(QStringLiteral("Gabarit_002.txt"));
    EXPECT_FALSE(écrit.contains("[G2_"));
    EXPECT_TRUE(écrit.startsWith("[G1_V]1\r\n[G3_V]1\r\n"));
    ASSERT_EQ(g.Liste_Fichiers->count(), 3);
    EXPECT_EQ(g.Liste_Fichiers->currentItem()->text(), QStringLiteral("Gabarit_002.txt"));
    EXPECT_FALSE(g.Coche_Visible[2]->isChecked());
    EXPECT_TRUE(vus().isEmpty());

    // Duplicate, then delete: the base stays, the others go.
    g.Duplique();
    EXPECT_EQ(fn_Fichier(QStringLiteral("Gabarit_003.txt")), écrit);
    EXPECT_EQ(g.Liste_Fichiers->currentItem()->text(), QStringLiteral("Gabarit_003.txt"));
    Sélectionne(g, QStringLiteral("Gabarit_001.txt"));
    g.Supprime();
    EXPECT_FALSE(QFile::exists(fn_Gabarit(QStringLiteral("Gabarit_001.txt"))));
    EXPECT_FALSE(g.Btn_Imprimer->isEnabled());
    Sélectionne(g, QStringLiteral("Gabarit_000.txt"));
    g.Supprime();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("Le gabarit de base ne peut pas être supprimé"));
    EXPECT_EQ(vus()[0].titre, k_Titre);
    EXPECT_TRUE(QFile::exists(fn_Gabarit(QStringLiteral("Gabarit_000.txt"))));
    g.Nouveau();
    g.Enregistre();
    EXPECT_TRUE(QFile::exists(fn_Gabarit(QStringLiteral("Gabarit_001.txt"))));
}

TEST_F(FenêtreGabarit, LesReperesDeMassicotSuiventLesGrilles) {
    Gabarit g;
    g.Coche_Massicot->setChecked(true);
    EXPECT_EQ(g.Saisie[k_ChampM]->text(), QStringLiteral("3"));
    EXPECT_EQ(g.fn_Coupe(1), 1980);
    EXPECT_EQ(g.fn_Coupe(2), 3960);
    g.Coche_Visible[3]->click();
    EXPECT_EQ(g.Saisie[k_ChampM]->text(), QStringLiteral("2"));
    EXPECT_EQ(g.fn_Coupe(1), 2970);
    EXPECT_EQ(g.fn_Coupe(2), -1);
    g.Coche_Visible[2]->click();
    EXPECT_EQ(g.Saisie[k_ChampM]->text(), QStringLiteral("1"));
    EXPECT_EQ(g.fn_Coupe(1), -1);
    g.Coche_Massicot->setChecked(false);
    EXPECT_EQ(g.Saisie[k_ChampM]->text(), QStringLiteral("0"));
    // Read back, the box is ticked again from the value.
    g.Coche_Massicot->setChecked(true);
    g.Enregistre();
    Gabarit relu;
    EXPECT_TRUE(relu.Coche_Massicot->isChecked());
    EXPECT_EQ(relu.Saisie[k_ChampM]->text(), QStringLiteral("1"));
}

TEST_F(FenêtreGabarit, UnAncienGabaritEstConvertiOuCopie) {
    Écris_Gabarit(QStringLiteral("Gabarit_000.txt"), fn_GabaritParDéfaut());
    const QByteArray ancien =
        "1\r\n1\r\n2\r\n3\r\n17\r\n7\r\n2\r\n11\r\n17\r\n7\r\n2\r\n19\r\n17\r\n7\r\n1\r\n1\r\n4\r\n2\r\n";
    Écris_Octets(fn_Gabarit(QStringLiteral("vieux.txt")), ancien);
    Gabarit g;
    Sélectionne(g, QStringLiteral("vieux.txt"));
    EXPECT_TRUE(g.fn_AncienFormat());
    EXPECT_EQ(g.Saisie[static_cast<std::size_t>(fn_ChampGrille(3, 1))]->text(), QStringLiteral("19"));
    EXPECT_TRUE(vus().isEmpty());

    // No: the old file stays, the template goes to a new file.
    Réponds({Réponse::Non});
    g.Enregistre();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("Voulez-vous que le fichier soit enregistré dans le nouveau format ?"));
    EXPECT_EQ(vus()[0].titre, QStringLiteral("Quinola"));
    EXPECT_EQ(vus()[0].boutons, Boutons::OuiNon);
    EXPECT_EQ(fn_Octets(fn_Gabarit(QStringLiteral("vieux.txt"))), ancien);
    const Script copie = Fn_ChargeScript(fn_Gabarit(QStringLiteral("Gabarit_001.txt")));
    EXPECT_EQ(fn_LisClé(QStringLiteral("[G3_Y]"), copie), QStringLiteral("19"));
    EXPECT_EQ(fn_LisClé(QStringLiteral("[L1_L]"), copie), QStringLiteral("4"));

    // Yes: the old file itself is rewritten in the key/value form.
    vus().clear();
    Sélectionne(g, QStringLiteral("vieux.txt"));
    EXPECT_TRUE(vus().isEmpty());
    Réponds({Réponse::Oui});
    g.Enregistre();
    EXPECT_EQ(fn_Fichier(QStringLiteral("vieux.txt")), fn_EncodeAnsi(g.fn_ConstitueScript()));
    EXPECT_FALSE(g.fn_AncienFormat());
}

TEST_F(FenêtreGabarit, ProportionsDesLogosEtAvertissementDeHauteur) {
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(G_CheminRessources + QStringLiteral("bandeau.bmp")));
    Gabarit g;
    Choisis(g, fn_ChampLogo(2, 4), QStringLiteral("bandeau.bmp"));
    Choisis(g, fn_ChampLogo(2, 3), QStringLiteral("2.00"));
    Choisis(g, fn_ChampLogo(3, 2), QStringLiteral("6.00"));
    g.Ajuste_Largeurs();
    EXPECT_EQ(g.Saisie[static_cast<std::size_t>(fn_ChampLogo(2, 2))]->text(), QStringLiteral("6.00"));
    // Logos without a picture are left as they were.
    EXPECT_EQ(g.Saisie[static_cast<std::size_t>(fn_ChampLogo(1, 2))]->text(), QStringLiteral("17.00"));
    Choisis(g, fn_ChampLogo(2, 2), QStringLiteral("1.50"));
    g.Ajuste_Hauteurs();
    EXPECT_EQ(g.Saisie[static_cast<std::size_t>(fn_ChampLogo(2, 3))]->text(), QStringLiteral(".50"));
}

// The lists offer only the values that keep each grid whole inside the printable area ([MTG] 0.45 + [LI]
// 20.10 across, [MTH] 0.40 + [HI] 28.80 down): a grid that the sheet would cut cannot be picked.
TEST_F(FenêtreGabarit, LesListesNeProposentQueDesGrillesEntièresSurLaFeuille) {
    Gabarit g;
    const struct {
        int champ;
        const char* dernier;  // the largest value offered, the others of the grid as they are
        const char* refusée;
    } cas[] = {
        {fn_ChampGrille(3, 1), "22.00", "25.00"},  // 20.00 + 7.00 down to 29.20 at most
        {fn_ChampGrille(3, 3), "9.00", "10.00"},  // from 20.00
        {fn_ChampGrille(1, 0), "3.50", "19.50"},  // 17.00 wide, to 20.55 at most
        {fn_ChampGrille(1, 2), "18.50", "19.00"},  // from 2.00
    };
    for (const auto& c : cas) {
        g.Édite_Champ(c.champ);
        ASSERT_TRUE(g.Liste_source->isVisibleTo(&g)) << c.champ;
        const QListWidgetItem* dernier = g.Liste_source->item(g.Liste_source->count() - 1);
        EXPECT_EQ(dernier->text(), QLatin1String(c.dernier)) << c.champ;
        EXPECT_TRUE(g.Liste_source->findItems(QLatin1String(c.refusée), Qt::MatchExactly).isEmpty()) << c.champ;
        g.Referme_Liste();
    }
    // Grid 2 hidden: its values are not bound by the sheet, as it is not printed.
    g.Coche_Visible[2]->click();
    EXPECT_EQ(fn_ValeursProposées(fn_ChampGrille(2, 1), g.fn_État()), fn_ValeursProposées(fn_ChampGrille(2, 1)));
    EXPECT_TRUE(vus().isEmpty());
}

// A template written elsewhere with a grid partly off the sheet: saving warns, naming the key and the value it
// may take, and keeps the values; launching printing with it is refused and the editor stays open.
TEST_F(FenêtreGabarit, UnGabaritQuiCouperaitLesCartesEstRefuséEnNommantLaClé) {
    const struct {
        const char* champ;
        int numéro;
        const char* valeur;
        QString alerte, raison;
    } cas[] = {
        {"[G3_Y]", fn_ChampGrille(3, 1), "25.00", fn_MessageNeTientPas(3),
         QStringLiteral("la grille n° 3 dépasse en bas de la zone imprimable : avec [G3_Y] 25.00 et [G3_H] 7.00 elle "
                        "va jusqu'à 32.00 cm du bord de la feuille, au-delà de 29.20 cm ; donnez à [G3_Y] au plus "
                        "22.20.")},
        {"[G1_X]", fn_ChampGrille(1, 0), "19.50",
         QStringLiteral("Attention : la grille n° 1 ne tient pas dans la page ce qui provoquera des cartes coupées à "
                        "l'impression !\r\nN'utilisez pas ce gabarit sans l'avoir auparavant corrigé."),
         QStringLiteral("la grille n° 1 dépasse à droite de la zone imprimable : avec [G1_X] 19.50 et [G1_L] 17.00 "
                        "elle va jusqu'à 36.50 cm du bord de la feuille, au-delà de 20.55 cm ; donnez à [G1_X] au "
                        "plus 3.55.")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        ÉtatGabarit é = fn_GabaritParDéfaut();
        é.Règle_Valeur(c.numéro, QLatin1String(c.valeur));
        Écris_Gabarit(QStringLiteral("Gabarit_000.txt"), é);
        Gabarit g;
        vus().clear();
        g.Enregistre();
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].texte, c.alerte + QStringLiteral("\r\n") + c.raison.left(1).toUpper() + c.raison.mid(1));
        EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
        EXPECT_EQ(fn_LisClé(QLatin1String(c.champ), Fn_ChargeScript(fn_Gabarit(QStringLiteral("Gabarit_000.txt")))),
                  QLatin1String(c.valeur));

        vus().clear();
        g.Lance_Impression();
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].texte, QStringLiteral("Le gabarit Gabarit_000.txt ne peut pas être utilisé : ") + c.raison);
        EXPECT_TRUE(G_Transfert.isEmpty());
        EXPECT_NE(g.result(), QDialog::Accepted);
    }
    // Too wide to fit from where it is: its width is offered as from the area's edge, so that it can be made
    // smaller before it is moved.
    Gabarit g;
    const QStringList largeurs = fn_ValeursProposées(fn_ChampGrille(1, 2), g.fn_État());
    EXPECT_EQ(largeurs.first(), QStringLiteral("9.00"));
    EXPECT_EQ(largeurs.last(), QStringLiteral("20.00"));
}

TEST_F(FenêtreGabarit, LaListeDesImagesEtLesCouleurs) {
    for (const char* nom : {"b.jpg", "a.gif", "c.bmp", "d.png"})
        Écris_Octets(G_CheminRessources + QLatin1String(nom), "x");
    Gabarit g;
    g.Édite_Champ(fn_ChampLogo(1, 4));
    QStringList vues;
    for (int i = 0; i < g.Liste_source->count(); ++i) vues << g.Liste_source->item(i)->text();
    EXPECT_EQ(vues, (QStringList{"a.gif", "b.jpg", "fond.jpg", "c.bmp"}));
    // Escape closes the list and leaves the field as it was.
    QTest::keyClick(g.Liste_source, Qt::Key_Escape);
    EXPECT_FALSE(g.Liste_source->isVisibleTo(&g));
    EXPECT_TRUE(g.Saisie[static_cast<std::size_t>(fn_ChampLogo(1, 4))]->text().isEmpty());
    // The computed values have no list.
    g.Édite_Champ(k_ChampLI);
    EXPECT_FALSE(g.Liste_source->isVisibleTo(&g));
    g.Option_Couleur[3]->click();
    EXPECT_EQ(g.Saisie[k_ChampCOL]->text(), QStringLiteral("4"));
    EXPECT_TRUE(g.fn_ConstitueScript().endsWith(QStringLiteral("[COL]4\r\n")));
}

TEST_F(FenêtreGabarit, LancerLImpressionDonneLeCheminDuGabarit) {
    Écris_Gabarit(QStringLiteral("Gabarit_000.txt"), fn_GabaritParDéfaut());
    Écris_Gabarit(QStringLiteral("Gabarit_001.txt"), fn_GabaritParDéfaut());
    Gabarit g;
    Sélectionne(g, QStringLiteral("Gabarit_001.txt"));
    g.Btn_Imprimer->click();
    EXPECT_EQ(G_Transfert, fn_Gabarit(QStringLiteral("Gabarit_001.txt")));
    EXPECT_EQ(g.result(), QDialog::Accepted);
    EXPECT_TRUE(g.fn_CheminCourant().isEmpty());
    EXPECT_TRUE(vus().isEmpty());
}

TEST_F(FenêtreGabarit, FeuillesDEssaiEtZoneImprimable) {
    m_Imp.largeurImprimable = 11397;
    m_Imp.hauteurImprimable = 16000;
    Gabarit g;
    g.Btn_LargeurPage->click();
    EXPECT_EQ(g.Saisie[k_ChampLI]->text(), QStringLiteral("20.10"));
    EXPECT_EQ(g.Saisie[k_ChampHI]->text(), QStringLiteral("28.22"));

    // Cancelled: nothing printed.
    m_Choix.confirme = false;
    g.btn_tester->click();
    g.btn_TesterMarges->click();
    EXPECT_EQ(m_Imp.nbDocuments, 0);
    EXPECT_TRUE(m_Imp.opérations.isEmpty());

    // The frames of the three grids and three logos, where the paper will show them.
    m_Choix.confirme = true;
    m_Choix.regardeAperçu = true;
    m_Imp.Règle_Orientation(Orientation::Paysage);
    m_Choix.choix = [](Imprimante& i) { i.Règle_Orientation(Orientation::Portrait); };
    g.Coche_Visible[5]->click();  // logo 2 hidden
    g.btn_tester->click();
    EXPECT_EQ(m_Choix.options, (QList<int>{64, 64, 64}));
    EXPECT_EQ(m_Imp.nbDocuments, 1);
    ASSERT_EQ(m_Imp.opérations.size(), 5);
    const OpérationImprimée& g1 = m_Imp.opérations[0];
    EXPECT_EQ(std::tuple(g1.x1, g1.y1, g1.x2, g1.y2), std::tuple(879., 2041., 879. + 9639, 2041. + 3969));
    EXPECT_EQ(g1.épaisseur, 5);
    const OpérationImprimée& l3 = m_Imp.opérations[4];
    EXPECT_EQ(std::tuple(l3.x1, l3.y1), std::tuple(879., fn_Arrondi((20 - 0.4) * 567)));
    EXPECT_EQ(m_Choix.aperçu.opérations.size(), 5);  // the preview drew the same sheet
    EXPECT_EQ(m_Imp.fn_Orientation(), Orientation::Portrait);
    // The fields are not taken from the printer by a test sheet.
    EXPECT_EQ(g.Saisie[k_ChampHI]->text(), QStringLiteral("28.22"));

    // The margins sheet: the outline of the printable area, whose size fills the fields.
    m_Imp.hauteurImprimable = 16330;
    g.btn_TesterMarges->click();
    EXPECT_EQ(m_Imp.nbDocuments, 2);
    const OpérationImprimée& cadre = m_Imp.opérations.last();
    EXPECT_EQ(std::tuple(cadre.x1, cadre.y1, cadre.x2, cadre.y2), std::tuple(0., 0., 11397., 16330.));
    EXPECT_EQ(g.Saisie[k_ChampHI]->text(), QStringLiteral("28.80"));
    EXPECT_TRUE(vus().isEmpty());
    // Each sheet named for its PDF file, cancelled or not.
    const QString zone = QStringLiteral("Zone imprimable");
    EXPECT_EQ(m_Imp.documents, (QStringList{k_DocumentCarteEssai, zone, k_DocumentCarteEssai, zone}));
}

TEST_F(FenêtreGabarit, UnEnregistrementImpossibleEstDitEtRienNEstPerdu) {
    // The templates folder replaced by a file: nothing can be written there, even by the superuser.
    QDir(G_CheminGabarits).removeRecursively();
    Écris_Octets(G_CheminGabarits.chopped(1), "pas un dossier");
    Gabarit g;
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].icône, Icône::Erreur);
    EXPECT_EQ(vus()[0].titre, k_Titre);
    EXPECT_TRUE(
        vus()[0].texte.startsWith(QStringLiteral("Le fichier ") + G_CheminGabarits + QStringLiteral("Gabarit_000.txt")))
        << qPrintable(vus()[0].texte);
    EXPECT_EQ(g.Liste_Fichiers->count(), 0);
    EXPECT_FALSE(g.Btn_Imprimer->isEnabled());
    // The values typed stay in the editor for another try.
    EXPECT_EQ(g.fn_État(), fn_GabaritParDéfaut());
    EXPECT_EQ(fn_Octets(G_CheminGabarits.chopped(1)), QByteArray("pas un dossier"));
}

TEST_F(FenêtreGabarit, ChaqueControleAUnNomAccessible) {
    Gabarit éditeur;
    Imprimer_DeuxColonnes multiple(QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("Club"));
    int vérifiés = 0;
    for (QWidget* fenêtre : std::initializer_list<QWidget*>{&éditeur, &multiple}) {
        const QStringList sansNom = fn_ContrôlesSansNom(*fenêtre, vérifiés);
        EXPECT_TRUE(sansNom.isEmpty()) << sansNom.join(QStringLiteral(", ")).toStdString();
    }
    EXPECT_GT(vérifiés, 20);
    // The value fields are labels a person clicks to change a value: named too.
    for (QWidget* w : éditeur.findChildren<QWidget*>()) {
        if (w->objectName().startsWith(QStringLiteral("Saisie"))) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
}

TEST_F(FenêtreGabarit, UnAncienGabaritIncompletEstSignale) {
    Écris_Gabarit(QStringLiteral("Gabarit_000.txt"), fn_GabaritParDéfaut());
    Écris_Octets(fn_Gabarit(QStringLiteral("court.txt")), "1\r\n0\r\n2.5\r\n");
    Gabarit g;
    Sélectionne(g, QStringLiteral("court.txt"));
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].texte,
              QStringLiteral("Ce gabarit de l'ancien format ne contient que 3 valeurs sur 18 : vérifiez "
                             "ses mesures avant de l'enregistrer."));
    EXPECT_EQ(g.Saisie[1]->text(), QStringLiteral("2.5"));
    EXPECT_EQ(g.Saisie[2]->text(), QStringLiteral("4.00"));  // the rest as it was
}

TEST_F(FenêtreGabarit, UnGabaritDisparuEstSignaleEtRetireDeLaListe) {
    Écris_Gabarit(QStringLiteral("Gabarit_000.txt"), fn_GabaritParDéfaut());
    Écris_Gabarit(QStringLiteral("Gabarit_001.txt"), fn_GabaritParDéfaut());
    Gabarit g;
    QFile::remove(fn_Gabarit(QStringLiteral("Gabarit_001.txt")));
    Sélectionne(g, QStringLiteral("Gabarit_001.txt"));
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("Le gabarit Gabarit_001.txt ne peut pas être lu."));
    EXPECT_EQ(g.Liste_Fichiers->count(), 1);
    EXPECT_FALSE(g.Btn_Imprimer->isEnabled());
    EXPECT_EQ(g.fn_CheminCourant(), fn_Gabarit(QStringLiteral("Gabarit_000.txt")));
}

// Every value is changed from the keyboard alone: Tab reaches the field, Return (or Space, F4) opens its
// list on the current value, the arrows and Return pick another, Escape leaves it; the focus comes back to
// the field and Escape does not close the window.
TEST_F(FenêtreGabarit, UneValeurSeChoisitAuClavierSeul) {
    Gabarit g;
    ASSERT_TRUE(fn_MontreActive(g));
    QLabel* x = g.Saisie[static_cast<std::size_t>(fn_ChampGrille(1, 0))];
    for (int i = 0; i < 20 && QApplication::focusWidget() != x; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), x);
    const QString avant = x->text();
    const QStringList valeurs = fn_ValeursProposées(fn_ChampGrille(1, 0));
    const auto rang = valeurs.indexOf(avant);
    ASSERT_GE(rang, 0);
    ASSERT_LT(rang + 1, valeurs.size());

    for (Qt::Key ouvre : {Qt::Key_Space, Qt::Key_F4}) {
        QTest::keyClick(x, ouvre);
        ASSERT_TRUE(g.Liste_source->isVisible()) << ouvre;
        ASSERT_EQ(QApplication::focusWidget(), g.Liste_source);
        EXPECT_EQ(g.Liste_source->currentItem()->text(), avant);
        QTest::keyClick(g.Liste_source, Qt::Key_Escape);
        EXPECT_FALSE(g.Liste_source->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), x);
        EXPECT_EQ(x->text(), avant);
        EXPECT_TRUE(g.isVisible());
    }

    QTest::keyClick(x, Qt::Key_Return);
    ASSERT_TRUE(g.Liste_source->isVisible());
    QTest::keyClick(g.Liste_source, Qt::Key_Down);
    QTest::keyClick(g.Liste_source, Qt::Key_Return);
    EXPECT_FALSE(g.Liste_source->isVisible());
    EXPECT_EQ(x->text(), valeurs[rang + 1]);
    EXPECT_EQ(QApplication::focusWidget(), x);
    EXPECT_TRUE(g.isVisible());
}

// A template is chosen from the keyboard alone: the arrows move to it, Return opens it as a click does.
TEST_F(FenêtreGabarit, UnGabaritSeChoisitAuClavierSeul) {
    ÉtatGabarit autre = fn_GabaritParDéfaut();
    autre.Règle_Valeur(fn_ChampGrille(1, 0), QStringLiteral("3.00"));
    Écris_Gabarit(QStringLiteral("Gabarit_000.txt"), fn_GabaritParDéfaut());
    Écris_Gabarit(QStringLiteral("Gabarit_001.txt"), autre);
    Gabarit g;
    ASSERT_TRUE(fn_MontreActive(g));
    g.Liste_Fichiers->setFocus();
    QTest::keyClick(g.Liste_Fichiers, Qt::Key_Down);
    ASSERT_EQ(g.Liste_Fichiers->currentRow(), 1);
    QTest::keyClick(g.Liste_Fichiers, Qt::Key_Return);
    EXPECT_EQ(g.fn_CheminCourant(), fn_Gabarit(QStringLiteral("Gabarit_001.txt")));
    EXPECT_EQ(g.Saisie[static_cast<std::size_t>(fn_ChampGrille(1, 0))]->text(), QStringLiteral("3.00"));
    EXPECT_TRUE(g.isVisible());
    EXPECT_TRUE(vus().isEmpty());
}

// A test sheet sent to a stopped printer waits in its queue: that is said, and the operator cancels it or
// leaves it there.
TEST_F(FenêtreGabarit, UnEssaiEnvoyéÀUneImprimanteArrêtéeEstDit) {
    for (const Réponse réponse : {Réponse::Oui, Réponse::Non}) {
        SCOPED_TRACE(réponse == Réponse::Oui ? "annulé" : "laissé");
        Gabarit g;
        vus().clear();
        m_Imp.suivis = {{Imprimante::Travail::ImprimanteArrêtée, 7, 0}};
        m_Imp.nbArrêts = 0;
        Réponds({réponse});
        g.btn_TesterMarges->click();
        ASSERT_GE(vus().size(), 1);
        EXPECT_EQ(vus()[0].texte,
                  QStringLiteral("L'impression n'est pas faite : l'imprimante Bureau est arrêtée et le travail n° 7 (1 "
                                 "page) attend dans sa file ; il ne s'imprimera que lorsqu'elle sera remise en "
                                 "marche.\r\nVoulez-vous l'annuler ? (Non : il reste dans la file de l'imprimante)"));
        EXPECT_EQ(m_Imp.nbArrêts, réponse == Réponse::Oui ? 1 : 0);
        if (réponse == Réponse::Oui) {
            ASSERT_EQ(vus().size(), 2);
            EXPECT_EQ(vus()[1].texte, QStringLiteral("Impression arrêtée : la page n'avait pas encore été envoyée à "
                                                     "l'imprimante Bureau."));
        } else {
            EXPECT_EQ(vus().size(), 1);
        }
    }
}
