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
};

// True when a relative path (with "/" or "\") stays below its folder: not empty, no root or drive,
// no ".." part. `nettoyé` receives it with "/" separators and without "." parts.
bool fn_CheminRelatifSûr(const QString& chemin, QString* nettoyé = nullptr);

// Empties the buffer folder, then unpacks the archive into it. When the archive is damaged the
// buffer is emptied again, so that nothing of it can be installed.
RésultatExtraction Decompresse_Archive(const QString& tampon, const QString& archive,
                                       const DemandeMotDePasse& motDePasse = {});
