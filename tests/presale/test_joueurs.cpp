// Players and card owners: the card list typed by the operator, the sorted lists, the lookups by key
// and by card number, the files.
#include "presale/joueurs.h"

#include "cards/Carton.h"
#include "common/installation.h"
#include "common/texte.h"
#include "tests/support/dossier_test.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <random>

namespace {

// Checks Registre against hand-written cases and against slower, simpler models of the same rules.
// Its two sorted lists are joined by a five-letter key that ends a player line and begins an owner
// line, so a card number leads to an owner line, then to a key, then to a name. fn_clarifie, which
// turns typed card numbers into an owner line, is compared with a step-by-step rewriting on random
// texts. The last test applies random changes, saves and reloads to a registry and to two plain
// lists together, and the answers must agree after each one.
QString fn_Suite(int de, int à) {
    QStringList n;
    for (int v = de; v <= à; ++v) n << QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0'));
    return n.join(u' ');
}

// Builds a player line of five TAB-separated fields with the key last. Street and postal code are
// fixed, so only the name, the town and the key can affect the sort order.
QString fn_LigneJ(const QString& nom, const QString& clé, const QString& ville = QStringLiteral("Lyon")) {
    return nom + QStringLiteral("\t1 rue Haute\t69000\t") + ville + u'\t' + clé;
}

// Sets the default locale for the registries made while it lives.
struct LocaleTemporaire {
    // Initialised before the constructor's body runs, so it holds the default in force before the
    // change; the destructor puts it back for the tests that follow.
    QLocale ancienne;
    explicit LocaleTemporaire(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleTemporaire() { QLocale::setDefault(ancienne); }
};

}  // namespace

// GoogleTest finds this function through the argument's type, so it has to stand in the global
// namespace beside QString. Without it a QString would be printed as a container of characters.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// ---------------------------------------------------------------------------------------------
// fn_clarifie

struct CasClarifie {
    const char* saisi;
    QString attendu;  // the numbers after "KQZRB "
    // True when the text gave more than 200 numbers and the line was cut.
    bool tronqué;
};

void PrintTo(const CasClarifie& c, std::ostream* os) {
    // Shown in the test names: control characters spelled out.
    for (const char* p = c.saisi; *p; ++p)
        *os << (*p == '\r' ? "\\r" : *p == '\n' ? "\\n" : *p == '\t' ? "\\t" : std::string(1, *p));
}

class Clarifie : public ::testing::TestWithParam<CasClarifie> {};

TEST_P(Clarifie, DonneLaLigneDeVente) {
    const CasClarifie& c = GetParam();
    Registre r;
    const auto résultat = r.fn_clarifie(QString::fromUtf8(c.saisi), QStringLiteral("KQZRB"));
    EXPECT_EQ(résultat.ligne, QStringLiteral("KQZRB ") + c.attendu) << c.saisi;
    EXPECT_EQ(résultat.tronqué, c.tronqué) << c.saisi;
}

// A number too long keeps its last four characters (12345 gives 2345), abc is only padded, and
// 12abc keeps just its leading digits. A range bound that is missing or has no leading digit
// counts as 0, so -3 runs from 0 to 3. In 1-5-9 the second bound is read as far as its digits go,
// which leaves 1 to 5. Repeats stay and count towards the limit: 1-199 followed by 5 makes exactly
// 200, and one more number truncates.
INSTANTIATE_TEST_SUITE_P(
    Saisies, Clarifie,
    ::testing::Values(
        CasClarifie{"154  1022  1145-1149", "0154 1022 1145 1146 1147 1148 1149", false},
        CasClarifie{"1145-1149", fn_Suite(1145, 1149), false}, CasClarifie{"1145 - 1149", fn_Suite(1145, 1149), false},
        CasClarifie{"1145 -1149", fn_Suite(1145, 1149), false}, CasClarifie{"1145- 1149", fn_Suite(1145, 1149), false},
        CasClarifie{"  1145    -    1149  ", fn_Suite(1145, 1149), false},
        CasClarifie{"1149-1145", fn_Suite(1145, 1149), false},
        CasClarifie{"1-3 21-31", fn_Suite(1, 3) + u' ' + fn_Suite(21, 31), false},
        CasClarifie{"7 7", "0007 0007", false}, CasClarifie{"0", "0000", false}, CasClarifie{"9999", "9999", false},
        CasClarifie{"12345", "2345", false}, CasClarifie{"abc", "0abc", false}, CasClarifie{"0154", "0154", false},
        CasClarifie{"12abc", "0012", false}, CasClarifie{"5-5", "0005", false},
        CasClarifie{"-3", "0000 0001 0002 0003", false}, CasClarifie{"1-5-9", fn_Suite(1, 5), false},
        CasClarifie{"a-b", "0000", false}, CasClarifie{"8 - ", "0000 0001 0002 0003 0004 0005 0006 0007 0008", false},
        // Bounds above the last card number are cut at 9999, in either order.
        CasClarifie{"9995-40000", fn_Suite(9995, 9999), false}, CasClarifie{"40000-9997", fn_Suite(9997, 9999), false},
        CasClarifie{"20000-30000", "9999", false}, CasClarifie{"99999999999999999999999999-9998", "9998 9999", false},
        CasClarifie{"99999999999999999999999999", "9999", false},
        // A pasted line break or TAB separates like a space and never enters the line.
        CasClarifie{"1\r\n2\t3", "0001 0002 0003", false},
        // 200 numbers at most.
        CasClarifie{"1-200", fn_Suite(1, 200), false}, CasClarifie{"1-201", fn_Suite(1, 200), true},
        CasClarifie{"1-40000", fn_Suite(1, 200), true},
        CasClarifie{"1-199 5", fn_Suite(1, 199) + QStringLiteral(" 0005"), false},
        CasClarifie{"1-199 5 6", fn_Suite(1, 199) + QStringLiteral(" 0005"), true}));

// The operator's text worked exactly as the steps describe it, on the whole text: blanks around
// dashes replaced until none is left, a space at each end, the first dash's range replaced in place
// until no dash is left, then every token written on four characters, 200 at most. Range bounds are
// cut at the last card number.
namespace {

// Reads the digits at the start of a text and stops at the first other character: 12abc gives 12,
// abc gives 0. The test against '9' keeps out digits of other scripts, which isDigit accepts.
// Capping at 1,000,000 on each step prevents overflow however long the run is, and stays above
// 9999, the highest value its callers tell apart.
qint64 fn_NombreEnTête(const QString& t) {
    qint64 v = 0;
    for (QChar c : t) {
        if (!c.isDigit() || c.unicode() > u'9') break;
        v = std::min<qint64>(v * 10 + (c.unicode() - u'0'), 1'000'000);
    }
    return v;
}

// Serves as the reference for fn_clarifie by rewriting the whole text again for each dash. It does
// not treat TABs or line breaks as separators, so the texts compared through it must not contain
// them.
Registre::Clarifié fn_ClarifiéParLesÉtapes(const QString& saisi, const QString& clé) {
    QString t = saisi;
    while (t.contains(QStringLiteral(" -"))) t.replace(QStringLiteral(" -"), QStringLiteral("-"));
    while (t.contains(QStringLiteral("- "))) t.replace(QStringLiteral("- "), QStringLiteral("-"));
    // The added spaces guarantee that the two searches below find a space on both sides of a dash,
    // even one at the very start or end of the text.
    t = u' ' + t + u' ';
    // Ends because each pass replaces a whole token, together with its dashes, by numbers that
    // contain none. In 1-5-9 the token reaches to the next space; its second part, 5-9, reads as
    // 5, and the -9 disappears with it.
    for (qsizetype tiret; (tiret = t.indexOf(u'-')) >= 0;) {
        const qsizetype avant = t.lastIndexOf(u' ', tiret);
        const qsizetype après = t.indexOf(u' ', tiret + 1);
        const qint64 a = std::min<qint64>(fn_NombreEnTête(t.mid(avant + 1, tiret - avant - 1)), 9999);
        const qint64 b = std::min<qint64>(fn_NombreEnTête(t.mid(tiret + 1, après - tiret - 1)), 9999);
        QString suite;
        // Beyond 201 numbers the rest of the range would be dropped anyway.
        for (qint64 v = std::min(a, b); v <= std::min(std::max(a, b), std::min(a, b) + 200); ++v)
            suite += u' ' + QString::number(v);
        // For " 3-1 " the space before is at 0, the dash at 2 and the space after at 4: the bounds
        // 3 and 1 are put in order and the token becomes " 1 2 3". The doubled space this leaves
        // is harmless, as empty parts are skipped in the split.
        t = t.left(avant + 1) + suite + t.mid(après);
    }
    QStringList numéros;
    for (const QString& jeton : t.split(u' ', Qt::SkipEmptyParts)) {
        // Collecting stops at 201 numbers, one past the limit, which is what lets tronqué be told
        // from a line of exactly 200.
        if (numéros.size() > 200) break;  // the rest is dropped anyway
        const qint64 v = fn_NombreEnTête(jeton);
        // Values from 1 to 9998 are rewritten from their leading digits. For 0 and for 9999 or
        // more the text itself is padded and its last four characters kept: abc becomes 0000abc,
        // then 0abc, and 12345 becomes 2345.
        numéros << (v > 0 && v < 9999 ? QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0'))
                                      : (QString(4, u'0') + jeton).right(4));
    }
    Registre::Clarifié r;
    r.tronqué = numéros.size() > 200;
    r.ligne = clé + u' ' + numéros.mid(0, 200).join(u' ');
    return r;
}

}  // namespace

TEST(ClarifieLimites, LesMêmesLignesQueLesÉtapesSurTexteQuelconque) {
    // The seed is fixed, so the same texts come back on each run and a failure can be repeated.
    std::mt19937 g(11);
    // Large bounds are rarer, so that most ranges stay short.
    const QString morceaux[] = {"1", "2", "7", "0", "00", "15", "154", "0154", "abc", "x9", "3a",   "é",    "-",    "-",
                                "-", "-", " ", " ", " ",  "  ", "   ", "1",    "8",   "19", "9998", "9999", "12345"};
    // One registry serves all the trials, so a result that depended on an earlier call would show
    // up as a difference.
    Registre r;
    for (int essai = 0; essai < 10000; ++essai) {
        QString saisi;
        // One to twelve fragments are joined with nothing between them, so neighbours can merge:
        // "1", "-", "8" is a range, while "15" and "2" become 152. Blank texts are passed over.
        for (int k = 1 + g() % 12; k > 0; --k) saisi += morceaux[g() % std::size(morceaux)];
        if (saisi.trimmed().isEmpty()) continue;
        const auto attendu = fn_ClarifiéParLesÉtapes(saisi, QStringLiteral("KQZRB"));
        const auto obtenu = r.fn_clarifie(saisi, QStringLiteral("KQZRB"));
        ASSERT_EQ(obtenu.ligne, attendu.ligne) << saisi.toStdString();
        ASSERT_EQ(obtenu.tronqué, attendu.tronqué) << saisi.toStdString();
    }
}

TEST(ClarifieLimites, UnTexteÉnormeDeGrandesPlagesSeTermine) {
    Registre r;
    // Even with bounds cut at 9999, writing out the 50,000 ranges would give about 500 million
    // numbers. The first range alone passes the limit, so the work has to stop there for the test
    // to finish in reasonable time.
    const QString saisi = QStringLiteral("1-40000 ").repeated(50'000);
    const auto résultat = r.fn_clarifie(saisi, QStringLiteral("ABCDE"));
    EXPECT_TRUE(résultat.tronqué);
    EXPECT_EQ(résultat.ligne, QStringLiteral("ABCDE ") + fn_Suite(1, 200));
}

TEST(ClarifieLimites, LeMessageDeTroncature) {
    EXPECT_EQ(Registre::fn_MessageTronqué(),
              QStringLiteral("Un joueur ne peut normalement pas acheter plus de 200 cartes (seules les 200 premières "
                             "vont être pris en compte). Si c'est néanmoins le cas, créez plusieurs identités pour "
                             "ce joueur, en ajoutant par exemple un chiffre à la fin de son nom."));
}

// ---------------------------------------------------------------------------------------------
// Records

TEST(Enregistrements, JoueurEtVente) {
    // The empty third field must keep its place: the postal code is empty and Lyon is still read
    // as the town. Writing the record back gives the same line.
    const Joueur j = fn_LisJoueur(QStringLiteral("DUPONT Jean\t3 rue Basse\t\tLyon\tKQZRB"));
    EXPECT_EQ(j.nom, QStringLiteral("DUPONT Jean"));
    EXPECT_EQ(j.rue, QStringLiteral("3 rue Basse"));
    EXPECT_EQ(j.cp, QString());
    EXPECT_EQ(j.ville, QStringLiteral("Lyon"));
    EXPECT_EQ(j.clé, QStringLiteral("KQZRB"));
    EXPECT_EQ(fn_LigneJoueur(j), QStringLiteral("DUPONT Jean\t3 rue Basse\t\tLyon\tKQZRB"));
    // A TAB or a line break typed in a field would break the record.
    EXPECT_EQ(fn_LigneJoueur({QStringLiteral("A\tB"), QStringLiteral("r\r\nx"), {}, {}, QStringLiteral("ABCDE")}),
              QStringLiteral("A B\tr  x\t\t\tABCDE"));

    // The key as the lookups and the removal see it, whatever stands before it in the last field.
    for (const auto& [ligne, clé] : {std::pair{"N\tR\tC\tV\tKQZRB  ", "KQZRB"},
                                     {"N\tR\tC\tV\t XKQZRB", "KQZRB"},
                                     {"N\tR\tC\tV\tx\tKQZRB", "KQZRB"},
                                     {"N\tR\tC\tKQZRB", ""}}) {
        // The key is the last five characters of what follows the fourth TAB, once trailing spaces
        // are gone: " XKQZRB" and "x\tKQZRB" both give KQZRB. A line with only four fields has no
        // key, even if the last one looks like a key.
        EXPECT_EQ(fn_LisJoueur(QString::fromLatin1(ligne)).clé, QString::fromLatin1(clé)) << ligne;
        Registre r;
        r.Ajoute_Joueur(QString::fromLatin1(ligne));
        r.Supprime_SiExiste(fn_LisJoueur(QString::fromLatin1(ligne)).clé);
        // A line whose key was read must be removed by that key. The four-field line gives an
        // empty key, and removing an empty key must leave it in the list.
        EXPECT_EQ(r.fn_Joueurs().isEmpty(), *clé != 0) << ligne;
    }

    // Card numbers keep the order of the line, and a repeated number is not merged.
    const Vente v = fn_LisVente(QStringLiteral("KQZRB 0154 1022 0154"));
    EXPECT_EQ(v.clé, QStringLiteral("KQZRB"));
    EXPECT_EQ(v.cartes, (QStringList{"0154", "1022", "0154"}));
}

// ---------------------------------------------------------------------------------------------
// Files and sorted lists

class Registres : public DossierProgramme {};

TEST_F(Registres, LeFichierDesJoueursSeChargeTriéSansLignesBlanches) {
    // Must come before the registry is made. French collation sorts É with E, so Émile is expected
    // between DURAND and Zoé.
    LocaleTemporaire fr(QLocale(QLocale::French, QLocale::France));
    // The bytes are Windows-1252, where C9 is É. They mix CR LF, a lone LF and a last line with no
    // ending, and the loader has to accept all three.
    Écris_Octets(fn_FichierJoueurs(),
                 "Zo\xE9 Marie\t\t\t\tZZZZZ\r\n"
                 "\r\n"
                 "DURAND Paul\t\t\tNantes\tDDDDD\r\n"
                 "    \r\n"
                 "\xC9mile Ang\xE8le\t\t\t\tEEEEE  \r\n"
                 "dupont jean\t\t\t\tAAAAA\n"
                 "\t\t\r\n"  // not blank: only spaces make a blank line
                 "Dupuis Luc\t\t\t\tBBBBB");
    Registre r;
    r.charge_joueurs();
    EXPECT_EQ(r.fn_Joueurs(), (QStringList{"\t\t", "dupont jean\t\t\t\tAAAAA", "Dupuis Luc\t\t\t\tBBBBB",
                                           "DURAND Paul\t\t\tNantes\tDDDDD", "\u00C9mile Ang\u00E8le\t\t\t\tEEEEE  ",
                                           "Zo\u00E9 Marie\t\t\t\tZZZZZ"}));
    // Saving writes the sorted order and ends each line with CR LF, whatever ending it had when
    // read. The spaces after EEEEE are kept in the file.
    ASSERT_TRUE(r.Sauve_Joueurs());
    EXPECT_EQ(
        fn_Octets(fn_FichierJoueurs()),
        QByteArray("\t\t\r\ndupont jean\t\t\t\tAAAAA\r\nDupuis Luc\t\t\t\tBBBBB\r\nDURAND Paul\t\t\tNantes\tDDDDD\r\n"
                   "\xC9mile Ang\xE8le\t\t\t\tEEEEE  \r\nZo\xE9 Marie\t\t\t\tZZZZZ\r\n"));
    // Spaces typed after the key do not hide the player.
    EXPECT_EQ(r.fn_RendsNom(QStringLiteral("EEEEE")), QStringLiteral("\u00C9mile Ang\u00E8le"));
    // The long name is the line without its trailing spaces and its key, so the four TABs remain.
    EXPECT_EQ(r.fn_rendsNomLong(QStringLiteral("EEEEE")), QStringLiteral("\u00C9mile Ang\u00E8le\t\t\t\t"));
}

TEST_F(Registres, LOrdreDuFichierNeChangeRien) {
    // MARTIN and martin compare equal when case is ignored, and so do the street, postal code and
    // town. The whole line is compared, so the keys MMMMM and NNNNN settle the order, and the
    // reversed file gives the same list.
    const QStringList lignes{fn_LigneJ("MARTIN", "MMMMM"), fn_LigneJ("berger", "BBBBB"), fn_LigneJ("Albert", "AAAAA"),
                             fn_LigneJ("martin", "NNNNN"), fn_LigneJ("Ciel", "CCCCC")};
    QStringList inverse(lignes.rbegin(), lignes.rend());
    Registre un, deux, trois;
    ASSERT_TRUE(fn_ÉcrisLignes(fn_FichierJoueurs(), lignes));
    un.charge_joueurs();
    ASSERT_TRUE(fn_ÉcrisLignes(fn_FichierJoueurs(), inverse));
    deux.charge_joueurs();
    for (const QString& l : lignes) trois.Ajoute_Joueur(l);
    const QStringList triées{fn_LigneJ("Albert", "AAAAA"), fn_LigneJ("berger", "BBBBB"), fn_LigneJ("Ciel", "CCCCC"),
                             fn_LigneJ("MARTIN", "MMMMM"), fn_LigneJ("martin", "NNNNN")};
    EXPECT_EQ(un.fn_Joueurs(), triées);
    EXPECT_EQ(deux.fn_Joueurs(), triées);
    EXPECT_EQ(trois.fn_Joueurs(), un.fn_Joueurs());
}

TEST_F(Registres, UnFichierAbsentLaisseLaListeUnFichierPrésentLaRemplace) {
    Registre r;
    r.Ajoute_Joueur(fn_LigneJ("Avant", "AAAAA"));
    r.Ajoute_Vente(QStringLiteral("AAAAA 0001"));
    r.charge_joueurs();
    r.charge_cartes(G_CheminCartons + QStringLiteral("Loto_mai.dat"));
    // A missing file is not an error: the lists stay as they were and no read error is reported.
    // The file that does exist further down replaces the list instead of adding to it.
    EXPECT_EQ(r.fn_Joueurs().size(), 1);
    EXPECT_EQ(r.fn_AssocieNom(u"0001"), QStringLiteral("(Avant) "));
    EXPECT_TRUE(r.fn_ErreurLecture().isEmpty());

    ASSERT_TRUE(fn_ÉcrisLignes(fn_FichierJoueurs(), {fn_LigneJ("Après", "BBBBB")}));
    ASSERT_TRUE(fn_ÉcrisLignes(G_CheminCartons + QStringLiteral("Loto_mai.txt"), {QStringLiteral("BBBBB 0002")}));
    r.charge_joueurs();
    r.charge_cartes(G_CheminCartons + QStringLiteral("Loto_mai.dat"));
    EXPECT_EQ(r.fn_Joueurs(), QStringList{fn_LigneJ("Après", "BBBBB")});
    EXPECT_EQ(r.fn_Propriétaires(), QStringList{"BBBBB 0002"});
    // Both lists were replaced, so card 0001 has no owner line any more and the key AAAAA no
    // player.
    EXPECT_EQ(r.fn_AssocieNom(u"0001"), QString());
    EXPECT_EQ(r.fn_AssocieNom(u"0002"), QStringLiteral("(Après) "));
    EXPECT_EQ(r.fn_RendsNom(QStringLiteral("AAAAA")), QString());
}

TEST_F(Registres, LeFichierDesPropriétairesEstÀCôtéDuFichierDeCartes) {
    Registre r;
    r.Ajoute_Vente(QStringLiteral("KQZRB 0154 1022"));
    r.Ajoute_Vente(QStringLiteral("ABCDE 0007"));
    ASSERT_TRUE(r.Sauve_Cartes(G_CheminCartons + QStringLiteral("Loto_mai.dat")));
    // The .dat ending is replaced by .txt whatever its case, and the rest of the name is kept, so
    // the _VENDU card file gets an owner file of its own.
    ASSERT_TRUE(r.Sauve_Cartes(G_CheminCartons + QStringLiteral("Loto_mai_VENDU.DAT")));
    ASSERT_TRUE(r.Sauve_Cartes(G_CheminCartons + QStringLiteral("Loto_juin.Dat")));
    const QByteArray attendu("ABCDE 0007\r\nKQZRB 0154 1022\r\n");
    EXPECT_EQ(fn_Octets(G_CheminCartons + QStringLiteral("Loto_mai.txt")), attendu);
    EXPECT_EQ(fn_Octets(G_CheminCartons + QStringLiteral("Loto_mai_VENDU.txt")), attendu);
    EXPECT_EQ(fn_Octets(G_CheminCartons + QStringLiteral("Loto_juin.txt")), attendu);

    Registre relu;
    relu.charge_cartes(G_CheminCartons + QStringLiteral("Loto_mai_VENDU.DAT"));
    EXPECT_EQ(relu.fn_Propriétaires(), r.fn_Propriétaires());
}

TEST_F(Registres, UnFichierProtégéNEstPasRemplacé) {
    const QString cartes = G_CheminCartons + QStringLiteral("Loto_mai.dat");
    Écris_Octets(fn_FichierPropriétaires(cartes), "ABCDE 0001\r\n");
    // On POSIX systems a file renamed over a read-only one takes its place if the folder is
    // writable. The save must therefore respect the permission of the file itself, and the old
    // bytes are read back below to confirm it.
    QFile(fn_FichierPropriétaires(cartes)).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    Registre r;
    r.Ajoute_Vente(QStringLiteral("KQZRB 0002"));
    QString erreur;
    EXPECT_FALSE(r.Sauve_Cartes(cartes, &erreur));
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("Le fichier ") + fn_FichierPropriétaires(cartes) +
                                  QStringLiteral(" n'a pas pu être enregistré")))
        << erreur.toStdString();
    EXPECT_EQ(fn_Octets(fn_FichierPropriétaires(cartes)), QByteArray("ABCDE 0001\r\n"));
}

TEST_F(Registres, UnÉchecDÉcritureEstSignaléEtNeDétruitRien) {
    Registre r;
    r.Ajoute_Joueur(fn_LigneJ("Nouveau", "NNNNN"));
    // A folder standing where the file should be: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(fn_FichierJoueurs()));
    QString erreur;
    EXPECT_FALSE(r.Sauve_Joueurs(&erreur));
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("Le fichier ") + fn_FichierJoueurs() +
                                  QStringLiteral(" n'a pas pu être enregistré")))
        << erreur.toStdString();

    // The same folder cannot be read either: the list stays and the reason is given.
    r.charge_joueurs();
    // Unlike a missing file, a path that exists but cannot be read sets the read error; in both
    // cases the list is left alone.
    EXPECT_EQ(r.fn_Joueurs().size(), 1);
    EXPECT_EQ(r.fn_ErreurLecture(),
              QStringLiteral("Le fichier ") + fn_FichierJoueurs() + QStringLiteral(" n'a pas pu être lu."));
}

// ---------------------------------------------------------------------------------------------
// Keys

TEST_F(Registres, UneNouvelleCléNeReprendAucuneCléExistante) {
    // The same generator, to know the keys that will be drawn: one stir per call, then five letters
    // for each try.
    HasardFixe prévision(12345);
    prévision.Remue();
    // Predicts one key: a draw is scaled to 0 to 25 and added to A, so 0.5 gives 13, the letter N.
    // The five draws must be taken in the same order as the registry takes them.
    auto tire = [&] {
        QString c;
        for (int k = 0; k < 5; ++k) c += QChar(u'A' + static_cast<int>(prévision.fn_Tire() * 26));
        return c;
    };
    // The three calls run from left to right, so the names follow the order of the draws.
    const QString première = tire(), deuxième = tire(), troisième = tire();
    Registre r;
    r.Ajoute_Joueur(fn_LigneJ("Un", première));
    // Spaces after the key must not make it look free. With the first two keys taken,
    // fn_définisClé has to reject both draws and return the third.
    r.Ajoute_Joueur(fn_LigneJ("Deux", deuxième) + QStringLiteral("  "));
    const QString clé = r.fn_définisClé();
    EXPECT_EQ(clé, troisième);
    EXPECT_EQ(clé.size(), 5);
    for (QChar c : clé) EXPECT_TRUE(c >= u'A' && c <= u'Z');
}

// ---------------------------------------------------------------------------------------------
// Lookups

class Recherches : public ::testing::Test {
protected:
    // The owner lines sort as AAAAA, ABCDE, KQZRB, NOONE, not in the order they are added. Card
    // 0154 stands in two of them, NOONE has no player, and the name AAAAA Léa begins with the key
    // of Zola, so a lookup that searched the whole player line would find the wrong person.
    void SetUp() override {
        for (const QString& l : {fn_LigneJ("DUPONT Jean", "KQZRB"), fn_LigneJ("MARTIN Luc", "ABCDE"),
                                 // A name that holds another player's key.
                                 fn_LigneJ("AAAAA Léa", "WXYZA"), QStringLiteral("Zola\t\t\t\tAAAAA")})
            r.Ajoute_Joueur(l);
        for (const char* l : {"KQZRB 0154 1022 1145", "ABCDE 0007 0154", "NOONE 0033", "AAAAA 2000"})
            r.Ajoute_Vente(QString::fromLatin1(l));
    }
    Registre r;
};

TEST_F(Recherches, NomsParClé) {
    EXPECT_EQ(r.fn_RendsNom(QStringLiteral("KQZRB")), QStringLiteral("DUPONT Jean"));
    EXPECT_EQ(r.fn_rendsNomLong(QStringLiteral("KQZRB")), QStringLiteral("DUPONT Jean\t1 rue Haute\t69000\tLyon\t"));
    EXPECT_EQ(r.fn_RendsNom(QStringLiteral("AAAAA")), QStringLiteral("Zola"));
    EXPECT_EQ(r.fn_RendsNom(QStringLiteral("ZZZZZ")), QString());
    EXPECT_EQ(r.fn_rendsNomLong(QStringLiteral("ZZZZZ")), QString());
    EXPECT_EQ(r.fn_RendsNom(QString()), QString());
}

TEST_F(Recherches, PropriétaireDUneCarte) {
    // An empty text means that no owner line holds the number, while "() " means that a line holds
    // it but its key has no player. ABCDE sorts before KQZRB, so 0154 belongs to MARTIN Luc
    // although KQZRB was added first.
    const struct {
        const char16_t* numéro;
        const char* attendu;
    } cas[] = {
        {u"0154", "(MARTIN Luc) "},  // in two lines: the first of the list
        {u"1022", "(DUPONT Jean) "},
        {u"1145", "(DUPONT Jean) "},
        {u"0007", "(MARTIN Luc) "},
        {u"0033", "() "},  // the key has no player
        {u"2000", "(Zola) "},
        {u"0008", ""},  // nobody bought it
        {u"9999", ""},
        {u"154", "(MARTIN Luc) "},  // not a 4-character number: plain search in the lines
    };
    for (const auto& c : cas)
        EXPECT_EQ(r.fn_AssocieNom(QStringView(c.numéro)), QString::fromUtf8(c.attendu))
            << QString::fromUtf16(c.numéro).toStdString();
}

TEST_F(Recherches, LesIndexSuiventLesAjoutsEtLesSuppressions) {
    r.Ajoute_Vente(QStringLiteral("AABBB 1022"));  // sorts first: now the first line holding 1022
    EXPECT_EQ(r.fn_AssocieNom(u"1022"), QStringLiteral("() "));
    // The owner line was there before its player; the name must appear as soon as a player with
    // that key is added.
    r.Ajoute_Joueur(fn_LigneJ("Bernard", "AABBB"));
    EXPECT_EQ(r.fn_AssocieNom(u"1022"), QStringLiteral("(Bernard) "));
    r.Ajoute_Vente(QStringLiteral("ZZZZZ 1022"));  // sorts last: changes nothing
    EXPECT_EQ(r.fn_AssocieNom(u"1022"), QStringLiteral("(Bernard) "));

    r.SupprimeCarte_SiExiste(QStringLiteral("aabbb"));  // the key compares without regard to case
    EXPECT_EQ(r.fn_AssocieNom(u"1022"), QStringLiteral("(DUPONT Jean) "));
    // Removing KQZRB leaves ZZZZZ as the only line with 1022, and that key has no player. Card
    // 1145 stood in no other line and is now nobody's.
    r.SupprimeCarte_SiExiste(QStringLiteral("KQZRB"));
    EXPECT_EQ(r.fn_AssocieNom(u"1022"), QStringLiteral("() "));
    EXPECT_EQ(r.fn_AssocieNom(u"1145"), QString());
    EXPECT_EQ(r.fn_AssocieNom(u"0154"), QStringLiteral("(MARTIN Luc) "));

    // Removing a player leaves the owner line in place, so 0154 still has an owner but no name.
    // Adding a player with the same key joins them again.
    r.Supprime_SiExiste(QStringLiteral("ABCDE"));
    EXPECT_EQ(r.fn_RendsNom(QStringLiteral("ABCDE")), QString());
    EXPECT_EQ(r.fn_AssocieNom(u"0154"), QStringLiteral("() "));
    r.Ajoute_Joueur(fn_LigneJ("MARTIN Luc", "ABCDE", QStringLiteral("Brest")));  // a modified player
    EXPECT_EQ(r.fn_rendsNomLong(QStringLiteral("ABCDE")), QStringLiteral("MARTIN Luc\t1 rue Haute\t69000\tBrest\t"));
}

TEST_F(Recherches, UneSuppressionNeRetireQuUneLigne) {
    // Two lines now share the key in each list. DUPONT sorts before ZORRO and "KQZRB 0154" before
    // "KQZRB 0500", so those are the ones a single removal takes.
    r.Ajoute_Joueur(fn_LigneJ("ZORRO", "KQZRB"));
    r.Ajoute_Vente(QStringLiteral("KQZRB 0500"));
    const auto joueurs = r.fn_Joueurs().size(), ventes = r.fn_Propriétaires().size();

    r.Supprime_SiExiste(QStringLiteral("KQZRB"));
    EXPECT_EQ(r.fn_Joueurs().size(), joueurs - 1);
    EXPECT_EQ(r.fn_RendsNom(QStringLiteral("KQZRB")), QStringLiteral("ZORRO"));  // the next line with the key
    r.Supprime_SiExiste(QStringLiteral("kqzrb"));  // exact comparison
    EXPECT_EQ(r.fn_Joueurs().size(), joueurs - 1);

    r.SupprimeCarte_SiExiste(QStringLiteral("KQZRB"));
    EXPECT_EQ(r.fn_Propriétaires().size(), ventes - 1);
    // The second owner line survives the removal, and its key now leads to ZORRO, the only player
    // left with it.
    EXPECT_EQ(r.fn_AssocieNom(u"0500"), QStringLiteral("(ZORRO) "));
    r.SupprimeCarte_SiExiste(QString());  // an empty key names no line
    r.SupprimeCarte_SiExiste(QStringLiteral("QQQQQ"));
    EXPECT_EQ(r.fn_Propriétaires().size(), ventes - 1);
}

// The indexes against plain scans of the lists, through a long run of changes and reloads: the
// lists kept as a sorted list box keeps them, the player found by the key at the end of the line,
// the owner of a card found by searching the owner lines from the top.
class IndexContreParcours : public DossierProgramme, public ::testing::WithParamInterface<int> {};

// Each operation is applied to the registry and to the two lists below, then both are compared in
// content and in answers. The lists are only scanned from the top, so no index can go stale on
// that side.
TEST_P(IndexContreParcours, MêmesRéponsesQuUnParcoursDesListes) {
    // Set before the collator and the registry are made, so that both sort by the same locale.
    LocaleTemporaire locale(GetParam() ? QLocale(QLocale::French, QLocale::France) : QLocale::c());
    QCollator collation{QLocale()};
    collation.setCaseSensitivity(Qt::CaseInsensitive);
    std::mt19937 g(7);
    // Four letters in five places give only 1024 keys, so two players or two owner lines often
    // share one.
    auto clé = [&] {
        QString c;
        for (int k = 0; k < 5; ++k) c += QChar(u'A' + static_cast<int>(g() % 4));  // few keys: many repeats
        return c;
    };
    // Most numbers are one of 60, so many lines hold the same card. The others have one to five
    // digits and no padding, which makes tokens that are not regular card numbers.
    auto numéro = [&] {
        switch (g() % 10) {
            case 0: return QString::number(g() % 200);  // a token shorter or longer than a card number
            case 1: return QString::number(g() % 100000);
            default: return QStringLiteral("%1").arg(g() % 60, 4, 10, QLatin1Char('0'));
        }
    };
    // Besides regular lines this gives names made like keys, keys followed by spaces, and lines
    // without a TAB, where the key is simply the last five letters.
    auto ligneJoueur = [&] {
        switch (g() % 8) {
            case 0: return fn_LigneJ(clé(), clé());  // a name that looks like a key
            case 1: return fn_LigneJ(QStringLiteral("nom%1").arg(g() % 50), clé()) + QStringLiteral("  ");
            case 2: return QStringLiteral("SANSTAB") + clé();  // a line without fields
            default: return fn_LigneJ(QStringLiteral("nom%1").arg(g() % 50), clé());
        }
    };
    // Some keys are in lower case and some gaps are two spaces wide; the registry must keep such
    // lines exactly as given.
    auto ligneVente = [&] {
        QString l = g() % 8 ? clé() : clé().toLower();
        for (int k = 1 + g() % 4; k > 0; --k) l += (g() % 6 ? QStringLiteral(" ") : QStringLiteral("  ")) + numéro();
        return l;
    };
    // A search need not be a card number: it can be a piece of a key, a short number, a number
    // with a space before it, or a null text, which the first owner line matches.
    auto cherché = [&] {
        switch (g() % 12) {
            case 0: return clé().left(4);  // a piece of a key
            case 1: return QString::number(g() % 200);
            case 2: return QStringLiteral(" ") + numéro();
            case 3: return QString();
            default: return QStringLiteral("%1").arg(g() % 60, 4, 10, QLatin1Char('0'));
        }
    };

    // The list box: a line goes before the first line that sorts after it.
    auto insère = [&](QStringList& liste, const QString& l) {
        // Lines that compare equal are passed over too, so a new line goes after its equals and
        // they keep the order in which they were added.
        qsizetype i = 0;
        while (i < liste.size() && collation.compare(liste[i], l) <= 0) ++i;
        liste.insert(i, l);
    };
    // Takes the line by value because it cuts the trailing spaces; the caller's line is left as it
    // was.
    auto cléDeLigne = [](QString l) {
        while (l.endsWith(u' ')) l.chop(1);
        return l.right(5);
    };
    QStringList joueurs, ventes;
    // Returns the first line with the key, or null. The pointer goes into joueurs, so it must not
    // be kept across a change to that list.
    auto joueur = [&](const QString& k) -> const QString* {
        for (const QString& l : joueurs)
            if (cléDeLigne(l) == k) return &l;
        return nullptr;
    };
    // Without a TAB, indexOf gives -1 and left(-1) returns the whole text, so the name of
    // "SANSTABABCDE" is the full line, key included.
    auto nom = [&](const QString& k) {
        const QString* l = joueur(k);
        return l ? l->left(l->indexOf(u'\t')) : QString();
    };
    // Cuts the trailing spaces and then the five characters of the key; the maximum with 0 keeps
    // the length from going negative on a shorter line.
    auto nomLong = [&](const QString& k) {
        const QString* l = joueur(k);
        if (!l) return QString();
        QString t = *l;
        while (t.endsWith(u' ')) t.chop(1);
        return t.left(std::max<qsizetype>(0, t.size() - 5));
    };
    // Searches the text of the whole line, key included, so a piece of a key is found as well. No
    // match gives a null text, which is checked apart from an empty one further down.
    auto propriétaire = [&](const QString& n) {
        for (const QString& l : ventes)
            if (l.contains(n)) return l.left(5);
        return QString();
    };

    Registre r;
    QString touchée, venteTouchée;  // the key and the owner line of the last changes, asked first
    for (int tour = 0; tour < 2000; ++tour) {
        switch (g() % 9) {
            case 0:
            case 1: {
                const QString l = ligneJoueur();
                touchée = cléDeLigne(l);
                r.Ajoute_Joueur(l);
                insère(joueurs, l);
                break;
            }
            case 2:
            case 3: {
                const QString l = ligneVente();
                venteTouchée = l;
                r.Ajoute_Vente(l);
                insère(ventes, l);
                break;
            }
            case 4: {
                // Players are removed on an exact key. The generated player keys are in capitals,
                // so a lower-case one must remove nothing.
                const QString k = g() % 8 ? clé() : clé().toLower();
                touchée = k;
                r.Supprime_SiExiste(k);
                for (qsizetype i = 0; i < joueurs.size(); ++i)
                    if (cléDeLigne(joueurs[i]) == k) {
                        joueurs.removeAt(i);
                        break;
                    }
                break;
            }
            case 5:
            case 6: {
                // Owner lines are removed without regard to case, by the start of the line, so a
                // lower-case key counts here.
                const QString k = g() % 2 ? clé() : clé().toLower();
                r.SupprimeCarte_SiExiste(k);
                for (qsizetype i = 0; i < ventes.size(); ++i)
                    if (ventes[i].startsWith(k, Qt::CaseInsensitive)) {
                        // The removed line is remembered so that its cards are asked about next,
                        // when an index that still pointed to it would give a wrong answer.
                        venteTouchée = ventes[i];
                        ventes.removeAt(i);
                        break;
                    }
                break;
            }
            case 7: {
                // The files written in the lists' order and read back.
                const QString cartes = G_CheminCartons + QStringLiteral("Loto.dat");
                ASSERT_TRUE(r.Sauve_Joueurs());
                ASSERT_TRUE(r.Sauve_Cartes(cartes));
                // A fresh registry keeps nothing in memory, so what it answers afterwards comes
                // from the files. The plain lists are not touched: a save and a load must change
                // nothing.
                r = Registre();
                r.charge_joueurs();
                r.charge_cartes(cartes);
                break;
            }
            default: {
                // The files written in some other order are read into the same lists.
                QStringList j = joueurs, v = ventes;
                // Copies are shuffled; the plain lists are still in the old order at this point.
                std::shuffle(j.begin(), j.end(), g);
                std::shuffle(v.begin(), v.end(), g);
                ASSERT_TRUE(fn_ÉcrisLignes(fn_FichierJoueurs(), j));
                ASSERT_TRUE(fn_ÉcrisLignes(G_CheminCartons + QStringLiteral("Loto.txt"), v));
                r = Registre();
                r.charge_joueurs();
                r.charge_cartes(G_CheminCartons + QStringLiteral("Loto.dat"));
                // Lines that compare equal keep the order of the file.
                joueurs.clear();
                ventes.clear();
                // Rebuilt from the shuffled lines, because the order among equal lines now comes
                // from the new files and not from the earlier additions.
                for (const QString& l : j) insère(joueurs, l);
                for (const QString& l : v) insère(ventes, l);
                break;
            }
        }
        ASSERT_EQ(r.fn_Joueurs(), joueurs) << tour;
        ASSERT_EQ(r.fn_Propriétaires(), ventes) << tour;
        for (int q = 0; q < 4; ++q) {
            // First a card of the owner line changed last.
            const QStringList siennes = venteTouchée.mid(6).split(u' ', Qt::SkipEmptyParts);
            // The first question takes a card from the owner line changed last, whose numbers
            // start after the five letters of the key and a space. If there is no such card, and
            // for the other three questions, the text is drawn at random.
            const QString n = q == 0 && !siennes.isEmpty() ? siennes[g() % siennes.size()] : cherché();
            // The first key asked is the one touched last; later ones are random or the owner of
            // the card just drawn, which may be null.
            const QString k = q == 0 ? touchée : g() % 2 ? clé() : propriétaire(n);
            const QString p = propriétaire(n);
            ASSERT_EQ(r.fn_CléPropriétaire(n), p) << tour << ' ' << n.toStdString();
            // Qt treats a null text and an empty one as equal, so the comparison above cannot tell
            // them apart and null is checked by itself.
            ASSERT_EQ(r.fn_CléPropriétaire(n).isNull(), p.isNull()) << tour;
            ASSERT_EQ(r.fn_AssocieNom(n), p.isNull() ? QString() : u'(' + nom(p) + QStringLiteral(") ")) << tour;
            ASSERT_EQ(r.fn_RendsNom(k), nom(k)) << tour;
            ASSERT_EQ(r.fn_rendsNomLong(k), nomLong(k)) << tour;
            // fn_NomLongSansClé must give the long name with at most one TAB removed from its end:
            // a player with only a name keeps three of the four.
            QString sansTab = nomLong(k);
            if (sansTab.endsWith(u'\t')) sansTab.chop(1);
            ASSERT_EQ(r.fn_NomLongSansClé(k), sansTab) << tour;
        }
    }
}

// Runs the whole sequence once under the C locale and once under the French one, with readable
// test names.
INSTANTIATE_TEST_SUITE_P(Locales, IndexContreParcours, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "Francais" : "C"; });
