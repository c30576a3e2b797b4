// The two-column printing window and custom printing from the card printing window, driven offscreen
// with the recording surface and the scripted printer setup.
#include "printing/Imprimer_DeuxColonnes.h"

#include "common/hasard.h"
#include "common/installation.h"
#include "common/script.h"
#include "common/texte.h"
#include "printing/Gabarit.h"
#include "printing/ImprimerCartes.h"
#include "printing/fichier_gabarit.h"
#include "printing/ouvertures.h"
#include "tests/printing/cartes_gabarits.h"
#include "tests/printing/choix_test.h"
#include "tests/printing/imprimante_test.h"
#include "tests/support/disposition.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

using Op = OpérationImprimée;
// Expected as the title of messages raised by the two-column window. Comparing titles tells which
// window spoke, since custom printing reports under k_TitreCartes instead.
const QString k_Titre = QStringLiteral("Quinola - Imprimer sur deux colonnes");
const QString k_TitreCartes = QStringLiteral("Quinola - Voir/Imprimer une série de cartes à partir d'un fichier");

// Fixture for the two-column window: it adds a fixed clock to the printing fixture, plus helpers
// that write card files and filter what was recorded on m_Imp. Tests run in a fixed order: write
// the file, open the window, click, then read m_Imp, m_Choix and vus().
class Multiple : public DossierImpression {
protected:
    void SetUp() override {
        DossierImpression::SetUp();
        // The clock is installed by address, so m_Horloge must outlive its use. TearDown puts
        // nullptr back before the fixture and its member are destroyed.
        Installe_Horloge(&m_Horloge);
    }
    void TearDown() override {
        Installe_Horloge(nullptr);
        DossierImpression::TearDown();
    }
    // Writes one line per card, both bounds included, and returns the full path, ready to be put
    // in G_Transfert. Calls that keep the default name all target the same serie.dat. The check is
    // an EXPECT because a fatal ASSERT can't be used in a function that returns a value.
    QString fn_ÉcrisCartesGabarit(int premier, int dernier, const QString& nom = QStringLiteral("serie.dat")) {
        QStringList lignes;
        for (int n = premier; n <= dernier; ++n) lignes << fn_LigneCarton(fn_CarteGabarit(n));
        EXPECT_TRUE(fn_ÉcrisLignes(G_CheminCartons + nom, lignes));
        return G_CheminCartons + nom;
    }
    QList<MessageVu>& vus() { return G_MessagesTest().vus; }
    // The text must match a list entry exactly, leading zero included ("06", not "6"): first() on
    // an empty result is invalid.
    static void Choisis_Nombre(Imprimer_DeuxColonnes& f, const QString& n) {
        f.Liste_Nombre->setCurrentItem(f.Liste_Nombre->findItems(n, Qt::MatchExactly).first());
    }
    // Keeps the recording order, so the result can be compared with the expected slot and sheet
    // order. Vertical texts have another genre and are left out.
    QList<Op> fn_Textes(const QString& début) const {
        QList<Op> l;
        for (const Op& o : m_Imp.opérations)
            if (o.genre == Op::Texte && o.texte.startsWith(début)) l << o;
        return l;
    }

    // The date shows up in the expectations: 2004 in the default second line, 20041231 in the name
    // of the saved file. Changing it means changing those strings too.
    HorlogeFixe m_Horloge{QDateTime(QDate(2004, 12, 31), QTime(20, 30))};
};

}  // namespace

// Covers the window's two modes on 30 cards. With Option_Clone[1], the initial choice, each card
// has a sheet of its own; with Option_Clone[0], different cards share a sheet. The range comes in
// as text, and the card file through G_Transfert, which must therefore be set before the window is
// built.
TEST_F(Multiple, LaPlageEtLesDeuxModes) {
    G_Transfert = fn_ÉcrisCartesGabarit(1, 30);
    Imprimer_DeuxColonnes f(QStringLiteral("1"), QStringLiteral("30"), QStringLiteral("Club"));
    EXPECT_EQ(f.Liste_Nombre->count(), 11);
    EXPECT_EQ(f.Liste_Nombre->currentItem()->text(), QStringLiteral("12"));
    EXPECT_TRUE(f.Option_Clone[1]->isChecked());
    EXPECT_EQ(f.Etiq_Premier->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Etiq_Dernier->text(), QStringLiteral("30"));
    EXPECT_EQ(f.Btn_ImprimerTout->text(), QStringLiteral("&Imprimer  30 cartes sur  30 feuilles"));
    // isVisibleTo(&f) is used because the window is never shown: isVisible() would be false for
    // its children whatever their own state.
    EXPECT_TRUE(f.Btn_Sauver->isVisibleTo(&f));
    // Twelve cards per sheet means boxes 0 to 11 are offered, and box 12 is the first hidden one.
    EXPECT_TRUE(f.Saisie_Ligne2[11]->isVisibleTo(&f));
    EXPECT_FALSE(f.Saisie_Ligne2[12]->isVisibleTo(&f));
    EXPECT_EQ(fn_DéfautsDePlace(f).join(u' ').toStdString(), "");

    // Same draw: only full sheets, and every slot follows the first box.
    f.Option_Clone[0]->click();
    // 30 cards at 12 per sheet make 2 full sheets, so 24 cards. The last 6 are dropped, and the
    // displayed last number goes from 30 to 24.
    EXPECT_EQ(f.Etiq_Dernier->text(), QStringLiteral("24"));
    EXPECT_EQ(f.Btn_ImprimerTout->text(), QStringLiteral("&Imprimer  24 cartes sur  2 feuilles"));
    EXPECT_FALSE(f.Btn_Sauver->isVisibleTo(&f));
    // Nothing has been typed yet, so this is the default text, with § and # still unreplaced.
    EXPECT_EQ(f.fn_Textes()[5], QStringLiteral("Tirage n°2004-§ - Carton n°#"));
    EXPECT_FALSE(f.Saisie_Ligne2[1]->isEnabled());
    f.Saisie_Ligne2[0]->setText(QStringLiteral("Loto § / #"));
    EXPECT_EQ(f.fn_Textes()[11], QStringLiteral("Loto § / #"));
    // The shared text reaches the widgets themselves as well as the list returned by fn_Textes().
    EXPECT_EQ(f.Saisie_Ligne2[7]->text(), QStringLiteral("Loto § / #"));
    EXPECT_TRUE(vus().isEmpty());

    // Fewer cards than a sheet: told, and nothing can be printed.
    Choisis_Nombre(f, QStringLiteral("24"));
    // 30 cards still fill one sheet of 24, so printing stays possible.
    EXPECT_TRUE(f.Btn_ImprimerTout->isEnabled());
    G_Transfert = fn_ÉcrisCartesGabarit(1, 5);
    Imprimer_DeuxColonnes court(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("Club"));
    // 5 cards can't fill a sheet of 12. The warning comes on the change of mode, before any
    // attempt to print.
    court.Option_Clone[0]->click();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("Il n'y a pas assez de cartes pour en imprimer 12 par feuille."));
    EXPECT_EQ(vus()[0].titre, k_Titre);
    EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
    EXPECT_FALSE(court.Btn_ImprimerTout->isEnabled());
    EXPECT_FALSE(court.Btn_Imprimer1->isEnabled());
}

// Follows the second lines through preview, saving and reloading. The preview replaces the text
// shown in the boxes, while fn_Textes() must keep giving the typed text, or the file would hold
// numbers instead of the § and # marks.
TEST_F(Multiple, ApercuSauvegardeEtRelectureDesDeuxiemesLignes) {
    G_Transfert = fn_ÉcrisCartesGabarit(7, 9);
    Imprimer_DeuxColonnes f(QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("Club"));
    Choisis_Nombre(f, QStringLiteral("06"));
    f.Saisie_Tirage->setText(QStringLiteral("3"));
    f.Saisie_Ligne2[0]->setText(QStringLiteral("Tirage § - carton #"));
    f.Saisie_Ligne2[5]->setText(QStringLiteral("Dernier §"));
    f.Coche_Voir->click();
    EXPECT_EQ(f.Saisie_Ligne2[0]->text(), QStringLiteral("Tirage 03 - carton 07"));
    // § counts up with the slot: draw 3 plus slot index 5 gives 08, while slot 0 gives 03. # is
    // the first card of the range, 7, shown as 07.
    EXPECT_EQ(f.Saisie_Ligne2[5]->text(), QStringLiteral("Dernier 08"));
    // The boxes and the list are locked during the preview, as the boxes then hold substituted
    // text.
    EXPECT_FALSE(f.Saisie_Ligne2[0]->isEnabled());
    EXPECT_FALSE(f.Liste_Nombre->isEnabled());
    EXPECT_TRUE(f.Etiq_Modif->isVisibleTo(&f));
    // Printing and saving use the raw texts.
    EXPECT_EQ(f.fn_Textes()[0], QStringLiteral("Tirage § - carton #"));
    f.Coche_Voir->click();
    EXPECT_EQ(f.Saisie_Ligne2[0]->text(), QStringLiteral("Tirage § - carton #"));
    EXPECT_TRUE(f.Saisie_Ligne2[5]->isEnabled());
    EXPECT_FALSE(f.Etiq_Modif->isVisibleTo(&f));

    f.Btn_Sauver->click();
    // One line per box, each ended by CRLF, with § as the single byte 0xA7. Boxes 1 to 4 are
    // empty, hence the four blank lines between the two texts.
    QByteArray attendu = "Tirage \xa7 - carton #\r\n\r\n\r\n\r\n\r\nDernier \xa7\r\n";
    for (int i = 6; i < 24; ++i) attendu += "\r\n";
    EXPECT_EQ(fn_Octets(G_CheminLigne2 + QStringLiteral("20041231_001.txt")), attendu);
    ASSERT_EQ(f.Liste_Fichiers->count(), 1);
    EXPECT_TRUE(f.Liste_Fichiers->item(0)->isSelected());

    // A new window loads the first file at once.
    Imprimer_DeuxColonnes relue(QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("Club"));
    EXPECT_EQ(relue.Saisie_Ligne2[5]->text(), QStringLiteral("Dernier §"));
    EXPECT_EQ(relue.fn_Textes()[0], QStringLiteral("Tirage § - carton #"));
}

// Prints cards 7 and 8 from a file holding 6 to 9, so cards outside the range must not appear.
// Also checks the orientation, the counters and the closing message, then the test sheet and a
// cancelled setup.
TEST_F(Multiple, ChaqueCarteSurSaFeuilleAvecSesNumerosDeTirage) {
    G_Transfert = fn_ÉcrisCartesGabarit(6, 9);
    Imprimer_DeuxColonnes f(QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("Club"));
    Choisis_Nombre(f, QStringLiteral("06"));
    f.Saisie_Tirage->setText(QStringLiteral("3"));
    for (int s = 0; s < 6; ++s) f.Saisie_Ligne2[static_cast<std::size_t>(s)]->setText(QStringLiteral("T§ C#"));
    f.Btn_ImprimerTout->click();
    // Landscape for six cards, set before the setup step; portrait again afterwards.
    EXPECT_EQ(m_Choix.orientations, (QList<Orientation>{Orientation::Paysage}));
    EXPECT_EQ(m_Imp.orientationsDesPages, (QList<Orientation>{Orientation::Paysage, Orientation::Paysage}));
    EXPECT_EQ(m_Imp.fn_Orientation(), Orientation::Portrait);
    EXPECT_EQ(m_Imp.pagesDesDocuments, (QList<int>{2}));
    QStringList lignes;
    for (const Op& o : fn_Textes(QStringLiteral("T"))) lignes << o.texte;
    // Each sheet repeats one card six times. § starts again at 3 on every sheet and runs to 8,
    // while # stays at the sheet's card, here padded to four digits.
    EXPECT_EQ(lignes, (QStringList{"T03 C0007", "T04 C0007", "T05 C0007", "T06 C0007", "T07 C0007", "T08 C0007",
                                   "T03 C0008", "T04 C0008", "T05 C0008", "T06 C0008", "T07 C0008", "T08 C0008"}));
    // Built by a lambda called on the spot so that the list can be const. Two entries are
    // expected, one per printed sheet.
    const QList<Op> sites = [&] {
        QList<Op> l;
        for (const Op& o : m_Imp.opérations)
            if (o.genre == Op::TexteVertical) l << o;
        return l;
    }();
    ASSERT_EQ(sites.size(), 2);
    EXPECT_EQ(sites[0].texte, QStringLiteral("quinola.example.org"));  // the board's own setting
    // The progress labels keep their last values: sheet 2 and card 8, the latter padded with a
    // space to two characters.
    EXPECT_EQ(f.Etiqu_Page->text(), QStringLiteral("2"));
    EXPECT_EQ(f.etiqu_courant->text(), QStringLiteral(" 8"));
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("Impression terminée."));
    EXPECT_EQ(vus()[0].titre, k_Titre);
    EXPECT_TRUE(f.Btn_ImprimerTout->isEnabled());

    // The test sheet: one sheet only, framed; cancelling the setup prints nothing.
    vus().clear();
    f.Btn_Imprimer1->click();
    EXPECT_EQ(m_Imp.pagesDesDocuments, (QList<int>{2, 1}));
    // From here the scripted setup answers no. The document count stays at 2 and the orientation
    // still comes back to portrait, so the cancel path must restore it as well.
    m_Choix.confirme = false;
    f.Btn_ImprimerTout->click();
    EXPECT_EQ(m_Imp.nbDocuments, 2);
    EXPECT_EQ(m_Imp.fn_Orientation(), Orientation::Portrait);
    // Each job named for its PDF file.
    EXPECT_EQ(m_Imp.documents, (QStringList{k_DocumentCartes, k_DocumentCarteEssai, k_DocumentCartes}));
}

// A damaged card in the middle of the range must stop the whole job. Card 1 is valid and comes
// first, yet no text may be recorded even for it.
TEST_F(Multiple, UnFichierCasseArreteLImpressionAvecSonExplication) {
    QStringList lignes{fn_LigneCarton(fn_CarteGabarit(1)), fn_LigneCarton(fn_CarteGabarit(2)).left(40),
                       fn_LigneCarton(fn_CarteGabarit(3))};
    ASSERT_TRUE(fn_ÉcrisLignes(G_CheminCartons + QStringLiteral("casse.dat"), lignes));
    G_Transfert = G_CheminCartons + QStringLiteral("casse.dat");
    Imprimer_DeuxColonnes f(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("Club"));
    f.Btn_ImprimerTout->click();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_TRUE(vus()[0].texte.startsWith(QStringLiteral("La ligne 2 du fichier ")));
    EXPECT_EQ(vus()[0].icône, Icône::Erreur);
    EXPECT_EQ(m_Imp.nbDocuments, 0);  // nothing is printed
    // The job counts as abandoned, not as a document.
    EXPECT_EQ(m_Imp.nbAbandons, 1);
    EXPECT_TRUE(m_Imp.fn_DuGenre(OpérationImprimée::Texte).isEmpty());
    // The window must be usable again after the failure.
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(Multiple, UneSauvegardeImpossibleEstDiteEtLesTextesRestent) {
    G_Transfert = fn_ÉcrisCartesGabarit(1, 3);
    // The folder for second lines is replaced by an ordinary file of the same name, so nothing can
    // be created below it. The folder must go first to free the name; chopped(1) drops the
    // trailing separator from the path.
    QDir(G_CheminLigne2).removeRecursively();
    Écris_Octets(G_CheminLigne2.chopped(1), "pas un dossier");
    Imprimer_DeuxColonnes f(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("Club"));
    f.Saisie_Ligne2[0]->setText(QStringLiteral("Tirage §"));
    f.Btn_Sauver->click();
    // The single message comes from the save: opening the window without its folder says nothing.
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].icône, Icône::Erreur);
    EXPECT_TRUE(vus()[0].texte.startsWith(QStringLiteral("Le fichier ")));
    EXPECT_EQ(f.Saisie_Ligne2[0]->text(), QStringLiteral("Tirage §"));
    EXPECT_EQ(f.fn_Textes()[0], QStringLiteral("Tirage §"));
}

// ---- Custom printing from the card printing window.

class Personnalisé : public Multiple {
protected:
    // Selects a card file by its exact name and calls the window's own handler. On a missing name
    // the ASSERT leaves this helper, not the calling test.
    void Choisis_Fichier(ImprimerCartes& f, const QString& nom) {
        const auto trouvés = f.Liste_fichiers->findItems(nom, Qt::MatchExactly);
        ASSERT_FALSE(trouvés.isEmpty());
        f.Choisis_Fichier(trouvés.first());
    }
    // Writes a template state as a script file and returns its path, in the form
    // ImprimerPersonnalisé() takes.
    QString fn_Gabarit(const ÉtatGabarit& é, const QString& nom = QStringLiteral("Gabarit_000.txt")) {
        EXPECT_TRUE(Sauve_Script(G_CheminGabarits + nom, fn_ConstitueScript(é)));
        return G_CheminGabarits + nom;
    }
};

// Full path from the card window through the template editor to the printed sheets. The file holds
// cards 1 to 7 and the first is set to 2, which leaves six cards; hiding grids 4 to 6 leaves three
// per sheet.
TEST_F(Personnalisé, LeGabaritChoisiDansLEditeurImprimeLesCartes) {
    fn_ÉcrisCartesGabarit(1, 7);
    ÉtatGabarit é = fn_GabaritParDéfaut();
    for (int i = 4; i <= 6; ++i) é.Règle_Visible(i, false);
    fn_Gabarit(é);
    fn_Gabarit(é, QStringLiteral("Gabarit_001.txt"));
    ImprimerCartes cartes;
    Choisis_Fichier(cartes, QStringLiteral("serie.dat"));
    cartes.Saisie_Première->setText(QStringLiteral("2"));
    // The operator picks the second template and launches printing.
    QTimer::singleShot(0, [] {
        // The timer fires inside the modal loop started by the click on btn_Personnaliser below,
        // when the editor is the active modal widget. It must be armed before that click, which
        // doesn't return until the editor closes.
        auto* éditeur = dynamic_cast<Gabarit*>(QApplication::activeModalWidget());
        ASSERT_NE(éditeur, nullptr);
        éditeur->Liste_Fichiers->setCurrentRow(1);
        éditeur->Charge_Gabarit();
        éditeur->Btn_Imprimer->click();
    });
    cartes.btn_Personnaliser->click();
    // The path handed between windows must be cleared afterwards, so that a later window doesn't
    // pick it up.
    EXPECT_TRUE(G_Transfert.isEmpty());
    EXPECT_EQ(m_Choix.options, (QList<int>{64}));
    // Six cards on three grids: two sheets, each card's second line after its number.
    EXPECT_EQ(m_Imp.pagesDesDocuments, (QList<int>{2}));
    const QList<Op> lignes2 = fn_Textes(QStringLiteral("Tirage du loto"));
    ASSERT_EQ(lignes2.size(), 6);
    EXPECT_EQ(lignes2.first().texte, QStringLiteral("Tirage du loto - carte n° 0002"));
    EXPECT_EQ(lignes2.last().texte, QStringLiteral("Tirage du loto - carte n° 0007"));
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("Impression des cartes terminée"));
    EXPECT_EQ(vus()[0].titre, k_TitreCartes);
    // Successful printing also closes the card window as accepted.
    EXPECT_EQ(cartes.result(), QDialog::Accepted);
}

// Values the editor never offers, typed in a text editor: a grid wholly or partly off the sheet, a colour of no
// button. They would print white pages or cut cards; they are refused, naming the key, and nothing is printed.
TEST_F(Personnalisé, UnGabaritHorsDeLaFeuilleEstRefuséEnNommantLaClé) {
    fn_ÉcrisCartesGabarit(1, 4);
    ImprimerCartes cartes;
    Choisis_Fichier(cartes, QStringLiteral("serie.dat"));
    const QString bon = fn_ConstitueScript(fn_GabaritParDéfaut());
    // Each case changes one value of a valid script. The limits add the margin to the printable
    // size: 0.45 + 20.00 = 20.45 cm across, and 29.20 cm down. The advised maximum is the limit
    // minus the grid's size: 20.45 - 17.00 = 3.45 for X, 29.20 - 7.00 = 22.20 for Y.
    const struct {
        QString avant, après, raison;
    } cas[] = {
        {QStringLiteral("[G1_X]2.00"), QStringLiteral("[G1_X]50.00"),
         QStringLiteral("la grille n° 1 dépasse à droite de la zone imprimable : avec [G1_X] 50.00 et [G1_L] 17.00 "
                        "elle va jusqu'à 67.00 cm du bord de la feuille, au-delà de 20.45 cm ; donnez à [G1_X] au "
                        "plus 3.45.")},
        {QStringLiteral("[G1_Y]4.00"), QStringLiteral("[G1_Y]90.00"),
         QStringLiteral("la grille n° 1 dépasse en bas de la zone imprimable : avec [G1_Y] 90.00 et [G1_H] 7.00 elle "
                        "va jusqu'à 97.00 cm du bord de la feuille, au-delà de 29.20 cm ; donnez à [G1_Y] au plus "
                        "22.20.")},
        // Partly off the sheet (the printer's area is 20.00 x 28.80 cm): cards would be cut.
        {QStringLiteral("[G3_Y]20.00"), QStringLiteral("[G3_Y]25.00"),
         QStringLiteral("la grille n° 3 dépasse en bas de la zone imprimable : avec [G3_Y] 25.00 et [G3_H] 7.00 elle "
                        "va jusqu'à 32.00 cm du bord de la feuille, au-delà de 29.20 cm ; donnez à [G3_Y] au plus "
                        "22.20.")},
        {QStringLiteral("[G1_X]2.00"), QStringLiteral("[G1_X]19.50"),
         QStringLiteral("la grille n° 1 dépasse à droite de la zone imprimable : avec [G1_X] 19.50 et [G1_L] 17.00 "
                        "elle va jusqu'à 36.50 cm du bord de la feuille, au-delà de 20.45 cm ; donnez à [G1_X] au "
                        "plus 3.45.")},
        {QStringLiteral("[G2_X]2.00"), QStringLiteral("[G2_X]0.20"),
         QStringLiteral("la grille n° 2 commence à gauche de la zone imprimable : [G2_X] 0.20 pour une marge de 0.45 "
                        "cm ; donnez-lui au moins 0.45.")},
        {QStringLiteral("[COL]0"), QStringLiteral("[COL]9"),
         QStringLiteral("la couleur des chiffres ([COL] 9) n'existe pas.")},
    };
    for (const auto& c : cas) {
        vus().clear();
        const QString chemin = G_CheminGabarits + QStringLiteral("main.txt");
        // replace() changes the string in place, so each case works on a copy of bon and earlier
        // changes don't build up.
        ASSERT_TRUE(Sauve_Script(chemin, QString(bon).replace(c.avant, c.après)));
        EXPECT_FALSE(ImprimerPersonnalisé(cartes, chemin));
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].texte, QStringLiteral("Le gabarit main.txt ne peut pas être utilisé : ") + c.raison)
            << vus()[0].texte.toStdString();
        // The refusal comes before the printer setup is even opened.
        EXPECT_TRUE(m_Choix.options.isEmpty());
        EXPECT_EQ(m_Imp.nbDocuments, 0);
    }
}

// Separates what blocks printing from what is merely reported: an incomplete script is refused,
// whereas a grid without a size or a lost picture is announced and the rest printed. Ends with a
// cancelled setup.
TEST_F(Personnalisé, UnGabaritFauxOuIncompletEstDitAvantDImprimer) {
    fn_ÉcrisCartesGabarit(1, 4);
    ImprimerCartes cartes;
    Choisis_Fichier(cartes, QStringLiteral("serie.dat"));

    // Missing values: not used.
    Écris_Octets(G_CheminGabarits + QStringLiteral("faux.txt"), "[G1_X]2.00\r\n[G1_Y]deux\r\n");
    EXPECT_FALSE(ImprimerPersonnalisé(cartes, G_CheminGabarits + QStringLiteral("faux.txt")));
    ASSERT_EQ(vus().size(), 1);
    // The script also holds a value that isn't a number, [G1_Y]deux, but the message expected is
    // the one about the missing key.
    EXPECT_EQ(vus()[0].texte, QStringLiteral("Le gabarit faux.txt ne peut pas être utilisé : la valeur [MTG] manque."));
    EXPECT_TRUE(m_Choix.options.isEmpty());
    EXPECT_EQ(m_Imp.nbDocuments, 0);

    // A grid without a size and a logo without its picture: told once each, the rest printed.
    vus().clear();
    ÉtatGabarit é = fn_GabaritParDéfaut();
    é.Règle_Visible(5, false);
    é.Règle_Visible(6, false);
    é.Règle_Valeur(fn_ChampGrille(3, 3), QString());
    é.Règle_Valeur(fn_ChampLogo(1, 4), QStringLiteral("perdu.jpg"));
    EXPECT_TRUE(ImprimerPersonnalisé(cartes, fn_Gabarit(é)));
    // Order matters: both warnings, then the closing message.
    ASSERT_EQ(vus().size(), 3);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("La grille n° 3 de ce gabarit n'a pas de largeur ou pas de hauteur : elle "
                                             "ne sera pas imprimée.\r\nCorrigez le gabarit pour les utiliser."));
    EXPECT_EQ(vus()[1].texte, fn_MessageImagesManquantes({QStringLiteral("perdu.jpg")}));
    EXPECT_EQ(vus()[2].texte, QStringLiteral("Impression des cartes terminée"));
    // Grids 5 and 6 are hidden and 3 is skipped, which leaves 1, 2 and 4. Four cards therefore
    // take two sheets, three on the first and one on the second.
    EXPECT_EQ(m_Imp.pagesDesDocuments, (QList<int>{2}));

    // Cancelling the setup prints nothing.
    vus().clear();
    m_Choix.confirme = false;
    ImprimerCartes encore;
    Choisis_Fichier(encore, QStringLiteral("serie.dat"));
    EXPECT_FALSE(ImprimerPersonnalisé(encore, fn_Gabarit(fn_GabaritParDéfaut())));
    // Still the one document from the previous step. Cancelling is silent too: no closing message.
    EXPECT_EQ(m_Imp.nbDocuments, 1);
    EXPECT_TRUE(vus().isEmpty());
}

// Checks the range handed from the card window to the two-column window when the typed first
// number, 0, lies below the file's first card, 5.
TEST_F(Personnalisé, MultipleOuvreLaFenetreSurLaPlage) {
    fn_ÉcrisCartesGabarit(5, 20);
    ImprimerCartes cartes;
    Choisis_Fichier(cartes, QStringLiteral("serie.dat"));
    cartes.Saisie_Première->setText(QStringLiteral("0"));
    cartes.Saisie_Dernière->setText(QStringLiteral("12"));
    // Filled from inside the modal window and checked after it has closed. Capturing by reference
    // works because the click below blocks until then.
    QString premier, dernier, fichier;
    QTimer::singleShot(0, [&] {
        auto* f = dynamic_cast<Imprimer_DeuxColonnes*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        premier = f->Etiq_Premier->text();
        dernier = f->Etiq_Dernier->text();
        // Ends the modal loop; without it the click on Btn_DeuxColonnes would never return.
        f->done(QDialog::Rejected);
    });
    cartes.Btn_DeuxColonnes->click();
    EXPECT_EQ(premier, QStringLiteral("5"));  // raised to the file's first card
    EXPECT_EQ(dernier, QStringLiteral("12"));
    EXPECT_TRUE(G_Transfert.isEmpty());
}
