#include "tests/support/dossier_test.h"

#include "app/globaux.h"
#include "tests/support/ports_test.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

QString fn_DossierInstallé() { return QStringLiteral(QUINOLA_DOSSIER_INSTALLE); }

namespace {

void Copie_Dossier(const QString& source, const QString& cible) {
    QDir().mkpath(cible);
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString vers = cible + u'/' + it.fileName();
        if (it.fileInfo().isDir())
            Copie_Dossier(it.filePath(), vers);
        else if (it.fileName() != QStringLiteral("quinola") && !it.fileName().endsWith(QStringLiteral(".mp3")))
            QFile::copy(it.filePath(), vers);
    }
}

}  // namespace

void DossierProgramme::SetUp() {
    ASSERT_TRUE(m_Dossier.isValid());
    for (const char* d : {"ressources", "sons", "gabarits", "cartons"})
        Copie_Dossier(fn_DossierInstallé() + u'/' + QString::fromLatin1(d), m_Dossier.path() + u'/' + QString::fromLatin1(d));
    Calcule_Chemins(m_Dossier.path());
    Crée_DossiersDeTravail();
    G_Transfert.clear();
    G_MessagesTest().Vide();
    G_LanceurTest() = LanceurTest{};
    G_DialoguesTest() = DialoguesTest{};
    Installe_Hasard(&m_Hasard);
}

void DossierProgramme::TearDown() { Installe_Hasard(nullptr); }

QString DossierProgramme::fn_Chemin(const QString& relatif) const { return m_Dossier.path() + u'/' + relatif; }

QByteArray DossierProgramme::fn_Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void DossierProgramme::Écris_Octets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

#include <QWidget>

void Capture(QWidget* fenêtre, const QString& nom) {
    const QString dossier = qEnvironmentVariable("QUINOLA_CAPTURES");
    if (dossier.isEmpty() || !fenêtre) return;
    QDir().mkpath(dossier);
    fenêtre->grab().save(dossier + u'/' + nom + QStringLiteral(".png"));
}
