// Players imported from the files that spreadsheets and address books write: the encoding, the fields
// as spreadsheets quote them, the mapping, the refused names.
#include "presale/import.h"

#include "common/installation.h"
#include "common/texte.h"
#include "tests/support/dossier_test.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QRegularExpression>

namespace {

// Follows an imported file from its bytes to the registry: fn_DécodeImport finds the encoding,
// fn_Enregistrements cuts the text into records and fields, and fn_ImporteJoueurs maps the fields
// to players, adds them and reports the rest in a RésultatImport, which fn_TexteRefus turns into
// text. The first tests take the decoding and cutting steps alone; those on the Import fixture run
// the whole chain into one registry. Results are compared through fn_Noms, which keeps the first
// four fields of a player line and so leaves out the generated key.
QStringList fn_Noms(const Registre& r) {
    QStringList noms;
    for (const QString& l : r.fn_Joueurs()) noms << l.section(u'\t', 0, 3);
    return noms;
}

class Import : public DossierProgramme {
protected:
    // Imports the bytes of a file as the window would, into the players already in the file.
    RésultatImport fn_Importe(const QByteArray& octets, const Séparateurs& s, bool sansPremière = true,
                              const Correspondance& c = {}) {
        // Loaded before the import because a name already on file must be refused; without a file
        // the list stays as it is.
        m_Registre.charge_joueurs();
        return fn_ImporteJoueurs(m_Registre, fn_Enregistrements(fn_DécodeImport(octets), s), sansPremière, c);
    }
    Registre m_Registre;
};

Séparateurs fn_Sép(bool tab, bool virgule, bool pointVirgule) { return {tab, virgule, pointVirgule}; }

}  // namespace

TEST(ImportDécodage, UTF8MarqueUTF16OuWindows1252) {
    // Without a mark, bytes that form valid UTF-8 are read as UTF-8 and others as Windows-1252,
    // for the whole text: the lone E7 of François turns the later C3 A9 into Ã©. The UTF-16 case
    // passes its length of 6 because a QByteArray built from a plain literal would stop at the
    // first zero byte.
    const struct {
        QByteArray octets;
        QString texte;
    } cas[] = {
        {"\xEF\xBB\xBFH\xC3\xA9l\xC3\xA8ne", QStringLiteral("Hélène")},
        {"H\xC3\xA9l\xC3\xA8ne", QStringLiteral("Hélène")},
        {"H\xE9l\xE8ne \x80", QStringLiteral("Hélène €")},
        {"Fran\xE7ois\r\n\xC3\xA9", QStringLiteral("François\r\nÃ©")},  // one byte that is not UTF-8: all ANSI
        {QByteArray("\xFF\xFEH\0\xE9\0", 6), QStringLiteral("Hé")},
        {"", QString()},
    };
    for (const auto& c : cas) EXPECT_EQ(fn_DécodeImport(c.octets), c.texte) << c.octets.toHex().toStdString();
}

TEST(ImportChamps, LesLignesCommeLesÉcriventLesTableurs) {
    const auto tab = fn_Sép(true, false, false), virgule = fn_Sép(false, true, false), pv = fn_Sép(false, false, true),
               aucun = fn_Sép(false, false, false), tous = fn_Sép(true, true, true);
    // One empty field is dropped at the start and none is added at the end. ";;Nom" has the fields
    // empty, empty and Nom, and losing the first leaves two; ";" and ";;" both end up as a single
    // empty field. A doubled quote inside a quoted field gives one quote.
    const struct {
        const char* ligne;
        Séparateurs s;
        QStringList champs;
    } cas[] = {
        {"Nom;Rue;CP;Ville", pv, {"Nom", "Rue", "CP", "Ville"}},
        {"Nom;Rue;", pv, {"Nom", "Rue"}},  // a separator at the end adds no field
        {";Nom;Rue", pv, {"Nom", "Rue"}},  // one at the start drops the empty first field
        {";;Nom", pv, {"", "Nom"}},
        {";", pv, {""}},
        {";;", pv, {""}},
        {"a;;b", pv, {"a", "", "b"}},
        {"Dupont, Jean;Lyon", pv, {"Dupont, Jean", "Lyon"}},
        {"Dupont, Jean;Lyon", tous, {"Dupont", " Jean", "Lyon"}},
        {"a\tb,c;d", aucun, {"a\tb,c;d"}},
        {"a\tb", tab, {"a", "b"}},
        // Quotes as spreadsheets write them.
        {"\"Dupont, Jean\",\"12, rue \"\"Haute\"\"\",69000", virgule, {"Dupont, Jean", "12, rue \"Haute\"", "69000"}},
        {"\"\",x", virgule, {"", "x"}},
        {"\"a\";", pv, {"a"}},
        {"5 \"bis\" rue;x", pv, {"5 bis rue", "x"}},  // a quote inside a field is dropped
        {"\"a\"b;c", pv, {"ab", "c"}},
        {"x|y;z", pv, {"x|y", "z"}},
    };
    for (const auto& c : cas) {
        const auto enr = fn_Enregistrements(QString::fromUtf8(c.ligne), c.s);
        ASSERT_EQ(enr.size(), 1) << c.ligne;
        EXPECT_EQ(enr[0].champs, c.champs) << c.ligne;
    }
}

TEST(ImportChamps, LignesVidesRetoursDansUnChampEtGuillemetNonFermé) {
    const auto pv = fn_Sép(false, false, true);
    auto enr = fn_Enregistrements(QStringLiteral("a;b\r\n\r\n\"12 rue X\r\nBât. B\";Lyon\nc;d\n"), pv);
    ASSERT_EQ(enr.size(), 4);
    EXPECT_TRUE(enr[1].vide);
    EXPECT_EQ(enr[2].champs, QStringList({QStringLiteral("12 rue X Bât. B"), QStringLiteral("Lyon")}));
    EXPECT_EQ(enr[3].champs, QStringList({QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(enr[3].ligne, 5);
    // A quote never closed does not swallow the rest of the file.
    enr = fn_Enregistrements(QStringLiteral("\"Dupont;Lyon\r\nMartin;Gray\r\n"), pv);
    // The quote left open ends with its line: the semicolon stays inside the only field, and
    // Martin is read normally.
    ASSERT_EQ(enr.size(), 2);
    EXPECT_EQ(enr[0].champs, QStringList({QStringLiteral("Dupont;Lyon")}));
    EXPECT_EQ(enr[1].champs, QStringList({QStringLiteral("Martin"), QStringLiteral("Gray")}));
    // Beyond 99 fields the rest of the line is ignored.
    QStringList cent;
    for (int i = 1; i <= 120; ++i) cent << QString::number(i);
    enr = fn_Enregistrements(cent.join(u';'), pv);
    ASSERT_EQ(enr[0].champs.size(), 99);
    EXPECT_EQ(enr[0].champs.last(), QStringLiteral("99"));
}

TEST(ImportChamps, LeSéparateurDuFichierEstReconnu) {
    // Exactly one separator is chosen. In the third text four TABs stand against one comma and one
    // semicolon; in the fifth, two semicolons against one comma.
    const struct {
        const char* texte;
        bool tabulation, virgule, pointVirgule;
    } cas[] = {
        {"Nom;Adresse;Code postal;Ville\r\nMartin Sophie;8 rue de la Gare;70000;Brunval\r\n", false, false, true},
        {"Nom,Adresse,Ville\nDupont,3 rue,Vesoul\n", false, true, false},
        {"Nom\tRue\tVille\r\nDupont, Jean\t3 rue; bis\tVesoul\r\n", true, false, false},
        // Commas inside quotes are not separators; a comma in a street does not outweigh the semicolons.
        {"\"Dupont, Jean\";\"1, rue Haute\";Lyon\r\n", false, false, true},
        {"Dupont, Jean;3 rue;Vesoul\r\n", false, false, true},
        // One field a line, or nothing: the TAB, as the window opens.
        {"Alain\r\nBéatrice\r\n", true, false, false},
        {"", true, false, false},
    };
    for (const auto& c : cas) {
        const Séparateurs s = fn_DétecteSéparateurs(QString::fromUtf8(c.texte));
        EXPECT_EQ(s.tabulation, c.tabulation) << c.texte;
        EXPECT_EQ(s.virgule, c.virgule) << c.texte;
        EXPECT_EQ(s.pointVirgule, c.pointVirgule) << c.texte;
    }
}

TEST(ImportChamps, LaListeDesChamps) {
    // Two fields are padded to five rows with k_Vide. The number before the text is the field's
    // position in the file, counted from 1, and a k_Vide row reads back as 0, meaning no field.
    EXPECT_EQ(fn_LignesChamps({QStringLiteral("Nom"), QStringLiteral("Ville")}),
              QStringList({QStringLiteral("01 Nom"), QStringLiteral("02 Ville"), k_Vide, k_Vide, k_Vide}));
    EXPECT_EQ(fn_ChampDeLigne(QStringLiteral("07 Rue")), 7);
    EXPECT_EQ(fn_ChampDeLigne(k_Vide), 0);
}

// A LibreOffice export: UTF-8 with a byte order mark, commas, every text in quotes.
TEST_F(Import, UnExportLibreOfficeUTF8) {
    const QByteArray fichier =
        "\xEF\xBB\xBF\"Nom\",\"Adresse\",\"CP\",\"Ville\"\r\n"
        "\"Dupont, Jean\",\"12, rue de l'\xC3\x89glise\",\"70100\",\"Gray\"\r\n"
        "\"M\xC3\xBCller Ir\xC3\xA8ne\",\"\",\"69000\",\"Lyon\"\r\n";
    const RésultatImport r = fn_Importe(fichier, fn_Sép(false, true, false));
    EXPECT_EQ(r.ajoutés, 2);
    EXPECT_EQ(fn_Noms(m_Registre), QStringList({QStringLiteral("Dupont, Jean\t12, rue de l'Église\t70100\tGray"),
                                                QStringLiteral("Müller Irène\t\t69000\tLyon")}));
    ASSERT_TRUE(m_Registre.Sauve_Joueurs());
    const QByteArray octets = fn_Octets(fn_FichierJoueurs());
    // The input is UTF-8 but the players' file is written in Windows-1252: É arrives as C3 89 and
    // leaves as C9.
    EXPECT_TRUE(octets.startsWith("Dupont, Jean\t12, rue de l'\xC9glise\t70100\tGray\t")) << octets.toStdString();
    EXPECT_TRUE(octets.contains("\r\nM\xFCller Ir\xE8ne\t\t69000\tLyon\t"));
    for (const QString& l : m_Registre.fn_Joueurs()) EXPECT_TRUE(l.right(5).contains(QRegularExpression("^[A-Z]{5}$")));
}

// An old ANSI export with semicolons, and a name that is already known.
TEST_F(Import, UnVieilExportAnsiAvecPointsVirgules) {
    Écris_Octets(fn_FichierJoueurs(), "Fran\xE7ois Martin\t\t\t\tKQZRB\r\n");
    // The first row matches the saved name and is refused; the second differs in case and is
    // accepted. The padded Léon is trimmed and added, so the next Léon is a duplicate within the
    // same import. With Zoé that makes three added. The last e of allée is written \x65 because
    // the escape before it would take a plain e as one more hexadecimal digit.
    const QByteArray fichier =
        "Nom;Rue;CP;Ville\r\n"
        "Fran\xE7ois Martin;3 rue Haute;70000;Vesoul\r\n"
        "fran\xE7ois martin;3 rue Haute;70000;Vesoul\r\n"
        "  L\xE9on  ;;70000;Vesoul\r\n"
        "L\xE9on;;;\r\n"
        "\r\n"
        "Zo\xE9;1 all\xE9\x65;\r\n";
    const RésultatImport r = fn_Importe(fichier, fn_Sép(false, false, true));
    EXPECT_EQ(r.ajoutés, 3);
    EXPECT_EQ(r.déjàPrésents, QStringList({QStringLiteral("François Martin"), QStringLiteral("Léon")}));
    EXPECT_EQ(fn_Noms(m_Registre),
              QStringList({QStringLiteral("François Martin\t\t\t"),
                           QStringLiteral("françois martin\t3 rue Haute\t70000\tVesoul"),
                           QStringLiteral("Léon\t\t70000\tVesoul"), QStringLiteral("Zoé\t1 allée\t\t")}));
    const QString refus = G_CheminTemp + k_FichierRefus;
    ASSERT_TRUE(fn_ÉcrisTexte(refus, fn_TexteRefus(r)));
    // The text is a title, two blank lines, then one name a line, in Windows-1252 with CR LF.
    EXPECT_EQ(fn_Octets(refus), QByteArray("Membres refus\xE9s car d\xE9j\xE0 pr\xE9sents :\r\n\r\n\r\nFran\xE7ois "
                                           "Martin\r\nL\xE9on\r\n"));
}

// An address book: TAB-separated, no header, the fields in another order; a name Windows-1252 cannot hold.
TEST_F(Import, UnCarnetDAdressesSéparéParTabulations) {
    const QByteArray fichier =
        "Gray\t70100\tDurand Paul\t2 place du March\xC3\xA9\r\n"
        "Hanoi\t\tNguy\xE1\xBB\x85n V\xC4\x83n\t\r\n"
        "Lyon\t69000\tPetit\r\n";
    Correspondance c;
    // The positions are for name, street, postal code and town: the name is field 3, the town
    // field 1. Turning rue off drops the street even though field 4 is mapped to it.
    c.champ = {3, 4, 2, 1};
    c.rue = false;
    const RésultatImport r = fn_Importe(fichier, fn_Sép(true, false, false), false, c);
    EXPECT_EQ(fn_Noms(m_Registre),
              QStringList({QStringLiteral("Durand Paul\t\t70100\tGray"), QStringLiteral("Petit\t\t69000\tLyon")}));
    // ễ and ă have no Windows-1252 form, so the player is left out and reported with the line
    // number in the file.
    EXPECT_EQ(r.illisibles, QStringList({QStringLiteral("Nguyễn Văn (ligne 2)")}));
    EXPECT_TRUE(fn_TexteRefus(r).startsWith(QStringLiteral("Membres refusés car leur nom ou leur adresse contient")));
    EXPECT_TRUE(fn_TexteRefus({}).isEmpty());
}

TEST_F(Import, UnChampVideOuAbsentDonneUneValeurVide) {
    Correspondance c;
    c.champ = {1, 2, 3, 0};  // "<Vide>" in front of "Ville"
    // The town is mapped to 0, so Gray is dropped; the short row B gets empty values for its
    // missing fields; the row of separators adds no player.
    const RésultatImport r =
        fn_Importe("Nom;Rue;CP;Ville\r\nA;1 rue;70000;Gray\r\nB\r\n;;;\r\n", fn_Sép(false, false, true), true, c);
    EXPECT_EQ(r.ajoutés, 2);
    QStringList noms = fn_Noms(m_Registre);
    noms.sort();
    EXPECT_EQ(noms, QStringList({QStringLiteral("A\t1 rue\t70000\t"), QStringLiteral("B\t\t\t")}));
}

TEST(ImportLecteurs, LeDossierPersonnelPuisLesVolumes) {
    const QList<Lecteur> lecteurs = fn_Lecteurs();
    ASSERT_FALSE(lecteurs.isEmpty());
    // The home folder is expected first only where it exists on the machine.
    if (QDir::home().exists()) {
        EXPECT_EQ(lecteurs[0].chemin, QDir::homePath());
    }
    for (const Lecteur& l : lecteurs) {
        EXPECT_TRUE(QDir(l.chemin).exists()) << l.chemin.toStdString();
        EXPECT_FALSE(l.chemin.startsWith(QStringLiteral("/proc")) || l.chemin.startsWith(QStringLiteral("/sys")))
            << l.chemin.toStdString();
    }
}

// A spreadsheet's empty rows (separators only, blanks) are skipped like empty lines and listed apart.
TEST_F(Import, LesLignesVidesDUnTableurSontIgnoreesEtListees) {
    const RésultatImport r = fn_Importe(
        "Nom;Rue;CP;Ville\r\n;;;\r\nA;1 rue;70000;Gray\r\n ; ;\t;\r\n\r\n\"\";;\r\nB\r\n", fn_Sép(false, false, true));
    EXPECT_EQ(r.ajoutés, 2);
    EXPECT_EQ(r.lignesSansContenu, (QList<int>{2, 4, 6}));
    EXPECT_EQ(fn_Noms(m_Registre).size(), 2);
    EXPECT_EQ(fn_TexteRefus(r),
              QStringLiteral("Lignes ignorées car elles ne contiennent que des séparateurs (lignes vides d'un "
                             "tableur) :\r\n\r\n\r\nligne 2\r\nligne 4\r\nligne 6\r\n"));
}
