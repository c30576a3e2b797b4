// The updater against a local FTP server: downloading a 50 MB archive, next to the curl command on the
// same server in the same run; checking its minisign signature; unpacking and installing an archive of
// 500 files with its install script.
#include "common/installation.h"
#include "common/texte.h"
#include "updater/chemins_maj.h"
#include "updater/ftp.h"
#include "updater/installeur.h"
#include "updater/signature.h"
#include "updater/telechargement.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Decimal megabytes, so the size is not a whole number of the 1 MiB blocks that Prépare writes.
// The same constant is the size fn_Récupère is told to expect and the base of the throughput
// figures.
constexpr qint64 k_Taille = 50LL * 1000 * 1000;
const QString k_Utilisateur = QStringLiteral("lecteur");
const QString k_MotDePasse = QStringLiteral("Banc-d-essai-1");

// State shared by the benchmarks through g_Banc: Prépare fills it, main deletes it after the last
// run. The archive lies in the folder the server publishes, while both key files stay outside that
// folder.
struct Banc {
    QTemporaryDir dossier;
    QProcess serveur;
    int port = 0;
    QString archive, cléPublique, cléSecrète;
};
Banc* g_Banc = nullptr;

// Runs a command to its end and returns true only for a normal exit with code 0, so a program that
// cannot start or runs past 120 s counts as failed. The null input gives end of file to a command
// that would otherwise wait for an answer.
bool fn_Lance(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(programme, arguments);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Builds the bench in a fixed order: archive, key pair, signature, then the server, whose port is
// known only once it has printed it. The first step that fails returns false, and main then runs
// no benchmark.
bool Prépare() {
    g_Banc = new Banc;
    Banc& b = *g_Banc;
    const QString distant = b.dossier.filePath(QStringLiteral("distant"));
    QDir().mkpath(distant);
    b.archive = distant + QStringLiteral("/E-50Mo.zip");
    {
        // The enclosing block ends the life of f, which flushes and closes the archive before
        // minisign reads it.
        QFile f(b.archive);
        if (!f.open(QIODevice::WriteOnly)) return false;
        QByteArray bloc(1 << 20, Qt::Uninitialized);
        // The counter advances by whole blocks and std::min cuts the last one: 47 full blocks make
        // 49,283,072 bytes, and the 48th turn writes the remaining 716,928.
        for (qint64 écrit = 0; écrit < k_Taille; écrit += bloc.size()) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bloc.data()), bloc.size() / 4);
            f.write(bloc.constData(), std::min<qint64>(bloc.size(), k_Taille - écrit));
        }
    }
    const QString pub = b.dossier.filePath(QStringLiteral("cle.pub"));
    b.cléSecrète = b.dossier.filePath(QStringLiteral("cle.key"));
    // With -W the secret key has no password, so the later -S calls can sign unattended. Each
    // signature is written beside its archive, with .minisig added to the name.
    if (!fn_Lance(QStringLiteral("minisign"), {QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"), pub,
                                               QStringLiteral("-s"), b.cléSecrète}) ||
        !fn_Lance(QStringLiteral("minisign"),
                  {QStringLiteral("-S"), QStringLiteral("-s"), b.cléSecrète, QStringLiteral("-m"), b.archive}))
        return false;
    QFile p(pub);
    if (!p.open(QIODevice::ReadOnly)) return false;
    // The first line of a minisign public key file is a comment and the second holds the key.
    // value(1) yields an empty string if that line is absent.
    b.cléPublique = QString::fromLatin1(p.readAll().split('\n').value(1)).trimmed();

    b.serveur.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    b.serveur.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(QUINOLA_SERVEUR_FTP), QStringLiteral("--racine"), distant,
                     QStringLiteral("--utilisateur"), k_Utilisateur, QStringLiteral("--mot-de-passe"), k_MotDePasse});
    // Output may arrive in pieces, so it is gathered until a full line is there. The second word
    // of that line is the port; if it is absent or not a number, toInt gives 0 and Prépare fails.
    QByteArray sortie;
    while (!sortie.contains('\n')) {
        if (!b.serveur.waitForReadyRead(20000)) return false;
        sortie += b.serveur.readAllStandardOutput();
    }
    b.port = sortie.trimmed().split(' ').value(1).toInt();
    return b.port > 0;
}

void BM_TéléchargementRenouvo(benchmark::State& état) {
    const QString cible = g_Banc->dossier.filePath(QStringLiteral("recu.zip"));
    for (auto _ : état) {
        // A new session each turn, so connecting and logging in are timed with the transfer, as
        // they are for the curl command.
        ParamètresFTP p;
        p.hôte = QStringLiteral("127.0.0.1:%1").arg(g_Banc->port);
        p.utilisateur = k_Utilisateur;
        p.motDePasse = k_MotDePasse;
        SessionFTP s(p);
        if (!s.fn_Ouvre() || !s.fn_Connecte() || !s.fn_Récupère(QStringLiteral("E-50Mo.zip"), cible, k_Taille))
            état.SkipWithError("téléchargement impossible");
    }
    état.SetBytesProcessed(état.iterations() * k_Taille);
}

// The curl command, then the file synced to the disk as the updater does before it keeps a download.
void BM_TéléchargementCommandeCurl(benchmark::State& état) {
    const QString cible = g_Banc->dossier.filePath(QStringLiteral("recu_curl.zip"));
    for (auto _ : état) {
        if (!fn_Lance(QStringLiteral("curl"),
                      {QStringLiteral("-s"), QStringLiteral("-u"), k_Utilisateur + u':' + k_MotDePasse,
                       QStringLiteral("ftp://127.0.0.1:%1/E-50Mo.zip").arg(g_Banc->port), QStringLiteral("-o"), cible}))
            état.SkipWithError("curl a échoué");
        // fsync acts on the file, not on the writes of one descriptor, so a read-only descriptor
        // opened here also flushes what the curl process wrote.
        const int fd = ::open(QFile::encodeName(cible).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) état.SkipWithError("fsync impossible");
        if (fd >= 0) ::close(fd);
    }
    état.SetBytesProcessed(état.iterations() * k_Taille);
}

void BM_VérificationSignature(benchmark::State& état) {
    for (auto _ : état) {
        if (fn_VérifieSignature(g_Banc->archive, g_Banc->cléPublique).état != ÉtatSignature::Valide)
            état.SkipWithError("signature refusée");
    }
    état.SetBytesProcessed(état.iterations() * k_Taille);
}

// An archive of 500 files of 4 KB in 10 folders, with the script that installs them all.
bool Fais_Archive500(const QString& chemin) {
    int erreur = 0;
    zip_t* z = zip_open(QFile::encodeName(chemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erreur);
    if (!z) return false;
    // Owns the contents until zip_close: with a last argument of 0, zip_source_buffer neither
    // copies nor frees the bytes, and libzip reads them only when the archive is closed. The list
    // may grow meanwhile, since moving a QByteArray leaves its data in place.
    QList<QByteArray> gardés;
    QString script = QStringLiteral("[DATE]Banc") + QChar(0xAC) + QStringLiteral("[NOMBRE]500") + CRLF;
    for (int i = 0; i < 500; ++i) {
        const QString nom = QStringLiteral("f%1.dat").arg(i, 3, 10, QChar(u'0'));
        const QString dossier = QStringLiteral("d%1\\").arg(i % 10);
        script += QStringLiteral("[FICHIER]") + nom + QChar(0xAC) + QStringLiteral("[CHEMIN]") + dossier + QChar(0xAC) +
                  QStringLiteral("[DATE]99999") + CRLF;
        gardés.append(QByteArray(4096, static_cast<char>('a' + i % 26)));
        zip_source_t* s = zip_source_buffer(z, gardés.last().constData(), gardés.last().size(), 0);
        zip_file_add(z, nom.toUtf8().constData(), s, ZIP_FL_OVERWRITE);
    }
    gardés.append(fn_EncodeAnsi(script));
    zip_file_add(z, "Script_Installation.txt", zip_source_buffer(z, gardés.last().constData(), gardés.last().size(), 0),
                 ZIP_FL_OVERWRITE);
    return zip_close(z) == 0;
}

void BM_ExtractionEtInstallation500(benchmark::State& état) {
    QTemporaryDir programme;
    // Points the global update paths into the temporary folder, so it must come before G_CheminMAJ
    // or G_CheminTampon is used.
    Calcule_CheminsMAJ(programme.path());
    QDir().mkpath(G_CheminTampon);
    const QString archive = G_CheminMAJ + QStringLiteral("E-500.zip");
    if (!Fais_Archive500(archive) ||
        !fn_Lance(QStringLiteral("minisign"),
                  {QStringLiteral("-S"), QStringLiteral("-s"), g_Banc->cléSecrète, QStringLiteral("-m"), archive})) {
        état.SkipWithError("archive impossible");
        return;
    }
    RéglagesMAJ r;
    r.cléPublique = g_Banc->cléPublique;
    for (auto _ : état) {
        état.PauseTiming();
        // Undoes the previous turn outside the timing. With d0 to d9 removed, the check on
        // d9/f499.dat, the last file of the script, passes only if this turn installed it.
        QFile::remove(G_CheminMAJ + QStringLiteral("MAJ_Installees.dat"));
        for (int d = 0; d < 10; ++d) QDir(G_CheminProgramme + QStringLiteral("d%1").arg(d)).removeRecursively();
        état.ResumeTiming();
        const ListesInstallation l = Installe_MisesAJour(G_CheminMAJ, r);
        if (!l.refusées.isEmpty() || !QFile::exists(G_CheminProgramme + QStringLiteral("d9/f499.dat")))
            état.SkipWithError("installation incomplète");
    }
}

// The floor for the one above: a loop that writes 500 files of 4 KB, each beside its name, synced and
// renamed in place.
void BM_Plancher500FichiersDurables(benchmark::State& état) {
    QTemporaryDir dossier;
    const QByteArray base = QFile::encodeName(dossier.path());
    const QByteArray octets(4096, 'a');
    for (auto _ : état) {
        for (int i = 0; i < 500; ++i) {
            const QByteArray nom = base + "/f" + QByteArray::number(i);
            const int fd = ::open((nom + ".~").constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            bool ok = ::write(fd, octets.constData(), octets.size()) == octets.size() && ::fsync(fd) == 0;
            // close comes first in the condition so that it runs even after a failed write. The
            // rename comes after fsync, so the final name does not appear before its contents are
            // on the disk.
            ok = ::close(fd) == 0 && ok && ::rename((nom + ".~").constData(), nom.constData()) == 0;
            if (!ok) état.SkipWithError("écriture impossible");
        }
    }
}

// A listing of 35 000 names, every one already received: the search reads it and queues nothing.
void BM_Liste35000Noms(benchmark::State& état) {
    QTemporaryDir dossier;
    Calcule_CheminsMAJ(dossier.path());
    QDir().mkpath(G_CheminMAJ);
    QByteArray liste;
    QStringList reçus;
    for (int i = 0; i < 35000; ++i) {
        const QString nom = QStringLiteral("E-%1.zip").arg(i, 6, 10, QChar(u'0'));
        // One line in the style of an FTP MLSD reply: the facts, a space, then the name, such as
        // E-000042.zip.
        liste += "type=file;size=1000; " + nom.toUtf8() + "\r\n";
        reçus << nom;
    }
    const QString fichierListe = dossier.filePath(QStringLiteral("liste.txt"));
    QFile f(fichierListe);
    if (!f.open(QIODevice::WriteOnly) || f.write(liste) != liste.size()) return état.SkipWithError("liste");
    // Closed before the server starts, so that the whole list is on file when the server opens it.
    f.close();
    fn_ÉcrisLignes(G_CheminMAJ + QStringLiteral("MAJ_Telechargees.dat"), reçus);
    QProcess serveur;
    serveur.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(QUINOLA_SERVEUR_LENT), QStringLiteral("--liste"), fichierListe});
    QByteArray sortie;
    while (!sortie.contains('\n') && serveur.waitForReadyRead(20000)) sortie += serveur.readAllStandardOutput();
    const int port = sortie.trimmed().split(' ').value(1).toInt();
    const Script réglages =
        fn_RéglagesTéléchargement(QStringLiteral("[HOTE]127.0.0.1:%1\r\n[UTILISATEUR]u\r\n[MOT_PASSE]p\r\n").arg(port));
    for (auto _ : état) {
        // A new object each turn, so the Liste_MAJ checked below comes from this search alone.
        Téléchargement t(réglages, RéglagesMAJ{});
        t.Télécharge({});
        if (!t.Liste_MAJ.isEmpty()) état.SkipWithError("des noms reçus ont été demandés de nouveau");
    }
    serveur.kill();
    serveur.waitForFinished(5000);
}

// Real time is used because much of the work is done by the server or by curl, whose processor
// time is not counted in this process.
BENCHMARK(BM_TéléchargementRenouvo)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();
BENCHMARK(BM_TéléchargementCommandeCurl)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();
BENCHMARK(BM_VérificationSignature)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractionEtInstallation500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Plancher500FichiersDurables)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Liste35000Noms)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // The application object must exist before Prépare creates a QProcess, and it must outlive
    // g_Banc.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!Prépare()) {
        std::fputs("Banc impossible : python3-pyftpdlib, minisign et curl sont nécessaires.\n", stderr);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    g_Banc->serveur.kill();
    // Waits for the server to end before delete removes the QProcess and the temporary folder it
    // serves.
    g_Banc->serveur.waitForFinished(5000);
    delete g_Banc;
    return 0;
}
