// A season of updates against a real FTP server on 127.0.0.1: each run downloads what is new and
// installs it, as the updater's window does. What one run decides, the next one must live with.
#include "common/installation.h"
#include "common/texte.h"
#include "tests/updater/essai_maj.h"
#include "updater/chemins_maj.h"
#include "updater/installeur.h"
#include "updater/telechargement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class Saison : public EssaiMAJ {
protected:
    void SetUp() override {
        EssaiMAJ::SetUp();
        if (!m_Serveur.fn_Démarre(m_Distant.path())) GTEST_FAIL() << "serveur FTP de test (python3-pyftpdlib) absent";
    }
    // The publisher's archive: one file line for aide.txt, signed as the publisher's document says.
    void Publie(const QString& nom, const QByteArray& contenu, const QString& date) {
        const QString script = "[FICHIER]aide.txt" + k_Non + "[CHEMIN]doc\\" + k_Non + "[DATE]" + date + CRLF;
        ASSERT_TRUE(fn_ÉcrisZip(m_Distant.filePath(nom),
                                {{"Script_Installation.txt", fn_EncodeAnsi(script)}, {"aide.txt", contenu}}));
        ASSERT_TRUE(fn_Signe(m_Distant.filePath(nom), fn_CléÉditeur()));
    }
    // One run of the updater: download, then installation.
    ListesInstallation Passage(bool installe = true) {
        m_Messages.clear();
        Téléchargement t(fn_RéglagesTéléchargement(QStringLiteral("[HOTE]127.0.0.1:%1\r\n[UTILISATEUR]%2\r\n"
                                                                  "[MOT_PASSE]%3\r\n")
                                                       .arg(m_Serveur.port)
                                                       .arg(ServeurFTP::utilisateur, ServeurFTP::motDePasse)),
                         m_Réglages);
        t.Télécharge([this](const QString& m, bool) { m_Messages << m; });
        if (!installe) return {};
        RetoursInstallation r;
        r.état = [this](const QString& e) { m_Messages << e; };
        return Installe_MisesAJour(G_CheminMAJ, m_Réglages, r);
    }
    QString fn_Aide() const { return QString::fromUtf8(fn_Octets(G_CheminProgramme + "doc/aide.txt")); }
    QStringList fn_Historique() const { return fn_LisLignes(fn_HistoriqueInstallation()).value_or(QStringList()); }
    ServeurFTP m_Serveur;
    QStringList m_Messages;
};

TEST_F(Saison, UneArchiveAbîméeEnRouteEstRedemandéeEtInstalléeQuandElleArriveIntacte) {
    Publie("E-2024-03.zip", "mars", "45352.5");
    // One byte damaged between the publisher and the organiser.
    QByteArray octets = fn_Octets(m_Distant.filePath("E-2024-03.zip"));
    const QByteArray intacte = octets;
    octets[octets.size() / 2] = static_cast<char>(octets[octets.size() / 2] ^ 1);
    Écris_Octets(m_Distant.filePath("E-2024-03.zip"), octets);

    EXPECT_EQ(Passage().refusées, QStringList{"E-2024-03.zip"});
    EXPECT_FALSE(QFileInfo::exists(G_CheminProgramme + "doc/aide.txt"));
    EXPECT_FALSE(fn_LisLignes(G_CheminMAJ + "MAJ_Telechargees.dat").value_or(QStringList()).contains("E-2024-03.zip"));

    // The next run fetches it again; still damaged, still refused, and asked for once more.
    EXPECT_EQ(Passage().refusées, QStringList{"E-2024-03.zip"});
    EXPECT_TRUE(m_Messages.contains("> Réception de E-2024-03.zip (1 Koctets) => Réussi"))
        << m_Messages.join('\n').toStdString();

    // Republished intact: installed, then nothing more to do.
    Écris_Octets(m_Distant.filePath("E-2024-03.zip"), intacte);
    const ListesInstallation l = Passage();
    EXPECT_TRUE(l.refusées.isEmpty());
    EXPECT_EQ(fn_Aide(), "mars");
    EXPECT_EQ(fn_LisLignes(G_CheminMAJ + "MAJ_Installees.dat").value_or(QStringList()), QStringList{"E-2024-03.zip"});
    Passage();
    EXPECT_TRUE(m_Messages.contains("> Aucun nouveau fichier à télécharger."));
    EXPECT_TRUE(m_Messages.contains("Pas de nouvelle mise à jour."));
}

TEST_F(Saison, UnFichierPlusRécentArrivéAprèsCoupEstInstalléEtUneVieilleArchiveRejouéeEstRefusée) {
    // May arrives first, then March, then April, one run each: May stays.
    const struct {
        const char* nom;
        const char* contenu;
        const char* date;
    } arrivées[] = {{"E-2024-05.zip", "mai", "45413.5"},
                    {"E-2024-03.zip", "mars", "45352.5"},
                    {"E-2024-04.zip", "avril", "45383.5"}};
    for (const auto& a : arrivées) {
        Publie(a.nom, a.contenu, a.date);
        EXPECT_TRUE(Passage().refusées.isEmpty());
        EXPECT_EQ(fn_Aide(), "mai") << a.nom;
    }
    // A later file, then an old archive with its signature served under a newer name.
    Publie("E-2024-06.zip", "juin", "45444.5");
    Passage();
    EXPECT_EQ(fn_Aide(), "juin");
    ASSERT_TRUE(QFile::copy(m_Distant.filePath("E-2024-03.zip"), m_Distant.filePath("E-2025-01.zip")));
    ASSERT_TRUE(QFile::copy(m_Distant.filePath("E-2024-03.zip.minisig"), m_Distant.filePath("E-2025-01.zip.minisig")));
    EXPECT_EQ(Passage().refusées, QStringList{"E-2025-01.zip"});
    EXPECT_EQ(fn_Aide(), "juin");
    EXPECT_TRUE(fn_Historique().last().startsWith(
        "> Mise à jour refusée, ni décompressée ni installée : E-2025-01.zip (signée pour une autre archive"));
}

TEST_F(Saison, UnPassageArrêtéAprèsLeTéléchargementEstInstalléAuSuivant) {
    Publie("E-2024-03.zip", "mars", "45352.5");
    // The updater stops (closed, killed, power cut) once the download is done, before installing.
    Passage(false);
    EXPECT_FALSE(QFileInfo::exists(G_CheminProgramme + "doc/aide.txt"));
    const ListesInstallation l = Passage();
    EXPECT_TRUE(m_Messages.contains("> Aucun nouveau fichier à télécharger."));
    EXPECT_EQ(l.Liste_MAJ, QStringList{"E-2024-03.zip"});
    EXPECT_EQ(fn_Aide(), "mars");
}

}  // namespace
