#include "printing/deux_colonnes.h"

#include "common/texte.h"
#include "printing/gabarit.h"

#include <QDir>
#include <QStringList>

namespace {

QString fn_AuMoinsDeux(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString fn_Remplace(QString texte, const QString& dièse, const QString& paragraphe) {
    return texte.replace(u'#', dièse).replace(u'§', paragraphe);
}

// A number after one leading blank, as the captions show it.
QString fn_AvecBlanc(int n) { return u' ' + QString::number(n); }

}  // namespace

PlaceCase fn_PlaceCase(int s, int n, bool vertical) {
    const int c = n / 2;
    if (!vertical) return {s / 2, s % 2};
    return {s % c, s < c ? 0 : 1};
}

std::optional<TextesLigne2> fn_LisLigne2(const QString& chemin) {
    const auto lignes = fn_LisLignes(chemin);
    if (!lignes) return std::nullopt;
    TextesLigne2 textes;
    for (qsizetype i = 0; i < lignes->size() && i < k_NbCasesFeuille; ++i)
        textes[static_cast<std::size_t>(i)] = lignes->at(i);
    return textes;
}

bool fn_ÉcrisLigne2(const QString& chemin, const TextesLigne2& textes, QString* erreur) {
    QStringList lignes;
    // A text pasted with a line break would shift every following slot when read back.
    for (const QString& t : textes) lignes << fn_SurUneLigne(t);
    return fn_ÉcrisLignes(chemin, lignes, erreur);
}

QString fn_NomNouvelleLigne2(const QString& dossier, const QDate& jour) {
    const QDir d(dossier);
    const QString date = jour.toString(QStringLiteral("yyyyMMdd"));
    for (int n = 1;; ++n) {
        const QString nom = date + QStringLiteral("_%1.txt").arg(n, 3, 10, QLatin1Char('0'));
        if (!d.exists(nom)) return nom;
    }
}

QString fn_Ligne2Imprimée(const QString& texte, int carton, int tirage) {
    return fn_Remplace(texte, QStringLiteral("%1").arg(carton, 4, 10, QLatin1Char('0')), fn_AuMoinsDeux(tirage));
}

QString fn_Ligne2Aperçu(const QString& texte, ModeDeuxColonnes mode, int s, int tirage, int premier) {
    if (mode == ModeDeuxColonnes::MêmeCarton)
        return fn_Remplace(texte, fn_AuMoinsDeux(premier), fn_AuMoinsDeux(tirage + s));
    return fn_Remplace(texte, fn_AuMoinsDeux(premier + s), fn_AuMoinsDeux(tirage));
}

QString fn_Ligne2MêmeTirage(int année) {
    return QStringLiteral("Tirage n°") + QString::number(année) + QStringLiteral("-§ - Carton n°#");
}

PlanDeuxColonnes fn_PlanDeuxColonnes(ModeDeuxColonnes mode, int premier, int dernier, int n) {
    PlanDeuxColonnes p;
    if (mode == ModeDeuxColonnes::MêmeCarton) {
        p.dernier = dernier;
        p.cartons = dernier - premier + 1;
        p.feuilles = p.cartons;
        p.possible = p.cartons > 0;
        return p;
    }
    const int dans = dernier - premier + 1;
    const int pleines = dans >= 0 ? dans / n : -((-dans + n - 1) / n);  // integer part, downwards
    p.dernier = premier - 1 + n * pleines;
    p.cartons = p.dernier - premier + 1;
    p.feuilles = p.cartons / n;
    p.possible = p.cartons >= n;
    return p;
}

QString fn_LégendeImprimerTout(const PlanDeuxColonnes& plan) {
    return QStringLiteral("&Imprimer ") + fn_AvecBlanc(plan.cartons) + QStringLiteral(" cartons sur ") +
           fn_AvecBlanc(plan.feuilles) + QStringLiteral(" feuilles");
}

QString fn_MessagePasAssez(int n) {
    return QStringLiteral("Il n'y a pas assez de cartons pour en imprimer") + fn_AvecBlanc(n) +
           QStringLiteral(" par feuille.");
}

GéométrieDeuxColonnes fn_GéométrieDeuxColonnes(int largeur, int hauteur, int n) {
    GéométrieDeuxColonnes g;
    g.c = n / 2;
    g.portrait = fn_PortraitDeuxColonnes(n);
    const double W = largeur, H = hauteur;
    g.f = fn_Arrondi(H / (10.0 * g.c));
    g.g = fn_Arrondi((W - 3.0 * g.f) / 2);
    g.m = fn_Arrondi((H - (g.c + 1.0) * g.f) / g.c);
    g.t = fn_Arrondi(g.g / 10.0);
    g.u = fn_Arrondi(g.m / 4.0);
    g.w = fn_Arrondi(g.t / 10.0);
    g.b = fn_Arrondi(g.u / 8.0);
    g.policeTexte = g.t / 80.0;
    g.policeNuméros = g.t < g.u ? g.t / 25.0 : static_cast<int>(g.u * 0.8 / 20);
    return g;
}
