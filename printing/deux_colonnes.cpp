/*
 * Lays out and prints sheets of small cards on two columns, and handles the second-line texts that
 * go with them. The plan works out how many sheets a range fills, the geometry turns the printable
 * area into card and cell sizes, and FeuilleDeuxColonnes draws with those sizes.
 * fn_ImprimeDeuxColonnes ties them together: it walks the card file, fills the slots according to
 * the mode and closes each sheet. The orientation must be on the surface before the job starts,
 * since the sizes are measured once, at the beginning.
 */
#include "printing/deux_colonnes.h"

#include "common/texte.h"
#include "printing/fichier_gabarit.h"

#include <QDir>
#include <QStringList>

namespace {

QString fn_AuMoinsDeux(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Both replacements are digits in the calls below, so the first cannot bring in a mark that the
// second would replace.
QString fn_Remplace(QString texte, const QString& dièse, const QString& paragraphe) {
    return texte.replace(u'#', dièse).replace(u'§', paragraphe);
}

// A number after one leading blank, as the captions show it.
QString fn_AvecBlanc(int n) { return u' ' + QString::number(n); }

}  // namespace

// With 12 cards, slot 7 falls in row 3 of the right column when filling across, and in row 1 of
// the right column when filling downwards (7 % 6). n must be at least 2, or the remainder would
// divide by zero.
PlaceCase fn_PlaceCase(int s, int n, bool vertical) {
    const int c = n / 2;
    if (!vertical) return {s / 2, s % 2};
    return {s % c, s < c ? 0 : 1};
}

std::optional<TextesLigne2> fn_LisLigne2(const QString& chemin) {
    const auto lignes = fn_LisLignes(chemin);
    if (!lignes) return std::nullopt;
    TextesLigne2 textes;
    // The line's position is its slot number; lines past the 24th are ignored.
    for (qsizetype i = 0; i < lignes->size() && i < k_NbCasesFeuille; ++i)
        textes[static_cast<std::size_t>(i)] = lignes->at(i);
    return textes;
}

bool fn_ÉcrisLigne2(const QString& chemin, const TextesLigne2& textes, QString* erreur) {
    // The list gets one entry per slot, empty ones included, because a text is found again only by
    // its position.
    QStringList lignes;
    // A text pasted with a line break would shift every following slot when read back.
    for (const QString& t : textes) lignes << fn_SurUneLigne(t);
    // A character that the file cannot hold would come back as another one: nothing is written.
    for (qsizetype s = 0; s < lignes.size(); ++s) {
        const QString refus =
            fn_ErreurValeurSurUneLigne(QStringLiteral("Le texte de la case n° %1").arg(s + 1), lignes[s], false);
        if (refus.isEmpty()) continue;
        if (erreur) *erreur = refus;
        return false;
    }
    return fn_ÉcrisLignes(chemin, lignes, erreur);
}

// Takes the first free number, so a gap left by a deleted file is filled again. Nothing is created
// here: until a file is written under that name, the next call returns the same one.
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

// For first card 40, draw 3 and slot 2, same-card mode shows card 40 and draw 05, while same-draw
// mode shows card 42 and draw 03.
QString fn_Ligne2Aperçu(const QString& texte, ModeDeuxColonnes mode, int s, int tirage, int premier) {
    if (mode == ModeDeuxColonnes::MêmeCarton)
        return fn_Remplace(texte, fn_AuMoinsDeux(premier), fn_AuMoinsDeux(tirage + s));
    return fn_Remplace(texte, fn_AuMoinsDeux(premier + s), fn_AuMoinsDeux(tirage));
}

// The marks stay in the text and are replaced card by card: draw 3 and card 57 end it with "-03 -
// Carton n°0057".
QString fn_Ligne2MêmeTirage(int année) {
    return QStringLiteral("Tirage n°") + QString::number(année) + QStringLiteral("-§ - Carton n°#");
}

// Same-card mode gives each card its sheet, so n plays no part and only an empty range is
// impossible. Same-draw mode keeps full sheets only: cards 1 to 50 by 12 give 4 sheets ending at
// card 48, and the last two are left out.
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
    // C++ division truncates towards zero, so a reversed range needs its own formula: -5 cards by
    // 12 give -1, not 0. The card count then stays below n and the plan is marked impossible.
    const int pleines = dans >= 0 ? dans / n : -((-dans + n - 1) / n);  // integer part, downwards
    p.dernier = premier - 1 + n * pleines;
    p.cartons = p.dernier - premier + 1;
    p.feuilles = p.cartons / n;
    p.possible = p.cartons >= n;
    return p;
}

QString fn_LégendeImprimerTout(const PlanDeuxColonnes& plan) {
    return QStringLiteral("&Imprimer ") + fn_AvecBlanc(plan.cartons) + QStringLiteral(" cartes sur ") +
           fn_AvecBlanc(plan.feuilles) + QStringLiteral(" feuilles");
}

QString fn_MessagePasAssez(int n) {
    return QStringLiteral("Il n'y a pas assez de cartes pour en imprimer") + fn_AvecBlanc(n) +
           QStringLiteral(" par feuille.");
}

// A printable area of 10960 by 16000 with 10 cards gives 5 rows, a margin of 320 and cards of 5000
// by 2816. Cells are 500 by 704 with gaps of 50 across and a unit of 88 down. Nine cells and ten
// gaps fill the width (4500 + 500); three cells and eight units fill the height (2112 + 704).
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
    // The smaller side of the cell limits the digits: 500 wide by 704 high gives 20 points from
    // the width.
    g.policeNuméros = g.t < g.u ? g.t / 25.0 : static_cast<int>(g.u * 0.8 / 20);
    return g;
}

// Reads the printable size but sets no orientation. The surface is held by reference and must
// outlive this object.
FeuilleDeuxColonnes::FeuilleDeuxColonnes(Imprimante& imprimante, int n, bool vertical, bool économie, QString libellé,
                                         QString site, bool essai)
    : m_Imprimante(imprimante),
      m_N(n),
      m_Vertical(vertical),
      m_Économie(économie),
      m_Libellé(std::move(libellé)),
      m_Site(std::move(site)) {
    m_G = fn_GéométrieDeuxColonnes(imprimante.fn_LargeurImprimable(), imprimante.fn_HauteurImprimable(), n);
    m_Imprimante.Règle_CouleurTexte(k_Noir);
    if (essai) m_Imprimante.Trace_Cadre(0, 0, m_Imprimante.fn_LargeurImprimable(), m_Imprimante.fn_HauteurImprimable());
    m_Imprimante.Règle_Police(QStringLiteral("Arial"));
    m_Imprimante.Règle_Italique(false);
    m_Imprimante.Règle_ÉpaisseurTrait(économie ? 1 : 2);
}

void FeuilleDeuxColonnes::Imprime_Carte(const Carton& carton, int s, const QString& texte, int tirage) {
    Imprimante& imp = m_Imprimante;
    const GéométrieDeuxColonnes& g = m_G;
    const PlaceCase place = fn_PlaceCase(s, m_N, m_Vertical);
    const int x0 = g.fn_X0(place.colonne), y0 = g.fn_Y0(place.ligne);
    const int trait = m_Économie ? 1 : 2;
    // The outer frame gets thinner as rows are added: 15 for 10 cards, 1 for 24. The ordinary line
    // width is put back right after it, for the cells.
    imp.Règle_ÉpaisseurTrait(g.fn_Cadre(m_Économie));
    imp.Trace_Cadre(x0, y0, x0 + g.g, y0 + g.m);
    imp.Règle_ÉpaisseurTrait(trait);

    imp.Règle_Gras(false);
    imp.Règle_TaillePolice(g.policeTexte);
    // Measured once the font is set, since the size depends on it. This one height centres both
    // lines of text, each in the space between two rows of cells; the second uses a band one unit
    // larger on either side, which has the same centre.
    const double tp = imp.fn_HauteurTexte(QStringLiteral("tp"));
    imp.Imprime_Texte(x0 + (g.g - imp.fn_LargeurTexte(m_Libellé)) / 2, y0 + g.b + g.u + (3.0 * g.b - tp) / 2,
                      m_Libellé);
    const QString ligne2 = fn_Ligne2Imprimée(texte, carton.numéro, tirage);
    imp.Imprime_Texte(x0 + (g.g - imp.fn_LargeurTexte(ligne2)) / 2, y0 + 3 * g.b + 2 * g.u + (5.0 * g.b - tp) / 2,
                      ligne2);

    imp.Règle_TaillePolice(g.policeNuméros);
    imp.Règle_Gras(!m_Économie);
    // The offsets are measured after the size and weight are set, and they serve all the cells, so
    // numbers start at the same place in each.
    const double dx = (g.t - imp.fn_LargeurTexte(QStringLiteral("99"))) / 2;
    const double dy = (g.u - imp.fn_HauteurTexte(QStringLiteral("9"))) / 2;
    for (int j = 0; j <= 8; ++j)
        for (int i = 0; i <= 2; ++i) {
            const int x = g.fn_XCase(x0, j), y = g.fn_YCase(y0, i);
            // Cells are numbered from 1 to 27 down each column in turn: column 2, row 1 is cell 8.
            // A zero marks an empty cell, which is shaded, or left blank in economy mode.
            const int n = carton.fn_Case(3 * j + i + 1);
            if (n != 0) {
                imp.Trace_Cadre(x, y, x + g.t, y + g.u);
                imp.Imprime_Texte(x + dx, y + dy, fn_TexteNombre(n));
            } else if (!m_Économie) {
                imp.Trace_Pavé(x, y, x + g.t, y + g.u, k_GrisClair);
            }
        }
}

void FeuilleDeuxColonnes::Termine_Feuille() {
    Imprimante& imp = m_Imprimante;
    imp.Règle_Gras(false);
    imp.Règle_Italique(true);
    imp.Règle_TaillePolice(160 / 20.0);  // 160 twips high
    imp.Imprime_TexteVertical(0, imp.fn_HauteurImprimable() - m_G.f, m_Site);
    // Imprime_Carte sets weight and size itself but not the slant, so leaving italics on would
    // slant the next sheet's cards.
    imp.Règle_Italique(false);
    imp.Nouvelle_Page();
}

ParcoursCartes fn_ImprimeDeuxColonnes(Imprimante& imprimante, const TravailDeuxColonnes& t,
                                      const AvancementImpression& avancement,
                                      const std::function<void(int feuille)>& feuilleFinie,
                                      const FinImpression& arrêt) {
    FeuilleDeuxColonnes feuille(imprimante, t.n, t.vertical, t.économie, t.libellé, t.site, t.essai);
    const int tirage = std::max(1, t.tirage);
    // emplacement is the next free slot in same-draw mode. It stays 0 in same-card mode, where
    // each card closes its own sheet.
    int feuilles = 0, emplacement = 0;
    auto finie = [&] {
        feuille.Termine_Feuille();
        ++feuilles;
        if (feuilleFinie) feuilleFinie(feuilles);
    };
    const BornesImpression bornes = [&t] { return std::pair(t.premier, t.dernier); };
    // The pass stops once the sheets asked for are printed, or when the operator stops the job.
    const FinImpression fini = [&] { return feuilles >= t.feuilles || (arrêt && arrêt()); };
    ParcoursCartes r = fn_ParcoursCartes(
        t.cartons, bornes, avancement,
        [&](const Carton& c) {
            if (t.mode == ModeDeuxColonnes::MêmeCarton) {
                // Draw 3 on a sheet of 12 numbers the copies 3 to 14. n must not exceed the 24
                // texts available.
                for (int s = 0; s < t.n; ++s)
                    feuille.Imprime_Carte(c, s, t.textes[static_cast<std::size_t>(s)], tirage + s);
                finie();
                return;
            }
            // All cards share the first slot's text in this mode; only the card number changes.
            feuille.Imprime_Carte(c, emplacement, t.textes[0], tirage);
            if (++emplacement == t.n) {
                emplacement = 0;
                finie();
            }
        },
        fini, t.sansLignesFautives);
    // A range with gaps in its numbers can leave a last sheet not full: it is finished all the same.
    if (emplacement > 0) finie();
    // Done however the pass ended, so that the landscape of a 4, 6 or 8 card job does not carry
    // over to the next one.
    imprimante.Règle_Orientation(Orientation::Portrait);
    return r;
}
