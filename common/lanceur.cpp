#include "common/lanceur.h"

#include "common/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int k_Réussite = 42;

LanceurSystème g_Système;
Lanceur* g_Lanceur = nullptr;

// Runs a short query program and returns its first output line.
QString fn_Interroge(const QString& programme, const QStringList& arguments) {
    const QString exécutable = QStandardPaths::findExecutable(programme);
    if (exécutable.isEmpty()) return {};
    QProcess p;
    p.start(exécutable, arguments);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

// A program is a file that may be run and is one: a compiled program or a script. A document that only
// carries the execute permission (copied from a USB key, for instance) opens in its program.
bool fn_EstUnProgramme(const QFileInfo& info) {
    if (!info.isFile() || !info.isExecutable()) return false;
    QFile f(info.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray début = f.read(4);
    return début == QByteArrayLiteral(
                        "\x7f"
                        "ELF") ||
           début.startsWith("#!");
}

}  // namespace

int LanceurSystème::fn_OuvreDocument(const QString& chemin) {
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || !QFileInfo(info.absolutePath()).isDir()) return 3;
    if (!info.exists()) return 2;
    if (!info.isReadable()) return 5;
    if (fn_EstUnProgramme(info)) {
        // A program (the updater) is started directly, in its own folder, without arguments.
        return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath()) ? k_Réussite : 11;
    }
    const QString programme = fn_ProgrammeAssocié(chemin);
    if (programme.isEmpty()) return 31;
    return fn_OuvreAvecProgramme(programme, chemin) ? k_Réussite : 27;
}

QString LanceurSystème::fn_ProgrammeAssocié(const QString& chemin) {
    // Like the desktop, the type follows the file's extension.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(chemin, QMimeDatabase::MatchExtension);
    if (mime.isDefault()) return {};
    const QString type = mime.name();
    QString programme =
        fn_Interroge(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (programme.isEmpty()) {
        // gio answers "Default application for “type”: name.desktop" or "No default applications..."
        const QString ligne = fn_Interroge(QStringLiteral("gio"), {QStringLiteral("mime"), type});
        const qsizetype p = ligne.lastIndexOf(QStringLiteral(": "));
        if (ligne.contains(QStringLiteral(".desktop")) && p > 0) programme = ligne.mid(p + 2).trimmed();
    }
    // An association to a program that is not installed is no association.
    if (programme.endsWith(QStringLiteral(".desktop")) &&
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, programme).isEmpty())
        return {};
    return programme;
}

bool LanceurSystème::fn_OuvreAvecProgramme(const QString& programme, const QString& chemin) {
    const QString absolu = QFileInfo(chemin).absoluteFilePath();
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (!gio.isEmpty() && programme.endsWith(QStringLiteral(".desktop")) &&
        QProcess::startDetached(gio, {QStringLiteral("launch"), programme, absolu}))
        return true;
    const QString ouvre = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !ouvre.isEmpty() && QProcess::startDetached(ouvre, {absolu});
}

void Installe_Lanceur(Lanceur* lanceur) { g_Lanceur = lanceur; }

Lanceur& G_Lanceur() { return g_Lanceur ? *g_Lanceur : g_Système; }

QString fn_TexteErreurLancement(int code) {
    switch (code) {
        case 2: return QStringLiteral("Fichier non trouvé");
        case 3: return QStringLiteral("Chemin non trouvé");
        case 5: return QStringLiteral("Accès refusé ou opération interrompue");
        case 8: return QStringLiteral("Mémoire insuffisante");
        case 11: return QStringLiteral("Erreur dans le format de fichier");
        case 26: return QStringLiteral("Une violation de partage est survenue");
        case 27: return QStringLiteral("Association de fichier incomplète");
        case 28: return QStringLiteral("DDE Time out");
        case 29: return QStringLiteral("DDE transaction failed");
        case 30: return QStringLiteral("DDE busy");
        case 31: return QStringLiteral("Pas d'extension de fichier ou d'association");
        case 32: return QStringLiteral("DLL introuvable");
        default: return QStringLiteral("Une erreur est survenue");
    }
}

void Lance_Document(const QString& chemin, const QString& titre) {
    const int code = fn_OuvreDocument(chemin);
    if (code > 32) return;
    fn_Message(titre, fn_TexteErreurLancement(code), Icône::Avertissement);
}

void Montre_FichierProduit(const QString& chemin, const QString& titre) {
    Lanceur& lanceur = G_Lanceur();
    const QString programme = lanceur.fn_ProgrammeAssocié(chemin);
    if (programme.isEmpty() || !lanceur.fn_OuvreAvecProgramme(programme, chemin))
        fn_Message(titre, QStringLiteral("Consultez le fichier ") + QFileInfo(chemin).absoluteFilePath(),
                   Icône::Information);
}
