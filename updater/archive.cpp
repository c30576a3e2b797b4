#include "updater/archive.h"

#include "updater/chemins_maj.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
    zip_error_fini(&e);
    return texte;
}

void Vide_Dossier(const QString& dossier) {
    QDir d(dossier);
    for (const QFileInfo& i : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (i.isDir() && !i.isSymLink())
            QDir(i.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(i.absoluteFilePath());
    }
}

enum class Lecture { Faite, Refusée, Endommagée };

// Writes one entry's bytes to its file; the mode keeps only the permission bits the archive gives.
// The file keeps the entry's time (`quand`, 0 when the archive gives none): without a date in the
// install script, it is the version's date.
Lecture fn_ÉcrisEntrée(zip_file_t* source, const QString& cible, mode_t mode, time_t quand, QString& erreur) {
    QFile::remove(cible);
    const QByteArray chemin = QFile::encodeName(cible);
    const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        erreur = QStringLiteral("écriture impossible de ") + fn_TexteJournal(cible);
        return Lecture::Refusée;
    }
    QByteArray morceau(1 << 18, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const zip_int64_t n = zip_fread(source, morceau.data(), static_cast<zip_uint64_t>(morceau.size()));
        if (n < 0) {
            erreur = fn_ErreurZip(zip_error_code_zip(zip_file_get_error(source)));
            ::close(fd);
            ::unlink(chemin.constData());
            return Lecture::Endommagée;
        }
        if (n == 0) break;
        zip_int64_t fait = 0;
        while (fait < n) {
            const ssize_t w = ::write(fd, morceau.constData() + fait, static_cast<size_t>(n - fait));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            fait += w;
        }
        if (!ok) break;
    }
    if (ok && quand > 0) {
        const timespec temps[2] = {{0, UTIME_OMIT}, {quand, 0}};
        ::futimens(fd, temps);
    }
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        erreur = QStringLiteral("écriture impossible de ") + fn_TexteJournal(cible);
        ::unlink(chemin.constData());
        return Lecture::Endommagée;
    }
    return Lecture::Faite;
}

// The Unix mode the archive gives an entry, 0 when it gives none.
mode_t fn_ModeUnix(zip_t* z, zip_uint64_t i) {
    zip_uint8_t système = 0;
    zip_uint32_t attributs = 0;
    zip_file_get_external_attributes(z, i, 0, &système, &attributs);
    return système == ZIP_OPSYS_UNIX ? static_cast<mode_t>(attributs >> 16) : 0;
}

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
bool fn_ExtraisEntrée(zip_t* z, zip_uint64_t i, const QString& base, const DemandeMotDePasse& motDePasse,
                      RésultatExtraction& r) {
    const char* brut = zip_get_name(z, i, ZIP_FL_ENC_GUESS);
    const QString nom = brut ? QString::fromUtf8(brut) : QString();
    QString relatif;
    if (!fn_CheminRelatifSûr(nom, &relatif)) {
        r.refusées << QStringLiteral("> Entrée refusée car elle sortirait du dossier : ") + fn_TexteJournal(nom);
        return true;
    }
    const mode_t modeUnix = fn_ModeUnix(z, i);
    const mode_t type = modeUnix & S_IFMT;
    if (type == S_IFLNK || (type != 0 && type != S_IFREG && type != S_IFDIR)) {
        r.refusées << QStringLiteral("> Entrée refusée car c'est un lien ou un fichier spécial : ") +
                          fn_TexteJournal(nom);
        return true;
    }
    const QString cible = base + (relatif.endsWith(u'/') ? relatif.chopped(1) : relatif);
    if (relatif.endsWith(u'/') || type == S_IFDIR) {
        QDir().mkpath(cible);
        return true;
    }
    QDir().mkpath(QFileInfo(cible).absolutePath());
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat_index(z, i, 0, &st);
    bool endommagée = false;
    zip_file_t* f = fn_OuvreEntrée(z, i, st, nom, motDePasse, r, endommagée);
    if (!f) return !endommagée;
    // Permissions from the archive, without set-id bits; readable and writable by the owner.
    const mode_t mode = modeUnix ? ((modeUnix & 0777) | 0600) : 0644;
    QString erreur;
    const Lecture l = fn_ÉcrisEntrée(f, cible, mode, (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0, erreur);
    zip_fclose(f);
    if (l == Lecture::Faite) {
        ++r.extraites;
    } else if (l == Lecture::Refusée) {
        r.refusées << QStringLiteral("> Entrée non extraite (") + erreur + QStringLiteral(") : ") +
                          fn_TexteJournal(nom);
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

}  // namespace

bool fn_CheminRelatifSûr(const QString& chemin, QString* nettoyé) {
    QString c = chemin;
    c.replace(u'\\', u'/');
    static const QRegularExpression lecteur(QStringLiteral("^[A-Za-z]:"));
    if (c.trimmed().isEmpty() || c.startsWith(u'/') || lecteur.match(c).hasMatch()) return false;
    QStringList parties;
    for (const QString& p : c.split(u'/', Qt::SkipEmptyParts)) {
        if (p == QStringLiteral("..")) return false;
        if (p == u'.') continue;
        // A drive stays a drive after "./" ("./C:/x").
        if (parties.isEmpty() && lecteur.match(p).hasMatch()) return false;
        for (QChar ch : p)
            if (ch.unicode() < 0x20) return false;
        parties.append(p);
    }
    if (parties.isEmpty()) return false;
    if (nettoyé) *nettoyé = parties.join(u'/') + (c.endsWith(u'/') ? QStringLiteral("/") : QString());
    return true;
}

RésultatExtraction Decompresse_Archive(const QString& tampon, const QString& archive,
                                       const DemandeMotDePasse& motDePasse) {
    RésultatExtraction r;
    QDir().mkpath(tampon);
    Vide_Dossier(tampon);
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        r.erreur = fn_ErreurZip(code);
        return r;
    }
    const QString base = QDir(tampon).absolutePath() + u'/';
    const zip_int64_t nb = zip_get_num_entries(z, 0);
    bool endommagée = false;
    for (zip_int64_t i = 0; i < nb && !endommagée; ++i)
        endommagée = !fn_ExtraisEntrée(z, static_cast<zip_uint64_t>(i), base, motDePasse, r);
    zip_discard(z);
    if (endommagée) {
        Vide_Dossier(tampon);
        return r;
    }
    r.lisible = true;
    return r;
}
