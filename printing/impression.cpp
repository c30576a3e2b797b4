/*
 * Checks the range to print, walks a card file and hands its cards to a drawing callback, then
 * ends or gives up the document. fn_ParcoursCartes knows nothing of the layout: it reports through
 * ParcoursCartes, which fn_TermineTravail then turns into a finished document or an abandoned one
 * with a message. The small text functions give the number formats, and Imprime_LigneTirage fits
 * the draw line into its width. No state is kept here between calls; the font settings live in the
 * Imprimante passed in.
 */
#include "printing/impression.h"

#include "cards/lecture.h"
#include "cards/verification.h"
#include "common/lanceur.h"
#include "common/messages.h"
#include "common/texte.h"

#include <algorithm>
#include <cmath>
#include <limits>

int fn_Arrondi(double x) {
    // Out of the range of int (or not a number), the value is brought to the nearest end: a cast out
    // of range would be undefined.
    constexpr double k_Min = std::numeric_limits<int>::min(), k_Max = std::numeric_limits<int>::max();
    // Tested first because every comparison with NaN is false: it would slip past both range
    // checks and reach the cast.
    if (std::isnan(x)) return 0;
    if (x <= k_Min) return std::numeric_limits<int>::min();
    if (x >= k_Max) return std::numeric_limits<int>::max();
    const double bas = std::floor(x);
    const double reste = x - bas;
    long long n = static_cast<long long>(bas);
    // The fraction is measured from the floor, so negative values follow the same rule: 2.5 has
    // floor 2, even, and stays 2; 3.5 goes to 4; -2.5 has floor -3, odd, and goes to -2.
    if (reste > 0.5 || (reste == 0.5 && (n % 2 != 0))) ++n;
    return static_cast<int>(n);
}

QString fn_TexteNombre(int nombre) {
    if (nombre >= 1 && nombre <= 9) return QStringLiteral(" ") + QString::number(nombre);
    return QString::number(nombre);
}

QString fn_TexteNuméro(int numéro) { return QStringLiteral(" ") + QString::number(numéro); }

// Four is a minimum width: 7 gives "0007", while 12345 keeps its five digits.
QString fn_NuméroImprimé(int numéro) { return QStringLiteral("%1").arg(numéro, 4, 10, QLatin1Char('0')); }

QString fn_LigneTirage(const QString& ligneTirage, int numéro) {
    const qsizetype dièse = ligneTirage.indexOf(u'#');
    if (dièse < 0) return ligneTirage;
    return ligneTirage.left(dièse) + fn_NuméroImprimé(numéro) + ligneTirage.mid(dièse + 1);
}

void Imprime_LigneTirage(Imprimante& imprimante, const QString& ligne, double taille, double gauche, double largeur,
                         double haut) {
    imprimante.Règle_TaillePolice(taille);
    imprimante.Règle_Gras(false);
    // Height of the line at its plain size, measured before the font changes; the vertical
    // centring below needs it.
    const double hauteurBase = imprimante.fn_HauteurTexte(ligne);
    double grande = taille * k_AgrandiTirage;
    imprimante.Règle_TaillePolice(grande);
    imprimante.Règle_Gras(true);
    const double largeurGrande = imprimante.fn_LargeurTexte(ligne);
    if (largeurGrande > largeur && largeurGrande > 0) {
        // Shrinks in proportion to the excess, but never below taille. With taille 9 the line
        // starts at 12; if it measures 120 for a width of 100 it drops to 10, and for a width of
        // 60 the computed 6 is raised to 9.
        grande = std::max(taille, grande * largeur / largeurGrande);
        imprimante.Règle_TaillePolice(grande);
    }
    // Measured again at the final size. A line still too wide makes (largeur - l) negative and so
    // overhangs both sides equally. Vertically, a height of 14 against a base of 10 starts the
    // text 2 above haut.
    const double l = imprimante.fn_LargeurTexte(ligne), h = imprimante.fn_HauteurTexte(ligne);
    imprimante.Imprime_Texte(gauche + (largeur - l) / 2, haut - (h - hauteurBase) / 2, ligne);
    imprimante.Règle_Gras(false);
    imprimante.Règle_TaillePolice(taille);
}

bool fn_BorneNumérique(const QString& texte) {
    const QString t = texte.trimmed();
    if (t.isEmpty()) return false;
    // Only the digits 0 to 9 pass, so a sign, a decimal point or a blank between digits makes the
    // bound invalid.
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The bounds are changed in place, even when the result is false. For a file holding 1 to 500, "0"
// and "900" become "1" and "500"; "600" and "900" become "600" and "500", which is refused.
bool fn_AjustePlage(int premierFichier, int dernierFichier, QString& première, QString& dernière) {
    if (premierFichier > fn_ValeurNumérique(première)) première = QString::number(premierFichier);
    if (dernierFichier < fn_ValeurNumérique(dernière)) dernière = QString::number(dernierFichier);
    return fn_ValeurNumérique(première) <= fn_ValeurNumérique(dernière);
}

ParcoursCartes fn_ParcoursCartes(const QString& chemin, const BornesImpression& bornes,
                                 const AvancementImpression& avancement, const DessinCarte& dessin,
                                 const FinImpression& fini, bool sansLignesFautives) {
    ParcoursCartes résultat;
    auto lignes = fn_LisFichierCartons(chemin);
    if (!lignes) {
        résultat.ok = false;
        résultat.erreur = QStringLiteral("Le fichier de cartes ") + chemin +
                          QStringLiteral(" ne peut pas être lu : l'impression est arrêtée.");
        return résultat;
    }
    if (sansLignesFautives) lignes = fn_VérifieCartes(*lignes).lignes;
    // The whole file first: a job never stops half way, with some sheets printed.
    for (qsizetype i = 0; i < lignes->size(); ++i) {
        const QString& ligne = lignes->at(i);
        if (fn_LigneBlanche(ligne)) continue;
        const QString défaut = fn_DéfautLigneCarton(ligne);
        if (!défaut.isEmpty()) {
            résultat.ok = false;
            résultat.erreur = QStringLiteral("La ligne ") + QString::number(i + 1) + QStringLiteral(" du fichier ") +
                              chemin + QStringLiteral(" n'est pas une carte lisible (") + défaut +
                              QStringLiteral(") : l'impression est annulée, rien n'est imprimé.") + CRLF +
                              QStringLiteral("Ligne : \"") + ligne.left(k_LongueurLigne + 5) + u'"';
            return résultat;
        }
    }
    for (const QString& ligne : *lignes) {
        // Asked before each line, including those that will be skipped. Stopping here leaves ok
        // true: the job is complete, not failed.
        if (fini && fini()) break;
        if (ligne.trimmed().isEmpty()) continue;
        // Dereferenced below without a test, relying on the first loop having refused any line
        // that cannot be read as a card.
        const auto carton = fn_LisLigneCarton(ligne);
        // bornes and dessin are called unconditionally and must be set; avancement and fini may be
        // empty.
        const auto [première, dernière] = bornes();
        // Skips instead of stopping, since nothing here requires the file to be in number order
        // and a later card may be in range.
        if (carton->numéro < première || carton->numéro > dernière) continue;
        if (avancement) avancement(carton->numéro);
        dessin(*carton);
        ++résultat.nbCartes;
    }
    return résultat;
}

std::optional<QStringList> fn_CartesÀImprimer(const QString& chemin, const QString& titre, bool* sansFautives) {
    return fn_CartesAccordées(chemin, titre, QStringLiteral("Voulez-vous imprimer les cartes sans ces lignes ?"),
                              sansFautives);
}

namespace {

// Says where the pages are, and offers to open the file only when a program can open it: otherwise a
// failure would follow the success. The desktop's lookup of that program may take a while, so the window
// goes on meanwhile and the message comes once the answer is known.
void Dis_FichierPdf(const QString& pdf, const QString& titre) {
    // pdf and titre are captured by copy because the callback may run after this function has
    // returned.
    G_Lanceur().Cherche_ProgrammeAssocié(pdf, [pdf, titre](const QString& programme) {
        const QString où = QStringLiteral("Les pages sont enregistrées dans le fichier ") + pdf;
        if (programme.isEmpty())
            fn_Message(titre, où, Icône::Information);
        else if (fn_Message(titre, où + CRLF + QStringLiteral("Voulez-vous l'ouvrir ?"), Icône::Question,
                            Boutons::OuiNon) == Réponse::Oui)
            Lance_Document(pdf, titre);
    });
}

}  // namespace

bool fn_TermineImpression(Imprimante& imprimante, const QString& titre) {
    QString erreur;
    if (!imprimante.fn_TermineDocument(&erreur)) {
        fn_Message(titre, QStringLiteral("L'impression n'a pas pu être terminée : ") + erreur, Icône::Erreur);
        return false;
    }
    const QString pdf = imprimante.fn_FichierSortie();
    // The PDF message is given only if a page was printed. Since it may come later, the result
    // does not wait for the operator's answer.
    if (!pdf.isEmpty() && imprimante.fn_PagesImprimées() > 0) Dis_FichierPdf(pdf, titre);
    return true;
}

bool fn_TermineTravail(Imprimante& imprimante, const ParcoursCartes& parcours, const QString& titre) {
    if (parcours.ok) return fn_TermineImpression(imprimante, titre);
    // Abandoned before the message, so the document is not left open while the operator reads it.
    imprimante.Abandonne_Document();
    fn_Message(titre, parcours.erreur, Icône::Erreur);
    return false;
}
