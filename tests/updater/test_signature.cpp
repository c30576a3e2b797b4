// Signatures of the update archives made by the minisign tool with a key of the run, checked by the
// updater against the publisher's public key.
#include "tests/updater/essai_maj.h"
#include "updater/signature.h"

#include <QFile>
#include <QProcess>

namespace {

class Signatures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Dossier.isValid());
        ASSERT_FALSE(fn_CléÉditeur().publique.isEmpty()) << "minisign absent";
        m_Archive = m_Dossier.filePath("E-2024-03.zip");
        Écris(m_Archive, QByteArray(100000, 'z') + "fin");
    }
    static void Écris(const QString& chemin, const QByteArray& octets) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    static QByteArray fn_Lis(const QString& chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    ÉtatSignature fn_État(const QString& clé = fn_CléÉditeur().publique) {
        return fn_VérifieSignature(m_Archive, clé).état;
    }
    QTemporaryDir m_Dossier;
    QString m_Archive;
};

TEST_F(Signatures, LesDeuxFormesDeMinisignSontReconnuesAvecLeurCommentaireSigné) {
    for (const bool ancienne : {false, true}) {
        ASSERT_TRUE(fn_Signe(m_Archive, fn_CléÉditeur(), ancienne, "file:E-2024-03.zip\tMise à jour de mars"));
        const VérificationSignature v = fn_VérifieSignature(m_Archive, fn_CléÉditeur().publique);
        EXPECT_EQ(v.état, ÉtatSignature::Valide) << ancienne;
        EXPECT_EQ(v.commentaire, "file:E-2024-03.zip\tMise à jour de mars");
    }
}

TEST_F(Signatures, LeCommentaireSignéDoitNommerLArchive) {
    const struct {
        const char* commentaire;
        bool accepté;
    } cas[] = {
        {"timestamp:1797612072\tfile:E-2024-03.zip\thashed", true},  // what minisign writes by itself
        {"Mise à jour de mars\tfile:E-2024-03.zip", true},
        {"Mise à jour de mars", false},
        // A field is what lies between two tabs: a space does not end the name.
        {"file:E-2024-03.zip Mise à jour de mars", false},
        {"Mise à jour de mars file:E-2024-03.zip", false},
        // A comment that names two files names neither.
        {"file:E-2024-03.zip\tfile:E-2025-01.zip", false},
        {"file:E-2025-01.zip\tfile:E-2024-03.zip", false},
        {"file:E-2024-01.zip Mise à jour de janvier", false},
        {"file:E-2024-03.zip.ancien", false},
        {"file:e-2024-03.zip", false},
        {"xfile:E-2024-03.zip", false},
    };
    for (const auto& c : cas) {
        ASSERT_TRUE(fn_Signe(m_Archive, fn_CléÉditeur(), false, QString::fromUtf8(c.commentaire)));
        EXPECT_EQ(fn_État(), c.accepté ? ÉtatSignature::Valide : ÉtatSignature::AutreArchive) << c.commentaire;
    }
    // The bytes and the signature of March served under a newer name: an old archive replayed.
    ASSERT_TRUE(fn_Signe(m_Archive, fn_CléÉditeur()));
    const QString rejouée = m_Dossier.filePath("E-2025-01.zip");
    ASSERT_TRUE(QFile::copy(m_Archive, rejouée));
    ASSERT_TRUE(QFile::copy(m_Archive + ".minisig", rejouée + ".minisig"));
    EXPECT_EQ(fn_VérifieSignature(rejouée, fn_CléÉditeur().publique).état, ÉtatSignature::AutreArchive);
}

TEST_F(Signatures, UnNomAvecDesEspacesSignéAvecLeCommentaireParDéfautDeMinisignEstAccepté) {
    const QString archive = m_Dossier.filePath("E-R28 mars 2025.zip");
    Écris(archive, "contenu");
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start("minisign", {"-S", "-s", fn_CléÉditeur().secrète, "-m", archive});
    ASSERT_TRUE(p.waitForFinished(20000) && p.exitCode() == 0);
    const VérificationSignature v = fn_VérifieSignature(archive, fn_CléÉditeur().publique);
    EXPECT_EQ(v.état, ÉtatSignature::Valide) << v.commentaire.toStdString();
    EXPECT_TRUE(v.commentaire.contains("\tfile:E-R28 mars 2025.zip\t")) << v.commentaire.toStdString();
    // The same signature beside an archive named by part of that name is refused.
    const QString partie = m_Dossier.filePath("E-R28 mars.zip");
    ASSERT_TRUE(QFile::copy(archive, partie));
    ASSERT_TRUE(QFile::copy(archive + ".minisig", partie + ".minisig"));
    EXPECT_EQ(fn_VérifieSignature(partie, fn_CléÉditeur().publique).état, ÉtatSignature::AutreArchive);
}

TEST_F(Signatures, UneArchiveOuUneSignatureQuiNeConcordePasEstRefusée) {
    ASSERT_TRUE(fn_Signe(m_Archive, fn_CléÉditeur()));
    const QByteArray signature = fn_Lis(m_Archive + ".minisig");
    EXPECT_EQ(fn_État(fn_AutreClé().publique), ÉtatSignature::AutreClé);
    EXPECT_EQ(fn_État("RWQ pas une clé"), ÉtatSignature::CléIllisible);
    EXPECT_EQ(fn_État(""), ÉtatSignature::CléIllisible);

    // One byte changed in the archive.
    QByteArray octets = fn_Lis(m_Archive);
    octets[5000] = 'Y';
    Écris(m_Archive, octets);
    EXPECT_EQ(fn_État(), ÉtatSignature::Invalide);

    // A signature by another key that carries the publisher's key id.
    Écris(m_Archive, QByteArray(100000, 'z') + "fin");
    ASSERT_TRUE(fn_Signe(m_Archive, fn_AutreClé()));
    QList<QByteArray> autre = fn_Lis(m_Archive + ".minisig").split('\n');
    QByteArray brut = QByteArray::fromBase64(autre[1]);
    brut.replace(2, 8, QByteArray::fromBase64(fn_CléÉditeur().publique.toLatin1()).mid(2, 8));
    autre[1] = brut.toBase64();
    Écris(m_Archive + ".minisig", autre.join('\n'));
    EXPECT_EQ(fn_État(), ÉtatSignature::Invalide);

    // The trusted comment changed after signing.
    Écris(m_Archive + ".minisig", QByteArray(signature).replace("trusted comment: file", "trusted comment: fila"));
    EXPECT_EQ(fn_État(), ÉtatSignature::CommentaireAltéré);

    for (const QByteArray& illisible :
         {QByteArray(), QByteArray("untrusted comment: x\nRUQ=\ntrusted comment: x\nAA==\n"),
          QByteArray(signature).replace("untrusted", "noted"), QByteArray(signature).left(80)}) {
        Écris(m_Archive + ".minisig", illisible);
        EXPECT_EQ(fn_État(), ÉtatSignature::SignatureIllisible) << illisible.constData();
    }
    QFile::remove(m_Archive + ".minisig");
    EXPECT_EQ(fn_État(), ÉtatSignature::SignatureAbsente);
}

TEST_F(Signatures, LAncienneFormeNeFaitPasLireUneGrosseArchiveEnMémoire) {
    // A sparse file: large for the check, nothing on the disk. The signature is any one of the old
    // form with the publisher's key id, as a hostile server could serve.
    ASSERT_TRUE(fn_Signe(m_Archive, fn_CléÉditeur(), true));
    const QString grosse = m_Dossier.filePath("E-grosse.zip");
    {
        QFile f(grosse);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(k_TailleMaxAncienneForme + 1));
    }
    ASSERT_TRUE(QFile::copy(m_Archive + ".minisig", grosse + ".minisig"));
    EXPECT_EQ(fn_VérifieSignature(grosse, fn_CléÉditeur().publique).état, ÉtatSignature::AncienneFormeTropGrosse);
    // The hashed form reads it piece by piece and finds it is not the signed file.
    ASSERT_TRUE(fn_Signe(m_Archive, fn_CléÉditeur()));
    QFile::remove(grosse + ".minisig");
    ASSERT_TRUE(QFile::copy(m_Archive + ".minisig", grosse + ".minisig"));
    EXPECT_EQ(fn_VérifieSignature(grosse, fn_CléÉditeur().publique).état, ÉtatSignature::Invalide);
}

}  // namespace
