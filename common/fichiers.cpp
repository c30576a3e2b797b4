#include "common/fichiers.h"

#include "common/texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool Copie_SiExiste(const QString& source, const QString& cible, QString* erreur) {
    if (!fn_FichierExiste(source)) return false;
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (erreur) *erreur = QStringLiteral("Le fichier %1 n'a pas pu être lu.").arg(source);
        return false;
    }
    // Written as every whole file is: beside the target, synced, then in its place, so that the old
    // target stays until the copy is complete on the disk. A protected target is refused, and a file
    // copied onto itself loses nothing.
    return fn_ÉcrisOctets(cible, octets, erreur);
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

QString fn_NomPourTousDisques(const QString& nom) {
    static const QString interdits = QStringLiteral("\\/:*?\"<>|");
    QString n;
    n.reserve(nom.size());
    for (const QChar c : nom) n += (c.unicode() < 0x20 || c.unicode() == 0x7f || interdits.contains(c)) ? u'-' : c;
    while (!n.isEmpty() && (n.back() == u' ' || n.back() == u'.')) n.chop(1);
    return n.trimmed();
}
