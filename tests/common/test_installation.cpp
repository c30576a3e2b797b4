// Where the program's files live: the program folder when it can be written, otherwise ~/Quinola/ laid
// out the same way, made at first start and filled from the shipped data, the shipped files that the
// organiser never changes being read where they are shipped.
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/routines.h"
#include "common/texte.h"
#include "tests/common/petit_disque.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

void Écris(const QString& chemin, const QByteArray& octets) {
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << chemin.toStdString();
    f.write(octets);
}

QByteArray fn_Lis(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

// A package installed below a temporary folder: usr/lib/quinola with the programs, usr/share/quinola with
// the shipped data (read-only, as root's files are for the organiser), and a home folder.
class Paquet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Racine.isValid());
        for (const char* nom : {"quinola", "renouvo"}) Écris(fn_Exécutables() + nom, "ELF");
        const QString l = fn_Livré();
        Écris(l + "ressources/loto.txt", "[GENERER]\r\nTexte livré\r\n");
        Écris(l + "ressources/grilles6.txt", "grilles");
        Écris(l + "ressources/renouvo.txt", "[PORT]21\r\n");
        Écris(l + "ressources/association.txt", "[NOM]Association livrée\r\n[LIBELLE]\r\n");
        Écris(l + "ressources/commentaires.txt", "Premier commentaire\r\n");
        Écris(l + "ressources/fond.jpg", "JPEG");
        Écris(l + "gabarits/Trois cartes.txt", "[G1_X]100\r\n");
        Écris(l + "gabarits/photos/logo.png", "PNG");
        Écris(l + "sons/01.wav", "RIFF 01");
        Écris(l + "Duze_Dadevovereduv.pdf", "%PDF");
        for (const QString& f : {QString("ressources/association.txt"), QString("gabarits/Trois cartes.txt")})
            QFile::setPermissions(l + f, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        QDir().mkpath(fn_Personnel());
    }
    QString fn_Exécutables() const { return m_Racine.path() + "/usr/lib/quinola/"; }
    QString fn_Livré() const { return m_Racine.path() + "/usr/share/quinola/"; }
    QString fn_Personnel() const { return m_Racine.path() + "/home/martine"; }
    QString fn_Quinola() const { return fn_Personnel() + "/Quinola/"; }
    void Démarre() {
        Applique_Installation(fn_Installation(fn_Exécutables(), fn_Personnel()));
        QString erreur;
        ASSERT_TRUE(Crée_DossiersDeTravail(&erreur)) << erreur.toStdString();
    }
    QTemporaryDir m_Racine;
};

TEST(ChoixDuDossier, LeDossierDuProgrammeSertQuandIlEstDisposéEtInscriptible) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString r = racine.path() + '/';
    QDir().mkpath(r + "cle/ressources");
    QDir().mkpath(r + "usr/lib/quinola");
    QDir().mkpath(r + "usr/share/quinola/ressources");
    const QString perso = r + "home/paul";
    const auto oui = [](const QString&) { return true; };
    const auto non = [](const QString&) { return false; };
    struct Cas {
        const char* nom;
        QString exécutable;
        bool inscriptible;
        QString programme, livré;
        bool portable;
    };
    const Cas cas[] = {
        {"clé USB ou dossier de construction", r + "cle", true, r + "cle/", r + "cle/", true},
        {"clé protégée en écriture", r + "cle", false, perso + "/Quinola/", r + "cle/", false},
        {"paquet installé, utilisateur ordinaire", r + "usr/lib/quinola", false, perso + "/Quinola/",
         r + "usr/share/quinola/", false},
        // The administrator may write in /usr/lib/quinola: the files still go to his own folder.
        {"paquet installé, administrateur", r + "usr/lib/quinola/", true, perso + "/Quinola/", r + "usr/share/quinola/",
         false},
    };
    for (const Cas& c : cas) {
        const Installation i = fn_Installation(c.exécutable, perso, c.inscriptible ? oui : non);
        EXPECT_EQ(i.programme, c.programme) << c.nom;
        EXPECT_EQ(i.livré, c.livré) << c.nom;
        EXPECT_EQ(i.exécutables, c.exécutable.endsWith('/') ? c.exécutable : c.exécutable + '/') << c.nom;
        EXPECT_EQ(i.portable, c.portable) << c.nom;
    }
}

TEST(ChoixDuDossier, UnDossierDuProgrammeEnLectureSeuleEnvoieLesFichiersDansLeDossierPersonnel) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString cle = racine.path() + "/cle";
    QDir().mkpath(cle);
    EXPECT_TRUE(fn_DossierInscriptible(cle));
    // Nothing is left behind by the trial.
    EXPECT_EQ(QDir(cle).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    // Read-only for everyone: a tmpfs mounted read-only when the test may mount (the administrator
    // writes everywhere else), the permissions of the folder otherwise.
    PetitDisque disque(cle);
    if (disque.fn_Monté()) {
        QDir().mkpath(cle + "/ressources");
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(cle).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    } else {
        QDir().mkpath(cle + "/ressources");
        QFile::setPermissions(cle, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    EXPECT_FALSE(fn_DossierInscriptible(cle));
    const Installation i = fn_Installation(cle, racine.path() + "/home");
    EXPECT_FALSE(i.portable);
    EXPECT_EQ(i.programme, racine.path() + "/home/Quinola/");
    EXPECT_EQ(i.livré, cle + '/');
    if (!disque.fn_Monté())
        QFile::setPermissions(cle, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_FALSE(fn_DossierInscriptible(racine.path() + "/absent"));
    Écris(racine.path() + "/fichier", "x");
    EXPECT_FALSE(fn_DossierInscriptible(racine.path() + "/fichier"));
}

TEST_F(Paquet, LePremierDémarrageFaitLeDossierPersonnelEtLeRemplitDeCeQueLOrganisateurChange) {
    Démarre();
    const QString q = fn_Quinola();
    EXPECT_EQ(G_CheminProgramme, q);
    EXPECT_EQ(G_CheminCartons, q + "cartons/");
    EXPECT_EQ(G_CheminRessources, q + "ressources/");
    EXPECT_EQ(G_CheminExécutables, fn_Exécutables());
    for (const char* d : {"cartons", "gabarits", "ressources", "historiques", "temp", "joueurs", "ligne2"})
        EXPECT_TRUE(fn_DossierExiste(q + d)) << d;
    // The settings and templates are the organiser's copies, which the organiser may change.
    EXPECT_EQ(fn_Lis(q + "ressources/association.txt"), "[NOM]Association livrée\r\n[LIBELLE]\r\n");
    EXPECT_EQ(fn_Lis(q + "ressources/commentaires.txt"), "Premier commentaire\r\n");
    EXPECT_EQ(fn_Lis(q + "ressources/fond.jpg"), "JPEG");
    EXPECT_EQ(fn_Lis(q + "gabarits/Trois cartes.txt"), "[G1_X]100\r\n");
    EXPECT_EQ(fn_Lis(q + "gabarits/photos/logo.png"), "PNG");
    EXPECT_FALSE(fn_FichierProtégé(q + "gabarits/Trois cartes.txt"));
    EXPECT_FALSE(fn_FichierProtégé(q + "ressources/association.txt"));
    // The publisher's files and the sounds are read where they are shipped.
    for (const char* f : {"ressources/loto.txt", "ressources/grilles6.txt", "ressources/renouvo.txt", "sons"})
        EXPECT_FALSE(QFileInfo::exists(q + f)) << f;
    EXPECT_EQ(fn_FichierÀLire(G_CheminRessources + "loto.txt"), fn_Livré() + "ressources/loto.txt");
    EXPECT_EQ(fn_FichierÀLire(G_CheminSons + "01.wav"), fn_Livré() + "sons/01.wav");
    EXPECT_EQ(fn_FichierÀLire(G_CheminProgramme + "Duze_Dadevovereduv.pdf"), fn_Livré() + "Duze_Dadevovereduv.pdf");
    EXPECT_EQ(fn_FichierÀLire(G_CheminRessources + "association.txt"), q + "ressources/association.txt");
    EXPECT_EQ(fn_FichierÀLire(G_CheminSons + "99.wav"), q + "sons/99.wav");
    // A file of the organiser's folder wins over the shipped one (an update brought it).
    Écris(q + "ressources/loto.txt", "[GENERER]\r\nTexte mis à jour\r\n");
    EXPECT_EQ(fn_FichierÀLire(G_CheminRessources + "loto.txt"), q + "ressources/loto.txt");

    // The association label is written in the organiser's folder; the shipped file is not touched.
    EXPECT_EQ(fn_LibelléAssociation(), "Association livrée");
    Enregistre_Association("Comité des fêtes - 25000 Besançon", "Tirage du #");
    EXPECT_EQ(fn_LibelléAssociation(), "Comité des fêtes - 25000 Besançon");
    EXPECT_EQ(fn_Lis(fn_Livré() + "ressources/association.txt"), "[NOM]Association livrée\r\n[LIBELLE]\r\n");
}

TEST_F(Paquet, LesDémarragesSuivantsNeRecopientRienEtNeTouchentPasAuxFichiersDeLOrganisateur) {
    Démarre();
    const QString q = fn_Quinola();
    Écris(q + "gabarits/Trois cartes.txt", "[G1_X]250\r\n");
    ASSERT_TRUE(QFile::remove(q + "ressources/commentaires.txt"));
    Écris(q + "cartons/Loto 2026.dat", "0001...");
    Écris(q + "historiques/partie.txt", "tirage");
    Démarre();
    EXPECT_EQ(fn_Lis(q + "gabarits/Trois cartes.txt"), "[G1_X]250\r\n");
    EXPECT_FALSE(QFileInfo::exists(q + "ressources/commentaires.txt"));
    EXPECT_EQ(fn_Lis(q + "cartons/Loto 2026.dat"), "0001...");
    EXPECT_EQ(fn_Lis(q + "historiques/partie.txt"), "tirage");
    // A folder the organiser removed is made again and filled again.
    ASSERT_TRUE(QDir(q + "gabarits").removeRecursively());
    Démarre();
    EXPECT_EQ(fn_Lis(q + "gabarits/Trois cartes.txt"), "[G1_X]100\r\n");
}

TEST_F(Paquet, UnDossierPersonnelImpossibleÀFaireLeDitEnFrançais) {
    // ~/Quinola is a file: no folder can be made there, whoever runs the program.
    Écris(fn_Quinola().chopped(1), "pas un dossier");
    Applique_Installation(fn_Installation(fn_Exécutables(), fn_Personnel()));
    QString erreur;
    EXPECT_FALSE(Crée_DossiersDeTravail(&erreur));
    EXPECT_EQ(erreur, "Le dossier " + fn_Quinola() + " n'a pas pu être créé : un fichier de ce nom existe déjà.");
    EXPECT_EQ(fn_Lis(fn_Quinola().chopped(1)), "pas un dossier");
}

TEST_F(Paquet, UnRemplissageInterrompuNeLaissePasDeDossierÀMoitiéFait) {
    const QString q = fn_Quinola();
    {
        // The disk fills up while the first template is copied.
        const PanneÉcritureSimulée disquePlein(ÉtapeÉcriture::Écriture, ENOSPC, 3);
        Applique_Installation(fn_Installation(fn_Exécutables(), fn_Personnel()));
        QString erreur;
        EXPECT_FALSE(Crée_DossiersDeTravail(&erreur));
        EXPECT_TRUE(erreur.startsWith("Le dossier " + q + "gabarits n'a pas pu être rempli : "))
            << erreur.toStdString();
        EXPECT_TRUE(erreur.contains("le disque est plein")) << erreur.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(q + "gabarits"));
    EXPECT_EQ(QDir(q).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"cartons"});
    // A folder left half-filled by a program stopped in the middle is made again.
    Écris(q + "ressources.en-cours~/association.txt", "[NO");
    Démarre();
    EXPECT_EQ(fn_Lis(q + "gabarits/Trois cartes.txt"), "[G1_X]100\r\n");
    EXPECT_EQ(fn_Lis(q + "ressources/association.txt"), "[NOM]Association livrée\r\n[LIBELLE]\r\n");
    EXPECT_FALSE(QFileInfo::exists(q + "ressources.en-cours~"));
}

TEST_F(Paquet, UnDossierPortableResteCommeAujourdhui) {
    QTemporaryDir cle;
    ASSERT_TRUE(cle.isValid());
    QDir().mkpath(cle.path() + "/ressources");
    Écris(cle.path() + "/ressources/loto.txt", "texte de la clé");
    Applique_Installation(fn_Installation(cle.path(), fn_Personnel()));
    ASSERT_TRUE(Crée_DossiersDeTravail());
    EXPECT_EQ(G_CheminProgramme, cle.path() + '/');
    EXPECT_EQ(G_CheminLivré, G_CheminProgramme);
    EXPECT_EQ(fn_FichierÀLire(G_CheminRessources + "loto.txt"), cle.path() + "/ressources/loto.txt");
    EXPECT_EQ(fn_FichierÀLire(G_CheminRessources + "absent.txt"), cle.path() + "/ressources/absent.txt");
    // Only the working folders are made; the home folder is left alone.
    EXPECT_EQ(QDir(cle.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"historiques", "impressions", "joueurs", "ligne2", "ressources", "temp"}));
    EXPECT_FALSE(QFileInfo::exists(fn_Quinola()));
    EXPECT_FALSE(fn_FichierDuPaquet("quinola"));
}

TEST_F(Paquet, LesFichiersDuProgrammeSontReconnusOùQuIlsSoientÉcrits) {
    Démarre();
    Écris(fn_Exécutables() + "libaide.so", "ELF");
    QFile::setPermissions(fn_Exécutables() + "libaide.so", QFile::permissions(fn_Exécutables() + "quinola") |
                                                               QFileDevice::ExeOwner | QFileDevice::ExeUser);
    // A read-only program folder holds its data beside the programs: that data is not the program's.
    Écris(fn_Exécutables() + "ressources/loto.txt", "texte");
    Écris(fn_Exécutables() + "Duze_Dadevovereduv.pdf", "%PDF");
    struct Cas {
        const char* relatif;
        bool duPaquet;
    };
    const Cas cas[] = {
        {"quinola", true},          {"renouvo", true},      {"renouvoB", true},   {"/Quinola", true},
        {"\\renouvo", true},        {"./quinola", true},    {"libaide.so", true}, {"ressources/loto.txt", false},
        {"cartons/quinola", false}, {"sons/01.wav", false}, {"", false},
    };
    for (const Cas& c : cas) EXPECT_EQ(fn_FichierDuPaquet(c.relatif), c.duPaquet) << c.relatif;
}

}  // namespace
