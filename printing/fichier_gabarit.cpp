/*
 * Reads, writes, checks and prints custom sheet templates made of up to three grids, three logos
 * and the sheet's own measures. An ÉtatGabarit holds the fields as text for editing and is turned
 * into a keyed script and back; here unreadable numbers count as 0. For printing, the script is
 * read again strictly into a GabaritImprimé, in twips from the corner of the printable area, and
 * the first bad key refuses the template. FeuillePersonnalisée then places one card per grid and
 * starts a new page after the last grid. The fit checks compare hundredths of a centimetre.
 */
#include "printing/fichier_gabarit.h"

#include "common/fichiers.h"
#include "common/installation.h"
#include "common/texte.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>

namespace {

// Indexed by a field's rank within its grid or logo. Grids use the first four letters, logos all
// five.
const char* const k_Quoi[] = {"X", "Y", "L", "H", "F"};
// The largest value in centimetres that can describe a place on a sheet.
constexpr double k_LimiteFeuilleCm = 100;

// Each value is computed from its index instead of by repeated addition, so rounding errors don't
// pile up and the end value is kept: 0.1 to 1 by 0.1 gives n = 9, hence ten texts from "0.10" to
// "1.00".
QStringList fn_Pas(double de, double à, double pas) {
    QStringList liste;
    const int n = fn_Arrondi((à - de) / pas);
    for (int i = 0; i <= n; ++i) liste << fn_FormatZéroDeux(de + i * pas);
    return liste;
}

// The value of a key as a number: none when the text is not a number (an empty text reads as 0).
std::optional<double> fn_Nombre(const QString& texte) {
    if (texte.isEmpty()) return 0.0;
    QString t = texte;
    // A decimal comma is accepted, so "2,50" reads as 2.5. A text with both marks, such as
    // "1,234.5", ends up with two points and is not a number.
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Reads the template keys for custom printing and remembers the first refusal.
class Lecteur {
public:
    explicit Lecteur(const Script& texte) : m_Texte(texte) {}

    bool fn_Présente(const QString& clé) const { return fn_CléPrésente(clé, m_Texte); }
    QString fn_Texte(const QString& clé) const { return fn_LisClé(clé, m_Texte); }

    // The value in centimetres (an empty value reads as 0); a refusal when the key is missing or not a
    // number.
    double fn_Centimètres(const QString& clé) {
        // After a refusal, later reads return 0 without looking at the script. A caller can thus
        // read a series of keys and test fn_Erreur once, but must not take a 0 for a real value
        // before that test.
        if (!m_Erreur.isEmpty()) return 0;
        if (!fn_Présente(clé)) {
            m_Erreur = QStringLiteral("la valeur ") + clé + QStringLiteral(" manque.");
            return 0;
        }
        const QString texte = fn_Texte(clé);
        const auto v = fn_Nombre(texte);
        if (!v) {
            m_Erreur = QStringLiteral("la valeur ") + clé + QStringLiteral(" (« ") + fn_Extrait(texte) +
                       QStringLiteral(" ») n'est pas un nombre.");
            return 0;
        }
        // Beyond a metre the value cannot describe a sheet (and would not fit the twips of a page).
        if (std::fabs(*v) > k_LimiteFeuilleCm) {
            m_Erreur = QStringLiteral("la valeur ") + clé + QStringLiteral(" (« ") + fn_Extrait(texte) +
                       QStringLiteral(" ») est hors des limites d'une feuille.");
            return 0;
        }
        return *v;
    }
    // Ticked means a value of exactly 1. A text that is not a number counts as unticked and is not
    // recorded as a refusal.
    bool fn_Visible(const QString& clé) const { return fn_Nombre(fn_Texte(clé)).value_or(0) == 1; }
    const QString& fn_Erreur() const { return m_Erreur; }
    void Refuse(const QString& raison) {
        if (m_Erreur.isEmpty()) m_Erreur = raison;
    }

private:
    // Held by reference: the script must outlive the reader.
    const Script& m_Texte;
    QString m_Erreur;
};

}  // namespace

// Numbers 1 to 3 are the grids and 4 to 6 the logos, so 5 gives "[L2_V]".
QString fn_CléVisible(int i) {
    return i <= 3 ? QStringLiteral("[G%1_V]").arg(i) : QStringLiteral("[L%1_V]").arg(i - 3);
}

// Fields are numbered from 1: four per grid up to 12, five per logo up to 27, then the sheet's six
// up to 33. Field 7 gives (7 - 1) / 4 + 1 = 2 and rank 2, so "[G2_L]"; field 22 gives (22 - 13) /
// 5 + 1 = 2 and rank 4, so "[L2_F]". A number outside 1 to 33 would read outside the tables.
QString fn_CléValeur(int i) {
    if (i <= 12) return QStringLiteral("[G%1_%2]").arg((i - 1) / 4 + 1).arg(QLatin1String(k_Quoi[(i - 1) % 4]));
    if (i <= 27) return QStringLiteral("[L%1_%2]").arg((i - 13) / 5 + 1).arg(QLatin1String(k_Quoi[(i - 13) % 5]));
    static const char* const feuille[] = {"[MTG]", "[MTH]", "[LI]", "[HI]", "[M]", "[COL]"};
    return QLatin1String(feuille[i - 28]);
}

// An empty list means there is nothing to suggest, as for the sheet's width and height.
QStringList fn_ValeursProposées(int champ) {
    if (champ >= 1 && champ <= 12) {
        switch ((champ - 1) % 4) {
            case 0: return fn_Pas(0.5, 20, 0.5);
            case 1: return fn_Pas(0.5, 29, 0.5);
            case 2: return fn_Pas(9, 20, 0.5);
            default: return fn_Pas(6, 15, 0.5);
        }
    }
    if (champ >= 13 && champ <= 27) {
        switch ((champ - 13) % 5) {
            case 0: return fn_Pas(0.5, 20, 0.5);
            case 1: return fn_Pas(0.5, 29, 0.5);
            case 2: return fn_Pas(0.5, 20, 0.5);
            case 3: return fn_Pas(0.5, 29, 0.5);
            default: return {};  // the pictures of the resources folder, listed by the window
        }
    }
    if (champ == k_ChampMTG || champ == k_ChampMTH) return fn_Pas(0.1, 1, 0.1);
    return {};
}

bool ÉtatGabarit::fn_ChampMontré(int champ) const {
    // The fields of grid 1 and of the sheet are shown whatever the ticks say. The rest follow the
    // tick of their grid (2 or 3) or of their logo (4 to 6).
    if (champ <= 4 || champ >= k_ChampMTG) return true;
    if (champ <= 12) return fn_Visible((champ - 1) / 4 + 1);
    return fn_Visible((champ - 13) / 5 + 4);
}

// Each logo gets the same place as the grid of its number, with no picture named. The lowest grid
// ends at 20.00 + 7.00 = 27.00 cm, within 0.40 + 28.80 = 29.20.
ÉtatGabarit fn_GabaritParDéfaut() {
    ÉtatGabarit é;
    é.visibles.fill(true);
    const char* const y[] = {"4.00", "12.00", "20.00"};
    for (int i = 1; i <= 3; ++i) {
        é.Règle_Valeur(fn_ChampGrille(i, 0), QStringLiteral("2.00"));
        é.Règle_Valeur(fn_ChampGrille(i, 1), QLatin1String(y[i - 1]));
        é.Règle_Valeur(fn_ChampGrille(i, 2), QStringLiteral("17.00"));
        é.Règle_Valeur(fn_ChampGrille(i, 3), QStringLiteral("7.00"));
        é.Règle_Valeur(fn_ChampLogo(i, 0), QStringLiteral("2.00"));
        é.Règle_Valeur(fn_ChampLogo(i, 1), QLatin1String(y[i - 1]));
        é.Règle_Valeur(fn_ChampLogo(i, 2), QStringLiteral("17.00"));
        é.Règle_Valeur(fn_ChampLogo(i, 3), QStringLiteral("7.00"));
    }
    é.Règle_Valeur(k_ChampMTG, QStringLiteral("0.45"));
    é.Règle_Valeur(k_ChampMTH, QStringLiteral("0.40"));
    é.Règle_Valeur(k_ChampLI, QStringLiteral("20.10"));
    é.Règle_Valeur(k_ChampHI, QStringLiteral("28.80"));
    é.Règle_Valeur(k_ChampM, QStringLiteral("0"));
    é.Règle_Valeur(k_ChampCOL, QStringLiteral("0"));
    return é;
}

Script fn_ConstitueScript(const ÉtatGabarit& état) {
    // A value never carries a line break into the file: it would end its line and start a false key.
    Script s;
    // An unticked item gets no line at all, and its fields are left out below, except those of
    // grid 1. "[G1_X]" is therefore always written, and the readers use it to recognise the keyed
    // form.
    for (int i = 1; i <= k_NbVisibles; ++i)
        if (état.fn_Visible(i)) s += fn_CléVisible(i) + QStringLiteral("1") + CRLF;
    for (int i = 1; i <= k_NbValeurs; ++i)
        if (état.fn_ChampMontré(i)) s += fn_CléValeur(i) + fn_SurUneLigne(état.fn_Valeur(i)) + CRLF;
    return s;
}

LectureGabarit fn_LisGabarit(const Script& texte, ÉtatGabarit& état) {
    LectureGabarit lecture;
    if (fn_CléPrésente(QStringLiteral("[G2_V]"), texte) || fn_CléPrésente(QStringLiteral("[G1_X]"), texte)) {
        for (int i = 1; i <= k_NbVisibles; ++i)
            état.Règle_Visible(i, fn_ValeurChamp(fn_LisClé(fn_CléVisible(i), texte)) == 1);
        for (int i = 1; i <= k_NbValeurs; ++i) état.Règle_Valeur(i, fn_LisClé(fn_CléValeur(i), texte).trimmed());
    } else {
        // The older form has no keys: a value's meaning comes from its position alone. Commas
        // separate values here, so "2,50" would count as two, and blank entries are dropped before
        // the count.
        lecture.forme = FormeGabarit::Ancienne;
        QStringList valeurs;
        for (const QString& v : texte.split(QRegularExpression(QStringLiteral("[\r\n,]"))))
            if (!v.trimmed().isEmpty()) valeurs << v.trimmed();
        // Counts what was found, which can exceed the number of values used; the surplus is
        // ignored.
        lecture.nbAnciennesValeurs = static_cast<int>(valeurs.size());
        // Values 1-2: grids 2 and 3 shown; 3-14: X, Y, L, H of grids 1 to 3; 15-18: logo 1's place.
        for (int n = 0; n < valeurs.size() && n < k_NbAnciennesValeurs; ++n) {
            // With n counted from 0, n = 7 goes to field 6, the Y of grid 2, and n = 15 to the Y
            // of logo 1. Fields the list does not reach keep what the caller had in état.
            if (n < 2)
                état.Règle_Visible(n + 2, fn_ValeurChamp(valeurs[n]) == 1);
            else if (n < 14)
                état.Règle_Valeur(n - 1, valeurs[n]);
            else
                état.Règle_Valeur(fn_ChampLogo(1, n - 14), valeurs[n]);
        }
    }
    // Applies to both forms. An empty or unreadable size reads as 0, so it is replaced as well as
    // one that is merely below 5 cm.
    if (fn_ValeurChamp(état.fn_Valeur(k_ChampLI)) < 5) état.Règle_Valeur(k_ChampLI, QStringLiteral("20"));
    if (fn_ValeurChamp(état.fn_Valeur(k_ChampHI)) < 5) état.Règle_Valeur(k_ChampHI, QStringLiteral("19.50"));
    return lecture;
}

// Grid 1 is always counted: ticked with grid 3 alone gives 2, with both other grids 3. Unticked
// gives 0 whatever the grids.
int fn_ValeurMassicot(bool coché, bool grille2, bool grille3) {
    return coché ? 1 + (grille2 ? 1 : 0) + (grille3 ? 1 : 0) : 0;
}

// The lenient reading used for editing: a bad text and a real 0 give the same result. Lecteur is
// the strict one, which keeps the two apart.
double fn_ValeurChamp(const QString& texte) { return fn_Nombre(texte.trimmed()).value_or(0); }

QString fn_FormatZéroDeux(double valeur) { return QString::number(valeur, 'f', 2); }

// Drops the zero before the point: 0.45 gives ".45", -0.5 gives "-.50", and 12 stays "12.00".
QString fn_FormatDièseDeux(double valeur) {
    QString t = QString::number(valeur, 'f', 2);
    if (t.startsWith(QStringLiteral("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QStringLiteral("-0.")))
        t.remove(1, 1);
    return t;
}

// Looks at the bottom edge only, not at the width or at a start above the margin. Ending exactly
// on the limit fits: 22.20 + 7.00 against 0.40 + 28.80 compares 2920 with 2920.
bool fn_TientDansPage(const ÉtatGabarit& é, int grille) {
    const double y = fn_ValeurChamp(é.fn_Valeur(fn_ChampGrille(grille, 1)));
    const double h = fn_ValeurChamp(é.fn_Valeur(fn_ChampGrille(grille, 3)));
    const double marge = fn_ValeurChamp(é.fn_Valeur(k_ChampMTH));
    const double hauteur = fn_ValeurChamp(é.fn_Valeur(k_ChampHI));
    // A value beyond the limits of a sheet (as printing refuses it) never fits.
    for (const double v : {y, h, marge, hauteur})
        if (std::fabs(v) > k_LimiteFeuilleCm) return false;
    const double bas = y + h;
    const double limite = marge + hauteur;
    // Compared in hundredths of a centimetre, as the fields are written.
    return fn_Arrondi(bas * 100) <= fn_Arrondi(limite * 100);
}

QString fn_MessageNeTientPas(int grille) {
    return QStringLiteral("Attention : la grille n° ") + QString::number(grille) +
           QStringLiteral(
               " ne tient pas dans la hauteur de la page ce qui provoquera un gaspillage de feuilles à "
               "l'impression !") +
           CRLF + QStringLiteral("N'utilisez pas ce gabarit sans l'avoir auparavant corrigé.");
}

namespace {

// In hundredths of a centimetre, as the fields are written.
int fn_Centièmes(double cm) { return fn_Arrondi(cm * 100); }
QString fn_Cm(int centièmes) { return fn_FormatZéroDeux(centièmes / 100.0); }

// One side of a grid against the printable area along one axis: the position `pos` and the size `taille`
// against the area's start `début` and extent `étendue`.
QString fn_DébordeAxe(int grille, bool horizontal, double pos, double taille, double début, double étendue) {
    const int p = fn_Centièmes(pos), t = fn_Centièmes(taille), d = fn_Centièmes(début), e = fn_Centièmes(étendue);
    const QString préfixe = QStringLiteral("la grille n° ") + QString::number(grille);
    const QString clé = QStringLiteral("[G%1_%2]").arg(grille).arg(QChar(horizontal ? u'X' : u'Y'));
    const QString cléTaille = QStringLiteral("[G%1_%2]").arg(grille).arg(QChar(horizontal ? u'L' : u'H'));
    if (t > e)
        return préfixe + (horizontal ? QStringLiteral(" est plus large") : QStringLiteral(" est plus haute")) +
               QStringLiteral(" que la zone imprimable : ") + cléTaille + u' ' + fn_Cm(t) + QStringLiteral(" pour ") +
               fn_Cm(e) + QStringLiteral(" cm ; donnez-lui au plus ") + fn_Cm(e) + u'.';
    if (p < d)
        return préfixe +
               (horizontal ? QStringLiteral(" commence à gauche de la zone imprimable : ")
                           : QStringLiteral(" commence au-dessus de la zone imprimable : ")) +
               clé + u' ' + fn_Cm(p) + QStringLiteral(" pour une marge de ") + fn_Cm(d) +
               QStringLiteral(" cm ; donnez-lui au moins ") + fn_Cm(d) + u'.';
    // With an area from 0.40 over 28.80, a grid at 23.00 of height 7.00 ends at 3000, past 2920;
    // the advice is 2920 - 700, so 22.20.
    if (p + t > d + e)
        return préfixe +
               (horizontal ? QStringLiteral(" dépasse à droite de la zone imprimable : avec ")
                           : QStringLiteral(" dépasse en bas de la zone imprimable : avec ")) +
               clé + u' ' + fn_Cm(p) + QStringLiteral(" et ") + cléTaille + u' ' + fn_Cm(t) +
               QStringLiteral(" elle va jusqu'à ") + fn_Cm(p + t) +
               QStringLiteral(" cm du bord de la feuille, au-delà de ") + fn_Cm(d + e) +
               QStringLiteral(" cm ; donnez à ") + clé + QStringLiteral(" au plus ") + fn_Cm(d + e - t) + u'.';
    return {};
}

// In centimetres: the start is measured from the sheet's edge, like the grids' X and Y, so both
// can be compared directly.
ZoneImprimable fn_ZoneDuGabarit(const ÉtatGabarit& é) {
    return {fn_ValeurChamp(é.fn_Valeur(k_ChampMTG)), fn_ValeurChamp(é.fn_Valeur(k_ChampMTH)),
            fn_ValeurChamp(é.fn_Valeur(k_ChampLI)), fn_ValeurChamp(é.fn_Valeur(k_ChampHI))};
}

// The grids that printing uses: grid 1, the ticked ones, each with a width and a height.
bool fn_GrilleImprimée(const ÉtatGabarit& é, int i) {
    return (i == 1 || é.fn_Visible(i)) && fn_ValeurChamp(é.fn_Valeur(fn_ChampGrille(i, 2))) > 0 &&
           fn_ValeurChamp(é.fn_Valeur(fn_ChampGrille(i, 3))) > 0;
}

// Every grid printed (or grid `seule` alone) fits along one axis.
bool fn_AxeTient(const ÉtatGabarit& é, bool horizontal, int seule = 0) {
    const ZoneImprimable z = fn_ZoneDuGabarit(é);
    for (int i = 1; i <= 3; ++i) {
        if ((seule > 0 && i != seule) || !fn_GrilleImprimée(é, i)) continue;
        const double pos = fn_ValeurChamp(é.fn_Valeur(fn_ChampGrille(i, horizontal ? 0 : 1)));
        const double taille = fn_ValeurChamp(é.fn_Valeur(fn_ChampGrille(i, horizontal ? 2 : 3)));
        if (!fn_DébordeAxe(i, horizontal, pos, taille, horizontal ? z.gauche : z.haut,
                           horizontal ? z.largeur : z.hauteur)
                 .isEmpty())
            return false;
    }
    return true;
}

}  // namespace

// One reason at a time: the vertical axis is looked at only when the horizontal one fits.
QString fn_GrilleDéborde(int grille, double x, double y, double l, double h, const ZoneImprimable& zone) {
    const QString largeur = fn_DébordeAxe(grille, true, x, l, zone.gauche, zone.largeur);
    return largeur.isEmpty() ? fn_DébordeAxe(grille, false, y, h, zone.haut, zone.hauteur) : largeur;
}

// With grille at 0 all the grids are checked and the first one that overflows gives the reason. An
// empty text means that none does.
QString fn_GrilleDébordante(const ÉtatGabarit& é, int grille) {
    const ZoneImprimable zone = fn_ZoneDuGabarit(é);
    for (int i = 1; i <= 3; ++i) {
        if ((grille > 0 && i != grille) || !fn_GrilleImprimée(é, i)) continue;
        auto v = [&](int q) { return fn_ValeurChamp(é.fn_Valeur(fn_ChampGrille(i, q))); };
        const QString refus = fn_GrilleDéborde(i, v(0), v(1), v(2), v(3), zone);
        if (!refus.isEmpty()) return refus;
    }
    return {};
}

// Expects a grid number from 1 to 3, as it also reads that grid's own fields. Too low on the page
// brings the warning about wasted sheets, another overflow the one about cut cards; the reason
// follows as a sentence of its own, hence the capital.
QString fn_MessageGrilleDéborde(const ÉtatGabarit& é, int grille) {
    const QString raison = fn_GrilleDébordante(é, grille);
    if (raison.isEmpty()) return {};
    const QString alerte =
        fn_TientDansPage(é, grille)
            ? QStringLiteral("Attention : la grille n° ") + QString::number(grille) +
                  QStringLiteral(" ne tient pas dans la page ce qui provoquera des cartes coupées à l'impression !") +
                  CRLF + QStringLiteral("N'utilisez pas ce gabarit sans l'avoir auparavant corrigé.")
            : fn_MessageNeTientPas(grille);
    return alerte + CRLF + raison.left(1).toUpper() + raison.mid(1);
}

// Narrows the plain list to the values that keep the grid inside the area. A margin moves the area
// for all the grids, so i = 0 then has every printed grid checked.
QStringList fn_ValeursProposées(int champ, const ÉtatGabarit& é) {
    const QStringList toutes = fn_ValeursProposées(champ);
    const bool grille = champ >= 1 && champ <= 12, marge = champ == k_ChampMTG || champ == k_ChampMTH;
    if (!grille && !marge) return toutes;
    const int i = grille ? (champ - 1) / 4 + 1 : 0, quoi = grille ? (champ - 1) % 4 : 0;
    // A grid that won't be printed has no constraint to meet, so its list stays whole.
    if (grille && !(i == 1 || é.fn_Visible(i))) return toutes;
    const bool horizontal = grille ? quoi % 2 == 0 : champ == k_ChampMTG;
    // Tries each value in a copy of the state, so the caller's state is untouched. With the
    // default template, the widths of grid 1 are kept up to 18.50: 2.00 + 18.50 = 20.50 stays
    // within 20.55, while 19.00 reaches 21.00.
    auto retenues = [&](const ÉtatGabarit& base) {
        QStringList r;
        for (const QString& v : toutes) {
            ÉtatGabarit essai = base;
            essai.Règle_Valeur(champ, v);
            if (fn_AxeTient(essai, horizontal, i)) r << v;
        }
        return r;
    };
    QStringList r = retenues(é);
    // A margin with no fitting value gets the whole list back, but a position gets the empty list.
    // Only a size goes on to the second attempt.
    if (!r.isEmpty() || !grille || quoi < 2) return r.isEmpty() && marge ? toutes : r;
    // A size that fits nowhere from where the grid is: the sizes that fit from the area's edge.
    ÉtatGabarit auBord = é;
    const ZoneImprimable z = fn_ZoneDuGabarit(é);
    // The matching position is two ranks before the size: X for L, Y for H. With X at 15.00 even a
    // width of 9.00 overflows; from the area's edge at 0.45, widths up to 20.00 fit again.
    auBord.Règle_Valeur(fn_ChampGrille(i, quoi - 2), fn_FormatZéroDeux(horizontal ? z.gauche : z.haut));
    return retenues(auBord);
}

// Returns the first free number, so a gap left by a deleted file is used again. Three digits is a
// minimum width: 1000 gives "Gabarit_1000.txt". The file is not created here, so the name stays
// free until the caller writes it.
QString fn_NomNouveauGabarit(const QString& dossier) {
    const QDir d(dossier);
    for (int n = 0;; ++n) {
        const QString nom = QStringLiteral("Gabarit_%1.txt").arg(n, 3, 10, QLatin1Char('0'));
        if (!d.exists(nom)) return nom;
    }
}

std::optional<GabaritImprimé> fn_GabaritImprimé(const Script& texte, QString* erreur) {
    // Lets a refusal be a single return statement; erreur may be null when the caller does not
    // want the reason.
    auto refus = [&](const QString& raison) {
        if (erreur) *erreur = raison;
        return std::nullopt;
    };
    if (!fn_CléPrésente(QStringLiteral("[G2_V]"), texte) && !fn_CléPrésente(QStringLiteral("[G1_X]"), texte))
        return refus(
            QStringLiteral("ce gabarit est dans l'ancien format : ouvrez-le dans l'éditeur de gabarits et "
                           "enregistrez-le avant de l'utiliser."));
    Lecteur lu(texte);
    GabaritImprimé g;
    // The margins come first because place subtracts them: the template measures from the sheet's
    // edge, the printer from the corner of the printable area. A grid at 2.00 with a margin of
    // 0.45 is drawn 1.55 cm into the area.
    const double mx = lu.fn_Centimètres(QStringLiteral("[MTG]")) * k_TwipsParCm;
    const double my = lu.fn_Centimètres(QStringLiteral("[MTH]")) * k_TwipsParCm;
    auto place = [&](const QString& préfixe) {
        Rectangle r;
        r.x = fn_Arrondi(lu.fn_Centimètres(préfixe + QStringLiteral("X]")) * k_TwipsParCm - mx);
        r.y = fn_Arrondi(lu.fn_Centimètres(préfixe + QStringLiteral("Y]")) * k_TwipsParCm - my);
        r.l = fn_Arrondi(lu.fn_Centimètres(préfixe + QStringLiteral("L]")) * k_TwipsParCm);
        r.h = fn_Arrondi(lu.fn_Centimètres(préfixe + QStringLiteral("H]")) * k_TwipsParCm);
        return r;
    };
    for (int i = 1; i <= 3; ++i) {
        // Grid 1 is used whether ticked or not, as in the editor's checks.
        if (i > 1 && !lu.fn_Visible(fn_CléVisible(i))) continue;
        const QString préfixe = QStringLiteral("[G%1_").arg(i);
        // A grid whose size was never given (shown again after the file was read, its fields empty) is
        // left out; a size key missing from the file makes the template unusable.
        const double l = lu.fn_Centimètres(préfixe + QStringLiteral("L]"));
        const double h = lu.fn_Centimètres(préfixe + QStringLiteral("H]"));
        // Must come before the size test: after a refusal the reads return 0, and the grid would
        // be listed as ignored instead of the template being refused.
        if (!lu.fn_Erreur().isEmpty()) break;
        if (fn_Arrondi(l * k_TwipsParCm) <= 0 || fn_Arrondi(h * k_TwipsParCm) <= 0) {
            g.grillesIgnorées.push_back(i);
            continue;
        }
        g.grilles.push_back(place(préfixe));
        // Kept in step with grilles, so that a grid can be traced back to its keys even when an
        // earlier one was skipped.
        g.numérosGrilles.push_back(i);
    }
    for (int i = 1; i <= 3; ++i) {
        if (!lu.fn_Visible(fn_CléVisible(i + 3))) continue;
        const QString préfixe = QStringLiteral("[L%1_").arg(i);
        const QString fichier = lu.fn_Texte(préfixe + QStringLiteral("F]"));
        // Tested before the place is read, so a logo with no picture can't refuse the template
        // through a missing or bad measure.
        if (fichier.isEmpty()) continue;
        LogoImprimé logo{place(préfixe), fichier};
        if (logo.place.l > 0 && logo.place.h > 0) g.logos.push_back(logo);
    }
    // A count, though read through fn_Centimètres: a missing key or a value beyond 100 is refused
    // too. A negative one becomes 0, which means no cutting marks.
    g.massicot = std::max(0, fn_Arrondi(lu.fn_Centimètres(QStringLiteral("[M]"))));
    g.couleur = fn_Arrondi(lu.fn_Centimètres(QStringLiteral("[COL]")));
    // The four colours of the editor's buttons: black, blue, green, red.
    if (g.couleur != k_Noir && g.couleur != k_Bleu && g.couleur != k_Vert && g.couleur != k_Rouge)
        lu.Refuse(QStringLiteral("la couleur des chiffres ([COL] ") + QString::number(g.couleur) +
                  QStringLiteral(") n'existe pas."));
    // One test covers all the reads above, since the first refusal is kept. It comes before the
    // test for no grids, which a refusal in the loop could also cause.
    if (!lu.fn_Erreur().isEmpty()) return refus(lu.fn_Erreur());
    if (g.grilles.empty())
        return refus(QStringLiteral("aucune de ses grilles n'a de largeur et de hauteur : il n'y a rien à imprimer."));
    return g;
}

// Checks the grids against the real printable size, given in twips, instead of the width and
// height stored in the template. texte must be the script g was built from: the measures are read
// from it again, so the message quotes centimetres as typed. An empty text means that all the
// grids fit.
QString fn_GrilleHorsFeuille(const GabaritImprimé& g, const Script& texte, int largeur, int hauteur) {
    // The keys were read as numbers when the template was built.
    const auto cm = [&](const QString& clé) { return fn_ValeurChamp(fn_LisClé(clé, texte)); };
    const ZoneImprimable zone{cm(QStringLiteral("[MTG]")), cm(QStringLiteral("[MTH]")),
                              largeur / static_cast<double>(k_TwipsParCm), hauteur / static_cast<double>(k_TwipsParCm)};
    for (const int i : g.numérosGrilles) {
        const QString p = QStringLiteral("[G%1_").arg(i);
        const QString refus = fn_GrilleDéborde(i, cm(p + QStringLiteral("X]")), cm(p + QStringLiteral("Y]")),
                                               cm(p + QStringLiteral("L]")), cm(p + QStringLiteral("H]")), zone);
        if (!refus.isEmpty()) return refus;
    }
    return {};
}

// The vertical gap comes from the width too, so the height only changes the cells. For 6500 by
// 3000: gx 100, gy 130, tw (6500 - 1000) / 9 = 611, th (3000 - 780) / 3 = 740, and a number size
// of 611 / 28, about 21.8.
GéométrieGrille fn_GéométrieGrille(int l, int h) {
    GéométrieGrille g;
    g.gx = fn_Arrondi(l / 65.0);
    g.gy = fn_Arrondi(l / 50.0);
    g.tw = fn_Arrondi((l - 10.0 * g.gx) / 9);
    g.th = fn_Arrondi((h - 6.0 * g.gy) / 3);
    g.policeNuméros = g.tw / 28.0;
    g.policeLignes = g.tw / 70.0;
    return g;
}

FeuillePersonnalisée::FeuillePersonnalisée(Imprimante& imprimante, GabaritImprimé gabarit, QString libellé,
                                           QString ligneTirage, const QString& dossierImages)
    : m_Imprimante(imprimante),
      m_Gabarit(std::move(gabarit)),
      m_Libellé(std::move(libellé)),
      m_LigneTirage(std::move(ligneTirage)) {
    for (const LogoImprimé& logo : m_Gabarit.logos) {
        // Plain joining of the two texts: dossierImages has to end with its separator.
        const QString chemin = dossierImages + logo.fichier;
        const int image = fn_FichierExiste(chemin) ? m_Imprimante.fn_ChargeImage(chemin) : -1;
        // One entry per logo, -1 when the picture is absent or did not load, so that m_Images and
        // the logos share their indexes. A file used by several logos is reported once.
        m_Images.push_back(image);
        if (image < 0 && !m_Manquantes.contains(logo.fichier)) m_Manquantes << logo.fichier;
    }
    m_Imprimante.Règle_Police(QStringLiteral("Arial"));
    m_Imprimante.Règle_Gras(true);
    m_Imprimante.Règle_Italique(false);
    m_Imprimante.Règle_CouleurTexte(k_Noir);
    m_Imprimante.Règle_ÉpaisseurTrait(2);
}

void FeuillePersonnalisée::Imprime(const Carton& carton) {
    Imprimante& imp = m_Imprimante;
    // Needs at least one grid; fn_GabaritImprimé refuses a template without any.
    const Rectangle& r = m_Gabarit.grilles[m_Grille];
    const GéométrieGrille g = fn_GéométrieGrille(r.l, r.h);
    imp.Règle_ÉpaisseurTrait(20);
    imp.Trace_Cadre(r.x, r.y, r.x + r.l, r.y + r.h);
    imp.Règle_Gras(true);
    imp.Règle_TaillePolice(g.policeNuméros);
    imp.Règle_ÉpaisseurTrait(1);
    const double dx = (g.tw - imp.fn_LargeurTexte(QStringLiteral("99"))) / 2;
    const double dy = (g.th - imp.fn_HauteurTexte(QStringLiteral("9"))) / 2;
    for (int c = 0; c <= 8; ++c)
        for (int l = 0; l <= 2; ++l) {
            const double x = r.x + g.gx + c * (g.gx + g.tw), y = r.y + g.gy + l * (g.th + 2 * g.gy);
            // Cells are numbered from 1 down each column: column 2, row 1 (both from 0) is 3 * 2 +
            // 1 + 1 = 8, and the last is 27.
            const int n = carton.fn_Case(3 * c + l + 1);
            if (n != 0) {
                // The template's colour is for the numbers alone. Black is put back at once so
                // that the label and the draw line don't take it.
                imp.Règle_CouleurTexte(m_Gabarit.couleur);
                imp.Imprime_Texte(x + dx, y + dy, fn_TexteNombre(n));
                imp.Règle_CouleurTexte(k_Noir);
            } else {
                imp.Trace_Pavé(x, y, x + g.tw, y + g.th, k_GrisClair);
            }
            // Drawn after the grey box, which would otherwise cover the inner half of the outline.
            imp.Trace_Cadre(x, y, x + g.tw, y + g.th);
        }
    for (std::size_t i = 0; i < m_Gabarit.logos.size(); ++i) {
        if (m_Images[i] < 0) continue;
        // The place is relative to the printable area, not to the current grid. Pictures are
        // painted after the cells and before the two text lines, which therefore stay on top.
        const Rectangle& p = m_Gabarit.logos[i].place;
        imp.Peint_Image(m_Images[i], p.x, p.y, p.l, p.h);
    }
    imp.Règle_Gras(false);
    imp.Règle_TaillePolice(g.policeLignes);
    const double haut = (2.0 * g.gy - imp.fn_HauteurTexte(QStringLiteral("tp"))) / 2;
    const QString ligne2 = fn_LigneTirage(m_LigneTirage, carton.numéro);
    imp.Imprime_Texte(r.x + (r.l - imp.fn_LargeurTexte(m_Libellé)) / 2, r.y + g.gy + g.th + haut, m_Libellé);
    Imprime_LigneTirage(imp, ligne2, g.policeLignes, r.x, r.l, r.y + 3 * g.gy + 2 * g.th + haut);
    if (++m_Grille == m_Gabarit.grilles.size()) {
        m_Grille = 0;
        // The marks belong to the sheet just filled, so they are drawn before the page is changed.
        Repères_Massicot();
        imp.Nouvelle_Page();
    }
}

void FeuillePersonnalisée::Repères_Massicot() {
    const int m = m_Gabarit.massicot;
    if (m <= 0) return;
    const double papier = m_Imprimante.fn_HauteurPapier(), largeur = m_Imprimante.fn_LargeurPapier();
    const double pas = papier / m, trait = largeur / 42;
    // Three parts need two cuts, at one and two thirds of the paper's height; two parts need one,
    // halfway. Each cut is a pair of short strokes, one at the left and one at the right, each
    // 1/42 of the paper's width.
    for (int k = 1; k <= (m == 3 ? 2 : 1); ++k) {
        m_Imprimante.Trace_Ligne(0, k * pas, trait, k * pas, k_GrisFoncé);
        m_Imprimante.Trace_Ligne(largeur - trait, k * pas, largeur, k * pas, k_GrisFoncé);
    }
}

ParcoursCartes fn_ImprimePersonnalisé(Imprimante& imprimante, const GabaritImprimé& gabarit, const QString& cartons,
                                      const QString& libellé, const QString& ligneTirage,
                                      const BornesImpression& bornes, const AvancementImpression& avancement,
                                      QStringList* imagesManquantes) {
    FeuillePersonnalisée feuille(imprimante, gabarit, libellé, ligneTirage, G_CheminRessources);
    // The pictures are loaded by the constructor, so the list is complete before the first card is
    // printed.
    if (imagesManquantes) *imagesManquantes = feuille.fn_ImagesManquantes();
    return fn_ParcoursCartes(cartons, bornes, avancement, [&](const Carton& c) { feuille.Imprime(c); });
}

// The printer's origin is the corner of the printable area, so the frame starts at 0, 0.
void Imprime_CadreZoneImprimable(Imprimante& imprimante) {
    imprimante.Règle_CouleurTexte(k_Noir);
    imprimante.Trace_Cadre(0, 0, imprimante.fn_LargeurImprimable(), imprimante.fn_HauteurImprimable());
}

// Draws outlines only, from the editor's fields as they stand: an unreadable value counts as 0 and
// nothing is refused. A ticked logo is drawn even when it names no picture.
void Imprime_EssaiGabarit(Imprimante& imprimante, const ÉtatGabarit& é) {
    const double mx = fn_ValeurChamp(é.fn_Valeur(k_ChampMTG)), my = fn_ValeurChamp(é.fn_Valeur(k_ChampMTH));
    auto cadre = [&](int champX) {
        // champX is the number of an X field; Y, L and H are the next three, for grids and logos
        // alike.
        auto v = [&](int q) { return fn_ValeurChamp(é.fn_Valeur(champX + q)); };
        const int x = fn_Arrondi((v(0) - mx) * k_TwipsParCm), y = fn_Arrondi((v(1) - my) * k_TwipsParCm);
        imprimante.Trace_Cadre(x, y, x + fn_Arrondi(v(2) * k_TwipsParCm), y + fn_Arrondi(v(3) * k_TwipsParCm));
    };
    imprimante.Règle_CouleurTexte(k_Noir);
    imprimante.Règle_ÉpaisseurTrait(5);
    for (int i = 1; i <= 3; ++i)
        if (i == 1 || é.fn_Visible(i)) cadre(fn_ChampGrille(i, 0));
    for (int i = 1; i <= 3; ++i)
        if (é.fn_Visible(i + 3)) cadre(fn_ChampLogo(i, 0));
    imprimante.Règle_ÉpaisseurTrait(1);
}

// Expects at least one number: an empty list would take the plural wording with nothing after
// "n°".
QString fn_MessageGrillesIgnorées(const std::vector<int>& grilles) {
    QStringList numéros;
    for (int g : grilles) numéros << QString::number(g);
    return (grilles.size() == 1 ? QStringLiteral("La grille n° ") + numéros.first() +
                                      QStringLiteral(" de ce gabarit n'a pas de largeur ou pas de hauteur : elle ne "
                                                     "sera pas imprimée.")
                                : QStringLiteral("Les grilles n° ") + numéros.join(QStringLiteral(" et ")) +
                                      QStringLiteral(" de ce gabarit n'ont pas de largeur ou pas de hauteur : elles "
                                                     "ne seront pas imprimées.")) +
           CRLF + QStringLiteral("Corrigez le gabarit pour les utiliser.");
}

// Names the folder that fn_ImprimePersonnalisé loads the pictures from; the wording is singular
// for exactly one picture.
QString fn_MessageImagesManquantes(const QStringList& images) {
    return QStringLiteral("Les cartes seront imprimées sans ") +
           (images.size() == 1 ? QStringLiteral("le logo ") : QStringLiteral("les logos ")) +
           images.join(QStringLiteral(", ")) + QStringLiteral(" : ") +
           (images.size() == 1 ? QStringLiteral("cette image est introuvable ou illisible")
                               : QStringLiteral("ces images sont introuvables ou illisibles")) +
           QStringLiteral(" dans le dossier ") + G_CheminRessources;
}
