// Printing to a real print system (scripts/cups-prive.sh): a private cupsd with the cups-pdf driver, each
// job turned into a PDF by the printer's own filter chain and Ghostscript. Each layout lands whole, with
// its pages and its paper; the printer setup lists the printers and keeps the one chosen. A queue that
// refuses jobs (before or during a job), a printer deleted, a print system that does not answer and a
// printer stopped are told, naming the printer, never as a success; "Arrêter l'impression" stops a job.
#include "common/hasard.h"
#include "common/installation.h"
#include "common/script.h"
#include "printing/ImprimerCartes.h"
#include "printing/Imprimer_DeuxColonnes.h"
#include "printing/feuilles.h"
#include "printing/fichier_gabarit.h"
#include "printing/imprimante_qt.h"
#include "printing/ouvertures.h"
#include "tests/printing/cartes_gabarits.h"
#include "tests/printing/choix_test.h"
#include "tests/printing/outils_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QString k_Imprimante = QStringLiteral("Quinola_PDF");

// The folder where the printers put each job, as a PDF.
QString fn_Sortie() { return qEnvironmentVariable("QUINOLA_SORTIE_CUPS"); }

QStringList fn_Travaux() {
    return QDir(fn_Sortie()).entryList({QStringLiteral("travail-*.pdf")}, QDir::Files, QDir::Name);
}

struct Travail {
    int pages = 0;
    QString format;  // "595 x 842 pts (A4)"
};

// The next job to land after `avant`, read with pdfinfo (cups-pdf's fonts are Type 3: no text to read).
std::optional<Travail> fn_ProchainTravail(const QStringList& avant) {
    QString nouveau;
    const bool arrivé = QTest::qWaitFor(
        [&] {
            for (const QString& f : fn_Travaux())
                if (!avant.contains(f)) nouveau = f;
            return !nouveau.isEmpty();
        },
        60000);
    if (!arrivé) return std::nullopt;
    const QString info = fn_SortieProgramme(QStringLiteral("pdfinfo"), {QDir(fn_Sortie()).filePath(nouveau)});
    Travail t;
    t.pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    t.format = QRegularExpression(QStringLiteral("Page size:\\s+(.*)")).match(info).captured(1).trimmed();
    return t;
}

// A CUPS administration command (cupsreject, cupsdisable, lpadmin...) on the private cupsd; true when it worked.
bool fn_Administre(const QString& commande, const QStringList& arguments) {
    QString programme = QStandardPaths::findExecutable(commande);
    if (programme.isEmpty()) programme = QStandardPaths::findExecutable(commande, {QStringLiteral("/usr/sbin")});
    QProcess p;
    p.start(programme, arguments);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Puts the printer back as the other tests expect it, even when a test fails half-way.
struct RemetEnService {
    QString imprimante;
    ~RemetEnService() {
        fn_Administre(QStringLiteral("cupsaccept"), {imprimante});
        fn_Administre(QStringLiteral("cupsenable"), {imprimante});
        fn_Administre(QStringLiteral("cancel"), {QStringLiteral("-a"), imprimante});
    }
};

const QString k_Terminée = QStringLiteral("Impression des cartes terminée");

class ImprimanteCups : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        ASSERT_FALSE(fn_Sortie().isEmpty()) << "à lancer par scripts/cups-prive.sh";
        m_Imprimante = std::make_unique<ImprimanteQt>();
        Installe_Imprimante(m_Imprimante.get());
        Installe_ChoixImprimante(&m_Choix);
        G_LanceurTest().programme.clear();
    }
    void TearDown() override {
        Installe_Imprimante(nullptr);
        Installe_ChoixImprimante(nullptr);
        m_Imprimante.reset();
        DossierProgramme::TearDown();
    }
    void Choisis(ImprimerCartes& f) {
        const auto trouvés = f.Liste_fichiers->findItems(QStringLiteral("serie.dat"), Qt::MatchExactly);
        ASSERT_EQ(trouvés.size(), 1);
        f.Liste_fichiers->setCurrentItem(trouvés.first());
        f.Choisis_Fichier(trouvés.first());
    }

    // The three-card layout (three pages for cards 1 to 7) through the window, with `pendant(n)` run after
    // the n-th card is drawn.
    bool Imprime(ImprimerCartes& f, const std::function<void(int)>& pendant = {}) {
        const QString libellé = f.fn_Libellé(), ligne = f.fn_LigneTirage();
        return f.Imprime_Cartes([=](Imprimante& surface) -> DessinCarte {
            auto feuille = std::make_shared<FeuilleCartes>(surface, DispositionFeuille::TroisCartes, libellé, ligne);
            auto n = std::make_shared<int>(0);
            return [=](const Carton& carton) {
                feuille->Imprime(carton);
                if (pendant) pendant(++*n);
            };
        });
    }
    QStringList Textes() const {
        QStringList t;
        for (const auto& vu : G_MessagesTest().vus) t << vu.texte;
        return t;
    }
    // Nothing reached the printer, nothing was left in the program's folders.
    void AucunTravail(const QStringList& avant) {
        QTest::qWait(1500);
        EXPECT_EQ(fn_Travaux(), avant);
        EXPECT_TRUE(QDir(G_CheminTemp).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_FALSE(Textes().contains(k_Terminée));
    }

    std::unique_ptr<ImprimanteQt> m_Imprimante;
    ChoixImprimanteTest m_Choix;
};

}  // namespace

TEST_F(ImprimanteCups, LImprimanteDuSystèmeEstCelleParDéfaut) {
    EXPECT_EQ(m_Imprimante->fn_NomPériphérique(), k_Imprimante);
    EXPECT_TRUE(m_Imprimante->fn_FichierSortie().isEmpty());
    EXPECT_TRUE(m_Imprimante->fn_Imprimantes().contains(k_Imprimante));
    EXPECT_TRUE(m_Imprimante->fn_Imprimantes().contains(QStringLiteral("Atelier")));
}

// Seven cards, 1 to 7, through each printing window: every job lands whole on the printer.
TEST_F(ImprimanteCups, ChaqueDispositionArriveEntièreAvecSesPagesEtSonPapier) {
    fn_ÉcrisCartesGabarit(1, 7);
    const QString a4 = QStringLiteral("595 x 842 pts (A4)"), a4Paysage = QStringLiteral("842 x 595 pts (A4)");
    const struct {
        const char* nom;
        std::function<void(ImprimerCartes&)> imprime;
        int pages;
        QStringList formats;  // the paper as the PDF gives it: A4, in portrait or turned
    } cas[] = {
        {"2 cartes", [](ImprimerCartes& f) { f.btn_imprimer_large->click(); }, 4, {a4}},
        {"3 cartes", [](ImprimerCartes& f) { f.Btn_Imprimer->click(); }, 3, {a4}},
        {"3 grandes", [](ImprimerCartes& f) { f.btn_Imprimer3Grandes->click(); }, 3, {a4}},
        {"6 cartes", [](ImprimerCartes& f) { f.btn_imprimer6->click(); }, 2, {a4, a4Paysage}},
        {"gabarit",
         [](ImprimerCartes& f) {
             const QString gabarit = G_CheminGabarits + QStringLiteral("Gabarit_000.txt");
             ASSERT_TRUE(Sauve_Script(gabarit, fn_ConstitueScript(fn_GabaritParDéfaut())));
             ImprimerPersonnalisé(f, gabarit);
         },
         3,
         {a4}},
        {"deux colonnes",
         [](ImprimerCartes& f) {
             G_Transfert = f.fn_CheminFichier();
             Imprimer_DeuxColonnes multiple(QStringLiteral("1"), QStringLiteral("7"), f.fn_Libellé(), &f);
             G_Transfert.clear();
             multiple.Btn_ImprimerTout->click();
         },
         -1,
         {a4, a4Paysage}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        G_MessagesTest().Vide();
        // Yes to the question of the older layouts.
        for (int i = 0; i < 3; ++i) G_MessagesTest().réponses.enqueue(Réponse::Oui);
        const QStringList avant = fn_Travaux();
        ImprimerCartes f;
        Choisis(f);
        c.imprime(f);
        const auto travail = fn_ProchainTravail(avant);
        ASSERT_TRUE(travail) << "aucun travail n'est arrivé sur l'imprimante";
        if (c.pages > 0)
            EXPECT_EQ(travail->pages, c.pages);
        else
            EXPECT_GE(travail->pages, 1);
        EXPECT_TRUE(c.formats.contains(travail->format)) << travail->format.toStdString();
        // A printer's job is not a file of the program: nothing to show or to open.
        for (const auto& vu : G_MessagesTest().vus)
            EXPECT_FALSE(vu.texte.startsWith(QStringLiteral("Les pages sont enregistrées"))) << vu.texte.toStdString();
        EXPECT_TRUE(QDir(G_CheminTemp).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QTest::qWait(200);
        EXPECT_EQ(fn_Travaux().size(), avant.size() + 1) << "one job per print";
    }
}

// A card file broken after it was chosen: the job is given up, nothing reaches the printer.
TEST_F(ImprimanteCups, UnFichierCasséNEnvoieRienÀLImprimante) {
    const QString chemin = fn_ÉcrisCartesGabarit(1, 7);
    ImprimerCartes f;
    Choisis(f);
    QStringList lignes = *fn_LisFichierCartons(chemin);
    lignes[4] = lignes[4].left(40);
    ASSERT_TRUE(fn_ÉcrisLignes(chemin, lignes));
    const QStringList avant = fn_Travaux();
    f.btn_imprimer6->click();
    ASSERT_FALSE(G_MessagesTest().vus.isEmpty());
    EXPECT_TRUE(G_MessagesTest().vus.last().texte.contains(QStringLiteral("rien n'est imprimé")));
    QTest::qWait(3000);
    EXPECT_EQ(fn_Travaux(), avant);
}

// The real setup dialog: the system's printers are offered, the one chosen is kept for the next job.
TEST_F(ImprimanteCups, LeChoixDeLImprimanteListeLesImprimantesEtLesGarde) {
    Installe_ChoixImprimante(nullptr);
    QStringList proposées;
    QString présélection;
    const auto choisis = [&](const QString& nom, bool confirme) {
        QTimer::singleShot(0, [&, nom, confirme] {
            QDialog* dialogue = nullptr;
            (void)QTest::qWaitFor([&] {
                dialogue = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                return dialogue != nullptr;
            });
            ASSERT_NE(dialogue, nullptr);
            QComboBox* liste = nullptr;
            for (QComboBox* b : dialogue->findChildren<QComboBox*>())
                if (b->findText(k_Imprimante) >= 0) liste = b;
            ASSERT_NE(liste, nullptr);
            proposées.clear();
            for (int i = 0; i < liste->count(); ++i) proposées << liste->itemText(i);
            présélection = liste->currentText();
            liste->setCurrentIndex(liste->findText(nom));
            if (confirme)
                dialogue->accept();
            else
                dialogue->reject();
        });
    };
    choisis(QStringLiteral("Atelier"), true);
    EXPECT_TRUE(Choisis_Imprimante(nullptr, k_DocumentCartes));
    EXPECT_TRUE(proposées.contains(k_Imprimante));
    EXPECT_TRUE(proposées.contains(QStringLiteral("Atelier")));
    EXPECT_EQ(présélection, k_Imprimante);  // the system's default
    EXPECT_EQ(m_Imprimante->fn_NomPériphérique(), QStringLiteral("Atelier"));

    // Next time the dialog opens on that printer; cancelling keeps it.
    choisis(k_Imprimante, false);
    EXPECT_FALSE(Choisis_Imprimante(nullptr, k_DocumentCartes));
    EXPECT_EQ(présélection, QStringLiteral("Atelier"));
    EXPECT_EQ(m_Imprimante->fn_NomPériphérique(), QStringLiteral("Atelier"));

    // And the job goes there.
    const QStringList avant = fn_Travaux();
    m_Imprimante->Imprime_Texte(100, 100, QStringLiteral("Atelier"));
    ASSERT_TRUE(m_Imprimante->fn_TermineDocument());
    const auto travail = fn_ProchainTravail(avant);
    ASSERT_TRUE(travail);
    EXPECT_EQ(travail->pages, 1);
}

// With a printer, choosing a file in the setup dialog proposes the document's own file in the folder of
// prints, and the document goes there; the next document gets a file of its own.
TEST_F(ImprimanteCups, ImprimerDansUnFichierProposeLeFichierDuDocument) {
    Installe_ChoixImprimante(nullptr);
    HorlogeFixe horloge(QDateTime(QDate(2026, 12, 19), QTime(14, 5)));
    Installe_Horloge(&horloge);
    QString proposé, imprimante;
    QTimer::singleShot(0, [&] {
        QDialog* dialogue = nullptr;
        (void)QTest::qWaitFor([&] {
            dialogue = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            return dialogue != nullptr;
        });
        ASSERT_NE(dialogue, nullptr);
        auto* liste = dialogue->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* fichier = dialogue->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(liste && fichier);
        imprimante = liste->currentText();
        liste->setCurrentIndex(liste->count() - 1);  // the PDF file, last of the list
        proposé = fichier->text();
        dialogue->accept();
    });
    ASSERT_TRUE(Choisis_Imprimante(nullptr, k_DocumentCartes));
    EXPECT_EQ(imprimante, k_Imprimante) << "the printer stays the one in use";
    const QString attendu = G_CheminImpressions + QStringLiteral("Cartes - 19-12-2026 à 14h05.pdf");
    EXPECT_EQ(proposé, attendu);
    EXPECT_EQ(m_Imprimante->fn_FichierSortie(), attendu);
    m_Imprimante->Imprime_Texte(100, 100, QStringLiteral("Cartes"));
    ASSERT_TRUE(m_Imprimante->fn_TermineDocument());
    EXPECT_TRUE(QFileInfo::exists(attendu));

    m_Imprimante->Règle_Document(QStringLiteral("Récapitulatif"));
    EXPECT_EQ(m_Imprimante->fn_FichierSortie(),
              G_CheminImpressions + QStringLiteral("Récapitulatif - 19-12-2026 à 14h05.pdf"));
    Installe_Horloge(nullptr);
}

// A printer that cannot take the job is told before anything is drawn, naming it; the window stays open.
TEST_F(ImprimanteCups, UneImprimanteQuiNePeutPasPrendreLeTravailEstNommée) {
    fn_ÉcrisCartesGabarit(1, 7);
    const QString échec = QStringLiteral("L'impression n'a pas pu être terminée : ");
    const struct {
        const char* nom;
        QString imprimante;
        std::function<void()> prépare;
        QString texte;
    } cas[] = {
        {"file fermée", k_Imprimante,
         [] {
             ASSERT_TRUE(fn_Administre(QStringLiteral("cupsreject"),
                                       {QStringLiteral("-r"), QStringLiteral("Plus de papier"), k_Imprimante}));
         },
         échec + QStringLiteral("l'imprimante Quinola_PDF refuse les travaux d'impression (« Plus de papier ») : rien "
                                "n'a été imprimé. Rouvrez sa file d'attente dans les réglages des imprimantes, puis "
                                "recommencez.")},
        {"imprimante supprimée", QStringLiteral("Ephemere"),
         [] {
             ASSERT_TRUE(fn_Administre(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("Ephemere")}));
         },
         échec + QStringLiteral("l'imprimante Ephemere n'existe plus sur cet ordinateur : rien n'a été imprimé. "
                                "Choisissez une autre imprimante, puis recommencez.")},
        // What the program sees of a cupsd that is stopped: nothing answers on its socket.
        {"service arrêté", k_Imprimante, [] { cupsSetServer("/nonexistent/quinola/cups.sock"); },
         échec + QStringLiteral("le service d'impression (CUPS) ne répond pas : rien n'a été envoyé à l'imprimante "
                                "Quinola_PDF. Démarrez le service d'impression (ou redémarrez l'ordinateur), puis "
                                "recommencez.")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const RemetEnService remet{k_Imprimante};
        G_MessagesTest().Vide();
        if (c.imprimante != k_Imprimante) {
            const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");
            ASSERT_TRUE(fn_Administre(QStringLiteral("lpadmin"),
                                      {QStringLiteral("-p"), c.imprimante, QStringLiteral("-E"), QStringLiteral("-v"),
                                       QStringLiteral("quinola-pdf:/ephemere"), QStringLiteral("-P"), ppd}));
            ASSERT_TRUE(m_Imprimante->fn_ChoisisImprimante(c.imprimante));
        }
        const QStringList avant = fn_Travaux();
        ImprimerCartes f;
        Choisis(f);
        c.prépare();
        EXPECT_FALSE(Imprime(f));
        cupsSetServer(nullptr);
        ASSERT_FALSE(G_MessagesTest().vus.isEmpty());
        EXPECT_EQ(G_MessagesTest().vus.last().texte, c.texte);
        EXPECT_EQ(G_MessagesTest().vus.last().icône, Icône::Erreur);
        EXPECT_NE(f.result(), QDialog::Accepted);
        AucunTravail(avant);
        m_Imprimante->fn_ChoisisImprimante(k_Imprimante);
    }
}

// The queue closes while the pages are drawn: the job is refused when it is sent, and that is said.
TEST_F(ImprimanteCups, UneFileQuiSeFermePendantLeTravailEstDite) {
    fn_ÉcrisCartesGabarit(1, 7);
    const RemetEnService remet{k_Imprimante};
    const QStringList avant = fn_Travaux();
    ImprimerCartes f;
    Choisis(f);
    EXPECT_FALSE(Imprime(f, [](int n) {
        if (n == 2) {
            EXPECT_TRUE(fn_Administre(QStringLiteral("cupsreject"), {k_Imprimante}));
        }
    }));
    ASSERT_FALSE(G_MessagesTest().vus.isEmpty());
    EXPECT_EQ(G_MessagesTest().vus.last().texte,
              QStringLiteral("L'impression n'a pas pu être terminée : l'imprimante Quinola_PDF refuse les travaux "
                             "d'impression (« Rejecting Jobs ») : rien n'a été imprimé. Rouvrez sa file d'attente dans "
                             "les réglages des imprimantes, puis recommencez."));
    AucunTravail(avant);
}

// A stopped printer holds the job: the operator is told and asked; cancelled, nothing is printed even once the
// printer is started again; left in the queue, it prints then.
TEST_F(ImprimanteCups, UneImprimanteArrêtéeEstDiteEtLeTravailAnnuléOuLaissé) {
    fn_ÉcrisCartesGabarit(1, 7);
    const RemetEnService remet{k_Imprimante};
    for (const Réponse réponse : {Réponse::Oui, Réponse::Non}) {
        SCOPED_TRACE(réponse == Réponse::Oui ? "annulé" : "laissé");
        ASSERT_TRUE(fn_Administre(QStringLiteral("cupsdisable"), {k_Imprimante}));
        G_MessagesTest().Vide();
        G_MessagesTest().réponses.enqueue(réponse);
        const QStringList avant = fn_Travaux();
        ImprimerCartes f;
        Choisis(f);
        EXPECT_FALSE(Imprime(f));
        const QStringList textes = Textes();
        ASSERT_GE(textes.size(), 1);
        EXPECT_TRUE(
            textes[0].startsWith(QStringLiteral("L'impression n'est pas faite : l'imprimante Quinola_PDF est "
                                                "arrêtée et le travail n° ")))
            << textes[0].toStdString();
        EXPECT_TRUE(textes[0].contains(QStringLiteral(" (3 pages) attend dans sa file")));
        EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Avertissement);
        EXPECT_NE(f.result(), QDialog::Accepted);
        ASSERT_TRUE(fn_Administre(QStringLiteral("cupsenable"), {k_Imprimante}));
        if (réponse == Réponse::Oui) {
            ASSERT_EQ(textes.size(), 2);
            EXPECT_EQ(textes[1], QStringLiteral("Impression arrêtée : aucune des 3 pages n'avait encore été envoyée à "
                                                "l'imprimante Quinola_PDF."));
            AucunTravail(avant);
        } else {
            EXPECT_EQ(textes.size(), 1);
            const auto travail = fn_ProchainTravail(avant);
            ASSERT_TRUE(travail) << "le travail laissé dans la file doit s'imprimer";
            EXPECT_EQ(travail->pages, 3);
        }
    }
}

// "Arrêter l'impression" while the pages are drawn: nothing is sent, and that is said.
TEST_F(ImprimanteCups, ArrêterLImpressionPendantLeDessinNEnvoieRien) {
    fn_ÉcrisCartesGabarit(1, 7);
    const QStringList avant = fn_Travaux();
    ImprimerCartes f;
    Choisis(f);
    EXPECT_FALSE(f.Btn_Arrêter->isEnabled());
    EXPECT_FALSE(Imprime(f, [&f](int n) {
        EXPECT_TRUE(f.Btn_Arrêter->isEnabled());
        if (n == 2) f.Btn_Arrêter->click();
    }));
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Impression arrêtée : aucune page n'a été envoyée à l'imprimante "
                                                   "Quinola_PDF.")});
    EXPECT_FALSE(f.Btn_Arrêter->isEnabled());
    AucunTravail(avant);
}
