// The window that shows a produced file: its text as written, printed through the printer setup step,
// handed to another program on request, and the file itself never touched.
#include "printing/Visionneuse.h"

#include "cards/Carton.h"
#include "common/installation.h"
#include "common/texte.h"
#include "presale/joueurs.h"
#include "presale/nommer.h"
#include "presale/prevente.h"
#include "tests/printing/choix_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QApplication>
#include <QFontInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using Op = OpérationImprimée;

class FenêtreVisionneuse : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        Installe_Imprimante(&m_Imprimante);
        Installe_ChoixImprimante(&m_Choix);
        m_Chemin = G_CheminTemp + QStringLiteral("Récapitulatif.txt");
        // As the summary is written: Windows-1252, CR LF.
        Écris_Octets(m_Chemin, QByteArray("Carte n\xb0 0001 :\t03 25\r\nCarte n\xb0 0123 :\t14\r\n"));
    }
    void TearDown() override {
        Installe_Imprimante(nullptr);
        Installe_ChoixImprimante(nullptr);
        DossierProgramme::TearDown();
    }
    QStringList fn_Lignes() const { return *fn_LisLignes(m_Chemin); }

    ImprimanteTest m_Imprimante;
    ChoixImprimanteTest m_Choix;
    QString m_Chemin;
};

TEST_F(FenêtreVisionneuse, LeFichierSeLitAligneEnPoliceFixeSansPouvoirEtreModifie) {
    Visionneuse f(m_Chemin, fn_Lignes(), QStringLiteral("Quinola - Récapitulatif"), Présentation::Colonnes);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Quinola - Récapitulatif.txt"));
    EXPECT_TRUE(f.Texte_Fichier->isReadOnly());
    EXPECT_EQ(f.Texte_Fichier->toPlainText(), QStringLiteral("Carte n° 0001 :  03 25\nCarte n° 0123 :  14"));
    EXPECT_TRUE(QFontInfo(f.Texte_Fichier->font()).fixedPitch());
    EXPECT_EQ(f.btn_imprimer->text(), QStringLiteral("&Imprimer"));
    EXPECT_EQ(f.btn_ouvrir->text(), QStringLiteral("&Ouvrir dans un autre programme"));
    EXPECT_EQ(f.btn_fermer->text(), QStringLiteral("&Fermer"));
    EXPECT_EQ(f.btn_ouvrir->accessibleName(), QStringLiteral("Ouvrir dans un autre programme"));

    Visionneuse texte(m_Chemin, fn_Lignes(), QStringLiteral("Quinola"), Présentation::Texte);
    EXPECT_EQ(texte.Texte_Fichier->toPlainText(), QStringLiteral("Carte n° 0001 :\t03 25\nCarte n° 0123 :\t14"));
}

TEST_F(FenêtreVisionneuse, ImprimerPasseParLeChoixDeLImprimanteEtImprimeToutesLesLignes) {
    const QByteArray avant = fn_Octets(m_Chemin);
    Visionneuse f(m_Chemin, fn_Lignes(), QStringLiteral("Quinola"), Présentation::Colonnes);
    m_Imprimante.Règle_Orientation(Orientation::Paysage);  // as the six-card sheets leave it
    m_Choix.regardeAperçu = true;
    f.btn_imprimer->click();
    ASSERT_EQ(m_Choix.orientations, QList<Orientation>{Orientation::Portrait});
    EXPECT_EQ(m_Imprimante.documents, QStringList{QStringLiteral("Récapitulatif")});  // the file's name
    EXPECT_EQ(m_Imprimante.nbDocuments, 1);
    EXPECT_EQ(m_Imprimante.nbPagesTerminées, 1);
    QStringList imprimées;
    for (const Op& o : m_Imprimante.fn_DuGenre(Op::Texte)) imprimées << o.texte;
    EXPECT_EQ(imprimées,
              QStringList({"Récapitulatif.txt", "Page 1 / 1", "Carte n° 0001 :  03 25", "Carte n° 0123 :  14"}));
    EXPECT_EQ(m_Choix.aperçu.fn_DuGenre(Op::Texte).size(), 4) << "the preview draws the same pages";
    EXPECT_EQ(m_Imprimante.fn_Orientation(), Orientation::Paysage) << "the card printing finds its setting back";
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty()) << "a printer: nothing to tell";

    // Without a printer the pages go to a PDF file, which is told as for the cards (no program opens PDF
    // files in the tests: nothing more is offered).
    m_Choix.choix = [](Imprimante& i) { i.Règle_FichierSortie(QStringLiteral("/tmp/liste.pdf")); };
    f.btn_imprimer->click();
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte,
              QStringLiteral("Les pages sont enregistrées dans le fichier /tmp/liste.pdf"));
    EXPECT_TRUE(G_LanceurTest().documents.isEmpty());

    // Cancelled: nothing printed.
    m_Choix.confirme = false;
    f.btn_imprimer->click();
    EXPECT_EQ(m_Imprimante.nbDocuments, 2);

    // A document that cannot be ended is reported, never as done.
    m_Choix.confirme = true;
    m_Imprimante.échecFin = true;
    G_MessagesTest().Vide();
    f.btn_imprimer->click();
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Erreur);
    EXPECT_EQ(G_MessagesTest().vus[0].texte, QStringLiteral("L'impression n'a pas pu être terminée : disque plein"));
    EXPECT_EQ(fn_Octets(m_Chemin), avant) << "the file is never written here";
}

TEST_F(FenêtreVisionneuse, OuvrirDansUnAutreProgrammeEtFermer) {
    Visionneuse f(m_Chemin, fn_Lignes(), QStringLiteral("Quinola"), Présentation::Colonnes);
    G_LanceurTest().programme = QStringLiteral("org.gnome.TextEditor.desktop");
    f.btn_ouvrir->click();
    EXPECT_EQ(G_LanceurTest().ouverts, QStringList{m_Chemin});
    G_LanceurTest().programme.clear();  // no program for text files: where the file is
    f.btn_ouvrir->click();
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte, QStringLiteral("Consultez le fichier ") + m_Chemin);
    f.show();
    f.btn_fermer->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// The real port, as the windows call it: the file read back from the disk and shown until closed.
TEST_F(FenêtreVisionneuse, LePortMontreLeFichierRelu) {
    AfficheurQt afficheur;
    QString vu, titre;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<Visionneuse*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        vu = f->Texte_Fichier->toPlainText();
        titre = f->windowTitle();
        f->btn_fermer->click();
    });
    afficheur.Montre(m_Chemin, QStringLiteral("Quinola - Récapitulatif"), Présentation::Texte, {});
    EXPECT_EQ(vu, QStringLiteral("Carte n° 0001 :\t03 25\nCarte n° 0123 :\t14"));
    EXPECT_EQ(titre, QStringLiteral("Quinola - Récapitulatif.txt"));

    afficheur.Montre(G_CheminTemp + QStringLiteral("absent.txt"), QStringLiteral("Quinola"), Présentation::Texte, {});
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Erreur);
    EXPECT_TRUE(G_MessagesTest().vus[0].texte.contains(QStringLiteral("absent.txt")));
}

}  // namespace

namespace {

// The chain as a volunteer runs it: the purchase list of the pre-sale, written, shown in the program's own
// window with its columns lined up, printed from there; the file on disk stays as the spreadsheet reads it.
TEST_F(FenêtreVisionneuse, LaListeDesAchatsDeLaPréventeSeLitEtSImprime) {
    QStringList cartes;
    for (int n = 1; n <= 3; ++n)
        cartes << fn_NuméroQuatreChiffres(n) +
                      QStringLiteral(
                          " 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00");
    ASSERT_TRUE(fn_ÉcrisLignes(G_CheminCartons + QStringLiteral("Loto.dat"), cartes));
    Écris_Octets(fn_FichierJoueurs(), "Lef\xe8vre B\xe9r\xe9nice\t1 rue Haute\t69000\tLyon\tAAAAA\r\n");
    Écris_Octets(G_CheminCartons + QStringLiteral("Loto.txt"), "AAAAA 0001 0003\r\n");
    AfficheurQt afficheur;
    Installe_AfficheurFichiers(&afficheur);
    nommer f;
    f.Choisis_Fichier(f.Liste_Fichiers->findItems(QStringLiteral("Loto.dat"), Qt::MatchExactly).value(0));
    QString vu;
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<Visionneuse*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        vu = v->Texte_Fichier->toPlainText();
        v->btn_imprimer->click();
        v->btn_fermer->click();
    });
    f.Btn_Imprimer->click();
    Installe_AfficheurFichiers(&G_AfficheurTest());
    const QString colonnes = QStringLiteral(
        "Carte  Nom               Rue          CPostal  Ville\n"
        "0001   Lefèvre Bérénice  1 rue Haute  69000    Lyon\n"
        "0003   Lefèvre Bérénice  1 rue Haute  69000    Lyon");
    EXPECT_EQ(vu, colonnes);
    QStringList imprimées;
    for (const Op& o : m_Imprimante.fn_DuGenre(Op::Texte)) imprimées << o.texte;
    EXPECT_EQ(imprimées.mid(2), colonnes.split(u'\n'));
    EXPECT_EQ(
        fn_Octets(G_CheminTemp + k_FichierAchatsTxt),
        QByteArray("Carte\tNom\tRue\tCPostal\tVille\r\n0001\tLef\xe8vre B\xe9r\xe9nice\t1 rue Haute\t69000\tLyon\t\r\n"
                   "0003\tLef\xe8vre B\xe9r\xe9nice\t1 rue Haute\t69000\tLyon\t\r\n"));
}

}  // namespace
