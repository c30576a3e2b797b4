/*
 * Drives the main menu through synthetic mouse and key events, then checks what it displays,
 * launches and writes to disk. Tests put files and queued answers in place before a click, because
 * the click runs its whole action before returning. Messages and launches are normally recorded by
 * the doubles behind G_MessagesTest and G_LanceurTest and read afterwards; one test swaps in the
 * system launcher to get a real failure. A modal window blocks the click or key that opens it, so
 * a zero-delay timer armed beforehand works on it from inside its own event loop.
 */
#include "app/Association.h"
#include "app/loto.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/routines.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <string>

class MenuPrincipal : public DossierProgramme {
protected:
    // Sends the move event straight to the widget, so the real pointer plays no part. sendEvent
    // returns only once the event is handled, which lets callers read the explanation on the next
    // line.
    static void Survole(QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    static QString fn_Affiché(const loto& menu) { return menu.etiqu_explications->text(); }
};

// The saved name must appear in the title of a menu built afterwards, so the association is stored
// before the window is constructed.
TEST_F(MenuPrincipal, TitreAvecLeLibelleEtTexteAPropos) {
    Enregistre_Association("Club de l'Amicale - 25000 Besançon", "");
    loto menu;
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Quinola - Club de l'Amicale - 25000 Besançon"));
    // Split at CRLF, the about text has three empty sections (0 to 2) and the version line as
    // section 3; section 4 onwards is therefore what follows the version. The label is expected to
    // show plain line feeds where the source has CRLF.
    EXPECT_EQ(fn_Affiché(menu),
              QStringLiteral("\n\n\nVersion ") + fn_Version() + "\n" + fn_TexteÀPropos().section("\r\n", 4));
    EXPECT_TRUE(menu.findChild<QPushButton*>("btn_générer"));
}

// Each row ties a button's object name to its caption and to the section of loto.txt that explains
// it. Renaming a button, or a section heading, breaks the lookup for that row.
TEST_F(MenuPrincipal, ChaqueBoutonAUneLegendeEtSonExplicationAuSurvol) {
    struct Cas {
        const char* nom;
        const char* légende;
        const char* section;
    };
    const Cas cas[] = {
        {"btn_générer", "Générer ou compléter un fichier de cartes...", "[GENERER]"},
        {"btn_SaisieManuelle", "... ou entrer manuellement les numéros d'une série existante", "[MANUEL]"},
        {"btn_imprimerRécapitulatif", "Voir/Imprimer le récapitulatif d'un fichier de cartes", "[RECAPITULATIF]"},
        {"btn_ImprimerCartes", "Voir/Imprimer une série de cartes à partir d'un fichier", "[CARTES]"},
        {"btn_RetirerInvendus", "Retirer les invendus avant un contrôle de partie", "[INVENDUS]"},
        {"Btn_Nommer", "Saisir les noms des acheteurs d'une pré-vente", "[NOMMER]"},
        {"btn_ContrôlerPartie", "Contrôler une partie", "[CONTROLER]"},
        {"Btn_MAJ", "MAJ", "[MAJ]"},
        {"Btn_Documentation", "Doc.", "[DOC]"},
    };
    Écris_Octets(G_CheminRessources + "loto.txt", "");
    QByteArray fichier;
    // Every section gets a blank line between its two text lines. The expected result, "Texte de
    // [MAJ]\nsuite\n" for example, shows that the blank line is dropped, that each kept line ends
    // in a line feed and that reading stops at the next heading.
    for (const Cas& c : cas) fichier += QByteArray(c.section) + "\r\nTexte de " + c.section + "\r\n\r\nsuite\r\n";
    Écris_Octets(G_CheminRessources + "loto.txt", fichier);
    loto menu;
    for (const Cas& c : cas) {
        auto* b = menu.findChild<QPushButton*>(QString::fromUtf8(c.nom));
        ASSERT_TRUE(b) << c.nom;
        // The caption is read from the accessible name rather than the button text, since a
        // wrapped caption is drawn by a separate label inside the button.
        EXPECT_EQ(b->accessibleName(), QString::fromUtf8(c.légende));
        Survole(b);
        const QString explication = QString("Texte de ") + c.section + "\nsuite\n";
        EXPECT_EQ(fn_Affiché(menu), explication) << c.nom;
        EXPECT_EQ(b->accessibleDescription(), explication) << c.nom;
        EXPECT_EQ(menu.etiqu_explications->accessibleDescription(), explication) << c.nom;
    }
    // Reached with the keyboard, a button shows its explanation as under the mouse.
    menu.show();
    // Focus changes reach widgets only in the active window, hence the activation and the wait
    // before any keyboard step.
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    menu.btn_générer->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(fn_Affiché(menu), QStringLiteral("Texte de [GENERER]\nsuite\n"));
    QTest::keyClick(&menu, Qt::Key_Tab);
    EXPECT_EQ(menu.focusWidget(), menu.btn_SaisieManuelle);
    EXPECT_EQ(fn_Affiché(menu), QStringLiteral("Texte de [MANUEL]\nsuite\n"));
    // A caption wrapped inside its button keeps its access letter, underlined as on a plain button.
    auto* texte = menu.findChild<QLabel*>("btn_SaisieManuelle_texte");
    ASSERT_TRUE(texte);
    // The access letter must agree in both places: the label underlines the m by markup, while the
    // shortcut itself is held by the button as Alt+M.
    EXPECT_EQ(texte->text(), QStringLiteral("... ou entrer <u>m</u>anuellement les numéros d'une série existante"));
    EXPECT_EQ(menu.btn_SaisieManuelle->shortcut(), QKeySequence(QStringLiteral("Alt+M")));
    // The text stays once the mouse leaves; the logo brings the about text back.
    Survole(menu.logo_marque);
    EXPECT_TRUE(fn_Affiché(menu).contains("Version " + fn_Version()));
}

// Both resource files are removed before the menu is built. The missing text must give an empty
// explanation and no message, and grab() forces a full paint to show that the window still draws
// without fond.jpg.
TEST_F(MenuPrincipal, SansFichierDExplicationsLeTexteEstVideSansErreur) {
    QFile::remove(G_CheminRessources + "loto.txt");
    QFile::remove(G_CheminRessources + "fond.jpg");
    loto menu;
    Survole(menu.btn_générer);
    EXPECT_EQ(fn_Affiché(menu), QString());
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
    EXPECT_FALSE(menu.grab().isNull());
}

TEST_F(MenuPrincipal, LaDocumentationSOuvreParLeLanceur) {
    loto menu;
    QTest::mouseClick(menu.Btn_Documentation, Qt::LeftButton);
    // Comparing the whole list also proves that a single launch took place, with the full path
    // under the program folder.
    EXPECT_EQ(G_LanceurTest().documents, QStringList{G_CheminProgramme + "Duze_Dadevovereduv.pdf"});
}

// Two passes over the same menu: a refusal must launch nothing and request no end, then an
// acceptance must swap the files, launch the updater and request the end once.
TEST_F(MenuPrincipal, LaMiseAJourRemplaceLeProgrammeDeMiseAJourPuisLeLanceEtFinit) {
    Écris_Octets(fn_Chemin("renouvo"), "ancien");
    Écris_Octets(fn_Chemin("renouvoB"), "nouveau");
    loto menu;
    QSignalSpy fin(&menu, &loto::finDemandee);

    // The answer is queued before the click, since the question is asked and answered while the
    // click is being handled.
    G_MessagesTest().réponses.enqueue(Réponse::Non);
    QTest::mouseClick(menu.Btn_MAJ, Qt::LeftButton);
    EXPECT_TRUE(G_LanceurTest().documents.isEmpty());
    EXPECT_EQ(fin.count(), 0);

    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    QTest::mouseClick(menu.Btn_MAJ, Qt::LeftButton);
    const MessageVu& question = G_MessagesTest().vus.last();
    EXPECT_EQ(question.texte, QStringLiteral("Voulez-vous lancer une mise à jour ? Le programme sera fermé."));
    EXPECT_EQ(question.titre, menu.windowTitle());
    EXPECT_EQ(question.icône, Icône::Question);
    EXPECT_EQ(question.boutons, Boutons::OuiNon);
    // Content tells the two files apart: "nouveau" under the old name, with renouvoB gone, means
    // that the new file took the old one's place. It must also carry the owner's execute right to
    // be started.
    EXPECT_EQ(fn_Octets(fn_Chemin("renouvo")), "nouveau");
    EXPECT_TRUE(QFile::permissions(fn_Chemin("renouvo")) & QFileDevice::ExeOwner);
    EXPECT_FALSE(fn_FichierExiste(fn_Chemin("renouvoB")));
    EXPECT_EQ(G_LanceurTest().documents, QStringList{G_CheminProgramme + "renouvo"});
    EXPECT_EQ(fin.count(), 1);
}

// A program folder the user may not change (as an ordinary user, CI runs it so): the new updater cannot take
// the old one's place; the user is told, both files stay, and the old version is started.
TEST_F(MenuPrincipal, UnProgrammeDeMiseAJourQuiNePeutEtreRemplaceEstDit) {
    Écris_Octets(fn_Chemin("renouvo"), "ancien");
    Écris_Octets(fn_Chemin("renouvoB"), "nouveau");
    // The path ends with a separator; dropping that one character gives the folder itself, whose
    // rights are changed next.
    const QString dossier = G_CheminProgramme.chopped(1);
    const auto droits = QFile::permissions(dossier);
    // Replacing or renaming a file needs write permission on its folder, not on the file, so
    // removing that right is enough to block the swap while both files stay readable.
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Creating a trial file shows whether the protection really holds. Root bypasses it, in which
    // case the rights are put back and the test is skipped.
    if (QFile(fn_Chemin("essai")).open(QIODevice::WriteOnly)) {
        QFile::setPermissions(dossier, droits);
        GTEST_SKIP() << "le dossier protégé reste modifiable pour root";
    }
    loto menu;
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    QTest::mouseClick(menu.Btn_MAJ, Qt::LeftButton);
    // Rights come back before the first ASSERT, because a failed one returns at once and would
    // leave the folder locked.
    QFile::setPermissions(dossier, droits);
    // Message 0 is the update question and message 1 the warning.
    ASSERT_EQ(G_MessagesTest().vus.size(), 2);
    EXPECT_EQ(G_MessagesTest().vus[1].texte, "Le programme de mise à jour " + fn_Chemin("renouvo") +
                                                 " ne peut pas être remplacé par sa nouvelle version " +
                                                 fn_Chemin("renouvoB") + " : l'ancienne version va être lancée.");
    EXPECT_EQ(G_MessagesTest().vus[1].icône, Icône::Avertissement);
    EXPECT_EQ(fn_Octets(fn_Chemin("renouvo")), "ancien");
    EXPECT_EQ(fn_Octets(fn_Chemin("renouvoB")), "nouveau");
    EXPECT_EQ(G_LanceurTest().documents, QStringList{G_CheminProgramme + "renouvo"});
}

// Only the new file exists here, so there is nothing to replace: renouvoB keeps its name and
// launching renouvo fails. The end is still requested once, even though the launch failed.
TEST_F(MenuPrincipal, SansLAncienProgrammeRienNEstRenommeEtLeLancementEchoue) {
    Écris_Octets(fn_Chemin("renouvoB"), "nouveau");
    // The recording launcher would merely note the request, so the system one is installed to meet
    // the missing file. It is a local object: the test launcher must be put back before it goes
    // out of scope, and before any ASSERT can return.
    LanceurSystème système;
    Installe_Lanceur(&système);
    loto menu;
    QSignalSpy fin(&menu, &loto::finDemandee);
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    QTest::mouseClick(menu.Btn_MAJ, Qt::LeftButton);
    Installe_Lanceur(&G_LanceurTest());
    EXPECT_TRUE(fn_FichierExiste(fn_Chemin("renouvoB")));
    ASSERT_EQ(G_MessagesTest().vus.size(), 2);
    EXPECT_EQ(G_MessagesTest().vus[1].texte, "Fichier non trouvé");
    EXPECT_EQ(G_MessagesTest().vus[1].titre, "Problème");
    EXPECT_EQ(fin.count(), 1);
}

TEST_F(MenuPrincipal, LeLibelleSaisiEstEnregistreEtPasseDansLeTitre) {
    loto menu;
    bool vu = false;
    // Armed before the click because the click does not return until the window closes. An ASSERT
    // inside this lambda leaves only the lambda, so vu, checked after the click, tells whether the
    // window was really reached.
    QTimer::singleShot(0, [&] {
        auto* fenêtre = qobject_cast<Association*>(QApplication::activeModalWidget());
        ASSERT_TRUE(fenêtre);
        vu = true;
        EXPECT_EQ(fenêtre->Saisie_Nom->text(), k_LibelléParDéfaut);
        fenêtre->Saisie_Nom->clear();
        QTest::mouseClick(fenêtre->Btn_Valider, Qt::LeftButton);  // empty name refused
        EXPECT_EQ(G_MessagesTest().fn_DernierTexte(), QStringLiteral("Indiquez le nom de l'association."));
        // The refused validation must have left the window open, as the same fields are filled
        // here and validated a second time.
        fenêtre->Saisie_Nom->insert(QStringLiteral("Sou des écoles - Brunval"));
        fenêtre->Saisie_Libellé->setText(QStringLiteral("Loto du 12 mars - carte #"));
        QTest::mouseClick(fenêtre->Btn_Valider, Qt::LeftButton);
    });
    QTest::mouseClick(menu.Btn_Association, Qt::LeftButton);
    EXPECT_TRUE(vu);
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Quinola - Sou des écoles - Brunval"));
    // The file holds one byte per character, é being E9. The c that follows is written \x63
    // because a hexadecimal escape takes in every hex digit after it, and a plain c would be read
    // as part of the é.
    EXPECT_EQ(fn_Octets(fn_FichierAssociation()),
              QByteArray("[NOM]Sou des \xE9\x63oles - Brunval\r\n[LIBELLE]Loto du 12 mars - carte #\r\n"));
}

// The keyboard goes down the tasks, then along the small buttons, and comes back to the first task.
TEST_F(MenuPrincipal, LeClavierDescendLesTachesPuisSuitLesPetitsBoutons) {
    loto menu;
    menu.show();
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    // The first button is repeated at the end so that the last Tab checks the wrap-around: eleven
    // entries, ten key presses.
    const QList<QWidget*> ordre{menu.btn_générer,
                                menu.btn_SaisieManuelle,
                                menu.btn_imprimerRécapitulatif,
                                menu.btn_ImprimerCartes,
                                menu.btn_RetirerInvendus,
                                menu.Btn_Nommer,
                                menu.btn_ContrôlerPartie,
                                menu.Btn_MAJ,
                                menu.Btn_Documentation,
                                menu.Btn_Association,
                                menu.btn_générer};
    menu.btn_générer->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 1; i < ordre.size(); ++i) {
        // The key goes to whichever widget has the focus now, so each step starts from where the
        // previous one really landed. The failure text names the button being left.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ordre[i]) << ordre[i - 1]->objectName().toStdString();
    }
}

// Return or Enter on the button that has the focus opens its window, as Space does.
TEST_F(MenuPrincipal, EntreeSurUnBoutonOuvreSaFenetreCommeEspace) {
    loto menu;
    menu.show();
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    for (QPushButton* bouton : {menu.btn_RetirerInvendus, menu.Btn_Nommer, menu.Btn_Association}) {
        for (Qt::Key touche : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            SCOPED_TRACE(bouton->objectName().toStdString() + " " + std::to_string(touche));
            QString ouverte;
            // The timer must precede the key press, which blocks while the window is open. It
            // notes the window's class, then rejects it so that keyClick can return; an empty
            // ouverte means that no dialog opened.
            QTimer::singleShot(0, [&] {
                if (auto* fenêtre = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    ouverte = fenêtre->metaObject()->className();
                    fenêtre->reject();
                }
            });
            bouton->setFocus(Qt::TabFocusReason);
            QTest::keyClick(bouton, touche);
            EXPECT_FALSE(ouverte.isEmpty());
        }
    }
}

// Every control lies whole inside the menu, none over another: the tasks in a column on the right, top to
// bottom, the small buttons in a row under the explanations, the logo above them.
TEST_F(MenuPrincipal, ChaqueControleALaPlaceAttendueSansEnRecouvrirAucun) {
    loto menu;
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QList<QWidget*> tâches{menu.btn_générer,        menu.btn_SaisieManuelle,  menu.btn_imprimerRécapitulatif,
                                 menu.btn_ImprimerCartes, menu.btn_RetirerInvendus, menu.Btn_Nommer,
                                 menu.btn_ContrôlerPartie};
    const QList<QWidget*> petits{menu.Btn_MAJ, menu.Btn_Documentation, menu.Btn_Association};
    const QList<QWidget*> tous = tâches + petits + QList<QWidget*>{menu.logo_marque, menu.etiqu_explications};
    for (QWidget* w : tous) {
        // geometry() is relative to a widget's parent, so these comparisons are meaningful for
        // controls placed directly in the menu.
        EXPECT_TRUE(menu.rect().contains(w->geometry())) << w->objectName().toStdString();
        for (QWidget* autre : tous) {
            if (autre == w) continue;
            EXPECT_FALSE(w->geometry().intersects(autre->geometry()))
                << w->objectName().toStdString() << " / " << autre->objectName().toStdString();
        }
    }
    for (qsizetype i = 1; i < tâches.size(); ++i) {
        // Same left edge and strictly increasing tops: this fixes the order of the column, not its
        // spacing.
        EXPECT_EQ(tâches[i]->x(), tâches[0]->x());
        EXPECT_GT(tâches[i]->y(), tâches[i - 1]->y());
    }
    EXPECT_GT(tâches[0]->x(), menu.width() / 2);
    for (qsizetype i = 1; i < petits.size(); ++i) {
        EXPECT_EQ(petits[i]->y(), petits[0]->y());
        EXPECT_GT(petits[i]->x(), petits[i - 1]->x());
    }
    // QRect::bottom() is the last row inside the rectangle: with top 10 and height 20 it is 29, so
    // a button starting at 30 touches the text without overlapping and passes. right() works
    // likewise below.
    EXPECT_GT(petits[0]->y(), menu.etiqu_explications->geometry().bottom());
    EXPECT_LT(petits.last()->geometry().right(), tâches[0]->x());
    EXPECT_LT(menu.logo_marque->geometry().bottom(), menu.etiqu_explications->y());
}
