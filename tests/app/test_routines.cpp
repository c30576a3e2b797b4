/*
 * Checks the shared routines at the level of their results: computed paths, folders created at
 * start-up, shuffled numbers, random draws, the association file, the version text and the
 * single-session lock. Most tests run in the program folder prepared by the base fixture and
 * compare files byte for byte, so encoding and line ends count. The random generator needs no
 * folder and is tested without the fixture.
 */
#include "app/demarrage.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/routines.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QDir>
#include <QSet>

class Routines : public DossierProgramme {};

// A trailing separator in the input must not be doubled: "/" stays "/", giving "/cartons/" and not
// "//cartons/". Calcule_Chemins sets the global paths, which the assertions read directly.
TEST_F(Routines, LesCheminsFinissentParLeSeparateurSansDoublerALaRacine) {
    Calcule_Chemins("/");
    EXPECT_EQ(G_CheminProgramme, "/");
    EXPECT_EQ(G_CheminCartons, "/cartons/");
    Calcule_Chemins("/opt/Quinola/");
    EXPECT_EQ(G_CheminProgramme, "/opt/Quinola/");
    EXPECT_EQ(G_CheminHistoriques, "/opt/Quinola/historiques/");
    EXPECT_EQ(G_CheminGabarits, "/opt/Quinola/gabarits/");
    EXPECT_EQ(G_CheminRessources, "/opt/Quinola/ressources/");
    EXPECT_EQ(G_CheminSons, "/opt/Quinola/sons/");
    EXPECT_EQ(G_CheminTemp, "/opt/Quinola/temp/");
    EXPECT_EQ(G_CheminJoueurs, "/opt/Quinola/joueurs/");
    EXPECT_EQ(G_CheminLigne2, "/opt/Quinola/ligne2/");
}

// Start-up must keep what a working folder already contains, and must not recreate cartons when it
// is missing.
TEST_F(Routines, LeDemarrageCreeLesDossiersDeTravailEtLaisseLesAutres) {
    QDir(fn_Chemin("cartons")).removeRecursively();
    Écris_Octets(fn_Chemin("temp/garde.txt"), "x");
    Crée_DossiersDeTravail();
    EXPECT_EQ(fn_Octets(fn_Chemin("temp/garde.txt")), "x");
    for (const char* d : {"historiques", "temp", "joueurs", "ligne2"}) EXPECT_TRUE(fn_DossierExiste(fn_Chemin(d))) << d;
    EXPECT_FALSE(fn_DossierExiste(fn_Chemin("cartons")));
}

TEST_F(Routines, NombresMelangesTiennentChaqueNombreUneFois) {
    struct Cas {
        int haut, bas;
    };
    // The ranges cover single digits, which need a leading zero, ranges that do not start at 1,
    // the full 90 numbers and a range of one.
    for (const Cas c : {Cas{9, 1}, Cas{90, 80}, Cas{19, 10}, Cas{90, 1}, Cas{5, 5}}) {
        const QString s = fn_NombresMélangés(c.haut, c.bas);
        // Two characters per number: 9 down to 1 gives 9 numbers, so 18 characters.
        ASSERT_EQ(s.size(), 2 * (c.haut - c.bas + 1));
        QSet<int> vus;
        for (int i = 0; i < s.size(); i += 2) vus.insert(s.mid(i, 2).toInt());
        // As many distinct values as places rules out duplicates; with the right minimum and
        // maximum, every number of the range is then present once.
        EXPECT_EQ(vus.size(), c.haut - c.bas + 1);
        EXPECT_EQ(*std::min_element(vus.begin(), vus.end()), c.bas);
        EXPECT_EQ(*std::max_element(vus.begin(), vus.end()), c.haut);
    }
    EXPECT_NE(fn_NombresMélangés(90, 1), fn_NombresMélangés(90, 1));
    EXPECT_NE(fn_NombresMélangés(90, 1).left(20), QStringLiteral("0102030405060708091"));
}

// The second reseeding follows at once, so a seed taken from a coarse clock alone would repeat the
// first draw. Draws must lie in [0, 1), with 1 excluded.
TEST(Hasard, DeuxRemuagesDansLeMemeInstantDonnentDesTiragesDifferents) {
    HasardSystème h;
    h.Remue();
    const double a = h.fn_Tire();
    h.Remue();
    const double b = h.fn_Tire();
    EXPECT_NE(a, b);
    for (int i = 0; i < 1000; ++i) {
        const double x = h.fn_Tire();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
}

TEST_F(Routines, LibelleDeLAssociationEtSaValeurParDefaut) {
    const QString fichier = fn_FichierAssociation();
    EXPECT_EQ(fn_LibelléAssociation(), QStringLiteral("Coopérative de l'Ecole primaire - 70000 Brunval"));
    // The byte E9 must be read as é, and the spaces around the name trimmed. An empty name, a
    // missing [NOM] line and a missing file then all fall back to the default.
    Écris_Octets(fichier, "[NOM]  Club de p\xE9tanque - Brunval \r\n[LIBELLE]x\r\n");
    EXPECT_EQ(fn_LibelléAssociation(), QStringLiteral("Club de pétanque - Brunval"));
    Écris_Octets(fichier, "[NOM]\r\n");
    EXPECT_EQ(fn_LibelléAssociation(), k_LibelléParDéfaut);
    Écris_Octets(fichier, "[LIBELLE]x\r\n");
    EXPECT_EQ(fn_LibelléAssociation(), k_LibelléParDéfaut);
    QFile::remove(fichier);
    EXPECT_EQ(fn_LibelléAssociation(), k_LibelléParDéfaut);
}

TEST_F(Routines, EnregistrerLAssociationCreeOuRemplaceOctetPourOctet) {
    const QString fichier = fn_FichierAssociation();
    QFile::remove(fichier);
    // With no file yet, an empty name is stored as the default name.
    ASSERT_TRUE(Enregistre_Association("", "Carte n° #"));
    EXPECT_EQ(fn_Octets(fichier),
              QByteArray("[NOM]Coop\xE9rative de l'Ecole primaire - 70000 Brunval\r\n[LIBELLE]Carte n\xB0 #\r\n"));
    // The last line deliberately lacks its CRLF. Saving must replace the name in place, keep the
    // unknown [AUTRE] line, leave the old label when the new one is empty, and end the last line
    // properly.
    Écris_Octets(fichier, "[AUTRE]garde\r\n[NOM]Ancien\r\n[LIBELLE]ligne");
    ASSERT_TRUE(Enregistre_Association("Club sportif", ""));
    EXPECT_EQ(fn_Octets(fichier), QByteArray("[AUTRE]garde\r\n[NOM]Club sportif\r\n[LIBELLE]ligne\r\n"));
}

TEST_F(Routines, TexteAProposAvecLaVersion) {
    const QString texte = fn_TexteÀPropos();
    EXPECT_TRUE(texte.startsWith("\r\n\r\n\r\nVersion " + fn_Version() + "\r\n"));
    // Two dots, hence a version in three parts.
    EXPECT_EQ(fn_Version().count('.'), 2);
}

TEST_F(Routines, UneSecondeSessionEstRefuseeAvecLeMessageEnTroisLignes) {
    // The returned object holds the session, so it must stay alive while the second attempt is
    // made.
    auto première = fn_PrendsSession(m_Dossier.path());
    ASSERT_TRUE(première);
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
    EXPECT_FALSE(fn_PrendsSession(m_Dossier.path()));
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    const MessageVu& m = G_MessagesTest().vus[0];
    EXPECT_EQ(m.titre, "Quinola");
    EXPECT_EQ(m.icône, Icône::Erreur);
    EXPECT_EQ(m.boutons, Boutons::Ok);
    EXPECT_EQ(
        m.texte,
        QStringLiteral(
            "Une session du programme est déjà ouverte sur ce poste dans la Barre des Tâches.\r\n"
            "Si vous utilisez deux sessions en même temps lors d'un tirage, les numéros risquent de se mélanger !\r\n"
            "Cette session va se terminer."));
    // Releasing the first holder must free the session at once, so that the same folder can be
    // taken again.
    première.reset();
    EXPECT_TRUE(fn_PrendsSession(m_Dossier.path()));
}
