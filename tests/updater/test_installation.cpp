// Installation of downloaded archives: signature first, then unpacking with its refusals, then the
// install script with real files and dates, every path kept inside the installation folder.
#include "common/hasard.h"
#include "common/installation.h"
#include "common/texte.h"
#include "tests/common/petit_disque.h"
#include "tests/support/ports_test.h"
#include "tests/updater/essai_maj.h"
#include "updater/chemins_maj.h"
#include "updater/installeur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// Builds one script line: its "[KEY]value" pairs joined by the k_Non separator, so a test lists
// pairs and does not spell out the separator.
QString fn_Ligne(const QStringList& paires) { return paires.join(k_Non); }

// Fixture of the installation tests. Archive puts an archive in the updates folder, Installe runs
// the installer over that folder, and the test then looks at the files, the history and the list
// of installed archives. m_États and m_Demandes grow from one Installe to the next within a test,
// so a test that looks at a single run must clear them first.
class Installation : public EssaiMAJ {
protected:
    // The base class goes first, since it prepares the paths and settings used here. The clock is
    // handed over by address and belongs to the fixture.
    void SetUp() override {
        EssaiMAJ::SetUp();
        Installe_Horloge(&m_Horloge);
        ASSERT_TRUE(m_Dehors.isValid());
    }
    // The clock is withdrawn before the fixture that owns it is destroyed; otherwise the installed
    // pointer would outlive m_Horloge.
    void TearDown() override {
        Installe_Horloge(nullptr);
        EssaiMAJ::TearDown();
    }
    // An archive of the updates folder with its script and files, signed by the publisher.
    void Archive(const QString& nom, const QStringList& script, QList<EntréeZip> fichiers = {}, bool signée = true) {
        // The script becomes the first entry, encoded in ANSI with CRLF line ends. An empty script
        // adds no entry at all, which is how a test gets an archive without a script.
        if (!script.isEmpty()) fichiers.prepend({"Script_Installation.txt", fn_EncodeAnsi(script.join(CRLF) + CRLF)});
        // ASSERT_TRUE only leaves this helper: the failure is reported, but the calling test
        // carries on with its next line.
        ASSERT_TRUE(fn_ÉcrisZip(G_CheminMAJ + nom, fichiers));
        // Signed after the archive is written, because the signature covers its final bytes. Tests
        // that alter the bytes or the signed comment pass false and sign by themselves.
        if (signée) {
            ASSERT_TRUE(fn_Signe(G_CheminMAJ + nom, fn_CléÉditeur()));
        }
    }
    // Runs the installer once over the updates folder with the current m_Réglages. The callbacks
    // only record what they receive; the password given back is whatever m_MotDePasse holds when
    // the question comes, an empty string unless the test has set it.
    ListesInstallation Installe() {
        RetoursInstallation r;
        r.état = [this](const QString& t) { m_États << t; };
        r.motDePasse = [this](const QString& entrée) {
            m_Demandes << entrée;
            return m_MotDePasse;
        };
        return Installe_MisesAJour(G_CheminMAJ, m_Réglages, r);
    }
    // A missing history reads as an empty list, so a test can compare the lines without first
    // checking that the file exists.
    QStringList fn_Historique() const { return fn_LisLignes(fn_HistoriqueInstallation()).value_or(QStringList()); }
    QStringList fn_Installées() const {
        return fn_LisLignes(G_CheminMAJ + "MAJ_Installees.dat").value_or(QStringList());
    }
    // Sets the modification time that the installer compares with the script's date. ReadWrite is
    // needed because WriteOnly alone would truncate the file, and setFileTime works only on an
    // open file. Call it after the content is written, since a later write would move the time
    // again.
    static void Date(const QString& chemin, const QDateTime& quand) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quand, QFileDevice::FileModificationTime));
    }
    // Fixed time of the runs: the history lines expect it as "05/03/2024 10:30".
    HorlogeFixe m_Horloge{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    QStringList m_États, m_Demandes;
    QString m_MotDePasse;
    QTemporaryDir m_Dehors;  // a folder outside the installation, which nothing may touch
};

// Follows one archive through the ordinary outcomes of a script line: file kept, replaced, added
// with its folder, missing from the archive, deleted, already gone. The whole history is then
// compared line by line, so a change in the wording or the order of the messages shows up here.
TEST_F(Installation, UnScriptCopieRemplaceSelonLaDateCréeLesDossiersEtSupprime) {
    // Script dates count days from 30 December 1899, with the time of day as the fraction: 45352
    // is 1 March 2024 and .5 is noon.
    const QDateTime date = fn_DateScript("45352.5");
    ASSERT_EQ(date, QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    Écris_Octets(fn_Chemin("sons/01.wav"), "ancien 01");
    // Only 5 seconds older than the script's date: this counts as the same version and the file is
    // kept. The 10 seconds of 02.wav below are enough for a replacement, so the tolerance lies
    // between the two.
    Date(fn_Chemin("sons/01.wav"), date.addSecs(-5));
    Écris_Octets(fn_Chemin("sons/02.wav"), "ancien 02");
    Date(fn_Chemin("sons/02.wav"), date.addSecs(-10));
    Écris_Octets(fn_Chemin("vieux.txt"), "à supprimer");
    // The first line is the heading: its [DATE] is free text and its [COMMENTAIRE] is split at
    // each "|" into a history line. absent.txt is named by the script but is not in the archive,
    // and quinola carries the mode 0755 so that its execute permission can be checked after the
    // copy.
    Archive("E-2024-03.zip",
            {fn_Ligne({"[DATE]Mars 2024", "[NOMBRE]4", "[COMMENTAIRE]Sons refaits|Aide corrigée|Merci"}),
             fn_Ligne({"[FICHIER]01.wav", "[CHEMIN]sons\\", "[DATE]45352.5"}),
             fn_Ligne({"[FICHIER]02.wav", "[CHEMIN]sons\\", "[DATE]45352.5"}),
             fn_Ligne({"[FICHIER]aide.pdf", "[CHEMIN]doc\\2024\\", "[DATE]45352.5"}),
             fn_Ligne({"[FICHIER]absent.txt", "[CHEMIN]", "[DATE]45352.5"}), fn_Ligne({"[SUPPRIME]vieux.txt"}),
             fn_Ligne({"[SUPPRIME]jamais.txt"}),
             // The last line has nothing after it: it is carried out all the same.
             fn_Ligne({"[FICHIER]quinola", "[CHEMIN]", "[DATE]45352.5"})},
            {{"01.wav", "nouveau 01"},
             {"02.wav", "nouveau 02"},
             {"aide.pdf", "%PDF"},
             {"quinola", "programme", EntréeZip::Fichier, {}, 0755}});
    const ListesInstallation l = Installe();

    EXPECT_EQ(fn_Octets(fn_Chemin("sons/01.wav")), "ancien 01");
    EXPECT_EQ(fn_Octets(fn_Chemin("sons/02.wav")), "nouveau 02");
    EXPECT_EQ(fn_Octets(fn_Chemin("doc/2024/aide.pdf")), "%PDF");
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("vieux.txt")));
    EXPECT_EQ(fn_Octets(fn_Chemin("quinola")), "programme");
    // The execute permission comes from the mode stored in the zip entry; a copy of the bytes
    // alone would leave a program that cannot be started.
    EXPECT_TRUE(QFileInfo(fn_Chemin("quinola")).isExecutable());
    // Nothing is left beside the installed files.
    EXPECT_EQ(QDir(fn_Chemin("sons")).entryList({"*~"}, QDir::Files), QStringList());

    const QString p = G_CheminProgramme;
    // The exact history, in order. A replacement logs a deletion and then a copy, while a file
    // with no predecessor logs a copy "sans remplacement". absent.txt leaves no line. The count of
    // 4 is the heading's [NOMBRE], not the number of copies, which is three here.
    const QStringList attendu = {
        "> Signature de l'éditeur vérifiée pour E-2024-03.zip : file:E-2024-03.zip Mise à jour de Quinola",
        "Mise à jour du Mars 2024 installée le 05/03/2024 10:30",
        "Nombre de fichiers traités : 4",
        "Sons refaits",
        "Aide corrigée",
        "Merci",
        "> Non concerné car le fichier n'est pas plus récent que l'actuel : " + p + "sons/01.wav",
        "> Tentative de suppression de : " + p + "sons/02.wav",
        "> Tentative de copie de : " + p + "sons/02.wav",
        "> Suppression réussie de : " + p + "sons/02.wav",
        "> Copie réussie de : " + p + "sons/02.wav",
        "Tentative de création du dossier :" + p + "doc/2024/",
        "Création réussie du dossier :" + p + "doc/2024/",
        "> Tentative de copie sans remplacement de : " + p + "doc/2024/aide.pdf",
        "> Copie sans remplacement réussie de : " + p + "doc/2024/aide.pdf",
        "> Tentative de suppression de : " + p + "vieux.txt",
        "> Suppression réussie de : " + p + "vieux.txt",
        "> Fichier absent - Echec de suppression de : " + p + "jamais.txt",
        "> Tentative de copie sans remplacement de : " + p + "quinola",
        "> Copie sans remplacement réussie de : " + p + "quinola",
        QString(30, '-'),
    };
    // Joined into one string on each side, so that a failure prints the two texts in full.
    EXPECT_EQ(fn_Historique().join('\n').toStdString(), attendu.join('\n').toStdString());
    EXPECT_EQ(fn_Installées(), QStringList{"E-2024-03.zip"});
    EXPECT_EQ(l.Liste_MAJ, QStringList{"E-2024-03.zip"});
    EXPECT_EQ(m_États, QStringList{"Installation des mises à jour"});

    // A second run finds nothing new and changes no file.
    const QByteArray historique = fn_Octets(fn_HistoriqueInstallation());
    // Both files are kept as raw bytes, to show that a run with nothing to do adds no line, not
    // even a separator.
    const QByteArray installées = fn_Octets(G_CheminMAJ + "MAJ_Installees.dat");
    // The status texts of the first run are still in the list and would make the comparison below
    // fail.
    m_États.clear();
    Installe();
    EXPECT_EQ(m_États, QStringList{"Pas de nouvelle mise à jour."});
    EXPECT_EQ(fn_Octets(fn_HistoriqueInstallation()), historique);
    EXPECT_EQ(fn_Octets(G_CheminMAJ + "MAJ_Installees.dat"), installées);
}

// In a package installation the data files go to the personal folder, while the program files
// belong to the package manager and are refused by name. A refused program does not hold back the
// rest of the archive.
TEST_F(Installation, DansUnPaquetLesDonnéesVontAuDossierPersonnelEtLesProgrammesSontRefusés) {
    // The program folder of the test plays ~/Quinola; the programs are in a folder of their own.
    const QString exécutables = m_Dehors.path() + "/usr/lib/quinola/";
    QDir().mkpath(exécutables);
    // Stand for the packaged programs. Their content must still be "ELF" after the run.
    for (const char* nom : {"quinola", "renouvo"}) Écris_Octets(exécutables + nom, "ELF");
    ::Installation paquet;
    // The type above is written with a leading :: because plain Installation would name the
    // fixture of this namespace.
    paquet.programme = G_CheminProgramme;
    paquet.exécutables = exécutables;
    paquet.livré = m_Dehors.path() + "/usr/share/quinola/";
    paquet.portable = false;
    // Applied before the archive is made and the installer is started, so that both work with the
    // package layout.
    Applique_Installation(paquet);
    // The explanations are shipped, not copied into the organiser's folder.
    ASSERT_TRUE(QFile::remove(fn_Chemin("ressources/loto.txt")));
    // Two data files and two programs. RenouvoB has no counterpart in the executables folder, so
    // its refusal cannot come from finding a file of that name there.
    Archive("E-2024-04.zip",
            {fn_Ligne({"[FICHIER]loto.txt", "[CHEMIN]ressources\\", "[DATE]45352.5"}),
             fn_Ligne({"[FICHIER]quinola", "[CHEMIN]", "[DATE]45352.5"}),
             fn_Ligne({"[FICHIER]RenouvoB", "[CHEMIN]", "[DATE]45352.5"}),
             fn_Ligne({"[FICHIER]Trois cartes.txt", "[CHEMIN]gabarits\\", "[DATE]45352.5"})},
            {{"loto.txt", "[GENERER]\r\nNouveau texte\r\n"},
             {"quinola", "programme", EntréeZip::Fichier, {}, 0755},
             {"RenouvoB", "programme", EntréeZip::Fichier, {}, 0755},
             {"Trois cartes.txt", "[G1_X]100\r\n"}});
    Installe();

    EXPECT_EQ(fn_Octets(fn_Chemin("ressources/loto.txt")), "[GENERER]\r\nNouveau texte\r\n");
    EXPECT_EQ(fn_Octets(fn_Chemin("gabarits/Trois cartes.txt")), "[G1_X]100\r\n");
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("quinola")));
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("RenouvoB")));
    EXPECT_EQ(fn_Octets(exécutables + "quinola"), "ELF");
    // The complete listing shows that nothing was added beside the programs either, such as a copy
    // under another name.
    EXPECT_EQ(QDir(exécutables).entryList(QDir::Files), (QStringList{"quinola", "renouvo"}));
    const QStringList h = fn_Historique();
    const QString refus =
        "> Fichier du programme refusé, le gestionnaire de paquets seul le met à jour dans cette "
        "installation : ";
    EXPECT_TRUE(h.contains(refus + "quinola")) << h.join('\n').toStdString();
    EXPECT_TRUE(h.contains(refus + "RenouvoB")) << h.join('\n').toStdString();
    EXPECT_TRUE(h.contains("> Copie sans remplacement réussie de : " + G_CheminProgramme + "ressources/loto.txt"));
    // The archive is recorded although two of its lines were refused. Left unrecorded, it would
    // come back at every run with the same refusals.
    EXPECT_EQ(fn_Installées(), QStringList{"E-2024-04.zip"});
}

// Four ways for a signature to fail, each with its own reason in the history. The archives are
// first made and signed properly, then spoiled one by one, so the signature is the only thing
// wrong with them.
TEST_F(Installation, UneArchiveSansSignatureValideNEstNiDécompresséeNiInscrite) {
    const struct {
        const char* nom;
        const char* raison;
        // Receives the full path of the signed archive and spoils either the archive or the
        // ".minisig" file beside it.
        std::function<void(const QString&)> abîme;
    } cas[] = {
        {"E-1-absente.zip", "signature absente", [](const QString& a) { QFile::remove(a + ".minisig"); }},
        {"E-2-modifiee.zip", "signature fausse : l'archive a été modifiée ou ne vient pas de l'éditeur",
         [](const QString& a) {
             // One byte added after signing is enough to make the signature false.
             QFile f(a);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("X");
         }},
        {"E-3-autre.zip", "signée avec une autre clé que celle de l'éditeur",
         [](const QString& a) { ASSERT_TRUE(fn_Signe(a, fn_AutreClé())); }},
        {"E-4-illisible.zip", "signature illisible",
         [](const QString& a) {
             QFile f(a + ".minisig");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("n'importe quoi");
         }},
    };
    for (const auto& c : cas) {
        // The target does not exist and the date lies far in the future, so nothing but the
        // signature can keep piege.txt from being installed.
        Archive(c.nom, {fn_Ligne({"[FICHIER]piege.txt", "[CHEMIN]", "[DATE]99999"})}, {{"piege.txt", "non signé"}});
        c.abîme(G_CheminMAJ + c.nom);
    }
    // A leftover in the buffer, which must be gone after a run even when no archive was unpacked.
    Écris_Octets(G_CheminTampon + "reste.txt", "de l'archive précédente");
    Installe();
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("piege.txt")));
    EXPECT_TRUE(fn_Installées().isEmpty());
    // The history must hold these four lines and nothing else: a refused archive gets no heading
    // and no separator. The order of the table matches the order in which the names are handled.
    QStringList attendu;
    for (const auto& c : cas)
        attendu << QStringLiteral("> Mise à jour refusée, ni décompressée ni installée : %1 (%2)").arg(c.nom, c.raison);
    EXPECT_EQ(fn_Historique(), attendu);
    // The refused archives leave the updates folder with their signatures (they are fetched again), and
    // the buffer is emptied after the run.
    EXPECT_EQ(QDir(G_CheminMAJ).entryList({"E-*"}, QDir::Files), QStringList());
    // Covers the leftover written above as well as anything the refused archives might have put
    // there.
    EXPECT_TRUE(QDir(G_CheminTampon).isEmpty());

    // Without the publisher's key in the settings nothing at all is installed.
    Règle({"[CLE_PUBLIQUE]"});
    // This archive is signed with the publisher's key, so the refusal can only come from the
    // settings, whose key has just been emptied.
    Archive("E-5-bonne.zip", {fn_Ligne({"[FICHIER]bon.txt", "[CHEMIN]", "[DATE]1"})}, {{"bon.txt", "bon"}});
    Installe();
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("bon.txt")));
    EXPECT_EQ(fn_Historique().last(),
              "> Mise à jour refusée, ni décompressée ni installée : E-5-bonne.zip (la clé "
              "publique de l'éditeur manque ou est illisible dans les réglages)");
}

// Mixes entries that try to leave the buffer with ordinary ones in a single archive. Refusal works
// entry by entry: the ordinary files are installed and the archive is recorded.
TEST_F(Installation, LesEntréesQuiSortiraientDuDossierOuLesLiensSontRefusées) {
    // An absolute path outside the installation. It serves as an entry name and as the target of
    // the link, and its content must stay "intact".
    const QString dehors = m_Dehors.filePath("victime.txt");
    Écris_Octets(dehors, "intact");
    Archive("E-entrees.zip",
            {fn_Ligne({"[FICHIER]bon.txt", "[CHEMIN]", "[DATE]1"}),
             fn_Ligne({"[FICHIER]dossier\\dedans.txt", "[CHEMIN]", "[DATE]1"}),
             fn_Ligne({"[FICHIER]lien\\victime.txt", "[CHEMIN]", "[DATE]1"})},
            {{"bon.txt", "bon"},
             {"../../evade.txt", "dehors"},
             {"sous/../../evade2.txt", "dehors"},
             {dehors, "écrasé"},
             {"C:\\Windows\\evade3.txt", "dehors"},
             {"./C:/evade4.txt", "dehors"},
             {"../faux\r> Copie réussie de : x\u009B2J\u2028", "dehors"},
             {"lien", dehors.toUtf8(), EntréeZip::Lien},
             {"lien/victime.txt", "par le lien"},
             {"dossier/", {}, EntréeZip::Dossier},
             {"dossier/dedans.txt", "dedans"}});
    // The script gives these subfolders inside [FICHIER] and leaves [CHEMIN] empty, so the target
    // folders are made beforehand.
    QDir().mkpath(fn_Chemin("dossier"));
    QDir().mkpath(fn_Chemin("lien"));
    Installe();
    // The file could be reached in two ways, by the absolute entry name or by writing through the
    // link; unchanged content rules out both.
    EXPECT_EQ(fn_Octets(dehors), "intact");
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "evade.txt"));
    EXPECT_FALSE(QFileInfo::exists(G_CheminProgramme + "evade2.txt"));
    EXPECT_EQ(fn_Octets(fn_Chemin("dossier/dedans.txt")), "dedans");
    EXPECT_EQ(fn_Octets(fn_Chemin("bon.txt")), "bon");
    const QStringList h = fn_Historique();
    for (const QString& refus : QStringList{
             "> Entrée refusée car elle sortirait du dossier : ../../evade.txt",
             "> Entrée refusée car elle sortirait du dossier : sous/../../evade2.txt",
             "> Entrée refusée car elle sortirait du dossier : " + dehors,
             "> Entrée refusée car elle sortirait du dossier : C:\\Windows\\evade3.txt",
             "> Entrée refusée car elle sortirait du dossier : ./C:/evade4.txt",
             // A name cannot write a second, false line, nor reach the terminal.
             "> Entrée refusée car elle sortirait du dossier : ../faux\\x0D> Copie réussie de : x\\x9B2J\\u2028",
             QStringLiteral("> Entrée refusée car c'est un lien ou un fichier spécial : lien")})
        EXPECT_TRUE(h.contains(refus)) << refus.toStdString() << "\n" << h.join(u'\n').toStdString();
    // The link was refused, so "lien/victime.txt" is an ordinary file of the buffer.
    EXPECT_FALSE(QFileInfo(fn_Chemin("lien")).isSymLink());
    EXPECT_EQ(fn_Octets(fn_Chemin("lien/victime.txt")), "par le lien");
    EXPECT_EQ(fn_Installées(), QStringList{"E-entrees.zip"}) << h.join(u'\n').toStdString();
}

// An encrypted entry without a usable password is skipped, with a history line that tells a
// missing password from a wrong one.
TEST_F(Installation, UneEntréeChiffréeDemandeSonMotDePasseEtSansRéponseEstLaisséeDeCôté) {
    const QStringList script = {fn_Ligne({"[FICHIER]secret.txt", "[CHEMIN]", "[DATE]1"})};
    // The script entry itself is not encrypted, so the installer can read it whatever the answer
    // about secret.txt.
    Archive("E-1.zip", script, {{"secret.txt", "confidentiel", EntréeZip::Fichier, "sésame"}});
    Archive("E-2.zip", {fn_Ligne({"[FICHIER]secret2.txt", "[CHEMIN]", "[DATE]1"})},
            {{"secret2.txt", "confidentiel 2", EntréeZip::Fichier, "sésame"}});
    Archive("E-3.zip", {fn_Ligne({"[FICHIER]secret3.txt", "[CHEMIN]", "[DATE]1"})},
            {{"secret3.txt", "confidentiel 3", EntréeZip::Fichier, "sésame"}});
    // Three runs, one new archive each: the right password, none, a wrong one.
    const struct {
        QStringList déjàInstallées;
        const char* motDePasse;
    } passages[] = {{{"E-2.zip", "E-3.zip"}, "sésame"}, {{"E-1.zip", "E-3.zip"}, ""}, {{"E-1.zip", "E-2.zip"}, "faux"}};
    // Rewriting the list before each run leaves one archive to install and discards what the
    // previous run recorded. In the first pass E-2.zip and E-3.zip count as installed, so only
    // E-1.zip is new.
    for (const auto& p : passages) {
        ASSERT_TRUE(fn_ÉcrisLignes(G_CheminMAJ + "MAJ_Installees.dat", p.déjàInstallées));
        m_MotDePasse = QString::fromUtf8(p.motDePasse);
        Installe();
    }
    // One question per encrypted entry, with the entry's name: a wrong password is not followed by
    // a second question.
    EXPECT_EQ(m_Demandes, (QStringList{"secret.txt", "secret2.txt", "secret3.txt"}));
    EXPECT_EQ(fn_Octets(fn_Chemin("secret.txt")), "confidentiel");
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("secret2.txt")));
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("secret3.txt")));
    const QStringList h = fn_Historique();
    EXPECT_TRUE(h.contains("> Entrée chiffrée laissée de côté (pas de mot de passe) : secret2.txt"));
    EXPECT_TRUE(h.contains("> Entrée chiffrée laissée de côté (mot de passe faux) : secret3.txt"))
        << h.join('\n').toStdString();
}

// Both archives carry a valid signature, so they pass the first check and fail later, when the zip
// itself is read.
TEST_F(Installation, UneArchiveEndommagéeNInstalleRien) {
    // Left unsigned for now: a signature made here would no longer match once the bytes are
    // changed, and the refusal would come from the signature and not from the damage.
    Archive("E-abimee.zip", {fn_Ligne({"[FICHIER]gros.bin", "[CHEMIN]", "[DATE]1"})},
            {{"gros.bin", QByteArray(200000, 'g')}}, false);
    // The compressed bytes of the file are damaged, then the publisher signs the damaged archive.
    QByteArray octets = fn_Octets(G_CheminMAJ + "E-abimee.zip");
    // Lands 40 bytes after the start of the name, that is 32 bytes past its 8 characters.
    const qsizetype p = octets.indexOf("gros.bin") + 40;
    // XOR with a value other than zero changes each of the 30 bytes, whatever it held, so the
    // damage does not depend on the compressed content.
    for (qsizetype i = p; i < p + 30; ++i) octets[i] = static_cast<char>(octets[i] ^ 0x5A);
    Écris_Octets(G_CheminMAJ + "E-abimee.zip", octets);
    ASSERT_TRUE(fn_Signe(G_CheminMAJ + "E-abimee.zip", fn_CléÉditeur()));
    Écris_Octets(G_CheminMAJ + "E-pas-un-zip.zip", "ceci n'est pas une archive");
    ASSERT_TRUE(fn_Signe(G_CheminMAJ + "E-pas-un-zip.zip", fn_CléÉditeur()));
    Installe();
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("gros.bin")));
    // Whatever was unpacked before the damage was met must be cleared away too.
    EXPECT_TRUE(QDir(G_CheminTampon).isEmpty());
    const QStringList h = fn_Historique();
    // Only the start of the line is compared, since the reason in brackets depends on where the
    // reading fails.
    EXPECT_TRUE(std::any_of(h.begin(), h.end(), [](const QString& l) {
        return l.startsWith("> Archive endommagée, rien n'en est installé : E-abimee.zip (");
    })) << h.join('\n').toStdString();
    EXPECT_TRUE(
        h.contains("> Archive endommagée, rien n'en est installé : E-pas-un-zip.zip (ce n'est pas une archive zip)"))
        << h.join('\n').toStdString();
}

// The same rule as for zip entries, now for the paths written in the script: deletions and copies
// that would leave the installation folder are refused, whether by "..", by an absolute path, by a
// drive letter or through a link. The lines after a refused one are still carried out.
TEST_F(Installation, UnCheminDeScriptQuiSortiraitDuDossierEstRefuséEtNeToucheÀRien) {
    const QString victime = m_Dehors.filePath("victime.txt");
    Écris_Octets(victime, "intact");
    // A folder of the installation that is a link to elsewhere.
    ASSERT_TRUE(QFile::link(m_Dehors.path(), fn_Chemin("raccourci")));
    // The way up from the program folder to the outside folder, written with backslashes as a
    // script would. It is computed because the depth of the temporary folders is not known in
    // advance.
    const QString remonte = QDir(G_CheminProgramme).relativeFilePath(m_Dehors.path()).replace('/', '\\');
    // Three deletions and five copies that must be refused, then one copy to "bien\" that must
    // succeed. The copies share the same unpacked file, so a refusal cannot be due to a missing
    // source.
    Archive("E-evasion.zip",
            {fn_Ligne({"[SUPPRIME]" + remonte + "\\victime.txt"}), fn_Ligne({"[SUPPRIME]" + victime}),
             fn_Ligne({"[SUPPRIME]raccourci\\victime.txt"}),
             fn_Ligne({"[FICHIER]nouveau.txt", "[CHEMIN]" + remonte + "\\", "[DATE]99999"}),
             fn_Ligne({"[FICHIER]nouveau.txt", "[CHEMIN]raccourci\\", "[DATE]99999"}),
             fn_Ligne({"[FICHIER]nouveau.txt", "[CHEMIN]" + m_Dehors.path() + "/", "[DATE]99999"}),
             fn_Ligne({"[FICHIER]..\\..\\Tampon\\nouveau.txt", "[CHEMIN]", "[DATE]99999"}),
             fn_Ligne({"[FICHIER]nouveau.txt", "[CHEMIN]C:\\", "[DATE]99999"}),
             fn_Ligne({"[FICHIER]nouveau.txt", "[CHEMIN]bien\\", "[DATE]99999"})},
            {{"nouveau.txt", "nouveau"}});
    Installe();
    EXPECT_EQ(fn_Octets(victime), "intact");
    // The listing catches a file added from outside the expected names, which the check on the
    // victim alone would miss.
    EXPECT_EQ(QDir(m_Dehors.path()).entryList(QDir::Files), QStringList{"victime.txt"});
    // The last line of the script, carried out after eight refusals.
    EXPECT_EQ(fn_Octets(fn_Chemin("bien/nouveau.txt")), "nouveau");
    // A path written from the root is refused, not moved inside the installation folder.
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin(m_Dehors.path().mid(1) + "/nouveau.txt")));
    const QStringList h = fn_Historique();
    const QString refus = "> Chemin refusé car il sort du dossier d'installation : ";
    // The history repeats the path as the script wrote it, backslashes included. When the folder
    // is what leaves the installation, its [CHEMIN] is named alone.
    for (const QString& v :
         {remonte + "\\victime.txt", victime, QString("raccourci\\victime.txt"), remonte + "\\", QString("raccourci\\"),
          m_Dehors.path() + "/", QString("..\\..\\Tampon\\nouveau.txt"), QString("C:\\")})
        EXPECT_TRUE(h.contains(refus + v)) << v.toStdString() << "\n" << h.join('\n').toStdString();
}

// A link as the last part of the path is easy to miss when the folder has no final separator: the
// check must look at where "raccourci" leads, not only at the folders before it.
TEST_F(Installation, UnDossierCibleQuiEstUnLienVersAilleursEstRefuséMêmeSansSéparateurFinal) {
    ASSERT_TRUE(QFile::link(m_Dehors.path(), fn_Chemin("raccourci")));
    Archive("E-lien.zip",
            {fn_Ligne({"[FICHIER]nouveau.txt", "[CHEMIN]raccourci", "[DATE]99999"}),
             fn_Ligne({"[FICHIER]nouveau.txt", "[CHEMIN]raccourci\\.", "[DATE]99999"})},
            {{"nouveau.txt", "nouveau"}});
    Installe();
    EXPECT_TRUE(QDir(m_Dehors.path()).entryList(QDir::Files).isEmpty());
    const QStringList h = fn_Historique();
    // Without a separator, [CHEMIN] and [FICHIER] are simply joined in the message: "raccourci"
    // and "nouveau.txt" give "raccourcinouveau.txt".
    EXPECT_TRUE(h.contains("> Chemin refusé car il sort du dossier d'installation : raccourcinouveau.txt"))
        << h.join('\n').toStdString();
}

// Covers how the list of installed archives is read, compared and extended.
TEST_F(Installation, LaListeDesArchivesInstalléesDistingueLesCassesEtGardeLOrdre) {
    Archive("E-b.zip", {fn_Ligne({"[DATE]B"})});
    Archive("e-a.zip", {fn_Ligne({"[DATE]A"})});
    Archive("E-c.zip", {}, {{"lisezmoi.txt", "sans script"}});  // recorded, nothing installed
    // "E-B.zip" differs from "E-b.zip" only by case and must not hide it. The empty line is there
    // to be dropped, and vieille.zip, which is no longer in the folder, must stay listed.
    ASSERT_TRUE(fn_ÉcrisLignes(G_CheminMAJ + "MAJ_Installees.dat", {"E-B.zip", "", "vieille.zip"}));
    const ListesInstallation l = Installe();
    // The order ignores case: by character codes "E" comes before "e" and e-a.zip would be last.
    EXPECT_EQ(l.Liste_Fichiers, (QStringList{"e-a.zip", "E-b.zip", "E-c.zip"}));
    // The old entries keep their place and the new ones follow in the order of installation.
    EXPECT_EQ(fn_Installées(), (QStringList{"E-B.zip", "vieille.zip", "e-a.zip", "E-b.zip", "E-c.zip"}));
    const QStringList h = fn_Historique();
    EXPECT_TRUE(h.contains("Mise à jour du A installée le 05/03/2024 10:30"));
    EXPECT_TRUE(h.contains("Mise à jour du B installée le 05/03/2024 10:30"));
    // Two separators for three archives: E-c.zip has no script and so gets no section in the
    // history.
    EXPECT_EQ(h.filter(QString(30, '-')).size(), 2);
}

// Only the folder of the executables is given. The shipped data folder has to be found from it,
// and the working folders from HOME.
TEST(CheminsMAJ, RenouvoInstalléParLePaquetTravailleDansLeDossierPersonnel) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString exécutables = racine.path() + "/usr/lib/quinola";
    const QString livré = racine.path() + "/usr/share/quinola/";
    QDir().mkpath(exécutables);
    QDir().mkpath(livré + "ressources/FTP");
    // The certificate path is relative and uses backslashes. It must come out as a full path in
    // the shipped folder, next to the settings that name it.
    ASSERT_TRUE(
        fn_ÉcrisLignes(livré + "ressources/renouvo.txt", {"[PORT]2121", "[CERTIFICATS]ressources\\FTP\\serveur.pem"}));
    ASSERT_TRUE(fn_ÉcrisLignes(livré + "ressources/FTP/serveur.pem", {"-----BEGIN CERTIFICATE-----"}));
    // HOME belongs to the whole test process, so its value is kept and put back.
    const QByteArray ancien = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(racine.path() + "/home/paul"));
    Calcule_CheminsMAJInstallés(exécutables);
    // Restored right after the call and before any check, so that a failing check cannot leave the
    // false HOME to the tests that follow.
    qputenv("HOME", ancien);
    const QString q = racine.path() + "/home/paul/Quinola/";
    EXPECT_EQ(G_CheminProgramme, q);
    EXPECT_EQ(G_CheminMAJ, q + "MAJ/");
    EXPECT_EQ(G_CheminTampon, q + "MAJ/Tampon/");
    EXPECT_EQ(G_CheminFTP, q + "ressources/FTP/");
    // The publisher's settings are read where they are shipped.
    EXPECT_EQ(fn_FichierRéglagesMAJ(), livré + "ressources/renouvo.txt");
    const RéglagesMAJ r = fn_LisRéglagesMAJ();
    EXPECT_EQ(r.port, 2121);
    EXPECT_EQ(r.certificats, livré + "ressources/FTP/serveur.pem");
}

// Checks the path filter by itself. An accepted path comes back with "/" as separator and without
// its "." parts: "a/./b/" gives "a/b/", with the final slash kept. Refused are "..", a leading
// separator, a drive letter even behind "./", a control character, and a path such as "./" with
// nothing left in it.
TEST(CheminsDArchive, SeulUnCheminRelatifQuiResteDansLeDossierEstAccepté) {
    const struct {
        const char* chemin;
        const char* nettoyé;  // nullptr: refused
    } cas[] = {{"sons/01.wav", "sons/01.wav"},
               {"./sons\\01.wav", "sons/01.wav"},
               {"a/./b/", "a/b/"},
               {"../x", nullptr},
               {"a/../../x", nullptr},
               {"/etc/x", nullptr},
               {"\\\\serveur\\x", nullptr},
               {"C:x", nullptr},
               {"./C:/x", nullptr},
               {".\\D:\\x", nullptr},
               {"./", nullptr},
               {"a\tb", nullptr}};
    for (const auto& c : cas) {
        QString nettoyé;
        // The expected result is simply whether the table gives a cleaned path.
        EXPECT_EQ(fn_CheminRelatifSûr(QString::fromUtf8(c.chemin), &nettoyé), c.nettoyé != nullptr) << c.chemin;
        // The output is compared only for accepted paths; the test sets no rule for what it holds
        // after a refusal.
        if (c.nettoyé) {
            EXPECT_EQ(nettoyé, QString::fromUtf8(c.nettoyé)) << c.chemin;
        }
    }
}

TEST(DatesDeScript, LeNombreEntierEstLuAvecUnPointOuUneVirguleEtLeResteEstRefusé) {
    const QByteArray longue(400, '9');  // outlives the table that points into it
    // Expected values follow from days since 30 December 1899: ",5" is noon of that day and
    // 45352,75 is 18:00 on 1 March 2024. The limits are the last day of year 9999 and the first of
    // year 100, with the next whole day on either side refused. 45351.99999999999 is less than a
    // microsecond short of midnight, hence the rounding up.
    const struct {
        const char* valeur;
        QDateTime attendu;
    } cas[] = {{"45352.5", QDateTime(QDate(2024, 3, 1), QTime(12, 0))},
               // What a spreadsheet writes in a French locale.
               {"45352,50000", QDateTime(QDate(2024, 3, 1), QTime(12, 0))},
               {" 45352,75 ", QDateTime(QDate(2024, 3, 1), QTime(18, 0))},
               {",5", QDateTime(QDate(1899, 12, 30), QTime(12, 0))},
               {"45352", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
               // Not a number as a whole: refused, never its first digits.
               {"45352.25 (matin)", QDateTime()},
               {"45352,5.2", QDateTime()},
               {"45 352,5", QDateTime()},
               {"mars", QDateTime()},
               {"", QDateTime()},
               {"2958465.5", QDateTime(QDate(9999, 12, 31), QTime(12, 0))},
               {"45351.99999999999", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},  // rounds up to midnight
               {"-657434", QDateTime(QDate(100, 1, 1), QTime(0, 0))},
               // Outside the calendar: refused, never cast.
               {"2958466", QDateTime()},
               {"-657435", QDateTime()},
               {"99999999999999999999999999999999", QDateTime()},
               {longue.constData(), QDateTime()}};
    // A refused value is a default QDateTime, so an invalid date must compare equal to it.
    for (const auto& c : cas) EXPECT_EQ(fn_DateScript(c.valeur), c.attendu) << c.valeur;
}

TEST_F(Installation, UnFichierPlusRécentNEstJamaisÉcartéSurUneSuiteDeTroisArchives) {
    // Three versions of one file; the installed one is always the newest, whatever the order in which
    // the archives arrive and whether they come in one run or in three.
    const struct {
        const char* contenu;
        // Noon on the first day of March, April and May 2024: 45352 + 31 = 45383 and 45383 + 30 =
        // 45413.
        const char* date;
    } versions[] = {{"mars", "45352.5"}, {"avril", "45383.5"}, {"mai", "45413.5"}};
    // Numbers the four rounds and goes into the archive names. With repeated names, the archives
    // of a later round would already be in the installed list and would be skipped.
    int tour = 0;
    for (const bool unPassage : {true, false}) {
        for (const bool duPlusAncien : {true, false}) {
            ++tour;
            // Each round starts without the file, so the "mai" of the round before cannot pass for
            // a result.
            QFile::remove(fn_Chemin("doc/aide.txt"));
            for (int i = 0; i < 3; ++i) {
                // The index i gives the arrival order and also the archive's name, while the
                // version runs either way: from the newest, i = 0 picks versions[2], "mai".
                const auto& v = versions[duPlusAncien ? i : 2 - i];
                Archive(QStringLiteral("E-%1-%2.zip").arg(tour).arg(i),
                        {fn_Ligne({"[FICHIER]aide.txt", "[CHEMIN]doc\\", QStringLiteral("[DATE]") + v.date})},
                        {{"aide.txt", v.contenu}});
                if (!unPassage) Installe();
            }
            if (unPassage) Installe();
            const QString cas = QStringLiteral("un passage %1, du plus ancien %2").arg(unPassage).arg(duPlusAncien);
            EXPECT_EQ(fn_Octets(fn_Chemin("doc/aide.txt")), "mai") << cas.toStdString();
            // The file must carry its version's date and not the time of installation. Otherwise
            // an older archive arriving later would be compared with the wrong date.
            EXPECT_EQ(QFileInfo(fn_Chemin("doc/aide.txt")).lastModified(), fn_DateScript("45413.5"))
                << cas.toStdString();
        }
    }
}

// When the script's date cannot be used, the file is installed only if it is missing. A missing
// file without a readable date takes the time of its zip entry.
TEST_F(Installation, SansDateDansLeScriptLeFichierPrendLHeureDeSonEntréeEtUneDateAbsurdeEstRefusée) {
    EntréeZip sansDate("sans-date.txt", "v1");
    // An even number of seconds, since the classic zip time field counts in steps of two.
    sansDate.date = QDateTime(QDate(2024, 2, 10), QTime(8, 30, 0));
    // Three unusable dates: a text, 1 followed by 30 zeros, and 30 nines. The last is for a file
    // that exists already: taken as a number, it would be later than any installed version and
    // would replace it.
    Archive("E-1.zip",
            {fn_Ligne({"[FICHIER]sans-date.txt", "[CHEMIN]", "[DATE]pas de date"}),
             fn_Ligne({"[FICHIER]absurde.txt", "[CHEMIN]", "[DATE]1" + QString(30, '0')}),
             fn_Ligne({"[FICHIER]deja.txt", "[CHEMIN]", "[DATE]" + QString(30, '9')})},
            {sansDate, {"absurde.txt", "installé car absent"}, {"deja.txt", "nouveau"}});
    Écris_Octets(fn_Chemin("deja.txt"), "ancien");
    // Old enough that any usable date from this century would replace the file, so its survival
    // comes from the refusal of the date.
    Date(fn_Chemin("deja.txt"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    Installe();
    EXPECT_EQ(QFileInfo(fn_Chemin("sans-date.txt")).lastModified(), sansDate.date);
    EXPECT_EQ(fn_Octets(fn_Chemin("absurde.txt")), "installé car absent");
    EXPECT_EQ(fn_Octets(fn_Chemin("deja.txt")), "ancien");
    const QStringList h = fn_Historique();
    EXPECT_TRUE(h.contains("> Date illisible, le fichier n'est installé que s'il manque : pas de date"));
    EXPECT_TRUE(h.contains("> Date hors des limites, le fichier n'est installé que s'il manque : 1" + QString(30, '0')))
        << h.join('\n').toStdString();
    EXPECT_TRUE(
        h.contains("> Non concerné car le fichier n'est pas plus récent que l'actuel : " + fn_Chemin("deja.txt")));
}

// A refused archive is taken out of the list of received files together with its signature, which
// lets both be downloaded again. Two causes are tried here: changed bytes, and a signature made
// for another name.
TEST_F(Installation, UneArchiveRefuséeSortDeLaListeDesArchivesReçuesAvecSaSignature) {
    Archive("E-1-bonne.zip", {fn_Ligne({"[DATE]Bonne"})});
    Archive("E-2-abimee.zip", {fn_Ligne({"[DATE]Abîmée"})});
    QFile f(G_CheminMAJ + "E-2-abimee.zip");
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("X");
    // Closing writes the buffered byte to disk before the installer reads the archive.
    f.close();
    // An old archive signed for another name.
    Archive("E-3-rejouee.zip", {fn_Ligne({"[DATE]Rejouée"})}, {}, false);
    // The key and the bytes are right and only the signed comment names another archive, E-1.zip.
    // This catches an authentic archive put back under a new name.
    ASSERT_TRUE(fn_Signe(G_CheminMAJ + "E-3-rejouee.zip", fn_CléÉditeur(), false, fn_CommentaireÉditeur("E-1.zip")));
    const QString reçues = G_CheminMAJ + "MAJ_Telechargees.dat";
    ASSERT_TRUE(fn_ÉcrisLignes(reçues, {"E-1-bonne.zip", "E-1-bonne.zip.minisig", "E-2-abimee.zip",
                                        "E-2-abimee.zip.minisig", "E-3-rejouee.zip", "E-3-rejouee.zip.minisig"}));
    const ListesInstallation l = Installe();
    // Refused archives are reported apart from those merely not installed, which stay in the
    // folder for a later run.
    EXPECT_EQ(l.refusées, (QStringList{"E-2-abimee.zip", "E-3-rejouee.zip"}));
    EXPECT_EQ(fn_LisLignes(reçues).value_or(QStringList()), (QStringList{"E-1-bonne.zip", "E-1-bonne.zip.minisig"}));
    EXPECT_EQ(fn_Installées(), QStringList{"E-1-bonne.zip"});
    EXPECT_TRUE(fn_Historique().contains(
        "> Mise à jour refusée, ni décompressée ni installée : E-3-rejouee.zip (signée pour une autre archive, son "
        "commentaire signé ne porte pas « file: » suivi de son nom : « file:E-1.zip Mise à jour de Quinola »)"))
        << fn_Historique().join('\n').toStdString();
}

}  // namespace

namespace {

// Uses the helpers of Installation as they are. The separate suite holds the runs that are stopped
// on the way, by an obstacle, a disk error, lack of space or a cancellation, and that must leave
// no half-installed update.
class ÉchecsDInstallation : public Installation {};

// An archive is installed whole or not at all: at the first copy or folder that fails, everything
// its script has already done is undone and the archive waits for the next run.
TEST_F(ÉchecsDInstallation, UneCopieOuUnDossierImpossibleRemetToutCommeAvantEtLaMiseÀJourResteÀInstaller) {
    // Has two uses: the first archive deletes it before failing, and the second needs a folder of
    // the same name. The second can fail only if the deletion has been undone by then.
    Écris_Octets(fn_Chemin("fichier"), "un fichier là où le script attend un dossier");
    QDir().mkpath(fn_Chemin("cible.txt"));  // a folder where the file goes
    Écris_Octets(fn_Chemin("ancien.txt"), "ancienne version");
    const QDateTime avant(QDate(2020, 1, 1), QTime(0, 0));
    Date(fn_Chemin("ancien.txt"), avant);
    // Each archive has copies that would succeed before the one that fails: none of them stays.
    Archive("E-1-copie.zip",
            {fn_Ligne({"[FICHIER]ancien.txt", "[CHEMIN]", "[DATE]99999"}),
             fn_Ligne({"[FICHIER]nouveau.txt", "[CHEMIN]neuf\\", "[DATE]99999"}), fn_Ligne({"[SUPPRIME]fichier"}),
             fn_Ligne({"[FICHIER]cible.txt", "[CHEMIN]", "[DATE]99999"}),
             fn_Ligne({"[FICHIER]suivant.txt", "[CHEMIN]", "[DATE]99999"})},
            {{"ancien.txt", "nouvelle version"},
             {"nouveau.txt", "nouveau"},
             {"cible.txt", "nouveau"},
             {"suivant.txt", "suivant"}});
    // autre1.txt is copied first, then "fichier\sous\" cannot be created because "fichier" is a
    // file.
    Archive("E-2-dossier.zip",
            {fn_Ligne({"[FICHIER]autre1.txt", "[CHEMIN]", "[DATE]99999"}),
             fn_Ligne({"[FICHIER]autre2.txt", "[CHEMIN]fichier\\sous\\", "[DATE]99999"})},
            {{"autre1.txt", "autre"}, {"autre2.txt", "autre"}});
    const ListesInstallation l = Installe();

    const QList<MessageVu>& vus = G_MessagesTest().vus;
    // An ASSERT, because the lines below read vus[0] and vus[1] and would go out of range on a
    // shorter list.
    ASSERT_EQ(vus.size(), 2) << fn_Historique().join('\n').toStdString();
    EXPECT_EQ(vus[0].titre, "Problème !");
    EXPECT_EQ(vus[0].icône, Icône::Erreur);
    // 21 is the system's error number for a target that is a directory, given before its text.
    EXPECT_EQ(vus[0].texte,
              QStringLiteral("Une erreur critique de copie est survenue lors de l'installation :21 La cible "
                             "est un dossier\r\nL'historique va s'ouvrir. Vous pouvez l'envoyer à "
                             "assistance@exemple.test"));
    EXPECT_EQ(vus[1].titre, "Problème !");
    EXPECT_EQ(vus[1].icône, Icône::Avertissement);
    EXPECT_EQ(vus[1].texte, "Une erreur est survenue lors de la tentative de création de :\r\n" + G_CheminProgramme +
                                "fichier/sous/\r\nUn fichier de ce nom existe déjà");
    // One document for two messages: the critical copy error opens the history, the folder warning
    // does not.
    EXPECT_EQ(G_LanceurTest().documents, QStringList{fn_HistoriqueInstallation()});
    // Everything is as before either archive: the replaced file with its date, no new file, no new
    // folder, the deleted file back, nothing left beside them.
    EXPECT_EQ(fn_Octets(fn_Chemin("ancien.txt")), "ancienne version");
    EXPECT_EQ(QFileInfo(fn_Chemin("ancien.txt")).lastModified(), avant);
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("neuf")));
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("suivant.txt")));
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("autre1.txt")));
    EXPECT_EQ(fn_Octets(fn_Chemin("fichier")), "un fichier là où le script attend un dossier");
    // Backup copies end in "~". Hidden files are listed too, so that a backup under a dotted name
    // would be seen.
    EXPECT_EQ(QDir(G_CheminProgramme).entryList({"*~"}, QDir::Files | QDir::Hidden), QStringList());
    // Neither is recorded; both stay for the next run.
    EXPECT_TRUE(fn_Installées().isEmpty());
    EXPECT_EQ(l.nonInstallées, (QStringList{"E-1-copie.zip", "E-2-dossier.zip"}));
    EXPECT_TRUE(QFileInfo::exists(G_CheminMAJ + "E-1-copie.zip"));
    const QStringList h = fn_Historique();
    EXPECT_TRUE(h.contains("> Erreur critique lors de la tentative de copie de :" + G_CheminTampon + "cible.txt"));
    // The copy of ancien.txt did succeed before the failure, but a copy that has been undone must
    // not be reported as done.
    EXPECT_FALSE(h.contains("> Copie réussie de : " + G_CheminProgramme + "ancien.txt"));
    EXPECT_TRUE(
        h.contains("> Les fichiers déjà copiés de cette mise à jour ont été remis comme avant (le nom "
                   "désigne un dossier)"))
        << h.join('\n').toStdString();
    EXPECT_TRUE(h.contains("> Mise à jour non installée : E-1-copie.zip ; elle sera installée au prochain passage."));

    // Once the obstacle is gone, the next run installs both.
    ASSERT_TRUE(QDir(fn_Chemin("cible.txt")).removeRecursively());
    // On this run the first archive's [SUPPRIME]fichier finds nothing to delete. That is not a
    // failure, and the second archive can then create its folder there.
    ASSERT_TRUE(QFile::remove(fn_Chemin("fichier")));
    Installe();
    EXPECT_EQ(fn_Installées(), (QStringList{"E-1-copie.zip", "E-2-dossier.zip"}));
    EXPECT_EQ(fn_Octets(fn_Chemin("ancien.txt")), "nouvelle version");
    EXPECT_EQ(fn_Octets(fn_Chemin("fichier/sous/autre2.txt")), "autre");
}

// Calls Copie_Fichier directly, without an archive, and makes it fail at three stages: writing the
// bytes, syncing them to disk, and renaming. The old file must survive each one with its date.
TEST_F(ÉchecsDInstallation, UneCopieQuiÉchoueEnRouteLaisseLAncienFichierEtSaDateSansRienÀCôté) {
    const QString source = G_CheminTampon + "aide.txt";
    const QString cible = fn_Chemin("aide.txt");
    Écris_Octets(source, QByteArray(300000, 'n'));
    Écris_Octets(cible, "ancienne aide");
    const QDateTime avant(QDate(2020, 1, 1), QTime(0, 0));
    Date(cible, avant);
    const struct {
        ÉtapeÉcriture étape;
        int code;
        const char* cause;
    } cas[] = {{ÉtapeÉcriture::Écriture, ENOSPC, "28 Espace disque insuffisant"},
               {ÉtapeÉcriture::Synchronisation, EIO, "5 Erreur de lecture ou d'écriture sur le disque"},
               {ÉtapeÉcriture::Renommage, EROFS, "30 Disque en lecture seule"}};
    for (const auto& c : cas) {
        // Messages pile up from one case to the next, and the check below expects exactly one.
        G_MessagesTest().vus.clear();
        {
            // The simulated fault is confined to this block, so it is gone before the files are
            // read back and before the copy that must succeed at the end.
            PanneÉcritureSimulée panne(c.étape, c.code, 1000);
            EXPECT_FALSE(Copie_Fichier(source, cible, m_Réglages, QDateTime(QDate(2024, 3, 1), QTime(12, 0))));
        }
        EXPECT_EQ(fn_Octets(cible), "ancienne aide");
        EXPECT_EQ(QFileInfo(cible).lastModified(), avant);
        // The pattern also matches names that start with "aide.txt", so a temporary or backup file
        // left beside the target would show.
        EXPECT_EQ(QDir(G_CheminProgramme).entryList({"aide.txt*"}, QDir::Files | QDir::Hidden),
                  QStringList{"aide.txt"});
        ASSERT_EQ(G_MessagesTest().vus.size(), 1);
        EXPECT_TRUE(G_MessagesTest().vus[0].texte.startsWith(
            QStringLiteral("Une erreur critique de copie est survenue lors de l'installation :") + c.cause))
            << G_MessagesTest().vus[0].texte.toStdString();
    }
    // Without a fault the new bytes come with the version's date.
    EXPECT_TRUE(Copie_Fichier(source, cible, m_Réglages, QDateTime(QDate(2024, 3, 1), QTime(12, 0))));
    EXPECT_EQ(fn_Octets(cible), QByteArray(300000, 'n'));
    EXPECT_EQ(QFileInfo(cible).lastModified(), QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
}

// The same undoing with a disk that is really full. The first file is on the ordinary disk and
// copies without trouble, the second is on the full one, so the undoing must reach across both.
TEST_F(ÉchecsDInstallation, UnDisquePleinÀLaCopieNeLaisseRienDeLArchiveQuiSInstalleUneFoisLaPlaceLibérée) {
    PetitDisque disque(fn_Chemin("doc"), "size=1m");
    if (!disque.fn_Monté())
        GTEST_SKIP() << "monter un petit disque demande l'administrateur (le cas est couvert par "
                        "la copie impossible ci-dessus)";
    // Written after the mount, since a file placed in "doc" earlier would be hidden by the mounted
    // disk.
    Écris_Octets(fn_Chemin("doc/aide.txt"), "ancienne aide");
    Date(fn_Chemin("doc/aide.txt"), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    Écris_Octets(fn_Chemin("lisezmoi.txt"), "ancien");
    Date(fn_Chemin("lisezmoi.txt"), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    // Fills the disk only once the old files are in place; there would be no room for them
    // afterwards.
    disque.Remplis();
    Archive("E-2024-03.zip",
            {fn_Ligne({"[FICHIER]lisezmoi.txt", "[CHEMIN]", "[DATE]45352.5"}),
             fn_Ligne({"[FICHIER]aide.txt", "[CHEMIN]doc\\", "[DATE]45352.5"})},
            {{"lisezmoi.txt", "nouveau"}, {"aide.txt", QByteArray(300000, 'n')}});
    ListesInstallation l = Installe();
    EXPECT_EQ(fn_Octets(fn_Chemin("doc/aide.txt")), "ancienne aide");
    EXPECT_EQ(QFileInfo(fn_Chemin("doc/aide.txt")).lastModified(), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    EXPECT_EQ(fn_Octets(fn_Chemin("lisezmoi.txt")), "ancien");
    // Only the old file and the filler remain, so the attempted copy has left no partial file.
    EXPECT_EQ(QDir(fn_Chemin("doc")).entryList(QDir::Files | QDir::Hidden), (QStringList{"aide.txt", "remplissage"}));
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_TRUE(G_MessagesTest().vus[0].texte.startsWith(
        "Une erreur critique de copie est survenue lors de l'installation :28 Espace disque insuffisant"));
    const QStringList h = fn_Historique();
    EXPECT_TRUE(h.contains("> Erreur critique lors de la tentative de copie de :" + G_CheminTampon + "aide.txt"));
    EXPECT_TRUE(
        h.contains("> Les fichiers déjà copiés de cette mise à jour ont été remis comme avant (le disque "
                   "est plein)"))
        << h.join('\n').toStdString();
    EXPECT_FALSE(h.contains("> Copie réussie de : " + fn_Chemin("lisezmoi.txt")));
    EXPECT_TRUE(fn_Installées().isEmpty());
    EXPECT_EQ(l.nonInstallées, QStringList{"E-2024-03.zip"});

    // Removing the filler frees the space, and the same archive installs without being downloaded
    // again.
    QFile::remove(fn_Chemin("doc/remplissage"));
    l = Installe();
    EXPECT_TRUE(l.nonInstallées.isEmpty()) << fn_Historique().join('\n').toStdString();
    EXPECT_EQ(fn_Octets(fn_Chemin("doc/aide.txt")), QByteArray(300000, 'n'));
    EXPECT_EQ(fn_Octets(fn_Chemin("lisezmoi.txt")), "nouveau");
    EXPECT_EQ(fn_Installées(), QStringList{"E-2024-03.zip"});
}

// The disk fills up while the archive is being unpacked, before any file is installed. This must
// be told as a lack of space and not as a damaged archive.
TEST_F(ÉchecsDInstallation, UnTamponPleinPendantLaDécompressionLeDitEtLaMiseÀJourAttendLaPlace) {
    // Many small entries: each takes a page of the small disk, far more than the sizes they announce.
    PetitDisque disque(G_CheminTampon, "size=256k");
    if (!disque.fn_Monté()) GTEST_SKIP() << "monter un petit disque demande l'administrateur";
    QList<EntréeZip> entrées;
    QStringList script;
    // 100 files of 5 bytes announce 500 bytes in all, but with pages of 4 KiB they need 400 KiB,
    // and the disk has 256.
    for (int i = 0; i < 100; ++i) {
        entrées.append({QStringLiteral("p%1.txt").arg(i), "petit"});
        script << fn_Ligne({QStringLiteral("[FICHIER]p%1.txt").arg(i), "[CHEMIN]petits\\", "[DATE]45352.5"});
    }
    Archive("E-petits.zip", script, entrées);
    ListesInstallation l = Installe();
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("petits")));
    EXPECT_TRUE(fn_Installées().isEmpty());
    EXPECT_EQ(l.nonInstallées, QStringList{"E-petits.zip"});
    EXPECT_TRUE(QDir(G_CheminTampon).isEmpty());
    const QStringList h = fn_Historique();
    // The start and the end of the line are compared, not the number of the file between them,
    // because the entry that meets the full disk is not fixed.
    EXPECT_TRUE(std::any_of(h.begin(), h.end(), [&](const QString& ligne) {
        return ligne.startsWith(
                   "> Mise à jour non installée, le disque est plein : E-petits.zip (écriture "
                   "impossible de " +
                   G_CheminTampon + "p") &&
               ligne.endsWith(") ; elle sera installée au prochain passage.");
    })) << h.join('\n').toStdString();
    EXPECT_FALSE(h.join('\n').contains("endommagée"));

    // 4 MiB hold the 100 pages with room to spare.
    ASSERT_TRUE(disque.fn_Agrandis("size=4m"));
    l = Installe();
    EXPECT_EQ(fn_Installées(), QStringList{"E-petits.zip"});
    EXPECT_EQ(fn_Octets(fn_Chemin("petits/p99.txt")), "petit");
}

// Here the lack of space is seen from the sizes, before unpacking: the archive takes about 1.8 MB
// of the 3 MiB, and its content needs as much again.
TEST_F(ÉchecsDInstallation, UneArchiveQuiNeTiendraitPasDansLaPlaceLibreNEstPasDécompressée) {
    PetitDisque disque(G_CheminMAJ, "size=3m");
    if (!disque.fn_Monté()) GTEST_SKIP() << "monter un petit disque demande l'administrateur";
    // The disk mounted on the updates folder hides the buffer that was inside it, so the buffer is
    // made again.
    QDir().mkpath(G_CheminTampon);
    // Bytes that do not compress: the archive holds them whole.
    QByteArray hasard(1800 * 1000, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run. 1,800,000 divides by 4 into 450,000
    // numbers, so the whole uninitialised array is filled.
    QRandomGenerator(42).fillRange(reinterpret_cast<quint32*>(hasard.data()), hasard.size() / 4);
    Archive("E-gros.zip", {fn_Ligne({"[FICHIER]gros.bin", "[CHEMIN]", "[DATE]45352.5"})}, {{"gros.bin", hasard}});
    ListesInstallation l = Installe();
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("gros.bin")));
    EXPECT_TRUE(QDir(G_CheminTampon).isEmpty());
    EXPECT_EQ(l.nonInstallées, QStringList{"E-gros.zip"});
    const QStringList h = fn_Historique();
    EXPECT_TRUE(std::any_of(h.begin(), h.end(), [](const QString& ligne) {
        return ligne.startsWith("> Mise à jour non installée, le disque est plein : E-gros.zip (il faut ");
    })) << h.join('\n').toStdString();

    ASSERT_TRUE(disque.fn_Agrandis("size=16m"));
    Installe();
    EXPECT_EQ(fn_Octets(fn_Chemin("gros.bin")), hasard);
    EXPECT_EQ(fn_Installées(), QStringList{"E-gros.zip"});
}

// Cancelling undoes the archive in progress and leaves the following ones untouched; both remain
// to be installed.
TEST_F(ÉchecsDInstallation, AnnulerPendantLInstallationRemetToutCommeAvant) {
    Écris_Octets(fn_Chemin("a.txt"), "ancien a");
    Date(fn_Chemin("a.txt"), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    Archive("E-1.zip",
            {fn_Ligne({"[FICHIER]a.txt", "[CHEMIN]", "[DATE]99999"}),
             fn_Ligne({"[FICHIER]b.txt", "[CHEMIN]", "[DATE]99999"})},
            {{"a.txt", "nouveau a"}, {"b.txt", "nouveau b"}});
    Archive("E-2.zip", {fn_Ligne({"[FICHIER]c.txt", "[CHEMIN]", "[DATE]99999"})}, {{"c.txt", "c"}});
    // Stopped in the middle of the first archive's script, whichever piece of the work asks.
    for (const int aprèsAppels : {1, 3, 5}) {
        int appels = 0;
        RetoursInstallation r;
        // Answers yes to the first aprèsAppels questions and no from then on: with 3, the fourth
        // call stops the work.
        r.continuer = [&] { return ++appels <= aprèsAppels; };
        const ListesInstallation l = Installe_MisesAJour(G_CheminMAJ, m_Réglages, r);
        EXPECT_EQ(fn_Octets(fn_Chemin("a.txt")), "ancien a") << aprèsAppels;
        EXPECT_FALSE(QFileInfo::exists(fn_Chemin("b.txt"))) << aprèsAppels;
        EXPECT_FALSE(QFileInfo::exists(fn_Chemin("c.txt"))) << aprèsAppels;
        EXPECT_TRUE(fn_Installées().isEmpty()) << aprèsAppels;
        // E-2.zip is listed as well, although its turn had not come. As nothing is recorded, the
        // next pass of the loop starts again with the same two archives.
        EXPECT_EQ(l.nonInstallées, (QStringList{"E-1.zip", "E-2.zip"})) << aprèsAppels;
    }
    // Installe gives no "continuer" callback, so this run goes through to the end.
    Installe();
    EXPECT_EQ(fn_Octets(fn_Chemin("a.txt")), "nouveau a");
    EXPECT_EQ(fn_Installées(), (QStringList{"E-1.zip", "E-2.zip"}));
}

// The archive is properly signed and is refused for its size alone. Unlike a lack of space, which
// keeps the archive for later, this is a refusal, and the archive is deleted with its signature.
TEST_F(Installation, UneArchiveDémesuréeEstRefuséeAvantDÊtreDécompressée) {
    // 33 Mo of zeros in an archive of a few dozen Ko.
    Archive("E-bombe.zip", {fn_Ligne({"[FICHIER]zeros.bin", "[CHEMIN]", "[DATE]1"})},
            {{"zeros.bin", QByteArray(33 * 1024 * 1024, '\0')}});
    const ListesInstallation l = Installe();
    EXPECT_EQ(l.refusées, QStringList{"E-bombe.zip"});
    EXPECT_FALSE(QFileInfo::exists(fn_Chemin("zeros.bin")));
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-bombe.zip"));
    EXPECT_FALSE(QFileInfo::exists(G_CheminMAJ + "E-bombe.zip.minisig"));
    const QStringList h = fn_Historique();
    // 33 * 1024 * 1024 is 34,603,008 bytes, which the message rounds to 35 Mo of a million bytes.
    // The archive's own size, which follows, is left out of the comparison.
    EXPECT_TRUE(std::any_of(h.begin(), h.end(), [](const QString& ligne) {
        return ligne.startsWith(
            "> Mise à jour refusée, ni décompressée ni installée : E-bombe.zip (son contenu "
            "ferait 35 Mo une fois décompressé, pour une archive de ");
    })) << h.join('\n').toStdString();
}

// Accepts ".\", "./" and "." as names of the installation folder, and a decimal comma in the
// dates.
TEST_F(Installation, LeDossierDInstallationSeNommeAussiPointEtLesDatesÀVirguleSontLues) {
    Écris_Octets(fn_Chemin("a.txt"), "ancien");
    // 8:00 on the day whose noon is the script's date, so the fraction of the number decides: read
    // as 45352 alone, the date would be midnight and the file would be kept.
    Date(fn_Chemin("a.txt"), QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    Archive("E-1.zip",
            {fn_Ligne({"[FICHIER]a.txt", "[CHEMIN].\\", "[DATE]45352,50000"}),
             fn_Ligne({"[FICHIER]b.txt", "[CHEMIN]./", "[DATE]45352,5"}),
             // The same unpacked file for a second place.
             fn_Ligne({"[FICHIER]b.txt", "[CHEMIN]deux\\", "[DATE]45352,5"}),
             fn_Ligne({"[FICHIER]c.txt", "[CHEMIN].", "[DATE]45352.5 (midi)"})},
            {{"a.txt", "soir"}, {"b.txt", "b"}, {"c.txt", "c"}});
    Installe();
    // The evening version replaces the morning one.
    EXPECT_EQ(fn_Octets(fn_Chemin("a.txt")), "soir");
    EXPECT_EQ(QFileInfo(fn_Chemin("a.txt")).lastModified(), QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    EXPECT_EQ(fn_Octets(fn_Chemin("b.txt")), "b");
    // The second line finds b.txt still in the buffer: files are copied out of it, not moved.
    EXPECT_EQ(fn_Octets(fn_Chemin("deux/b.txt")), "b");
    EXPECT_EQ(QFileInfo(fn_Chemin("deux/b.txt")).lastModified(), QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    // Shows two rules at once. The bare "." is taken as the folder and not joined to the name as
    // ".c.txt", and the file is installed despite its unreadable date because it was missing.
    EXPECT_EQ(fn_Octets(fn_Chemin("c.txt")), "c");
    const QStringList h = fn_Historique();
    EXPECT_TRUE(h.contains("> Date illisible, le fichier n'est installé que s'il manque : 45352.5 (midi)"))
        << h.join('\n').toStdString();
    EXPECT_FALSE(h.join('\n').contains("refusé"));
}

// When the list of installed archives cannot be written, the user is told, the history opens, and
// the old list stays whole.
TEST_F(ÉchecsDInstallation, UneListeDesArchivesInstalléesProtégéeEstSignaléeSansPerdreLAncienne) {
    Archive("E-1.zip", {fn_Ligne({"[DATE]Un"})});
    const QString liste = G_CheminMAJ + "MAJ_Installees.dat";
    Écris_Octets(liste, "E-0.zip\r\n");
    // Read-only for everyone while the installer runs; the owner's write permission is given back
    // right after, before the checks.
    QFile::setPermissions(liste, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    Installe();
    QFile::setPermissions(liste, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(fn_Octets(liste), "E-0.zip\r\n");
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].titre, "Programmes Soravel - Mises à jour");
    EXPECT_TRUE(G_MessagesTest().vus[0].texte.startsWith("Une erreur est survenue lors de l'installation :"));
    EXPECT_EQ(G_LanceurTest().documents, QStringList{fn_HistoriqueInstallation()});
    // The last history line must name the list, so that the reader knows which file could not be
    // written.
    EXPECT_TRUE(fn_Historique().last().contains(liste));
}

}  // namespace
