/*
 * Converts the board's settings between the keyed text of the file, the Apparence structure and
 * the short colour text of the picker. fn_ChargeApparence supplies the text, fn_LisApparence
 * decodes it, and fn_ÉcrisApparence puts edited values back into a text the caller provides;
 * writing the file is left to the caller. Values are decoded leniently and not checked against a
 * range, except the display time, which fn_DuréeAffichage validates when it is used.
 */
#include "board/apparence.h"

#include "cards/Carton.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/texte.h"

#include <QStringList>
#include <algorithm>

// [AVERT_CARTON] is not among the defaults: it reads as false until fn_ÉcrisApparence appends it.
Script fn_ApparenceParDéfaut() {
    static const QStringList lignes = {
        QStringLiteral("[ALTERNANCE]0"), QStringLiteral("[HORIZONTAL]0"), QStringLiteral("[FONDR]000"),
        QStringLiteral("[FONDV]079"),    QStringLiteral("[FONDB]079"),    QStringLiteral("[POLICER]255"),
        QStringLiteral("[POLICEV]255"),  QStringLiteral("[POLICEB]139"),  QStringLiteral("[POLICE]Arial"),
        QStringLiteral("[LECTURE]0"),    QStringLiteral("[HISTORIQUE]1"), QStringLiteral("[MP3]1"),
        QStringLiteral("[SUSPENS]1"),    QStringLiteral("[DUREE]1500"),   QStringLiteral("[IMAGE]")};
    return lignes.join(CRLF);
}

// No separator is added, so G_CheminRessources must end with one; fn_CheminImageCompteur relies on
// the same rule.
QString fn_FichierApparence() { return G_CheminRessources + QStringLiteral("apparence.txt"); }

Script fn_ChargeApparence() {
    const QString fichier = fn_FichierApparence();
    return fn_FichierExiste(fichier) ? Fn_ChargeScript(fichier) : fn_ApparenceParDéfaut();
}

namespace {

// Nine characters give at most 999999999, which fits an int, however long the text in the file is.
int fn_Nombre(const Script& script, const char* clé) {
    return fn_ValeurNumérique(fn_LisClé(QString::fromLatin1(clé), script).left(9));
}

bool fn_Booléen(const Script& script, const char* clé) { return fn_Nombre(script, clé) != 0; }

}  // namespace

Apparence fn_LisApparence(const Script& script) {
    Apparence a;
    a.fond = {fn_Nombre(script, "[FONDR]"), fn_Nombre(script, "[FONDV]"), fn_Nombre(script, "[FONDB]")};
    a.police = {fn_Nombre(script, "[POLICER]"), fn_Nombre(script, "[POLICEV]"), fn_Nombre(script, "[POLICEB]")};
    a.alternance = fn_Booléen(script, "[ALTERNANCE]");
    a.suspens = fn_Booléen(script, "[SUSPENS]");
    a.lecture = fn_Booléen(script, "[LECTURE]");
    a.historique = fn_Booléen(script, "[HISTORIQUE]");
    a.mp3 = fn_Booléen(script, "[MP3]");
    a.horizontal = fn_Booléen(script, "[HORIZONTAL]");
    // The two readings differ for a value such as 2: horizontal is true but horizontalTexte is
    // false.
    a.horizontalTexte = fn_LisClé(QStringLiteral("[HORIZONTAL]"), script) == QStringLiteral("1");
    a.avertCarton = fn_Booléen(script, "[AVERT_CARTON]");
    a.durée = fn_LisClé(QStringLiteral("[DUREE]"), script);
    a.image = fn_LisClé(QStringLiteral("[IMAGE]"), script);
    return a;
}

int fn_DuréeAffichage(const QString& durée) {
    const QString t = durée.trimmed();
    // Five characters are enough for 65535 and keep toInt far from overflow. "99999" passes here
    // but fails the range test below and gives 1500.
    if (t.isEmpty() || t.size() > 5) return k_DuréeParDéfaut;
    // toInt would accept a sign; this loop lets only the digits 0 to 9 through, so "+800" gives
    // the default while " 800 " gives 800.
    for (QChar c : t)
        if (c < u'0' || c > u'9') return k_DuréeParDéfaut;
    const int ms = t.toInt();
    return ms >= 1 && ms <= 65535 ? ms : k_DuréeParDéfaut;
}

// Pads but does not cut: 7 gives "007", 1234 stays "1234".
QString fn_TroisChiffres(int valeur) { return QStringLiteral("%1").arg(valeur, 3, 10, QLatin1Char('0')); }

// Works on its own copy of the script. [POLICE] is not written here, so it keeps whatever the
// given script holds.
Script fn_ÉcrisApparence(Script script, const Apparence& a) {
    auto écris = [&script](const char* clé, const QString& valeur) {
        script = fn_ÉcrisClé(QString::fromLatin1(clé), script, valeur);
    };
    auto booléen = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    écris("[FONDR]", fn_TroisChiffres(a.fond.r));
    écris("[FONDV]", fn_TroisChiffres(a.fond.v));
    écris("[FONDB]", fn_TroisChiffres(a.fond.b));
    écris("[POLICER]", fn_TroisChiffres(a.police.r));
    écris("[POLICEV]", fn_TroisChiffres(a.police.v));
    écris("[POLICEB]", fn_TroisChiffres(a.police.b));
    écris("[ALTERNANCE]", booléen(a.alternance));
    écris("[SUSPENS]", booléen(a.suspens));
    écris("[LECTURE]", booléen(a.lecture));
    écris("[HISTORIQUE]", booléen(a.historique));
    écris("[MP3]", booléen(a.mp3));
    écris("[DUREE]", a.durée.trimmed());
    écris("[IMAGE]", a.image);
    écris("[AVERT_CARTON]", booléen(a.avertCarton));
    // Taken from horizontalTexte, not horizontal: a caller that changes only horizontal changes
    // nothing in the file.
    écris("[HORIZONTAL]", booléen(a.horizontalTexte));
    return script;
}

QString fn_CheminImageCompteur(const QString& image) {
    if (image.isEmpty() || image == k_AucuneImage) return {};
    const QString chemin = fn_FichierÀLire(G_CheminRessources + image);
    return fn_FichierExiste(chemin) ? chemin : QString();
}

QString fn_TexteCouleur(const Couleur& c) {
    return QStringLiteral("[R]") + fn_TroisChiffres(c.r) + CRLF + QStringLiteral("[V]") + fn_TroisChiffres(c.v) + CRLF +
           QStringLiteral("[B]") + fn_TroisChiffres(c.b) + CRLF;
}

// A missing key gives 0, and nothing is clamped here; the picker's bars do that.
Couleur fn_LisTexteCouleur(const QString& texte) {
    auto lis = [&texte](const char* clé) {
        return fn_ValeurNumérique(fn_LisClé(QString::fromLatin1(clé), texte).left(9));
    };
    return {lis("[R]"), lis("[V]"), lis("[B]")};
}
