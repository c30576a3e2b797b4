// The print surface on Qt's printers, writing real PDF files read back by poppler's tools.
#include "printing/imprimante_qt.h"

#include "common/installation.h"
#include "tests/printing/outils_test.h"
#include "tests/support/dossier_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace {

// Page sizes in points, rounded, one "largeur x hauteur" per page.
QStringList fn_FormatsDesPages(const QString& pdf) {
    const QString info = fn_SortieProgramme(
        QStringLiteral("pdfinfo"),
        {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99"), pdf});
    QStringList formats;
    auto it = QRegularExpression(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)")).globalMatch(info);
    while (it.hasNext()) {
        const auto m = it.next();
        formats << QStringLiteral("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
    }
    return formats;
}

class SurfaceQt : public DossierProgramme {};

}  // namespace

TEST_F(SurfaceQt, SansImprimanteLesPagesVontDansUnPdfDuDossierDesImpressions) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "une imprimante est installée ici";
    HorlogeFixe horloge(QDateTime(QDate(2026, 12, 18), QTime(20, 30)));
    Installe_Horloge(&horloge);
    ImprimanteQt imprimante;
    const QString attendu = G_CheminImpressions + QStringLiteral("Impression - 18-12-2026 à 20h30.pdf");
    EXPECT_EQ(imprimante.fn_FichierSortie(), attendu);
    EXPECT_TRUE(QFileInfo(G_CheminImpressions).isDir());
    EXPECT_EQ(imprimante.fn_NomPériphérique(), QString());
    EXPECT_EQ(imprimante.fn_Orientation(), Orientation::Portrait);
    EXPECT_FALSE(imprimante.fn_ChoisisImprimante(QStringLiteral("Inconnue")));
    EXPECT_EQ(imprimante.fn_FichierSortie(), attendu);
    Installe_Horloge(nullptr);
}

// Each document goes to a file named by it and the hour, which no later print replaces; a file the
// organiser named stays theirs for the next documents.
TEST_F(SurfaceQt, ChaqueDocumentVaDansSonPropreFichierSaufCeluiQueLOrganisateurANommé) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "une imprimante est installée ici";
    HorlogeFixe horloge(QDateTime(QDate(2026, 12, 19), QTime(14, 5)));
    Installe_Horloge(&horloge);
    ImprimanteQt imprimante;
    const auto imprime = [&](const QString& document) {
        imprimante.Règle_Document(document);
        imprimante.Imprime_Texte(100, 100, document);
        EXPECT_TRUE(imprimante.fn_TermineDocument());
        return QFileInfo(imprimante.fn_FichierSortie()).fileName();
    };
    EXPECT_EQ(imprime(QStringLiteral("Cartes")), QStringLiteral("Cartes - 19-12-2026 à 14h05.pdf"));
    EXPECT_EQ(imprime(QStringLiteral("Récapitulatif")), QStringLiteral("Récapitulatif - 19-12-2026 à 14h05.pdf"));
    EXPECT_EQ(imprime(QStringLiteral("Cartes")), QStringLiteral("Cartes - 19-12-2026 à 14h05 (2).pdf"));
    // A name a USB key's disk would refuse, and no name at all.
    EXPECT_EQ(imprime(QStringLiteral("Loto : 19/12")), QStringLiteral("Loto - 19-12 - 19-12-2026 à 14h05.pdf"));
    EXPECT_EQ(imprime(QString()), QStringLiteral("Impression - 19-12-2026 à 14h05.pdf"));
    EXPECT_EQ(QDir(G_CheminImpressions).entryList(QDir::Files | QDir::Hidden).size(), 5) << "nothing replaced";
    // The file the setup step proposed, taken as it was, is still the program's own.
    imprimante.Règle_Document(QStringLiteral("Doubles"));
    EXPECT_EQ(QFileInfo(imprimante.fn_FichierProposé()).fileName(), QStringLiteral("Doubles - 19-12-2026 à 14h05.pdf"));
    imprimante.Règle_FichierSortie(imprimante.fn_FichierProposé());
    EXPECT_EQ(imprime(QStringLiteral("Cartes")), QStringLiteral("Cartes - 19-12-2026 à 14h05 (3).pdf"));

    // The organiser's own file takes every document until a printer is chosen.
    const QString choisi = G_CheminTemp + QStringLiteral("mes cartes.pdf");
    imprimante.Règle_FichierSortie(choisi);
    EXPECT_EQ(imprime(QStringLiteral("Récapitulatif")), QStringLiteral("mes cartes.pdf"));
    EXPECT_EQ(imprimante.fn_FichierSortie(), choisi);
    Installe_Horloge(nullptr);
}

TEST_F(SurfaceQt, TaillesEnTwipsSelonLOrientation) {
    ImprimanteQt imprimante;
    imprimante.Règle_FichierSortie(G_CheminTemp + QStringLiteral("a.pdf"));
    EXPECT_EQ(imprimante.fn_LargeurPapier(), 11906);  // A4: 210 mm
    EXPECT_EQ(imprimante.fn_HauteurPapier(), 16838);
    EXPECT_GT(imprimante.fn_LargeurImprimable(), 10000);
    EXPECT_LE(imprimante.fn_LargeurImprimable(), 11906);
    imprimante.Règle_Orientation(Orientation::Paysage);
    EXPECT_EQ(imprimante.fn_LargeurPapier(), 16838);
    EXPECT_GT(imprimante.fn_LargeurImprimable(), imprimante.fn_HauteurImprimable());

    // Text measured in twips with the font in points: twice the text, twice the width; 24 points are
    // 480 twips, the line a little more.
    imprimante.Règle_Police(QStringLiteral("Arial"));
    imprimante.Règle_TaillePolice(24);
    const double l = imprimante.fn_LargeurTexte(QStringLiteral("99"));
    EXPECT_NEAR(imprimante.fn_LargeurTexte(QStringLiteral("9999")), 2 * l, 1);
    EXPECT_NEAR(l, 2 * 0.556 * 480, 20);  // Arial's digits are 0.556 em wide
    EXPECT_GT(imprimante.fn_HauteurTexte(QStringLiteral("9")), 480);
    EXPECT_LT(imprimante.fn_HauteurTexte(QStringLiteral("9")), 480 * 1.4);
    imprimante.Règle_TaillePolice(12);
    EXPECT_NEAR(imprimante.fn_LargeurTexte(QStringLiteral("99")), l / 2, 1);
}

TEST_F(SurfaceQt, UneNouvellePageSansRienNEstPasÉmiseEtLOrientationValantPourLaSuivante) {
    const QString pdf = G_CheminTemp + QStringLiteral("pages.pdf");
    ImprimanteQt imprimante;
    imprimante.Règle_FichierSortie(pdf);
    imprimante.Nouvelle_Page();  // before anything: no page
    imprimante.Imprime_Texte(100, 100, QStringLiteral("Page un"));
    imprimante.Règle_Orientation(Orientation::Paysage);
    imprimante.Nouvelle_Page();
    imprimante.Trace_Cadre(0, 0, 1000, 1000);
    imprimante.Imprime_Texte(100, 2000, QStringLiteral("Page deux"));
    imprimante.Nouvelle_Page();
    QString erreur;
    ASSERT_TRUE(imprimante.fn_TermineDocument(&erreur)) << erreur.toStdString();
    EXPECT_EQ(imprimante.fn_PagesImprimées(), 2);
    EXPECT_EQ(fn_FormatsDesPages(pdf), (QStringList{QStringLiteral("595x842"), QStringLiteral("842x595")}));
    const QString texte = fn_SortieProgramme(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(texte.contains(QStringLiteral("Page un")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Page deux")));
    EXPECT_EQ(QDir(G_CheminTemp).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("pages.pdf")});

    // A document that received nothing leaves the last PDF as it was.
    const QByteArray avant = fn_Octets(pdf);
    imprimante.Nouvelle_Page();
    EXPECT_TRUE(imprimante.fn_TermineDocument());
    EXPECT_EQ(imprimante.fn_PagesImprimées(), 0);
    EXPECT_EQ(fn_Octets(pdf), avant);
}

TEST_F(SurfaceQt, UnDocumentAbandonnéNeLaisseAucunFichierEtLeSuivantSImprime) {
    const QString pdf = G_CheminTemp + QStringLiteral("cartes.pdf");
    Écris_Octets(pdf, "%PDF ancien");
    ImprimanteQt imprimante;
    imprimante.Règle_FichierSortie(pdf);
    imprimante.Imprime_Texte(100, 100, QStringLiteral("Page un"));
    imprimante.Nouvelle_Page();
    imprimante.Trace_Cadre(0, 0, 1000, 1000);
    imprimante.Abandonne_Document();
    EXPECT_EQ(imprimante.fn_PagesImprimées(), 0);
    // The last complete PDF stays as it was, and no partial pages lie beside it.
    EXPECT_EQ(fn_Octets(pdf), QByteArray("%PDF ancien"));
    EXPECT_EQ(QDir(G_CheminTemp).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cartes.pdf")});

    imprimante.Imprime_Texte(100, 100, QStringLiteral("Suivant"));
    ASSERT_TRUE(imprimante.fn_TermineDocument());
    EXPECT_EQ(imprimante.fn_PagesImprimées(), 1);
    EXPECT_TRUE(fn_SortieProgramme(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("Suivant")));
}

TEST_F(SurfaceQt, UnPdfImpossibleÀÉcrireEstSignaléEtLAncienResteEntier) {
    const QString pdf = G_CheminTemp + QStringLiteral("cartes.pdf");
    Écris_Octets(pdf, "%PDF ancien");
    // Where the pages would be written stands a folder: the document cannot be written.
    ASSERT_TRUE(QDir().mkpath(G_CheminTemp + QStringLiteral(".cartes.partiel.pdf")));
    ImprimanteQt imprimante;
    imprimante.Règle_FichierSortie(pdf);
    imprimante.Trace_Cadre(0, 0, 100, 100);
    imprimante.Imprime_Texte(0, 0, QStringLiteral("x"));
    QString erreur;
    EXPECT_FALSE(imprimante.fn_TermineDocument(&erreur));
    EXPECT_EQ(erreur, QStringLiteral("le fichier ") + pdf + QStringLiteral(" ne peut pas être écrit."));
    EXPECT_EQ(fn_Octets(pdf), QByteArray("%PDF ancien"));
    EXPECT_EQ(imprimante.fn_PagesImprimées(), 0);

    // A missing folder likewise.
    ImprimanteQt ailleurs;
    ailleurs.Règle_FichierSortie(G_CheminTemp + QStringLiteral("absent/cartes.pdf"));
    ailleurs.Trace_Ligne(0, 0, 10, 10, k_Noir);
    EXPECT_FALSE(ailleurs.fn_TermineDocument(&erreur));
    EXPECT_FALSE(QFileInfo::exists(G_CheminTemp + QStringLiteral("absent")));
}

TEST_F(SurfaceQt, UneImageChargéeUneFoisEstPeinteSurChaquePageSansÊtreRecopiée) {
    const QString png = G_CheminRessources + QStringLiteral("logo_test.png");
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(png));
    Écris_Octets(G_CheminRessources + QStringLiteral("cassée.jpg"), "pas une image");
    const QString pdf = G_CheminTemp + QStringLiteral("logos.pdf");
    ImprimanteQt imprimante;
    imprimante.Règle_FichierSortie(pdf);
    EXPECT_EQ(imprimante.fn_ChargeImage(G_CheminRessources + QStringLiteral("absente.gif")), -1);
    EXPECT_EQ(imprimante.fn_ChargeImage(G_CheminRessources + QStringLiteral("cassée.jpg")), -1);
    const int logo = imprimante.fn_ChargeImage(png);
    ASSERT_GE(logo, 0);
    for (int page = 0; page < 3; ++page) {
        imprimante.Peint_Image(logo, 500, 500, 3000, 1500);
        imprimante.Peint_Image(-1, 0, 0, 10, 10);  // nothing, and no failure
        imprimante.Nouvelle_Page();
    }
    ASSERT_TRUE(imprimante.fn_TermineDocument());
    EXPECT_EQ(imprimante.fn_PagesImprimées(), 3);
    const QString liste = fn_SortieProgramme(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    const QStringList lignes = liste.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lignes.size(), 5) << liste.toStdString();  // two heading lines, one line per page
    // The same picture object on the three pages.
    QSet<QString> objets;
    for (const QString& l : lignes.mid(2)) objets.insert(l.simplified().section(u' ', 10, 11));
    EXPECT_EQ(objets.size(), 1) << liste.toStdString();
}
