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
#include <QRegularExpression>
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

void Signale_Erreur(const QString& titre, const QString& début, int code, const RéglagesMAJ& r) {
    fn_Message(titre,
               début + QString::number(code) + u' ' + fn_DescriptionErreur(code) + CRLF +
                   QStringLiteral("L'historique va s'ouvrir. Vous pouvez l'envoyer à ") + fn_Support(r),
               Icône::Erreur);
    Lance_Document(fn_HistoriqueInstallation(), k_TitreLanceur);
}

// Copies the bytes to a file beside the target, makes them durable, then puts it in the target's place
// in one step: an interruption leaves either the old file or the new one, never half of it.
int fn_CopieAtomique(const QString& source, const QString& cible) {
    const QByteArray de = QFile::encodeName(source);
    const QByteArray vers = QFile::encodeName(cible);
    const QByteArray provisoire = vers + ".maj~";
    const int in = ::open(de.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat st {};
    ::fstat(in, &st);
    ::unlink(provisoire.constData());
    const int out = ::open(provisoire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, (st.st_mode & 0777) | 0600);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        return e;
    }
    int erreur = 0;
    QByteArray morceau(1 << 18, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, morceau.data(), static_cast<size_t>(morceau.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            erreur = errno;
            break;
        }
        if (n == 0) break;
        ssize_t fait = 0;
        while (fait < n) {
            const ssize_t w = ::write(out, morceau.constData() + fait, static_cast<size_t>(n - fait));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                erreur = errno;
                break;
            }
            fait += w;
        }
        if (erreur) break;
    }
    ::close(in);
    if (!erreur && ::fchmod(out, (st.st_mode & 0777) | 0600) != 0) erreur = errno;
    if (!erreur && ::fsync(out) != 0) erreur = errno;
    if (::close(out) != 0 && !erreur) erreur = errno;
    if (!erreur && std::rename(provisoire.constData(), vers.constData()) != 0) erreur = errno;
    if (erreur) {
        ::unlink(provisoire.constData());
        return erreur;
    }
    const int dossier = ::open(QFile::encodeName(QFileInfo(cible).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dossier >= 0) {
        ::fsync(dossier);
        ::close(dossier);
    }
    return 0;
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
    Ecris_Historique(QStringLiteral("> Chemin refusé car il sort du dossier d'installation : ") + valeur);
}

void Exécute_Ligne(const QString& ligne, const RéglagesMAJ& r) {
    const QString tête = ligne.left(6);
    if (tête == QStringLiteral("[DATE]")) {
        Ecris_Historique(QStringLiteral("Mise à jour du ") + fn_LisClé(QStringLiteral("[DATE]"), ligne) +
                         QStringLiteral(" installée le ") +
                         fn_Maintenant().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        Ecris_Historique(QStringLiteral("Nombre de fichiers traités : ") +
                         fn_LisClé(QStringLiteral("[NOMBRE]"), ligne));
        const QString commentaire = fn_LisClé(QStringLiteral("[COMMENTAIRE]"), ligne);
        if (!commentaire.isEmpty()) Ecris_Historique(QString(commentaire).replace(u'|', CRLF));
    } else if (tête == QStringLiteral("[SUPPR")) {
        const QString valeur = fn_LisClé(QStringLiteral("[SUPPRIME]"), ligne);
        const QString cible = fn_CheminConfiné(G_CheminProgramme, valeur);
        if (cible.isEmpty()) return Refuse_Chemin(valeur);
        if (!fn_FichierExiste(cible)) {
            Ecris_Historique(QStringLiteral("> Fichier absent - Echec de suppression de : ") + cible);
            return;
        }
        Ecris_Historique(QStringLiteral("> Tentative de suppression de : ") + cible);
        if (Efface_Fichier(cible)) Ecris_Historique(QStringLiteral("> Suppression réussie de : ") + cible);
    } else if (tête == QStringLiteral("[FICHI")) {
        const QString fichier = fn_LisClé(QStringLiteral("[FICHIER]"), ligne);
        const QString chemin = fn_LisClé(QStringLiteral("[CHEMIN]"), ligne);
        const QString source = fn_CheminConfiné(G_CheminTampon, fichier);
        if (source.isEmpty()) return Refuse_Chemin(fichier);
        if (!fn_FichierExiste(source)) return;
        const QString dossier = fn_CheminConfiné(G_CheminProgramme, chemin);
        if (dossier.isEmpty()) return Refuse_Chemin(chemin);
        const QString dossierCible = dossier.endsWith(u'/') ? dossier : dossier + u'/';
        // Checked from the installation folder itself: the target folder may be a link leading elsewhere,
        // and from inside it everything would look confined.
        const QString cible = fn_CheminConfiné(G_CheminProgramme, chemin + u'/' + fichier);
        if (cible.isEmpty()) return Refuse_Chemin(chemin + fichier);
        if (fn_FichierDuPaquet(cible.mid(QDir(G_CheminProgramme).absolutePath().size() + 1))) {
            Ecris_Historique(QStringLiteral("> Fichier du programme refusé, le gestionnaire de paquets seul le met à "
                                            "jour dans cette installation : ") +
                             fichier);
            return;
        }
        if (!fn_DossierExiste(dossierCible)) {
            Ecris_Historique(QStringLiteral("Tentative de création du dossier :") + dossierCible);
            if (Cree_Dossier(dossierCible))
                Ecris_Historique(QStringLiteral("Création réussie du dossier :") + dossierCible);
        }
        if (!QFileInfo::exists(cible)) {
            Ecris_Historique(QStringLiteral("> Tentative de copie sans remplacement de : ") + cible);
            if (Copie_Fichier(source, cible, r))
                Ecris_Historique(QStringLiteral("> Copie sans remplacement réussie de : ") + cible);
            return;
        }
        const QDateTime date = fn_DateScript(fn_LisClé(QStringLiteral("[DATE]"), ligne));
        if (QFileInfo(cible).lastModified() < date.addMSecs(-8640)) {
            // The new file takes the old one's place in one step: the old one is gone once the new
            // one is complete.
            Ecris_Historique(QStringLiteral("> Tentative de suppression de : ") + cible);
            Ecris_Historique(QStringLiteral("> Tentative de copie de : ") + cible);
            if (Copie_Fichier(source, cible, r)) {
                Ecris_Historique(QStringLiteral("> Suppression réussie de : ") + cible);
                Ecris_Historique(QStringLiteral("> Copie réussie de : ") + cible);
            }
        } else {
            Ecris_Historique(QStringLiteral("> Non concerné car le fichier n'est pas plus récent que l'actuel : ") +
                             cible);
        }
    }
}

}  // namespace

void Ecris_Historique(const QString& texte) { fn_AjouteLignes(fn_HistoriqueInstallation(), fn_DécoupeLignes(texte)); }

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

bool Copie_Fichier(const QString& source, const QString& cible, const RéglagesMAJ& r) {
    if (!fn_FichierExiste(source)) {
        Ecris_Historique(QStringLiteral("> Le fichier ") + source +
                         QStringLiteral(" ne peut pas être copié car il est absent"));
        return false;
    }
    const int erreur = fn_CopieAtomique(source, cible);
    if (erreur == 0) return true;
    Ecris_Historique(QStringLiteral("> Erreur critique lors de la tentative de copie de :") + source);
    Signale_Erreur(k_TitreProblème,
                   QStringLiteral("Une erreur critique de copie est survenue lors de l'installation :"), erreur, r);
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
    static const QRegularExpression nombre(QStringLiteral(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)))"));
    const auto m = nombre.match(valeur);
    const double jours = m.hasMatch() ? m.captured(1).toDouble() : 0.0;
    const double entier = std::floor(jours);
    const auto ms = static_cast<int>(std::llround((jours - entier) * 86400000.0));
    return QDateTime(QDate(1899, 12, 30).addDays(static_cast<qint64>(entier)), QTime(0, 0).addMSecs(ms));
}

QString fn_CheminConfiné(const QString& base, const QString& relatif) {
    const QString racine = fn_Canonique(QDir(base).absolutePath());
    if (racine.isEmpty()) return {};
    // A script's path is written after the folder it belongs to: separators at its start add nothing.
    QString relatifSeul = relatif.trimmed();
    while (relatifSeul.startsWith(u'\\') || relatifSeul.startsWith(u'/')) relatifSeul.remove(0, 1);
    if (relatifSeul.isEmpty()) return base;
    QString nettoyé;
    if (!fn_CheminRelatifSûr(relatifSeul, &nettoyé)) return {};
    const QString absolu = QDir(base).absolutePath() + u'/' + nettoyé;
    // A link inside the installation could still lead elsewhere: what exists of the path is resolved.
    const QString résolu = fn_Canonique(QFileInfo(absolu).absolutePath());
    if (résolu.isEmpty() || (résolu != racine && !résolu.startsWith(racine + u'/'))) return {};
    return absolu;
}

void Exécute_ScriptInstallation(const RéglagesMAJ& r) {
    QString texte = fn_ChargeScriptMAJ(G_CheminTampon + k_Script) + CRLF;
    while (texte.size() >= 7) {
        qsizetype fin = texte.indexOf(CRLF);
        if (fin < 0) fin = texte.size();
        QString ligne = texte.left(fin);
        texte.remove(0, fin + 2);
        ligne.replace(QChar(0x00AC), CRLF);
        Exécute_Ligne(ligne, r);
    }
    Ecris_Historique(QString(30, u'-'));
}

ListesInstallation Installe_MisesAJour(const QString& dossier, const RéglagesMAJ& r,
                                       const RetoursInstallation& retours) {
    ListesInstallation listes;
    if (!fn_DossierExiste(dossier)) return listes;
    const QDir d(dossier);
    for (const QFileInfo& i : d.entryInfoList(QDir::Files))
        if (i.fileName().endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) listes.Liste_Fichiers << i.fileName();
    std::stable_sort(listes.Liste_Fichiers.begin(), listes.Liste_Fichiers.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (listes.Liste_Fichiers.isEmpty()) return listes;
    const QString fichierInstallées = d.filePath(QStringLiteral("MAJ_Installees.dat"));
    for (const QString& l : fn_LisLignes(fichierInstallées).value_or(QStringList()))
        if (!l.isEmpty()) listes.Liste_MAJEffectuées << l;
    for (const QString& f : listes.Liste_Fichiers)
        if (!listes.Liste_MAJEffectuées.contains(f)) listes.Liste_MAJ << f;
    if (listes.Liste_MAJ.isEmpty()) {
        if (retours.état) retours.état(QStringLiteral("Pas de nouvelle mise à jour."));
        return listes;
    }
    if (retours.état) retours.état(QStringLiteral("Installation des mises à jour"));
    if (retours.avancement) retours.avancement(0, static_cast<int>(listes.Liste_MAJ.size()));
    int faites = 0;
    for (const QString& nom : listes.Liste_MAJ) {
        if (retours.avancement) retours.avancement(++faites, static_cast<int>(listes.Liste_MAJ.size()));
        const QString archive = d.filePath(nom);
        const VérificationSignature v = fn_VérifieSignature(archive, r.cléPublique);
        if (v.état != ÉtatSignature::Valide) {
            Ecris_Historique(QStringLiteral("> Mise à jour refusée, ni décompressée ni installée : ") + nom +
                             QStringLiteral(" (") + fn_TexteÉtatSignature(v.état) + u')');
            listes.refusées << nom;
            continue;
        }
        Ecris_Historique(QStringLiteral("> Signature de l'éditeur vérifiée pour ") + nom +
                         (v.commentaire.isEmpty() ? QString() : QStringLiteral(" : ") + v.commentaire));
        const RésultatExtraction e = Decompresse_Archive(G_CheminTampon, archive, retours.motDePasse);
        for (const QString& ligne : e.refusées) Ecris_Historique(ligne);
        listes.Liste_MAJEffectuées << nom;
        if (!e.lisible) {
            Ecris_Historique(QStringLiteral("> Archive endommagée, rien n'en est installé : ") + nom +
                             QStringLiteral(" (") + e.erreur + u')');
            continue;
        }
        if (fn_FichierExiste(G_CheminTampon + k_Script)) Exécute_ScriptInstallation(r);
    }
    if (retours.avancement) retours.avancement(0, 0);
    QString erreur;
    if (!fn_ÉcrisLignes(fichierInstallées, listes.Liste_MAJEffectuées, &erreur)) {
        Ecris_Historique(QStringLiteral("> ") + erreur);
        Signale_Erreur(QStringLiteral("Programmes Soravel - Mises à jour"),
                       QStringLiteral("Une erreur est survenue lors de l'installation :"), EIO, r);
    }
    return listes;
}
