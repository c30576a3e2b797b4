// The Saisie_manuelle window driven offscreen: creating or choosing a file, quick entry from cell to
// cell, the colour check, showing, replacing and appending cards, refusals, and the merge window it opens.
#include "cards/Saisie_manuelle.h"

#include "app/loto.h"
#include "cards/reunir.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/texte.h"
#include "tests/cards/protection.h"
#include "tests/cards/series_test.h"
#include "tests/support/accessibilite.h"
#include "tests/support/disposition.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the entry window like an operator: open a file by creating or clicking it, fill 27 cells,
// save, and compare the file byte for byte. A saved card is a four-character number followed by 27
// two-digit cells; a number already in the file has its line replaced in place, a new one is
// appended. Opening comes first, since cells and numbers stay disabled until then. Tests that
// follow the focus activate the window beforehand, because quick entry and the colour check both
// depend on it. Modal windows are answered from a timer set before the click.
const QString k_Titre = QStringLiteral("Quinola - Saisie manuelle d'une série existante");
// Text colours the check leaves in a cell: dark blue for accepted or unchecked, dark red for above
// the column's range, dark magenta for below it.
const QColor k_BleuFoncé(0, 0, 128), k_RougeFoncé(128, 0, 0), k_MagentaFoncé(128, 0, 128);
// Cell backgrounds: light cyan marks a "00", an empty place on the card, and white the other cases
// tested here.
const QColor k_Blanc(255, 255, 255), k_CyanClair(0, 255, 255);

// The 27 cells of a valid card, column by column.
const char* const k_Cases[27] = {"03", "00", "08", "00", "14", "17", "25", "27", "00", "00", "00", "36", "41", "00",
                                 "00", "00", "55", "59", "62", "00", "66", "00", "73", "00", "80", "88", "00"};
// The same 27 cells as k_Cases, in the form they take in a file. The leading space lets a
// four-digit number be put straight in front: 4 + 27 x 3 = 85 characters. The two constants have
// to be changed together, as one is typed and the other expected.
const QString k_FinExemple =
    QStringLiteral(" 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00");

class FenêtreSaisie : public DossierProgramme {
protected:
    QString fn_Carton(const QString& nom) const { return G_CheminCartons + nom; }
    const QList<MessageVu>& vus() const { return G_MessagesTest().vus; }
    void Réponds(std::initializer_list<Réponse> r) {
        for (Réponse x : r) G_MessagesTest().réponses.enqueue(x);
    }
    // Sets the current item before raising itemClicked, as a real click would, so that code
    // reading either one sees the same entry.
    static void Clique(QListWidget* liste, const QString& texte) {
        const auto trouvés = liste->findItems(texte, Qt::MatchExactly);
        ASSERT_FALSE(trouvés.isEmpty()) << texte.toStdString();
        liste->setCurrentItem(trouvés.first());
        emit liste->itemClicked(trouvés.first());
    }
    static QStringList fn_Entrées(const QListWidget* liste) {
        QStringList e;
        for (int i = 0; i < liste->count(); ++i) e << liste->item(i)->text();
        return e;
    }
    // Shown and active, so that the focus moves as the operator sees it.
    static void Montre(Saisie_manuelle& f) { ASSERT_TRUE(fn_MontreActive(f)); }
    static QColor fn_Fond(const QLineEdit* c) { return c->palette().color(QPalette::Base); }
    static QColor fn_Texte(const QLineEdit* c) { return c->palette().color(QPalette::Text); }
};

}  // namespace

TEST_F(FenêtreSaisie, ÉtatInitialDesContrôles) {
    Écris_Octets(fn_Carton(QStringLiteral("b.dat")), fn_OctetsTest(fn_LignesTest(1, 2)));
    Écris_Octets(fn_Carton(QStringLiteral("a.dat")), "");
    // Not a ".dat" file: it must be missing from the list checked below.
    Écris_Octets(fn_Carton(QStringLiteral("notes.txt")), "x\r\n");
    Saisie_manuelle f;
    EXPECT_EQ(f.windowTitle(), k_Titre);
    EXPECT_TRUE(f.isModal());
    const struct {
        QWidget* contrôle;
        const char* texte;
    } textes[] = {
        {f.etiq[0], "Entrez le nom du fichier à créer :"},
        {f.Label1, "OU choisissez un fichier à modifier ou compléter :"},
        {f.etiq[1], "N° de carte :"},
        {f.Label2,
         "Saisie rapide : le passage d'une case à l'autre est automatique (saisissez à chaque fois 2 chiffres, par "
         "exemple 07 au lieu de 7). Saisissez 00 pour une case vide. La saisie se fait colonne par colonne (unités "
         "puis dizaines, vingtaines etc.)"},
        {f.etiq[10],
         "Si vous vous êtes partagé le travail de saisie, vous pouvez réunir tous les fichiers en un seul."},
        {f.coche_vérification, "Vérifier la conformité de la saisie"},
        {f.btn_CréerFichier, "<- &Créer"},
        {f.btn_CréerNouvelle, "&Nouvelle carte"},
        {f.btn_Enregistrer, "Enregistre&r"},
        {f.btn_EnregistrerNouvelle, "&Enregistrer puis nouvelle"},
        {f.Btn_Concatener, "Ré&unir plusieurs fichiers en un seul"},
    };
    // Labels, a check box and buttons share one table as plain QWidget pointers; their captions
    // are read through the "text" property, which these classes have in common.
    for (const auto& t : textes) EXPECT_EQ(t.contrôle->property("text").toString(), QString::fromUtf8(t.texte));
    EXPECT_EQ(f.btn_CréerNouvelle->toolTip(),
              QStringLiteral("Affiche une grille vide suite à une modification par exemple."));
    EXPECT_EQ(f.btn_Enregistrer->toolTip(), QStringLiteral("Enregistre une modification de carte"));
    EXPECT_EQ(f.btn_EnregistrerNouvelle->toolTip(),
              QStringLiteral("En mode saisie rapide, enregistre la précédente et affiche une carte vide"));
    EXPECT_EQ(fn_Entrées(f.Liste_Fichiers), (QStringList{"a.dat", "b.dat"}));
    EXPECT_TRUE(f.Liste_Fichiers->isEnabled());
    EXPECT_TRUE(f.coche_vérification->isChecked());
    EXPECT_TRUE(f.Btn_Concatener->isEnabled());
    for (QWidget* w :
         std::initializer_list<QWidget*>{f.btn_CréerFichier, f.Saisie_NuméroCarte, f.Liste_numéros, f.btn_CréerNouvelle,
                                         f.btn_Enregistrer, f.btn_EnregistrerNouvelle})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Object names count from 1 and the array from 0: Saisie_Case_1 has to be Saisie_Case[0]. The
    // other tests rely on this to go from a cell number to its widget.
    for (int k = 1; k <= 27; ++k) {
        QLineEdit* c = f.findChild<QLineEdit*>(QStringLiteral("Saisie_Case_%1").arg(k));
        ASSERT_EQ(c, f.Saisie_Case[static_cast<std::size_t>(k - 1)]);
        EXPECT_FALSE(c->isEnabled());
        EXPECT_EQ(c->maxLength(), 2);
    }
    // Cells on screen like the card: cell 2 below cell 1, cell 4 right of cell 1.
    EXPECT_GT(f.Saisie_Case[1]->y(), f.Saisie_Case[0]->y());
    EXPECT_EQ(f.Saisie_Case[1]->x(), f.Saisie_Case[0]->x());
    EXPECT_GT(f.Saisie_Case[3]->x(), f.Saisie_Case[0]->x());
    EXPECT_EQ(f.Saisie_Case[3]->y(), f.Saisie_Case[0]->y());
    int vérifiés = 0;
    const QStringList sansNom = fn_ContrôlesSansNom(f, vérifiés);
    EXPECT_TRUE(sansNom.isEmpty()) << sansNom.join(QStringLiteral(", ")).toStdString();
    // The helper counts what it visits. The 27 cells alone do not reach the mark, so a walk that
    // missed the rest would fail instead of passing with nothing to report.
    EXPECT_GT(vérifiés, 27);

    f.Saisie_Nomfic->setText(QStringLiteral("  "));
    EXPECT_FALSE(f.btn_CréerFichier->isEnabled());
    f.Saisie_Nomfic->setText(QStringLiteral("loto"));
    EXPECT_TRUE(f.btn_CréerFichier->isEnabled());
    f.Saisie_Nomfic->clear();
    EXPECT_TRUE(f.btn_CréerFichier->isEnabled()) << "not disabled again when the name is erased";
}

TEST_F(FenêtreSaisie, CréerUnFichierLOuvreAvecLeNuméro0001) {
    Saisie_manuelle f;
    // Surrounding spaces are dropped from the name, but its ".dat" is taken as part of it, unlike
    // in the merge window, which would not add a second one.
    f.Saisie_Nomfic->setText(QStringLiteral(" Kermesse.dat "));
    f.btn_CréerFichier->click();
    EXPECT_TRUE(vus().isEmpty());
    const QString chemin = fn_Carton(QStringLiteral("Kermesse.dat.dat"));  // ".dat" is always added
    EXPECT_EQ(f.fn_Chemin(), chemin);
    EXPECT_TRUE(QFile::exists(chemin));
    EXPECT_EQ(fn_Octets(chemin), QByteArray());
    EXPECT_EQ(f.Saisie_NuméroCarte->text(), QStringLiteral("0001"));
    EXPECT_FALSE(f.btn_CréerFichier->isEnabled());
    EXPECT_FALSE(f.Liste_Fichiers->isEnabled());
    EXPECT_TRUE(f.Liste_numéros->isEnabled());
    EXPECT_TRUE(f.Saisie_NuméroCarte->isEnabled());
    EXPECT_TRUE(f.btn_CréerNouvelle->isEnabled());
    for (QLineEdit* c : f.Saisie_Case) EXPECT_TRUE(c->isEnabled());
    EXPECT_EQ(f.Liste_Fichiers->currentItem()->text(), QStringLiteral("Kermesse.dat.dat"));
}

TEST_F(FenêtreSaisie, UnNomExistantDemandeSIlFautLeCompléter) {
    const QByteArray octets = fn_OctetsTest(fn_LignesTest(1, 10));
    Écris_Octets(fn_Carton(QStringLiteral("serie.dat")), octets);
    {
        Saisie_manuelle f;
        f.Saisie_Nomfic->setText(QStringLiteral("serie"));
        // No answer is queued, and the test port's reply then counts as a refusal.
        f.Crée_Fichier();  // No
        ASSERT_EQ(vus().size(), 2);
        EXPECT_EQ(vus()[0].titre, k_Titre);
        EXPECT_EQ(vus()[0].texte, QStringLiteral("Un fichier de même nom existe déjà, voulez vous le compléter ?"));
        EXPECT_EQ(vus()[0].icône, Icône::Question);
        EXPECT_EQ(vus()[0].boutons, Boutons::OuiNon);
        EXPECT_EQ(vus()[1].texte, QStringLiteral("Entrez un autre nom de fichier."));
        EXPECT_EQ(vus()[1].icône, Icône::Information);
        // An empty path is how the window says that no file is open, so the operator can still
        // choose another name or an entry of the list.
        EXPECT_TRUE(f.fn_Chemin().isEmpty());
        EXPECT_TRUE(f.Liste_Fichiers->isEnabled());
    }
    G_MessagesTest().Vide();
    Saisie_manuelle f;
    f.Saisie_Nomfic->setText(QStringLiteral("serie"));
    Réponds({Réponse::Oui});
    f.Crée_Fichier();
    EXPECT_EQ(vus().size(), 1);
    // Ten cards are in the file, so the next number offered is 0011; opening it writes nothing.
    EXPECT_EQ(f.Saisie_NuméroCarte->text(), QStringLiteral("0011"));
    EXPECT_EQ(f.Liste_numéros->count(), 10);
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("serie.dat"))), octets);
}

TEST_F(FenêtreSaisie, UnNomAvecUnSéparateurEstRefusé) {
    // A step up, a subfolder and a backslash. The last is refused whatever the platform, even
    // where it is a legal character in a file name.
    for (const char* nom : {"../dehors", "sous/dossier", "a\\b"}) {
        G_MessagesTest().Vide();
        Saisie_manuelle f;
        f.Saisie_Nomfic->setText(QString::fromUtf8(nom));
        f.btn_CréerFichier->click();
        ASSERT_EQ(vus().size(), 1) << nom;
        EXPECT_EQ(vus()[0].texte, k_MessageNomDeFichier);
        EXPECT_EQ(vus()[0].titre, k_Titre);
        EXPECT_TRUE(f.fn_Chemin().isEmpty());
    }
    // Looks where "../dehors" would have landed, as the card folder alone would not show a file
    // written above it.
    EXPECT_FALSE(QFile::exists(fn_Chemin(QStringLiteral("dehors.dat"))));
    EXPECT_TRUE(QDir(G_CheminCartons).entryList(QDir::Files).isEmpty());
}

TEST_F(FenêtreSaisie, LaSaisieRapideVaDeCaseEnCaseEtEntréeEnregistre) {
    Saisie_manuelle f;
    // Focus needs an active window; without it focusWidget() is null and the first check fails.
    Montre(f);
    f.Saisie_Nomfic->setText(QStringLiteral("rapide"));
    f.btn_CréerFichier->click();
    ASSERT_EQ(QApplication::focusWidget(), f.Saisie_Case[0]);
    for (int k = 1; k <= 27; ++k) {
        // Checked before typing so that a wrong jump is reported with its cell, and ASSERT_ stops
        // before digits go into another widget.
        ASSERT_EQ(QApplication::focusWidget(), f.Saisie_Case[static_cast<std::size_t>(k - 1)]) << "case " << k;
        // No Tab is sent: the second digit is what moves the focus on.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(k_Cases[k - 1]));
    }
    // Cell 27 has no successor, so the focus goes to the save button and Return finishes the card
    // without the mouse.
    EXPECT_EQ(QApplication::focusWidget(), f.btn_EnregistrerNouvelle);
    EXPECT_TRUE(f.btn_EnregistrerNouvelle->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(vus().isEmpty());
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("rapide.dat"))),
              (QStringLiteral("0001") + k_FinExemple + CRLF).toLatin1());
    EXPECT_EQ(f.Saisie_NuméroCarte->text(), QStringLiteral("0002"));
    for (QLineEdit* c : f.Saisie_Case) EXPECT_EQ(c->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f.Saisie_Case[0]);
    EXPECT_EQ(fn_Entrées(f.Liste_numéros), QStringList{"0001"});
    EXPECT_FALSE(f.btn_EnregistrerNouvelle->isEnabled());

    // A second card, and the next number again.
    for (int k = 1; k <= 27; ++k) QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(k_Cases[k - 1]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(fn_LisLignes(fn_Carton(QStringLiteral("rapide.dat")))->size(), 2);
    EXPECT_EQ(f.Saisie_NuméroCarte->text(), QStringLiteral("0003"));
}

TEST_F(FenêtreSaisie, SeulsLesChiffresEntrentDansUneCase) {
    Saisie_manuelle f;
    Montre(f);
    f.Saisie_Nomfic->setText(QStringLiteral("touches"));
    f.btn_CréerFichier->click();
    QLineEdit* c = f.Saisie_Case[4];
    c->setFocus();
    QTest::keyClicks(c, QStringLiteral("a- ."));
    // Return must leave the focus in the unfinished cell, though a dialog would normally pass the
    // key to its default button.
    QTest::keyClick(c, Qt::Key_Return);
    EXPECT_EQ(c->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), c);
    QTest::keyClicks(c, QStringLiteral("4"));
    QTest::keyClick(c, Qt::Key_Backspace);
    // Backspace gets through the digit filter, so the 4 is gone; x is dropped and 1 stays alone.
    QTest::keyClicks(c, QStringLiteral("x1"));
    EXPECT_EQ(c->text(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), c) << "one digit: the cell keeps the focus";
}

TEST_F(FenêtreSaisie, LaVérificationColoreEtBipeSansRienRefuser) {
    Saisie_manuelle f;
    int bips = 0;
    f.Bip = [&] { ++bips; };
    Montre(f);
    f.Saisie_Nomfic->setText(QStringLiteral("couleurs"));
    f.btn_CréerFichier->click();
    // A row gives a cell counted from 1, what is typed and what leaving the cell must produce.
    // Three cells make a column, so column = (k - 1) / 3 + 1: cell 25 is in column 9, which goes
    // up to 90, cell 4 in column 2 and cell 7 in column 3.
    const struct {
        int k;
        const char* texte;
        QColor couleur, fond;
        int bips;
    } cas[] = {
        {25, "95", k_RougeFoncé, k_Blanc, 1},  // column 9, above 90
        {26, "90", k_BleuFoncé, k_Blanc, 0},  // 90 belongs to column 9
        {4, "05", k_MagentaFoncé, k_Blanc, 1},  // column 2, below 10
        {1, "10", k_RougeFoncé, k_Blanc, 1},  // column 1 ends at 9
        {7, "25", k_BleuFoncé, k_Blanc, 0},    {8, "00", k_BleuFoncé, k_CyanClair, 0},  // not tested
    };
    for (const auto& c : cas) {
        bips = 0;
        QLineEdit* cellule = f.Saisie_Case[static_cast<std::size_t>(c.k - 1)];
        cellule->setFocus();
        cellule->setText(QString::fromLatin1(c.texte));
        // Cell 24 is in none of the rows above, so going there really takes the focus away from
        // the tested cell.
        f.Saisie_Case[23]->setFocus();  // leaving the cell checks it
        if (c.k == 24) f.Saisie_Case[22]->setFocus();
        EXPECT_EQ(fn_Texte(cellule), c.couleur) << c.texte << " en case " << c.k;
        EXPECT_EQ(fn_Fond(cellule), c.fond) << c.texte;
        EXPECT_EQ(bips, c.bips) << c.texte;
    }
    // Corrected, 95 becomes 90: accepted again.
    f.Saisie_Case[24]->setFocus();
    // The column check looks at one cell at a time, so a 90 here passes although cell 26 already
    // holds 90; that pair is what the save refuses further down.
    f.Saisie_Case[24]->setText(QStringLiteral("90"));
    f.Saisie_Case[0]->setFocus();
    EXPECT_EQ(fn_Texte(f.Saisie_Case[24]), k_BleuFoncé);

    // Without the check, nothing is coloured and the columns are not checked; what no card can hold is
    // still refused when saving, naming the cell: a number above 90, a number typed twice.
    f.coche_vérification->setChecked(false);
    bips = 0;
    f.Saisie_Case[2]->setFocus();
    f.Saisie_Case[2]->setText(QStringLiteral("99"));
    f.Saisie_Case[0]->setFocus();
    EXPECT_EQ(fn_Texte(f.Saisie_Case[2]), k_BleuFoncé);
    EXPECT_EQ(bips, 0);
    const QString carton = fn_Carton(QStringLiteral("couleurs.dat"));
    EXPECT_FALSE(f.Enregistre());
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte,
              QStringLiteral("La case 3 contient 99 : une carte ne porte que des numéros de 1 à 90. Corrigez-la avant "
                             "d'enregistrer la carte."));
    EXPECT_EQ(QApplication::focusWidget(), f.Saisie_Case[2]);
    // 29 is outside column 1, but within 1 to 90, and with the check off that is enough.
    f.Saisie_Case[2]->setText(QStringLiteral("29"));
    EXPECT_FALSE(f.Enregistre());  // 90 in cells 25 and 26
    EXPECT_EQ(G_MessagesTest().vus.last().texte,
              QStringLiteral("Le numéro 90 est tapé deux fois, dans les cases 25 et 26 : une carte ne porte chaque "
                             "numéro qu'une fois. Corrigez la case 26 avant d'enregistrer la carte."));
    EXPECT_EQ(G_MessagesTest().vus.last().icône, Icône::Avertissement);
    EXPECT_EQ(QApplication::focusWidget(), f.Saisie_Case[25]);
    EXPECT_EQ(fn_Octets(carton), QByteArray()) << "nothing saved";
    f.Saisie_Case[25]->setText(QStringLiteral("89"));
    EXPECT_TRUE(f.Enregistre());
    const QString ligne = fn_LisLignes(carton)->value(0);
    // Cell k starts at 3k + 2, after the four-digit number and a space per cell: 11 for cell 3, 14
    // for cell 4. The 05 that turned magenta is saved as typed.
    EXPECT_EQ(ligne.mid(3 * 3 + 2, 2), QStringLiteral("29"));
    EXPECT_EQ(ligne.mid(3 * 4 + 2, 2), QStringLiteral("05"));
}

TEST_F(FenêtreSaisie, MontrerPuisCorrigerUneCarteLaRemplaceÀSaPlace) {
    QStringList lignes = fn_LignesTest(1, 10);
    // With 0000 in front, card n sits at index n of lignes, which the expected lines below rely
    // on. It also shows that zero is a usable number.
    lignes.prepend(QStringLiteral("0000") + k_FinExemple);
    Écris_Octets(fn_Carton(QStringLiteral("serie.dat")), fn_OctetsTest(lignes));
    Saisie_manuelle f;
    Clique(f.Liste_Fichiers, QStringLiteral("serie.dat"));
    EXPECT_EQ(fn_Entrées(f.Liste_numéros).first(), QStringLiteral("0000"));
    // The next number follows the highest, 0010, and not the count of 11 lines, which would give
    // 0012.
    EXPECT_EQ(f.Saisie_NuméroCarte->text(), QStringLiteral("0011"));

    Clique(f.Liste_numéros, QStringLiteral("0000"));
    EXPECT_EQ(f.Saisie_NuméroCarte->text(), QStringLiteral("0000"));
    for (int k = 1; k <= 27; ++k) {
        QLineEdit* c = f.Saisie_Case[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(c->text(), QString::fromLatin1(k_Cases[k - 1])) << k;
        // Showing a card colours its "00" cells straight away, without waiting for the focus to
        // leave them.
        EXPECT_EQ(fn_Fond(c), c->text() == QStringLiteral("00") ? k_CyanClair : k_Blanc) << k;
    }
    EXPECT_TRUE(f.btn_Enregistrer->isEnabled());
    EXPECT_TRUE(f.btn_EnregistrerNouvelle->isEnabled());
    EXPECT_TRUE(f.btn_CréerNouvelle->isEnabled());

    // Card 0005 corrected: its line changes in place, the file keeps its order and length.
    Clique(f.Liste_numéros, QStringLiteral("0005"));
    f.Saisie_Case[0]->setText(QStringLiteral("09"));
    f.btn_Enregistrer->click();
    EXPECT_TRUE(vus().isEmpty());
    QStringList attendu = lignes;
    // "0005 09" covers the first seven characters, number and cell 1, and mid(7) brings the rest
    // of the old line.
    attendu[5] = QStringLiteral("0005 09") + lignes[5].mid(7);
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("serie.dat"))), fn_OctetsTest(attendu));
    EXPECT_EQ(f.Liste_numéros->currentItem()->text(), QStringLiteral("0005"));

    // A new number typed over the shown one: appended, then replaced when saved again.
    f.Saisie_NuméroCarte->setText(QStringLiteral("0011"));
    f.btn_Enregistrer->click();
    f.Saisie_Case[1]->setText(QStringLiteral("02"));
    f.btn_Enregistrer->click();
    // One line for two saves: the first appended 0011 with the cells of 0005 still on screen, the
    // second replaced it. Ten characters cover the number and two cells, hence mid(10).
    attendu << QStringLiteral("0011 09 02") + lignes[5].mid(10);
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("serie.dat"))), fn_OctetsTest(attendu));

    // A number shortened by hand: two spaces and 12, at the end of the file.
    f.Saisie_NuméroCarte->setText(QStringLiteral("12"));
    f.btn_Enregistrer->click();
    // Padding to four characters keeps the cells at the same positions as in the other lines.
    attendu << QStringLiteral("  12 09 02") + lignes[5].mid(10);
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("serie.dat"))), fn_OctetsTest(attendu));
    EXPECT_EQ(fn_Entrées(f.Liste_numéros).last(), QStringLiteral("  12"));

    f.btn_CréerNouvelle->click();
    // "  12" is read as 12 despite its spaces, so 0013 follows.
    EXPECT_EQ(f.Saisie_NuméroCarte->text(), QStringLiteral("0013"));
    EXPECT_TRUE(f.Liste_numéros->selectedItems().isEmpty());
    for (QLineEdit* c : f.Saisie_Case) {
        EXPECT_EQ(c->text(), QString());
        EXPECT_EQ(fn_Fond(c), k_Blanc);
        EXPECT_EQ(fn_Texte(c), k_BleuFoncé);
    }
    for (QPushButton* b : {f.btn_Enregistrer, f.btn_EnregistrerNouvelle, f.btn_CréerNouvelle})
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(FenêtreSaisie, LesRefusLaissentLeFichierTelQuel) {
    const QByteArray casse = fn_OctetsTest(fn_LignesTest(1, 4)) + "0005 oups\r\n";
    Écris_Octets(fn_Carton(QStringLiteral("casse.dat")), casse);
    {
        Saisie_manuelle f;
        Clique(f.Liste_Fichiers, QStringLiteral("casse.dat"));
        Clique(f.Liste_numéros, QStringLiteral("0002"));
        f.btn_Enregistrer->click();
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].titre, k_Titre);
        EXPECT_EQ(vus()[0].icône, Icône::Erreur);
        EXPECT_TRUE(vus()[0].texte.startsWith(QStringLiteral("La ligne 5 du fichier ") + fn_Carton("casse.dat")))
            << vus()[0].texte.toStdString();
        EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("casse.dat"))), casse);

        // No number: nothing saved.
        G_MessagesTest().Vide();
        // An emptied number is not replaced by a default: the save asks for it and stops.
        f.Saisie_NuméroCarte->clear();
        f.btn_Enregistrer->click();
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].texte, QStringLiteral("Entrez le numéro de la carte (de 0 à 9999) avant de l'enregistrer."));
        EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("casse.dat"))), casse);
    }

    G_MessagesTest().Vide();
    const QByteArray octets = fn_OctetsTest(fn_LignesTest(1, 10));
    Écris_Octets(fn_Carton(QStringLiteral("garde.dat")), octets);
    FichierProtégé protection(fn_Carton(QStringLiteral("garde.dat")));
    if (!protection.fn_Active()) GTEST_SKIP() << "impossible de protéger un fichier ici";
    Saisie_manuelle f;
    Clique(f.Liste_Fichiers, QStringLiteral("garde.dat"));
    // 0005 is replaced inside the file, 0010 is its last line and 0011 would be appended, so both
    // ways of writing meet the protection.
    for (const char* numéro : {"0005", "0010", "0011"}) {
        G_MessagesTest().Vide();
        // Brings back the cells of 0005 on each pass, so a complete card is on screen before the
        // number is changed.
        Clique(f.Liste_numéros, QStringLiteral("0005"));
        f.Saisie_NuméroCarte->setText(QString::fromLatin1(numéro));
        f.btn_EnregistrerNouvelle->click();
        ASSERT_EQ(vus().size(), 1) << numéro;
        EXPECT_EQ(vus()[0].icône, Icône::Erreur);
        // Replaced in place or appended at the end: the message says which write failed, and why.
        EXPECT_TRUE(vus()[0].texte.contains(QStringLiteral("n'a pas pu être enregistré")) ||
                    vus()[0].texte.contains(QStringLiteral("n'a pas pu être complété")))
            << vus()[0].texte.toStdString();
        EXPECT_TRUE(vus()[0].texte.contains(QStringLiteral("protégé"))) << vus()[0].texte.toStdString();
        EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("garde.dat"))), octets) << numéro;
        EXPECT_EQ(f.Saisie_NuméroCarte->text(), QString::fromLatin1(numéro)) << "the card typed stays on screen";
    }
}

TEST_F(FenêtreSaisie, LeBoutonRéunirOuvreLaFenêtreQuiActualiseLaListe) {
    Écris_Octets(fn_Carton(QStringLiteral("a.dat")), fn_OctetsTest(fn_LignesTest(1, 3)));
    Saisie_manuelle f;
    f.show();
    QString titre;
    bool modale = false;
    // Has to be set before the click: the merge window is modal and click() does not return until
    // it closes, so the lambda runs inside that wait. The locals it captures by reference stay
    // alive meanwhile.
    QTimer::singleShot(0, [&] {
        auto* r = dynamic_cast<reunir*>(QApplication::activeModalWidget());
        if (!r) return;
        titre = r->windowTitle();
        modale = r->isModal();
        r->Saisie_Nomfic->setText(QStringLiteral("tout"));
        r->Liste_Fichiers->item(0)->setSelected(true);
        r->Btn_Concatener->click();
        r->reject();
    });
    f.Btn_Concatener->click();
    EXPECT_EQ(titre, QStringLiteral("Quinola - Concaténation de fichiers"));
    EXPECT_TRUE(modale);
    // tout.dat was written by the other window, so this list has been read again since.
    EXPECT_EQ(fn_Entrées(f.Liste_Fichiers), (QStringList{"a.dat", "tout.dat"}));
}

TEST_F(FenêtreSaisie, LesBoutonsDuMenuOuvrentLesFenêtresEnModal) {
    loto menu;
    menu.show();
    for (QPushButton* bouton : {menu.btn_SaisieManuelle, menu.btn_RetirerInvendus}) {
        QString titre;
        bool modale = false;
        // Armed on each pass, because a single-shot timer serves one click. QDialog is enough to
        // read the title and close either window.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                titre = d->windowTitle();
                modale = d->isModal();
                d->reject();
            }
        });
        bouton->click();
        EXPECT_TRUE(modale) << bouton->objectName().toStdString();
        EXPECT_EQ(titre,
                  bouton == menu.btn_SaisieManuelle ? k_Titre : QStringLiteral("Quinola - Retirer les invendus"));
    }
    EXPECT_TRUE(vus().isEmpty()) << "no more « pas encore installée »";
}

TEST_F(FenêtreSaisie, LaFenêtreSeVoitEnEntier) {
    Écris_Octets(fn_Carton(QStringLiteral("Kermesse 2026.dat")), fn_OctetsTest(fn_LignesTest(1, 3)));
    Saisie_manuelle f;
    f.show();
    // A file and a card are opened first, so that the numbers list and the 27 cells are measured
    // filled.
    Clique(f.Liste_Fichiers, QStringLiteral("Kermesse 2026.dat"));
    Clique(f.Liste_numéros, QStringLiteral("0002"));
    // Direct children have geometry() in the window's coordinates, which f.rect() shares; a nested
    // widget would not compare.
    for (QWidget* w : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(f.rect().contains(w->geometry())) << w->objectName().toStdString();
}
