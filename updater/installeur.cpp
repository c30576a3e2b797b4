#include "updater/installeur.h"

#include "common/fichiers.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/lanceur.h"
#include "common/messages.h"
#include "common/script.h"
#include "common/texte.h"
#include "updater/chemins_maj.h"
#include "updater/script_maj.h"
#include "updater/signature.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const QString k_Script = QStringLiteral("Script_Installation.txt");
const QString k_TitreProblème = QStringLiteral("Problème !");
const QString k_TitreLanceur = QStringLiteral("Brivo - Problème");

QString fn_DescriptionErreur(int code) {
    switch (code) {
        case ENOSPC: return QStringLiteral("Espace disque insuffisant");
        case EACCES:
        case EPERM: return QStringLiteral("Accès refusé");
        case EROFS: return QStringLiteral("Disque en lecture seule");
        case ENOENT: return QStringLiteral("Fichier ou dossier introuvable");
        case ENOTDIR: return QStringLiteral("Un élément du chemin n'est pas un dossier");
        case EISDIR: return QStringLiteral("La cible est un dossier");
        case EEXIST: return QStringLiteral("Un fichier de ce nom existe déjà");
        case EBUSY:
        case ETXTBSY: return QStringLiteral("Fichier en cours d'utilisation");
        case EIO: return QStringLiteral("Erreur de lecture ou d'écriture sur le disque");
        case EDQUOT: return QStringLiteral("Quota de disque dépassé");
        default: return QString::fromLocal8Bit(std::strerror(code));
    }
}

QString fn_Support(const RéglagesMAJ& r) {
    return r.adresseSupport.isEmpty() ? QStringLiteral("l'assistance de l'éditeur") : r.adresseSupport;
}

void Écris_HistoriqueEnAttente(bool enPlace = false);

void Signale_Erreur(const QString& titre, const QString& début, int code, const RéglagesMAJ& r) {
    Écris_HistoriqueEnAttente();  // the history opens with the lines that lead to the failure
    fn_Message(titre,
               début + QString::number(code) + u' ' + fn_DescriptionErreur(code) + CRLF +
                   QStringLiteral("L'historique va s'ouvrir. Vous pouvez l'envoyer à ") + fn_Support(r),
               Icône::Erreur);
    Lance_Document(fn_HistoriqueInstallation(), k_TitreLanceur);
}

QString fn_Canonique(QString chemin) {
    // The deepest part of the path that exists, resolved, followed by the parts still to create.
    QString reste;
    while (!chemin.isEmpty() && !QFileInfo::exists(chemin)) {
        const qsizetype p = chemin.lastIndexOf(u'/', chemin.endsWith(u'/') ? -2 : -1);
        if (p < 0) return {};
        reste = chemin.mid(p) + reste;
        chemin = chemin.left(p);
        if (chemin.isEmpty()) chemin = QStringLiteral("/");
    }
    const QString canonique = QFileInfo(chemin).canonicalFilePath();
    return canonique.isEmpty() ? QString() : canonique + reste;
}

void Refuse_Chemin(const QString& valeur) {
    Ecris_Historique(QStringLiteral("> Chemin refusé car il sort du dossier d'installation : ") +
                     fn_TexteJournal(valeur));
}

// One change of the archive being installed, made on the disk only once every copy of the archive is
// ready beside its target.
struct Changement {
    enum Genre { Copie, Suppression } genre = Copie;
    QString source;  // of a copy, for the history
    QByteArray cible;
    QByteArray provisoire;  // the copy, synced beside its target
    QByteArray sauvegarde;  // the old file, kept under a temporary name until the archive is in place
    QStringList réussite;  // the history lines once done
    bool fait = false;
};

// The archive being installed: its history, written in one go once its fate is known (the lines that
// tell a change succeeded wait for it), its changes, the folders it made.
struct ArchiveEnCours {
    struct Morceau {
        QStringList lignes;
        int changement = -1;  // the lines of that change's success go here
    };
    QList<Morceau> morceaux{Morceau{}};
    QList<Changement> changements;
    QStringList dossiersCréés;  // deepest first
    int code = 0;  // errno of the first failure: nothing of the archive stays
    bool échec = false;
};
ArchiveEnCours* g_EnCours = nullptr;

// The history lines of the archive so far go to the disk (before a message opens the history); the
// lines of its changes' success only once the archive is in place.
void Écris_HistoriqueEnAttente(bool enPlace) {
    if (!g_EnCours) return;
    QStringList lignes;
    for (const ArchiveEnCours::Morceau& m : g_EnCours->morceaux) {
        lignes += m.lignes;
        if (enPlace && m.changement >= 0 && g_EnCours->changements[m.changement].fait)
            lignes += g_EnCours->changements[m.changement].réussite;
    }
    g_EnCours->morceaux = {ArchiveEnCours::Morceau{}};
    for (Changement& c : g_EnCours->changements) c.réussite.clear();
    if (!lignes.isEmpty()) fn_AjouteLignes(fn_HistoriqueInstallation(), lignes);
}

void Prévois(Changement c) {
    g_EnCours->changements << std::move(c);
    g_EnCours->morceaux << ArchiveEnCours::Morceau{{}, static_cast<int>(g_EnCours->changements.size() - 1)}
                        << ArchiveEnCours::Morceau{};
}

void Signale_ÉchecCopie(const QString& source, int code, const RéglagesMAJ& r) {
    Ecris_Historique(QStringLiteral("> Erreur critique lors de la tentative de copie de :") + source);
    Signale_Erreur(k_TitreProblème,
                   QStringLiteral("Une erreur critique de copie est survenue lors de l'installation :"), code, r);
}

// On the disk of its target, the unpacked file itself is made durable (its date, its bytes synced) to
// be renamed into place: no second copy is written. 0, or the errno; EXDEV when it is not on that disk.
int fn_PrépareDéplacement(const QString& source, const QString& cible, const QDateTime& date) {
    struct stat s {
    }, d{};
    if (::stat(QFile::encodeName(source).constData(), &s) != 0 || !S_ISREG(s.st_mode) ||
        ::stat(QFile::encodeName(QFileInfo(cible).absolutePath()).constData(), &d) != 0 || s.st_dev != d.st_dev)
        return EXDEV;
    const int fd = ::open(QFile::encodeName(source).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    int code = ::fchmod(fd, (s.st_mode & 0777) | 0600) == 0 ? 0 : errno;
    if (code == 0 && date.isValid()) {
        const qint64 ms = date.toMSecsSinceEpoch();
        const qint64 sec = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
        const timespec temps[2] = {{0, UTIME_OMIT},
                                   {static_cast<time_t>(sec), static_cast<long>((ms - sec * 1000) * 1000000)}};
        if (::futimens(fd, temps) != 0) code = errno;
    }
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    return code;
}

// The copy is written beside its target; it takes the target's place with the rest of the archive. An
// unpacked file on the target's disk, named by no other line before, is itself the copy.
bool Prépare_Copie(const QString& source, const QString& cible, const RéglagesMAJ& r, const QDateTime& date,
                   const QStringList& réussite) {
    Changement c;
    c.source = source;
    c.cible = QFile::encodeName(cible);
    c.réussite = réussite;
    const bool prise = std::any_of(g_EnCours->changements.begin(), g_EnCours->changements.end(),
                                   [&](const Changement& autre) { return autre.source == source; });
    if (!prise && fn_PrépareDéplacement(source, cible, date) == 0) {
        c.provisoire = QFile::encodeName(source);
        Prévois(std::move(c));
        return true;
    }
    if (const int code = fn_PrépareCopieDurable(source, cible, date, c.provisoire)) {
        g_EnCours->échec = true;
        g_EnCours->code = code;
        Signale_ÉchecCopie(source, code, r);
        return false;
    }
    Prévois(std::move(c));
    return true;
}

// The folders of the path that do not exist yet, deepest first.
QStringList fn_DossiersManquants(const QString& dossier) {
    QStringList manquants;
    for (QString d = QDir::cleanPath(dossier); !d.isEmpty() && !fn_DossierExiste(d); d = QFileInfo(d).path()) {
        manquants << d;
        if (d == QFileInfo(d).path()) break;
    }
    return manquants;
}

bool Crée_DossierCible(const QString& dossierCible) {
    if (fn_DossierExiste(dossierCible)) return true;
    const QStringList manquants = fn_DossiersManquants(dossierCible);
    Ecris_Historique(QStringLiteral("Tentative de création du dossier :") + dossierCible);
    if (!Cree_Dossier(dossierCible)) {
        g_EnCours->échec = true;
        g_EnCours->code = ENOTDIR;
        g_EnCours->dossiersCréés += manquants;
        return false;
    }
    g_EnCours->dossiersCréés = manquants + g_EnCours->dossiersCréés;
    Ecris_Historique(QStringLiteral("Création réussie du dossier :") + dossierCible);
    return true;
}

// The version date of a file line, and whether the script really names one: a line without a date
// keeps the zip entry's time for the installed file; a date that cannot be read whole, or outside the
// calendar, is said in the history and counts as none.
struct DateDeVersion {
    QDateTime date;  // compared with the installed copy; invalid = never newer
    bool nommée = false;
};

DateDeVersion fn_DateDeVersion(const QString& valeur) {
    DateDeVersion d;
    if (valeur.trimmed().isEmpty()) return d;
    d.date = fn_DateScript(valeur);
    d.nommée = d.date.isValid();
    static const QRegularExpression nombre(QStringLiteral(R"(^\s*[-+]?(\d+([.,]\d*)?|[.,]\d+)\s*$)"));
    if (!d.nommée)
        Ecris_Historique((nombre.match(valeur).hasMatch()
                              ? QStringLiteral("> Date hors des limites, le fichier n'est installé que s'il manque : ")
                              : QStringLiteral("> Date illisible, le fichier n'est installé que s'il manque : ")) +
                         fn_TexteJournal(valeur.left(40)));
    return d;
}

void Exécute_Entête(const QString& ligne) {
    Ecris_Historique(QStringLiteral("Mise à jour du ") + fn_LisClé(QStringLiteral("[DATE]"), ligne) +
                     QStringLiteral(" installée le ") + fn_Maintenant().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    Ecris_Historique(QStringLiteral("Nombre de fichiers traités : ") + fn_LisClé(QStringLiteral("[NOMBRE]"), ligne));
    const QString commentaire = fn_LisClé(QStringLiteral("[COMMENTAIRE]"), ligne);
    if (!commentaire.isEmpty()) Ecris_Historique(QString(commentaire).replace(u'|', CRLF));
}

void Exécute_Suppression(const QString& ligne) {
    const QString valeur = fn_LisClé(QStringLiteral("[SUPPRIME]"), ligne);
    const QString cible = fn_CheminConfiné(G_CheminProgramme, valeur);
    if (cible.isEmpty()) return Refuse_Chemin(valeur);
    if (!fn_FichierExiste(cible)) {
        Ecris_Historique(QStringLiteral("> Fichier absent - Echec de suppression de : ") + cible);
        return;
    }
    Ecris_Historique(QStringLiteral("> Tentative de suppression de : ") + cible);
    Changement c;
    c.genre = Changement::Suppression;
    c.cible = QFile::encodeName(cible);
    c.réussite = {QStringLiteral("> Suppression réussie de : ") + cible};
    Prévois(std::move(c));
}

// False when the archive cannot be installed whole.
bool Exécute_Fichier(const QString& ligne, const RéglagesMAJ& r) {
    const QString fichier = fn_LisClé(QStringLiteral("[FICHIER]"), ligne);
    const QString chemin = fn_LisClé(QStringLiteral("[CHEMIN]"), ligne);
    const QString source = fn_CheminConfiné(G_CheminTampon, fichier);
    if (source.isEmpty()) return Refuse_Chemin(fichier), true;
    if (!fn_FichierExiste(source)) return true;
    const QString dossier = fn_CheminConfiné(G_CheminProgramme, chemin);
    if (dossier.isEmpty()) return Refuse_Chemin(chemin), true;
    const QString dossierCible = dossier.endsWith(u'/') ? dossier : dossier + u'/';
    // Checked from the installation folder itself: the target folder may be a link leading elsewhere,
    // and from inside it everything would look confined.
    const QString cible = fn_CheminConfiné(G_CheminProgramme, chemin.isEmpty() ? fichier : chemin + u'/' + fichier);
    if (cible.isEmpty()) return Refuse_Chemin(chemin + fichier), true;
    if (fn_FichierDuPaquet(cible.mid(QDir(G_CheminProgramme).absolutePath().size() + 1))) {
        Ecris_Historique(QStringLiteral("> Fichier du programme refusé, le gestionnaire de paquets seul le met à "
                                        "jour dans cette installation : ") +
                         fichier);
        return true;
    }
    if (!Crée_DossierCible(dossierCible)) return false;
    // The installed copy takes the version's date, so that the next archive compares versions and
    // not the day this one was installed.
    const DateDeVersion version = fn_DateDeVersion(fn_LisClé(QStringLiteral("[DATE]"), ligne));
    const QDateTime dateCopie = version.nommée ? version.date : QDateTime();
    if (!QFileInfo::exists(cible)) {
        Ecris_Historique(QStringLiteral("> Tentative de copie sans remplacement de : ") + cible);
        return Prépare_Copie(source, cible, r, dateCopie,
                             {QStringLiteral("> Copie sans remplacement réussie de : ") + cible});
    }
    if (version.date.isValid() && QFileInfo(cible).lastModified() < version.date.addMSecs(-8640)) {
        // The new file takes the old one's place in one step: the old one is gone once the new one is
        // complete.
        Ecris_Historique(QStringLiteral("> Tentative de suppression de : ") + cible);
        Ecris_Historique(QStringLiteral("> Tentative de copie de : ") + cible);
        return Prépare_Copie(
            source, cible, r, dateCopie,
            {QStringLiteral("> Suppression réussie de : ") + cible, QStringLiteral("> Copie réussie de : ") + cible});
    }
    Ecris_Historique(QStringLiteral("> Non concerné car le fichier n'est pas plus récent que l'actuel : ") + cible);
    return true;
}

bool Exécute_Ligne(const QString& ligne, const RéglagesMAJ& r) {
    const QString tête = ligne.left(6);
    if (tête == QStringLiteral("[DATE]")) Exécute_Entête(ligne);
    if (tête == QStringLiteral("[SUPPR")) Exécute_Suppression(ligne);
    if (tête == QStringLiteral("[FICHI")) return Exécute_Fichier(ligne, r);
    return true;
}

// A free name beside the file for its old content.
QByteArray fn_NomDeSauvegarde(const QByteArray& cible) {
    static constexpr char k_Signes[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (;;) {
        QByteArray nom = cible + '.';
        for (int i = 0; i < 6; ++i) nom += k_Signes[QRandomGenerator::global()->bounded(62)];
        nom += '~';
        struct stat st {};
        if (::lstat(nom.constData(), &st) != 0) return nom;
    }
}

void Synchronise_Dossier(const QByteArray& dossier) {
    const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Everything the archive changed is put back as it was: the old files in their place, the new ones
// and the folders made for them gone.
void Défais_Archive(ArchiveEnCours& a) {
    for (qsizetype i = a.changements.size() - 1; i >= 0; --i) {
        Changement& c = a.changements[i];
        if (c.fait && !c.sauvegarde.isEmpty())
            ::rename(c.sauvegarde.constData(), c.cible.constData());
        else if (c.fait && c.genre == Changement::Copie)
            ::unlink(c.cible.constData());
        if (!c.fait && !c.provisoire.isEmpty()) ::unlink(c.provisoire.constData());
        c.fait = false;
    }
    for (const QString& d : a.dossiersCréés) ::rmdir(QFile::encodeName(d).constData());
}

// The changes of the archive take place, in the script's order; the old files stay under another name
// until every one is done, so that a failure puts them all back. Then each folder is synced once.
bool fn_MetArchiveEnPlace(ArchiveEnCours& a, const RéglagesMAJ& r) {
    QSet<QByteArray> dossiers;
    for (Changement& c : a.changements) {
        struct stat st {};
        const bool existe = ::lstat(c.cible.constData(), &st) == 0;
        if (c.genre == Changement::Suppression) {
            c.sauvegarde = fn_NomDeSauvegarde(c.cible);
            if (::rename(c.cible.constData(), c.sauvegarde.constData()) != 0) {
                c.sauvegarde.clear();
                Ecris_Historique(QStringLiteral("> Erreur critique lors de la tentative d'effacement de :") +
                                 QFile::decodeName(c.cible));
                continue;
            }
        } else {
            if (existe) {
                c.sauvegarde = fn_NomDeSauvegarde(c.cible);
                // A disk that cannot link (FAT) replaces the old file without keeping it.
                if (::link(c.cible.constData(), c.sauvegarde.constData()) != 0) c.sauvegarde.clear();
            }
            if (::rename(c.provisoire.constData(), c.cible.constData()) != 0) {
                a.code = errno;
                if (!c.sauvegarde.isEmpty()) ::unlink(c.sauvegarde.constData());
                c.sauvegarde.clear();
                Signale_ÉchecCopie(c.source, a.code, r);
                return false;
            }
            c.provisoire.clear();
        }
        c.fait = true;
        dossiers.insert(QFile::encodeName(QFileInfo(QFile::decodeName(c.cible)).absolutePath()));
    }
    for (const QByteArray& d : dossiers) Synchronise_Dossier(d);
    for (Changement& c : a.changements)
        if (!c.sauvegarde.isEmpty()) ::unlink(c.sauvegarde.constData());
    return true;
}

// A refused archive was not really received: its name and its signature's leave the list of received
// archives, so that the next run fetches them again (republished, or undamaged this time).
void Oublie_Réceptions(const QString& fichierReçues, const QStringList& refusées) {
    if (refusées.isEmpty() || !QFileInfo::exists(fichierReçues)) return;
    const std::optional<QStringList> lues = fn_LisLignes(fichierReçues);
    if (!lues) return;
    QSet<QString> oubliées;
    for (const QString& nom : refusées) {
        oubliées.insert(nom.toCaseFolded());
        oubliées.insert((nom + QStringLiteral(".minisig")).toCaseFolded());
    }
    QStringList gardées;
    for (const QString& l : *lues)
        if (!oubliées.contains(l.toCaseFolded())) gardées << l;
    if (gardées.size() == lues->size()) return;
    QString erreur;
    if (!fn_ÉcrisLignes(fichierReçues, gardées, &erreur)) Ecris_Historique(QStringLiteral("> ") + erreur);
}

}  // namespace

void Ecris_Historique(const QString& texte) {
    if (g_EnCours) {
        g_EnCours->morceaux.last().lignes += fn_DécoupeLignes(texte);
        return;
    }
    fn_AjouteLignes(fn_HistoriqueInstallation(), fn_DécoupeLignes(texte));
}

bool Efface_Fichier(const QString& chemin) {
    if (!QFileInfo::exists(chemin) && !QFileInfo(chemin).isSymLink()) {
        Ecris_Historique(QStringLiteral("> Le fichier ") + chemin +
                         QStringLiteral(" ne peut être effacé car il est absent."));
        return false;
    }
    if (::unlink(QFile::encodeName(chemin).constData()) != 0) {
        Ecris_Historique(QStringLiteral("> Erreur critique lors de la tentative d'effacement de :") + chemin);
        return false;
    }
    return true;
}

bool Copie_Fichier(const QString& source, const QString& cible, const RéglagesMAJ& r, const QDateTime& date) {
    if (!fn_FichierExiste(source)) {
        Ecris_Historique(QStringLiteral("> Le fichier ") + source +
                         QStringLiteral(" ne peut pas être copié car il est absent"));
        return false;
    }
    // The new file takes the old one's place in one step, with its bytes and its date on the disk.
    const int erreur = fn_CopieDurable(source, cible, date);
    if (erreur == 0) return true;
    Signale_ÉchecCopie(source, erreur, r);
    return false;
}

bool Cree_Dossier(const QString& chemin) {
    // From the root down, each missing folder in turn.
    QString racine = chemin.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& nom : chemin.split(u'/', Qt::SkipEmptyParts)) {
        racine += nom;
        if (!fn_DossierExiste(racine) && ::mkdir(QFile::encodeName(racine).constData(), 0755) != 0) {
            const int e = errno;
            fn_Message(k_TitreProblème,
                       QStringLiteral("Une erreur est survenue lors de la tentative de création de :") + CRLF + chemin +
                           CRLF + fn_DescriptionErreur(e),
                       Icône::Avertissement);
            return false;
        }
        racine += u'/';
    }
    return true;
}

QDateTime fn_DateScript(const QString& valeur) {
    // The whole text is the number, with "." or "," before its fraction, as a French spreadsheet writes it.
    static const QRegularExpression nombre(QStringLiteral(R"(^\s*([-+]?(\d+([.,]\d*)?|[.,]\d+))\s*$)"));
    const auto m = nombre.match(valeur);
    if (!m.hasMatch()) return {};
    const double jours = QString(m.captured(1)).replace(u',', u'.').toDouble();
    // The calendar of such dates: 1 January 100 to 31 December 9999.
    if (!std::isfinite(jours) || jours < k_PremierJourScript || jours >= k_DernierJourScript + 1) return {};
    double entier = std::floor(jours);
    auto ms = static_cast<int>(std::llround((jours - entier) * 86400000.0));
    if (ms >= 86400000) {  // a fraction that rounds up to the next midnight
        entier += 1;
        ms = 0;
    }
    // The fraction is a time of day on the clock, also on the days the clock changes.
    return QDateTime(QDate(1899, 12, 30).addDays(static_cast<qint64>(entier)), QTime(0, 0).addMSecs(ms));
}

QString fn_CheminConfiné(const QString& base, const QString& relatif) {
    const QString racine = fn_Canonique(QDir(base).absolutePath());
    if (racine.isEmpty()) return {};
    // A path written from a root (or a drive, or a server) is not below the folder: it is refused.
    const QString relatifSeul = relatif.trimmed();
    // "", "." and ".\" name the folder itself.
    static const QRegularExpression luiMême(QStringLiteral(R"(^(\.([\\/]+\.)*[\\/]*)?$)"));
    if (luiMême.match(relatifSeul).hasMatch()) return base;
    QString nettoyé;
    if (!fn_CheminRelatifSûr(relatifSeul, &nettoyé)) return {};
    const QString absolu = QDir(base).absolutePath() + u'/' + nettoyé;
    // A link inside the installation could still lead elsewhere: what exists of the path is resolved.
    const QString résolu = fn_Canonique(QFileInfo(absolu).absolutePath());
    if (résolu.isEmpty() || (résolu != racine && !résolu.startsWith(racine + u'/'))) return {};
    return absolu;
}

bool Exécute_ScriptInstallation(const RéglagesMAJ& r, const Continuer& continuer) {
    ArchiveEnCours archive;
    g_EnCours = &archive;
    QString texte = fn_ChargeScriptMAJ(G_CheminTampon + k_Script) + CRLF;
    bool annulée = false;
    while (texte.size() >= 7 && !archive.échec) {
        if (continuer && !continuer()) {
            annulée = true;
            break;
        }
        qsizetype fin = texte.indexOf(CRLF);
        if (fin < 0) fin = texte.size();
        QString ligne = texte.left(fin);
        texte.remove(0, fin + 2);
        ligne.replace(QChar(0x00AC), CRLF);
        Exécute_Ligne(ligne, r);
    }
    const bool enPlace = !archive.échec && !annulée && fn_MetArchiveEnPlace(archive, r);
    if (!enPlace) {
        Défais_Archive(archive);
        if (!archive.code) archive.code = annulée ? ECANCELED : EIO;
    }
    Écris_HistoriqueEnAttente(enPlace);
    g_EnCours = nullptr;
    if (!enPlace) {
        Ecris_Historique(annulée ? QStringLiteral("> Installation annulée : les fichiers déjà copiés de cette mise "
                                                  "à jour ont été remis comme avant.")
                                 : QStringLiteral("> Les fichiers déjà copiés de cette mise à jour ont été remis "
                                                  "comme avant (") +
                                       fn_CauseFrançaise(archive.code) + u')');
        return false;
    }
    Ecris_Historique(QString(30, u'-'));
    return true;
}

namespace {

enum class Issue { Installée, Refusée, NonInstallée, Annulée };

// The fields of a signed comment as the history shows them, separated by spaces.
QString fn_ChampsLisibles(QString commentaire) { return commentaire.replace(u'\t', u' '); }

void Refuse_Archive(const QString& nom, const QString& raison) {
    Ecris_Historique(QStringLiteral("> Mise à jour refusée, ni décompressée ni installée : ") + fn_TexteJournal(nom) +
                     QStringLiteral(" (") + raison + u')');
}

// One new archive: its signature, its unpacking, its script. Sound archives that could not be written
// stay for the next run; the others are refused.
Issue fn_InstalleArchive(const QString& archive, const RéglagesMAJ& r, const RetoursInstallation& retours) {
    const QString nom = QFileInfo(archive).fileName();
    const VérificationSignature v = fn_VérifieSignature(archive, r.cléPublique);
    if (v.état != ÉtatSignature::Valide) {
        QString raison = fn_TexteÉtatSignature(v.état);
        if (v.état == ÉtatSignature::AutreArchive)
            raison += QStringLiteral(" : « ") + fn_TexteJournal(fn_ChampsLisibles(v.commentaire.left(120))) +
                      QStringLiteral(" »");
        Refuse_Archive(nom, raison);
        return Issue::Refusée;
    }
    Ecris_Historique(QStringLiteral("> Signature de l'éditeur vérifiée pour ") + fn_TexteJournal(nom) +
                     QStringLiteral(" : ") + fn_TexteJournal(fn_ChampsLisibles(v.commentaire)));
    const RésultatExtraction e = Decompresse_Archive(G_CheminTampon, archive, retours.motDePasse, retours.continuer);
    for (const QString& ligne : e.refusées) Ecris_Historique(ligne);
    if (e.annulée) {
        Ecris_Historique(QStringLiteral("> Installation annulée, rien n'est installé de : ") + fn_TexteJournal(nom));
        return Issue::Annulée;
    }
    if (e.démesurée) {
        Refuse_Archive(nom, e.erreur);
        return Issue::Refusée;
    }
    if (e.codeÉcriture) {
        Ecris_Historique(QStringLiteral("> Mise à jour non installée, ") + fn_CauseFrançaise(e.codeÉcriture) +
                         QStringLiteral(" : ") + fn_TexteJournal(nom) + QStringLiteral(" (") + e.erreur +
                         QStringLiteral(") ; elle sera installée au prochain passage."));
        return Issue::NonInstallée;
    }
    if (!e.lisible) {
        Ecris_Historique(QStringLiteral("> Archive endommagée, rien n'en est installé : ") + fn_TexteJournal(nom) +
                         QStringLiteral(" (") + e.erreur + u')');
        return Issue::Refusée;
    }
    if (!fn_FichierExiste(G_CheminTampon + k_Script)) return Issue::Installée;
    if (Exécute_ScriptInstallation(r, retours.continuer)) return Issue::Installée;
    const bool annulée = retours.continuer && !retours.continuer();
    Ecris_Historique(QStringLiteral("> Mise à jour non installée : ") + fn_TexteJournal(nom) +
                     QStringLiteral(" ; elle sera installée au prochain passage."));
    return annulée ? Issue::Annulée : Issue::NonInstallée;
}

// A refused archive and its signature leave the updates folder: they are fetched again anyway.
void Retire_Archive(const QString& archive) {
    for (const QString& f : {archive, archive + QStringLiteral(".minisig")})
        if (QFileInfo::exists(f)) QFile::remove(f);
}

bool fn_ÉcrisInstallées(const QString& fichier, const QStringList& liste, const RéglagesMAJ& r) {
    QString erreur;
    if (fn_ÉcrisLignes(fichier, liste, &erreur)) return true;
    Ecris_Historique(QStringLiteral("> ") + erreur);
    Signale_Erreur(QStringLiteral("Programmes Soravel - Mises à jour"),
                   QStringLiteral("Une erreur est survenue lors de l'installation :"), EIO, r);
    return false;
}

// The archives of the folder, the installed list, the new archives.
ListesInstallation fn_ListesDuDossier(const QDir& d) {
    ListesInstallation listes;
    for (const QFileInfo& i : d.entryInfoList(QDir::Files))
        if (i.fileName().endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) listes.Liste_Fichiers << i.fileName();
    std::stable_sort(listes.Liste_Fichiers.begin(), listes.Liste_Fichiers.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (listes.Liste_Fichiers.isEmpty()) return listes;
    for (const QString& l : fn_LisLignes(d.filePath(QStringLiteral("MAJ_Installees.dat"))).value_or(QStringList()))
        if (!l.isEmpty()) listes.Liste_MAJEffectuées << l;
    const QSet<QString> installées(listes.Liste_MAJEffectuées.begin(), listes.Liste_MAJEffectuées.end());
    for (const QString& f : listes.Liste_Fichiers)
        if (!installées.contains(f)) listes.Liste_MAJ << f;
    return listes;
}

}  // namespace

ListesInstallation Installe_MisesAJour(const QString& dossier, const RéglagesMAJ& r,
                                       const RetoursInstallation& retours) {
    if (!fn_DossierExiste(dossier)) return {};
    const QDir d(dossier);
    ListesInstallation listes = fn_ListesDuDossier(d);
    if (listes.Liste_Fichiers.isEmpty()) return listes;
    if (listes.Liste_MAJ.isEmpty()) {
        if (retours.état) retours.état(QStringLiteral("Pas de nouvelle mise à jour."));
        return listes;
    }
    if (retours.état) retours.état(QStringLiteral("Installation des mises à jour"));
    const int total = static_cast<int>(listes.Liste_MAJ.size());
    if (retours.avancement) retours.avancement(0, total);
    const QString fichierInstallées = d.filePath(QStringLiteral("MAJ_Installees.dat"));
    int faites = 0;
    for (const QString& nom : listes.Liste_MAJ) {
        if (retours.avancement) retours.avancement(++faites, total);
        if (retours.continuer && !retours.continuer()) {
            listes.nonInstallées << nom;
            continue;
        }
        const Issue issue = fn_InstalleArchive(d.filePath(nom), r, retours);
        if (issue == Issue::Installée) {
            // Recorded at once: an installed archive is never installed a second time.
            listes.Liste_MAJEffectuées << nom;
            if (!fn_ÉcrisInstallées(fichierInstallées, listes.Liste_MAJEffectuées, r)) listes.nonInstallées << nom;
        } else if (issue == Issue::Refusée) {
            listes.refusées << nom;
            Retire_Archive(d.filePath(nom));
        } else {
            listes.nonInstallées << nom;
        }
    }
    if (retours.avancement) retours.avancement(0, 0);
    Oublie_Réceptions(d.filePath(QStringLiteral("MAJ_Telechargees.dat")), listes.refusées);
    Vide_Tampon(G_CheminTampon);
    return listes;
}
