// Taking up a game cut short: the state file, the reading of its history with every check, what the
// console finds in the history folder, and the replay that brings the game back exactly as it stood.
#include "cards/Carton.h"
#include "common/installation.h"
#include "common/texte.h"
#include "game/historique.h"
#include "game/partie.h"
#include "game/reprise.h"
#include "presale/joueurs.h"
#include "tests/support/cartes_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <gtest/gtest.h>
#include <QFile>
#include <functional>

namespace {

// Tests that save a running game, read it back and rebuild it, with a snapshot of its visible
// state as the measure. The fixture writes a card file and fixes the clock. Its helpers start a
// game with a history, build the state to save, and bring a second Partie to the same point from
// the disk. The first tests feed texts straight to the two readers and check the exact reason
// given for each refusal. The later ones play real games, compare the original with the one taken
// up, then damage the files one at a time. State and history have to agree, so the moment at which
// each is written matters throughout.
const QString k_Début = QStringLiteral("Tirage commencé le : 18/12/2026 20:30\r\n");

// Everything of a game that the console shows.
struct Vue {
    std::array<std::vector<int>, 4> listes;
    std::vector<int> proches, tirés;
    // Same size as the array Numéros_Tirés() returns, since fn_Vue assigns it whole.
    std::array<int, 92> table{};
    std::vector<int> teintes;
    QStringList bulles;
    int etape = 0, nbTirages = 0;
    QString suite;
    bool évite = false;
    // Compares member by member, so a new member takes part at once. It must also be filled in
    // fn_Vue: left at its default on both sides, it would compare equal and hide a difference.
    bool operator==(const Vue&) const = default;
};

// Copies everything out of the game by value, so a snapshot keeps its moment while the Partie
// plays on. The continuation test relies on this when it sets the finished first game against the
// second.
Vue fn_Vue(const Partie& p) {
    Vue v;
    for (int k = 0; k < 4; ++k) v.listes[static_cast<std::size_t>(k)] = p.fn_Liste(k);
    v.proches = p.fn_Proches();
    v.tirés = p.fn_Tirés();
    v.table = p.Numéros_Tirés();
    // Colours and tooltips are appended from 1 to 90, so number n stands at index n - 1 in both
    // lists: number 45 is at index 44.
    for (int n = 1; n <= 90; ++n) {
        v.teintes.push_back(static_cast<int>(p.fn_Teinte(n)));
        v.bulles << p.fn_Bulle(n);
    }
    v.etape = p.Etape();
    v.nbTirages = p.Nb_Tirages();
    v.suite = p.fn_SuiteTirage();
    v.évite = p.fn_ÉviteExAequo();
    return v;
}

class RepriseTest : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        // The fixed clock has to be in place before a game starts: the start date expected further
        // on, 18/12/2026 20:30, comes from it.
        Installe_Horloge(&m_Horloge);
        m_Cartes = fn_CartesAuHasard(300, 7);
        // The same cards go to memory and to disk. Commence loads m_Cartes while Reprends reads
        // the file, so the two games can match only if both hold the same list.
        ASSERT_TRUE(fn_ÉcrisFichierCartons(G_CheminCartons + QStringLiteral("Salle.dat"), m_Cartes));
    }
    void TearDown() override {
        // m_Horloge belongs to the fixture and dies with it, so the installed pointer is cleared
        // first.
        Installe_Horloge(nullptr);
        DossierProgramme::TearDown();
    }
    // A game that writes its history, as the console starts it.
    void Commence(Partie& p, Historique& h, bool ordinateur, bool évite) {
        // The history gets its name and is attached before the game is prepared; its start line
        // comes last, once cards and mode are set. The Partie holds a plain pointer, so h must
        // live as long as the game writes to it. évite counts for computer draws alone.
        h.Règle_Nom(Historique::fn_NouveauNom());
        p.historique = &h;
        p.Charge_Cartons(m_Cartes, QStringLiteral("300"), Registre{});
        if (ordinateur) {
            p.Prépare_TirageOrdinateur();
            p.Règle_ÉviteExAequo(évite);
        } else {
            p.Mode_Manuel();
        }
        h.Commence();
    }
    // The signature is computed from the card file as it stands at the time of the call, and the
    // result is dereferenced unchecked: Salle.dat must exist. A test that alters the cards has to
    // save its state beforehand.
    ÉtatPartie fn_État(const Partie& p) const {
        return fn_ÉtatDe(p, QStringLiteral("Salle.dat"),
                         *fn_SignatureFichier(G_CheminCartons + QStringLiteral("Salle.dat")), QStringLiteral("300"));
    }
    // The game as a new process finds it: new Partie, cards loaded, state and history read back from disk.
    void Reprends(Partie& nouvelle, const Historique& h) {
        const Reprise r = fn_ExamineReprise();
        // A failed ASSERT leaves this helper, not the test that called it. The test then goes on
        // with a Partie that was not replayed, and its comparisons fail as well.
        ASSERT_EQ(r.cas, Reprise::Cas::Possible) << r.raison.toStdString();
        ASSERT_EQ(r.nomHistorique, h.fn_Nom());
        nouvelle.Règle_Tirage(true, QStringLiteral("0102"));  // whatever the new console prepared
        nouvelle.Charge_Cartons(*fn_LisFichierCartons(G_CheminCartons + r.état.fichierCartons), r.état.dernière,
                                Registre{});
        // The helper attaches no history to the new game before replaying. A caller that wants the
        // game to go on writing attaches one afterwards, as the continuation test does.
        Rejoue_Partie(nouvelle, r.état, r.historique);
    }

    HorlogeFixe m_Horloge{QDateTime(QDate(2026, 12, 18), QTime(20, 30))};
    QStringList m_Cartes;
};

TEST_F(RepriseTest, LEtatSeRelitTelQuIlAEteEcrit) {
    ÉtatPartie é;
    // The name holds an accent, spaces and the text of another key. A reader that looked for
    // [MODE] anywhere, and not at the start of a line, could take its value from here.
    é.fichierCartons = QStringLiteral("Kermesse été [MODE]0.dat");
    é.signature = QStringLiteral("123-abcdef");
    é.dernière = QStringLiteral("250");
    é.ordinateur = true;
    é.éviteExAequo = true;
    // The sequence is written as two-digit numbers end to end: 07, 12, 90.
    é.suite = QStringLiteral("071290");
    é.jaune = 45;
    é.essayés = {7, 12};
    QString raison;
    const auto relu = fn_LisTexteÉtat(fn_TexteÉtat(é), &raison);
    ASSERT_TRUE(relu) << raison.toStdString();
    EXPECT_EQ(relu->fichierCartons, é.fichierCartons);
    EXPECT_EQ(relu->signature, é.signature);
    EXPECT_EQ(relu->dernière, é.dernière);
    EXPECT_TRUE(relu->ordinateur);
    EXPECT_TRUE(relu->éviteExAequo);
    EXPECT_EQ(relu->suite, é.suite);
    EXPECT_EQ(relu->jaune, 45);
    EXPECT_EQ(relu->essayés, é.essayés);
    // The limit counts by its numeric value only, as when the cards are loaded.
    é.dernière = QStringLiteral("  0250 [MODE]0\r\n");
    EXPECT_EQ(fn_LisTexteÉtat(fn_TexteÉtat(é), nullptr)->dernière, QStringLiteral("250"));
}

TEST_F(RepriseTest, UnEtatAbimeEstRefuseAvecSaRaison) {
    ÉtatPartie é;
    é.fichierCartons = QStringLiteral("Salle.dat");
    é.signature = QStringLiteral("1-a");
    // Each case starts from this valid text and spoils one key. The [SUITE] cases give a number
    // twice (0707), one above 90 (91) and half a pair (123).
    const QString bon = fn_TexteÉtat(é);
    struct Cas {
        QString remplacé, par, clé;
    } cas[] = {
        {QStringLiteral("[FICHIER]Salle.dat"), QStringLiteral("[FICHIER]../../etc/passwd"),
         QStringLiteral("[FICHIER]")},
        {QStringLiteral("[FICHIER]Salle.dat"), QStringLiteral("[FICHIER]"), QStringLiteral("[FICHIER]")},
        {QStringLiteral("[FICHIER]Salle.dat"), QStringLiteral("[FICHIER].."), QStringLiteral("[FICHIER]")},
        {QStringLiteral("[MODE]1"), QStringLiteral("[MODE]oui"), QStringLiteral("[MODE]")},
        {QStringLiteral("[MODE]1\r\n"), QString(), QStringLiteral("[MODE]")},
        {QStringLiteral("[SUITE]"), QStringLiteral("[SUITE]0707"), QStringLiteral("[SUITE]")},
        {QStringLiteral("[SUITE]"), QStringLiteral("[SUITE]91"), QStringLiteral("[SUITE]")},
        {QStringLiteral("[SUITE]"), QStringLiteral("[SUITE]123"), QStringLiteral("[SUITE]")},
        {QStringLiteral("[JAUNE]00"), QStringLiteral("[JAUNE]x"), QStringLiteral("[JAUNE]")},
        {QStringLiteral("[SIGNATURE]1-a"), QStringLiteral("[SIGNATURE]"), QStringLiteral("[SIGNATURE]")},
    };
    for (const Cas& c : cas) {
        QString texte = bon;
        // If the piece to replace were not in the text, replace() would change nothing, the state
        // would stay valid and the case would fail. A change of format therefore cannot go
        // unnoticed here.
        texte.replace(c.remplacé, c.par);
        QString raison;
        EXPECT_FALSE(fn_LisTexteÉtat(texte, &raison)) << c.par.toStdString();
        EXPECT_EQ(raison, QStringLiteral("la clé %1 du fichier d'état manque ou n'est pas valable").arg(c.clé));
    }
    EXPECT_FALSE(fn_LisTexteÉtat(QString(), nullptr));
}

TEST_F(RepriseTest, LHistoriqueEstLuEtChaqueLigneVerifiee) {
    const QString carte = QStringLiteral("      Carton n°0154 - Quine : Joueur de la salle (table 4)\r\n");
    {
        QString raison;
        // The number in front is the count of numbers out plus one, not a running line count.
        // After 45 and 07, cancelling 07 leaves one, so 12 is again 02; cancelling 45 leaves one,
        // so 07 comes back as 02. Two remain out, 12 and 07, after six events. The card line is
        // passed over, and a cancellation may concern a number other than the latest.
        const auto h = fn_LisHistorique(k_Début + "01 -> n°45\r\n02 -> n°07\r\nAnnulation -> n°07\r\n" + carte +
                                            "02 -> n°12\r\nAnnulation -> n°45\r\n02 -> n°07\r\n",
                                        false, &raison);
        ASSERT_TRUE(h) << raison.toStdString();
        EXPECT_EQ(h->début, QStringLiteral("18/12/2026 20:30"));
        EXPECT_FALSE(h->terminé);
        EXPECT_EQ(h->nbTirés, 2);
        std::vector<std::pair<bool, int>> vus;
        for (const auto& e : h->événements) vus.emplace_back(e.annulation, e.numéro);
        EXPECT_EQ(vus, (std::vector<std::pair<bool, int>>{
                           {false, 45}, {false, 7}, {true, 7}, {false, 12}, {true, 45}, {false, 7}}));
    }
    EXPECT_TRUE(
        fn_LisHistorique(k_Début + "01 -> n°45\r\nTirage terminé le : 18/12/2026 21:00\r\n", true, nullptr)->terminé);
    // A start line alone is a valid history: a game cut short before its first number.
    EXPECT_EQ(fn_LisHistorique(k_Début, true, nullptr)->nbTirés, 0);
    // A last line cut off while it was written is left out, and noted.
    for (const QString& coupée : {QStringLiteral("02 -> n°4"), QStringLiteral("Annul"), QStringLiteral("  ")}) {
        // What marks the cut is the missing line break, whatever the text looks like: "02 -> n°4"
        // must not be read as number 4.
        const auto h = fn_LisHistorique(k_Début + "01 -> n°45\r\n" + coupée, false, nullptr);
        ASSERT_TRUE(h) << coupée.toStdString();
        EXPECT_TRUE(h->ligneCoupée);
        EXPECT_EQ(h->nbTirés, 1);
        EXPECT_EQ(h->événements.size(), 1u);
    }
    EXPECT_FALSE(fn_LisHistorique(k_Début + "01 -> n°45\r\n", false, nullptr)->ligneCoupée);

    struct Cas {
        QString texte;
        bool ordinateur;
        QString raison;
    } cas[] = {
        {QString(), false, QStringLiteral("l'historique est vide")},
        {QStringLiteral("Tirage comm"), false, QStringLiteral("la ligne de début de l'historique est incomplète")},
        {"01 -> n°45\r\n", false, QStringLiteral("la ligne de début de l'historique manque")},
        {k_Début + "02 -> n°45\r\n", false,
         QStringLiteral("la ligne 2 de l'historique n'est pas valable (« 02 -> n°45 »)")},
        {k_Début + "01 -> n°45\r\n02 -> n°45\r\n", false,
         QStringLiteral("la ligne 3 de l'historique n'est pas valable (« 02 -> n°45 »)")},
        {k_Début + "01 -> n°91\r\n", false,
         QStringLiteral("la ligne 2 de l'historique n'est pas valable (« 01 -> n°91 »)")},
        {k_Début + "01 -> n°45\r\nAnnulation -> n°07\r\n", false,
         QStringLiteral("la ligne 3 de l'historique n'est pas valable (« Annulation -> n°07 »)")},
        {k_Début + "01 -> n°45\r\nAnnulation -> n°45\r\n", true,
         QStringLiteral("la ligne 3 de l'historique n'est pas valable (« Annulation -> n°45 »)")},
        {k_Début + "bonjour\r\n", false, QStringLiteral("la ligne 2 de l'historique n'est pas valable (« bonjour »)")},
    };
    for (const Cas& c : cas) {
        QString raison;
        EXPECT_FALSE(fn_LisHistorique(c.texte, c.ordinateur, &raison)) << c.texte.toStdString();
        EXPECT_EQ(raison, c.raison);
    }
}

// A comment pasted with its line breaks stays on the card's line: the history still tells the game.
TEST_F(RepriseTest, UnCommentaireSurPlusieursLignesNEmpechePasLaReprise) {
    Partie p;
    Historique h;
    Commence(p, h, false, false);
    p.pointe_cellule(45, 1, [] { return true; });
    // Three kinds of break are pasted in: \n, \r\n and the Unicode line separator. Each becomes a
    // single space, the \r\n pair included, as the line expected at the end shows.
    h.Ajoute(Historique::fn_LigneCarte(QStringLiteral("0154"), 1, QStringLiteral("Dupont\nJean"),
                                       QStringLiteral("table 4\r\nprès de la porte\u2028fond")));
    p.pointe_cellule(7, 1, [] { return true; });
    const auto texte = fn_LisTexte(G_CheminHistoriques + h.fn_Nom());
    ASSERT_TRUE(texte);
    QString raison;
    const auto lu = fn_LisHistorique(*texte, false, &raison);
    ASSERT_TRUE(lu) << raison.toStdString();
    // The card line between the two numbers neither counts as a draw nor upsets their ranks.
    EXPECT_EQ(lu->nbTirés, 2);
    EXPECT_TRUE(fn_DécoupeLignes(*texte).contains(
        QStringLiteral("      Carton n°0154 - Quine : Dupont Jean (table 4 près de la porte fond)")));
}

// A game played part way with its state saved after every event, then taken up in a new Partie:
// everything the console shows is as it was, and the rest of the game goes on identically.
TEST_F(RepriseTest, LaPartieRejoueeEstIdentiqueEtSePoursuitDeMeme) {
    struct Cas {
        const char* nom;
        bool ordinateur, évite;
    } cas[] = {{"ordinateur", true, false}, {"ex-aequo évités", true, true}, {"manuel", false, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The clock is fixed and the search goes by the newest state file, so files left by the
        // previous case could be mistaken for this one's. The folder itself is removed too, hence
        // the mkpath.
        QDir(G_CheminHistoriques).removeRecursively();
        QDir().mkpath(G_CheminHistoriques);
        Partie p;
        Historique h;
        Commence(p, h, c.ordinateur, c.évite);
        ASSERT_TRUE(Sauve_État(h.fn_Nom(), fn_État(p)));
        // The gesture depends on the step and on the game's own list alone, so two games in the
        // same state given the same steps must stay alike. For computer draws the step is not
        // used.
        auto joue = [&](Partie& partie, int étape) {
            if (c.ordinateur) {
                partie.Tirage();
                return;
            }
            // By hand: marks, a cancellation now and then, a click that only puts out the yellow.
            const int n = 1 + (étape * 37) % 90;
            // The first such step is 6, after six marks, so index 2 exists. A step that met both
            // this test and the next would be 76, beyond the 70 played.
            if (étape % 7 == 6)
                partie.pointe_cellule(partie.fn_Tirés()[2], 2, [] { return true; });
            else if (étape % 11 == 10)
                partie.pointe_cellule(partie.fn_Tirés()[0], 1, nullptr);
            else
                partie.pointe_cellule(n, 1, nullptr);
        };
        for (int i = 0; i < 44; ++i) {  // the last gesture only puts out the yellow
            joue(p, i);
            ASSERT_TRUE(Sauve_État(h.fn_Nom(), fn_État(p)));
        }
        const QByteArray avant = fn_Octets(h.fn_Chemin());

        Partie q;
        Reprends(q, h);
        EXPECT_TRUE(fn_Vue(q) == fn_Vue(p));
        // Already covered by the snapshot; compared again because a failure here prints the two
        // lists, where EXPECT_TRUE says only false.
        EXPECT_EQ(q.fn_Liste(1), p.fn_Liste(1));
        EXPECT_EQ(q.fn_Proches(), p.fn_Proches());
        EXPECT_EQ(fn_Octets(h.fn_Chemin()), avant);  // nothing written by the replay

        // Both go on: same draws, same lists, same history lines.
        Historique h2;
        // The second history takes the same file name and does not call Commence, which would add
        // another start line.
        h2.Règle_Nom(h.fn_Nom());
        q.historique = &h2;
        // Both games write to the same file, so they take turns: p plays to the end, its view and
        // bytes are kept, the file is put back to the moment of the cut, then q plays the same
        // steps. p must not play again after that.
        for (int i = 44; i < 70; ++i) joue(p, i);
        const Vue vp = fn_Vue(p);
        const QByteArray aprèsP = fn_Octets(h.fn_Chemin());
        Écris_Octets(h.fn_Chemin(), avant);
        for (int i = 44; i < 70; ++i) joue(q, i);
        EXPECT_TRUE(fn_Vue(q) == vp);
        EXPECT_EQ(fn_Octets(h.fn_Chemin()), aprèsP);
    }
}

TEST_F(RepriseTest, LeDernierTirageAbsentDeLEtatEstRetireDeLaSuite) {
    Partie p;
    Historique h;
    Commence(p, h, true, false);
    for (int i = 0; i < 10; ++i) p.Tirage();
    ÉtatPartie état = fn_État(p);
    ASSERT_TRUE(Sauve_État(h.fn_Nom(), état));
    const Vue vp = [&] {
        // The history now holds eleven numbers and the state knows ten. The replay has to take the
        // eleventh from the history and strike it from the saved sequence, or it could be drawn
        // twice.
        p.Tirage();  // killed after its history line, before its state was written
        return fn_Vue(p);
    }();
    Partie q;
    Reprends(q, h);
    const Vue vq = fn_Vue(q);
    // The fields are compared one by one first, so that a failure tells which one differs; the
    // whole snapshot follows.
    EXPECT_EQ(vq.tirés, vp.tirés);
    EXPECT_EQ(vq.suite, vp.suite);
    EXPECT_EQ(vq.bulles, vp.bulles);
    EXPECT_EQ(vq.teintes, vp.teintes);
    EXPECT_EQ(vq.etape, vp.etape);
    EXPECT_TRUE(vq == vp);
    // Eleven of the 90 numbers are out, which leaves 79 of two digits each: 158 characters.
    EXPECT_EQ(q.fn_SuiteTirage().size(), 2 * 79);
}

TEST_F(RepriseTest, CeQueLaConsoleTrouveEnSOuvrant) {
    EXPECT_EQ(fn_ExamineReprise().cas, Reprise::Cas::Aucune);  // no game yet
    Partie p;
    Historique h;
    Commence(p, h, true, false);
    for (int i = 0; i < 5; ++i) p.Tirage();
    ASSERT_TRUE(Sauve_État(h.fn_Nom(), fn_État(p)));
    const QString cheminÉtat = G_CheminHistoriques + fn_NomÉtat(h.fn_Nom());
    ASSERT_TRUE(QFile::exists(cheminÉtat));
    // The last eight characters of the history's name are its four digits and ".txt";
    // right(8).left(4) keeps the digits, which the state file shares.
    EXPECT_TRUE(cheminÉtat.endsWith(QStringLiteral("-Historique-") + h.fn_Nom().right(8).left(4) + ".etat"));

    const Reprise r = fn_ExamineReprise();
    ASSERT_EQ(r.cas, Reprise::Cas::Possible) << r.raison.toStdString();
    EXPECT_EQ(fn_QuestionReprise(r),
              QStringLiteral("Une partie a été interrompue :\r\nfichier de cartes : Salle.dat\r\n"
                             "commencée le : 18/12/2026 20:30\r\nnuméros tirés : 5\r\n\r\nVoulez-vous reprendre la "
                             "partie où elle s'est arrêtée ?\r\n(Non : cette partie est close dans son historique "
                             "et une nouvelle partie commence.)"));

    // An older game left open does not count: only the newest state file.
    {
        Historique hv;
        hv.Règle_Nom(QStringLiteral("2020-01-01-10-00-Historique-0001.txt"));
        ASSERT_TRUE(hv.Ajoute(QStringLiteral("Tirage commencé le : 01/01/2020 10:00")));
        ÉtatPartie é = fn_État(p);
        ASSERT_TRUE(Sauve_État(hv.fn_Nom(), é));
        QFile f(G_CheminHistoriques + fn_NomÉtat(hv.fn_Nom()));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // This state file has just been written, so its time on disk would make it the newest; it
        // is set back to agree with the 2020 in its name. Qt sets file times on an open file,
        // hence the open() above.
        f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(10, 0)), QFileDevice::FileModificationTime);
    }
    EXPECT_EQ(fn_ExamineReprise().nomHistorique, h.fn_Nom());

    // The card file changed or gone, a state file broken: why, and nothing deleted.
    const QString cartes = G_CheminCartons + QStringLiteral("Salle.dat");
    // Intact copies of the three files. Each case damages one, and the loop writes all three back,
    // so the cases do not build on one another.
    const QByteArray octets = fn_Octets(cartes);
    const QByteArray texteÉtat = fn_Octets(cheminÉtat);
    const QByteArray texteHistorique = fn_Octets(h.fn_Chemin());
    // The altered card keeps the file's length, so size alone would not give it away. For the cut
    // history, 12 bytes are one whole draw line with its line break: four numbers remain before
    // the cut, against five in the state, hence the refusal.
    struct Cas {
        std::function<void()> abîme;
        QString raison;
    } cas[] = {
        {[&] { Écris_Octets(cartes, QByteArray(octets).replace("0001", "0099")); },
         QStringLiteral("le fichier de cartes %1 a été modifié depuis le début de la partie").arg(cartes)},
        {[&] { QFile::remove(cartes); }, QStringLiteral("le fichier de cartes %1 n'existe plus").arg(cartes)},
        {[&] { Écris_Octets(cheminÉtat, "[FICHIER]Salle.dat\r\n"); },
         QStringLiteral("la clé [SIGNATURE] du fichier d'état manque ou n'est pas valable (%1)").arg(cheminÉtat)},
        {[&] { Écris_Octets(h.fn_Chemin(), texteHistorique.left(texteHistorique.size() - 12) + "05 -> n"); },
         QStringLiteral("la dernière ligne de l'historique est incomplète et le fichier d'état ne concorde pas avec "
                        "les lignes qui la précèdent (%1)")
             .arg(h.fn_Chemin())},
        {[&] { QFile::remove(h.fn_Chemin()); },
         QStringLiteral("l'historique %1 est introuvable ou illisible").arg(h.fn_Chemin())},
    };
    for (const Cas& c : cas) {
        c.abîme();
        const Reprise abîmée = fn_ExamineReprise();
        EXPECT_EQ(abîmée.cas, Reprise::Cas::Impossible) << c.raison.toStdString();
        EXPECT_EQ(abîmée.raison, c.raison);
        EXPECT_EQ(fn_MessageRepriseImpossible(abîmée),
                  QStringLiteral("Une partie a été interrompue, mais elle ne peut pas être "
                                 "reprise :\r\n") +
                      c.raison +
                      QStringLiteral(".\r\n\r\nUne nouvelle partie va commencer. Aucun fichier de cartes ni "
                                     "historique n'a été effacé."));
        EXPECT_TRUE(QFile::exists(cheminÉtat));
        Écris_Octets(cartes, octets);
        Écris_Octets(cheminÉtat, texteÉtat);
        Écris_Octets(h.fn_Chemin(), texteHistorique);
    }
    // Shows that the files were restored properly and that the refusals left nothing behind.
    EXPECT_EQ(fn_ExamineReprise().cas, Reprise::Cas::Possible);
    // Cut off in the middle of its next line, the state saved after the fifth draw: taken up at 5.
    Écris_Octets(h.fn_Chemin(), texteHistorique + "06 -> n");
    const Reprise coupée = fn_ExamineReprise();
    ASSERT_EQ(coupée.cas, Reprise::Cas::Possible) << coupée.raison.toStdString();
    EXPECT_TRUE(coupée.historique.ligneCoupée);
    // The cut sixth line is not counted: the five whole lines before it match the state saved
    // after the fifth draw, so the game can be taken up, unlike the cut fifth line above.
    EXPECT_EQ(coupée.historique.nbTirés, 5);
    ASSERT_TRUE(Retire_LigneCoupée(h.fn_Chemin()));
    EXPECT_EQ(fn_Octets(h.fn_Chemin()), texteHistorique);
    ASSERT_TRUE(Retire_LigneCoupée(h.fn_Chemin()));  // a whole file stays as it is
    EXPECT_EQ(fn_Octets(h.fn_Chemin()), texteHistorique);

    // A game whose history was closed is over.
    h.Termine();
    EXPECT_EQ(fn_ExamineReprise().cas, Reprise::Cas::Aucune);
}

}  // namespace
