#include "common/installation.h"

#include "common/fichiers.h"
#include "common/texte.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

QString G_CheminProgramme;
QString G_CheminHistoriques;
QString G_CheminCartons;
QString G_CheminGabarits;
QString G_CheminRessources;
QString G_CheminSons;
QString G_CheminTemp;
QString G_CheminJoueurs;
QString G_CheminLigne2;
QString G_CheminImpressions;
QString G_Transfert;
QString G_CheminExécutables;
QString G_CheminLivré;

namespace {

#ifndef QUINOLA_LIVRE_RELATIF
#error "QUINOLA_LIVRE_RELATIF comes from the build (CMakeLists.txt): where the shipped data is, from the programs"
#endif

// The shipped files of the resources folder that only the publisher changes: they are read where they are
// shipped, so that a new version of the package brings them to every organiser.
const QStringList k_RessourcesDeLÉditeur = {QStringLiteral("loto.txt"), QStringLiteral("grilles6.txt"),
                                            QStringLiteral("renouvo.txt"), QStringLiteral("FTP")};
// The program's own files, at the top of its folder.
const QStringList k_Programmes = {QStringLiteral("quinola"), QStringLiteral("renouvo"), QStringLiteral("renouvoB")};

QString fn_AvecSéparateur(const QString& dossier) {
    QString p = QDir::toNativeSeparators(QDir(dossier).absolutePath());
    if (!p.endsWith(QDir::separator())) p += QDir::separator();
    return p;
}

bool g_Portable = true;

// Makes one folder (its parent exists); false with the French reason.
bool fn_FaisDossier(const QString& dossier, QString* erreur) {
    if (fn_DossierExiste(dossier)) return true;
    if (::mkdir(QFile::encodeName(dossier).constData(), 0755) == 0) return true;
    const int code = errno;
    if (erreur)
        *erreur = QStringLiteral("Le dossier %1 n'a pas pu être créé : %2.")
                      .arg(dossier, code == EEXIST ? QStringLiteral("un fichier de ce nom existe déjà")
                                                   : fn_CauseFrançaise(code));
    return false;
}

// Copies the shipped folder's files into a folder just made, sub-folders included; a file already there
// is left alone.
bool Remplis_Dossier(const QString& livré, const QString& cible, const QStringList& exclus, QString* erreur) {
    QDirIterator it(livré, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (exclus.contains(it.fileName())) continue;
        const QString vers = cible + it.fileName();
        if (it.fileInfo().isDir()) {
            if (!fn_FaisDossier(vers, erreur)) return false;
            if (!Remplis_Dossier(it.filePath(), vers + QDir::separator(), {}, erreur)) return false;
        } else if (!QFileInfo::exists(vers) && !Copie_SiExiste(it.filePath(), vers, erreur)) {
            if (erreur && erreur->isEmpty())
                *erreur = QStringLiteral("le fichier %1 n'a pas pu être copié.").arg(it.filePath());
            return false;
        }
    }
    return true;
}

// A folder of the organiser made under a provisional name, filled, then put in its place in one step: a
// full disk or a program stopped halfway never leaves a half-filled folder that later starts would take
// as done (a provisional folder left behind is made again).
bool fn_FaisDossierRempli(const QString& dossier, const QString& livré, const QStringList& exclus, QString* erreur) {
    const QString final = QDir::cleanPath(dossier);
    const QString provisoire = final + QStringLiteral(".en-cours~");
    QDir(provisoire).removeRecursively();
    if (!fn_FaisDossier(provisoire, erreur)) return false;
    QString cause;
    bool fait = Remplis_Dossier(livré, provisoire + QDir::separator(), exclus, &cause);
    if (fait && ::rename(QFile::encodeName(provisoire).constData(), QFile::encodeName(final).constData()) != 0) {
        cause = fn_CauseFrançaise(errno);
        fait = false;
    }
    if (!fait) {
        QDir(provisoire).removeRecursively();
        if (erreur) *erreur = QStringLiteral("Le dossier %1 n'a pas pu être rempli : %2").arg(final, cause);
        return false;
    }
    const int parent = ::open(QFile::encodeName(QFileInfo(final).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (parent >= 0) {
        ::fsync(parent);
        ::close(parent);
    }
    return true;
}

}  // namespace

bool fn_DossierInscriptible(const QString& dossier) {
    if (!QFileInfo(dossier).isDir()) return false;
    // Tried for real: permissions alone do not tell a read-only medium or a mount without writing.
    const QByteArray essai = QFile::encodeName(
        QDir(dossier).filePath(QStringLiteral(".quinola-essai-%1").arg(static_cast<qint64>(::getpid()))));
    const int f = ::open(essai.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (f < 0) return false;
    ::close(f);
    ::unlink(essai.constData());
    return true;
}

Installation fn_Installation(const QString& dossierExécutable, const QString& dossierPersonnel,
                             const std::function<bool(const QString&)>& inscriptible) {
    Installation i;
    i.exécutables = fn_AvecSéparateur(dossierExécutable);
    const bool disposé = fn_DossierExiste(i.exécutables + QStringLiteral("ressources"));
    if (disposé && inscriptible(i.exécutables)) {
        i.programme = i.livré = i.exécutables;
        i.portable = true;
        return i;
    }
    i.portable = false;
    i.programme = fn_AvecSéparateur(QDir(dossierPersonnel).filePath(QStringLiteral("Quinola")));
    i.livré = disposé ? i.exécutables
                      : fn_AvecSéparateur(QDir::cleanPath(i.exécutables + QStringLiteral(QUINOLA_LIVRE_RELATIF)));
    return i;
}

void Applique_Installation(const Installation& i) {
    const QString& p = i.programme;
    const QChar s = QDir::separator();
    G_CheminProgramme = p;
    G_CheminExécutables = i.exécutables;
    G_CheminLivré = i.livré;
    g_Portable = i.portable;
    G_CheminHistoriques = p + QStringLiteral("historiques") + s;
    G_CheminCartons = p + QStringLiteral("cartons") + s;
    G_CheminGabarits = p + QStringLiteral("gabarits") + s;
    G_CheminRessources = p + QStringLiteral("ressources") + s;
    G_CheminSons = p + QStringLiteral("sons") + s;
    G_CheminTemp = p + QStringLiteral("temp") + s;
    G_CheminJoueurs = p + QStringLiteral("joueurs") + s;
    G_CheminLigne2 = p + QStringLiteral("ligne2") + s;
    G_CheminImpressions = p + QStringLiteral("impressions") + s;
}

void Calcule_Installation(const QString& dossierExécutable) {
    Applique_Installation(fn_Installation(dossierExécutable, QDir::homePath()));
}

void Calcule_Chemins(const QString& dossierProgramme) {
    Installation i;
    i.programme = i.exécutables = i.livré = fn_AvecSéparateur(dossierProgramme);
    Applique_Installation(i);
}

bool Crée_DossiersDeTravail(QString* erreur) {
    if (!g_Portable) {
        QDir().mkpath(QFileInfo(QDir::cleanPath(G_CheminProgramme)).absolutePath());
        if (!fn_FaisDossier(G_CheminProgramme, erreur)) return false;
        // The sounds are only read: they stay where they are shipped.
        for (const QString* d : {&G_CheminCartons, &G_CheminGabarits, &G_CheminRessources}) {
            if (fn_DossierExiste(*d)) continue;
            const QString livré = G_CheminLivré + d->mid(G_CheminProgramme.size());
            if (!fn_FaisDossierRempli(*d, livré, d == &G_CheminRessources ? k_RessourcesDeLÉditeur : QStringList(),
                                      erreur))
                return false;
        }
    }
    for (const QString* d :
         {&G_CheminHistoriques, &G_CheminTemp, &G_CheminJoueurs, &G_CheminLigne2, &G_CheminImpressions}) {
        // A portable folder goes on as it always did: a folder that cannot be made is met by its users.
        if (g_Portable) {
            if (!fn_DossierExiste(*d)) QDir().mkdir(*d);
        } else if (!fn_FaisDossier(*d, erreur)) {
            return false;
        }
    }
    return true;
}

QString fn_FichierÀLire(const QString& chemin) {
    if (G_CheminLivré == G_CheminProgramme || !chemin.startsWith(G_CheminProgramme) || QFileInfo::exists(chemin))
        return chemin;
    const QString livré = G_CheminLivré + chemin.mid(G_CheminProgramme.size());
    return QFileInfo::exists(livré) ? livré : chemin;
}

bool fn_FichierDuPaquet(const QString& relatif) {
    if (g_Portable) return false;
    const QString nom = QDir::cleanPath(QString(relatif).replace(u'\\', u'/'));
    QString seul = nom;
    while (seul.startsWith(u'/')) seul.remove(0, 1);
    for (const QString& p : k_Programmes)
        if (seul.compare(p, Qt::CaseInsensitive) == 0) return true;
    // Any other program beside them (a library, a helper); the data of a read-only program folder that
    // lies there too is not the program's.
    const QFileInfo fichier(G_CheminExécutables + seul);
    return !seul.isEmpty() && !seul.contains(u'/') && fichier.isFile() && fichier.isExecutable();
}

QString fn_FichierAssociation() { return G_CheminRessources + QStringLiteral("association.txt"); }
