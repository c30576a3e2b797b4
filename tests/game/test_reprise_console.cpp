// A game cut short and taken up again through the console: in this process (the console dropped
// without being closed) and the way it happens in a hall, a console process killed with SIGKILL and
// a new one opened. What the console shows and the history bytes are compared with a game played
// through without interruption.
#include "cards/Carton.h"
#include "common/installation.h"
#include "game/grillelot.h"
#include "game/reprise.h"
#include "tests/support/TableauSimple.h"
#include "tests/support/cartes_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/pieces_console.h"
#include "tests/support/ports_test.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Everything the console shows of a game.
struct VueConsole {
    QStringList listes, compteurs, grille, carte;
    QString historique;
    bool operator==(const VueConsole&) const = default;
};

QStringList fn_Entrées(QListView* vue) {
    QStringList l;
    for (int i = 0; i < vue->model()->rowCount(); ++i) l << vue->model()->index(i, 0).data().toString();
    return l;
}

VueConsole fn_Vue(const grillelot& c) {
    VueConsole v;
    for (QListView* l : {fn_Pièces(c).Liste_rang[0], fn_Pièces(c).Liste_rang[1], fn_Pièces(c).Liste_rang[2],
                         fn_Pièces(c).Liste_rang[3], fn_Pièces(c).Liste_Proche, fn_Pièces(c).liste_tirés})
        v.listes << fn_Entrées(l).join(u'|');
    for (QLabel* l : {fn_Pièces(c).etiqu_nb0, fn_Pièces(c).etiqu_nb1, fn_Pièces(c).etiqu_nb2, fn_Pièces(c).etiqu_nb3,
                      fn_Pièces(c).etiq_nbProche, fn_Pièces(c).etiqu_nbtirages})
        v.compteurs << l->text();
    for (int n = 1; n <= 90; ++n) {
        const QLabel* cell = fn_Pièces(c).cellule[static_cast<std::size_t>(n)];
        v.grille << cell->palette().color(QPalette::Window).name() + cell->toolTip();
    }
    v.carte << fn_Pièces(c).etiqu_numCarte->text() << fn_Pièces(c).etiq_NomJoueur->text();
    for (int k = 1; k <= 27; ++k) v.carte << fn_Pièces(c).etiqu_case[static_cast<std::size_t>(k)]->text();
    v.historique = fn_Pièces(c).Saisie_NomficHistorique->text();
    return v;
}

std::ostream& operator<<(std::ostream& os, const VueConsole& v) {
    return os << (v.listes + v.compteurs + v.carte).join(u'\n').toStdString();
}

class RepriseConsoleTest : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        Installe_Horloge(&m_Horloge);
        Installe_FabriqueTableau(fn_NouveauTableauSimple);
        ASSERT_TRUE(fn_ÉcrisFichierCartons(G_CheminCartons + QStringLiteral("Salle.dat"), fn_CartesAuHasard(400, 11)));
        Écris_Octets(G_CheminJoueurs + QStringLiteral("fichier_joueurs.txt"),
                     "Dupont\t1 rue Haute\t70000\tBrunval\tABCDE\r\n");
        Écris_Octets(G_CheminCartons + QStringLiteral("Salle.txt"), "ABCDE 0002 0017 0123\r\n");
    }
    void TearDown() override {
        c.reset();
        Installe_Horloge(nullptr);
        DossierProgramme::TearDown();
    }
    // A new console as the operator opens it, the generator as a fresh process has it.
    void Ouvre(std::uint64_t graine = 12345) {
        m_Graine = std::make_unique<HasardFixe>(graine);
        Installe_Hasard(m_Graine.get());
        c = std::make_unique<grillelot>();
        c->show();
    }
    void Commence(bool manuel, bool évite = false) {
        c->Choisis_Fichier(QStringLiteral("Salle.dat"));
        if (manuel) fn_Pièces(*c).Option_tirage[0]->click();
        fn_Pièces(*c).coche_aequos->setChecked(évite);
        fn_Pièces(*c).btn_commencer->click();
    }
    void Clique(int n, Qt::MouseButton bouton = Qt::LeftButton) {
        QTest::mouseClick(fn_Pièces(*c).cellule[static_cast<std::size_t>(n)], bouton);
    }
    // The files of the game as the disk has them, once the console's writes are done.
    QString fn_CheminHistorique() {
        c->Attends_Écritures();
        return G_CheminHistoriques + fn_Pièces(*c).Saisie_NomficHistorique->text();
    }
    QString fn_CheminÉtat() {
        c->Attends_Écritures();
        return G_CheminHistoriques + fn_NomÉtat(fn_Pièces(*c).Saisie_NomficHistorique->text());
    }
    void Ferme() {
        G_MessagesTest().réponses.enqueue(Réponse::Non);  // Terminer la partie
        ASSERT_TRUE(c->close());
        c.reset();
    }

    // The evening by hand played through and closed: the console as it stood after 34 gestures and at
    // the end, the history's name, and its bytes (then removed, so that the same game can be played again).
    QByteArray JoueEnEntier(VueConsole* àLaCoupure, VueConsole* àLaFin, QString* nom) {
        Ouvre();
        Commence(true);
        for (int i = 0; i < 60; ++i) {
            if (i == 34) *àLaCoupure = fn_Vue(*c);
            Geste(i);
        }
        *àLaFin = fn_Vue(*c);
        *nom = fn_Pièces(*c).Saisie_NomficHistorique->text();
        Ferme();
        const QByteArray entier = fn_Octets(G_CheminHistoriques + *nom);
        EXPECT_TRUE(QFile::remove(G_CheminHistoriques + *nom));
        EXPECT_FALSE(QFile::exists(G_CheminHistoriques + fn_NomÉtat(*nom)));  // ended: nothing to take up
        return entier;
    }

    // The evening by hand, gesture i: marks, a cancellation, a recorded winner, a click that only
    // puts out the yellow number.
    void Geste(int i) {
        if (i % 9 == 8) {
            G_MessagesTest().réponses.enqueue(Réponse::Oui);
            Clique(fn_ValeurNumérique(fn_Entrées(fn_Pièces(*c).liste_tirés).value(1)), Qt::RightButton);
        } else if (i % 13 == 12) {
            if (!fn_Pièces(*c).Btn_AjoutHistorique->isEnabled()) return;
            fn_Pièces(*c).Saisie_Commentaire->setText(QStringLiteral("table 4"));
            fn_Pièces(*c).Btn_AjoutHistorique->click();
        } else if (i % 17 == 16) {
            Clique(90, Qt::RightButton);
        } else {
            Clique(1 + (i * 37) % 89);
        }
    }

    HorlogeFixe m_Horloge{QDateTime(QDate(2026, 12, 18), QTime(20, 30))};
    std::unique_ptr<HasardFixe> m_Graine;
    std::unique_ptr<grillelot> c;
};

TEST_F(RepriseConsoleTest, LaPartieManuelleCoupeeRepriseEstCelleQuiAuraitContinue) {
    VueConsole àLaCoupure, àLaFin;
    QString nom;
    const QByteArray entier = JoueEnEntier(&àLaCoupure, &àLaFin, &nom);

    // Cut short: the console is gone without being closed, as when the program is killed.
    Ouvre();
    Commence(true);
    for (int i = 0; i < 34; ++i) Geste(i);  // the last one only puts out the yellow
    EXPECT_TRUE(QFile::exists(fn_CheminÉtat()));
    c.reset();
    G_MessagesTest().Vide();

    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    Ouvre(777);  // another process: its generator says nothing of the old game
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    const MessageVu question = G_MessagesTest().vus[0];
    EXPECT_EQ(question.titre, QStringLiteral("Quinola"));
    EXPECT_EQ(question.icône, Icône::Question);
    EXPECT_EQ(question.boutons, Boutons::OuiNon);
    EXPECT_TRUE(question.texte.contains(QStringLiteral("fichier de cartes : Salle.dat\r\ncommencée le : 18/12/2026 "
                                                       "20:30\r\nnuméros tirés : ") +
                                        QString::number(fn_Entrées(fn_Pièces(*c).liste_tirés).size())));
    EXPECT_TRUE(fn_Pièces(*c).support_tirage->isVisible());
    EXPECT_FALSE(fn_Pièces(*c).Liste_fichiers->isEnabled());
    EXPECT_TRUE(fn_Pièces(*c).Option_tirage[0]->isChecked());
    EXPECT_EQ(fn_Vue(*c), àLaCoupure);
    for (int i = 34; i < 60; ++i) Geste(i);
    EXPECT_EQ(fn_Vue(*c), àLaFin);
    Ferme();
    EXPECT_EQ(fn_Octets(G_CheminHistoriques + nom), entier);
}

// Closed by the operator, who kept the game (the default): it is offered at the next opening as after a
// crash, and goes on to the same end, byte for byte.
TEST_F(RepriseConsoleTest, UnePartieGardeeALaFermetureSeReprendCommeApresUneCoupure) {
    VueConsole àLaCoupure, àLaFin;
    QString nom;
    const QByteArray entier = JoueEnEntier(&àLaCoupure, &àLaFin, &nom);

    Ouvre();
    Commence(true);
    for (int i = 0; i < 34; ++i) Geste(i);
    G_MessagesTest().Vide();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    ASSERT_TRUE(c->close());
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    const MessageVu fermeture = G_MessagesTest().vus[0];
    EXPECT_EQ(fermeture.texte, QStringLiteral("Êtes-vous sûr de vouloir interrompre ce tirage ?"));
    EXPECT_EQ(fermeture.boutons, Boutons::OuiNonAnnuler);
    EXPECT_EQ(fermeture.défaut, Réponse::Oui);
    EXPECT_EQ(fermeture.légendes, (QStringList{QStringLiteral("&Garder la partie pour la reprendre"),
                                               QStringLiteral("&Terminer la partie"), QStringLiteral("Annuler")}));
    c.reset();
    EXPECT_FALSE(fn_Octets(G_CheminHistoriques + nom).contains("Tirage termin"));
    EXPECT_TRUE(QFile::exists(G_CheminHistoriques + fn_NomÉtat(nom)));

    G_MessagesTest().Vide();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    Ouvre(777);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Question);
    EXPECT_EQ(fn_Vue(*c), àLaCoupure);
    for (int i = 34; i < 60; ++i) Geste(i);
    EXPECT_EQ(fn_Vue(*c), àLaFin);
    Ferme();
    EXPECT_EQ(fn_Octets(G_CheminHistoriques + nom), entier);
}

TEST_F(RepriseConsoleTest, NonCloLaPartieEtCommenceCommeDHabitude) {
    Ouvre();
    Commence(true);
    for (int i = 0; i < 5; ++i) Geste(i);
    const QString ancien = fn_CheminHistorique(), état = fn_CheminÉtat();
    c.reset();
    m_Horloge.Règle(QDateTime(QDate(2026, 12, 18), QTime(21, 15)));
    G_MessagesTest().réponses.enqueue(Réponse::Non);
    Ouvre(99);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_FALSE(fn_Pièces(*c).support_tirage->isVisible());
    EXPECT_TRUE(fn_Pièces(*c).Liste_fichiers->isEnabled());
    EXPECT_NE(fn_CheminHistorique(), ancien);
    EXPECT_TRUE(fn_Octets(ancien).endsWith("\r\nTirage termin\xE9 le : 18/12/2026 21:15\r\n"));
    EXPECT_EQ(fn_Octets(ancien).count("\r\n"), 7);
    EXPECT_FALSE(QFile::exists(état));
    c.reset();
    Ouvre(100);  // nothing left to take up
    EXPECT_EQ(G_MessagesTest().vus.size(), 1);
}

TEST_F(RepriseConsoleTest, UnePartieQuiNePeutEtreRepriseLeDitUneSeuleFois) {
    Ouvre();
    Commence(false);
    for (int i = 0; i < 8; ++i) c->Tirage();
    const QString historique = fn_CheminHistorique(), état = fn_CheminÉtat();
    c.reset();
    const QByteArray octetsHistorique = fn_Octets(historique);
    const QString cartes = G_CheminCartons + QStringLiteral("Salle.dat");
    const QByteArray octetsCartes = fn_Octets(cartes) + fn_LigneCarton(Carton{401, {}}).toLatin1() + "\r\n";
    Écris_Octets(cartes, octetsCartes);  // a card added

    m_Horloge.Règle(QDateTime(QDate(2026, 12, 18), QTime(21, 5)));
    G_MessagesTest().réponses.enqueue(Réponse::Oui);  // must not be taken as an answer
    Ouvre(5);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Avertissement);
    EXPECT_EQ(G_MessagesTest().vus[0].texte,
              QStringLiteral("Une partie a été interrompue, mais elle ne peut pas être reprise "
                             ":\r\nle fichier de cartes ") +
                  cartes +
                  QStringLiteral(" a été modifié depuis le début de la partie.\r\n\r\nUne nouvelle partie va "
                                 "commencer. Aucun fichier de cartes ni historique n'a été effacé."));
    EXPECT_FALSE(fn_Pièces(*c).support_tirage->isVisible());
    EXPECT_TRUE(fn_Pièces(*c).Liste_fichiers->isEnabled());
    // Closed as a No closes it: its history keeps every line and gets its end line, its state goes.
    EXPECT_EQ(fn_Octets(historique), octetsHistorique + "Tirage termin\xE9 le : 18/12/2026 21:05\r\n");
    EXPECT_FALSE(QFile::exists(état));
    EXPECT_EQ(fn_Octets(cartes), octetsCartes);

    // Closed, opened again: nothing more to say.
    ASSERT_TRUE(c->close());
    c.reset();
    G_MessagesTest().Vide();
    Ouvre(6);
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty()) << G_MessagesTest().fn_DernierTexte().toStdString();
    // Nor after a later game closed as usual, whose history is then the newest.
    Commence(false);
    for (int i = 0; i < 3; ++i) c->Tirage();
    Ferme();
    G_MessagesTest().Vide();
    Ouvre(7);
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty()) << G_MessagesTest().fn_DernierTexte().toStdString();
    EXPECT_EQ(fn_Octets(historique), octetsHistorique + "Tirage termin\xE9 le : 18/12/2026 21:05\r\n");
}

// Stopped between a history line and the state saved after it, or in the middle of the history line:
// the game is taken up where the hall saw it when the two agree, and refused, once, when they do not.
TEST_F(RepriseConsoleTest, UnArretEntreLaLigneDHistoriqueEtLEtat) {
    // The game played through: 20 numbers, the view after the 12th.
    Ouvre();
    Commence(false);
    VueConsole àDouze;
    for (int i = 1; i <= 20; ++i) {
        c->Tirage();
        if (i == 12) àDouze = fn_Vue(*c);
    }
    const QString nom = fn_Pièces(*c).Saisie_NomficHistorique->text();
    Ferme();
    const QByteArray entier = fn_Octets(G_CheminHistoriques + nom);
    const qsizetype ligne = QByteArray(
                                "13 -> n\xB0"
                                "00\r\n")
                                .size();
    ASSERT_TRUE(QFile::remove(G_CheminHistoriques + nom));

    using Arrêt = std::function<void(const QString& historique, const QString& état, const QByteArray& étatAvant)>;
    auto sansDernièreLigne = [&](const QString& h) {
        const QByteArray octets = fn_Octets(h);
        Écris_Octets(h, octets.left(octets.size() - ligne));
    };
    struct Cas {
        const char* quoi;
        int tirés;  // numbers drawn when it stopped
        Arrêt arrêt;
        int repris;  // numbers drawn when taken up, 0 when it cannot be
    } cas[] = {
        {"la ligne du 13e numéro écrite, pas son état", 13,
         [](const QString&, const QString& é, const QByteArray& étatAvant) { Écris_Octets(é, étatAvant); }, 13},
        {"la ligne du 13e numéro coupée à mi-chemin", 12,
         [](const QString& h, const QString&, const QByteArray&) { Écris_Octets(h, fn_Octets(h) + "13 -> n"); }, 12},
        {"l'état du 12e numéro écrit, pas sa ligne", 12,
         [&](const QString& h, const QString&, const QByteArray&) { sansDernièreLigne(h); }, 0},
        {"l'état du 12e numéro écrit, sa ligne coupée", 12,
         [&](const QString& h, const QString&, const QByteArray&) {
             sansDernièreLigne(h);
             Écris_Octets(h, fn_Octets(h) +
                                 "12 -> n\xB0"
                                 "4");
         },
         0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        Ouvre();
        Commence(false);
        QByteArray étatAvant;
        for (int i = 1; i <= k.tirés; ++i) {
            if (i == k.tirés) étatAvant = fn_Octets(fn_CheminÉtat());
            c->Tirage();
        }
        const QString historique = fn_CheminHistorique(), état = fn_CheminÉtat();
        c.reset();  // stopped without closing
        k.arrêt(historique, état, étatAvant);
        const QByteArray avant = fn_Octets(historique);

        G_MessagesTest().Vide();
        G_MessagesTest().réponses.enqueue(Réponse::Oui);
        Ouvre(2024);
        ASSERT_EQ(G_MessagesTest().vus.size(), 1);
        if (k.repris == 0) {
            EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Avertissement);
            EXPECT_TRUE(G_MessagesTest().vus[0].texte.contains(QStringLiteral("ne concorde pas")))
                << G_MessagesTest().vus[0].texte.toStdString();
            EXPECT_FALSE(fn_Pièces(*c).support_tirage->isVisible());
            EXPECT_FALSE(QFile::exists(état));
            // Every byte kept; the end line on a line of its own.
            const QByteArray après = fn_Octets(historique);
            EXPECT_TRUE(après.startsWith(avant));
            EXPECT_TRUE(après.endsWith("\r\nTirage termin\xE9 le : 18/12/2026 20:30\r\n"));
            c.reset();
            G_MessagesTest().Vide();
            Ouvre(2025);
            EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
        } else {
            EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Question);
            EXPECT_TRUE(G_MessagesTest().vus[0].texte.contains(QStringLiteral("numéros tirés : %1\r\n").arg(k.repris)));
            ASSERT_TRUE(fn_Pièces(*c).support_tirage->isVisible());
            if (k.repris == 12) {
                EXPECT_EQ(fn_Vue(*c), àDouze);
            }
            EXPECT_EQ(static_cast<int>(fn_Entrées(fn_Pièces(*c).liste_tirés).size()), k.repris);
            // The game goes on as it would have: the same numbers, the same history, byte for byte.
            for (int i = k.repris + 1; i <= 20; ++i) c->Tirage();
            Ferme();
            EXPECT_EQ(fn_Octets(historique), entier);
        }
        c.reset();
        for (const QString& f : QDir(G_CheminHistoriques).entryList(QDir::Files))
            QFile::remove(G_CheminHistoriques + f);
    }
}

// Taken up before its first number, the console reads as a game that has just started.
TEST_F(RepriseConsoleTest, RepriseAZeroNumeroCommeUnePartieQuiCommence) {
    Ouvre();
    Commence(false);
    const VueConsole commencée = fn_Vue(*c);
    EXPECT_EQ(fn_Pièces(*c).etiqu_nb1->text(), QString());
    c.reset();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    Ouvre(31);
    ASSERT_TRUE(fn_Pièces(*c).support_tirage->isVisible());
    EXPECT_EQ(fn_Vue(*c), commencée);
}

TEST_F(RepriseConsoleTest, UnEtatQuiNePeutEtreEcritLeDitUneFoisEtLaPartieContinue) {
    Ouvre();
    c->Choisis_Fichier(QStringLiteral("Salle.dat"));
    ASSERT_TRUE(QDir().mkpath(fn_CheminÉtat()));  // a folder where the state file should go
    fn_Pièces(*c).btn_commencer->click();
    for (int i = 0; i < 3; ++i) c->Tirage();
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Avertissement);
    EXPECT_TRUE(G_MessagesTest().vus[0].texte.startsWith(QStringLiteral("Le fichier ") + fn_CheminÉtat()));
    EXPECT_TRUE(G_MessagesTest().vus[0].texte.endsWith(
        QStringLiteral("La partie continue, mais elle ne pourra pas être reprise si le programme s'arrête "
                       "brutalement.")));
    EXPECT_EQ(fn_Entrées(fn_Pièces(*c).liste_tirés).size(), 3);
    EXPECT_EQ(fn_Octets(fn_CheminHistorique()).count("\r\n"), 4);
}

TEST_F(RepriseConsoleTest, UnHistoriqueQuiNEstPlusTenuNePermetPasDeReprendre) {
    Ouvre();
    c->Choisis_Fichier(QStringLiteral("Salle.dat"));
    fn_Pièces(*c).btn_commencer->click();
    for (int i = 0; i < 3; ++i) c->Tirage();
    ASSERT_TRUE(QFile::exists(fn_CheminÉtat()));
    // The history cannot be written any more: it would miss the next numbers.
    const QString historique = fn_CheminHistorique();
    ASSERT_TRUE(QFile::remove(historique));
    ASSERT_TRUE(QDir().mkpath(historique));
    c->Tirage();
    EXPECT_FALSE(QFile::exists(fn_CheminÉtat()));
    EXPECT_EQ(G_MessagesTest().vus.size(), 1);  // said once, by the history
    c.reset();
    G_MessagesTest().Vide();
    Ouvre(8);
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
    EXPECT_FALSE(fn_Pièces(*c).support_tirage->isVisible());
}

// The way it happens in a hall: the console's process is killed while the game runs.
class RepriseTuéeTest : public RepriseConsoleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RepriseTuéeTest, LaConsoleTueeParSIGKILLReprendDansUnNouveauProcessus) {
    const bool évite = GetParam();
    // With ties avoided the process is killed while it waits after its 30th number; without, in the
    // middle of its draws, wherever they stand.
    const int total = 60, coupure = 30;
    Ouvre();
    Commence(false, évite);
    VueConsole àLaCoupure;
    for (int i = 1; i <= total; ++i) {
        c->Tirage();
        if (i == coupure) àLaCoupure = fn_Vue(*c);
    }
    const VueConsole àLaFin = fn_Vue(*c);
    const QString nom = fn_Pièces(*c).Saisie_NomficHistorique->text();
    Ferme();
    const QByteArray entier = fn_Octets(G_CheminHistoriques + nom);
    ASSERT_TRUE(QFile::remove(G_CheminHistoriques + nom));

    QProcess essai;
    essai.start(QStringLiteral(ESSAI_REPRISE),
                {m_Dossier.path(), QStringLiteral("Salle.dat"), évite ? QStringLiteral("1") : QStringLiteral("0"),
                 QString::number(évite ? coupure : total)});
    ASSERT_TRUE(essai.waitForStarted(10000));
    const QByteArray attendu = évite ? QByteArray("PRET") : QByteArray("TIRE 12");
    QByteArray lu;
    while (!lu.contains(attendu) && essai.state() == QProcess::Running) {
        essai.waitForReadyRead(200);
        lu += essai.readAllStandardOutput();
    }
    ASSERT_TRUE(lu.contains(attendu)) << lu.toStdString() << essai.readAllStandardError().toStdString();
    essai.kill();  // SIGKILL
    ASSERT_TRUE(essai.waitForFinished(10000));
    EXPECT_EQ(essai.exitStatus(), QProcess::CrashExit);

    G_MessagesTest().Vide();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    Ouvre(2024);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1) << G_MessagesTest().fn_DernierTexte().toStdString();
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Question);
    ASSERT_TRUE(fn_Pièces(*c).support_tirage->isVisible());
    EXPECT_EQ(fn_Pièces(*c).Saisie_NomficHistorique->text(), nom);
    const int repris = static_cast<int>(fn_Entrées(fn_Pièces(*c).liste_tirés).size());
    if (évite) {
        EXPECT_EQ(fn_Vue(*c), àLaCoupure);
    }
    // Killed after its 12th number was shown: that one may still have been on its way to the disk.
    EXPECT_GE(repris, 11);
    EXPECT_EQ(fn_Pièces(*c).coche_aequos->isChecked(), évite);
    for (int i = repris + 1; i <= total; ++i) c->Tirage();
    EXPECT_EQ(fn_Vue(*c), àLaFin);
    Ferme();
    EXPECT_EQ(fn_Octets(G_CheminHistoriques + nom), entier);
}

INSTANTIATE_TEST_SUITE_P(Modes, RepriseTuéeTest, ::testing::Values(true, false));

}  // namespace
