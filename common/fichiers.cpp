#include "common/fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

bool fn_FichierExiste(const QString& chemin) {
    if (chemin.isEmpty() || QFileInfo(chemin).isDir()) return false;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    f.close();
    return true;
}

bool fn_DossierExiste(const QString& chemin) { return !chemin.isEmpty() && QFileInfo(chemin).isDir(); }

void Efface_SiExiste(const QString& chemin) {
    if (fn_FichierExiste(chemin)) QFile::remove(chemin);
}

void Copie_SiExiste(const QString& source, const QString& cible) {
    if (!fn_FichierExiste(source)) return;
    // A file the user may not write is not replaced, as by any other writer of the program.
    if (fn_FichierProtégé(cible)) return;
    // The copy is made beside the target and then takes its place: the old target stays until the
    // copy is complete, and a file copied onto itself loses nothing.
    const QString provisoire = cible + QStringLiteral(".copie~");
    QFile::remove(provisoire);
    if (!QFile::copy(source, provisoire) ||
        std::rename(QFile::encodeName(provisoire).constData(), QFile::encodeName(cible).constData()) != 0)
        QFile::remove(provisoire);
}

int fn_NbOccurrences(const QString& texte, const QString& cherché) {
    if (cherché.isEmpty()) return 0;
    int n = 0;
    for (qsizetype p = texte.indexOf(cherché); p >= 0; p = texte.indexOf(cherché, p + 1)) ++n;
    return n;
}

bool fn_FichierProtégé(const QString& chemin) {
    const QFileInfo info(chemin);
    // The owner's write permission plays the part of the desktop's read-only attribute, so that a
    // protected file stays protected even for an administrator.
    return info.exists() && info.isFile() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner));
}

bool fn_NomDeFichierSimple(const QString& nom) {
    const QString n = nom.trimmed();
    return !n.isEmpty() && !n.contains(u'/') && !n.contains(u'\\') && n != QStringLiteral(".") &&
           n != QStringLiteral("..");
}
