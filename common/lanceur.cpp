#include "common/lanceur.h"

#include "common/messages.h"
#include "common/texte.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

namespace {

constexpr int k_Réussite = 42;
// How long a program just started is watched: a program that cannot open the file (no display, a broken
// association, an unreadable file) stops well within this time; one still running has taken the file.
// The window goes on meanwhile.
constexpr int k_AttenteÉchecMs = 1000;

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

// The arguments of a desktop entry's Exec line: words split at blanks, a word between double quotes kept
// whole with \" \` \$ \\ unescaped inside; the file's field codes (%f %F %u %U) give the file, %% a
// percent sign, the other codes nothing. A line without a file code gets the file at its end.
QStringList fn_ArgumentsExec(const QString& exec, const QString& fichier) {
    QStringList mots;
    QString mot;
    bool dansMot = false, guillemets = false, fichierDonné = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        const bool fin = i + 1 == exec.size();
        if (c == u'%' && !fin) {
            const QChar code = exec.at(++i);
            if (code == u'%') {
                mot += u'%';
                dansMot = true;
            } else if (QStringLiteral("fFuU").contains(code)) {
                mot += fichier;
                dansMot = fichierDonné = true;
            }
        } else if (guillemets) {
            if (c == u'\\' && !fin && QStringLiteral("\"`$\\").contains(exec.at(i + 1)))
                mot += exec.at(++i);
            else if (c == u'"')
                guillemets = false;
            else
                mot += c;
        } else if (c == u'"') {
            guillemets = dansMot = true;
        } else if (c == u' ' || c == u'\t') {
            if (dansMot) mots << mot;
            mot.clear();
            dansMot = false;
        } else {
            mot += c;
            dansMot = true;
        }
    }
    if (dansMot) mots << mot;
    if (!mots.isEmpty() && !fichierDonné) mots << fichier;
    return mots;
}

// The command of a desktop entry for a file: empty when the entry has no Exec line or asks for a terminal
// (then the desktop's own launcher does better).
QStringList fn_CommandeEntrée(const QString& entrée, const QString& fichier) {
    QFile f(entrée);
    if (entrée.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    QString exec;
    bool section = false;
    for (const QString& brute : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QString ligne = brute.trimmed();
        if (ligne.startsWith(u'[')) section = ligne == QStringLiteral("[Desktop Entry]");
        if (!section) continue;
        if (ligne.startsWith(QStringLiteral("Terminal=")) && ligne.mid(9).trimmed() == QStringLiteral("true"))
            return {};
        if (ligne.startsWith(QStringLiteral("Exec="))) exec = ligne.mid(5).trimmed();
    }
    // The value's own escapes come first, then the quoting of the command line.
    exec.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return fn_ArgumentsExec(exec, fichier);
}

// Starts the command and watches it for a moment, without blocking: a program that cannot be started
// has failed at once; one that stops within that time with an error is told to siÉchec from the event
// loop; one that ended well (it handed the file to a copy already open) or runs on has taken the file,
// and is left to run on its own.
bool fn_DémarreSurveillé(const QStringList& commande, const ÉchecLancement& siÉchec) {
    if (commande.isEmpty()) return false;
    auto* processus = new QProcess;
    processus->setProgram(commande.first());
    processus->setArguments(commande.mid(1));
    // Nothing ties the program to us once we end: no pipe it could write into after we are gone.
    processus->setStandardInputFile(QProcess::nullDevice());
    processus->setStandardOutputFile(QProcess::nullDevice());
    processus->setStandardErrorFile(QProcess::nullDevice());
    processus->start();
    // Only the start itself is awaited (the program is found and run, or not).
    if (!processus->waitForStarted(k_AttenteÉchecMs)) {
        delete processus;
        return false;
    }
    auto* veille = new QTimer(processus);
    veille->setSingleShot(true);
    veille->start(k_AttenteÉchecMs);
    QObject::connect(processus, &QProcess::finished, processus,
                     [processus, veille, siÉchec](int code, QProcess::ExitStatus état) {
                         const bool àTemps = veille->isActive();
                         veille->stop();
                         processus->deleteLater();
                         if (àTemps && (état != QProcess::NormalExit || code != 0) && siÉchec) siÉchec();
                     });
    return true;
}

}  // namespace

namespace {

// What is known without the desktop's lookups: the path's faults, and a program, which is started at
// once. Zero when the document's associated program is still to be found.
int fn_CodeSansRecherche(const QString& chemin) {
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || !QFileInfo(info.absolutePath()).isDir()) return 3;
    if (!info.exists()) return 2;
    if (!info.isReadable()) return 5;
    if (fn_EstUnProgramme(info)) {
        // A program (the updater) is started directly, in its own folder, without arguments.
        return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath()) ? k_Réussite : 11;
    }
    return 0;
}

// Safe on any thread: only the desktop's query programs and files are read.
QString fn_RechercheProgramme(const QString& chemin) {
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

// From the event loop: the program is watched by the window's thread.
bool fn_OuvreAvec(const QString& programme, const QString& chemin, const ÉchecLancement& siÉchec) {
    const QString absolu = QFileInfo(chemin).absoluteFilePath();
    // The program of the desktop entry is started here, so that its failure is seen.
    if (programme.endsWith(QStringLiteral(".desktop"))) {
        const QStringList commande =
            fn_CommandeEntrée(QStandardPaths::locate(QStandardPaths::ApplicationsLocation, programme), absolu);
        if (!commande.isEmpty()) return fn_DémarreSurveillé(commande, siÉchec);
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        if (!gio.isEmpty()) return fn_DémarreSurveillé({gio, QStringLiteral("launch"), programme, absolu}, siÉchec);
    }
    const QString ouvre = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !ouvre.isEmpty() && fn_DémarreSurveillé({ouvre, absolu}, siÉchec);
}

int fn_CodeOuverture(const QString& programme, const QString& chemin, const ÉchecLancement& siÉchec) {
    if (programme.isEmpty()) return 31;
    return fn_OuvreAvec(programme, chemin, siÉchec) ? k_Réussite : k_ÉchecProgramme;
}

// The lookup runs on a thread of the pool; `suite` gets its answer from the window's event loop. Without
// an event loop (a tool without a window) both run here.
void Cherche_ÀCôté(const QString& chemin, const SuiteRecherche& suite) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        suite(fn_RechercheProgramme(chemin));
        return;
    }
    QPointer<QCoreApplication> destination(application);
    QThreadPool::globalInstance()->start([chemin, suite, destination] {
        const QString programme = fn_RechercheProgramme(chemin);
        if (destination)
            QMetaObject::invokeMethod(
                destination, [suite, programme] { suite(programme); }, Qt::QueuedConnection);
    });
}

}  // namespace

int LanceurSystème::fn_OuvreDocument(const QString& chemin, const ÉchecLancement& siÉchec) {
    if (const int code = fn_CodeSansRecherche(chemin)) return code;
    return fn_CodeOuverture(fn_RechercheProgramme(chemin), chemin, siÉchec);
}

QString LanceurSystème::fn_ProgrammeAssocié(const QString& chemin) { return fn_RechercheProgramme(chemin); }

bool LanceurSystème::fn_OuvreAvecProgramme(const QString& programme, const QString& chemin,
                                           const ÉchecLancement& siÉchec) {
    return fn_OuvreAvec(programme, chemin, siÉchec);
}

void LanceurSystème::Ouvre_Document(const QString& chemin, const SuiteOuverture& suite, const ÉchecLancement& siÉchec) {
    if (const int code = fn_CodeSansRecherche(chemin)) {
        suite(code);
        return;
    }
    Cherche_ÀCôté(chemin, [chemin, suite, siÉchec](const QString& programme) {
        suite(fn_CodeOuverture(programme, chemin, siÉchec));
    });
}

void LanceurSystème::Cherche_ProgrammeAssocié(const QString& chemin, const SuiteRecherche& suite) {
    Cherche_ÀCôté(chemin, suite);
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

QString fn_TexteÉchecProgramme(const QString& chemin) {
    return QStringLiteral(
               "Le programme associé à ce fichier n'a pas pu démarrer, ou s'est arrêté aussitôt sur "
               "une erreur.") +
           CRLF + QStringLiteral("Consultez le fichier ") + QFileInfo(chemin).absoluteFilePath();
}

namespace {

// The failure of a program that stopped at once, told when it is known.
ÉchecLancement fn_SignaleÉchec(const QString& chemin, const QString& titre) {
    return [chemin, titre] { fn_Message(titre, fn_TexteÉchecProgramme(chemin), Icône::Avertissement); };
}

}  // namespace

void Lance_Document(const QString& chemin, const QString& titre) {
    G_Lanceur().Ouvre_Document(
        chemin,
        [chemin, titre](int code) {
            if (code > 32) return;
            fn_Message(titre, code == k_ÉchecProgramme ? fn_TexteÉchecProgramme(chemin) : fn_TexteErreurLancement(code),
                       Icône::Avertissement);
        },
        fn_SignaleÉchec(chemin, titre));
}

namespace {

AfficheurFichiers* g_Afficheur = nullptr;

}  // namespace

void Installe_AfficheurFichiers(AfficheurFichiers* afficheur) { g_Afficheur = afficheur; }

void Montre_FichierProduit(const QString& chemin, const QString& titre, Présentation présentation,
                           const QString& entête) {
    if (g_Afficheur)
        g_Afficheur->Montre(chemin, titre, présentation, entête);
    else
        Ouvre_DansAutreProgramme(chemin, titre);
}

void Ouvre_DansAutreProgramme(const QString& chemin, const QString& titre) {
    G_Lanceur().Cherche_ProgrammeAssocié(chemin, [chemin, titre](const QString& programme) {
        // The port in use when the answer comes: the program is started by the same one.
        Lanceur& lanceur = G_Lanceur();
        if (programme.isEmpty())
            fn_Message(titre, QStringLiteral("Consultez le fichier ") + QFileInfo(chemin).absoluteFilePath(),
                       Icône::Information);
        else if (!lanceur.fn_OuvreAvecProgramme(programme, chemin, fn_SignaleÉchec(chemin, titre)))
            fn_Message(titre, fn_TexteÉchecProgramme(chemin), Icône::Avertissement);
    });
}
