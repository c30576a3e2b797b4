/*
 * Exercises text made of lines that begin with a bracketed key: reading a key's value, changing
 * it, loading and saving the file, and extracting the lines under a section header. A script
 * travels as a plain string between these functions, so most tests work in memory and go to the
 * disk only where bytes, absent files or read errors matter. Messages the code would show are
 * collected in G_MessagesTest(), which the tests read back after the call. Files hold Windows-1252
 * with CR LF.
 */
#include "common/installation.h"
#include "common/script.h"
#include "common/texte.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

class FichierCles : public DossierProgramme {};

TEST_F(FichierCles, LitLaValeurSansLesEspacesDesBouts) {
    const Script s = QStringLiteral("[AUTRE]x\r\n[NOM]  Club de Brunval  \r\n[LIBELLE]\r\n");
    EXPECT_EQ(fn_LisClé("[NOM]", s), QStringLiteral("Club de Brunval"));
    // An empty value and a missing key both read as an empty string; fn_CléPrésente is the call
    // that answers whether the key is there.
    EXPECT_EQ(fn_LisClé("[LIBELLE]", s), QString());
    EXPECT_EQ(fn_LisClé("[ABSENT]", s), QString());
    // Only spaces go: a tab at either end stays in the value.
    EXPECT_EQ(fn_LisClé("[SEP]", QStringLiteral("[SEP] \t; \r\n")), QStringLiteral("\t;"));
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
}

TEST_F(FichierCles, UneCleNeSeLitQuEnDebutDeLigne) {
    struct Cas {
        const char* script;
        const char* clé;
        const char* valeur;
    };
    // In the first row the [B] inside the value of [A] is passed over, and the line that starts
    // with [B] gives "vraie". Of two lines with the same key the first wins, and one leading space
    // is enough to stop a line from counting.
    const Cas cas[] = {
        {"[A]texte [B]cachée\r\n[B]vraie\r\n", "[B]", "vraie"},
        {"[NOM]Club [LIBELLE] des aînés\r\n", "[LIBELLE]", ""},
        {"[NOM]Club [LIBELLE] des aînés\r\n[LIBELLE]N° #\r\n", "[LIBELLE]", "N° #"},
        {"[B]premier\r\n[B]second\r\n", "[B]", "premier"},
        {" [B]indentée\r\n", "[B]", ""},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(fn_LisClé(QString::fromUtf8(c.clé), QString::fromUtf8(c.script)), QString::fromUtf8(c.valeur))
            << c.script;
        // Presence is deduced from the expected value, which works because no row has a key that
        // is present but empty. Such a row would need a flag of its own.
        EXPECT_EQ(fn_CléPrésente(QString::fromUtf8(c.clé), QString::fromUtf8(c.script)), *c.valeur != 0) << c.script;
    }
    // The closing bracket keeps [POLICE] apart from [POLICEB].
    EXPECT_EQ(fn_LisClé("[POLICE]", QStringLiteral("[POLICEB]1\r\n[POLICE]Arial\r\n")), QStringLiteral("Arial"));
    // A last line without CR LF still reads.
    EXPECT_EQ(fn_LisClé("[X]", QStringLiteral("[X] 7")), QStringLiteral("7"));
}

TEST_F(FichierCles, UneCleSansCrochetsAvertitUneFoisPuisCherche) {
    // No line begins with the text "NOM": nothing is read.
    EXPECT_EQ(fn_LisClé("NOM", QStringLiteral("[NOM]Club\r\n")), QString());
    // ASSERT rather than EXPECT: with no message recorded, the index below would run past the end
    // of the list.
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    const MessageVu& m = G_MessagesTest().vus[0];
    EXPECT_EQ(m.titre, QStringLiteral("Débogage programme."));
    EXPECT_EQ(m.texte, QStringLiteral("Attention : Erreur dans la clé NOM\r\nLe programme va néanmoins continuer."));
    EXPECT_EQ(m.icône, Icône::Avertissement);
}

// A value that holds another key's text neither hides it nor is taken for it, through a save.
TEST_F(FichierCles, UneValeurNeCacheJamaisUneCle) {
    const QString chemin = fn_Chemin("association.txt");
    Script s = QStringLiteral("[LIBELLE]Carte n° #\r\n");
    // Writing updates s in place, and the save below stores the result. [NOM] is absent at first,
    // so its line goes after [LIBELLE].
    ASSERT_TRUE(Écris_Clé("[NOM]", s, QStringLiteral("Club [LIBELLE] des aînés"), QStringLiteral("Le nom")));
    ASSERT_TRUE(Sauve_Script(chemin, s));
    const Script relu = Fn_ChargeScript(chemin);
    EXPECT_EQ(fn_LisClé("[NOM]", relu), QStringLiteral("Club [LIBELLE] des aînés"));
    EXPECT_EQ(fn_LisClé("[LIBELLE]", relu), QStringLiteral("Carte n° #"));
    // Writing the hidden key changes its own line, not the value that names it.
    const Script écrit = fn_ÉcrisClé("[LIBELLE]", relu, QStringLiteral("Tirage #"));
    // [LIBELLE] keeps its place as the first line; a search for the bare text could have cut into
    // the [NOM] value instead.
    EXPECT_EQ(écrit, QStringLiteral("[LIBELLE]Tirage #\r\n[NOM]Club [LIBELLE] des aînés\r\n"));
    // A key absent from the line starts is added, even when a value holds its text.
    EXPECT_EQ(fn_ÉcrisClé("[G1_V]", QStringLiteral("[L1_F][G1_V]1\r\n"), QStringLiteral("1")),
              QStringLiteral("[L1_F][G1_V]1\r\n[G1_V]1\r\n"));
}

TEST_F(FichierCles, EcrireUneCleGardeLesAutresLignesEnPlace) {
    struct Cas {
        const char* script;
        const char* clé;
        const char* valeur;
        const char* attendu;
    };
    // The spaces around a written value are kept, although reading trims them. A missing key goes
    // at the end, after a CR LF if the script lacks one: "[A]1" becomes "[A]1\r\n[NOM]x\r\n". The
    // empty script follows the same rule and so begins with a blank line.
    const Cas cas[] = {
        {"[A]1\r\n[NOM]ancien\r\n[B]2\r\n", "[NOM]", " nouveau ", "[A]1\r\n[NOM] nouveau \r\n[B]2\r\n"},
        {"[A]1\r\n[B]2\r\n", "[NOM]", "x", "[A]1\r\n[B]2\r\n[NOM]x\r\n"},
        {"[A]1", "[NOM]", "x", "[A]1\r\n[NOM]x\r\n"},
        {"", "[NOM]", "x", "\r\n[NOM]x\r\n"},
        {"[NOM]\r\n", "[NOM]", "", "[NOM]\r\n"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(fn_ÉcrisClé(c.clé, QString::fromUtf8(c.script), QString::fromUtf8(c.valeur)),
                  QString::fromUtf8(c.attendu))
            << c.script;
}

TEST_F(FichierCles, ChargerPuisSauverAjouteUnSeulCrLfPuisNeChangePlus) {
    const QString chemin = fn_Chemin("réglages.txt");
    // The last line has no CR LF, so the first load and save add one; the second pass must then
    // give identical bytes, or a file would grow at every save.
    Écris_Octets(chemin, QByteArray("[NOM]Coop\xE9rative\r\n[DUREE]1500"));
    ASSERT_TRUE(Sauve_Script(chemin, Fn_ChargeScript(chemin)));
    const QByteArray une = fn_Octets(chemin);
    EXPECT_EQ(une, QByteArray("[NOM]Coop\xE9rative\r\n[DUREE]1500\r\n"));
    ASSERT_TRUE(Sauve_Script(chemin, Fn_ChargeScript(chemin)));
    EXPECT_EQ(fn_Octets(chemin), une);
    EXPECT_EQ(fn_LisCléFichier("[NOM]", chemin), QStringLiteral("Coopérative"));
}

TEST_F(FichierCles, UnFichierAbsentSeLitVide) {
    // A missing file is ordinary and reads as an empty script, unlike a file that opens and then
    // fails to read, which stops the program.
    EXPECT_EQ(Fn_ChargeScript(fn_Chemin("absent.txt")), QString());
    EXPECT_EQ(fn_LisCléFichier("[NOM]", fn_Chemin("absent.txt")), QString());
}

TEST_F(FichierCles, UneErreurDeLectureArreteLeProgrammeApresSonMessage) {
    // /proc/self/mem opens for reading but cannot be read from its start.
    const QString chemin = QStringLiteral("/proc/self/mem");
    // The stop reaches the test as an exception, so the test can go on and check the message
    // recorded before it.
    EXPECT_THROW(Fn_ChargeScript(chemin), FinDemandée);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].titre, QStringLiteral("Arrêt du programme"));
    EXPECT_EQ(G_MessagesTest().vus[0].texte, QStringLiteral("Le fichier /proc/self/mem est trop long pour être chargé "
                                                            "dans une chaîne de script. Erreur sur Fn_ChargeScript"));
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Erreur);
}

TEST_F(FichierCles, SectionsEnMajusculesSansLignesVides) {
    const QString chemin = fn_Chemin("sections.txt");
    // [maj] is found under [MAJ], so the header's case does not matter. "[DOC] " with its space
    // opens nothing that can be asked for, yet it ends [maj]; likewise "[FIN", without its closing
    // bracket, ends [DOC], which keeps "hors section" out of the result.
    Écris_Octets(chemin, QByteArray("[GENERER]\r\nun\r\n\r\ndeux\r\n[maj]\r\nmise \xE0 jour\r\n[DOC] \r\npas ici\r\n"
                                    "[DOC]\r\ndoc\r\n[FIN\r\nhors section\r\n[DOC]\r\nencore"));
    EXPECT_EQ(fn_LisSection(chemin, "[GENERER]"), QStringLiteral("un\r\ndeux\r\n"));
    EXPECT_EQ(fn_LisSection(chemin, "[MAJ]"), QStringLiteral("mise à jour\r\n"));
    // A header followed by a space does not match; every occurrence counts; the last ends with the file.
    EXPECT_EQ(fn_LisSection(chemin, "[DOC]"), QStringLiteral("doc\r\nencore\r\n"));
    // An unknown section and a missing file give the same empty string, so a caller cannot tell
    // them apart from the result.
    EXPECT_EQ(fn_LisSection(chemin, "[ABSENT]"), QString());
    EXPECT_EQ(fn_LisSection(fn_Chemin("absent.txt"), "[DOC]"), QString());
}

TEST_F(FichierCles, LeFichierDesExplicationsInstalleALesNeufSections) {
    const QString chemin = G_CheminRessources + "loto.txt";
    for (const char* s : {"[GENERER]", "[MANUEL]", "[RECAPITULATIF]", "[CARTES]", "[INVENDUS]", "[NOMMER]",
                          "[CONTROLER]", "[MAJ]", "[DOC]"})
        EXPECT_FALSE(fn_LisSection(chemin, QString::fromLatin1(s)).isEmpty()) << s;
    const QByteArray octets = fn_Octets(chemin);
    // Equal counts mean that each LF follows a CR: one bare LF in the installed file would make
    // the second count larger.
    EXPECT_EQ(octets.count("\r\n"), octets.count('\n'));
    // The letter e is spelled \x65 because a plain e after \xE9 would be read as one more digit of
    // the escape.
    EXPECT_TRUE(octets.contains("Cr\xE9\x65"));  // "Crée" in Windows-1252
}
