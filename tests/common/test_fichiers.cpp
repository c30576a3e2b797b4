/*
 * Exercises the file helpers on real files in a test folder, and two text helpers that need no
 * disk. The disk tests put known bytes in place, call a helper, then look at the folder again, so
 * a refused or failed copy is judged by what the target still holds. Steps inside one test build
 * on each other: a file written or copied early is the starting state of later checks, so their
 * order matters.
 */
#include "common/fichiers.h"
#include "common/texte.h"
#include "tests/support/dossier_test.h"

#include <QDir>
#include <cerrno>

// The tests count on a "cartons" folder being there before they start, as none of them makes it.
class Fichiers : public DossierProgramme {};

TEST_F(Fichiers, ExistenceDesFichiersEtDesDossiers) {
    Écris_Octets(fn_Chemin("a.txt"), "x");
    EXPECT_TRUE(fn_FichierExiste(fn_Chemin("a.txt")));
    EXPECT_FALSE(fn_FichierExiste(fn_Chemin("absent.txt")));
    // A path that exists but is a folder does not count as a file; the reverse is checked below
    // with a.txt.
    EXPECT_FALSE(fn_FichierExiste(fn_Chemin("cartons")));
    EXPECT_FALSE(fn_FichierExiste(QString()));
    EXPECT_TRUE(fn_DossierExiste(fn_Chemin("cartons")));
    EXPECT_TRUE(fn_DossierExiste(fn_Chemin("cartons/")));
    EXPECT_FALSE(fn_DossierExiste(fn_Chemin("a.txt")));
}

TEST_F(Fichiers, EffaceEtCopieSeulementSiLaSourceExiste) {
    Écris_Octets(fn_Chemin("source.txt"), "neuf");
    Écris_Octets(fn_Chemin("cible.txt"), "vieux");
    Copie_SiExiste(fn_Chemin("absente.txt"), fn_Chemin("cible.txt"));
    EXPECT_EQ(fn_Octets(fn_Chemin("cible.txt")), "vieux");
    Copie_SiExiste(fn_Chemin("source.txt"), fn_Chemin("cible.txt"));
    EXPECT_EQ(fn_Octets(fn_Chemin("cible.txt")), "neuf");
    // A file copied onto itself stays whole; a protected target is not replaced.
    Copie_SiExiste(fn_Chemin("cible.txt"), fn_Chemin("cible.txt"));
    EXPECT_EQ(fn_Octets(fn_Chemin("cible.txt")), "neuf");
    Écris_Octets(fn_Chemin("protégé.txt"), "garde");
    // On Linux, a rename over a file asks for write permission on the folder, not on the file, so
    // a copy that ends in a rename must look at the target's own permissions to respect them.
    QFile::setPermissions(fn_Chemin("protégé.txt"), QFileDevice::ReadOwner);
    Copie_SiExiste(fn_Chemin("source.txt"), fn_Chemin("protégé.txt"));
    EXPECT_EQ(fn_Octets(fn_Chemin("protégé.txt")), "garde");
    // The refused copy must leave no temporary file, whose name would end in "~".
    EXPECT_EQ(QDir(fn_Chemin("")).entryList({"*~"}, QDir::Files), QStringList());
    Efface_SiExiste(fn_Chemin("cible.txt"));
    EXPECT_FALSE(fn_FichierExiste(fn_Chemin("cible.txt")));
    Efface_SiExiste(fn_Chemin("cartons"));  // a folder is left alone
    EXPECT_TRUE(fn_DossierExiste(fn_Chemin("cartons")));
}

TEST_F(Fichiers, UneCopieSurUnDisquePleinEchoueEtGardeLaCible) {
    Écris_Octets(fn_Chemin("source.txt"), "neuf contenu");
    Écris_Octets(fn_Chemin("cible.txt"), "vieux");
    QString erreur;
    {
        // The simulated failure ends with this block, so the same copy can succeed at the end of
        // the test.
        PanneÉcritureSimulée disquePlein(ÉtapeÉcriture::Écriture, ENOSPC, 3);
        EXPECT_FALSE(Copie_SiExiste(fn_Chemin("source.txt"), fn_Chemin("cible.txt"), &erreur));
    }
    EXPECT_EQ(erreur, QStringLiteral("Le fichier %1 n'a pas pu être enregistré (le disque est plein). L'ancien fichier "
                                     "est conservé.")
                          .arg(fn_Chemin("cible.txt")));
    EXPECT_EQ(fn_Octets(fn_Chemin("cible.txt")), "vieux");
    EXPECT_TRUE(Copie_SiExiste(fn_Chemin("source.txt"), fn_Chemin("cible.txt")));
    EXPECT_EQ(fn_Octets(fn_Chemin("cible.txt")), "neuf contenu");
}

TEST(Occurrences, SeChevauchentEtRespectentLaCasse) {
    struct Cas {
        const char* texte;
        const char* cherché;
        int n;
    };
    // "aaa" holds "aa" twice, at positions 0 and 1, because the search moves on by one character
    // after a match. An empty search text counts as 0.
    const Cas cas[] = {{"aaa", "aa", 2}, {"abcabc", "abc", 2}, {"ABC", "abc", 0},
                       {"", "a", 0},     {"abc", "", 0},       {"a;b;;c", ";", 3}};
    for (const Cas& c : cas) EXPECT_EQ(fn_NbOccurrences(c.texte, c.cherché), c.n) << c.texte << " / " << c.cherché;
}

// Names made from a document's title, an association's name or a date: what a FAT key refuses is replaced.
TEST(NomPourTousDisques, RemplaceCeQuUnDisqueFatRefuse) {
    // Each refused character becomes one dash, so CR LF gives two. Those dashes stay at the end of
    // the name, while outer spaces and trailing dots go, even when mixed. A name of dots alone
    // comes back empty, which a caller has to expect.
    const struct {
        const char16_t* nom;
        const char16_t* attendu;
    } cas[] = {
        {u"Cartes - 19-12-2026 à 14h05", u"Cartes - 19-12-2026 à 14h05"},
        {u"Loto : 19/12/2026", u"Loto - 19-12-2026"},
        {u"a\\b*c?d\"e<f>g|h", u"a-b-c-d-e-f-g-h"},
        {u"fin de ligne\r\n", u"fin de ligne--"},
        {u"  Récapitulatif. . ", u"Récapitulatif"},
        {u"...", u""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(fn_NomPourTousDisques(QString::fromUtf16(c.nom)), QString::fromUtf16(c.attendu))
            << QString::fromUtf16(c.nom).toStdString();
}

TEST_F(Fichiers, UnFichierSansDroitDEcritureEstProtege) {
    Écris_Octets(fn_Chemin("p.dat"), "x");
    EXPECT_FALSE(fn_FichierProtégé(fn_Chemin("p.dat")));
    QFile::setPermissions(fn_Chemin("p.dat"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_TRUE(fn_FichierProtégé(fn_Chemin("p.dat")));
    // A missing file is not protected.
    EXPECT_FALSE(fn_FichierProtégé(fn_Chemin("absent.dat")));
}
