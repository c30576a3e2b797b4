#include "common/lanceur.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QFile>
#include <QThread>

class Lancement : public DossierProgramme {};

TEST_F(Lancement, LeSystemeRendLeCodeDeLaCause) {
    LanceurSystème système;
    Écris_Octets(fn_Chemin("illisible.zzqx"), "x");
    QFile::setPermissions(fn_Chemin("illisible.zzqx"), QFileDevice::WriteOwner);
    Écris_Octets(fn_Chemin("inconnu.zzqx"), "x");
    EXPECT_EQ(système.fn_OuvreDocument(fn_Chemin("absent.pdf")), 2);
    EXPECT_EQ(système.fn_OuvreDocument(fn_Chemin("pas/de/dossier/doc.pdf")), 3);
    if (!QFile(fn_Chemin("illisible.zzqx")).open(QIODevice::ReadOnly)) {
        EXPECT_EQ(système.fn_OuvreDocument(fn_Chemin("illisible.zzqx")), 5);
    }
    // No program is associated with this made-up type.
    EXPECT_EQ(système.fn_OuvreDocument(fn_Chemin("inconnu.zzqx")), 31);
    // A document with the execute permission is still a document, not a program to start.
    Écris_Octets(fn_Chemin("exécutable.zzqx"), "%PDF-1.4");
    QFile::setPermissions(fn_Chemin("exécutable.zzqx"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(système.fn_OuvreDocument(fn_Chemin("exécutable.zzqx")), 31);
}

TEST_F(Lancement, UnProgrammeEstDemarreDirectement) {
    const QString programme = fn_Chemin("nom avec espaces");
    Écris_Octets(programme, "#!/bin/sh\ntouch \"$(dirname \"$0\")/lancé\"\n");
    QFile::setPermissions(programme, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    LanceurSystème système;
    EXPECT_GT(système.fn_OuvreDocument(programme), 32);
    for (int i = 0; i < 100 && !QFile::exists(fn_Chemin("lancé")); ++i) QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(fn_Chemin("lancé")));
}

TEST_F(Lancement, ChaqueCodeDEchecMontreSonTexte) {
    struct Cas {
        int code;
        const char* texte;
    };
    const Cas cas[] = {{2, "Fichier non trouvé"},
                       {3, "Chemin non trouvé"},
                       {5, "Accès refusé ou opération interrompue"},
                       {8, "Mémoire insuffisante"},
                       {11, "Erreur dans le format de fichier"},
                       {26, "Une violation de partage est survenue"},
                       {27, "Association de fichier incomplète"},
                       {28, "DDE Time out"},
                       {29, "DDE transaction failed"},
                       {30, "DDE busy"},
                       {31, "Pas d'extension de fichier ou d'association"},
                       {32, "DLL introuvable"},
                       {0, "Une erreur est survenue"},
                       {17, "Une erreur est survenue"}};
    for (const Cas& c : cas) {
        G_MessagesTest().Vide();
        G_LanceurTest().code = c.code;
        Lance_Document("/tmp/doc.pdf");
        ASSERT_EQ(G_MessagesTest().vus.size(), 1);
        EXPECT_EQ(G_MessagesTest().vus[0].texte, QString::fromUtf8(c.texte));
        EXPECT_EQ(G_MessagesTest().vus[0].titre, "Problème");
        EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Avertissement);
    }
    G_MessagesTest().Vide();
    G_LanceurTest().code = 33;
    Lance_Document("/tmp/doc.pdf");
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
}

TEST_F(Lancement, UnFichierProduitSansProgrammeAssocieEstIndique) {
    Montre_FichierProduit(fn_Chemin("temp/liste.txt"), "Pré-vente");
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].texte, "Consultez le fichier " + fn_Chemin("temp/liste.txt"));
    EXPECT_EQ(G_MessagesTest().vus[0].titre, "Pré-vente");
    G_MessagesTest().Vide();
    G_LanceurTest().programme = "org.gnome.TextEditor.desktop";
    Montre_FichierProduit(fn_Chemin("temp/liste.txt"), "Pré-vente");
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
    EXPECT_EQ(G_LanceurTest().ouverts, QStringList{fn_Chemin("temp/liste.txt")});
}
