// The texts every printed card shares, the range check and the pass over a card file.
#include "printing/impression.h"

#include "common/texte.h"
#include "tests/printing/imprimante_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

// A number below 10 is padded with a blank to two characters, so 7 gives " 7" and 45 stays "45".
// Code that centres a number in its cell can then count on two characters.
TEST(Impression, LesNombresDUnChiffreSontPrécédésDUnBlanc) {
    const struct {
        int n;
        const char* texte;
    } cas[] = {{1, " 1"}, {7, " 7"}, {9, " 9"}, {10, "10"}, {45, "45"}, {90, "90"}};
    for (const auto& c : cas) EXPECT_EQ(fn_TexteNombre(c.n), QString::fromUtf8(c.texte)) << c.n;
    // Here the blank is a prefix, not padding: 1234 keeps it although it already has four digits,
    // whereas fn_TexteNombre drops it from 10 on.
    EXPECT_EQ(fn_TexteNuméro(7), QStringLiteral(" 7"));
    EXPECT_EQ(fn_TexteNuméro(1234), QStringLiteral(" 1234"));
}

// The number replaces the first # as at least four digits, zero included, so 12 turns "Carte #/#
// lot" into "Carte 0012/# lot". A line without # comes back unchanged, and a § passes through
// untouched because the draw number is filled in elsewhere, by the two-column sheets.
TEST(Impression, SeulLePremierDièseDeLaLigneDeTirageDevientLeNuméro) {
    const struct {
        const char* ligne;
        int numéro;
        const char* attendu;
    } cas[] = {
        {"Carte n° # - 1er prix", 7, "Carte n° 0007 - 1er prix"},  // four digits, read at the check table
        {"Carte #/# lot", 12, "Carte 0012/# lot"},
        {"Sans numéro", 5, "Sans numéro"},
        {"Tirage § carte #", 3, "Tirage § carte 0003"},
        {"#", 4321, "4321"},
        {"n°#", 0, "n°0000"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(fn_LigneTirage(QString::fromUtf8(c.ligne), c.numéro), QString::fromUtf8(c.attendu)) << c.ligne;
}

// Halves go to the even neighbour, so 1.5 and 2.5 both give 2, and -1.5 gives -2. Not-a-number has
// no nearest end and gives 0.
TEST(Impression, LArrondiVaAuPairPourLesMoitiés) {
    const struct {
        double x;
        int n;
    } cas[] = {{0.5, 0},
               {1.5, 2},
               {2.5, 2},
               {2.4999, 2},
               {2.5001, 3},
               {158.4, 158},
               {-0.5, 0},
               {-1.5, -2},
               // Beyond the range of int: its nearest end, never a cast out of range.
               {1e300 * 567, std::numeric_limits<int>::max()},
               {-1e300, std::numeric_limits<int>::min()},
               {2147483647.4, std::numeric_limits<int>::max()},
               {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cas) EXPECT_EQ(fn_Arrondi(c.x), c.n) << c.x;
}

// The lower bound is raised to the first card and the upper one lowered to the last, then the two
// are compared. With cards 10 to 60, "70" to "80" becomes "70" to "60" and is refused: the first
// bound is not pulled down to 60, which would have printed a card nobody asked for.
TEST(Impression, LaPlageEstRameneeAuxCartesDuFichier) {
    const struct {
        const char *première, *dernière;
        bool valide;
        const char *premièreAprès, *dernièreAprès;
    } cas[] = {
        {"0", "9999", true, "10", "60"},  // typed beyond the file: clamped without a word
        {"12", "40", true, "12", "40"},
        {"0012", "040", true, "0012", "040"},  // inside: left as typed
        {"50", "20", false, "50", "20"},
        {"70", "80", false, "70", "60"},  // beyond the last card: the first is then above the last
        {"60", "60", true, "60", "60"},
    };
    for (const auto& c : cas) {
        // The two texts are passed as variables because fn_AjustePlage rewrites them in place.
        // They are checked after a refusal too, since the caller then still holds the adjusted
        // values.
        QString p = QString::fromUtf8(c.première), d = QString::fromUtf8(c.dernière);
        EXPECT_EQ(fn_AjustePlage(10, 60, p, d), c.valide) << c.première << "-" << c.dernière;
        EXPECT_EQ(p, QString::fromUtf8(c.premièreAprès));
        EXPECT_EQ(d, QString::fromUtf8(c.dernièreAprès));
    }
}

// Blanks around the digits are accepted, but blanks alone are not a number. A sign or a decimal
// point is refused, so a bound that passes cannot be negative.
TEST(Impression, UneBorneNEstNumériqueQueFaiteDeChiffres) {
    for (const char* oui : {"1", "0012", " 42 ", "9999"}) EXPECT_TRUE(fn_BorneNumérique(QString::fromUtf8(oui))) << oui;
    for (const char* non : {"", "  ", "1a", "-5", "1.5", "x"})
        EXPECT_FALSE(fn_BorneNumérique(QString::fromUtf8(non))) << non;
}

namespace {

// Builds a valid card line with the odd cells filled and the even ones left empty, which are
// written 00. The tests below rely on this when they damage a line at a chosen place.
QString fn_Ligne(int numéro, int premier = 1) {
    Carton c;
    c.numéro = numéro;
    // The remainder plus one stays within 1 to 90 whatever the start: with premier at 1, cell 1
    // gets (1 + 1) % 90 + 1 = 3 and cell 3 gets 5.
    for (int k = 1; k <= k_NbCases; k += 2) c.Règle_Case(k, (premier + k) % 90 + 1);
    return fn_LigneCarton(c);
}

class ParcoursTest : public DossierProgramme {
protected:
    // Writes to the same file at each call, replacing the previous lines, so a path obtained
    // earlier in a test shows the latest content.
    QString Écris(const QStringList& lignes) {
        const QString chemin = fn_Chemin(QStringLiteral("cartons/serie.dat"));
        EXPECT_TRUE(fn_ÉcrisLignes(chemin, lignes));
        return chemin;
    }
};

}  // namespace

TEST_F(ParcoursTest, LesCartesDeLaPlageSontDessinéesDansLOrdreDuFichier) {
    const QString chemin =
        Écris({fn_Ligne(5), fn_Ligne(3), fn_Ligne(9), fn_Ligne(4), QStringLiteral("   "), fn_Ligne(7)});
    QList<int> vus, annoncés;
    int appelsBornes = 0;
    // The range 4 to 7 keeps 5, 4 and 7. Card 9 is skipped without ending the pass: the file need
    // not be sorted, and 4 and 7 come after it.
    const ParcoursCartes r = fn_ParcoursCartes(
        chemin,
        [&] {
            ++appelsBornes;
            return std::pair{4, 7};
        },
        [&](int n) { annoncés << n; }, [&](const Carton& c) { vus << c.numéro; });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(vus, (QList<int>{5, 4, 7}));
    // Skipped cards are not announced either, so the progress display follows the cards really
    // drawn.
    EXPECT_EQ(annoncés, vus);
    EXPECT_EQ(r.nbCartes, 3);
    EXPECT_EQ(appelsBornes, 5);  // read again for each card line, not for the blank one
}

// Card 1 is below the range, 2 and 3 are drawn, and the stop condition then holds, so 4 and 5 are
// left out although the range allows them. The announcement callback may be empty.
TEST_F(ParcoursTest, LeParcoursSArrêteQuandLeTravailDemandéEstFait) {
    const QString chemin = Écris({fn_Ligne(1), fn_Ligne(2), fn_Ligne(3), fn_Ligne(4), fn_Ligne(5)});
    QList<int> vus;
    const ParcoursCartes r = fn_ParcoursCartes(
        chemin,
        [] {
            return std::pair{2, 9999};
        },
        {}, [&](const Carton& c) { vus << c.numéro; }, [&] { return vus.size() == 2; });
    // Stopping early counts as success, not as a cut-off job.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(vus, (QList<int>{2, 3}));
    EXPECT_EQ(r.nbCartes, 2);
}

TEST_F(ParcoursTest, UneLigneIlisibleArrêteLeParcoursEnNommantLeFichierLaLigneEtLaRaison) {
    QString cassée = fn_Ligne(3);
    // A line is four digits for the card, then a blank and two digits for each cell, so cell k
    // starts at index 3k + 2. Index 20 is the first digit of cell 6, an empty one, and "00"
    // becomes "x0".
    cassée[20] = u'x';
    // Well formed but with no cell filled, so it passes the checks on length and digits and is
    // refused for its content.
    const QString vide = fn_LigneCarton(Carton{.numéro = 3});
    // Every line is checked before the first card is drawn: nothing of the job is drawn.
    const struct {
        QStringList lignes;
        // The line number counts from 1, as the user reads it; hence the - 1 when the line is
        // quoted from the list below.
        int dessinées, ligne;
        QString raison;
    } cas[] = {
        {{fn_Ligne(1), fn_Ligne(2), cassée, fn_Ligne(4)},
         0,
         3,
         QStringLiteral("la case 6 contient « x0 » au lieu d'un nombre de deux chiffres")},
        {{fn_Ligne(1), fn_Ligne(2), fn_Ligne(3).left(60)},
         0,
         3,
         QStringLiteral("ligne incomplète (60 caractères au lieu de 85)")},
        {{fn_Ligne(1), QStringLiteral("0002 95") + fn_Ligne(2).mid(7)},
         0,
         2,
         QStringLiteral("la case 1 contient 95, qui n'est pas un numéro de 1 à 90")},
        // What follows a card on its line is no longer left unread.
        {{fn_Ligne(1), fn_Ligne(2) + QStringLiteral(" 05")},
         0,
         2,
         QStringLiteral("ligne trop longue (88 caractères au lieu de 85)")},
        {{fn_Ligne(1), fn_Ligne(2), vide}, 0, 3, QStringLiteral("la carte ne contient aucun numéro")},
    };
    for (const auto& c : cas) {
        const QString chemin = Écris(c.lignes);
        int dessinées = 0;
        // The range takes in all the cards, so a count of zero can only come from the unreadable
        // line.
        const ParcoursCartes r = fn_ParcoursCartes(
            chemin,
            [] {
                return std::pair{0, 9999};
            },
            {}, [&](const Carton&) { ++dessinées; });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(dessinées, c.dessinées);
        // The last three texts go in through a single arg call, which replaces their markers in
        // one pass. Chained calls would treat a %3 or %4 inside the path or the quoted line as a
        // marker.
        EXPECT_EQ(r.erreur, QStringLiteral("La ligne %1 du fichier %2 n'est pas une carte lisible (%3) : l'impression "
                                           "est annulée, rien n'est imprimé.\r\nLigne : \"%4\"")
                                .arg(c.ligne)
                                .arg(chemin, c.raison, c.lignes[c.ligne - 1]));
    }
}

// Trailing white space does not count towards the length: 85 + 3 characters are accepted here,
// while the same 88 ending in " 05" are refused above.
TEST_F(ParcoursTest, LesBlancsLaissésEnFinDeLigneParUnÉditeurNEmpêchentPasLImpression) {
    const QString chemin = Écris({fn_Ligne(1) + QStringLiteral("  \t"), fn_Ligne(2)});
    QList<int> vus;
    const ParcoursCartes r = fn_ParcoursCartes(
        chemin,
        [] {
            return std::pair{0, 9999};
        },
        {}, [&](const Carton& c) { vus << c.numéro; });
    EXPECT_TRUE(r.ok) << r.erreur.toStdString();
    EXPECT_EQ(vus, (QList<int>{1, 2}));
}

// The error comes back in the result with the path, and the card callback is not called.
TEST_F(ParcoursTest, UnFichierIntrouvableEstSignaléSansRienDessiner) {
    int dessinées = 0;
    const QString chemin = fn_Chemin(QStringLiteral("cartons/absent.dat"));
    const ParcoursCartes r = fn_ParcoursCartes(
        chemin,
        [] {
            return std::pair{0, 9999};
        },
        {}, [&](const Carton&) { ++dessinées; });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(dessinées, 0);
    EXPECT_EQ(r.erreur, QStringLiteral("Le fichier de cartes ") + chemin +
                            QStringLiteral(" ne peut pas être lu : l'impression est arrêtée."));
}

TEST_F(ParcoursTest, UnNuméroSaisiAlignéADroiteSeLit) {
    // mid(4) drops the "0001" of the line and four characters take its place, so the cells keep
    // their positions and the length stays 85.
    const QString chemin = Écris({QStringLiteral("  12") + fn_Ligne(1).mid(4)});
    QList<int> vus;
    EXPECT_TRUE(fn_ParcoursCartes(
                    chemin,
                    [] {
                        return std::pair{0, 9999};
                    },
                    {}, [&](const Carton& c) { vus << c.numéro; })
                    .ok);
    EXPECT_EQ(vus, QList<int>{12});
}

// The closing step depends on three things: whether anything was drawn, whether a program is known
// for the file, and the user's answer. Without a program the message only informs; with one it
// asks, and the document is opened on yes alone.
TEST(Impression, LaFinDUnDocumentPdfDitOùIlEstEtNOffreDeLOuvrirQuAvecUnProgramme) {
    const QString pdf = QStringLiteral("/tmp/x/Impression.pdf");
    const QString où = QStringLiteral("Les pages sont enregistrées dans le fichier ") + pdf;
    const struct {
        QString programme;
        // Empty when no question is expected, in which case no answer is queued.
        std::optional<Réponse> réponse;
        QString texte;
        Icône icône;
        QStringList ouverts;
    } cas[] = {
        {QString(), std::nullopt, où, Icône::Information, {}},
        {QStringLiteral("visionneuse.desktop"),
         Réponse::Oui,
         où + QStringLiteral("\r\nVoulez-vous l'ouvrir ?"),
         Icône::Question,
         {pdf}},
        {QStringLiteral("visionneuse.desktop"),
         Réponse::Non,
         où + QStringLiteral("\r\nVoulez-vous l'ouvrir ?"),
         Icône::Question,
         {}},
    };
    for (const auto& c : cas) {
        G_MessagesTest().Vide();
        G_LanceurTest().documents.clear();
        G_LanceurTest().programme = c.programme;
        // The answer must be waiting before the job ends, since the question is asked during
        // fn_TermineImpression.
        if (c.réponse) G_MessagesTest().réponses.enqueue(*c.réponse);
        ImprimanteTest imprimante;
        imprimante.fichierSortie = pdf;
        // Nothing drawn: no file to show.
        EXPECT_TRUE(fn_TermineImpression(imprimante, QStringLiteral("Titre")));
        EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
        // One frame is enough for the surface to count as drawn on, so the second call has a file
        // to report.
        imprimante.Trace_Cadre(0, 0, 100, 100);
        EXPECT_TRUE(fn_TermineImpression(imprimante, QStringLiteral("Titre")));
        ASSERT_EQ(G_MessagesTest().vus.size(), 1);
        EXPECT_EQ(G_MessagesTest().vus[0].texte, c.texte);
        EXPECT_EQ(G_MessagesTest().vus[0].icône, c.icône);
        EXPECT_EQ(G_LanceurTest().documents, c.ouverts);
    }
    // The launcher double is shared with other tests, so the program name set by the last case is
    // taken away again.
    G_LanceurTest().programme.clear();

    G_MessagesTest().Vide();
    G_LanceurTest().documents.clear();
    ImprimanteTest imprimante;
    imprimante.fichierSortie = pdf;
    imprimante.Trace_Cadre(0, 0, 100, 100);
    // The surface now fails while finishing. The call returns false, the reason is added to an
    // error message, and the file is not offered since it may be incomplete.
    imprimante.échecFin = true;
    EXPECT_FALSE(fn_TermineImpression(imprimante, QStringLiteral("Titre")));
    EXPECT_EQ(G_MessagesTest().fn_DernierTexte(),
              QStringLiteral("L'impression n'a pas pu être terminée : disque plein"));
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Erreur);
    EXPECT_TRUE(G_LanceurTest().documents.isEmpty());
}

// The desktop may take a while to name the PDF's program: the end of the job does not wait for it, the
// lookup goes through the port's own deferred search, and the question comes with its answer.
TEST(Impression, LaFinDUnPdfNAttendPasLeNomDuProgramme) {
    // A launcher that keeps the continuation instead of calling it, so the test decides when the
    // desktop answers and can look at the state before that.
    struct LanceurDifféré final : Lanceur {
        SuiteRecherche suite;
        int immédiates = 0;  // lookups made on the caller's thread
        QStringList documents;
        int fn_OuvreDocument(const QString& chemin, const ÉchecLancement&) override {
            documents << chemin;
            return 42;
        }
        QString fn_ProgrammeAssocié(const QString&) override {
            ++immédiates;
            return QStringLiteral("visionneuse.desktop");
        }
        bool fn_OuvreAvecProgramme(const QString&, const QString&, const ÉchecLancement&) override { return true; }
        void Cherche_ProgrammeAssocié(const QString&, const SuiteRecherche& s) override { suite = s; }
    } lanceur;
    // Replaces the shared launcher with a local object, which must be taken out again before this
    // test returns.
    Installe_Lanceur(&lanceur);
    G_MessagesTest().Vide();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    const QString pdf = QStringLiteral("/tmp/x/Impression.pdf");
    ImprimanteTest imprimante;
    imprimante.fichierSortie = pdf;
    imprimante.Trace_Cadre(0, 0, 100, 100);
    EXPECT_TRUE(fn_TermineImpression(imprimante, QStringLiteral("Titre")));
    EXPECT_EQ(lanceur.immédiates, 0);
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
    EXPECT_TRUE(lanceur.suite);
    // The expectation above does not stop the test, so the condition keeps an empty continuation
    // from being called.
    if (lanceur.suite) lanceur.suite(QStringLiteral("visionneuse.desktop"));
    // Put back before the ASSERT below, which leaves the test on failure and would otherwise leave
    // a pointer to a destroyed object installed.
    Installe_Lanceur(&G_LanceurTest());
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte, QStringLiteral("Les pages sont enregistrées dans le fichier ") + pdf +
                                                 QStringLiteral("\r\nVoulez-vous l'ouvrir ?"));
    // The yes queued at the start is used only now, when the question finally appears.
    EXPECT_EQ(lanceur.documents, QStringList{pdf});
}

namespace {

// A draw line too long for the card at the larger size is made smaller, never below the label's size.
TEST(Impression, LaLigneDeTirageAgrandieResteDansLaCarte) {
    // The surface counts 10 twips per character and point. At 16 points 75 characters take 12000
    // twips, too wide for 11250, and 15 points fit exactly. For 200 characters the size stops at
    // 12, the label's own.
    const struct {
        int longueur;  // characters
        double taille;  // expected size
    } cas[] = {{10, 16}, {75, 15}, {200, 12}};
    for (const auto& c : cas) {
        ImprimanteTest imprimante;
        Imprime_LigneTirage(imprimante, QString(c.longueur, u'x'), 12, 1000, 11250, 500);
        ASSERT_EQ(imprimante.opérations.size(), 1);
        const OpérationImprimée& o = imprimante.opérations[0];
        EXPECT_DOUBLE_EQ(o.taille, c.taille) << c.longueur;
        EXPECT_TRUE(o.gras);
        // The line stays centred even when it is wider than the card: 200 characters take 24000
        // twips and start at 1000 + (11250 - 24000) / 2 = -5375.
        EXPECT_DOUBLE_EQ(o.x1, 1000 + (11250 - c.longueur * 10 * c.taille) / 2) << c.longueur;
        // A line is 24 twips high per point, so half of it is 12. At 16 points the top moves up
        // from 500 to 452 and the middle stays at 644.
        EXPECT_DOUBLE_EQ(o.y1 + o.taille * 12, 500 + 12 * 12) << "same middle as a 12-point line";
    }
}

}  // namespace
