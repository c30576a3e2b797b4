// The updater's windows driven offscreen against the local FTP server: search, download, install.
#include "common/installation.h"
#include "common/texte.h"
#include "tests/support/annonces.h"
#include "tests/support/disposition.h"
#include "tests/updater/essai_maj.h"
#include "updater/Depart_MAJ.h"
#include "updater/WebImport.h"
#include "updater/chemins_maj.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace {

// Clicking the search button blocks the test while the download window is modal. The window is
// therefore driven by timers set up beforehand, and what it showed is copied into members that the
// test reads once the click has returned.
class FenêtresRenouvo : public EssaiMAJ {
protected:
    // Runs `action` on the download window once it is shown modally, then clicks "&Retour" when the
    // download has ended.
    void Pilote_Téléchargement(bool connecter = true) {
        // The window appears once the search has let pending events run: it is looked for until then.
        auto* recherche = new QTimer;
        // Until the download window is the active modal widget, the cast gives null and the next
        // tick, 10 ms later, tries again.
        QObject::connect(recherche, &QTimer::timeout, [this, connecter, recherche] {
            auto* w = dynamic_cast<WebImport*>(QApplication::activeModalWidget());
            if (!w) return;
            recherche->stop();
            // The timer is inside its own signal here, so it is stopped now and destroyed later by
            // the event loop.
            recherche->deleteLater();
            // Taken before the connection is started, so that it holds only the opening text.
            m_TexteOuverture = w->Saisie_état->toPlainText();
            m_TitreTéléchargement = w->windowTitle();
            if (connecter) QTest::mouseClick(w->Btn_Connecter, Qt::LeftButton);
            // The click on Connecter returns while the transfer is still running, so its end has
            // to be polled. As a child of the window, this timer cannot outlive it.
            auto* attente = new QTimer(w);
            auto* chrono = new QElapsedTimer;
            chrono->start();
            QObject::connect(attente, &QTimer::timeout, w, [this, w, attente, chrono] {
                // The Retour button appearing marks the end of the download; after 60 seconds the
                // wait is given up and the texts are taken as they are.
                if (w->Btn_Fermer->isHidden() && chrono->elapsed() < 60000) return;
                attente->stop();
                delete chrono;
                m_TexteFin = w->Saisie_état->toPlainText();
                m_EtiqCaché = w->etiq->isHidden();
                QTest::mouseClick(w->Btn_Fermer, Qt::LeftButton);
                // If the click did not close the window, for instance after the 60 seconds with
                // the button still hidden, reject ends the modal loop. Without it the test's own
                // click would never return.
                if (w->isVisible()) w->reject();
            });
            attente->start(20);
        });
        recherche->start(10);
    }
    ServeurFTP m_Serveur;
    QString m_TexteOuverture, m_TexteFin, m_TitreTéléchargement;
    bool m_EtiqCaché = false;
};

// Goes through the whole path with two archives on the server, one signed and one not. Both hold a
// file named renouvoB, so the content found in the program folder at the end tells which archive
// was installed.
TEST_F(FenêtresRenouvo, RechercherTéléchargeVérifieEtInstalleLesMisesÀJour) {
    ASSERT_TRUE(m_Serveur.fn_Démarre(m_Distant.path()));
    const QString archive = m_Distant.filePath("maj/E-2024-03.zip");
    QDir().mkpath(m_Distant.filePath("maj"));
    // The empty [CHEMIN] sends the file to the program folder itself. The entry carries mode 0755,
    // and the installed file is expected to be executable.
    ASSERT_TRUE(fn_ÉcrisZip(archive, {{"Script_Installation.txt",
                                       fn_EncodeAnsi("[DATE]Mars 2024" + k_Non + "[NOMBRE]1\r\n[FICHIER]renouvoB" +
                                                     k_Non + "[CHEMIN]" + k_Non + "[DATE]45352.5\r\n")},
                                      {"renouvoB", "#!/bin/sh\n", EntréeZip::Fichier, {}, 0755}}));
    ASSERT_TRUE(fn_Signe(archive, fn_CléÉditeur()));
    // An archive that nobody signed comes down too, and stays uninstalled.
    ASSERT_TRUE(fn_ÉcrisZip(m_Distant.filePath("maj/E-2024-04.zip"), {{"renouvoB", "piège"}}));
    // The last argument names the server folder to search; it has to match the "maj" folder the
    // archives were written to.
    Écris_Identifiants(QStringLiteral("127.0.0.1:%1").arg(m_Serveur.port), ServeurFTP::utilisateur,
                       ServeurFTP::motDePasse, "maj");

    Depart_MAJ fenêtre;
    fenêtre.show();
    EXPECT_EQ(fenêtre.windowTitle(), "Programmes Soravel - Mises à jour");
    EXPECT_TRUE(fenêtre.Btn_Quitter->isHidden());
    EXPECT_TRUE(fenêtre.Barre_Max->isHidden());
    // Must come before the click, which returns only when the download window has closed and the
    // installation is over.
    Pilote_Téléchargement();
    QTest::mouseClick(fenêtre.Btn_Rechercher, Qt::LeftButton);

    EXPECT_EQ(m_TitreTéléchargement, "Download FTP");
    EXPECT_TRUE(m_TexteOuverture.startsWith("\n> Le logiciel va tenter de se connecter en lecture au "));
    EXPECT_TRUE(
        m_TexteOuverture.endsWith(" ;\n> Une connexion Internet active doit être disponible ;\n> Cliquez sur "
                                  "Connecter pour commencer la recherche."));
    EXPECT_TRUE(m_TexteFin.contains("> Réception de E-2024-03.zip (1 Koctets) => Réussi"));
    EXPECT_TRUE(m_TexteFin.contains("> Réception de E-2024-03.zip.minisig (1 Koctets) => Réussi"));
    EXPECT_TRUE(m_TexteFin.endsWith("> Processus effectué sans incident.")) << m_TexteFin.toStdString();
    // The test server speaks no TLS: the window says that the password crossed in clear.
    EXPECT_EQ(m_TexteFin.count("l'identifiant et le mot de passe ont circulé en clair sur le réseau"), 1);
    EXPECT_TRUE(m_EtiqCaché);

    EXPECT_TRUE(fenêtre.Btn_Rechercher->isHidden());
    EXPECT_FALSE(fenêtre.Btn_Quitter->isHidden());
    EXPECT_EQ(fenêtre.Etiq_Commentaire->text(), "");
    // The refused update is the unsigned E-2024-04; it does not stop the signed one from being
    // installed, nor the run from being reported as finished.
    EXPECT_EQ(fenêtre.Etiq->text(),
              "Installation des mises à jour terminée.\n1 mise(s) à jour refusée(s) : voir l'historique.");
    // A screen reader reads the state, not only the label's role.
    EXPECT_EQ(fenêtre.Etiq->accessibleName(), "État de l'installation : " + fenêtre.Etiq->text());
    EXPECT_EQ(fenêtre.Barre_Progression->width(), 1);
    EXPECT_EQ(fn_Octets(G_CheminProgramme + "renouvoB"), "#!/bin/sh\n");
    EXPECT_TRUE(QFileInfo(G_CheminProgramme + "renouvoB").isExecutable());
    // Only the installed archive is recorded; the refused one must not appear as done.
    EXPECT_EQ(fn_LisLignes(G_CheminMAJ + "MAJ_Installees.dat").value(), QStringList{"E-2024-03.zip"});
    EXPECT_EQ(fn_LisLignes(fn_JournalTéléchargement()).value().last(), QString(25, '-'));
}

// SetUp writes no credentials and this test does not call Écris_Identifiants, so rw_ftp.dat is
// absent. Connecter is still clicked, to check that the failure is explained in the window and
// that the main window can still be left.
TEST_F(FenêtresRenouvo, SansIdentifiantsLaConnexionÉchoueEtLaFenêtreLeDit) {
    Depart_MAJ fenêtre;
    fenêtre.show();
    Pilote_Téléchargement();
    QTest::mouseClick(fenêtre.Btn_Rechercher, Qt::LeftButton);
    // The cause is said, not a malformed address.
    EXPECT_TRUE(m_TexteFin.contains("> Le fichier des identifiants FTP manque, est vide ou illisible : " + G_CheminFTP +
                                    "rw_ftp.dat ; la recherche ne peut pas se faire. Demandez-le à l'éditeur."))
        << m_TexteFin.toStdString();
    EXPECT_FALSE(m_TexteFin.contains("adresse du serveur incorrecte"));
    EXPECT_TRUE(
        m_TexteFin.endsWith("> Un problème est survenu, consultez le script de déroulement ;\n> Fermez ensuite "
                            "cette fenêtre."));
    // No archive in the updates folder: the installation ends silently.
    EXPECT_EQ(fenêtre.Etiq->text(), "");
    EXPECT_FALSE(fenêtre.Btn_Quitter->isHidden());
    // Back from "Retour", the focus is on a control, not on the search button that went.
    EXPECT_EQ(fenêtre.focusWidget(), fenêtre.Btn_Quitter);
}

// The status box is read line by line with the arrows, and a line that comes meanwhile leaves the caret
// where the reader is; each line is said as it comes.
TEST_F(FenêtresRenouvo, LeDérouléSeLitLigneParLigneEtChaqueÉtapeEstDite) {
    Écoute_Annonces oreille;
    WebImport w(fn_RéglagesTéléchargement({}), m_Réglages);
    w.show();
    // Announcements can be compared only while the accessibility bridge is active; the label's
    // accessible name is checked in either case.
    const bool pont = Écoute_Annonces::fn_PontActif();
    // Reading the announcements also empties the list, so the later comparisons see only what was
    // said since this point.
    oreille.fn_Entendues();  // the window appearing
    // Before the box is read, each line comes at its end.
    const QStringList lignes = {QStringLiteral("> Connexion au serveur ;"), QStringLiteral("> Liste du dossier ;"),
                                QStringLiteral("> Deux archives nouvelles ;")};
    QStringList dites;
    for (const QString& ligne : lignes) {
        w.ActualiseEtat(ligne, false);
        dites << ligne;
    }
    EXPECT_EQ(w.etiq_étape->accessibleName(), lignes.last());
    // The step label shows no text: it carries the latest line in its accessible name alone, for a
    // screen reader.
    EXPECT_EQ(w.etiq_étape->text(), QString());
    if (pont) {
        EXPECT_EQ(oreille.fn_Entendues(), dites);
    }
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Saisie_état->setFocus(Qt::TabFocusReason);
    // Block numbers start at 0, so the last line is the count minus one. Taking focus leaves the
    // caret there, and two presses of Up bring it to dernière - 2, the first of the three lines
    // just added.
    const int dernière = w.Saisie_état->document()->blockCount() - 1;
    EXPECT_EQ(w.Saisie_état->textCursor().blockNumber(), dernière);
    QTest::keyClick(w.Saisie_état, Qt::Key_Up);
    QTest::keyClick(w.Saisie_état, Qt::Key_Up);
    EXPECT_EQ(w.Saisie_état->textCursor().blockNumber(), dernière - 2);
    const QString lue = w.Saisie_état->textCursor().block().text();
    EXPECT_EQ(lue, lignes.first());
    // One message with a line break inside: the box shows it as two lines, while the accessible
    // name and the announcement join them with a space.
    w.ActualiseEtat(QStringLiteral("> Réception de E-2024-03.zip\r\n=> Réussi"), false);
    EXPECT_EQ(w.Saisie_état->textCursor().blockNumber(), dernière - 2);
    EXPECT_EQ(w.Saisie_état->textCursor().block().text(), lue);
    EXPECT_TRUE(w.Saisie_état->toPlainText().endsWith(QStringLiteral("\n> Réception de E-2024-03.zip\n=> Réussi")));
    // Down goes to the very next line, which shows that the arriving text neither moved the caret
    // nor sent it to the end.
    QTest::keyClick(w.Saisie_état, Qt::Key_Down);
    EXPECT_EQ(w.Saisie_état->textCursor().blockNumber(), dernière - 1);
    EXPECT_EQ(w.etiq_étape->accessibleName(), QStringLiteral("> Réception de E-2024-03.zip => Réussi"));
    if (pont) {
        EXPECT_EQ(oreille.fn_Entendues(), QStringList{QStringLiteral("> Réception de E-2024-03.zip => Réussi")});
    }
    EXPECT_TRUE(w.Saisie_état->toPlainText().contains(QStringLiteral("> Connexion au serveur ;")));
}

// Closing without connecting must still leave a complete log: the opening line, the notice of
// missing credentials and the closing rule of 25 dashes. The size is asserted first because the
// entries are then read by index.
TEST_F(FenêtresRenouvo, LaFenêtreDeTéléchargementFerméeSansConnexionLeNoteAuJournal) {
    WebImport w(fn_RéglagesTéléchargement({}), m_Réglages);
    w.show();
    EXPECT_EQ(w.etiq->text(),
              "Attention : le téléchargement s'effectue en mode synchrone. Le logiciel sera bloqué "
              "jusqu'à la fin de l'opération.");
    EXPECT_TRUE(w.Btn_Fermer->isHidden());
    w.close();
    const QStringList journal = fn_LisLignes(fn_JournalTéléchargement()).value_or(QStringList());
    ASSERT_EQ(journal.size(), 3);
    EXPECT_TRUE(journal[0].startsWith("> Le logiciel va tenter de se connecter en lecture au "));
    // Without credentials, the opening says so at once.
    EXPECT_EQ(journal[1], Téléchargement::fn_MessageSansIdentifiants());
    EXPECT_EQ(journal[2], QString(25, '-'));
}

}  // namespace

namespace {

TEST_F(FenêtresRenouvo, AnnulerOuFermerPendantLeTéléchargementLArrêteProprement) {
    // A slow server: the download is still running when the operator cancels.
    Écris_Octets(m_Distant.filePath("E-lent.zip"), QByteArray(4'000'000, 'l'));
    // The rate limit keeps the 4,000,000-byte file in transit long enough for the cancellation to
    // fall in the middle of it.
    ASSERT_TRUE(m_Serveur.fn_Démarre(m_Distant.path(), {"--debit", "200000"}));
    const Script réglages =
        fn_RéglagesTéléchargement(QStringLiteral("[HOTE]127.0.0.1:%1\r\n[UTILISATEUR]%2\r\n[MOT_PASSE]%3\r\n")
                                      .arg(m_Serveur.port)
                                      .arg(ServeurFTP::utilisateur, ServeurFTP::motDePasse));
    // Each way of stopping gets a fresh window on the same server and the same folders, so the
    // second pass also starts from what the first one left behind.
    for (const bool parLaCaseDeFermeture : {false, true}) {
        WebImport w(réglages, m_Réglages);
        w.show();
        QTest::mouseClick(w.Btn_Connecter, Qt::LeftButton);
        EXPECT_TRUE(w.fn_EnCours());
        EXPECT_TRUE(w.Btn_Connecter->isHidden());
        EXPECT_FALSE(w.Btn_Annuler->isHidden());
        QElapsedTimer chrono;
        chrono.start();
        while (w.Barre_Téléchargement->value() == 0 && chrono.elapsed() < 20000) QTest::qWait(10);
        // A bar above 0 proves that data was flowing, so what follows tests a cut transfer and not
        // a cancelled connection.
        EXPECT_GT(w.Barre_Téléchargement->value(), 0);
        if (parLaCaseDeFermeture) {
            // The window stays while the transfer stops, then closes.
            w.close();
            // close() only asks for the stop: the window is still visible just after it and goes
            // once the transfer has ended.
            EXPECT_TRUE(w.isVisible());
            while (w.isVisible() && chrono.elapsed() < 30000) QTest::qWait(10);
            EXPECT_FALSE(w.isVisible());
        } else {
            QTest::mouseClick(w.Btn_Annuler, Qt::LeftButton);
        }
        while (w.Btn_Fermer->isHidden() && chrono.elapsed() < 30000) QTest::qWait(10);
        EXPECT_FALSE(w.fn_EnCours());
        EXPECT_FALSE(w.fn_Résultat());
        const QString texte = w.Saisie_état->toPlainText();
        EXPECT_TRUE(texte.contains("> Annulation demandée ;"));
        // The expected size fits whole thousands of bytes plus one: 4,000,000 gives 4001, where a
        // division by 1024 would give about 3906.
        EXPECT_TRUE(texte.contains("> Réception de E-lent.zip (4001 Koctets) => Echec"));
        EXPECT_TRUE(texte.contains("> Cause de l'échec :  42 (transfert annulé)"));
        // Neither the final name nor the .partiel file may remain, or a truncated archive would be
        // left in the updates folder.
        EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-lent.zip"));
        EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-lent.zip.partiel"));
        QTest::mouseClick(w.Btn_Fermer, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(FenêtresRenouvo, ÉchapOuAnnulerPendantLaConnexionÀUnServeurMuetArrêteAussitôt) {
    // Both delays are raised from the test's 5 seconds to 60, so that a stop within 5 seconds can
    // come only from the cancellation and not from a timeout. Règle has to run before the windows
    // are built, as they are given m_Réglages.
    Règle({"[DELAI_CONNEXION]60", "[DELAI_INACTIVITE]60"});
    ServeurFTP muet;
    ASSERT_TRUE(muet.fn_DémarreLent({"--muet"}));
    const Script réglages = fn_RéglagesTéléchargement(
        QStringLiteral("[HOTE]127.0.0.1:%1\r\n[UTILISATEUR]u\r\n[MOT_PASSE]p\r\n").arg(muet.port));
    for (const bool parÉchap : {false, true}) {
        WebImport w(réglages, m_Réglages);
        ASSERT_TRUE(fn_MontreActive(w));
        QTest::mouseClick(w.Btn_Connecter, Qt::LeftButton);
        // Leaves time for the connection to reach the silent server; the assertion that follows
        // makes sure the work is still pending when it is cancelled.
        QTest::qWait(800);
        ASSERT_TRUE(w.fn_EnCours());
        QElapsedTimer chrono;
        chrono.start();
        if (parÉchap)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            QTest::mouseClick(w.Btn_Annuler, Qt::LeftButton);
        while (w.fn_EnCours() && chrono.elapsed() < 30000) QTest::qWait(10);
        EXPECT_LT(chrono.elapsed(), 5000) << parÉchap;
        const QString texte = w.Saisie_état->toPlainText();
        EXPECT_TRUE(texte.contains("> Annulation demandée ;\n> Recherche annulée.")) << texte.toStdString();
        // Escape closes the window once stopped; Annuler leaves it open on its result.
        QTest::qWait(50);
        EXPECT_EQ(w.isVisible(), !parÉchap);
    }
}

// The archive is put straight into the local updates folder, so nothing needs downloading.
// Cancelling must leave no installed files and no record of success, but must keep the archive for
// another run.
TEST_F(FenêtresRenouvo, AnnulerPendantLInstallationLaisseLaMiseÀJourPourLePassageSuivant) {
    const QString zip = G_CheminMAJ + "E-1.zip";
    // The script entry comes first with no content and is filled in after the loop, once the lines
    // for the 300 files have been built.
    QList<EntréeZip> entrées = {{"Script_Installation.txt", {}}};
    QString script;
    for (int i = 0; i < 300; ++i) {
        entrées.append({QStringLiteral("f%1.txt").arg(i), QByteArray(20000, 'f')});
        // All the files go to the subfolder "lot", so the absence of that one folder at the end
        // shows that none of them was left in place.
        script += QStringLiteral("[FICHIER]f%1.txt").arg(i) + k_Non + "[CHEMIN]lot\\" + k_Non + "[DATE]99999\r\n";
    }
    entrées[0].contenu = fn_EncodeAnsi(script);
    ASSERT_TRUE(fn_ÉcrisZip(zip, entrées));
    ASSERT_TRUE(fn_Signe(zip, fn_CléÉditeur()));
    Depart_MAJ fenêtre;
    ASSERT_TRUE(fn_MontreActive(fenêtre));
    // The download window closes at once (nothing to connect to); the installation starts, then the
    // close box is used while it runs.
    auto* pilote = new QTimer(&fenêtre);
    // One timer serves two stages inside the single blocking click: it rejects the download window
    // when that is modal, then closes the main window once the installation is running and Annuler
    // is shown. The 300 files give it time to catch that moment.
    QObject::connect(pilote, &QTimer::timeout, &fenêtre, [&fenêtre] {
        if (auto* w = dynamic_cast<WebImport*>(QApplication::activeModalWidget())) w->reject();
        if (fenêtre.fn_EnCours() && !fenêtre.Btn_Annuler->isHidden()) fenêtre.close();
    });
    pilote->start(5);
    QTest::mouseClick(fenêtre.Btn_Rechercher, Qt::LeftButton);
    pilote->stop();
    EXPECT_FALSE(fenêtre.isVisible());
    EXPECT_EQ(fenêtre.Listes.nonInstallées, QStringList{"E-1.zip"});
    EXPECT_FALSE(QFileInfo::exists(G_CheminProgramme + "lot"));
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "MAJ_Installees.dat"));
    EXPECT_TRUE(QFileInfo::exists(zip));
    EXPECT_TRUE(
        fenêtre.Etiq->text().startsWith("Installation des mises à jour inachevée : 1 mise(s) à jour non "
                                        "installée(s)"))
        << fenêtre.Etiq->text().toStdString();
}

}  // namespace

namespace {

// Runs the publisher's steps as a real shell script that prepares an installation and fills the
// server folder, then lets the updater work on that result over TLS.
TEST_F(FenêtresRenouvo, LeDocumentDeLÉditeurSuiviPasÀPasMèneÀUneMiseÀJourInstallée) {
    QTemporaryDir certificat, travail;
    ASSERT_TRUE(m_Serveur.fn_Démarre(m_Distant.path(), {"--tls", certificat.path()}));
    QProcess éditeur;
    // Error output is merged into the normal one so that the failure message below can show both.
    éditeur.setProcessChannelMode(QProcess::MergedChannels);
    éditeur.start(QStringLiteral("bash"),
                  {QStringLiteral(QUINOLA_ESSAI_EDITEUR), fn_DossierInstallé(), travail.path(), m_Distant.path(),
                   QStringLiteral("127.0.0.1:%1").arg(m_Serveur.port), certificat.filePath("cert.pem")});
    éditeur.write(ServeurFTP::motDePasse.toUtf8() + "\n");
    // The password goes in through standard input; closing the channel gives the script an end of
    // file, so a further read cannot hang.
    éditeur.closeWriteChannel();
    ASSERT_TRUE(éditeur.waitForFinished(60000));
    ASSERT_EQ(éditeur.exitCode(), 0) << éditeur.readAll().constData();

    // Renouvo in the installation the publisher prepared, started from another folder.
    const QString installation = travail.filePath("Quinola");
    // SetUp had aimed the paths at the test's own folder; they now move to the prepared
    // installation, whose buffer folder is then created.
    Calcule_CheminsMAJ(installation);
    QDir().mkpath(G_CheminTampon);
    const QString courant = QDir::currentPath();
    // Working from the root folder shows that the updater does not depend on the current
    // directory, which is restored after the window is gone.
    QDir::setCurrent(QDir::rootPath());
    {
        Depart_MAJ fenêtre;
        fenêtre.show();
        Pilote_Téléchargement();
        QTest::mouseClick(fenêtre.Btn_Rechercher, Qt::LeftButton);
        EXPECT_EQ(fenêtre.Etiq->text(), "Installation des mises à jour terminée.");
    }
    QDir::setCurrent(courant);
    EXPECT_TRUE(m_TexteFin.endsWith("> Processus effectué sans incident.")) << m_TexteFin.toStdString();
    // The counterpart of the first test: over TLS, the warning about a password sent in clear must
    // not appear.
    EXPECT_FALSE(m_TexteFin.contains("en clair"));
    EXPECT_EQ(fn_Octets(installation + "/doc/aide.txt"), "Aide de mars\n");
    // The installed file is expected to carry a set date, noon local time on 1 March 2024, and not
    // the moment it was copied.
    EXPECT_EQ(QFileInfo(installation + "/doc/aide.txt").lastModified(), QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    const QStringList h = fn_LisLignes(fn_HistoriqueInstallation()).value_or(QStringList());
    ASSERT_FALSE(h.isEmpty());
    EXPECT_TRUE(h.first().startsWith("> Signature de l'éditeur vérifiée pour E-2024-03.zip : timestamp:"))
        << h.join('\n').toStdString();
    EXPECT_TRUE(h.contains("Aide corrigée"));
}

}  // namespace
