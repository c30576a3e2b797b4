// Real PDF files made through the window, read back by poppler's tools as another program would.
#include "printing/ImprimerCartes.h"
#include "printing/imprimante_qt.h"

#include "common/installation.h"
#include "common/texte.h"
#include "tests/printing/choix_test.h"
#include "tests/printing/outils_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Returns -1 when pdfinfo gives no "Pages:" line, for instance if the file is absent, so a failed
// read can never equal an expected count and a loop running from page 1 does nothing.
int fn_NbPages(const QString& pdf) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(fn_SortieProgramme(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Equal -f and -l limit the extraction to one page, and the final "-" sends the text to standard
// output. -layout keeps what is printed side by side on one line of text, which the search for a
// whole card row depends on.
QString fn_TextePage(const QString& pdf, int page) {
    return fn_SortieProgramme(QStringLiteral("pdftotext"),
                              {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                               QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
}

class DocumentPdf : public DossierProgramme, public ::testing::WithParamInterface<DispositionFeuille> {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        m_Imprimante = std::make_unique<ImprimanteQt>();
        m_Pdf = G_CheminTemp + QStringLiteral("cartes.pdf");
        // The output file is set before the printer is installed, so the window only ever meets a
        // printer that writes to the test's PDF.
        m_Imprimante->Règle_FichierSortie(m_Pdf);
        Installe_Imprimante(m_Imprimante.get());
        Installe_ChoixImprimante(&m_Choix);
    }
    void TearDown() override {
        // The installed pointers are raw, so both are withdrawn before the printer is destroyed;
        // otherwise the program would keep a dangling one.
        Installe_Imprimante(nullptr);
        Installe_ChoixImprimante(nullptr);
        m_Imprimante.reset();
        DossierProgramme::TearDown();
    }

    std::unique_ptr<ImprimanteQt> m_Imprimante;
    ChoixImprimanteTest m_Choix;
    QString m_Pdf;
};

// SixCartes leaves the switch and reaches the final return, so a value without a case of its own
// would also click the six-card button.
QPushButton* fn_Bouton(ImprimerCartes& f, DispositionFeuille d) {
    switch (d) {
        case DispositionFeuille::DeuxCartes: return f.btn_imprimer_large;
        case DispositionFeuille::TroisCartes: return f.Btn_Imprimer;
        case DispositionFeuille::TroisGrandes: return f.btn_Imprimer3Grandes;
        case DispositionFeuille::SixCartes: break;
    }
    return f.btn_imprimer6;
}

}  // namespace

TEST_P(DocumentPdf, ChaqueCarteDeLaPlageAvecSesNombresEtSesDeuxLignes) {
    // A missing tool fails the test instead of skipping it, so the PDF checks cannot silently stop
    // running.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_FAIL() << "pdftotext (poppler-utils) manque : scripts/dependances.sh l'installe";
    const DispositionFeuille disposition = GetParam();
    QStringList lignes;
    // The file holds twelve cards while 3 to 9 are printed, which leaves cards on both sides of
    // the range to prove that its bounds are respected.
    for (int n = 1; n <= 12; ++n) lignes << fn_LigneCarteTest(n);
    ASSERT_TRUE(fn_ÉcrisLignes(G_CheminCartons + QStringLiteral("serie.dat"), lignes));
    ImprimerCartes f;
    f.Liste_fichiers->setCurrentRow(0);
    f.Choisis_Fichier(f.Liste_fichiers->item(0));
    f.Saisie_Première->setText(QStringLiteral("3"));
    f.Saisie_Dernière->setText(QStringLiteral("9"));
    // The answer has to be queued before the click, because the checks that follow expect the
    // printing to be over when click() returns.
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    fn_Bouton(f, disposition)->click();

    EXPECT_TRUE(G_MessagesTest().vus.size() >= 2);
    EXPECT_EQ(G_MessagesTest().fn_DernierTexte(), QStringLiteral("Impression des cartes terminée"));
    const int parPage = fn_CartesParPage(disposition);
    // Seven cards rounded up to whole sheets: at three a page, (7 + 2) / 3 gives 3 pages, the last
    // one holding a single card.
    ASSERT_EQ(fn_NbPages(m_Pdf), (7 + parPage - 1) / parPage);
    EXPECT_LT(QFileInfo(m_Pdf).size(), 200 * 1024);
    EXPECT_FALSE(QFileInfo::exists(G_CheminTemp + QStringLiteral(".cartes.partiel.pdf")));

    QString tout;
    for (int page = 1; page <= fn_NbPages(m_Pdf); ++page) tout += fn_TextePage(m_Pdf, page);
    for (int n = 3; n <= 9; ++n) {
        // Row 1 of card n, left to right, on one line of text.
        QString motif = QString::number(n % 9 + 1);
        // Column c starts at 10c - 9 and n % 8 adds at most 7, so each number stays within its
        // column's ten. Card 3 reads 4 14 24 and so on up to 84. The formula must stay in step
        // with the cards that fn_LigneCarteTest writes.
        for (int c = 2; c <= 9; ++c) motif += QStringLiteral("\\s+") + QString::number(10 * c - 9 + n % 8);
        EXPECT_TRUE(tout.contains(QRegularExpression(motif))) << "carte " << n << "\n" << tout.toStdString();
        EXPECT_TRUE(tout.contains(
            QRegularExpression(QStringLiteral("Tirage du loto - carte n°\\s+%1\\b").arg(n, 4, 10, QLatin1Char('0')))))
            << "carte " << n;
    }
    EXPECT_FALSE(tout.contains(QRegularExpression(QStringLiteral("carte n°\\s+(0001|0002|0010|0011|0012)\\b"))));
    // One association line per printed card, whatever the layout.
    EXPECT_EQ(tout.count(QStringLiteral("Coopérative de l'Ecole primaire - 70000 Brunval")), 7);
}

INSTANTIATE_TEST_SUITE_P(Feuilles, DocumentPdf,
                         ::testing::Values(DispositionFeuille::DeuxCartes, DispositionFeuille::TroisCartes,
                                           DispositionFeuille::TroisGrandes, DispositionFeuille::SixCartes));
