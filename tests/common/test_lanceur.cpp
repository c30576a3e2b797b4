#include "common/lanceur.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>
#include <functional>
#include <vector>

class Lancement : public DossierProgramme {};

TEST_F(Lancement, LeSystemeRendLeCodeDeLaCause) {
    LanceurSystème système;
    Écris_Octets(fn_Chemin("illisible.zzqx"), "x");
    QFile::setPermissions(fn_Chemin("illisible.zzqx"), QFileDevice::WriteOwner);
    Écris_Octets(fn_Chemin("inconnu.zzqx"), "x");
    EXPECT_EQ(système.fn_OuvreDocument(fn_Chemin("absent.pdf")), 2);
    EXPECT_EQ(système.fn_OuvreDocument(fn_Chemin("pas/de/dossier/doc.pdf")), 3);
    if (!QFile(fn_Chemin("illisible.zzqx")).open(QIODevice::ReadOnly)) {
        EXPECT_EQ(système.fn_OuvreDocument(fn_Chemin("illisible.zzqx")), 5);
    }
    // No program is associated with this made-up type.
    EXPECT_EQ(système.fn_OuvreDocument(fn_Chemin("inconnu.zzqx")), 31);
    // A document with the execute permission is still a document, not a program to start.
    Écris_Octets(fn_Chemin("exécutable.zzqx"), "%PDF-1.4");
    QFile::setPermissions(fn_Chemin("exécutable.zzqx"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(système.fn_OuvreDocument(fn_Chemin("exécutable.zzqx")), 31);
}

TEST_F(Lancement, UnProgrammeEstDemarreDirectement) {
    const QString programme = fn_Chemin("nom avec espaces");
    Écris_Octets(programme, "#!/bin/sh\ntouch \"$(dirname \"$0\")/lancé\"\n");
    QFile::setPermissions(programme, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    LanceurSystème système;
    EXPECT_GT(système.fn_OuvreDocument(programme), 32);
    for (int i = 0; i < 100 && !QFile::exists(fn_Chemin("lancé")); ++i) QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(fn_Chemin("lancé")));
}

TEST_F(Lancement, ChaqueCodeDEchecMontreSonTexte) {
    struct Cas {
        int code;
        const char* texte;
    };
    const Cas cas[] = {{2, "Fichier non trouvé"},
                       {3, "Chemin non trouvé"},
                       {5, "Accès refusé ou opération interrompue"},
                       {8, "Mémoire insuffisante"},
                       {11, "Erreur dans le format de fichier"},
                       {26, "Une violation de partage est survenue"},
                       {27, "Association de fichier incomplète"},
                       {28, "DDE Time out"},
                       {29, "DDE transaction failed"},
                       {30, "DDE busy"},
                       {31, "Pas d'extension de fichier ou d'association"},
                       {32, "DLL introuvable"},
                       {0, "Une erreur est survenue"},
                       {17, "Une erreur est survenue"}};
    for (const Cas& c : cas) {
        G_MessagesTest().Vide();
        G_LanceurTest().code = c.code;
        Lance_Document("/tmp/doc.pdf");
        ASSERT_EQ(G_MessagesTest().vus.size(), 1);
        EXPECT_EQ(G_MessagesTest().vus[0].texte, QString::fromUtf8(c.texte));
        EXPECT_EQ(G_MessagesTest().vus[0].titre, "Problème");
        EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Avertissement);
    }
    G_MessagesTest().Vide();
    G_LanceurTest().code = 33;
    Lance_Document("/tmp/doc.pdf");
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
}

TEST_F(Lancement, UnFichierProduitSansProgrammeAssocieEstIndique) {
    Ouvre_DansAutreProgramme(fn_Chemin("temp/liste.txt"), "Pré-vente");
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte, "Consultez le fichier " + fn_Chemin("temp/liste.txt"));
    EXPECT_EQ(G_MessagesTest().vus[0].titre, "Pré-vente");
    G_MessagesTest().Vide();
    G_LanceurTest().programme = "org.gnome.TextEditor.desktop";
    Ouvre_DansAutreProgramme(fn_Chemin("temp/liste.txt"), "Pré-vente");
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
    EXPECT_EQ(G_LanceurTest().ouverts, QStringList{fn_Chemin("temp/liste.txt")});
}

// A desktop whose viewer fails: the file is there, the program did not take it.
class LanceurEnÉchec final : public Lanceur {
public:
    int fn_OuvreDocument(const QString&, const ÉchecLancement&) override { return k_ÉchecProgramme; }
    QString fn_ProgrammeAssocié(const QString&) override { return QStringLiteral("visionneuse.desktop"); }
    bool fn_OuvreAvecProgramme(const QString&, const QString&, const ÉchecLancement&) override { return false; }
};

TEST_F(Lancement, UnProgrammeQuiNeDemarrePasEstDitAvecLeCheminComplet) {
    LanceurEnÉchec échec;
    Installe_Lanceur(&échec);
    const QString fichier = fn_Chemin("historiques/2026-12-18-20-30-Historique-0A1F.txt");
    const QString attendu = QStringLiteral(
                                "Le programme associé à ce fichier n'a pas pu démarrer, ou s'est arrêté aussitôt "
                                "sur une erreur.\r\nConsultez le fichier ") +
                            fichier;
    Ouvre_DansAutreProgramme(fichier, "Quinola");
    Lance_Document(fichier);
    Installe_Lanceur(&G_LanceurTest());
    ASSERT_EQ(G_MessagesTest().vus.size(), 2);
    EXPECT_EQ(G_MessagesTest().vus[0].titre, "Quinola");
    EXPECT_EQ(G_MessagesTest().vus[1].titre, "Problème");
    for (const auto& vu : G_MessagesTest().vus) {
        EXPECT_EQ(vu.texte, attendu);
        EXPECT_EQ(vu.icône, Icône::Avertissement);
    }
}

// The system's launcher starts the program of a desktop entry itself and watches it without holding the
// window: an entry whose program is missing fails at once; one that stops at once with an error is told
// afterwards, from the event loop; one that takes the file, whether it ends well or runs on, succeeds,
// and receives the full path as one argument.
class LancementBureau : public Lancement {
protected:
    void SetUp() override {
        Lancement::SetUp();
        m_AncienXdg = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", fn_Chemin("bureau").toUtf8());
        QDir().mkpath(fn_Chemin("bureau/applications"));
        QDir().mkpath(fn_Chemin("outils et programmes"));
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", m_AncienXdg);
        Lancement::TearDown();
    }
    // A program written as a shell script, and the desktop entry that runs it with `exec`.
    QString fn_Entrée(const QString& nom, const QByteArray& script, const QString& exec) {
        const QString programme = fn_Chemin("outils et programmes/" + nom);
        Écris_Octets(programme, "#!/bin/sh\n" + script);
        QFile::setPermissions(programme, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QString ligne = exec;
        ligne.replace("PROGRAMME", "\"" + programme + "\"");
        Écris_Octets(fn_Chemin("bureau/applications/" + nom + ".desktop"),
                     "[Desktop Entry]\nType=Application\nName=" + nom.toUtf8() + "\nExec=" + ligne.toUtf8() + "\n");
        return nom + ".desktop";
    }
    QByteArray m_AncienXdg;
};

TEST_F(LancementBureau, LeProgrammeAssocieEstSurveilleASonDemarrage) {
    const QString document = fn_Chemin("historiques/mon historique.txt");
    Écris_Octets(document, "Tirage commencé\r\n");
    // The program notes its arguments, each followed by "|".
    const QByteArray noteArgument = "printf '%s|' \"$@\" > \"$(dirname \"$0\")/reçu-$(basename \"$0\")\"\n";
    struct Cas {
        const char* nom;
        QByteArray script;
        const char* exec;
        bool réussi;
        QString reçu;  // the arguments noted, the document standing for D
    };
    const Cas cas[] = {
        {"prend-et-finit", noteArgument + "exit 0\n", "PROGRAMME %U", true, "D|"},
        {"prend-et-reste", noteArgument + "sleep 5\n", "PROGRAMME --nouvelle-fenetre %f", true,
         "--nouvelle-fenetre|D|"},
        {"sans-code", noteArgument + "exit 0\n", "PROGRAMME", true, "D|"},
        {"codes-et-guillemets", noteArgument, "PROGRAMME %i \"titre \\\\\"%%\\\\\"\" %F %k", true, "titre \"%\"|D|"},
        {"echoue", "echo 'Impossible d’ouvrir l’affichage' >&2\nexit 3\n", "PROGRAMME %f", false, ""},
        {"tue", "kill -9 $$\n", "PROGRAMME %f", false, ""},
    };
    LanceurSystème système;
    // All started together; each answer is known once the watch is over.
    std::vector<int> échecs(std::size(cas), 0);
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        const Cas& c = cas[i];
        SCOPED_TRACE(c.nom);
        const QString entrée = fn_Entrée(c.nom, c.script, c.exec);
        EXPECT_TRUE(système.fn_OuvreAvecProgramme(entrée, document, [&échecs, i] { ++échecs[i]; }));
        // The call returned without waiting for the program to stop.
        EXPECT_EQ(échecs[i], 0);
    }
    const auto àRépondre = [&] {
        for (std::size_t i = 0; i < std::size(cas); ++i)
            if (!cas[i].réussi && échecs[i] == 0) return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(àRépondre, 5000));
    QTest::qWait(1200);  // past the watch: the programs that took the file are not told as failures
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        const Cas& c = cas[i];
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(échecs[i], c.réussi ? 0 : 1);
        if (c.réussi) {
            const QString reçu = fn_Chemin(QStringLiteral("outils et programmes/reçu-") + c.nom);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(reçu); }, 2000));
            EXPECT_EQ(QString::fromUtf8(fn_Octets(reçu)), QString(c.reçu).replace("D", document));
        }
    }
    // An entry naming a program that is not there.
    Écris_Octets(fn_Chemin("bureau/applications/absent.desktop"),
                 "[Desktop Entry]\nType=Application\nExec=/nulle/part/visionneuse %f\n");
    EXPECT_FALSE(système.fn_OuvreAvecProgramme("absent.desktop", document));
}

// Opening a document through the desktop's entry: the window goes on at once, and a viewer that stops on
// an error is told as before, with the window's title and the file's full path.
TEST_F(LancementBureau, UnEchecTardifEstDitSansAvoirBloqueLaFenetre) {
    const QString document = fn_Chemin("temp/Récapitulatif.zzqv");
    Écris_Octets(document, "x");
    const QString entrée = fn_Entrée("visionneuse-cassee", "sleep 0.3\nexit 4\n", "PROGRAMME %f");
    struct LanceurBureau final : Lanceur {
        QString programme;
        LanceurSystème système;
        int fn_OuvreDocument(const QString& c, const ÉchecLancement& e) override {
            return système.fn_OuvreAvecProgramme(programme, c, e) ? 42 : k_ÉchecProgramme;
        }
        QString fn_ProgrammeAssocié(const QString&) override { return programme; }
        bool fn_OuvreAvecProgramme(const QString& p, const QString& c, const ÉchecLancement& e) override {
            return système.fn_OuvreAvecProgramme(p, c, e);
        }
    } bureau;
    bureau.programme = entrée;
    Installe_Lanceur(&bureau);
    G_MessagesTest().Vide();
    Ouvre_DansAutreProgramme(document, QStringLiteral("Quinola - Pré-vente"));
    Lance_Document(document);
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());  // nothing known yet: the calls did not wait
    EXPECT_TRUE(QTest::qWaitFor([] { return G_MessagesTest().vus.size() == 2; }, 5000));
    Installe_Lanceur(&G_LanceurTest());
    ASSERT_EQ(G_MessagesTest().vus.size(), 2);
    QStringList titres{G_MessagesTest().vus[0].titre, G_MessagesTest().vus[1].titre};
    titres.sort();
    EXPECT_EQ(titres, (QStringList{QStringLiteral("Problème"), QStringLiteral("Quinola - Pré-vente")}));
    for (const auto& vu : G_MessagesTest().vus) {
        EXPECT_EQ(vu.texte, fn_TexteÉchecProgramme(document));
        EXPECT_EQ(vu.icône, Icône::Avertissement);
    }
}

// The desktop's lookup of the associated program may take a while: the window's thread goes on meanwhile.
// The made-up xdg-mime below answers only once the test lets it, after the calls have returned; a lookup
// made on the window's thread would have waited for nothing and found no program.
class LancementLent : public LancementBureau {
protected:
    void SetUp() override {
        LancementBureau::SetUp();
        m_AncienPath = qgetenv("PATH");
        QDir().mkpath(fn_Chemin("requêtes"));
        qputenv("PATH", fn_Chemin("requêtes").toUtf8() + ':' + m_AncienPath);
    }
    void TearDown() override {
        qputenv("PATH", m_AncienPath);
        LancementBureau::TearDown();
    }
    // xdg-mime notes that it was asked, then waits for the test's go before it answers `réponse`; gio
    // knows no program, whatever the machine has.
    void Installe_Requêtes(const QByteArray& réponse) {
        const QString dossier = fn_Chemin("requêtes/");
        const QByteArray d = QFile::encodeName(dossier);
        Écris_Octets(dossier + "xdg-mime", "#!/bin/sh\ntouch \"" + d + "demandé\"\ni=0\nwhile [ ! -e \"" + d +
                                               "réponds\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                                               "echo '" +
                                               réponse + "'\n");
        Écris_Octets(dossier + "gio", "#!/bin/sh\necho 'No default applications for “text/plain”'\n");
        for (const char* nom : {"xdg-mime", "gio"})
            QFile::setPermissions(dossier + nom,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QByteArray m_AncienPath;
};

TEST_F(LancementLent, LaRechercheDuProgrammeNeRetientPasLaFenetre) {
    const QString document = fn_Chemin("temp/liste des joueurs.txt");
    Écris_Octets(document, "Dupont\r\n");
    const QString entrée = fn_Entrée("lecteur", "printf '%s|' \"$@\" >> \"$(dirname \"$0\")/reçu\"\n", "PROGRAMME %f");
    struct Cas {
        const char* nom;
        QByteArray réponse;  // of xdg-mime
        std::function<void(const QString&)> ouvre;
        QString message;  // shown once the lookup answered; empty: the document reached its program
    };
    const Cas cas[] = {
        {"Lance_Document", entrée.toUtf8(), [](const QString& d) { Lance_Document(d); }, {}},
        {"Ouvre_DansAutreProgramme",
         entrée.toUtf8(),
         [](const QString& d) { Ouvre_DansAutreProgramme(d, QStringLiteral("Pré-vente")); },
         {}},
        {"Lance_Document sans programme", "", [](const QString& d) { Lance_Document(d); },
         QStringLiteral("Pas d'extension de fichier ou d'association")},
        {"Ouvre_DansAutreProgramme sans programme", "",
         [](const QString& d) { Ouvre_DansAutreProgramme(d, QStringLiteral("Pré-vente")); },
         QStringLiteral("Consultez le fichier ") + document},
    };
    LanceurSystème système;
    Installe_Lanceur(&système);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(fn_Chemin("requêtes/demandé"));
        QFile::remove(fn_Chemin("requêtes/réponds"));
        QFile::remove(fn_Chemin("outils et programmes/reçu"));
        G_MessagesTest().Vide();
        Installe_Requêtes(c.réponse);
        c.ouvre(document);
        // Returned while the lookup goes on: nothing told, nothing started.
        EXPECT_TRUE(QTest::qWaitFor([this] { return QFile::exists(fn_Chemin("requêtes/demandé")); }, 5000));
        EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
        EXPECT_FALSE(QFile::exists(fn_Chemin("outils et programmes/reçu")));
        Écris_Octets(fn_Chemin("requêtes/réponds"), "");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(
                QTest::qWaitFor([this] { return QFile::exists(fn_Chemin("outils et programmes/reçu")); }, 5000));
            EXPECT_EQ(QString::fromUtf8(fn_Octets(fn_Chemin("outils et programmes/reçu"))), document + u'|');
            QTest::qWait(1200);  // past the watch of the program: no failure told
            EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
        } else {
            EXPECT_TRUE(QTest::qWaitFor([] { return !G_MessagesTest().vus.isEmpty(); }, 5000));
            ASSERT_EQ(G_MessagesTest().vus.size(), 1);
            EXPECT_EQ(G_MessagesTest().vus[0].texte, c.message);
        }
    }
    Installe_Lanceur(&G_LanceurTest());
}
