// The Retirer_Invendus window driven offscreen: choosing a card file, removing and keeping cards with
// the list model, undo, saving the sold cards beside the card file, reopening a series already sorted,
// and the refusals.
#include "cards/Retirer_Invendus.h"

#include "common/installation.h"
#include "common/texte.h"
#include "tests/cards/protection.h"
#include "tests/cards/series_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Runs the real window on card files written beforehand and judges it by what it shows, the
// messages it raises and the bytes it leaves on disk. The fixture's helpers stand in for the
// operator: they pick a file, set the selection and read the list back in row order. A scenario
// writes its files, builds the window, picks a file, selects, clicks and compares. Messages pile
// up in G_MessagesTest().vus, so a count holds from the last Vide() on. Once a file has loaded,
// the file list is locked, which is why working on it again takes a new window.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString k_Titre = QStringLiteral("Quinola - Retirer les invendus");

class FenêtreInvendus : public DossierProgramme {
protected:
    QString fn_Carton(const QString& nom) const { return G_CheminCartons + nom; }
    const QList<MessageVu>& vus() const { return G_MessagesTest().vus; }
    static void Choisis_Fichier(Retirer_Invendus& f, const QString& nom) {
        const auto trouvés = f.Liste_Fichiers->findItems(nom, Qt::MatchExactly);
        // Guards first() against an empty result. In a void helper ASSERT_ leaves just the helper,
        // so the test itself goes on after the failure.
        ASSERT_FALSE(trouvés.isEmpty()) << nom.toStdString();
        emit f.Liste_Fichiers->itemClicked(trouvés.first());
    }
    // Selects the entries as Ctrl-clicks would.
    static void Sélectionne(Retirer_Invendus& f, std::initializer_list<int> numéros) {
        // Makes a call replace the previous selection: {2, 5, 6, 7, 19} followed by {6} leaves
        // 0006 alone selected.
        f.Liste_existantes->clearSelection();
        for (int n : numéros) {
            // Entries are found by their displayed text, so 3 is looked up as "0003". The search
            // starts at row 0 because MatchExactly without a wrap flag does not return to the rows
            // above its start.
            const QModelIndexList trouvés = f.fn_Liste().match(f.fn_Liste().index(0), Qt::DisplayRole,
                                                               fn_NuméroQuatreChiffres(n), 1, Qt::MatchExactly);
            ASSERT_FALSE(trouvés.isEmpty()) << n;
            // Select adds to what is already selected, which is how the loop builds up a multiple
            // selection. The index comes from fn_Liste(), so that has to be the very model the
            // view displays.
            f.Liste_existantes->selectionModel()->select(trouvés.first(), QItemSelectionModel::Select);
        }
    }
    static QStringList fn_Affichés(Retirer_Invendus& f) {
        QStringList n;
        for (int i = 0; i < f.Liste_existantes->model()->rowCount(); ++i)
            n << f.Liste_existantes->model()->index(i, 0).data().toString();
        return n;
    }
    // Walks the rows instead of asking for the selected indexes, so the result follows the list's
    // order and not the order of selection: choosing 60 then 59 reads back as 0059, 0060.
    static QStringList fn_Sélectionnés(Retirer_Invendus& f) {
        QStringList n;
        for (int i = 0; i < f.Liste_existantes->model()->rowCount(); ++i) {
            const QModelIndex x = f.Liste_existantes->model()->index(i, 0);
            if (f.Liste_existantes->selectionModel()->isSelected(x)) n << x.data().toString();
        }
        return n;
    }
};

}  // namespace

TEST_F(FenêtreInvendus, ÉtatInitial) {
    Écris_Octets(fn_Carton(QStringLiteral("b.dat")), "");
    Écris_Octets(fn_Carton(QStringLiteral("a.dat")), "");
    Retirer_Invendus f;
    EXPECT_EQ(f.windowTitle(), k_Titre);
    EXPECT_EQ(
        f.Etiqu[0]->text(),
        QStringLiteral("Sélectionnez un fichier (évitez de choisir un fichier qui se termine par _vendus.dat car les "
                       "cartes sont déjà retirées)"));
    EXPECT_EQ(f.Etiqu[1]->text(), QStringLiteral("Sélectionnez les cartes invendues ou à conserver (Clic, Maj-Clic, "
                                                 "Ctrl-Clic et/ou Ctrl-Maj-clic)."));
    EXPECT_EQ(f.Etiqu[2]->text(), QStringLiteral("Le fichier sera enregistré sous le nom :"));
    EXPECT_EQ(f.btn_supprimer->text(), QStringLiteral("&Supprimez les cartes sélectionnées"));
    EXPECT_EQ(f.Btn_Conserver->text(), QStringLiteral("&Conservez les cartes sélectionnées"));
    EXPECT_EQ(f.btn_rétablir->text(), QStringLiteral("&Rétablir"));
    EXPECT_EQ(f.btn_rétablir->toolTip(),
              QStringLiteral(" Annule la dernière suppression (plusieurs annulations successives possibles) "));
    EXPECT_EQ(f.Btn_Enregistrer->text(), QStringLiteral("&Enregistrer le fichier et fermer cette fenêtre"));
    EXPECT_EQ(
        f.Btn_Enregistrer->toolTip(),
        QStringLiteral(" Vous sauvez toutes les cartes affichées (même si elles sont sélectionnées - pensez à les "
                       "supprimer auparavant) "));
    EXPECT_TRUE(f.Saisie_nom->isReadOnly());
    EXPECT_EQ(f.Saisie_nom->text(), QString());
    // Nothing has been removed yet, so there is nothing to undo; the other three buttons are live
    // even before a file is chosen.
    EXPECT_FALSE(f.btn_rétablir->isEnabled());
    EXPECT_TRUE(f.btn_supprimer->isEnabled());
    EXPECT_TRUE(f.Btn_Conserver->isEnabled());
    EXPECT_TRUE(f.Btn_Enregistrer->isEnabled());
    EXPECT_EQ(f.Liste_existantes->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(f.Liste_Fichiers->count(), 2);
    EXPECT_EQ(f.Liste_existantes->model()->rowCount(), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{f.Liste_Fichiers, f.Saisie_nom, f.Liste_existantes})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();

    // Before any file: the buttons act on an empty list, saving is refused.
    f.btn_supprimer->click();
    f.Btn_Enregistrer->click();
    // One message for two clicks: removing from an empty list is silent, and the refusal comes
    // from saving.
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].titre, k_Titre);
    EXPECT_EQ(vus()[0].texte,
              QStringLiteral("Le fichier des invendus doit avoir un nom différent du fichier des cartes."));
    EXPECT_EQ(vus()[0].icône, Icône::Aucune);
    EXPECT_NE(f.result(), QDialog::Accepted);
}

// Two sessions on one file of 60 cards: the first removes five and saves 55, the second finds
// those five selected, removes four and saves 56. The inner block destroys the first window before
// the second is built.
TEST_F(FenêtreInvendus, SoixanteCartesCinqInvenduesPuisRéouverture) {
    QStringList lignes = fn_LignesTest(1, 60);
    std::swap(lignes[0], lignes[59]);  // the file's order, not the list's, is kept in the sold file
    const QByteArray octets = fn_OctetsTest(lignes);
    Écris_Octets(fn_Carton(QStringLiteral("Loto.dat")), octets);
    {
        Retirer_Invendus f;
        Choisis_Fichier(f, QStringLiteral("Loto.dat"));
        EXPECT_TRUE(vus().isEmpty());
        EXPECT_EQ(f.Saisie_nom->text(), QStringLiteral("Loto_vendus.dat"));
        EXPECT_FALSE(f.Liste_Fichiers->isEnabled());
        EXPECT_EQ(fn_Affichés(f).size(), 60);
        EXPECT_EQ(fn_Affichés(f).first(), QStringLiteral("0001"));
        EXPECT_TRUE(fn_Sélectionnés(f).isEmpty());
        // The kept count is that of the cards displayed, selected or not: it stays at 60 with five
        // selected and drops to 55 once they are removed.
        EXPECT_EQ(f.etiqu_compte->text(),
                  QStringLiteral("0 carte sélectionnée — 60 cartes gardées dans Loto_vendus.dat"));
        Sélectionne(f, {3, 4, 30, 60, 59});
        EXPECT_EQ(f.etiqu_compte->text(),
                  QStringLiteral("5 cartes sélectionnées — 60 cartes gardées dans Loto_vendus.dat"));
        f.btn_supprimer->click();
        EXPECT_EQ(fn_Affichés(f).size(), 55);
        EXPECT_EQ(f.etiqu_compte->text(),
                  QStringLiteral("0 carte sélectionnée — 55 cartes gardées dans Loto_vendus.dat"));
        EXPECT_TRUE(f.btn_rétablir->isEnabled());
        f.Btn_Enregistrer->click();
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].titre, k_Titre);
        EXPECT_EQ(vus()[0].texte,
                  QStringLiteral("Terminé : Fichier créé. Vous utiliserez\r\nLoto_vendus.dat lors du tirage."));
        EXPECT_EQ(vus()[0].icône, Icône::Information);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // Built by taking lines out of the file's own order, so the expected file begins with 0002 and
    // ends with 0001. removeOne compares whole lines, so fn_LigneTest(n) has to match the line
    // fn_LignesTest made for that number.
    QStringList vendues = lignes;
    for (int n : {3, 4, 30, 59, 60}) vendues.removeOne(fn_LigneTest(n));
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("Loto_vendus.dat"))), fn_OctetsTest(vendues));
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("Loto.dat"))), octets) << "the card file never changes";

    // Reopened: the warning, then the cards removed last time selected, ready to be removed again.
    G_MessagesTest().Vide();
    Retirer_Invendus f;
    Choisis_Fichier(f, QStringLiteral("Loto.dat"));
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].titre, k_Titre);
    EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
    EXPECT_EQ(
        vus()[0].texte,
        QStringLiteral("Attention ! le fichier : Loto_vendus.dat existe déjà. Les cartes supprimées vont apparaître "
                       "sélectionnées dans la liste, ce qui vous permettra au besoin de remettre certaines en "
                       "circulation. Sinon, pensez bien à les supprimer avant d'enregistrer le fichier, sinon vous "
                       "allez perdre le travail de sélection déjà réalisé."));
    EXPECT_EQ(fn_Affichés(f).size(), 60);
    // The preselection is the difference between the two files: 60 cards in Loto.dat less the 55
    // in Loto_vendus.dat.
    EXPECT_EQ(fn_Sélectionnés(f), (QStringList{"0003", "0004", "0030", "0059", "0060"}));
    EXPECT_EQ(f.etiqu_compte->text(),
              QStringLiteral("5 cartes sélectionnées — 60 cartes gardées dans Loto_vendus.dat"));
    // Card 0004 goes back into play.
    Sélectionne(f, {3, 30, 59, 60});
    f.btn_supprimer->click();
    G_MessagesTest().Vide();
    f.Btn_Enregistrer->click();
    // Starts again from the full list, since the first vendues had lost 0004, which must now be
    // back in its old place: 56 lines.
    vendues = lignes;
    for (int n : {3, 30, 59, 60}) vendues.removeOne(fn_LigneTest(n));
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("Loto_vendus.dat"))), fn_OctetsTest(vendues));
}

// Keeping is undone like a removal: it is one step that takes out the unselected cards. The undo
// steps come back last first, and the cards put back arrive selected.
TEST_F(FenêtreInvendus, ConserverRétablirEtLeBoutonRétablir) {
    Écris_Octets(fn_Carton(QStringLiteral("serie.dat")), fn_OctetsTest(fn_LignesTest(1, 20)));
    Retirer_Invendus f;
    Choisis_Fichier(f, QStringLiteral("serie.dat"));
    Sélectionne(f, {2, 5, 6, 7, 19});
    f.Btn_Conserver->click();
    EXPECT_EQ(fn_Affichés(f), (QStringList{"0002", "0005", "0006", "0007", "0019"}));
    Sélectionne(f, {6});
    f.btn_supprimer->click();
    EXPECT_EQ(fn_Affichés(f).size(), 4);
    f.btn_rétablir->click();
    EXPECT_EQ(fn_Affichés(f).size(), 5);
    EXPECT_EQ(fn_Sélectionnés(f), QStringList{"0006"});
    EXPECT_TRUE(f.btn_rétablir->isEnabled());
    f.btn_rétablir->click();
    EXPECT_EQ(fn_Affichés(f).size(), 20);
    // 0006 was selected by the first undo and stays so when the 15 return, hence 16.
    EXPECT_EQ(fn_Sélectionnés(f).size(), 15 + 1) << "the 15 put back and 0006";
    EXPECT_FALSE(f.btn_rétablir->isEnabled());
}

TEST_F(FenêtreInvendus, UnFichierCasséOuUneCibleProtégéeNeChangentRien) {
    const QByteArray casse = fn_OctetsTest(fn_LignesTest(1, 4)) + "0005\t03\r\n";
    Écris_Octets(fn_Carton(QStringLiteral("casse.dat")), casse);
    Écris_Octets(fn_Carton(QStringLiteral("bon.dat")), fn_OctetsTest(fn_LignesTest(1, 10)));
    const QByteArray ancien = fn_OctetsTest(fn_LignesTest(1, 3));
    Écris_Octets(fn_Carton(QStringLiteral("bon_vendus.dat")), ancien);
    Retirer_Invendus f;
    Choisis_Fichier(f, QStringLiteral("casse.dat"));
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].icône, Icône::Erreur);
    EXPECT_TRUE(vus()[0].texte.startsWith(QStringLiteral("La ligne 5 du fichier ") + fn_Carton("casse.dat")))
        << vus()[0].texte.toStdString();
    EXPECT_TRUE(f.Liste_Fichiers->isEnabled()) << "another file can be chosen";
    // The four readable lines are not shown either: a file loads whole or not at all.
    EXPECT_EQ(f.Liste_existantes->model()->rowCount(), 0);
    EXPECT_FALSE(QFile::exists(fn_Carton(QStringLiteral("casse_vendus.dat"))));

    FichierProtégé protection(fn_Carton(QStringLiteral("bon_vendus.dat")));
    // If the file could still be written, the save below would succeed and prove nothing, so the
    // test stops here; the broken file has been checked by then.
    if (!protection.fn_Active()) GTEST_SKIP() << "impossible de protéger un fichier ici";
    G_MessagesTest().Vide();
    Choisis_Fichier(f, QStringLiteral("bon.dat"));
    ASSERT_EQ(vus().size(), 1);  // the warning about the existing file of sold cards
    // bon.dat holds 0001 to 0010 and bon_vendus.dat 0001 to 0003, so 0004 to 0010 count as
    // removed.
    EXPECT_EQ(fn_Sélectionnés(f).size(), 7);
    f.btn_supprimer->click();
    f.Btn_Enregistrer->click();
    ASSERT_EQ(vus().size(), 2);
    EXPECT_EQ(vus()[1].icône, Icône::Erreur);
    EXPECT_TRUE(vus()[1].texte.contains(QStringLiteral("n'a pas pu être enregistré"))) << vus()[1].texte.toStdString();
    EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("bon_vendus.dat"))), ancien);
    EXPECT_NE(f.result(), QDialog::Accepted);
}

TEST_F(FenêtreInvendus, LaFenêtreSeVoitEnEntier) {
    Écris_Octets(fn_Carton(QStringLiteral("Kermesse 2026.dat")), fn_OctetsTest(fn_LignesTest(1, 300)));
    Retirer_Invendus f;
    f.show();
    Choisis_Fichier(f, QStringLiteral("Kermesse 2026.dat"));
    Sélectionne(f, {4, 5, 6, 40, 41, 77});
    // Lets the event loop deliver the layout and resize events still queued before positions are
    // read.
    QTest::qWait(20);
    // geometry() is relative to the parent, so it compares with f.rect() for direct children only;
    // deeper widgets have another origin.
    for (QWidget* w : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(f.rect().contains(w->geometry())) << w->objectName().toStdString();
}
