// The scrambled credentials file: what the publisher's tool writes reads back to the same four keys,
// with the key and mask of the updater's settings.
#include "common/texte.h"
#include "tests/updater/essai_maj.h"
#include "updater/chemins_maj.h"
#include "updater/identifiants.h"
#include "updater/telechargement.h"

#include <QProcess>

namespace {

class Identifiants : public EssaiMAJ {
protected:
    QString fn_Fichier() const { return G_CheminFTP + "rw_ftp.dat"; }
};

TEST_F(Identifiants, CeQueLOutilDeLÉditeurÉcritSeRelitEnLesQuatreClés) {
    const struct {
        const char* hôte;
        const char* utilisateur;
        const char* motDePasse;
        const char* dossier;
    } cas[] = {{"ftp.soravel.fr", "lecteur", "Mdp-secret-42", "maj\\quinola"},
               {"127.0.0.1:2121", "élève", "à é ç ¬ [] €", "/maj/2024/"},
               {"hote", "u", "", ""}};
    for (const auto& c : cas) {
        QProcess outil;
        outil.start(QStringLiteral(QUINOLA_OUTIL_IDENTIFIANTS),
                    {"--reglages", fn_FichierRéglagesMAJ(), "--hote", QString::fromUtf8(c.hôte), "--utilisateur",
                     QString::fromUtf8(c.utilisateur), "--dossier", QString::fromUtf8(c.dossier), fn_Fichier()});
        outil.write(QString::fromUtf8(c.motDePasse).toLocal8Bit() + "\n");
        outil.closeWriteChannel();
        ASSERT_TRUE(outil.waitForFinished(20000));
        ASSERT_EQ(outil.exitCode(), 0) << outil.readAllStandardError().constData();
        // Nothing of the password is readable in the file.
        if (*c.motDePasse) {
            EXPECT_FALSE(fn_Octets(fn_Fichier()).contains(c.motDePasse));
        }

        const QString texte = fn_LisIdentifiants(fn_Fichier(), m_Réglages);
        EXPECT_EQ(fn_LisClé("[HOTE]", texte), QString::fromUtf8(c.hôte));
        EXPECT_EQ(fn_LisClé("[UTILISATEUR]", texte), QString::fromUtf8(c.utilisateur));
        EXPECT_EQ(fn_LisClé("[MOT_PASSE]", texte), QString::fromUtf8(c.motDePasse));
        EXPECT_EQ(fn_LisClé("[DOSSIER_R_MAJ]", texte), QString::fromUtf8(c.dossier));

        // The download settings hand the four values on, with the updater's own three.
        const Script s = fn_RéglagesTéléchargement(texte);
        EXPECT_EQ(fn_LisClé("[MOT_PASSE]", s), QString::fromUtf8(c.motDePasse));
        EXPECT_EQ(fn_LisClé("[DOSSIER_CIBLE]", s), G_CheminMAJ);
        EXPECT_EQ(fn_LisClé("[FILTRE]", s), "E-|");
        EXPECT_EQ(fn_LisClé("[CHFICHIER_ETAT]", s), G_CheminMAJ + "MAJ_Telechargees.dat");
    }
}

TEST_F(Identifiants, UneAutreCléOuUnAutreMasqueNeRelisentPasLesIdentifiants) {
    Écris_Identifiants("ftp.soravel.fr", "lecteur", "Mdp-secret-42");
    EXPECT_EQ(fn_LisClé("[UTILISATEUR]", fn_LisIdentifiants(fn_Fichier(), m_Réglages)), "lecteur");
    // The padding is as long as the key says: round(14 / 3 + 1) - 1 = 5 characters.
    EXPECT_EQ(fn_NbCaractèresBourrage(m_Réglages), 5);
    RéglagesMAJ autre = m_Réglages;
    autre.clé = "Autre-cle-14c!";
    EXPECT_FALSE(fn_LisIdentifiants(fn_Fichier(), autre).contains("lecteur"));
    autre = m_Réglages;
    autre.masqueDécalage = 42;
    EXPECT_FALSE(fn_LisIdentifiants(fn_Fichier(), autre).contains("lecteur"));
}

TEST_F(Identifiants, UnFichierAbsentVideOuIllisibleDonneDesIdentifiantsVides) {
    EXPECT_EQ(fn_LisIdentifiants(fn_Fichier(), m_Réglages), "");
    for (const QByteArray& contenu : {QByteArray(), QByteArray("   \r\n\r\n"), QByteArray("ZZ pas de l'hexadécimal")}) {
        Écris_Octets(fn_Fichier(), contenu);
        EXPECT_EQ(fn_LisClé("[HOTE]", fn_LisIdentifiants(fn_Fichier(), m_Réglages)), "") << contenu.constData();
    }
    // The tool refuses without its settings or with a value that would break the file's lines.
    QProcess outil;
    outil.start(QStringLiteral(QUINOLA_OUTIL_IDENTIFIANTS), {"--hote", "h", fn_Fichier()});
    outil.closeWriteChannel();
    ASSERT_TRUE(outil.waitForFinished(20000));
    EXPECT_NE(outil.exitCode(), 0);
}

}  // namespace
