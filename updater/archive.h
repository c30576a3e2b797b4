#pragma once
// Unpacking an update archive into the buffer folder with libzip. An entry that would land outside the
// folder (absolute path, drive, "..") or that is a link or a special file is refused; an encrypted
// entry asks for its password, an empty answer skips it.
#include <QString>
#include <QStringList>
#include <functional>

// Asks the password of an encrypted entry; empty = skip the entry.
using DemandeMotDePasse = std::function<QString(const QString& entrée)>;

struct RésultatExtraction {
    bool lisible = false;  // the archive could be read to its end
    QString erreur;  // why not
    QStringList refusées;  // history lines of the entries left out
    int extraites = 0;
    // The buffer could not receive the archive (errno: ENOSPC when the disk is full, also when the
    // entries would not fit in the free space); the archive itself is sound.
    int codeÉcriture = 0;
    // The entries would unpack to far more than the archive's own size: refused before unpacking.
    bool démesurée = false;
    bool annulée = false;
};

// True when a relative path (with "/" or "\") stays below its folder: not empty, no root or drive,
// no ".." part. `nettoyé` receives it with "/" separators and without "." parts.
bool fn_CheminRelatifSûr(const QString& chemin, QString* nettoyé = nullptr);

// Asked between two pieces of the work; false stops it.
using Continuer = std::function<bool()>;

// What the disk keeps free after unpacking: 8 MiB, or a twentieth of a smaller disk.
qint64 fn_MargeDisque(qint64 tailleDisque);
// An archive whose entries add up to more than this and to more than k_RapportMaxDécompression times
// its own size is refused before unpacking.
inline constexpr qint64 k_SeuilDémesure = 32LL * 1024 * 1024;
inline constexpr qint64 k_RapportMaxDécompression = 100;

// Empties the buffer folder, then unpacks the archive into it, once its entries are known to fit in
// the free space (less fn_MargeDisque) and not to be out of proportion with the archive. When the
// archive is damaged, cannot be written or is stopped, the buffer is emptied again, so that nothing of
// it can be installed.
RésultatExtraction Decompresse_Archive(const QString& tampon, const QString& archive,
                                       const DemandeMotDePasse& motDePasse = {}, const Continuer& continuer = {});
// Removes everything the buffer folder holds.
void Vide_Tampon(const QString& tampon);
