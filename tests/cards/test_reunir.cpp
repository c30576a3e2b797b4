// The reunir window driven offscreen: merging selected card files, refused doubles and "Doubles.txt",
// the output name, overwriting, a broken or unreadable input, and the output being one of the inputs.
#include "cards/reunir.h"

#include "common/fichiers.h"
#include "common/installation.h"
#include "common/texte.h"
#include "tests/cards/protection.h"
#include "tests/cards/series_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

// Merges card files through the real window and compares the output byte for byte. A merge takes
// the selected files in the list's order, keeps the first card seen under a number, lists later
// ones as refused, and writes the result sorted by number. The tests choose files and type a name,
// queue the answer to an overwrite question when one is due, click, then read the output, the list
// of doubles and the recorded messages. Giving one series a different first cell lets them tell
// which file a kept card came from.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString k_Titre = QStringLiteral("Quinola - Concaténation de fichiers");

class FenêtreRéunir : public DossierProgramme {
protected:
    QString fn_Carton(const QString& nom) const { return G_CheminCartons + nom; }
    const QList<MessageVu>& vus() const { return G_MessagesTest().vus; }
    // The answers have to be queued before the click that raises the question, because the click
    // runs the whole merge before returning.
    void Réponds(std::initializer_list<Réponse> r) {
        for (Réponse x : r) G_MessagesTest().réponses.enqueue(x);
    }
    // Selection order is no merge order: the files are taken as the list ranks them, whatever
    // order noms has.
    static void Choisis(reunir& f, const QStringList& noms) {
        f.Liste_Fichiers->clearSelection();
        for (const QString& n : noms) {
            const auto trouvés = f.Liste_Fichiers->findItems(n, Qt::MatchExactly);
            ASSERT_FALSE(trouvés.isEmpty()) << n.toStdString();
            trouvés.first()->setSelected(true);
        }
    }
    static QStringList fn_Doubles(const reunir& f) {
        QStringList d;
        for (int i = 0; i < f.Liste_doubles->count(); ++i) d << f.Liste_doubles->item(i)->text();
        return d;
    }
    // Card lines of B differ from those of A with the same number.
    static QStringList fn_LignesB(int premier, int dernier) {
        QStringList l = fn_LignesTest(premier, dernier);
        // Positions 0 to 3 hold the number and 4 a space, so 5 and 6 are the first cell: "0008 03"
        // would become "0008 09". The number is untouched, so the line still counts as a double.
        for (QString& x : l) x.replace(5, 2, QStringLiteral("09"));
        return l;
    }
};

}  // namespace

TEST_F(FenêtreRéunir, ÉtatInitial) {
    Écris_Octets(fn_Carton(QStringLiteral("b.dat")), "");
    Écris_Octets(fn_Carton(QStringLiteral("a.dat")), "");
    reunir f;
    EXPECT_EQ(f.windowTitle(), k_Titre);
    EXPECT_EQ(f.etiq[1]->text(), QStringLiteral("Nom du fichier qui contiendra tous les autres :"));
    EXPECT_EQ(f.etiq[0]->text(),
              QStringLiteral("Sélectionnez les fichiers à réunir. Il faut que les numéros de cartes soient différents "
                             "(sinon, elle seront en double et un message vous préviendra). Vous pouvez utiliser "
                             "CTRL-Clic et SHIFT-Clic."));
    EXPECT_EQ(f.etiq[5]->text(), QStringLiteral("Liste des cartes en double qui ont été refusées."));
    EXPECT_EQ(f.Btn_Concatener->text(), QStringLiteral("&Lancer la réunion"));
    EXPECT_EQ(f.Btn_Concatener->toolTip(), QStringLiteral("Les fichiers séléctionnés sont rassemblés en un seul"));
    EXPECT_EQ(f.Btn_Imprimer->text(), QStringLiteral("Voir/Imprimer"));
    EXPECT_EQ(f.Btn_Imprimer->toolTip(), QStringLiteral("Met dans le bloc-Note les cartes en double (même numéro)"));
    EXPECT_FALSE(f.Btn_Imprimer->isEnabled());
    EXPECT_EQ(f.Liste_Fichiers->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(f.Liste_Fichiers->count(), 2);
    EXPECT_TRUE(f.Liste_Fichiers->selectedItems().isEmpty());
}

// A holds 0001 to 0010 and B 0008 to 0015. The three shared numbers are kept from A, which is
// first in the list, and refused from B.
TEST_F(FenêtreRéunir, DeuxFichiersQuiSeChevauchent) {
    const QStringList a = fn_LignesTest(1, 10), b = fn_LignesB(8, 15);
    Écris_Octets(fn_Carton(QStringLiteral("A.dat")), fn_OctetsTest(a));
    Écris_Octets(fn_Carton(QStringLiteral("B.dat")), fn_OctetsTest(b));
    reunir f;
    Choisis(f, {QStringLiteral("A.dat"), QStringLiteral("B.dat")});
    f.Saisie_Nomfic->setText(QStringLiteral("tout"));
    f.Btn_Concatener->click();
    EXPECT_TRUE(vus().isEmpty());
    // b.mid(3) drops 0008, 0009 and 0010, leaving 0011 to 0015 and 15 lines in all. Since B's
    // lines differ, a version taken from B would show.
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("tout.dat"))), fn_OctetsTest(a + b.mid(3)));
    EXPECT_EQ(fn_Doubles(f), (QStringList{"0008 B.dat", "0009 B.dat", "0010 B.dat"}));
    EXPECT_TRUE(f.Btn_Imprimer->isEnabled());
    EXPECT_EQ(f.etiqu_déroulement->text(), QStringLiteral("Terminé"));
    // The window reads its file list again after writing, so the new file can be chosen at once.
    EXPECT_TRUE(!f.Liste_Fichiers->findItems(QStringLiteral("tout.dat"), Qt::MatchExactly).isEmpty());

    // The refused cards shown in the program's own window.
    f.Btn_Imprimer->click();
    const QString doubles = G_CheminTemp + QStringLiteral("Doubles.txt");
    EXPECT_EQ(fn_Octets(doubles), QByteArray("0008 B.dat\r\n0009 B.dat\r\n0010 B.dat\r\n"));
    EXPECT_TRUE(vus().isEmpty());
    ASSERT_EQ(G_AfficheurTest().fn_Chemins(), QStringList{doubles});
    EXPECT_EQ(G_AfficheurTest().montrés[0].titre, k_Titre);
}

TEST_F(FenêtreRéunir, TroisFichiersSansOrdreAvecDoublesEtLignesCourtes) {
    QStringList c = fn_LignesTest(30, 35);
    std::reverse(c.begin(), c.end());
    c.insert(2, QString());
    // With this insert c runs 0035, 0034, an empty line, a bare "0031", then 0033 down to 0030.
    // The empty line and the bare number must neither stop the merge nor add an output line or a
    // second refusal.
    c.insert(3, QStringLiteral("0031"));
    const QStringList a = fn_LignesTest(1, 20), b = fn_LignesB(15, 32);
    Écris_Octets(fn_Carton(QStringLiteral("1-premier.dat")), fn_OctetsTest(a));
    Écris_Octets(fn_Carton(QStringLiteral("2-second.dat")), fn_OctetsTest(b));
    Écris_Octets(fn_Carton(QStringLiteral("3-troisième.dat")), fn_OctetsTest(c));
    reunir f;
    Choisis(f, {QStringLiteral("3-troisième.dat"), QStringLiteral("1-premier.dat"), QStringLiteral("2-second.dat")});
    // Already ends in ".dat", so no second one is added.
    f.Saisie_Nomfic->setText(QStringLiteral("série complète.dat"));
    f.Btn_Concatener->click();
    // Gathered in the list's order: 1-premier (1-20), 2-second (21-29, 15-20 and 30-32 refused later
    // since 3 comes last), then 3-troisième (33-35, 30-32 refused as 2-second had them).
    QStringList attendu = a + b.mid(6, 12) + fn_LignesTest(33, 35);
    // b starts at 0015, so mid(6, 12) is 0021 to 0032; with 20 lines from a and three from c that
    // makes 0001 to 0035. Sorting as text gives numeric order because the numbers have four
    // digits.
    std::sort(attendu.begin(), attendu.end());
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("série complète.dat"))), fn_OctetsTest(attendu));
    QStringList doubles;
    for (int n = 15; n <= 20; ++n) doubles << fn_NuméroQuatreChiffres(n) + QStringLiteral(" 2-second.dat");
    // c lists these cards downwards, yet the refusals are expected in rising order.
    for (int n = 30; n <= 32; ++n) doubles << fn_NuméroQuatreChiffres(n) + QStringLiteral(" 3-troisième.dat");
    EXPECT_EQ(fn_Doubles(f), doubles);
    EXPECT_FALSE(QFile::exists(fn_Carton(QStringLiteral("série complète.dat.dat"))));
}

// a.dat comes first with 0005 to 0009 and b.dat brings 0001 to 0004, so 0001 to 0009 in the output
// comes from sorting, not from the files' order.
TEST_F(FenêtreRéunir, SansDoublesLeBoutonVoirResteInactif) {
    Écris_Octets(fn_Carton(QStringLiteral("a.dat")), fn_OctetsTest(fn_LignesTest(5, 9)));
    Écris_Octets(fn_Carton(QStringLiteral("b.dat")), fn_OctetsTest(fn_LignesTest(1, 4)));
    reunir f;
    Choisis(f, {QStringLiteral("a.dat"), QStringLiteral("b.dat")});
    f.Saisie_Nomfic->setText(QStringLiteral("Union.DAT"));  // capitals: ".dat" is added
    f.Btn_Concatener->click();
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("Union.DAT.dat"))), fn_OctetsTest(fn_LignesTest(1, 9)));
    EXPECT_FALSE(f.Btn_Imprimer->isEnabled());
    EXPECT_EQ(f.Liste_doubles->count(), 0);
}

TEST_F(FenêtreRéunir, SansNomSansFichierEtNomAvecSéparateur) {
    reunir f;
    f.Btn_Concatener->click();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].titre, k_Titre);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("Entrez un nom de fichier qui contiendra la réunion."));
    EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
    G_MessagesTest().Vide();
    f.Saisie_Nomfic->setText(QStringLiteral("../dehors"));
    f.Btn_Concatener->click();
    ASSERT_EQ(vus().size(), 1);
    // The same constant is expected from the manual entry window, so both refuse such names in the
    // same words.
    EXPECT_EQ(vus()[0].texte, k_MessageNomDeFichier);
    EXPECT_TRUE(QDir(G_CheminCartons).entryList(QDir::Files).isEmpty());
    // No file selected: the output is created empty.
    G_MessagesTest().Vide();
    f.Saisie_Nomfic->setText(QStringLiteral("vide"));
    f.Btn_Concatener->click();
    EXPECT_TRUE(vus().isEmpty());
    EXPECT_TRUE(QFile::exists(fn_Carton(QStringLiteral("vide.dat"))));
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("vide.dat"))), QByteArray());
}

TEST_F(FenêtreRéunir, UnFichierExistantNEstÉcraséQueSurOui) {
    const QByteArray ancien = fn_OctetsTest(fn_LignesTest(50, 52));
    Écris_Octets(fn_Carton(QStringLiteral("tout.dat")), ancien);
    Écris_Octets(fn_Carton(QStringLiteral("a.dat")), fn_OctetsTest(fn_LignesTest(1, 3)));
    Écris_Octets(fn_Carton(QStringLiteral("b.dat")), fn_OctetsTest(fn_LignesTest(4, 5)));
    reunir f;
    Choisis(f, {QStringLiteral("a.dat")});
    f.Saisie_Nomfic->setText(QStringLiteral("tout"));
    // No and Cancel must come to the same thing: the question is asked again at the next click and
    // tout.dat keeps its old cards.
    for (Réponse r : {Réponse::Non, Réponse::Annuler}) {
        G_MessagesTest().Vide();
        Réponds({r});
        f.Btn_Concatener->click();
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].texte, QStringLiteral("Le fichier tout existe déjà. Voulez-vous continuer et l'écraser ?"));
        EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
        EXPECT_EQ(vus()[0].boutons, Boutons::OuiNonAnnuler);
        EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("tout.dat"))), ancien);
    }
    // Another name: the lines gathered before are written.
    G_MessagesTest().Vide();
    f.Saisie_Nomfic->setText(QStringLiteral("autre"));
    f.Btn_Concatener->click();
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("autre.dat"))), fn_OctetsTest(fn_LignesTest(1, 3)));
    // Another selection is gathered anew, not the files of the first click.
    Choisis(f, {QStringLiteral("a.dat"), QStringLiteral("b.dat")});
    f.Saisie_Nomfic->setText(QStringLiteral("tout"));
    Réponds({Réponse::Oui});
    f.Btn_Concatener->click();
    // 0001 to 0005 alone: the old 0050 to 0052 are replaced, not merged in.
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("tout.dat"))), fn_OctetsTest(fn_LignesTest(1, 5)));
}

// a.dat is both an input and the output. The inputs have to be read in full before the output is
// written, or cards 0008 to 0010, held by a.dat alone, would be lost.
TEST_F(FenêtreRéunir, LaRéunionPeutRemplacerUnDesFichiersRéunis) {
    Écris_Octets(fn_Carton(QStringLiteral("a.dat")), fn_OctetsTest(fn_LignesTest(6, 10)));
    Écris_Octets(fn_Carton(QStringLiteral("b.dat")), fn_OctetsTest(fn_LignesTest(1, 7)));
    reunir f;
    Choisis(f, {QStringLiteral("a.dat"), QStringLiteral("b.dat")});
    f.Saisie_Nomfic->setText(QStringLiteral("a.dat"));
    Réponds({Réponse::Oui});
    f.Btn_Concatener->click();
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("a.dat"))), fn_OctetsTest(fn_LignesTest(1, 10)));
    EXPECT_EQ(fn_Doubles(f), (QStringList{"0006 b.dat", "0007 b.dat"}));
}

TEST_F(FenêtreRéunir, UnFichierIlliblePasUneCarteOuUneSortieProtégéeNÉcritRien) {
    // Two cells after the number make a broken card and stop the merge, unlike the empty line and
    // the bare number skipped in an earlier test.
    const QByteArray casse = fn_OctetsTest(fn_LignesTest(1, 2)) + "0003 03 00\r\n";
    Écris_Octets(fn_Carton(QStringLiteral("a.dat")), fn_OctetsTest(fn_LignesTest(10, 12)));
    Écris_Octets(fn_Carton(QStringLiteral("casse.dat")), casse);
    {
        reunir f;
        Choisis(f, {QStringLiteral("a.dat"), QStringLiteral("casse.dat")});
        f.Saisie_Nomfic->setText(QStringLiteral("tout"));
        f.Btn_Concatener->click();
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].icône, Icône::Erreur);
        EXPECT_EQ(vus()[0].texte, QStringLiteral("La ligne 3 du fichier ") + fn_Carton(QStringLiteral("casse.dat")) +
                                      QStringLiteral(" n'est pas une ligne de carte :\r\n« 0003 03 00 »\r\nLa réunion "
                                                     "n'a pas été faite : corrigez cette ligne avec un éditeur de "
                                                     "texte, puis recommencez."));
        // a.dat was valid and came first, yet its cards are not written: one bad line cancels the
        // output as a whole.
        EXPECT_FALSE(QFile::exists(fn_Carton(QStringLiteral("tout.dat"))));
        EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("casse.dat"))), casse);
    }
    const QByteArray ancien = fn_OctetsTest(fn_LignesTest(50, 52));
    Écris_Octets(fn_Carton(QStringLiteral("tout.dat")), ancien);
    FichierProtégé protection(fn_Carton(QStringLiteral("tout.dat")));
    // Without a working protection the overwrite would succeed, so the rest is skipped; the
    // unreadable input has been checked already.
    if (!protection.fn_Active()) GTEST_SKIP() << "impossible de protéger un fichier ici";
    G_MessagesTest().Vide();
    reunir f;
    Choisis(f, {QStringLiteral("a.dat")});
    f.Saisie_Nomfic->setText(QStringLiteral("tout"));
    // tout.dat exists, so the question must be answered Yes before the write is tried: entry 0 is
    // that question and entry 1 the failure.
    Réponds({Réponse::Oui});
    f.Btn_Concatener->click();
    ASSERT_EQ(vus().size(), 2);
    EXPECT_EQ(vus()[1].icône, Icône::Erreur);
    EXPECT_TRUE(vus()[1].texte.contains(QStringLiteral("n'a pas pu être enregistré"))) << vus()[1].texte.toStdString();
    // The old cards 0050 to 0052 are intact, so the failed write did not empty the file first.
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("tout.dat"))), ancien);
    EXPECT_NE(f.etiqu_déroulement->text(), QStringLiteral("Terminé"));
}

// The merge leaves three refusals on display, so the layout is measured with its list filled and
// its print button live.
TEST_F(FenêtreRéunir, LaFenêtreSeVoitEnEntier) {
    Écris_Octets(fn_Carton(QStringLiteral("A.dat")), fn_OctetsTest(fn_LignesTest(1, 10)));
    Écris_Octets(fn_Carton(QStringLiteral("B.dat")), fn_OctetsTest(fn_LignesB(8, 15)));
    reunir f;
    f.show();
    Choisis(f, {QStringLiteral("A.dat"), QStringLiteral("B.dat")});
    f.Saisie_Nomfic->setText(QStringLiteral("tout"));
    f.Btn_Concatener->click();
    // Direct children only, because their geometry() is in the window's own coordinates, the same
    // as f.rect().
    for (QWidget* w : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(f.rect().contains(w->geometry())) << w->objectName().toStdString();
}
