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

// The version date of a file line, and whether the script really names one: a line without a number
// keeps the zip entry's time for the installed file, and a number outside the calendar is refused.
struct DateDeVersion {
    QDateTime date;  // compared with the installed copy; invalid = never newer
    bool nommée = false;
};

DateDeVersion fn_DateDeVersion(const QString& valeur) {
    static const QRegularExpression nombre(QStringLiteral(R"(^\s*[-+]?(\d|\.\d))"));
    DateDeVersion d;
    d.date = fn_DateScript(valeur);
    d.nommée = d.date.isValid() && nombre.match(valeur).hasMatch();
    if (!d.date.isValid())
        Ecris_Historique(QStringLiteral("> Date hors des limites, le fichier n'est installé que s'il manque : ") +
                         fn_TexteJournal(valeur.left(40)));
    return d;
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
        const QString cible = fn_CheminConfiné(G_CheminProgramme, chemin.isEmpty() ? fichier : chemin + u'/' + fichier);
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
        // The installed copy takes the version's date, so that the next archive compares versions and
        // not the day this one was installed.
        const DateDeVersion version = fn_DateDeVersion(fn_LisClé(QStringLiteral("[DATE]"), ligne));
        const QDateTime dateCopie = version.nommée ? version.date : QDateTime();
        if (!QFileInfo::exists(cible)) {
            Ecris_Historique(QStringLiteral("> Tentative de copie sans remplacement de : ") + cible);
            if (Copie_Fichier(source, cible, r, dateCopie))
                Ecris_Historique(QStringLiteral("> Copie sans remplacement réussie de : ") + cible);
            return;
        }
        if (version.date.isValid() && QFileInfo(cible).lastModified() < version.date.addMSecs(-8640)) {
            // The new file takes the old one's place in one step: the old one is gone once the new
            // one is complete.
            Ecris_Historique(QStringLiteral("> Tentative de suppression de : ") + cible);
            Ecris_Historique(QStringLiteral("> Tentative de copie de : ") + cible);
            if (Copie_Fichier(source, cible, r, dateCopie)) {
                Ecris_Historique(QStringLiteral("> Suppression réussie de : ") + cible);
                Ecris_Historique(QStringLiteral("> Copie réussie de : ") + cible);
            }
        } else {
            Ecris_Historique(QStringLiteral("> Non concerné car le fichier n'est pas plus récent que l'actuel : ") +
                             cible);
        }
    }
}

// A refused archive was not really received: its name and its signature's leave the list of received
// archives, so that the next run fetches them again (republished, or undamaged this time).
void Oublie_Réceptions(const QString& fichierReçues, const QStringList& refusées) {
    if (refusées.isEmpty() || !QFileInfo::exists(fichierReçues)) return;
    const std::optional<QStringList> lues = fn_LisLignes(fichierReçues);
    if (!lues) return;
    QStringList gardées;
    for (const QString& l : *lues) {
        const bool oubliée = std::any_of(refusées.begin(), refusées.end(), [&](const QString& nom) {
            return l.compare(nom, Qt::CaseInsensitive) == 0 ||
                   l.compare(nom + QStringLiteral(".minisig"), Qt::CaseInsensitive) == 0;
        });
        if (!oubliée) gardées << l;
    }
    if (gardées.size() == lues->size()) return;
    QString erreur;
    if (!fn_ÉcrisLignes(fichierReçues, gardées, &erreur)) Ecris_Historique(QStringLiteral("> ") + erreur);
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

bool Copie_Fichier(const QString& source, const QString& cible, const RéglagesMAJ& r, const QDateTime& date) {
    if (!fn_FichierExiste(source)) {
        Ecris_Historique(QStringLiteral("> Le fichier ") + source +
                         QStringLiteral(" ne peut pas être copié car il est absent"));
        return false;
    }
    // The new file takes the old one's place in one step, with its bytes and its date on the disk.
    const int erreur = fn_CopieDurable(source, cible, date);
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
            QString raison = fn_TexteÉtatSignature(v.état);
            if (v.état == ÉtatSignature::AutreArchive)
                raison += QStringLiteral(" : « ") + fn_TexteJournal(v.commentaire.left(120)) + QStringLiteral(" »");
            Ecris_Historique(QStringLiteral("> Mise à jour refusée, ni décompressée ni installée : ") +
                             fn_TexteJournal(nom) + QStringLiteral(" (") + raison + u')');
            listes.refusées << nom;
            continue;
        }
        Ecris_Historique(QStringLiteral("> Signature de l'éditeur vérifiée pour ") + fn_TexteJournal(nom) +
                         QStringLiteral(" : ") + fn_TexteJournal(v.commentaire));
        const RésultatExtraction e = Decompresse_Archive(G_CheminTampon, archive, retours.motDePasse);
        for (const QString& ligne : e.refusées) Ecris_Historique(ligne);
        listes.Liste_MAJEffectuées << nom;
        if (!e.lisible) {
            Ecris_Historique(QStringLiteral("> Archive endommagée, rien n'en est installé : ") + fn_TexteJournal(nom) +
                             QStringLiteral(" (") + e.erreur + u')');
            continue;
        }
        if (fn_FichierExiste(G_CheminTampon + k_Script)) Exécute_ScriptInstallation(r);
    }
    if (retours.avancement) retours.avancement(0, 0);
    Oublie_Réceptions(d.filePath(QStringLiteral("MAJ_Telechargees.dat")), listes.refusées);
    QString erreur;
    if (!fn_ÉcrisLignes(fichierInstallées, listes.Liste_MAJEffectuées, &erreur)) {
        Ecris_Historique(QStringLiteral("> ") + erreur);
        Signale_Erreur(QStringLiteral("Programmes Soravel - Mises à jour"),
                       QStringLiteral("Une erreur est survenue lors de l'installation :"), EIO, r);
    }
    return listes;
}
