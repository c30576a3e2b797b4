/*
 * Unpacks a zip archive into a buffer folder and reports the outcome in a RésultatExtraction.
 * Decompresse_Archive empties the buffer, opens the archive, weighs the announced sizes against
 * the limits, then hands the entries one by one to fn_ExtraisEntrée, which checks name and type,
 * creates folders and has the bytes written by fn_ÉcrisEntrée. An entry that is refused or can't
 * be decrypted adds a line to `refusées` and the run goes on; damage, a failed write or a
 * cancellation stops it and empties the buffer again. `lisible` is set only when the loop reaches
 * the end.
 */
#include "updater/archive.h"

#include "updater/chemins_maj.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>

namespace {

QString fn_ErreurZip(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    QString texte;
    switch (code) {
        case ZIP_ER_NOZIP: texte = QStringLiteral("ce n'est pas une archive zip"); break;
        case ZIP_ER_INCONS: texte = QStringLiteral("archive incohérente"); break;
        case ZIP_ER_CRC: texte = QStringLiteral("contenu endommagé (contrôle CRC faux)"); break;
        case ZIP_ER_READ: texte = QStringLiteral("lecture impossible"); break;
        case ZIP_ER_OPEN: texte = QStringLiteral("ouverture impossible"); break;
        case ZIP_ER_NOENT: texte = QStringLiteral("archive absente"); break;
        case ZIP_ER_COMPNOTSUPP: texte = QStringLiteral("méthode de compression non prise en charge"); break;
        case ZIP_ER_WRONGPASSWD: texte = QStringLiteral("mot de passe faux"); break;
        case ZIP_ER_ENCRNOTSUPP: texte = QStringLiteral("chiffrement non pris en charge"); break;
        default: texte = QStringLiteral("archive endommagée (%1)").arg(QString::fromLocal8Bit(zip_error_strerror(&e)));
    }
    // The text of zip_error_strerror belongs to `e`, so it is copied into `texte` before this call
    // frees it.
    zip_error_fini(&e);
    return texte;
}

// Empties the folder but keeps the folder itself. A link to a directory also answers true to
// isDir(), so the isSymLink() test makes the link itself go, not the contents of its target.
void Vide_Dossier(const QString& dossier) {
    QDir d(dossier);
    for (const QFileInfo& i : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (i.isDir() && !i.isSymLink())
            QDir(i.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(i.absoluteFilePath());
    }
}

// The caller treats each outcome differently: ÉchecÉcriture carries an errno, Endommagée stops the
// run except for an encrypted entry, Annulée stops it without an error text.
enum class Lecture { Faite, Endommagée, ÉchecÉcriture, Annulée };

// What one entry's unpacking needs besides its file.
struct ContexteEntrée {
    // References only: the objects belong to Decompresse_Archive and its caller, and must outlive
    // the loop over the entries.
    const DemandeMotDePasse& motDePasse;
    const Continuer& continuer;
    RésultatExtraction& r;
};

// Writes one entry's bytes to its file, no more than the `taille` the archive announces; the mode keeps
// only the permission bits the archive gives. The file keeps the entry's time (`quand`, 0 when the
// archive gives none): without a date in the install script, it is the version's date. A failed write
// gives its errno in `code`.
Lecture fn_ÉcrisEntrée(zip_file_t* source, const QString& cible, mode_t mode, time_t quand, qint64 taille,
                       const Continuer& continuer, QString& erreur, int& code) {
    // An entry that repeats an earlier name replaces its file. Removing the old one first also
    // makes `mode` count, since open() applies it only to a file it creates. A folder at this
    // place is not removed, and open() then fails with EISDIR.
    QFile::remove(cible);
    const QByteArray chemin = QFile::encodeName(cible);
    const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        code = errno;
        erreur = QStringLiteral("écriture impossible de ") + fn_TexteJournal(cible);
        return Lecture::ÉchecÉcriture;
    }
    // Every failure once the file is open goes through here, so no partial file stays behind; only
    // the failed close() below does its own unlink, as the descriptor must not be closed twice.
    auto abandonne = [&](Lecture l) {
        ::close(fd);
        ::unlink(chemin.constData());
        return l;
    };
    QByteArray morceau(1 << 18, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        // Asked before each block of at most 256 KiB, so a cancellation takes effect in the middle
        // of a large entry. An empty `continuer` means the work can't be cancelled.
        if (continuer && !continuer()) return abandonne(Lecture::Annulée);
        const zip_int64_t n = zip_fread(source, morceau.data(), static_cast<zip_uint64_t>(morceau.size()));
        if (n < 0) {
            erreur = fn_ErreurZip(zip_error_code_zip(zip_file_get_error(source)));
            return abandonne(Lecture::Endommagée);
        }
        if (n == 0) break;
        total += n;
        // Checked before the block is written, so the file never grows past the announced size. A
        // negative `taille` means none was announced and turns the check off.
        if (taille >= 0 && total > taille) {
            erreur = QStringLiteral("plus d'octets que l'archive n'en annonce");
            return abandonne(Lecture::Endommagée);
        }
        // write() may take only part of the block: `fait` moves on by what was accepted and the
        // rest is offered again. An interrupted call is retried; a write of zero bytes counts as a
        // full disk, which also keeps the loop from turning forever.
        for (zip_int64_t fait = 0; fait < n;) {
            const ssize_t w = ::write(fd, morceau.constData() + fait, static_cast<size_t>(n - fait));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                code = w < 0 ? errno : ENOSPC;
                erreur = QStringLiteral("écriture impossible de ") + fn_TexteJournal(cible);
                return abandonne(Lecture::ÉchecÉcriture);
            }
            fait += w;
        }
    }
    // Set after the last write, which would otherwise move the modification time to now.
    // UTIME_OMIT leaves the access time alone.
    if (quand > 0) {
        const timespec temps[2] = {{0, UTIME_OMIT}, {quand, 0}};
        ::futimens(fd, temps);
    }
    // Some file systems report a write error only at close, so the entry counts as written only if
    // this succeeds.
    if (::close(fd) != 0) {
        code = errno;
        erreur = QStringLiteral("écriture impossible de ") + fn_TexteJournal(cible);
        ::unlink(chemin.constData());
        return Lecture::ÉchecÉcriture;
    }
    return Lecture::Faite;
}

// The Unix mode the archive gives an entry, 0 when it gives none.
mode_t fn_ModeUnix(zip_t* z, zip_uint64_t i) {
    zip_uint8_t système = 0;
    zip_uint32_t attributs = 0;
    zip_file_get_external_attributes(z, i, 0, &système, &attributs);
    // Archives made on Unix keep the mode in the upper 16 bits: 0x81A40000 gives 0100644, a
    // regular file with rw-r--r--.
    return système == ZIP_OPSYS_UNIX ? static_cast<mode_t>(attributs >> 16) : 0;
}

// libzip marks in `valid` the fields it has filled, so the method is read only when its bit is
// set.
bool fn_Chiffrée(const zip_stat_t& st) {
    return (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
}

// Opens an entry for reading, with its password when it is encrypted. Null with `endommagée` false
// when the entry is left out (its history line added), null with `endommagée` true when the archive
// cannot be read on.
zip_file_t* fn_OuvreEntrée(zip_t* z, zip_uint64_t i, const zip_stat_t& st, const QString& nom,
                           const DemandeMotDePasse& motDePasse, RésultatExtraction& r, bool& endommagée) {
    endommagée = false;
    zip_file_t* f = nullptr;
    if (fn_Chiffrée(st)) {
        // No callback and an empty answer are the same thing: the entry is left out and the
        // archive goes on.
        const QString mdp = motDePasse ? motDePasse(nom) : QString();
        if (mdp.isEmpty()) {
            r.refusées << QStringLiteral("> Entrée chiffrée laissée de côté (pas de mot de passe) : ") +
                              fn_TexteJournal(nom);
            return nullptr;
        }
        f = zip_fopen_index_encrypted(z, i, 0, mdp.toUtf8().constData());
    } else {
        f = zip_fopen_index(z, i, 0);
    }
    if (f) return f;
    // With no file handle to ask, the reason for the failed opening is read from the archive. A
    // password or encryption problem concerns this entry alone; any other error ends the run.
    const int e = zip_error_code_zip(zip_get_error(z));
    if (e == ZIP_ER_WRONGPASSWD || e == ZIP_ER_ENCRNOTSUPP) {
        r.refusées << QStringLiteral("> Entrée chiffrée laissée de côté (") + fn_ErreurZip(e) + QStringLiteral(") : ") +
                          fn_TexteJournal(nom);
        return nullptr;
    }
    r.erreur = fn_ErreurZip(e) + QStringLiteral(" : ") + fn_TexteJournal(nom);
    endommagée = true;
    return nullptr;
}

// Unpacks entry `i` below `base`, or leaves it out with a history line. False when the archive is
// damaged (`r.erreur` says why).
bool fn_ExtraisEntrée(zip_t* z, zip_uint64_t i, const QString& base, const ContexteEntrée& contexte) {
    RésultatExtraction& r = contexte.r;
    // The name comes back as UTF-8 whatever its encoding in the archive. A null name becomes an
    // empty one, which the path check below refuses.
    const char* brut = zip_get_name(z, i, ZIP_FL_ENC_GUESS);
    const QString nom = brut ? QString::fromUtf8(brut) : QString();
    QString relatif;
    if (!fn_CheminRelatifSûr(nom, &relatif)) {
        r.refusées << QStringLiteral("> Entrée refusée car elle sortirait du dossier : ") + fn_TexteJournal(nom);
        return true;
    }
    const mode_t modeUnix = fn_ModeUnix(z, i);
    const mode_t type = modeUnix & S_IFMT;
    // Type 0 means the archive gives no Unix type; the entry is then a folder or a file according
    // to its final slash. Refusing links keeps a later entry from being written through one to a
    // place outside the buffer.
    if (type == S_IFLNK || (type != 0 && type != S_IFREG && type != S_IFDIR)) {
        r.refusées << QStringLiteral("> Entrée refusée car c'est un lien ou un fichier spécial : ") +
                          fn_TexteJournal(nom);
        return true;
    }
    const QString cible = base + (relatif.endsWith(u'/') ? relatif.chopped(1) : relatif);
    // For "a/b/" the folder to create is the target itself; for "a/b.txt" it is "a", since an
    // archive need not list a folder before its files.
    const QString dossier = relatif.endsWith(u'/') || type == S_IFDIR ? cible : QFileInfo(cible).absolutePath();
    // mkpath() returns only a bool, so errno is cleared to tell a system error from a stale value.
    // ENOTDIR, EEXIST or no code leave `codeÉcriture` at 0: the archive's own names clash, the
    // disk is not to blame.
    errno = 0;
    if (!QDir().mkpath(dossier)) {
        r.codeÉcriture = errno == ENOTDIR || errno == EEXIST || errno == 0 ? 0 : errno;
        r.erreur = QStringLiteral("création impossible du dossier ") + fn_TexteJournal(dossier);
        return false;
    }
    // A folder entry ends here and is not counted in `extraites`.
    if (dossier == cible) return true;
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat_index(z, i, 0, &st);
    bool endommagée = false;
    zip_file_t* f = fn_OuvreEntrée(z, i, st, nom, contexte.motDePasse, r, endommagée);
    // An entry left out returns true so that the loop goes on; only a damaged archive returns
    // false.
    if (!f) return !endommagée;
    // Permissions from the archive, without set-id bits; readable and writable by the owner.
    const mode_t mode = modeUnix ? ((modeUnix & 0777) | 0600) : 0644;
    QString erreur;
    int code = 0;
    const Lecture l = fn_ÉcrisEntrée(f, cible, mode, (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0,
                                     (st.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(st.size) : -1, contexte.continuer,
                                     erreur, code);
    zip_fclose(f);
    if (l == Lecture::Faite) {
        ++r.extraites;
    } else if (l == Lecture::ÉchecÉcriture) {
        // Two entries that want the same place as a file and as a folder make a broken archive; any
        // other failure is the disk's.
        r.codeÉcriture = code == EISDIR || code == ENOTDIR ? 0 : code;
        r.erreur = erreur + QStringLiteral(" : ") + fn_TexteJournal(nom);
        return false;
    } else if (l == Lecture::Annulée) {
        r.annulée = true;
        return false;
    } else if (fn_Chiffrée(st)) {
        // A wrong password of the old zip encryption only shows at the end of the entry.
        r.refusées << QStringLiteral("> Entrée chiffrée laissée de côté (") + erreur + QStringLiteral(") : ") +
                          fn_TexteJournal(nom);
    } else {
        r.erreur = erreur + QStringLiteral(" : ") + fn_TexteJournal(nom);
        return false;
    }
    return true;
}

// Megabytes rounded up: 1 byte gives 1, 1'000'000 gives 1, 1'000'001 gives 2.
QString fn_Mo(qint64 octets) { return QString::number((octets + 999'999) / 1'000'000); }

// The entries' announced sizes against the free space of the buffer's disk and the archive's own size.
bool fn_TailleAdmise(zip_t* z, zip_int64_t nb, const QString& tampon, qint64 tailleArchive, RésultatExtraction& r) {
    qint64 total = 0;
    for (zip_int64_t i = 0; i < nb; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // Entries without an announced size count for nothing here. The cap at 2^50 bytes keeps a
        // huge unsigned size from turning negative in the conversion.
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            total += static_cast<qint64>(std::min<zip_uint64_t>(st.size, 1ULL << 50));
    }
    // Both limits must be passed: a small total is accepted whatever its ratio. An archive size of
    // 0 counts as 1, so the product is never zero.
    if (total > k_SeuilDémesure && total > k_RapportMaxDécompression * std::max<qint64>(tailleArchive, 1)) {
        r.démesurée = true;
        r.erreur = QStringLiteral("son contenu ferait %1 Mo une fois décompressé, pour une archive de %2 Mo")
                       .arg(fn_Mo(total), fn_Mo(tailleArchive));
        return false;
    }
    struct statvfs disque {};
    // When the free space can't be known the archive is accepted, and a full disk then shows up as
    // a failed write.
    if (::statvfs(QFile::encodeName(tampon).constData(), &disque) != 0) return true;
    // f_bavail counts the blocks open to ordinary users, without those reserved for root.
    const qint64 libre = static_cast<qint64>(disque.f_bavail) * static_cast<qint64>(disque.f_frsize);
    const qint64 marge = fn_MargeDisque(static_cast<qint64>(disque.f_blocks) * static_cast<qint64>(disque.f_frsize));
    if (total + marge <= libre) return true;
    // The same code as a write on a full disk, so the caller sees one cause for both.
    r.codeÉcriture = ENOSPC;
    r.erreur =
        QStringLiteral("il faut %1 Mo pour la décompresser, %2 Mo sont libres").arg(fn_Mo(total + marge), fn_Mo(libre));
    return false;
}

}  // namespace

// Accepts only a path that stays below its base folder, and writes it to `nettoyé` with plain
// slashes: "a\b/./c" gives "a/b/c", while "../x", "/x" and "C:\x" are refused. On refusal
// `nettoyé` is left untouched.
bool fn_CheminRelatifSûr(const QString& chemin, QString* nettoyé) {
    QString c = chemin;
    c.replace(u'\\', u'/');
    static const QRegularExpression lecteur(QStringLiteral("^[A-Za-z]:"));
    if (c.trimmed().isEmpty() || c.startsWith(u'/') || lecteur.match(c).hasMatch()) return false;
    QStringList parties;
    for (const QString& p : c.split(u'/', Qt::SkipEmptyParts)) {
        // Refused even where it would stay inside, as in "a/../b".
        if (p == QStringLiteral("..")) return false;
        if (p == u'.') continue;
        // A drive stays a drive after "./" ("./C:/x").
        if (parties.isEmpty() && lecteur.match(p).hasMatch()) return false;
        for (QChar ch : p)
            if (ch.unicode() < 0x20) return false;
        parties.append(p);
    }
    if (parties.isEmpty()) return false;
    // The final slash is kept because fn_ExtraisEntrée recognises a folder by it.
    if (nettoyé) *nettoyé = parties.join(u'/') + (c.endsWith(u'/') ? QStringLiteral("/") : QString());
    return true;
}

// A twentieth of the disk, at most 8 MiB: a 100 MiB disk keeps 5 MiB free, and from 160 MiB up the
// margin stays at 8 MiB.
qint64 fn_MargeDisque(qint64 tailleDisque) { return std::min<qint64>(8LL * 1024 * 1024, tailleDisque / 20); }

void Vide_Tampon(const QString& tampon) { Vide_Dossier(tampon); }

RésultatExtraction Decompresse_Archive(const QString& tampon, const QString& archive,
                                       const DemandeMotDePasse& motDePasse, const Continuer& continuer) {
    RésultatExtraction r;
    QDir().mkpath(tampon);
    Vide_Dossier(tampon);
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's headers at opening, so an inconsistent one
    // fails here before anything is unpacked.
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        r.erreur = fn_ErreurZip(code);
        return r;
    }
    const zip_int64_t nb = zip_get_num_entries(z, 0);
    if (!fn_TailleAdmise(z, nb, tampon, QFileInfo(archive).size(), r)) {
        // Closes the archive without writing anything back to it.
        zip_discard(z);
        return r;
    }
    const QString base = QDir(tampon).absolutePath() + u'/';
    const ContexteEntrée contexte{motDePasse, continuer, r};
    bool arrêtée = false;
    for (zip_int64_t i = 0; i < nb && !arrêtée; ++i)
        arrêtée = !fn_ExtraisEntrée(z, static_cast<zip_uint64_t>(i), base, contexte);
    zip_discard(z);
    // A buffer filled halfway must not pass for a complete version, so it is emptied; `r` keeps
    // the reason and the lines already in `refusées`.
    if (arrêtée) {
        Vide_Dossier(tampon);
        return r;
    }
    r.lisible = true;
    return r;
}
