/*
 * Reads and edits "[CLE]value" lines held in one string, and extracts sections from text files.
 * Reading, replacing and testing for a key all rely on fn_DébutClé, so they agree that a key
 * counts only at the start of a line. Edits stay in memory until Sauve_Script writes the whole
 * text.
 */
#include "common/script.h"

#include "common/fichiers.h"
#include "common/messages.h"
#include "common/texte.h"

namespace {

// Gives the last line an end too, so that a value always has a CR LF behind it. An empty script
// becomes one empty line.
QString fn_AvecFinDeLigne(const Script& script) { return script.endsWith(CRLF) ? script : script + CRLF; }

// Only spaces are taken off the ends of a value: a tab belongs to it.
QString fn_SansEspacesAuxBouts(QStringView valeur) {
    // The two ends move towards each other and stop when they meet, so a value of spaces alone
    // comes out empty.
    qsizetype début = 0, fin = valeur.size();
    while (début < fin && valeur[début] == u' ') ++début;
    while (fin > début && valeur[fin - 1] == u' ') --fin;
    return valeur.sliced(début, fin - début).toString();
}

// Where the key begins a line of the script (which ends with CR LF); -1 when no line begins with it.
// A key's text inside a value ("[NOM]Club [LIBELLE] des aînés") is no key.
qsizetype fn_DébutClé(const QString& clé, const QString& copie) {
    if (clé.isEmpty()) return -1;
    if (copie.startsWith(clé)) return 0;
    // Looking for the line feed together with the key limits matches to line starts; the first
    // line, which has none before it, is tested above. In "[A]1", CR LF, "[B]2", the line feed is
    // at 5 and the key [B] at 6.
    const QString cherché = u'\n' + clé;
    const qsizetype p = copie.indexOf(cherché);
    return p < 0 ? -1 : p + 1;
}

}  // namespace

Script Fn_ChargeScript(const QString& chemin) {
    if (!fn_FichierExiste(chemin)) return {};
    const auto lignes = fn_LisLignes(chemin);
    if (!lignes) {
        fn_Message(
            QStringLiteral("Arrêt du programme"),
            QStringLiteral("Le fichier ") + chemin +
                QStringLiteral(" est trop long pour être chargé dans une chaîne de script. Erreur sur Fn_ChargeScript"),
            Icône::Erreur);
        // The loop below dereferences lignes, so it relies on this call not returning.
        Termine_Programme(1);
    }
    Script script;
    // Line ends become CR LF whatever the file used, which the searches for a value's end depend
    // on.
    for (const QString& l : *lignes) script += l + CRLF;
    return script;
}

QString fn_LisClé(const QString& clé, const Script& script) {
    // A badly formed key only brings up a warning; the search still goes ahead with it.
    if (!clé.startsWith(u'[') || !clé.endsWith(u']'))
        fn_Message(QStringLiteral("Débogage programme."),
                   QStringLiteral("Attention : Erreur dans la clé ") + clé + CRLF +
                       QStringLiteral("Le programme va néanmoins continuer."),
                   Icône::Avertissement);
    const QString copie = fn_AvecFinDeLigne(script);
    const qsizetype p = fn_DébutClé(clé, copie);
    if (p < 0) return {};
    const qsizetype début = p + clé.size();
    qsizetype fin = copie.indexOf(CRLF, début);
    if (fin < 0) fin = copie.size();
    return fn_SansEspacesAuxBouts(QStringView(copie).sliced(début, fin - début));
}

Script fn_ÉcrisClé(const QString& clé, const Script& script, const QString& valeur) {
    const QString copie = fn_AvecFinDeLigne(script);
    const qsizetype p = fn_DébutClé(clé, copie);
    // An absent key is added as a new last line.
    if (p < 0) return copie + clé + valeur + CRLF;
    const qsizetype début = p + clé.size();
    const qsizetype fin = copie.indexOf(CRLF, début);
    // Only the text between the key and its CR LF changes, and mid(fin) keeps that CR LF. If
    // several lines begin with the key, the first alone is replaced.
    return copie.left(début) + valeur + copie.mid(fin);
}

bool fn_CléPrésente(const QString& clé, const Script& script) { return fn_DébutClé(clé, script) >= 0; }

bool Écris_Clé(const QString& clé, Script& script, const QString& valeur, const QString& nom, QString* erreur,
               Encodage encodage) {
    // The false lets tabs through, in keeping with fn_SansEspacesAuxBouts, which treats them as
    // part of the value.
    const QString refus = fn_ErreurValeurSurUneLigne(nom, valeur, false, encodage);
    if (!refus.isEmpty()) {
        if (erreur) *erreur = refus;
        return false;
    }
    script = fn_ÉcrisClé(clé, script, valeur);
    return true;
}

bool Sauve_Script(const QString& chemin, const Script& script, QString* erreur) {
    // fn_RéécrisTexte asks the user before writing over a file that another program has changed
    // since it was read, so false can also mean that the user declined.
    return fn_RéécrisTexte(chemin, script, erreur);
}

QString fn_LisCléFichier(const QString& clé, const QString& chemin) { return fn_LisClé(clé, Fn_ChargeScript(chemin)); }

QString fn_LisSection(const QString& chemin, const QString& section) {
    // A missing or unreadable file reads as having no section at all.
    const auto lignes = fn_LisLignes(chemin);
    if (!lignes) return {};
    QString résultat;
    bool dedans = false;
    for (QString ligne : *lignes) {
        // The whole line must equal the heading, in any case: "[Lots]" matches "[LOTS]", but not
        // with a space after it. The line is then cleared so that its own bracket neither closes
        // the section nor reaches the result.
        if (ligne.toUpper() == section) {
            dedans = true;
            ligne.clear();
        }
        const bool crochet = ligne.startsWith(u'[');
        if (dedans && !ligne.isEmpty() && !crochet) résultat += ligne + CRLF;
        // Any other line starting with a bracket closes the section. A later heading of the same
        // name opens it again, and its lines are added to the same result.
        if (crochet) dedans = false;
    }
    return résultat;
}
