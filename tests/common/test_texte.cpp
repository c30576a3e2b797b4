/*
 * Checks how text files are encoded, split into lines, read, replaced and extended, first when all
 * goes well and then when the system refuses. Failures come from three sources: permissions really
 * taken away, a PanneÉcritureSimulée that breaks one chosen step while it is in scope, and a small
 * mounted disk filled to the end. After a failed write the tests look at the returned bool, the
 * French message, the bytes of the former file and often the folder's list, which would show a
 * leftover. Some tests skip themselves, since mounting a disk or changing an owner needs the
 * superuser, while refused permissions need an ordinary user.
 */
#include "common/texte.h"
#include "tests/common/petit_disque.h"
#include "tests/support/dossier_test.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>

class Texte : public DossierProgramme {};

TEST_F(Texte, EcritEnWindows1252AvecCrLfEtRelitPareil) {
    const QString chemin = fn_Chemin("essai.txt");
    ASSERT_TRUE(fn_ÉcrisLignes(chemin, {QStringLiteral("Coopérative €"), QStringLiteral("œuvre « n° 7 »")}));
    // The euro sign (\x80) and œ (\x9C) sit in the range where Windows-1252 departs from Latin-1,
    // so an encoder for Latin-1 would fail here.
    EXPECT_EQ(fn_Octets(chemin), QByteArray("Coop\xE9rative \x80\r\n\x9Cuvre \xAB n\xB0 7 \xBB\r\n"));
    EXPECT_EQ(*fn_LisLignes(chemin), (QStringList{QStringLiteral("Coopérative €"), QStringLiteral("œuvre « n° 7 »")}));
}

TEST_F(Texte, UnCaractereHorsWindows1252DevientPointDInterrogation) {
    // One character outside the code page gives exactly one question mark, so the text keeps its
    // length.
    EXPECT_EQ(fn_EncodeAnsi(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    // Every byte decodes and encodes back to itself.
    QByteArray tous;
    // The 256 bytes include the few to which Windows-1252 gives no character. They must survive
    // too, or loading and saving a file with a stray byte would alter it.
    for (int i = 0; i < 256; ++i) tous.append(static_cast<char>(i));
    EXPECT_EQ(fn_EncodeAnsi(fn_DécodeAnsi(tous)), tous);
}

TEST_F(Texte, DecoupeSurCrLfLfEtCrSeul) {
    // The pair CR LF counts as one break; taken as two, it would put an empty line between "a" and
    // "b".
    EXPECT_EQ(fn_DécoupeLignes(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
    // An empty line in the middle is kept, but the final CR LF ends "b" and does not open a fourth
    // line.
    EXPECT_EQ(fn_DécoupeLignes(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(fn_DécoupeLignes(QString()).isEmpty());
}

// No value at all, rather than an empty list: callers can tell a missing file from an empty one.
TEST_F(Texte, UnFichierAbsentNeSeLitPas) { EXPECT_FALSE(fn_LisLignes(fn_Chemin("absent.txt")).has_value()); }

TEST_F(Texte, UneEcritureImpossibleLaisseLAncienFichierEtExplique) {
    const QString dossier = fn_Chemin("protégé");
    QDir().mkdir(dossier);
    const QString chemin = dossier + "/f.txt";
    ASSERT_TRUE(fn_ÉcrisTexte(chemin, QStringLiteral("ancien\r\n")));
    // The file stays writable; it is the folder that refuses new entries. A save that prepares its
    // content in another file and renames it over the old one cannot even begin.
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString erreur;
    const bool écrit = fn_ÉcrisTexte(chemin, QStringLiteral("nouveau\r\n"), &erreur);
    // The rights come back before any check or skip, so that no way out of the test leaves a
    // locked folder behind.
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The superuser is not held by permission bits: the write succeeds and there is no failure to
    // examine.
    if (écrit) GTEST_SKIP() << "droits d'écriture ignorés (super-utilisateur)";
    EXPECT_TRUE(
        erreur.startsWith(QStringLiteral("Le fichier ") + chemin + QStringLiteral(" n'a pas pu être enregistré")));
    EXPECT_EQ(fn_Octets(chemin), QByteArray("ancien\r\n"));
}

TEST_F(Texte, UnDossierAbsentEmpecheLEcritureEtLeDit) {
    QString erreur;
    // The missing folder is not created on the way, neither for a replacement nor for an addition.
    EXPECT_FALSE(fn_ÉcrisLignes(fn_Chemin("absent/f.txt"), {"x"}, &erreur));
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("Le fichier ") + fn_Chemin("absent/f.txt")));
    EXPECT_FALSE(fn_AjouteLignes(fn_Chemin("absent/f.txt"), {"x"}, &erreur));
}

TEST_F(Texte, UnFichierProtegeNEstNiRemplaceNiAllonge) {
    const QString chemin = fn_Chemin("garde.dat");
    Écris_Octets(chemin, "ancien\r\n");
    // Here the folder stays writable, and a rename needs only the folder's permission. Nothing in
    // the system would stop the replacement of this read-only file, so the refusal has to come
    // from looking at the file itself.
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    QString erreur;
    EXPECT_FALSE(fn_ÉcrisTexte(chemin, "nouveau", &erreur));
    EXPECT_EQ(
        erreur,
        QStringLiteral(
            "Le fichier %1 n'a pas pu être enregistré (fichier protégé en écriture). L'ancien fichier est conservé.")
            .arg(chemin));
    // The message for an addition has its own verb and does not mention an old file being kept.
    EXPECT_FALSE(fn_AjouteLignes(chemin, {"suite"}, &erreur));
    EXPECT_EQ(erreur,
              QStringLiteral("Le fichier %1 n'a pas pu être complété (fichier protégé en écriture).").arg(chemin));
    EXPECT_EQ(fn_Octets(chemin), QByteArray("ancien\r\n"));
}

TEST_F(Texte, AjouteEnFinDeFichier) {
    const QString chemin = fn_Chemin("journal.txt");
    // The file does not exist yet: the first addition creates it.
    ASSERT_TRUE(fn_AjouteLignes(chemin, {"un"}));
    ASSERT_TRUE(fn_AjouteLignes(chemin, {"deux", "trois"}));
    EXPECT_EQ(fn_Octets(chemin), QByteArray("un\r\ndeux\r\ntrois\r\n"));
}

// ---------------------------------------------------------------------------------------------
// Files as the organisers' editors write them

TEST_F(Texte, LitLUtf8AvecOuSansMarqueEtLeWindows1252) {
    struct Cas {
        QByteArray octets;
        QStringList lignes;
        const char* quoi;
    };
    // The encoding is decided for the whole content. In the mixed row, C3 A9 alone would be "é",
    // but the lone E9 after it is not valid UTF-8, so all the bytes are read as Windows-1252 and
    // give "Ã©té". A mark at the start is dropped in either case. Literals are cut after an escape
    // when the next letter, such as a or c, would count as a hexadecimal digit.
    const Cas cas[] = {
        {"\xEF\xBB\xBF[NOM]Club\r\n", {"[NOM]Club"}, "byte order mark, ASCII"},
        {"\xEF\xBB\xBFL\xC3\xA9"
         "a\n",
         {QStringLiteral("Léa")},
         "byte order mark, UTF-8, LF"},
        {"L\xC3\xA9"
         "a\nNo\xC3\xABl \xE2\x82\xAC\n",
         {QStringLiteral("Léa"), QStringLiteral("Noël €")},
         "UTF-8"},
        {"L\xE9"
         "a\r\nNo\xEBl \x80\r\n",
         {QStringLiteral("Léa"), QStringLiteral("Noël €")},
         "Windows-1252"},
        {"\xEF\xBB\xBF"
         "caf\xE9\r\n",
         {QStringLiteral("café")},
         "mark, then Windows-1252"},
        {"\xC3\xA9t\xE9\r\n", {QStringLiteral("Ã©té")}, "UTF-8 and Windows-1252 mixed: not UTF-8"},
        {"\xC0\xAF\r\n", {QStringLiteral("À¯")}, "overlong form: not UTF-8"},
        {"\xED\xA0\x80\r\n", {QStringLiteral("í\u00A0€")}, "surrogate: not UTF-8"},
        {"fin coup\xC3", {QStringLiteral("fin coupÃ")}, "sequence cut at the end: not UTF-8"},
        {"\xEF\xBB\xBF", {}, "nothing but the mark"},
    };
    for (const Cas& c : cas) {
        const QString chemin = fn_Chemin("lu.txt");
        Écris_Octets(chemin, c.octets);
        // An unreadable file gives "?" here, which no row expects, so it shows as a mismatch
        // instead of an access to an empty optional.
        EXPECT_EQ(fn_LisLignes(chemin).value_or(QStringList{"?"}), c.lignes) << c.quoi;
        // The limits are larger than any row needs: the bounded reader must agree with the plain
        // one on encoding and line breaks.
        const auto borné = fn_LisLignesBornées(chemin, 100, 100, 1000);
        ASSERT_TRUE(borné) << c.quoi;
        EXPECT_EQ(borné->lignes, c.lignes) << c.quoi;
    }
}

TEST_F(Texte, UneLigneDeDixMegaOctetsSeLitCoupeeEtLeResteSuit) {
    const QString chemin = fn_Chemin("abîmé.txt");
    QByteArray octets =
        "\xEF\xBB\xBF"
        "d\xC3\xA9"
        "but\r\n";
    // Two overlong lines follow: ten million one-byte digits, then 3000 é of two bytes each, so
    // that the cut is tried on both widths.
    octets += QByteArray(10'000'000, '7');
    octets += "\r\n" + QByteArray(3000, 'a').replace("a", "\xC3\xA9") + "\nfin";
    Écris_Octets(chemin, octets);
    // The three limits are characters per line, number of lines and characters in total. The total
    // counts lines as cut: the ten-million line adds 1005, well under the million allowed. For the
    // é line, 1005 characters are 2010 bytes; a limit taken in bytes would be odd and split an é.
    auto lu = fn_LisLignesBornées(chemin, 1005, 100, 1'000'000);
    ASSERT_TRUE(lu);
    ASSERT_EQ(lu->lignes.size(), 4);
    EXPECT_EQ(lu->lignes[0], QStringLiteral("début"));
    EXPECT_EQ(lu->lignes[1], QString(1005, u'7'));
    EXPECT_EQ(lu->lignes[2], QString(1005, u'é')) << "cut between whole characters";
    EXPECT_EQ(lu->lignes[3], QStringLiteral("fin"));
    // A cut line and an ignored end are reported apart: here the remainder of the long lines was
    // skipped, but reading still went on to "fin".
    EXPECT_TRUE(lu->ligneCoupée);
    EXPECT_FALSE(lu->finIgnorée);

    // The limits on the count of lines and of characters stop the reading.
    lu = fn_LisLignesBornées(chemin, 1005, 2, 1'000'000);
    EXPECT_EQ(lu->lignes.size(), 2);
    EXPECT_TRUE(lu->finIgnorée);
    // The first two lines take 5 + 1005 = 1010 characters. The third would bring 1005 more, 2015
    // in all and over 1500, so it is left out whole.
    lu = fn_LisLignesBornées(chemin, 1005, 100, 1500);
    EXPECT_EQ(lu->lignes.size(), 2);
    EXPECT_TRUE(lu->finIgnorée);
}

TEST_F(Texte, LesCaracteresQueWindows1252NePeutPasTenirSontNommes) {
    // Characters are named once each, in order of first appearance: Ł occurs twice in the text and
    // once in the answer, and ó is absent because Windows-1252 has it. The emoji takes two QChars
    // in the string and must come out as one character, not as halves.
    EXPECT_EQ(fn_CaractèresIntenables(QStringLiteral("Łódź ễ Łuk 😀 € œ")), QStringLiteral("Łźễ😀"));
    EXPECT_EQ(fn_CaractèresIntenables(QStringLiteral("Coopérative « n° 7 » €")), QString());
    struct Cas {
        QString texte;
        // True when a tab is to be refused, for a value that goes into a file whose fields are
        // separated by tabs.
        bool tabulation;
        QString attendu;
    };
    // A line break is refused whatever the flag: written as it is, "Club\r\n[LIBELLE]x" would
    // start a new line that reads as another key. The tab row appears twice to show that only the
    // flag changes the answer.
    const Cas cas[] = {
        {QStringLiteral("Club de Gray"), true, QString()},
        {QStringLiteral("Club\r\n[LIBELLE]x"), false,
         QStringLiteral("Le nom ne doit pas contenir de retour à la ligne.")},
        {QStringLiteral("a\nb"), false, QStringLiteral("Le nom ne doit pas contenir de retour à la ligne.")},
        {QStringLiteral("a\tb"), false, QString()},
        {QStringLiteral("a\tb"), true,
         QStringLiteral("Le nom ne doit pas contenir de tabulation (elle sépare les champs dans le fichier).")},
        {QStringLiteral("Łukasz 😀"), false,
         QStringLiteral("Le nom contient des caractères que le fichier ne peut pas enregistrer (« Ł », « 😀 ») : "
                        "remplacez-les, rien n'a été enregistré.")},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(fn_ErreurValeurSurUneLigne(QStringLiteral("Le nom"), c.texte, c.tabulation), c.attendu)
            << c.texte.toStdString();
    // CR LF becomes a single space, while the lone CR and the tab after it become one each, hence
    // the two spaces before x.
    EXPECT_EQ(fn_SurUneLigne(QStringLiteral("Club\r\nde\nGray\r\tx")), QStringLiteral("Club de Gray  x"));
}

// ---------------------------------------------------------------------------------------------
// Failed writes

// A failure of the system at one step of a write, and the cause the user is told.
struct Panne {
    ÉtapeÉcriture étape;
    // An errno value; the French cause is chosen from it.
    int code;
    // Bytes the write takes before it fails: above zero, the failure comes with part of the
    // content already written.
    qint64 acceptés;
    QString cause;
};

class ÉcritureRatée : public DossierProgramme {
protected:
    // A folder apart, so that its list holds nothing but what the test and the writes under test
    // put there.
    QString fn_Dossier() const { return fn_Chemin("écrits"); }
    // Hidden files are listed too, or a temporary file whose name starts with a dot would go
    // unnoticed.
    QStringList fn_Fichiers() const { return QDir(fn_Dossier()).entryList(QDir::Files | QDir::Hidden); }
    void SetUp() override {
        DossierProgramme::SetUp();
        QDir().mkpath(fn_Dossier());
    }
};

TEST_F(ÉcritureRatée, ChaqueEtapeQuiEchoueLaisseLAncienFichierEtDitSaCause) {
    // With 5 bytes accepted, the failure falls inside the 17 bytes of "nouveau contenu\r\n". A
    // used-up quota (EDQUOT) is told as a full disk, and a code without a known meaning is given
    // by its number.
    const Panne cas[] = {
        {ÉtapeÉcriture::Ouverture, EACCES, 0, QStringLiteral("accès refusé")},
        {ÉtapeÉcriture::Écriture, ENOSPC, 0, QStringLiteral("le disque est plein")},
        {ÉtapeÉcriture::Écriture, ENOSPC, 5, QStringLiteral("le disque est plein")},
        {ÉtapeÉcriture::Écriture, EDQUOT, 5, QStringLiteral("le disque est plein")},
        {ÉtapeÉcriture::Synchronisation, EIO, 0, QStringLiteral("erreur de lecture ou d'écriture du disque")},
        {ÉtapeÉcriture::Renommage, EROFS, 0, QStringLiteral("le disque est en lecture seule")},
        {ÉtapeÉcriture::Écriture, 12345, 1, QStringLiteral("erreur système n° 12345")},
    };
    const QString ancien = fn_Dossier() + QStringLiteral("/réglages.txt");
    const QString nouveau = fn_Dossier() + QStringLiteral("/nouveau.txt");
    Écris_Octets(ancien, "ancien\r\n");
    for (const Panne& c : cas) {
        QString erreurAncien, erreurNouveau;
        {
            // The failure lasts as long as this object, so the inner block is what ends it. Both
            // writes happen inside: one over an existing file, the other to a new name.
            PanneÉcritureSimulée panne(c.étape, c.code, c.acceptés);
            EXPECT_FALSE(fn_ÉcrisTexte(ancien, QStringLiteral("nouveau contenu\r\n"), &erreurAncien));
            EXPECT_FALSE(fn_ÉcrisLignes(nouveau, {QStringLiteral("une ligne")}, &erreurNouveau));
        }
        const std::string quoi = c.cause.toStdString();
        EXPECT_EQ(erreurAncien, QStringLiteral("Le fichier %1 n'a pas pu être enregistré (%2). L'ancien fichier est "
                                               "conservé.")
                                    .arg(ancien, c.cause))
            << quoi;
        // No old file existed under this name, so the message must not claim that one was kept.
        EXPECT_EQ(erreurNouveau, QStringLiteral("Le fichier %1 n'a pas pu être enregistré (%2).").arg(nouveau, c.cause))
            << quoi;
        EXPECT_EQ(fn_Octets(ancien), QByteArray("ancien\r\n")) << quoi;
        EXPECT_EQ(fn_Fichiers(), QStringList{QStringLiteral("réglages.txt")}) << quoi << ": nothing left beside";
    }
    // Once the failure is gone, the same save works and keeps the file's permissions.
    QFile::setPermissions(ancien, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // The file is now readable by its group as well. A replacement written as a new file would get
    // default permissions, so the save has to carry the old ones over.
    ASSERT_TRUE(fn_ÉcrisTexte(ancien, QStringLiteral("nouveau\r\n")));
    EXPECT_EQ(fn_Octets(ancien), QByteArray("nouveau\r\n"));
    // QFile::permissions also reports what the current user may do, in flags of its own; the mask
    // keeps only owner, group and others for the comparison.
    const auto bits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(ancien) & bits,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

TEST_F(ÉcritureRatée, UnFichierAtteintParUnLienEstRemplaceLaOuIlSeTrouve) {
    // An organiser keeps the real file elsewhere (a USB key, a shared folder) and a link to it here:
    // the save must reach the real file and leave the link in place.
    const QString ailleurs = fn_Chemin("ailleurs");
    QDir().mkpath(ailleurs);
    const QString vrai = ailleurs + QStringLiteral("/série.dat");
    Écris_Octets(vrai, "ancien\r\n");
    const QString lien = fn_Dossier() + QStringLiteral("/série.dat");
    ASSERT_TRUE(QFile::link(vrai, lien));
    for (const QByteArray& contenu : {QByteArray("nouveau\r\n"), QByteArray("encore\r\n")}) {
        // A rename onto the link's own name would put an ordinary file in place of the link and
        // leave the real one outdated. The second round shows that the link still leads to the
        // real file after a first save.
        ASSERT_TRUE(fn_ÉcrisOctets(lien, contenu));
        EXPECT_TRUE(QFileInfo(lien).isSymLink());
        EXPECT_EQ(fn_Octets(vrai), contenu);
        EXPECT_EQ(QDir(ailleurs).entryList(QDir::Files), QStringList{QStringLiteral("série.dat")});
    }
    // A failed save through the link keeps the real file as it was.
    {
        // Failing at the rename is the latest point before the real file changes: the new content
        // has been prepared, and must be discarded.
        PanneÉcritureSimulée panne(ÉtapeÉcriture::Renommage, EIO);
        EXPECT_FALSE(fn_ÉcrisOctets(lien, "perdu\r\n"));
    }
    EXPECT_EQ(fn_Octets(vrai), QByteArray("encore\r\n"));
    EXPECT_EQ(QDir(ailleurs).entryList(QDir::Files), QStringList{QStringLiteral("série.dat")});
}

TEST_F(ÉcritureRatée, UnFichierRemplaceGardeSonProprietaire) {
    // Saved by the administrator (the updater, a program started with sudo), a user's file must stay
    // the user's: a file that became the administrator's would be protected for its user from then on.
    const QString chemin = fn_Dossier() + QStringLiteral("/apparence.txt");
    Écris_Octets(chemin, "ancien\r\n");
    const QByteArray nom = QFile::encodeName(chemin);
    constexpr uid_t k_Autre = 4321;
    // Only the superuser may give a file away, so this call also decides whether the test can run
    // at all.
    if (::chown(nom.constData(), k_Autre, k_Autre) != 0)
        GTEST_SKIP() << "donner un fichier à un autre utilisateur demande le super-utilisateur";
    // A file created by this process would belong to the superuser; the save has to hand the new
    // one back to the former user and group.
    ASSERT_TRUE(fn_ÉcrisTexte(chemin, QStringLiteral("nouveau\r\n")));
    struct stat état {};
    ASSERT_EQ(::stat(nom.constData(), &état), 0);
    EXPECT_EQ(état.st_uid, k_Autre);
    EXPECT_EQ(état.st_gid, k_Autre);
    EXPECT_EQ(fn_Octets(chemin), QByteArray("nouveau\r\n"));
}

TEST_F(ÉcritureRatée, UnAjoutInterrompuNeLaissePasUneDemiLigne) {
    const QString journal = fn_Dossier() + QStringLiteral("/journal.txt");
    Écris_Octets(journal,
                 "01 -> n\xB0"
                 "45\r\n");
    // With 4 bytes accepted, "02 -" reaches the end of the journal and has to be taken off again.
    // In the synchronisation row the whole line was written, but it is reported as failed and must
    // go as well, or a second try would enter it twice.
    const Panne cas[] = {
        {ÉtapeÉcriture::Écriture, ENOSPC, 4, QStringLiteral("le disque est plein")},
        {ÉtapeÉcriture::Écriture, ENOSPC, 0, QStringLiteral("le disque est plein")},
        {ÉtapeÉcriture::Synchronisation, EIO, 0, QStringLiteral("erreur de lecture ou d'écriture du disque")},
        {ÉtapeÉcriture::Ouverture, EACCES, 0, QStringLiteral("accès refusé")},
    };
    for (const Panne& c : cas) {
        QString erreur;
        {
            PanneÉcritureSimulée panne(c.étape, c.code, c.acceptés);
            EXPECT_FALSE(fn_AjouteLignes(journal, {QStringLiteral("02 -> n°07")}, &erreur));
            // Same failure on a file that does not exist: whatever the addition created must be
            // removed. The error text is left out here, as it is optional.
            EXPECT_FALSE(fn_AjouteLignes(fn_Dossier() + QStringLiteral("/neuf.txt"), {QStringLiteral("une ligne")}));
        }
        EXPECT_EQ(erreur, QStringLiteral("Le fichier %1 n'a pas pu être complété (%2).").arg(journal, c.cause));
        EXPECT_EQ(fn_Octets(journal), QByteArray("01 -> n\xB0"
                                                 "45\r\n"))
            << c.cause.toStdString();
        EXPECT_EQ(fn_Fichiers(), QStringList{QStringLiteral("journal.txt")}) << "no empty file created";
    }
    // After all the failed tries the line is added once, directly after the first one, which shows
    // that no stray bytes were left between them.
    ASSERT_TRUE(fn_AjouteLignes(journal, {QStringLiteral("02 -> n°07")}));
    EXPECT_EQ(fn_Octets(journal), QByteArray("01 -> n\xB0"
                                             "45\r\n02 -> n\xB0"
                                             "07\r\n"));
}

TEST_F(ÉcritureRatée, UnFichierCreeParAjoutNEstDitEcritQuUneFoisSonDossierSurLeDisque) {
    // A card file typed by hand starts as an empty file that grows card by card: until its folder is
    // synced, a power cut can take the whole file away, every card said saved.
    const QString journal = fn_Dossier() + QStringLiteral("/journal.txt");
    const QString neuf = fn_Dossier() + QStringLiteral("/série.dat");
    Écris_Octets(journal, "un\r\n");
    QString erreur;
    {
        PanneÉcritureSimulée panne(ÉtapeÉcriture::SynchronisationDossier, EIO);
        // The line itself could be written; only the last step fails, and that is enough to answer
        // false and withdraw the file.
        EXPECT_FALSE(fn_AjouteLignes(neuf, {QStringLiteral("0001")}, &erreur));
        // The entry of a file that already existed is on the disk: adding to it needs no folder sync.
        EXPECT_TRUE(fn_AjouteLignes(journal, {QStringLiteral("deux")}));
    }
    EXPECT_EQ(erreur,
              QStringLiteral("Le fichier %1 n'a pas pu être complété (erreur de lecture ou d'écriture du disque).")
                  .arg(neuf));
    EXPECT_EQ(fn_Fichiers(), QStringList{QStringLiteral("journal.txt")}) << "the new file is not left half-made";
    EXPECT_EQ(fn_Octets(journal), QByteArray("un\r\ndeux\r\n"));
}

TEST_F(ÉcritureRatée, UnAjoutApresUneDerniereLigneSansFinDeLigneCommenceUneLigne) {
    const QString journal = fn_Dossier() + QStringLiteral("/journal.txt");
    // Without a line end after "un", a plain addition would give "undeux"; the missing CR LF has
    // to be written first.
    Écris_Octets(journal, "un");
    ASSERT_TRUE(fn_AjouteLignes(journal, {QStringLiteral("deux")}));
    EXPECT_EQ(fn_Octets(journal), QByteArray("un\r\ndeux\r\n"));
}

TEST_F(ÉcritureRatée, SurUnDisqueVraimentPleinRienNEstPerduNiDitEnregistre) {
    // The folder "petit" becomes a small file system of its own, so filling it does not touch the
    // disk the other tests use.
    PetitDisque disque(fn_Chemin("petit"));
    if (!disque.fn_Monté()) GTEST_SKIP() << "monter un disque de test demande le super-utilisateur";
    const QString joueurs = fn_Chemin("petit/fichier_joueurs.txt");
    const QString journal = fn_Chemin("petit/journal.txt");
    QStringList lignes;
    // Each line takes 21 bytes with its CR LF, 2100 in all. The two numbers are formatted apart,
    // the first padded to three characters and the second to two digits, giving codes ABC00 to
    // ABC99.
    for (int i = 0; i < 100; ++i)
        lignes << QStringLiteral("Joueur %1\t\t\t\tABC").arg(i, 3) + QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
    ASSERT_TRUE(fn_ÉcrisLignes(joueurs, lignes));
    // A log of exactly one page: the next line needs a page of its own, which the full disk refuses.
    ASSERT_TRUE(fn_AjouteLignes(journal, {QString(4094, u'j')}));
    // Both contents are read before the disk is filled, to be compared after each refused write.
    const QByteArray avant = fn_Octets(joueurs);
    const QByteArray journalAvant = fn_Octets(journal);
    disque.Remplis();

    // Small and large contents alike: the last block of a small one used to be lost unnoticed.
    for (const qsizetype taille : {qsizetype(1), qsizetype(3400), qsizetype(16'000), qsizetype(100'000)}) {
        QString erreur;
        // The file to replace already has room on the disk, but the new content does not. Even a
        // single byte must be refused here, not reported as saved.
        EXPECT_FALSE(fn_ÉcrisTexte(joueurs, QString(taille, u'b'), &erreur)) << taille;
        EXPECT_EQ(erreur, QStringLiteral("Le fichier %1 n'a pas pu être enregistré (le disque est plein). L'ancien "
                                         "fichier est conservé.")
                              .arg(joueurs));
        EXPECT_EQ(fn_Octets(joueurs), avant) << taille;
    }
    QString erreur;
    EXPECT_FALSE(fn_AjouteLignes(journal, {QStringLiteral("01 -> n°45")}, &erreur));
    EXPECT_EQ(erreur, QStringLiteral("Le fichier %1 n'a pas pu être complété (le disque est plein).").arg(journal));
    // The journal must still be exactly its 4096 bytes, without the start of the refused line.
    EXPECT_EQ(fn_Octets(journal), journalAvant);
    // A new file on the full disk: refused as well, and its message says nothing of an old file.
    EXPECT_FALSE(fn_ÉcrisTexte(fn_Chemin("petit/neuf.txt"), QStringLiteral("x"), &erreur));
    EXPECT_EQ(erreur, QStringLiteral("Le fichier %1 n'a pas pu être enregistré (le disque est plein).")
                          .arg(fn_Chemin("petit/neuf.txt")));
    // The file "remplissage" comes from filling the disk. Beside it only the two original files
    // may remain: neither "neuf.txt" nor a temporary file.
    EXPECT_EQ(QDir(fn_Chemin("petit")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("fichier_joueurs.txt"), QStringLiteral("journal.txt"),
                           QStringLiteral("remplissage")}));
}

TEST_F(ÉcritureRatée, UnProgrammeTueEnPleinEnregistrementLaisseLAncienOuLeNouveau) {
    const QString chemin = fn_Dossier() + QStringLiteral("/cartes.dat");
    // The two contents differ in both letter and length, so a shortened file, or one that mixes
    // the two, equals neither.
    const QString a = QString(300'000, u'a') + CRLF;
    const QString b = QString(70'000, u'b') + CRLF;
    ASSERT_TRUE(fn_ÉcrisTexte(chemin, a));
    const QByteArray octetsA = fn_EncodeAnsi(a), octetsB = fn_EncodeAnsi(b);
    // The wait before the kill grows from 3 ms to 19.8 ms over the 25 tries, so that the signal
    // lands at different points of a save.
    for (int essai = 0; essai < 25; ++essai) {
        const pid_t enfant = ::fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            // The child saves b and a in turn without end and leaves this loop only by being
            // killed, so it does not go on to run the rest of the tests as a second process.
            for (int i = 0;; ++i) fn_ÉcrisTexte(chemin, i % 2 ? a : b);
        }
        ::usleep(static_cast<useconds_t>(3000 + 700 * essai));
        ::kill(enfant, SIGKILL);
        ::waitpid(enfant, nullptr, 0);
        // The child has been waited for, so nothing writes any more while the file is read.
        // Whichever save was interrupted, the name must lead to one complete content.
        const QByteArray lu = fn_Octets(chemin);
        EXPECT_TRUE(lu == octetsA || lu == octetsB) << "essai " << essai << " : " << lu.size() << " octets";
    }
}
