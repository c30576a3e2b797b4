// The counter appearance window and its colour picker.
#include "board/Aspect.h"
#include "board/ConsoleJeu.h"
#include "board/GestionApparence.h"
#include "board/TableauPublic.h"
#include "common/installation.h"
#include "common/texte.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// A board that ignores its commands and counts the requests to reread the appearance, so a test
// can tell whether the window notified it after a save.
class TableauFactice final : public TableauPublic {
public:
    int relectures = 0;
    void Montre() override {}
    void Cache() override {}
    bool fn_Visible() const override { return true; }
    void Active_Compteur() override {}
    void Actualise_Numéros() override {}
    void Montre_Carton(bool) override {}
    void Montre_LigneHaut(const QString&) override {}
    void Relis_Apparence() override { ++relectures; }
    void Ferme() override {}
};

// Googletest builds a new fixture for each test, so the reread count of m_Tableau starts at 0
// every time.
class Fenêtres : public DossierProgramme {
protected:
    // Acts on the colour picker once it is open, then lets the caller's exec() return.
    static void Sur_Sélecteur(std::function<void(GestionApparence&)> action) {
        // The zero timer fires once an event loop runs, which is the one the picker's exec()
        // starts. This must therefore be called before the click that opens the picker, as that
        // click blocks. The action is captured by copy because it runs after this function has
        // returned.
        QTimer::singleShot(0, [action] {
            auto* g = dynamic_cast<GestionApparence*>(QApplication::activeModalWidget());
            // When the active modal widget is not the picker, a visible picker is looked for among
            // the top-level windows.
            if (!g)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = dynamic_cast<GestionApparence*>(w); d && d->isVisible()) g = d;
            ASSERT_NE(g, nullptr);
            action(*g);
        });
    }
    // Raw bytes, so that line ends and accented characters are compared exactly as stored.
    QByteArray fn_Fichier() const { return fn_Octets(fn_FichierApparence()); }
    TableauFactice m_Tableau;
};

}  // namespace

TEST_F(Fenêtres, OuvertureSansFichier) {
    Aspect a(&m_Tableau);
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Quinola - Aspect du tableau"));
    EXPECT_FALSE(a.Coche_Alternance->isChecked());
    EXPECT_TRUE(a.Coche_Suspens->isChecked());
    EXPECT_FALSE(a.Coche_Lecture->isChecked());
    EXPECT_TRUE(a.Coche_Historique->isChecked());
    EXPECT_TRUE(a.Coche_mp3->isChecked());
    EXPECT_FALSE(a.Coche_Avert_Carton->isChecked());
    EXPECT_EQ(a.Saisie_Temps->text(), QStringLiteral("1500"));
    // The time goes with alternation and the MP3 box with the spoken announcement. Both of those
    // are off by default, so their dependents are disabled, although the MP3 box stays checked.
    EXPECT_FALSE(a.Saisie_Temps->isEnabled());
    EXPECT_FALSE(a.Coche_mp3->isEnabled());
    EXPECT_TRUE(a.Option_horizontal[0]->isChecked());
    EXPECT_EQ(a.fn_CouleurFond(), (Couleur{0, 79, 79}));
    EXPECT_EQ(a.Support_Compteur->palette().color(QPalette::Window), QColor(0, 79, 79));
    EXPECT_EQ(a.Etiq_Chiffres->palette().color(QPalette::WindowText), QColor(255, 255, 139));
    EXPECT_EQ(a.Etiq_Chiffres->text(), QStringLiteral("99"));
    ASSERT_GE(a.Liste_images->count(), 2);
    EXPECT_EQ(a.Liste_images->item(0)->text(), k_AucuneImage);
    EXPECT_EQ(a.Liste_images->currentRow(), 0);
    EXPECT_FALSE(a.Liste_images->findItems(QStringLiteral("fond.jpg"), Qt::MatchExactly).isEmpty());
    // The test folder holds the WAV recordings but no MP3.
    EXPECT_FALSE(a.Coche_Lecture->isHidden());
    EXPECT_TRUE(a.Coche_mp3->isHidden());
}

TEST_F(Fenêtres, ListeDesImagesJpgPuisGif) {
    Écris_Octets(G_CheminRessources + QStringLiteral("b.gif"), "GIF89a");
    Écris_Octets(G_CheminRessources + QStringLiteral("a.jpg"), "x");
    Écris_Octets(G_CheminRessources + QStringLiteral("c.bmp"), "BM");
    Aspect a;
    QStringList textes;
    for (int i = 0; i < a.Liste_images->count(); ++i) textes << a.Liste_images->item(i)->text();
    // After the "no image" entry the names are sorted together, not grouped by extension, and
    // c.bmp is left out. a.jpg holds no real picture and is still listed: the name decides.
    EXPECT_EQ(textes, (QStringList{k_AucuneImage, "a.jpg", "b.gif", "fond.jpg"}));
    Aspect::pointe(a.Liste_images, QStringLiteral("b.gif"));
    EXPECT_EQ(a.Liste_images->currentItem()->text(), QStringLiteral("b.gif"));
    // A name that is not in the list falls back to row 0, the "no image" entry.
    Aspect::pointe(a.Liste_images, QStringLiteral("absente.jpg"));
    EXPECT_EQ(a.Liste_images->currentRow(), 0);
    // Row 3 is fond.jpg, a picture that loads; going back to row 0 must clear the preview.
    a.Liste_images->setCurrentRow(3);
    EXPECT_FALSE(a.ImageCompteur->pixmap().isNull());
    a.Liste_images->setCurrentRow(0);
    EXPECT_TRUE(a.ImageCompteur->pixmap().isNull());
}

// click() acts as the user would, toggling the box and emitting its signals, so the dependent
// control has to follow in both directions.
TEST_F(Fenêtres, RèglesDesCoches) {
    Aspect a;
    a.Coche_Alternance->click();
    EXPECT_TRUE(a.Saisie_Temps->isEnabled());
    a.Coche_Alternance->click();
    EXPECT_FALSE(a.Saisie_Temps->isEnabled());
    a.Coche_Lecture->click();
    EXPECT_TRUE(a.Coche_mp3->isEnabled());
    a.Coche_Lecture->click();
    EXPECT_FALSE(a.Coche_mp3->isEnabled());
}

TEST_F(Fenêtres, EnregistrementSansFichier) {
    Aspect a(&m_Tableau);
    a.Coche_Alternance->click();
    a.Saisie_Temps->setText(QStringLiteral(" 2500 "));
    a.Coche_Avert_Carton->click();
    a.Option_horizontal[1]->click();
    a.Btn_Ok->click();
    EXPECT_EQ(a.result(), QDialog::Accepted);
    // The typed " 2500 " is stored trimmed. [IMAGE], empty in the default text, becomes <aucune>
    // because row 0 of the list is selected.
    EXPECT_EQ(fn_Fichier(),
              QByteArray("[ALTERNANCE]1\r\n[HORIZONTAL]1\r\n[FONDR]000\r\n[FONDV]079\r\n[FONDB]079\r\n[POLICER]255\r\n"
                         "[POLICEV]255\r\n[POLICEB]139\r\n[POLICE]Arial\r\n[LECTURE]0\r\n[HISTORIQUE]1\r\n[MP3]1\r\n"
                         "[SUSPENS]1\r\n[DUREE]2500\r\n[IMAGE]<aucune>\r\n[AVERT_CARTON]1\r\n"));
    // The chosen direction is handed back through G_Transfert, H for horizontal and V for
    // vertical, and the board is asked to reread just once.
    EXPECT_EQ(G_Transfert, QStringLiteral("H"));
    EXPECT_EQ(m_Tableau.relectures, 1);
}

// Saving over a partial file keeps its lines, the unknown [NOTE] and its single-byte accent
// included. Missing keys are added with the values the window read, which are 0 and not the
// defaults, so both colours become black.
TEST_F(Fenêtres, FichierPartielGardéClésAjoutées) {
    Écris_Octets(fn_FichierApparence(),
                 "[IMAGE]fond.jpg\r\n[NOTE]salle des f\xea"
                 "tes\r\n[LECTURE]1\r\n[DUREE]abc\r\n");
    Aspect a;
    EXPECT_EQ(a.Liste_images->currentItem()->text(), QStringLiteral("fond.jpg"));
    EXPECT_FALSE(a.ImageCompteur->pixmap().isNull());
    // The unusable time is also written back as it is; fn_DuréeAffichage is what turns such a text
    // into 1500.
    EXPECT_EQ(a.Saisie_Temps->text(), QStringLiteral("abc"));  // shown as typed
    EXPECT_TRUE(a.Coche_Lecture->isChecked());
    a.Btn_Ok->click();
    EXPECT_EQ(
        fn_Fichier(),
        QByteArray("[IMAGE]fond.jpg\r\n[NOTE]salle des f\xea"
                   "tes\r\n[LECTURE]1\r\n[DUREE]abc\r\n"
                   "[FONDR]000\r\n[FONDV]000\r\n[FONDB]000\r\n[POLICER]000\r\n[POLICEV]000\r\n[POLICEB]000\r\n"
                   "[ALTERNANCE]0\r\n[SUSPENS]0\r\n[HISTORIQUE]0\r\n[MP3]0\r\n[AVERT_CARTON]0\r\n[HORIZONTAL]0\r\n"));
    EXPECT_EQ(G_Transfert, QStringLiteral("V"));
}

// The appearance file changed by another program while the window is open: asked before it is written
// over; Non keeps the other program's file and the window open.
TEST_F(Fenêtres, UnFichierModifiéAilleursEstDemandéAvantDÊtreRemplacé) {
    Écris_Octets(fn_FichierApparence(), "[LECTURE]1\r\n");
    Aspect a;
    a.show();
    // The change has to come after the window was built, since the window compares the file with
    // what it had read at opening.
    Écris_Octets(fn_FichierApparence(), "[LECTURE]0\r\n[MP3]1\r\n");
    // The answer is queued beforehand because the click on OK asks its question at once.
    G_MessagesTest().réponses.enqueue(Réponse::Non);
    a.Btn_Ok->click();
    // Two messages are expected: the question, answered Non, then a second one. The assertion also
    // protects the access to vus[0] below.
    ASSERT_EQ(G_MessagesTest().vus.size(), 2);
    EXPECT_EQ(G_MessagesTest().vus[0].titre, QStringLiteral("Fichier modifié par un autre programme"));
    EXPECT_EQ(fn_Fichier(), QByteArray("[LECTURE]0\r\n[MP3]1\r\n"));
    EXPECT_TRUE(a.isVisible());
}

// With no recordings at all the boxes are hidden but still hold what was read, so saving must not
// turn [LECTURE] and [MP3] back to 0.
TEST_F(Fenêtres, SansEnregistrementsLesCochesSontCachéesMaisÉcrites) {
    for (const QString& f : QDir(G_CheminSons).entryList(QDir::Files)) QFile::remove(G_CheminSons + f);
    Écris_Octets(fn_FichierApparence(), "[LECTURE]1\r\n[MP3]1\r\n");
    Aspect a;
    EXPECT_TRUE(a.Coche_Lecture->isHidden());
    EXPECT_TRUE(a.Coche_mp3->isHidden());
    a.Btn_Ok->click();
    const Apparence r = fn_LisApparence(fn_ChargeApparence());
    EXPECT_TRUE(r.lecture);
    EXPECT_TRUE(r.mp3);
}

TEST_F(Fenêtres, AnnulerNEnregistreRien) {
    G_Transfert = QStringLiteral("avant");
    Aspect a(&m_Tableau);
    a.Coche_Alternance->click();
    a.Btn_Annuler->click();
    // Cancelling leaves no trace: no file is created, the earlier G_Transfert text stays and the
    // board is not asked to reread.
    EXPECT_EQ(a.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(fn_FichierApparence()));
    EXPECT_EQ(G_Transfert, QStringLiteral("avant"));
    EXPECT_EQ(m_Tableau.relectures, 0);
}

TEST_F(Fenêtres, ÉcritureImpossibleSignaléeFenêtreGardée) {
    QDir().mkpath(fn_FichierApparence());  // a folder where the file should be
    Aspect a(&m_Tableau);
    a.show();
    a.Btn_Ok->click();
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].titre, QStringLiteral("Quinola - Aspect du tableau"));
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Erreur);
    EXPECT_TRUE(a.isVisible());
    // A failed save must not look like a success to the caller: no direction is handed back and
    // the board is not told to reread.
    EXPECT_TRUE(G_Transfert.isEmpty());
    EXPECT_EQ(m_Tableau.relectures, 0);
}

TEST_F(Fenêtres, SélecteurPaletteEtOk) {
    Aspect a;
    a.show();
    Sur_Sélecteur([](GestionApparence& g) {
        EXPECT_EQ(g.Défile_Rouge->value(), 0);
        EXPECT_EQ(g.Défile_Vert->value(), 79);
        EXPECT_EQ(g.Etiq_V->text(), QStringLiteral("079"));
        // This palette entry is 255, 255, 0. One click has to move all three scroll bars and their
        // labels.
        g.Palet[14]->click();
        EXPECT_EQ(g.Défile_Rouge->value(), 255);
        EXPECT_EQ(g.Défile_Vert->value(), 255);
        EXPECT_EQ(g.Défile_Bleu->value(), 0);
        EXPECT_EQ(g.Etiq_R->text(), QStringLiteral("255"));
        g.Btn_Ok->click();
    });
    // The click returns only when the picker has closed, so the action above has run by the time
    // the next lines check its result.
    a.Btn_CouleurFond->click();
    // The picker gives its colour back as text in G_Transfert; the window then repaints both the
    // colour sample and the counter preview.
    EXPECT_EQ(G_Transfert, QStringLiteral("[R]255\r\n[V]255\r\n[B]000\r\n"));
    EXPECT_EQ(a.fn_CouleurFond(), (Couleur{255, 255, 0}));
    EXPECT_EQ(a.Support_fond->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(a.Support_Compteur->palette().color(QPalette::Window), QColor(255, 255, 0));
}

TEST_F(Fenêtres, SélecteurAnnuléAperçuInchangé) {
    Aspect a;
    a.show();
    Sur_Sélecteur([](GestionApparence& g) {
        g.Défile_Bleu->setValue(200);
        g.Btn_Annuler->click();
    });
    a.Btn_CouleurPolice->click();
    // After a cancel the transfer text is empty, and the blue of 200 tried in the picker must not
    // reach the preview: the text colour stays 255, 255, 139.
    EXPECT_TRUE(G_Transfert.isEmpty());
    EXPECT_EQ(a.fn_CouleurPolice(), (Couleur{255, 255, 139}));
    EXPECT_EQ(a.Etiq_Chiffres->palette().color(QPalette::WindowText), QColor(255, 255, 139));
}

TEST_F(Fenêtres, SélecteurSeul) {
    // The picker takes its starting colour from G_Transfert, so this is set before it is built.
    G_Transfert = QStringLiteral("[R]010\r\n[V]020\r\n[B]030\r\n");
    GestionApparence g;
    EXPECT_EQ(g.Défile_Rouge->value(), 10);
    EXPECT_EQ(g.Etiq_B->text(), QStringLiteral("030"));
    EXPECT_EQ(g.Défile_Rouge->pageStep(), 10);
    EXPECT_EQ(g.Défile_Rouge->maximum(), 255);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(g.Palet[i]->objectName(), QStringLiteral("Palet_%1").arg(i));
    g.Palet[7]->click();
    EXPECT_EQ(g.Etiq_Echantillon->styleSheet().contains(QStringLiteral("rgb(192, 192, 192)")), true);
    // Moving one bar after a palette click changes that component alone: 192, 192, 192 becomes
    // 192, 5, 192, the colour OK hands back.
    g.Défile_Vert->setValue(5);
    EXPECT_EQ(g.Etiq_V->text(), QStringLiteral("005"));
    g.Btn_Ok->click();
    EXPECT_EQ(G_Transfert, QStringLiteral("[R]192\r\n[V]005\r\n[B]192\r\n"));
}

TEST_F(Fenêtres, PointDEntréeDeLaConsole) {
    // Scheduled first because fn_OuvreApparence does not return until its window is closed.
    QTimer::singleShot(0, [] {
        auto* a = dynamic_cast<Aspect*>(QApplication::activeModalWidget());
        ASSERT_NE(a, nullptr);
        a->Btn_Ok->click();
    });
    EXPECT_EQ(fn_OuvreApparence(&m_Tableau, nullptr), QStringLiteral("V"));
    // Closing the window without OK must give an empty text, even though the call before it
    // returned V.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_TRUE(fn_OuvreApparence(&m_Tableau, nullptr).isEmpty());
}
