// The card printing window, driven as the organiser drives it, printing on the recording surface.
#include "printing/ImprimerCartes.h"

#include "app/loto.h"

#include "common/installation.h"
#include "common/script.h"
#include "common/texte.h"
#include "tests/printing/choix_test.h"
#include "tests/printing/outils_test.h"
#include "tests/support/accessibilite.h"
#include "tests/support/disposition.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using Op = OpérationImprimée;

// The tests expect this text both as the window's title and as the title of the messages it shows,
// so a change of wording is made here once for both.
const QString k_Titre = QStringLiteral("Quinola - Voir/Imprimer une série de cartes à partir d'un fichier");

// Every test here prints without a real printer: the drawing goes to a recording surface and the
// printer setup is answered by a test double. A test writes its card files, builds the window,
// chooses a file, clicks, then reads back the recorded pages and the messages in G_MessagesTest().
// Clicks run the whole job before returning, so the replies to questions have to be queued
// beforehand.
class FenêtreImpression : public DossierProgramme {
protected:
    // Both doubles are members of the fixture and are lent by address; they stay installed until
    // TearDown takes them out again.
    void SetUp() override {
        DossierProgramme::SetUp();
        Installe_Imprimante(&m_Imprimante);
        Installe_ChoixImprimante(&m_Choix);
    }
    // Nothing may keep pointing at the doubles once the fixture is destroyed, so they are removed
    // before the base class cleans up. This also removes a printer that a test installed in place
    // of m_Imprimante.
    void TearDown() override {
        Installe_Imprimante(nullptr);
        Installe_ChoixImprimante(nullptr);
        DossierProgramme::TearDown();
    }

    // A card file in the cards folder with the cards of the given numbers, in that order.
    void Écris_Cartes(const QString& nom, const QList<int>& numéros) {
        QStringList lignes;
        // The numbers need not follow each other: {7, 8, 9, 12} gives four lines with a gap, which
        // is how the tests tell a card's number from its row.
        for (int n : numéros) lignes << fn_LigneCarteTest(n);
        // A failed ASSERT returns from this helper only. The failure is recorded, but the calling
        // test goes on without its file.
        ASSERT_TRUE(fn_ÉcrisLignes(G_CheminCartons + nom, lignes));
    }
    // Both ends are included: fn_DeÀ(5, 9) gives 5, 6, 7, 8, 9. A last number below the first
    // gives an empty list.
    static QList<int> fn_DeÀ(int premier, int dernier) {
        QList<int> l;
        for (int n = premier; n <= dernier; ++n) l << n;
        return l;
    }
    // Opens the window on the file as the operator does: a click in the file list.
    void Choisis(ImprimerCartes& f, const QString& nom) {
        // The list must already hold the file, so tests write their card files before they build
        // the window. The size check also protects first(), which must not be called on an empty
        // list.
        const auto trouvés = f.Liste_fichiers->findItems(nom, Qt::MatchExactly);
        ASSERT_EQ(trouvés.size(), 1) << nom.toStdString();
        f.Liste_fichiers->setCurrentItem(trouvés.first());
        // The slot is called directly in place of a mouse click. It can ask a question about
        // faulty lines, so a reply to that has to be in the queue before Choisis is called.
        f.Choisis_Fichier(trouvés.first());
    }
    static void Tape(QLineEdit* saisie, const QString& texte) {
        // Selecting everything and pressing Backspace empties the field first, so an empty text
        // really leaves it blank. Real key events are used because setText does not emit
        // textEdited as typing does.
        saisie->selectAll();
        QTest::keyClick(saisie, Qt::Key_Backspace);
        QTest::keyClicks(saisie, texte);
    }
    // The card numbers printed, in order, read from line 2 of each card ("... n° 0007").
    QList<int> fn_NumérosImprimés(const ImprimanteTest& imprimante) const {
        // The number is what follows the last space, so "... n° 0007" gives 7. This works only
        // with the fixture's draw line, which starts with "Tirage du loto" and ends with the
        // number; with another draw line the list would come back empty.
        QList<int> l;
        for (const Op& o : imprimante.opérations)
            if (o.genre == Op::Texte && o.texte.startsWith(QStringLiteral("Tirage du loto")))
                l << o.texte.section(u' ', -1).toInt();
        return l;
    }
    // The buttons that start a print or open a window leading to one, which the tests expect to be
    // enabled and disabled together. Btn_Arrêter and btn_modifier_tirage follow other rules and
    // are checked apart.
    QList<QPushButton*> fn_BoutonsImpression(ImprimerCartes& f) const {
        return {f.btn_imprimer_large, f.Btn_Imprimer,     f.btn_Imprimer3Grandes,
                f.btn_imprimer6,      f.Btn_DeuxColonnes, f.btn_Personnaliser};
    }

    // GoogleTest builds a new fixture for each test, so the counts and recorded operations start
    // afresh; within one test they add up from one print to the next.
    ImprimanteTest m_Imprimante;
    ChoixImprimanteTest m_Choix;
};

}  // namespace

TEST_F(FenêtreImpression, ÀLOuvertureLesLibellésDuFichierDAssociationEtLesFichiersDeCartes) {
    // Written in reverse order, and with a .txt file beside them, so that the list read below
    // shows both the sorting and the filter on card files.
    Écris_Cartes(QStringLiteral("b.dat"), {1});
    Écris_Cartes(QStringLiteral("a.dat"), {1});
    ASSERT_TRUE(fn_ÉcrisLignes(G_CheminCartons + QStringLiteral("notes.txt"), {QStringLiteral("x")}));
    ImprimerCartes f;
    EXPECT_EQ(f.windowTitle(), k_Titre);
    EXPECT_EQ(f.etiqu_référence->text(), QStringLiteral("Coopérative de l'Ecole primaire - 70000 Brunval"));
    // The picture shows a sample number where the cards will carry theirs.
    EXPECT_EQ(f.etiqu_tirage->text(), QStringLiteral("Tirage du loto - carte n° 0001"));
    // The draw line keeps its "#" as a placeholder; only the label replaces it with a number.
    EXPECT_EQ(f.fn_LigneTirage(), QStringLiteral("Tirage du loto - carte n° #"));
    ASSERT_EQ(f.Liste_fichiers->count(), 2);
    EXPECT_EQ(f.Liste_fichiers->item(0)->text(), QStringLiteral("a.dat"));
    for (QPushButton* b : fn_BoutonsImpression(f)) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f.Saisie_tirage->isVisible());
    EXPECT_EQ(f.Btn_Imprimer->toolTip(), QStringLiteral("Utilisez plutôt Personnalisé"));
    EXPECT_EQ(f.btn_imprimer6->toolTip(), QStringLiteral("Pour les bandes de six cartes"));
    EXPECT_EQ(f.Saisie_Première->maxLength(), 4);

    // Without a draw line in the association file, the built-in one.
    ASSERT_TRUE(
        fn_ÉcrisLignes(fn_FichierAssociation(), {QStringLiteral("[NOM]Les Amis"), QStringLiteral("[LIBELLE]")}));
    // A second window is needed to see the rewritten file, since f took its labels from the
    // earlier one. The key [LIBELLE] is present but empty, and that counts as having no draw line.
    ImprimerCartes g;
    EXPECT_EQ(g.etiqu_référence->text(), QStringLiteral("Les Amis"));
    EXPECT_EQ(g.etiqu_référence->accessibleName(), QStringLiteral("Nom de l'association : Les Amis"));
    EXPECT_EQ(g.fn_LigneTirage(), QStringLiteral("Année 2003 - Tirage N° 3 - Carte n° # - 1er prix : un lecteur DVD"));
}

TEST_F(FenêtreImpression, UnBureauAuxGrandesPolicesMontreChaqueBoutonEnEntier) {
    // The font belongs to the whole application and would reach later tests, so it is kept and put
    // back at the end. The checks in between are EXPECT and not ASSERT, so that a failure cannot
    // skip the restoring.
    const QFont avant = QApplication::font();
    QFont grande = avant;
    grande.setPointSizeF(avant.pointSizeF() * 1.4);
    QApplication::setFont(grande);
    {
        // Built after the font change, so its sizes are worked out with the larger letters, and
        // destroyed at the end of the inner block, before the old font returns.
        ImprimerCartes f;
        for (QPushButton* b : f.findChildren<QPushButton*>()) {
            EXPECT_TRUE(f.rect().contains(b->geometry())) << b->objectName().toStdString();
            // Being inside the window is not enough: a button narrower than its size hint would
            // cut its caption.
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
        }
    }
    QApplication::setFont(avant);
}

TEST_F(FenêtreImpression, ChoisirUnFichierMontreSesNumérosEtSaPremièreCarte) {
    Écris_Cartes(QStringLiteral("serie.dat"), {7, 8, 9, 12});
    ImprimerCartes f;
    f.show();
    Choisis(f, QStringLiteral("serie.dat"));
    ASSERT_EQ(f.Liste_numéros->count(), 4);
    EXPECT_EQ(f.Liste_numéros->item(0)->text(), QStringLiteral("0007"));
    // The bounds are the numbers of the first and last cards, 7 and 12, not positions: the file
    // has four cards and none numbered 10 or 11. The fields show plain numbers where the list
    // shows four digits.
    EXPECT_EQ(f.Saisie_Première->text(), QStringLiteral("7"));
    EXPECT_EQ(f.Saisie_Dernière->text(), QStringLiteral("12"));
    EXPECT_FALSE(f.Liste_fichiers->isEnabled());
    for (QPushButton* b : fn_BoutonsImpression(f)) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // Card 7: cell 1 holds 8, shown as stored ("08") on white; cell 2 empty, dark grey.
    EXPECT_EQ(f.Etiqu_case[0]->text(), QStringLiteral("08"));
    EXPECT_EQ(f.t_case[0]->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(f.Etiqu_case[1]->text(), QString());
    EXPECT_EQ(f.t_case[1]->palette().color(QPalette::Window), QColor(128, 128, 128));
    // Row 3 is the fourth entry, card 12. Selecting it is enough to redraw the picture of the
    // card.
    f.Liste_numéros->setCurrentRow(3);
    EXPECT_EQ(f.Etiqu_case[0]->text(), QStringLiteral("04"));
    EXPECT_EQ(f.Etiqu_case[2]->text(), QStringLiteral("22"));
    // Joining the list of faults and comparing it with an empty text makes a failure print the
    // faults themselves.
    EXPECT_EQ(fn_DéfautsDePlace(f).join(u' ').toStdString(), "");
}

TEST_F(FenêtreImpression, UneBorneNonNumériqueEmpêcheDImprimer) {
    Écris_Cartes(QStringLiteral("serie.dat"), {1, 2, 3});
    ImprimerCartes f;
    f.show();
    Choisis(f, QStringLiteral("serie.dat"));
    // Nothing, a number followed by a letter, and a sign alone: none of them is a whole number.
    // Each text replaces the one before, and the valid "3" afterwards shows that the lock is
    // lifted again.
    for (const char* texte : {"", "1a", "-"}) {
        Tape(f.Saisie_Dernière, QString::fromUtf8(texte));
        for (QPushButton* b : fn_BoutonsImpression(f)) EXPECT_FALSE(b->isEnabled()) << texte;
    }
    Tape(f.Saisie_Dernière, QStringLiteral("3"));
    for (QPushButton* b : fn_BoutonsImpression(f)) EXPECT_TRUE(b->isEnabled());
}

TEST_F(FenêtreImpression, LaPlageEstRamenéeAuFichierOuRefuséeAvantDImprimer) {
    Écris_Cartes(QStringLiteral("serie.dat"), fn_DeÀ(5, 9));
    ImprimerCartes f;
    Choisis(f, QStringLiteral("serie.dat"));
    // Bounds outside the file are not an error: 0 and 99 become 5 and 9, the fields are rewritten
    // to show it, and no message appears.
    f.Saisie_Première->setText(QStringLiteral("0"));
    f.Saisie_Dernière->setText(QStringLiteral("99"));
    EXPECT_TRUE(f.fn_PlageValide());
    EXPECT_EQ(f.Saisie_Première->text(), QStringLiteral("5"));
    EXPECT_EQ(f.Saisie_Dernière->text(), QStringLiteral("9"));
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());

    // Both numbers are within 5 to 9, so there is nothing to bring back into range and only their
    // order is wrong.
    f.Saisie_Première->setText(QStringLiteral("8"));
    f.Saisie_Dernière->setText(QStringLiteral("6"));
    // This yes would accept the compatibility question of Btn_Imprimer, so an empty record below
    // cannot come from a refusal there: the range check has to stop the job before that question.
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    f.Btn_Imprimer->click();
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte,
              QStringLiteral("Le numéro de la dernière carte est inférieur à celui de la première !"));
    EXPECT_EQ(G_MessagesTest().vus[0].titre, k_Titre);
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Avertissement);
    EXPECT_TRUE(m_Imprimante.opérations.isEmpty());
    EXPECT_EQ(m_Imprimante.nbDocuments, 0);
}

TEST_F(FenêtreImpression, LaLigneDeTirageModifiéeEstEnregistréeSansToucherAuNom) {
    // The [AUTRE] line plays no part in the window; it is there to show that saving the draw line
    // rewrites only its own key.
    ASSERT_TRUE(fn_ÉcrisLignes(
        fn_FichierAssociation(),
        {QStringLiteral("[NOM]Les Amis"), QStringLiteral("[LIBELLE]A #"), QStringLiteral("[AUTRE]garde")}));
    Écris_Cartes(QStringLiteral("serie.dat"), {1});
    ImprimerCartes f;
    f.show();
    Choisis(f, QStringLiteral("serie.dat"));
    // The same button opens the edit and confirms it, and its caption changes with its role.
    // Printing is locked meanwhile, so no card can go out with a half-typed line.
    f.btn_modifier_tirage->click();
    EXPECT_TRUE(f.Saisie_tirage->isVisible());
    EXPECT_EQ(f.Saisie_tirage->text(), QStringLiteral("A #"));
    EXPECT_EQ(f.btn_modifier_tirage->text(), QStringLiteral("Ok ->"));
    for (QPushButton* b : fn_BoutonsImpression(f)) EXPECT_FALSE(b->isEnabled());

    // Without "#": warned, and the edit goes on.
    Tape(f.Saisie_tirage, QStringLiteral("Loto du printemps"));
    f.btn_modifier_tirage->click();
    EXPECT_EQ(G_MessagesTest().fn_DernierTexte(),
              QStringLiteral("Attention, vous avez oublié le signe # qui permet de donner un numéro à chaque carte"));
    EXPECT_TRUE(f.Saisie_tirage->isVisible());
    // The refused text has not reached the file: the old line is still the one stored.
    EXPECT_EQ(fn_LisCléFichier(QStringLiteral("[LIBELLE]"), fn_FichierAssociation()), QStringLiteral("A #"));

    // The outer spaces are deliberate. The window keeps the line as typed, and its label shows "
    // Loto du printemps, carte 0001 ", while the file receives the trimmed "Loto du printemps,
    // carte #".
    Tape(f.Saisie_tirage, QStringLiteral("  Loto du printemps, carte # "));
    f.btn_modifier_tirage->click();
    EXPECT_FALSE(f.Saisie_tirage->isVisible());
    EXPECT_EQ(f.btn_modifier_tirage->text(), QStringLiteral("Modifier ->"));
    EXPECT_EQ(f.fn_LigneTirage(), QStringLiteral("  Loto du printemps, carte # "));
    EXPECT_EQ(f.etiqu_tirage->text(), QStringLiteral("  Loto du printemps, carte 0001 "));
    EXPECT_TRUE(f.Liste_fichiers->isEnabled());
    for (QPushButton* b : fn_BoutonsImpression(f)) EXPECT_TRUE(b->isEnabled());
    // Comparing bytes also checks the order of the keys and the CRLF line ends, which reading a
    // single key back would not show.
    EXPECT_EQ(fn_Octets(fn_FichierAssociation()),
              QByteArray("[NOM]Les Amis\r\n[LIBELLE]Loto du printemps, carte #\r\n[AUTRE]garde\r\n"));
}

TEST_F(FenêtreImpression, TroisCartesAprèsConfirmationPuisLaFenêtreSeFerme) {
    Écris_Cartes(QStringLiteral("serie.dat"), fn_DeÀ(1, 9));
    ImprimerCartes f;
    Choisis(f, QStringLiteral("serie.dat"));
    f.Saisie_Première->setText(QStringLiteral("2"));
    f.Saisie_Dernière->setText(QStringLiteral("8"));

    // Refused: nothing printed.
    G_MessagesTest().réponses.enqueue(Réponse::Non);
    f.Btn_Imprimer->click();
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte,
              QStringLiteral("Cette option est conservée pour assurer la compatibilité avec les anciennes versions du "
                             "logiciel\r\nUtilisez plutôt le bouton 'Personnalisé'\r\nVoulez-vous continuer ?"));
    EXPECT_EQ(G_MessagesTest().vus[0].boutons, Boutons::OuiNon);
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Information);
    EXPECT_EQ(m_Imprimante.nbDocuments, 0);
    // A QDialog's result is 0 until it closes with another one, and Accepted is 1, so 0 here says
    // that the refusal did not end the window as a finished print does.
    EXPECT_EQ(f.result(), 0);

    // The first round's message is dropped so that the checks below see only the second click's.
    G_MessagesTest().Vide();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    f.Btn_Imprimer->click();
    EXPECT_TRUE(m_Choix.options.isEmpty());  // no printer setup for the older layouts
    EXPECT_EQ(m_Imprimante.documents, QStringList{k_DocumentCartes});  // yet a PDF file named by what it holds
    EXPECT_EQ(fn_NumérosImprimés(m_Imprimante), fn_DeÀ(2, 8));
    // Cards 2 to 8 are seven cards, and at three a page they take 3 + 3 + 1, so three pages.
    EXPECT_EQ(m_Imprimante.pagesDesDocuments, QList<int>{3});
    EXPECT_EQ(G_MessagesTest().fn_DernierTexte(), QStringLiteral("Impression des cartes terminée"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.etiqu_courant->text(), QStringLiteral(" 8"));
}

TEST_F(FenêtreImpression, SixCartesEnPaysageSansConfirmationEtRetourEnPortrait) {
    Écris_Cartes(QStringLiteral("serie.dat"), fn_DeÀ(1, 12));
    ImprimerCartes f;
    Choisis(f, QStringLiteral("serie.dat"));
    // Seven cards at six a page need two landscape pages, the second holding one card.
    f.Saisie_Dernière->setText(QStringLiteral("7"));
    f.btn_imprimer6->click();
    EXPECT_EQ(m_Choix.options, QList<int>{64});
    EXPECT_EQ(m_Choix.orientations, QList<Orientation>{Orientation::Paysage});
    EXPECT_EQ(m_Imprimante.pagesDesDocuments, QList<int>{2});
    EXPECT_EQ(m_Imprimante.orientationsDesPages, (QList<Orientation>{Orientation::Paysage, Orientation::Paysage}));
    // The job has to put the surface back in portrait, or the next layout printed on it would
    // inherit the landscape.
    EXPECT_EQ(m_Imprimante.fn_Orientation(), Orientation::Portrait);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte, QStringLiteral("Impression des cartes terminée"));
    // The seventh card alone on the second page, in the top-left slot.
    const QList<Op> page2 = m_Imprimante.fn_Page(2);
    ASSERT_FALSE(page2.isEmpty());
    EXPECT_EQ(page2.first().x1, fn_GéométrieProportionnelle(DispositionFeuille::SixCartes, 16330, 11340).mx);
}

TEST_F(FenêtreImpression, AnnulerLeChoixDeLImprimanteNImprimeRien) {
    Écris_Cartes(QStringLiteral("serie.dat"), fn_DeÀ(1, 6));
    ImprimerCartes f;
    Choisis(f, QStringLiteral("serie.dat"));
    // The operator cancels the printer setup. Both buttons below reach that step, but "3 grandes"
    // asks its compatibility question first, hence two setups and only one message.
    m_Choix.confirme = false;
    f.btn_imprimer6->click();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    f.btn_Imprimer3Grandes->click();
    EXPECT_EQ(m_Choix.options.size(), 2);
    EXPECT_TRUE(m_Imprimante.opérations.isEmpty());
    EXPECT_EQ(m_Imprimante.nbDocuments, 0);
    // The six-card layout had asked for landscape before the setup was cancelled, so giving up
    // must restore the orientation just as a finished job does.
    EXPECT_EQ(m_Imprimante.fn_Orientation(), Orientation::Portrait);
    EXPECT_EQ(G_MessagesTest().vus.size(), 1);  // the confirmation of "3 grandes" only
    EXPECT_EQ(f.result(), 0);
    for (QPushButton* b : fn_BoutonsImpression(f)) EXPECT_TRUE(b->isEnabled());
}

TEST_F(FenêtreImpression, LAperçuDessineLesMêmesPagesQueLImpression) {
    Écris_Cartes(QStringLiteral("serie.dat"), fn_DeÀ(1, 5));
    ImprimerCartes f;
    Choisis(f, QStringLiteral("serie.dat"));
    // The double looks at the preview during the setup step and records it on a surface of its
    // own, apart from the pages printed afterwards.
    m_Choix.regardeAperçu = true;
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    f.btn_Imprimer3Grandes->click();
    // Equal sizes are required before the loop, which uses one index for both lists.
    ASSERT_EQ(m_Choix.aperçu.opérations.size(), m_Imprimante.opérations.size());
    for (qsizetype i = 0; i < m_Imprimante.opérations.size(); ++i) {
        const Op &a = m_Choix.aperçu.opérations[i], &b = m_Imprimante.opérations[i];
        // Coordinates are compared exactly, with no tolerance, so the preview and the print have
        // to go through the same calculation on surfaces of the same size.
        EXPECT_TRUE(a.genre == b.genre && a.page == b.page && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 &&
                    a.y2 == b.y2 && a.texte == b.texte)
            << i;
    }
    // Five cards at three a page make two pages, 3 + 2.
    EXPECT_EQ(m_Choix.aperçu.pagesDesDocuments, QList<int>{2});
}

TEST_F(FenêtreImpression, UnePlageEntreDeuxCartesTermineLeDocumentSansRienImprimer) {
    Écris_Cartes(QStringLiteral("serie.dat"), {10, 20, 30});
    ImprimerCartes f;
    Choisis(f, QStringLiteral("serie.dat"));
    // 11 to 19 lies inside the file's 10 to 30 and is in the right order, so the range is accepted
    // although no card falls in it.
    f.Saisie_Première->setText(QStringLiteral("11"));
    f.Saisie_Dernière->setText(QStringLiteral("19"));
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    f.btn_imprimer_large->click();
    // The document is still ended, with no page in it, and the window closes as after any finished
    // job.
    EXPECT_EQ(m_Imprimante.nbDocuments, 1);
    EXPECT_EQ(m_Imprimante.pagesDesDocuments, QList<int>{0});
    EXPECT_EQ(G_MessagesTest().fn_DernierTexte(), QStringLiteral("Impression des cartes terminée"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(FenêtreImpression, UneLigneCasséeAprèsLeChoixAnnuleToutLeTravail) {
    Écris_Cartes(QStringLiteral("serie.dat"), fn_DeÀ(1, 4));
    const QString chemin = G_CheminCartons + QStringLiteral("serie.dat");
    ImprimerCartes f;
    Choisis(f, QStringLiteral("serie.dat"));
    // The file changes after it was chosen: its third line breaks.
    QStringList lignes = *fn_LisLignes(chemin);
    // Index 2 is the third line, and the message counts from one, hence "La ligne 3". Since the
    // file was whole when chosen, the fault can only be found because printing reads the file
    // again.
    lignes[2] = lignes[2].left(40);
    ASSERT_TRUE(fn_ÉcrisLignes(chemin, lignes));
    f.btn_imprimer6->click();
    // Not half a job: nothing reaches the printer.
    EXPECT_TRUE(fn_NumérosImprimés(m_Imprimante).isEmpty());
    // Cards 1 and 2 are still valid, yet they must not go out alone: the document is given up once
    // and never finished.
    EXPECT_EQ(m_Imprimante.nbDocuments, 0);
    EXPECT_EQ(m_Imprimante.nbAbandons, 1);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Erreur);
    EXPECT_TRUE(G_MessagesTest().vus[0].texte.startsWith(QStringLiteral("La ligne 3 du fichier ") + chemin))
        << G_MessagesTest().vus[0].texte.toStdString();
    EXPECT_TRUE(G_MessagesTest().vus[0].texte.contains(QStringLiteral("rien n'est imprimé")));
    EXPECT_EQ(f.result(), 0);
    // The window is usable again after the error, so the operator can repair the file and retry
    // without reopening it.
    for (QPushButton* b : fn_BoutonsImpression(f)) EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(f.Saisie_Première->isEnabled());
}

TEST_F(FenêtreImpression, UnFichierSansCarteEstSignaléEtResteChoisissable) {
    // The file exists and has the right extension, so it is listed; its emptiness is noticed only
    // when it is chosen.
    ASSERT_TRUE(fn_ÉcrisTexte(G_CheminCartons + QStringLiteral("vide.dat"), QString()));
    ImprimerCartes f;
    Choisis(f, QStringLiteral("vide.dat"));
    EXPECT_EQ(G_MessagesTest().fn_DernierTexte(),
              QStringLiteral("Le fichier ") + G_CheminCartons + QStringLiteral("vide.dat ne contient aucune carte."));
    EXPECT_TRUE(f.Liste_fichiers->isEnabled());
    for (QPushButton* b : fn_BoutonsImpression(f)) EXPECT_FALSE(b->isEnabled());
}

TEST_F(FenêtreImpression, ChaqueContrôleAUnNomAccessible) {
    ImprimerCartes f;
    int vus = 0;
    const QStringList sansNom = fn_ContrôlesSansNom(f, vus);
    EXPECT_TRUE(sansNom.isEmpty()) << sansNom.join(QStringLiteral(", ")).toStdString();
    // The helper counts the controls it looked at in vus. Without this lower bound, a search that
    // found no control would pass as having found no fault.
    EXPECT_GE(vus, 11);  // the visible controls
    EXPECT_NE(f.findChild<QLabel*>(QStringLiteral("Etiqu_case_27")), nullptr);
}

namespace {

// Looks at the window once, when the first card's text is drawn, as the job runs.
class ImprimanteQuiRegarde final : public ImprimanteTest {
public:
    // Left empty, it makes this class a plain recorder. The call comes from inside the print job,
    // so it sees the window in its printing state.
    std::function<void()> regarde;
    bool regardé = false;
    void Imprime_Texte(double x, double y, const QString& texte) override {
        if (regarde && !regardé) {
            // The flag is set before the call, so a text drawn while regarde is running cannot
            // start it a second time. The text being drawn is recorded only afterwards.
            regardé = true;
            regarde();
        }
        ImprimanteTest::Imprime_Texte(x, y, texte);
    }
};

}  // namespace

TEST_F(FenêtreImpression, PendantLImpressionLaFenêtreEstVerrouilléeEtNeSeFermePas) {
    Écris_Cartes(QStringLiteral("serie.dat"), fn_DeÀ(1, 3));
    ImprimerCartes f;
    f.show();
    Choisis(f, QStringLiteral("serie.dat"));
    ImprimanteQuiRegarde imprimante;
    // Installed after the window was built: the window must therefore look up the current printer
    // when it prints, not keep the one from its construction.
    Installe_Imprimante(&imprimante);
    imprimante.regarde = [&] {
        for (QPushButton* b : fn_BoutonsImpression(f)) EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(f.Saisie_Première->isEnabled());
        EXPECT_FALSE(f.btn_modifier_tirage->isEnabled());
        // The current number is shown before the card's first text is drawn, so the display names
        // the card in progress and not the last one done.
        EXPECT_EQ(f.etiqu_courant->text(), QStringLiteral(" 1"));
        f.reject();  // the close box: refused while printing
        EXPECT_TRUE(f.isVisible());
    };
    f.btn_imprimer6->click();
    // The expectations above live in a callback, so this proves that they ran at all.
    EXPECT_TRUE(imprimante.regardé);
    // The refused reject left no trace: the job went to its end and the window closed as accepted.
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(G_MessagesTest().fn_DernierTexte(), QStringLiteral("Impression des cartes terminée"));
}

TEST_F(FenêtreImpression, UnDocumentQuiNePeutÊtreTerminéNeSeditPasImprimé) {
    Écris_Cartes(QStringLiteral("serie.dat"), fn_DeÀ(1, 3));
    ImprimerCartes f;
    Choisis(f, QStringLiteral("serie.dat"));
    // All the cards are drawn and only the ending fails. The reason given by the surface is added
    // to the message, and the window stays open for another try.
    m_Imprimante.échecFin = true;
    f.btn_imprimer6->click();
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte, QStringLiteral("L'impression n'a pas pu être terminée : disque plein"));
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Erreur);
    EXPECT_EQ(f.result(), 0);
    for (QPushButton* b : fn_BoutonsImpression(f)) EXPECT_TRUE(b->isEnabled());
}

// Once sent, the job is followed at the printer: "terminée" only when it is printed; a job cancelled or given
// up there is said with the pages already sent; "Arrêter l'impression" stops it there too.
TEST_F(FenêtreImpression, LeTravailEstSuiviÀLImprimanteJusquÀCeQuIlSoitImprimé) {
    using T = Imprimante::Travail;
    Écris_Cartes(QStringLiteral("serie.dat"), fn_DeÀ(1, 13));  // six cards a page: 3 pages
    const struct {
        const char* nom;
        // The printer's successive answers: the state, the job's number, then the pages already
        // sent. {T::EnCours, 12, 1} is read as job 12 with one page sent out of three.
        QList<Imprimante::SuiviTravail> suivis;
        bool arrête;  // "Arrêter l'impression" pressed while the job prints
        QString texte;
        Icône icône;
    } cas[] = {
        {"imprimé",
         {{T::EnAttente, 12, 0}, {T::EnCours, 12, 1}, {T::Terminé, 12, 3}},
         false,
         QStringLiteral("Impression des cartes terminée"),
         Icône::Information},
        {"annulé à l'imprimante",
         {{T::EnCours, 12, 1}, {T::Annulé, 12, 1}},
         false,
         QStringLiteral("Le travail n° 12 a été annulé sur l'imprimante Bureau : 1 page sur 3 avait déjà été envoyée."),
         Icône::Erreur},
        {"abandonné par l'imprimante",
         {{T::EnCours, 12, 2}, {T::Abandonné, 12, 2}},
         false,
         QStringLiteral("L'imprimante Bureau n'a pas pu imprimer le travail n° 12 : 2 pages sur 3 avaient déjà été "
                        "envoyées."),
         Icône::Erreur},
        {"service muet",
         {{T::EnCours, 12, 1}, {T::Inconnu, 12, 0}},
         false,
         QStringLiteral("Le travail n° 12 a été confié à l'imprimante Bureau, mais le service d'impression ne dit plus "
                        "où il en est : vérifiez que toutes les pages sont sorties."),
         Icône::Avertissement},
        {"arrêté pendant l'impression",
         {{T::EnCours, 12, 2}},
         true,
         QStringLiteral("Impression arrêtée : 2 pages sur 3 avaient déjà été envoyées à l'imprimante Bureau."),
         Icône::Information},
        {"arrêté avant la première page",
         {{T::EnAttente, 12, 0}},
         true,
         QStringLiteral("Impression arrêtée : aucune des 3 pages n'avait encore été envoyée à l'imprimante Bureau."),
         Icône::Information},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        G_MessagesTest().Vide();
        // A new window for each case, because the successful one closes its own.
        ImprimerCartes f;
        Choisis(f, QStringLiteral("serie.dat"));
        m_Imprimante.suivis = c.suivis;
        int questions = 0;
        m_Imprimante.àChaqueSuivi = [&] {
            EXPECT_TRUE(f.Btn_Arrêter->isEnabled());
            // The click comes at the second question although the stopped cases list a single
            // answer, so the recording surface has to go on answering after the end of its list.
            // By then the window has already followed the job for one round.
            if (c.arrête && ++questions == 2) f.Btn_Arrêter->click();
        };
        f.btn_imprimer6->click();
        // The callback refers to f and questions, which die at the end of this turn of the loop
        // while m_Imprimante lives on, so it is removed before then.
        m_Imprimante.àChaqueSuivi = {};
        ASSERT_EQ(G_MessagesTest().vus.size(), 1);
        // The wording follows the number of pages sent: "aucune" for 0, "1 page ... avait" for
        // one, "2 pages ... avaient" for more.
        EXPECT_EQ(G_MessagesTest().vus[0].texte, c.texte);
        EXPECT_EQ(G_MessagesTest().vus[0].icône, c.icône);
        EXPECT_EQ(m_Imprimante.nbArrêts, c.arrête ? 1 : 0);
        // Only the fully printed job closes the window as accepted. A stopped one carries the
        // information icon too, so the icon alone would not tell them apart.
        EXPECT_EQ(f.result() == QDialog::Accepted, c.icône == Icône::Information && !c.arrête);
        EXPECT_FALSE(f.Btn_Arrêter->isEnabled());
        // The recorder is shared by all the cases, so its count is put back to zero by hand.
        m_Imprimante.nbArrêts = 0;
    }
}

// "Arrêter l'impression" while the cards are drawn: the document is given up, nothing is sent.
TEST_F(FenêtreImpression, ArrêterPendantLeDessinAbandonneLeDocument) {
    Écris_Cartes(QStringLiteral("serie.dat"), fn_DeÀ(1, 13));
    ImprimanteQuiRegarde imprimante;
    ImprimerCartes f;
    Choisis(f, QStringLiteral("serie.dat"));
    Installe_Imprimante(&imprimante);
    // The stop is pressed at the first text of the first card, long before the thirteenth.
    imprimante.regarde = [&] {
        EXPECT_TRUE(f.Btn_Arrêter->isEnabled());
        f.Btn_Arrêter->click();
    };
    f.btn_imprimer6->click();
    EXPECT_EQ(imprimante.nbAbandons, 1);
    EXPECT_EQ(imprimante.nbDocuments, 0);
    // Fewer than thirteen and not zero: the text during which the stop was pressed is still
    // recorded, and the job ends when it next notices the request.
    EXPECT_LT(fn_NumérosImprimés(imprimante).size(), 13);
    EXPECT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().fn_DernierTexte(),
              QStringLiteral("Impression arrêtée : aucune page n'a été envoyée à l'imprimante Bureau."));
    EXPECT_NE(f.result(), QDialog::Accepted);
}

TEST_F(FenêtreImpression, SansImprimanteLeCheminDuDocumentPdfEstDonné) {
    Écris_Cartes(QStringLiteral("serie.dat"), fn_DeÀ(1, 3));
    // An output file set on the recording surface makes it act as the PDF surface used when no
    // printer is installed.
    m_Imprimante.fichierSortie = G_CheminTemp + QStringLiteral("Impression.pdf");
    // The launcher is reached through a global function, so documents opened earlier are cleared
    // before checking that none is opened here.
    G_LanceurTest().documents.clear();
    G_LanceurTest().programme.clear();  // no PDF viewer: nothing to offer, no failure after the success
    ImprimerCartes f;
    Choisis(f, QStringLiteral("serie.dat"));
    f.btn_imprimer6->click();
    // The place of the file is told first, then the end of the job, and the order is part of what
    // is checked.
    ASSERT_EQ(G_MessagesTest().vus.size(), 2);
    EXPECT_EQ(G_MessagesTest().vus[0].texte, QStringLiteral("Les pages sont enregistrées dans le fichier ") +
                                                 G_CheminTemp + QStringLiteral("Impression.pdf"));
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Information);
    EXPECT_TRUE(G_LanceurTest().documents.isEmpty());
    EXPECT_EQ(G_MessagesTest().vus[1].texte, QStringLiteral("Impression des cartes terminée"));
}

// A file broken in an editor is told when it is chosen, with its faulty lines: the operator prints
// without them, or chooses again.
TEST_F(FenêtreImpression, LesLignesFautivesSontDitesAuChoixDuFichier) {
    const QString chemin = G_CheminCartons + QStringLiteral("serie.dat");
    QStringList lignes;
    for (int n = 1; n <= 6; ++n) lignes << fn_LigneCarteTest(n);
    lignes[2] = lignes[2].left(40);
    lignes[4] = lignes[4].left(20) + QStringLiteral("xx") + lignes[4].mid(22);
    ASSERT_TRUE(fn_ÉcrisLignes(chemin, lignes));

    ImprimerCartes f;
    G_MessagesTest().réponses.enqueue(Réponse::Non);
    Choisis(f, QStringLiteral("serie.dat"));
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    const QString question = G_MessagesTest().vus[0].texte;
    EXPECT_TRUE(question.startsWith(QStringLiteral("Des lignes du fichier ") + chemin +
                                    QStringLiteral(" ne sont pas des cartes valables :")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("ligne 3")) && question.contains(QStringLiteral("ligne 5")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Voulez-vous imprimer les cartes sans ces lignes ?")));
    EXPECT_EQ(G_MessagesTest().vus[0].boutons, Boutons::OuiNon);
    // Non: no file chosen, nothing to print.
    EXPECT_TRUE(f.fn_CheminFichier().isEmpty());
    for (QPushButton* b : fn_BoutonsImpression(f)) EXPECT_FALSE(b->isEnabled());

    G_MessagesTest().Vide();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    Choisis(f, QStringLiteral("serie.dat"));
    EXPECT_EQ(f.Liste_numéros->count(), 4);
    f.btn_imprimer6->click();
    // Six lines less the faulty third and fifth leave cards 1, 2, 4 and 6: the good cards keep
    // their own numbers and order.
    EXPECT_EQ(fn_NumérosImprimés(m_Imprimante), (QList<int>{1, 2, 4, 6}));
    EXPECT_EQ(G_MessagesTest().fn_DernierTexte(), QStringLiteral("Impression des cartes terminée"));
}

TEST_F(FenêtreImpression, PersonnaliséEtMultipleOuvrentLeursFenêtres) {
    Écris_Cartes(QStringLiteral("serie.dat"), {1});
    ImprimerCartes f;
    Choisis(f, QStringLiteral("serie.dat"));
    for (const char* nom : {"Gabarit", "Imprimer_DeuxColonnes"}) {
        QString ouverte;
        // The click below returns only once the modal window it opens is closed. The timer is
        // therefore set first: it fires inside that window's event loop, notes its name and closes
        // it.
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                ouverte = w->objectName();
                qobject_cast<QDialog*>(w)->done(QDialog::Rejected);
            }
        });
        (QLatin1String(nom) == QLatin1String("Gabarit") ? f.btn_Personnaliser : f.Btn_DeuxColonnes)->click();
        // The name stays empty if no modal window came up, so this also fails when the button does
        // nothing.
        EXPECT_EQ(ouverte, QLatin1String(nom));
    }
    // Closed without a template chosen, the editor prints nothing.
    EXPECT_EQ(m_Imprimante.nbDocuments, 0);
}

TEST_F(FenêtreImpression, LeBoutonDuMenuOuvreLaFenêtre) {
    loto menu;
    bool ouverte = false;
    QTimer::singleShot(0, [&] {
        // The cast gives null for another kind of window and for no window at all, so ouverte
        // becomes true only for the card printing window.
        auto* f = dynamic_cast<ImprimerCartes*>(QApplication::activeModalWidget());
        ouverte = f != nullptr;
        if (f) {
            EXPECT_EQ(f->windowTitle(), k_Titre);
            EXPECT_TRUE(f->isModal());
            // Closing the window here is what lets the menu button's click return.
            f->reject();
        }
    });
    menu.btn_ImprimerCartes->click();
    EXPECT_TRUE(ouverte);
}

TEST_F(FenêtreImpression, UneLigneDeTirageColléeSurPlusieursLignesResteUneLigneDuFichier) {
    ImprimerCartes f;
    f.show();
    f.btn_modifier_tirage->click();
    f.Saisie_tirage->clear();
    // A paste can bring line ends and tabs that typing in a one-line field cannot. Written as they
    // are, they would split the [LIBELLE] entry over several lines of the file.
    QGuiApplication::clipboard()->setText(QStringLiteral("Loto de\r\nprintemps\tcarte #\n"));
    f.Saisie_tirage->paste();
    f.btn_modifier_tirage->click();
    // The CRLF and the tab each become one space, and the final line end is trimmed on saving. The
    // é is the single byte E9, so the file is not in UTF-8.
    EXPECT_EQ(fn_Octets(fn_FichierAssociation()),
              QByteArray(
                  "[NOM]Coop\xe9rative de l'Ecole primaire - 70000 Brunval\r\n[LIBELLE]Loto de printemps carte #\r\n"));
    // In the window the final line end remains as a trailing space, since only the saved copy is
    // trimmed.
    EXPECT_EQ(f.fn_LigneTirage(), QStringLiteral("Loto de printemps carte # "));
}
