/*
 * Builds a throwaway program folder in a temporary directory before each test and points the
 * program's global paths at it. SetUp copies the installed resources and sounds, writes the
 * association and comment texts from a separate source folder, then empties the test ports and
 * installs the fixture's m_Hasard. TearDown takes m_Hasard away again.
 */
#include "tests/support/dossier_test.h"

#include "common/installation.h"
#include "common/texte.h"
#include "tests/support/ports_test.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

QString fn_DossierInstallé() { return QStringLiteral(QUINOLA_DOSSIER_INSTALLE); }

namespace {

// Files of the resources folder that the organiser changes by using the program: a test starts from
// their installed text, whatever was done with the program in the build's own folder.
const QStringList k_RéglagesDeLOrganisateur = {QStringLiteral("association.txt"), QStringLiteral("commentaires.txt"),
                                               QStringLiteral("apparence.txt")};

// The iterator lists one level and the function calls itself for each folder, so the settings
// files and .mp3 files are left out at every depth.
void Copie_Dossier(const QString& source, const QString& cible) {
    QDir().mkpath(cible);
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString vers = cible + u'/' + it.fileName();
        if (it.fileInfo().isDir())
            Copie_Dossier(it.filePath(), vers);
        else if (!k_RéglagesDeLOrganisateur.contains(it.fileName()) && !it.fileName().endsWith(QStringLiteral(".mp3")))
            QFile::copy(it.filePath(), vers);
    }
}

}  // namespace

void DossierProgramme::SetUp() {
    ASSERT_TRUE(m_Dossier.isValid());
    // Only the installed data: what someone made with the program in the build's folder stays out.
    for (const char* d : {"ressources", "sons"})
        Copie_Dossier(fn_DossierInstallé() + u'/' + QString::fromLatin1(d),
                      m_Dossier.path() + u'/' + QString::fromLatin1(d));
    for (const char* d : {"gabarits", "cartons"}) QDir().mkpath(m_Dossier.path() + u'/' + QString::fromLatin1(d));
    for (const char* nom : {"association.txt", "commentaires.txt"}) {
        QFile source(QStringLiteral(QUINOLA_TEXTES_INSTALLES "/") + QString::fromLatin1(nom));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << nom;
        ASSERT_TRUE(fn_ÉcrisLignes(m_Dossier.path() + QStringLiteral("/ressources/") + QString::fromLatin1(nom),
                                   fn_DécoupeLignes(QString::fromUtf8(source.readAll()))));
    }
    Calcule_Chemins(m_Dossier.path());
    Crée_DossiersDeTravail();
    G_Transfert.clear();
    // The ports are shared by the whole process, so answers and records left by one test would
    // reach the next. Vide keeps the question counter; the other ports restart as new objects.
    G_MessagesTest().Vide();
    G_LanceurTest() = LanceurTest{};
    G_DialoguesTest() = DialoguesTest{};
    G_AfficheurTest() = AfficheurTest{};
    Installe_Hasard(&m_Hasard);
}

// m_Hasard dies with the fixture, so the global must stop pointing at it first.
void DossierProgramme::TearDown() { Installe_Hasard(nullptr); }

QString DossierProgramme::fn_Chemin(const QString& relatif) const { return m_Dossier.path() + u'/' + relatif; }

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray DossierProgramme::fn_Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed opening ends this function only; the calling test runs on.
void DossierProgramme::Écris_Octets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

#include <QWidget>
