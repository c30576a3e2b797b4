/*
 * Loads the settings file once, looks up each value by its bracketed key, then range-checks the
 * numbers and anchors a relative certificate path to the installation.
 */
#include "updater/reglages_maj.h"

#include "common/installation.h"
#include "common/script.h"

#include <QDir>
#include <QStringList>

namespace {

// Text that is not a whole number, or lies outside min..max, gives the default and not the nearest
// bound: a port of 70000 becomes 21, not 65535.
int fn_Entier(const QString& texte, int défaut, int min, int max) {
    bool ok = false;
    const int v = texte.toInt(&ok);
    return ok && v >= min && v <= max ? v : défaut;
}

}  // namespace

QString fn_FichierRéglagesMAJ() { return fn_FichierÀLire(G_CheminRessources + QStringLiteral("renouvo.txt")); }

RéglagesMAJ fn_LisRéglagesMAJ(const QString& chemin) {
    const Script s = Fn_ChargeScript(chemin);
    RéglagesMAJ r;
    r.clé = fn_LisClé(QStringLiteral("[CLE]"), s);
    const QStringList masque = fn_LisClé(QStringLiteral("[MASQUE]"), s).split(u' ', Qt::SkipEmptyParts);
    // Both numbers or neither: with one or three of them, factor and increment stay 0.
    if (masque.size() == 2) {
        r.masqueFacteur = fn_Entier(masque[0], 0, 0, 255);
        r.masqueDécalage = fn_Entier(masque[1], 0, 0, 255);
    }
    r.cléPublique = fn_LisClé(QStringLiteral("[CLE_PUBLIQUE]"), s);
    r.tlsObligatoire =
        fn_LisClé(QStringLiteral("[TLS_OBLIGATOIRE]"), s).compare(QStringLiteral("OUI"), Qt::CaseInsensitive) == 0;
    // A relative path is one of the installation, wherever the updater is started from.
    r.certificats = fn_LisClé(QStringLiteral("[CERTIFICATS]"), s).replace(u'\\', u'/');
    // An empty value has to stay empty, because it selects the system's authorities; joined to the
    // folder, it would become a path.
    if (!r.certificats.isEmpty() && QDir::isRelativePath(r.certificats))
        r.certificats = fn_FichierÀLire(QDir(G_CheminProgramme).filePath(r.certificats));
    r.port = fn_Entier(fn_LisClé(QStringLiteral("[PORT]"), s), 21, 1, 65535);
    r.délaiConnexion = fn_Entier(fn_LisClé(QStringLiteral("[DELAI_CONNEXION]"), s), 20, 1, 600);
    r.délaiInactivité = fn_Entier(fn_LisClé(QStringLiteral("[DELAI_INACTIVITE]"), s), 30, 1, 3600);
    r.délaiListe = fn_Entier(fn_LisClé(QStringLiteral("[DELAI_LISTE]"), s), 60, 1, 3600);
    r.adresseSupport = fn_LisClé(QStringLiteral("[ADRESSE_SUPPORT]"), s);
    return r;
}
