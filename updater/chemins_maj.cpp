/*
 * Builds the updater's folder paths and yearly log names, and makes outside text printable for a
 * log. One of the two path routines has to run first: it has common/installation set the base
 * folders, then derives the three globals from them, which the folder and log functions read.
 */
#include "updater/chemins_maj.h"

#include "common/hasard.h"
#include "common/installation.h"

#include <QDir>

QString G_CheminFTP;
QString G_CheminMAJ;
QString G_CheminTampon;

namespace {

// The base folders must be set before this runs, since the paths are plain concatenations; the
// buffer path is built on G_CheminMAJ and so comes after it.
void Calcule_DossiersMAJ() {
    const QChar s = QDir::separator();
    G_CheminFTP = G_CheminRessources + QStringLiteral("FTP") + s;
    G_CheminMAJ = G_CheminProgramme + QStringLiteral("MAJ") + s;
    G_CheminTampon = G_CheminMAJ + QStringLiteral("Tampon") + s;
}

}  // namespace

void Calcule_CheminsMAJ(const QString& dossierProgramme) {
    Calcule_Chemins(dossierProgramme);
    Calcule_DossiersMAJ();
}

void Calcule_CheminsMAJInstallés(const QString& dossierExécutable) {
    Calcule_Installation(dossierExécutable);
    Calcule_DossiersMAJ();
}

bool fn_PrépareDossiersMAJ(QString* erreur) {
    if (!Crée_DossiersDeTravail(erreur)) return false;
    if (QDir().mkpath(G_CheminTampon)) return true;
    if (erreur) *erreur = QStringLiteral("Le dossier %1 n'a pas pu être créé.").arg(G_CheminTampon);
    return false;
}

QString fn_JournalTéléchargement() {
    return G_CheminMAJ + QStringLiteral("LOG_Historique_%1.txt").arg(fn_Maintenant().date().year(), 4, 10, QChar(u'0'));
}

QString fn_HistoriqueInstallation() {
    return G_CheminMAJ + QStringLiteral("MAJ_Historique_%1.txt").arg(fn_Maintenant().date().year(), 4, 10, QChar(u'0'));
}

QString fn_TexteJournal(const QString& texte) {
    QString r;
    r.reserve(texte.size());
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        const bool contrôle = u < 0x20 || (u >= 0x7F && u <= 0x9F);
        // Line and paragraph separators, and the marks that reverse the direction of what follows.
        const bool invisible =
            u == 0x2028 || u == 0x2029 || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (contrôle)
            r += QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, u'0');
        else if (invisible)
            r += QStringLiteral("\\u") + QString::number(u, 16).toUpper();
        else
            r += c;
    }
    return r;
}
