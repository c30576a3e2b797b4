// The user guide made at build time: a PDF whose table of contents sends to the right pages, with the
// pictures of the windows, and that names every window the menu opens.
#include "app/loto.h"
#include "common/texte.h"
#include "tests/support/dossier_test.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

namespace {

QString fn_Normalisé(QString t) { return t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); }

class Guide : public DossierProgramme {
protected:
    // The pages of the guide as pdftotext reads them (poppler-utils).
    QStringList fn_Pages() const {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), fn_Chemin(), QStringLiteral("-")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
        for (QString& page : pages) page = fn_Normalisé(page);
        return pages;
    }
    static QString fn_Chemin() { return fn_DossierInstallé() + QStringLiteral("/Duze_Dadevovereduv.pdf"); }
    using DossierProgramme::fn_Chemin;
};

TEST_F(Guide, LePdfEstFaitAvecSaTableDesMatieresEtSesImages) {
    QFile pdf(fn_Chemin());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << fn_Chemin().toStdString();
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    const QStringList pages = fn_Pages();
    ASSERT_GT(pages.size(), 8);
    const QString tout = pages.join(u' ');
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Table des matières")));
    EXPECT_FALSE(tout.contains(QStringLiteral("image non disponible"))) << "une fenêtre n'a pas pu être dessinée";

    // Every heading of the source is in the contents with the page where it stands.
    QFile fichierSource(QStringLiteral(QUINOLA_GUIDE_SOURCE));
    ASSERT_TRUE(fichierSource.open(QIODevice::ReadOnly));
    const QStringList source = fn_DécoupeLignes(QString::fromUtf8(fichierSource.readAll()));  // UTF-8
    int chapitre = 0, section = 0, vus = 0;
    for (const QString& l : source) {
        QString titre;
        if (l.startsWith(QStringLiteral("# "))) {
            titre = QStringLiteral("%1. ").arg(++chapitre) + l.mid(2);
            section = 0;
        } else if (l.startsWith(QStringLiteral("## "))) {
            titre = QStringLiteral("%1.%2 ").arg(chapitre).arg(++section) + l.mid(3);
        } else {
            continue;
        }
        titre = fn_Normalisé(titre.trimmed());
        const QRegularExpression entrée(QRegularExpression::escape(titre) + QStringLiteral(" (\\d+)"));
        const auto m = entrée.match(pages[1]);
        ASSERT_TRUE(m.hasMatch()) << titre.toStdString();
        const int page = m.captured(1).toInt();
        ASSERT_GT(page, 2) << titre.toStdString();  // not the contents themselves
        ASSERT_LT(page, pages.size() + 1) << titre.toStdString();
        EXPECT_TRUE(pages[page - 1].contains(titre)) << titre.toStdString() << " page " << page;
        // Never alone at the foot of its page: something of its text follows it there, above the foot line.
        const QString après = pages[page - 1].mid(pages[page - 1].indexOf(titre) + titre.size());
        EXPECT_FALSE(QRegularExpression(QStringLiteral("^\\s*(Quinola - Mode d'emploi\\s*(Page\\s*)?\\d*\\s*)?$"))
                         .match(après)
                         .hasMatch())
            << titre.toStdString() << " seul en bas de la page " << page;
        ++vus;
    }
    EXPECT_GT(vus, 20);

    // Every picture of the source is in the PDF: the logo and one per window.
    const qsizetype fenêtres = source.filter(QRegularExpression(QStringLiteral("^!\\[.*\\]\\(.+\\)$"))).size();
    EXPECT_GE(fenêtres, 21);
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fn_Chemin()});
    ASSERT_TRUE(images.waitForFinished(60000));
    // A header of two lines, then one line per picture (and its mask).
    EXPECT_GE(QString::fromUtf8(images.readAllStandardOutput()).count(QStringLiteral(" image ")), fenêtres + 1);
}

// The parts of the season that are built have their pages: the section, the picture of the window and
// the captions the organiser clicks, and no line left saying the part is yet to come.
TEST_F(Guide, ChaquePartieDeLaSaisonASesPagesEtLaPhotoDeSaFenetre) {
    const QString tout = fn_Pages().join(u' ');
    ASSERT_FALSE(tout.isEmpty());
    EXPECT_FALSE(tout.contains(QStringLiteral("pas encore"))) << "une partie est encore annoncée comme à venir";
    struct Partie {
        const char* section;
        const char* image;
        std::initializer_list<const char*> boutons;
    };
    const Partie parties[] = {
        {"Entrer une série existante à la main",
         "La saisie manuelle d'une série existante",
         {"<- Créer", "Enregistrer puis nouvelle", "Vérifier la conformité de la saisie", "Nouvelle carte"}},
        {"Fusionner des fichiers de cartes",
         "La réunion de plusieurs fichiers de cartes",
         {"Réunir plusieurs fichiers en un seul", "Lancer la réunion", "Voir/Imprimer"}},
        {"Retirer les invendus",
         "Le retrait des cartes invendues",
         {"Supprimez les cartes sélectionnées", "Conservez les cartes sélectionnées", "Rétablir",
          "Enregistrer le fichier et fermer cette fenêtre", "_vendus.dat"}},
        {"Choisir les cartes à imprimer",
         "La fenêtre d'impression des cartes",
         {"Modifier ->", "Ok ->", "Première", "Dernière", "Aperçu avant impression..."}},
        {"Cartes par deux, trois ou six", nullptr, {"2 cartes", "3 cartes", "3 grandes", "6 cartes"}},
        {"Les gabarits : une impression à votre mesure",
         "L'éditeur de gabarits",
         {"Personnalisé", "Dupliquer", "Enregistrer ce gabarit", "Tester l'impression (conseillé)",
          "Lancer l'impression", "Repères de massicotage"}},
        {"Impression multiple sur deux colonnes",
         "L'impression multiple sur deux colonnes",
         {"Multiple", "Même carton dupliqué et x tirages différents", "Même tirage et x cartes différentes",
          "Sauver ==>", "Imprimer un carton d'essai", "Imprimer tout"}},
        {"Les acheteurs et leurs cartes",
         "La saisie des acheteurs d'une pré-vente",
         {"Nouveau Joueur", "Ajouter/Modifier", "Vérifier la cohérence", "Voir/Imprimer la liste (txt)",
          "Voir/Imprimer la liste (csv)"}},
        {"Importer des joueurs",
         "L'import de joueurs depuis un fichier CSV",
         {"Importer une liste de joueurs (CSV)", "Point-virgule", "Ne pas importer la première ligne (en-tête)",
          "Importer", "Enregistrer et fermer"}},
        {"Le récapitulatif et l'export",
         "Le récapitulatif d'un fichier de cartes",
         {"Voir/Imprimer la liste", "Exporter en csv pour un imprimeur"}},
        {"Lancer Renouvo", "La fenêtre de départ de Renouvo", {"Rechercher les mises à jour"}},
        {"Le téléchargement", "Le téléchargement des mises à jour", {"Connecter", "Annuler", "Retour"}},
        {"L'installation", nullptr, {"Installation des mises à jour terminée.", "Quitter"}},
    };
    for (const Partie& p : parties) {
        const QString section = QString::fromUtf8(p.section);
        const qsizetype début = tout.indexOf(QRegularExpression(
            QStringLiteral("\\d\\.\\d+ ") + QRegularExpression::escape(section) + QStringLiteral(" (?!\\d)")));
        ASSERT_GE(début, 0) << p.section;
        // The section runs to the next heading of the body.
        const qsizetype fin = tout.indexOf(QRegularExpression(QStringLiteral(" \\d\\.\\d+ [A-ZÉ]")), début + 1);
        const QString texte = tout.mid(début, fin < 0 ? -1 : fin - début);
        if (p.image) {
            EXPECT_TRUE(texte.contains(QString::fromUtf8(p.image))) << p.section;
        }
        for (const char* b : p.boutons) EXPECT_TRUE(texte.contains(QString::fromUtf8(b))) << p.section << " : " << b;
    }
}

TEST_F(Guide, NommeChaqueFenetreDuMenu) {
    const QString tout = fn_Pages().join(u' ');
    ASSERT_FALSE(tout.isEmpty());
    loto menu;
    int boutons = 0;
    for (const QPushButton* b : menu.findChildren<QPushButton*>()) {
        // The caption as the organiser reads it: without its access mark and the dots that link the captions.
        QString légende = b->text().remove(u'&');
        while (légende.startsWith(u'.') || légende.startsWith(u' ')) légende.remove(0, 1);
        if (légende.endsWith(QStringLiteral("..."))) légende.chop(3);
        légende = fn_Normalisé(légende);
        EXPECT_TRUE(tout.contains(légende)) << légende.toStdString();
        ++boutons;
    }
    EXPECT_GE(boutons, 10);
}

// A window that cannot be drawn at build time: the guide is made without its picture, and the tool says so.
TEST_F(Guide, UneFenetreQuiNePeutEtreDessineeEstLaisseeDeCoteEtDite) {
    const QString source = fn_Chemin(QStringLiteral("guide.md")), pdf = fn_Chemin(QStringLiteral("guide.pdf"));
    // The source of the project is UTF-8.
    Écris_Octets(source, QStringLiteral("% Essai\n# Chapitre\nUn texte.\n\n![La fenêtre Association](Association)\n\n"
                                        "![Une fenêtre à venir](inconnue)\n")
                             .toUtf8());
    QProcess outil;
    outil.start(QStringLiteral(FABRIQUE_GUIDE), {source, fn_DossierInstallé(), pdf});
    ASSERT_TRUE(outil.waitForFinished(120000));
    EXPECT_EQ(outil.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(outil.readAllStandardError())
                    .contains(QStringLiteral("la fenêtre « inconnue » n'a pas pu être dessinée ; le guide est fait "
                                             "sans son image.")));
    QProcess texte;
    texte.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texte.waitForFinished(60000));
    const QString lu = fn_Normalisé(QString::fromUtf8(texte.readAllStandardOutput()));
    EXPECT_TRUE(lu.contains(QStringLiteral("La fenêtre Association"))) << lu.toStdString();
    EXPECT_TRUE(lu.contains(QStringLiteral("(Une fenêtre à venir : image non disponible dans cette édition)")));
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));
}

}  // namespace
