#include "common/texte.h"
#include "tests/support/dossier_test.h"

#include <QDir>
#include <QFile>

class Texte : public DossierProgramme {};

TEST_F(Texte, EcritEnWindows1252AvecCrLfEtRelitPareil) {
    const QString chemin = fn_Chemin("essai.txt");
    ASSERT_TRUE(fn_ÉcrisLignes(chemin, {QStringLiteral("Coopérative €"), QStringLiteral("œuvre « n° 7 »")}));
    EXPECT_EQ(fn_Octets(chemin), QByteArray("Coop\xE9rative \x80\r\n\x9Cuvre \xAB n\xB0 7 \xBB\r\n"));
    EXPECT_EQ(*fn_LisLignes(chemin), (QStringList{QStringLiteral("Coopérative €"), QStringLiteral("œuvre « n° 7 »")}));
}

TEST_F(Texte, UnCaractereHorsWindows1252DevientPointDInterrogation) {
    EXPECT_EQ(fn_EncodeAnsi(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    // Every byte decodes and encodes back to itself.
    QByteArray tous;
    for (int i = 0; i < 256; ++i) tous.append(static_cast<char>(i));
    EXPECT_EQ(fn_EncodeAnsi(fn_DécodeAnsi(tous)), tous);
}

TEST_F(Texte, DecoupeSurCrLfLfEtCrSeul) {
    EXPECT_EQ(fn_DécoupeLignes(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(fn_DécoupeLignes(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(fn_DécoupeLignes(QString()).isEmpty());
}

TEST_F(Texte, UnFichierAbsentNeSeLitPas) { EXPECT_FALSE(fn_LisLignes(fn_Chemin("absent.txt")).has_value()); }

TEST_F(Texte, UneEcritureImpossibleLaisseLAncienFichierEtExplique) {
    const QString dossier = fn_Chemin("protégé");
    QDir().mkdir(dossier);
    const QString chemin = dossier + "/f.txt";
    ASSERT_TRUE(fn_ÉcrisTexte(chemin, QStringLiteral("ancien\r\n")));
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString erreur;
    const bool écrit = fn_ÉcrisTexte(chemin, QStringLiteral("nouveau\r\n"), &erreur);
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (écrit) GTEST_SKIP() << "droits d'écriture ignorés (super-utilisateur)";
    EXPECT_TRUE(
        erreur.startsWith(QStringLiteral("Le fichier ") + chemin + QStringLiteral(" n'a pas pu être enregistré")));
    EXPECT_EQ(fn_Octets(chemin), QByteArray("ancien\r\n"));
}

TEST_F(Texte, UnDossierAbsentEmpecheLEcritureEtLeDit) {
    QString erreur;
    EXPECT_FALSE(fn_ÉcrisLignes(fn_Chemin("absent/f.txt"), {"x"}, &erreur));
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("Le fichier ") + fn_Chemin("absent/f.txt")));
    EXPECT_FALSE(fn_AjouteLignes(fn_Chemin("absent/f.txt"), {"x"}, &erreur));
}

TEST_F(Texte, UnFichierProtegeNEstNiRemplaceNiAllonge) {
    const QString chemin = fn_Chemin("garde.dat");
    Écris_Octets(chemin, "ancien\r\n");
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    QString erreur;
    EXPECT_FALSE(fn_ÉcrisTexte(chemin, "nouveau", &erreur));
    EXPECT_EQ(
        erreur,
        QStringLiteral(
            "Le fichier %1 n'a pas pu être enregistré (fichier protégé en écriture). L'ancien fichier est conservé.")
            .arg(chemin));
    EXPECT_FALSE(fn_AjouteLignes(chemin, {"suite"}));
    EXPECT_EQ(fn_Octets(chemin), QByteArray("ancien\r\n"));
}

TEST_F(Texte, AjouteEnFinDeFichier) {
    const QString chemin = fn_Chemin("journal.txt");
    ASSERT_TRUE(fn_AjouteLignes(chemin, {"un"}));
    ASSERT_TRUE(fn_AjouteLignes(chemin, {"deux", "trois"}));
    EXPECT_EQ(fn_Octets(chemin), QByteArray("un\r\ndeux\r\ntrois\r\n"));
}
