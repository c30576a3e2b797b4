/*
 * Holds the state of a game: the cards loaded, the numbers drawn and the cards that reached one,
 * two or three full rows. Charge_Cartons builds the cards and an index from each number to its
 * cards, then Recommence clears the game. A draw or a mark goes through Inscris and Règle_Numéro,
 * which recounts only the cards holding that number and queues those whose rank is out of step.
 * Actualise_Rangs then settles the queue, fills the rank lists and writes the history line.
 * Computer draws take numbers from the head of m_SuiteTirage, while manual marks come through
 * pointe_cellule.
 */
#include "game/partie.h"

#include "cards/Carton.h"
#include "cards/lecture.h"
#include "common/messages.h"
#include "common/routines.h"
#include "game/historique.h"
#include "presale/joueurs.h"

#include <algorithm>

namespace {}  // namespace

// The numbers follow the card's number without separators, row after row, and the last character
// is the rank as a digit.
QString CarteJeu::fn_Texte() const {
    QString t = numéro;
    for (const auto& r : rangées)
        for (int n : r) t += fn_DeuxChiffres(n);
    t += QChar(u'0' + rang);
    return t;
}

// ---------------------------------------------------------------- preparation

int Partie::fn_DernièreCarte(const QStringList& lignes) {
    // Stays 0 when there is no line but blank ones, which fn_Format4 then shows as an empty text.
    int dernière = 0;
    for (const QString& l : lignes)
        if (!fn_LigneBlanche(l)) dernière = std::max(dernière, fn_ValeurNumérique(QStringView(l).left(4)));
    return dernière;
}

QString Partie::fn_Format4(int valeur) { return valeur == 0 ? QString() : QString::number(valeur); }

// Only a limit above the last card is replaced: with a last card of 180, "250" becomes "180" while
// "0150" stays as typed.
QString Partie::fn_LimiteCorrigée(const QString& saisie, int dernière) {
    return fn_ValeurNumérique(saisie) > dernière ? fn_Format4(dernière) : saisie;
}

void Partie::Charge_Cartons(const QStringList& lignesCartons, const QString& limite, const Registre& registre) {
    m_Cartes.clear();
    m_ParNuméro.clear();
    for (auto& l : m_CartesDuNuméro) l.clear();
    m_PremièreFautive = -1;

    const int max = fn_ValeurNumérique(limite);
    m_Cartes.reserve(static_cast<std::size_t>(lignesCartons.size()));
    for (const QString& ligne : lignesCartons) {
        if (fn_LigneBlanche(ligne)) continue;
        const QStringView l(ligne);
        // The limit is inclusive: with 180, card 0180 is kept and 0181 is left out.
        if (max < fn_ValeurNumérique(l.left(4))) continue;
        CarteJeu c;
        c.numéro = l.left(4).toString();
        // A line too short to hold cells is a card without numbers.
        const Carton carton = fn_LisLigneCarton(l).value_or(Carton{});
        for (int r = 1; r <= 3; ++r)
            for (int col = 1; col <= 9; ++col)
                if (const int n = carton.fn_Case(fn_IndiceCase(r, col)); n > 0)
                    c.rangées[static_cast<std::size_t>(r - 1)].push_back(n);
        c.entrée = c.numéro;
        // The four characters of the number and the five dashes put the owner's name at position
        // 9, where fn_ImageCarte and fn_CarteDite look for it.
        if (const QString clé = registre.fn_CléPropriétaire(c.numéro); !clé.isNull())
            c.entrée += QStringLiteral("-----") + registre.fn_NomLongSansClé(clé);
        const int indice = static_cast<int>(m_Cartes.size());
        bool fautive = false;
        for (const auto& r : c.rangées)
            for (int n : r) {
                if (n > 91) {  // the ball table runs to 91: a cell beyond it cannot be looked up
                    fautive = true;
                    continue;
                }
                auto& liste = m_CartesDuNuméro[static_cast<std::size_t>(n)];
                // Cards are indexed in rising order, so looking at the last entry is enough to
                // keep a number repeated on one card from listing that card twice.
                if (liste.empty() || liste.back() != indice) liste.push_back(indice);
            }
        // Loading goes on past a faulty card; Vérifie_Saisie stops the program once ranks are
        // asked for.
        if (fautive && m_PremièreFautive < 0) m_PremièreFautive = indice;
        const QString clé = c.numéro.toUpper();
        if (!m_ParNuméro.contains(clé)) m_ParNuméro.insert(clé, indice);  // the first card of a number
        m_Cartes.push_back(std::move(c));
    }
    // Must come after the cards are in place: the lists and flags it resets are sized from
    // m_Cartes.
    Recommence();
}

// Clears the game but keeps the cards, their index and the drawing sequence. The m_AuMoins counts
// and each card's pleines must return to 0 together, since Revois_Carte only applies differences
// to them.
void Partie::Recommence() {
    m_Tirés.fill(0);
    m_Teintes.fill(Teinte::Blanc);
    for (auto& b : m_Bulles) b.clear();
    for (auto& l : m_Listes) l.clear();
    m_Proches.clear();
    m_ListeTirés.clear();
    m_NbTirages = 0;
    m_Etape = 1;
    m_AuMoins.fill(0);
    m_Revoir.clear();
    m_ÀRevoir.assign(m_Cartes.size(), 0);
    m_Listes[0].resize(m_Cartes.size());
    for (std::size_t i = 0; i < m_Cartes.size(); ++i) {
        m_Listes[0][i] = static_cast<int>(i);
        CarteJeu& c = m_Cartes[i];
        c.rang = 0;
        c.pleines = 0;
        c.trouvés = 0;
        Revois_Carte(i);  // a row without numbers is full from the start
    }
}

// ---------------------------------------------------------------- rank checks

void Partie::Arrête(const QString& numéro) const {
    fn_Message(titre,
               QStringLiteral("Une des cartes n'est pas correctement saisie. Il s'agit de la n°") + numéro +
                   QStringLiteral(".\r\nLe programme ne peut poursuivre et va maintenant s'arrêter pour que vous "
                                  "fassiez la correction."),
               Icône::Erreur);
    Termine_Programme(1);
}

void Partie::Vérifie_Saisie() const {
    if (m_PremièreFautive >= 0) Arrête(m_Cartes[static_cast<std::size_t>(m_PremièreFautive)].numéro);
}

// The row is a text of two digits per number, and an empty one counts as full (0 of 0).
// fn_ImageCarte passes a single cell, which makes this a test of whether that number is drawn.
bool Partie::Fn_LignePleine(QStringView rangée, QStringView numéro) const {
    int nb = 0;
    for (qsizetype p = 0; p < rangée.size(); p += 2) {
        const int n = fn_ValeurNumérique(rangée.mid(p, 2));
        if (n > 91) Arrête(numéro.toString());  // beyond the ball table (0..91)
        nb += m_Tirés[static_cast<std::size_t>(n)] > 0;
    }
    return nb == rangée.size() / 2;
}

// Reads a count kept up to date by Revois_Carte, so a trial draw costs no pass over all the cards.
int Partie::Fn_NbCartesRang(int k) const {
    Vérifie_Saisie();
    return k >= 1 && k <= 3 ? m_AuMoins[static_cast<std::size_t>(k)] : 0;
}

// Recounts one card from m_Tirés and carries the change into the totals. The rank itself is left
// to Actualise_Rangs, so that a trial in Fn_PréTirage can be undone without touching the lists.
void Partie::Revois_Carte(std::size_t i) {
    CarteJeu& c = m_Cartes[i];
    int pleines = 0, trouvés = 0;
    for (const auto& r : c.rangées) {
        int nb = 0;
        for (int n : r) nb += n <= 91 && m_Tirés[static_cast<std::size_t>(n)] > 0;
        trouvés += nb;
        pleines += nb == static_cast<int>(r.size());
    }
    c.trouvés = trouvés;
    if (pleines != c.pleines) {
        // A card going from one full row to two adds 1 - 1 = 0 for k = 1, 1 - 0 = 1 for k = 2 and
        // 0 for k = 3.
        for (int k = 1; k <= 3; ++k) m_AuMoins[static_cast<std::size_t>(k)] += (pleines >= k) - (c.pleines >= k);
        c.pleines = pleines;
    }
    // The flag keeps a card from being queued twice. A queued card may be back in step by the time
    // the queue is read, after a trial that was undone.
    if (c.pleines != c.rang && !m_ÀRevoir[i]) {
        m_ÀRevoir[i] = 1;
        m_Revoir.push_back(static_cast<int>(i));
    }
}

// A value above 0 means drawn; 0 and -1 both mean not drawn, -1 being the mark left by a trial.
// Cards are recounted only when the number passes from one side to the other.
void Partie::Règle_Numéro(int n, int valeur) {
    const bool avant = m_Tirés[static_cast<std::size_t>(n)] > 0;
    m_Tirés[static_cast<std::size_t>(n)] = valeur;
    if (avant == (valeur > 0)) return;
    for (int i : m_CartesDuNuméro[static_cast<std::size_t>(n)]) Revois_Carte(static_cast<std::size_t>(i));
}

// Expects Règle_Numéro to have been called for the change. After a draw, cards whose rank changed
// join the list of their new rank only: one going straight from no full row to two enters list 2,
// not list 1. After a cancel, ranks are corrected but nothing is added to the lists.
SuiteActualisation Partie::Actualise_Rangs(bool aprèsTirage) {
    Vérifie_Saisie();
    SuiteActualisation suite;
    // The queue follows the order of the recounts; sorting makes cards that reach a rank on the
    // same draw enter its list in loading order.
    std::sort(m_Revoir.begin(), m_Revoir.end());
    for (int i : m_Revoir) {
        CarteJeu& c = m_Cartes[static_cast<std::size_t>(i)];
        m_ÀRevoir[static_cast<std::size_t>(i)] = 0;
        const int r = c.pleines;
        if (r == 0) {
            if (!aprèsTirage) c.rang = 0;
            continue;
        }
        if (aprèsTirage && c.rang != r) {
            m_Listes[static_cast<std::size_t>(r)].push_back(i);
            if (r == 3) ++suite.nouveauxPleins;
        }
        c.rang = r;
    }
    // Cards still out of step (a card without full row keeps its rank after a draw) stay to be revisited.
    std::erase_if(m_Revoir, [&](int i) {
        const CarteJeu& c = m_Cartes[static_cast<std::size_t>(i)];
        if (c.rang == c.pleines) return true;
        // The flag was cleared in the loop above; without setting it again, Revois_Carte could
        // queue this card a second time.
        m_ÀRevoir[static_cast<std::size_t>(i)] = 1;
        return false;
    });
    // Rebuilt from all the cards, because trouvés also changes on cards whose rank did not and
    // which are therefore not in the queue.
    m_Proches.clear();
    for (std::size_t i = 0; i < m_Cartes.size(); ++i)
        if (m_Cartes[i].trouvés == 13 || m_Cartes[i].trouvés == 14) m_Proches.push_back(static_cast<int>(i));
    // The highest list that is not empty wins, and its last entry is the card that reached that
    // rank most recently.
    for (int k = 3; k >= 1; --k)
        if (!m_Listes[static_cast<std::size_t>(k)].empty()) {
            suite.listeChoisie = k;
            suite.carteChoisie = m_Listes[static_cast<std::size_t>(k)].back();
            break;
        }
    // The newest number is at the front, so Inscris must have run before. The count is that of the
    // numbers still standing: with 12 in the list and 42 the latest, the line is "12 -> n°42".
    if (aprèsTirage && historique && !m_ListeTirés.empty())
        historique->Ajoute(fn_DeuxChiffres(static_cast<int>(m_ListeTirés.size())) + QStringLiteral(" -> n°") +
                           fn_DeuxChiffres(m_ListeTirés.front()));
    return suite;
}

int Partie::fn_IndiceCarte(QStringView numéro) const { return m_ParNuméro.value(numéro.toString().toUpper(), -1); }

// Goes through the number rather than the index, so cards sharing a number all answer with the
// rank of the first one loaded.
int Partie::fn_Rang(int indice) const {
    const int i = fn_IndiceCarte(QStringView(m_Cartes[static_cast<std::size_t>(indice)].numéro));
    return i < 0 ? 0 : m_Cartes[static_cast<std::size_t>(i)].rang;
}

// Needs the ranks already corrected by Actualise_Rangs(false). A card that rose above k stays in
// list k; one that fell below it leaves.
void Partie::Vérifie_Rangs() {
    for (int k = 1; k <= 3; ++k) {
        auto& liste = m_Listes[static_cast<std::size_t>(k)];
        // Walks from the end so that an erase does not shift the positions still to be visited.
        for (auto p = liste.size(); p-- > 0;) {
            const int rang = fn_Rang(liste[p]);
            if (k == 3 ? rang != 3 : rang < k) liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(p));
        }
    }
}

// ---------------------------------------------------------------- drawing

void Partie::Prépare_TirageOrdinateur() {
    m_TirageOrdinateur = true;
    m_SuiteTirage = fn_NombresMélangés(90, 1);
    m_Etape = 1;
}

void Partie::Mode_Manuel() {
    m_TirageOrdinateur = false;
    m_ÉviteExAequo = false;
}

// Chooses the next number so that few cards reach the current stage's rank together. Each
// candidate at the head of the sequence is marked as drawn, the cards counted, then the mark
// undone. Whatever the outcome, the number returned is at the head of m_SuiteTirage, which Tirage
// relies on when it removes the first two characters.
int Partie::Fn_PréTirage() {
    auto premier = [this] { return fn_ValeurNumérique(QStringView(m_SuiteTirage).left(2)); };
    int reste = static_cast<int>(m_SuiteTirage.size() / 2);
    int r = premier();
    if (m_Etape == 4) return r;
    for (bool accepté = false; !accepté;) {
        const int c = premier();
        r = c;
        Règle_Numéro(c, c);
        const int k = m_Etape;
        const int l = static_cast<int>(m_Listes[static_cast<std::size_t>(k)].size());
        // With 2 cards in list k, a number that brings the count to 3 is accepted (3 < 4) and one
        // that brings it to 4 is refused.
        if (k <= 2)
            accepté = Fn_NbCartesRang(k) < l + 2;
        else
            accepté = static_cast<int>(m_Listes[2].size()) > 2 && Fn_NbCartesRang(3) < l + 2;
        // A refused number goes to the tail and remains to be drawn later.
        if (!accepté) m_SuiteTirage = m_SuiteTirage.mid(2) + m_SuiteTirage.left(2);
        Règle_Numéro(c, -1);
        // When every remaining number has been refused, the sequence has turned full circle and
        // its original head is taken. If the last one tried was accepted, it was not moved and is
        // still the head.
        if (--reste <= 0) {
            r = premier();
            break;
        }
    }
    return r;
}

// Tirage and pointe_cellule call this before Inscris colours a new cell, so it can stop at the
// first yellow one.
void Partie::Éteins_Jaune() {
    for (int i = 1; i <= 90; ++i)
        if (m_Teintes[static_cast<std::size_t>(i)] == Teinte::Jaune) {
            m_Teintes[static_cast<std::size_t>(i)] = Teinte::VertClair;
            return;
        }
}

// Puts back the -1 marks of trials for the numbers given; a number already drawn keeps its value.
void Partie::Rétablis_Essais(const std::vector<int>& essayés) {
    for (int n : essayés)
        if (n >= 1 && n <= 90 && m_Tirés[static_cast<std::size_t>(n)] <= 0) Règle_Numéro(n, -1);
}

// Number n drawn or marked: yellow with its draw count, in the table and at the top of the drawn list.
void Partie::Inscris(int n) {
    m_Teintes[static_cast<std::size_t>(n)] = Teinte::Jaune;
    ++m_NbTirages;
    // m_NbTirages does not go down on a cancel, so a number marked again gets a new count, and its
    // earlier text is replaced.
    m_Bulles[static_cast<std::size_t>(n)] = QStringLiteral(" Tirage n°") + fn_DeuxChiffres(m_NbTirages) + u' ';
    Règle_Numéro(n, n);
    m_ListeTirés.insert(m_ListeTirés.begin(), n);
}

Partie::Tiré Partie::Tirage() {
    Tiré t;
    const int n = m_ÉviteExAequo ? Fn_PréTirage() : fn_ValeurNumérique(QStringView(m_SuiteTirage).left(2));
    t.numéro = n;
    m_SuiteTirage.remove(0, 2);
    if (n < 1 || n > 90) return t;  // never happens: the draw buttons are off when the sequence is empty
    Éteins_Jaune();
    Inscris(n);
    t.suite = Actualise_Rangs(true);
    // Each stage ends when its list holds three cards. The tests run in sequence, so one draw can
    // pass several stages.
    if (m_Etape == 1 && m_Listes[1].size() >= 3) m_Etape = 2;
    if (m_Etape == 2 && m_Listes[2].size() >= 3) m_Etape = 3;
    if (m_Etape == 3 && m_Listes[3].size() >= 3) m_Etape = 4;
    return t;
}

// Button 1 marks a white or cancelled cell, button 2 cancels a drawn one; other combinations leave
// the drawn numbers as they are.
Partie::Pointé Partie::pointe_cellule(int index, int bouton, const std::function<bool()>& confirme) {
    Pointé p;
    if (m_TirageOrdinateur || index < 1 || index > 90) {
        p.effet = Effet::HorsMode;
        return p;
    }
    // Done before the cell is looked at, so a click that marks or cancels nothing still turns the
    // last yellow cell green.
    Éteins_Jaune();
    Teinte& teinte = m_Teintes[static_cast<std::size_t>(index)];
    if (bouton == 1 && (teinte == Teinte::Blanc || teinte == Teinte::CyanClair)) {
        Inscris(index);
        p.effet = Effet::Marqué;
        p.suite = Actualise_Rangs(true);
    } else if (bouton == 2 && (teinte == Teinte::VertClair || teinte == Teinte::Jaune)) {
        // Without a confirmation function, the cancel is treated as refused.
        if (!confirme || !confirme()) return p;
        teinte = Teinte::CyanClair;
        m_Bulles[static_cast<std::size_t>(index)] += QStringLiteral(" - Annulé ");
        if (auto it = std::find(m_ListeTirés.begin(), m_ListeTirés.end(), index); it != m_ListeTirés.end())
            m_ListeTirés.erase(it);
        // The number must be withdrawn first, then the ranks lowered, and only then can
        // Vérifie_Rangs take out the cards that no longer belong.
        Règle_Numéro(index, 0);
        p.effet = Effet::Annulé;
        p.suite = Actualise_Rangs(false);
        Vérifie_Rangs();
        if (historique) historique->Ajoute(QStringLiteral("Annulation -> n°") + fn_DeuxChiffres(index));
    }
    return p;
}

// ---------------------------------------------------------------- card picture

void Partie::Indexe_Fichier(const QStringList& lignesCartons) {
    m_LignesFichier.clear();
    m_LignesFichier.reserve(lignesCartons.size());
    for (const QString& l : lignesCartons) {
        const QString clé = l.left(4);
        if (!m_LignesFichier.contains(clé)) m_LignesFichier.insert(clé, l);
    }
}

ImageCarte Partie::fn_ImageCarte(const QString& entrée) const {
    ImageCarte image;
    // Too short to hold a card number: the picture is returned as constructed.
    if (entrée.trimmed().size() < 4) return image;
    image.numéro = entrée.left(4);
    const auto it = m_LignesFichier.constFind(image.numéro);
    if (it == m_LignesFichier.constEnd()) {
        // "CARTE NON TROUVEE" written in the 27 cells read column by column (cell k = 3 (column - 1) + row),
        // so that the three rows of the picture read "CARTE", "NON" and "TROUVEE".
        static const QString k_NonTrouvée = QStringLiteral("     TC RANOROUTNVE E  E   ");
        for (int k = 0; k < 27; ++k) {
            image.textes[static_cast<std::size_t>(k)] = k_NonTrouvée.at(k);
            image.teintes[static_cast<std::size_t>(k)] = Teinte::CyanClair;
        }
        return image;
    }
    image.trouvée = true;
    const Carton carton = fn_LisLigneCarton(*it).value_or(Carton{});
    for (int k = 1; k <= 27; ++k) {
        auto& texte = image.textes[static_cast<std::size_t>(k - 1)];
        auto& teinte = image.teintes[static_cast<std::size_t>(k - 1)];
        if (const int n = carton.fn_Case(k); n != 0) {
            texte = fn_DeuxChiffres(n);
            teinte = Fn_LignePleine(texte, image.numéro) ? Teinte::VertClair : Teinte::Blanc;
        } else {
            texte.clear();
            teinte = Teinte::Gris;
        }
    }
    // Only an entry with a TAB after the number and dashes is taken to name an owner: "Nom" and
    // "Rue" separated by a TAB become "Nom - Rue".
    const QString propriétaire = entrée.mid(9);
    image.propriétaire = propriétaire.contains(u'\t') ? QString(propriétaire).replace(u'\t', QStringLiteral(" - "))
                                                      : QStringLiteral("Joueur de la salle");
    return image;
}

// An entry "0012-----Nom", with the street after a TAB, gives "0012, Nom"; one with the number
// alone gives "0012".
QString Partie::fn_CarteDite(int i) const {
    const CarteJeu& c = fn_Carte(i);
    // The entry is the number alone, or the number, five dashes and the owner's name, street... by TABs.
    const QString nom = c.entrée.mid(c.numéro.size() + 5).section(u'\t', 0, 0).trimmed();
    return c.numéro + (nom.isEmpty() ? QString() : QStringLiteral(", ") + nom);
}
