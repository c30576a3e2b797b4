// A second, independent model of the rules of the console, written from the rules alone and sharing
// none of the console's code: the cards of the game as 35-character texts, the drawn-number table, the
// lists as plain lists of texts, the pre-draw literally (trials that put numbers back at the end of
// the sequence), marks and cancellations, the history lines. Scripted games are played in the console
// window (offscreen) and in this model side by side, and every list, counter, cell, the card picture
// and the history file are compared after each step.
#include "cards/generation.h"
#include "common/installation.h"
#include "common/routines.h"
#include "game/grillelot.h"
#include "tests/support/TableauSimple.h"
#include "tests/support/dossier_test.h"
#include "tests/support/pieces_console.h"
#include "tests/support/ports_test.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTest>
#include <algorithm>
#include <array>
#include <memory>
#include <random>

// Texts in failure reports as text.
static void PrintTo(const QString& texte, std::ostream* sortie) { *sortie << '"' << texte.toStdString() << '"'; }

namespace {

// Compared character for character with the message shown when a new game is asked for, so the
// \r\n and the accents belong to the expected value.
const QString k_QuestionNouvellePartie = QStringLiteral(
    "Voulez-vous recommencer une partie avec les mêmes cartes ?\r\n"
    "Le tirage en cours se termine et l'historique en garde la trace.");

// ------------------------------------------------------------------ the model

enum Couleur { Blanc, Jaune, Vert, Cyan, Gris };

// Pads to two digits, so 7 gives "07". The drawn list, the tool tips and the history lines all use
// this form, and a cancellation finds its entry in listeTirés by this exact text.
QString Deux(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Leading blanks, then the decimal digits that follow (what "numeric value" means for card texts).
long long Val(const QString& t) {
    // Text that holds no digit after its blanks gives 0, which is how the empty cells of a card
    // and an empty limit are recognised. "0012-----" gives 12, since reading stops at the first
    // other character.
    int i = 0;
    while (i < t.size() && t[i] == u' ') ++i;
    long long v = 0;
    // The test on v stops the reading once 1000000000 is reached, so a long run of digits cannot
    // overflow: the result stays below ten times that bound.
    for (; i < t.size() && t[i].isDigit() && v < 1000000000LL; ++i) v = v * 10 + t[i].digitValue();
    return v;
}

// Holds the whole expected state. A test performs an action in the window, calls the matching
// method here, then compares the two. rang[0] and cartes are filled together and share their
// index; the other lists hold copies of the texts of rang[0].
struct Modèle {
    // Files of the game.
    QStringList fichier;  // the card file's lines
    // Nothing in the model sorts these lists, so they must be given in order: the first match wins
    // in NomLong and in the search for a card's sale.
    QStringList joueurs, ventes;  // sorted
    bool avertir = false;  // [AVERT_CARTON] is "1"
    // Highest card number in play, as text. Cards above it are left out by Charge_Cartons; it is
    // empty when the file has no card.
    QString dernièreSaisie;  // Saisie_dernière
    int dernièreCarte = 0;

    // Game.
    std::array<int, 92> tirés{};
    // One text per card in play: 4 digits for the number, three rows of 10 digits (five numbers
    // each), then one digit with the count of full rows at the last update. That last digit tells
    // a newly reached rank from one already listed.
    QStringList cartes;  // Cartes(i)
    // rang[0] has the cards in play; rang[1] to rang[3] have those that reached one, two and three
    // full rows, in order of arrival, so last() is the most recent.
    QStringList rang[4];
    QStringList proche;
    QStringList listeTirés;  // "07", most recent first
    // Goes from 1 to 4: the rank for which PréTirage avoids ties, then 4 when nothing is avoided
    // any more. Only Tirage moves it forward, so it stays at 1 in a manual game.
    int étape = 1;
    // Counts the marks made, and a cancellation does not lower it. It can therefore exceed the
    // size of listeTirés, which is what the displayed counter uses.
    int nbTirages = 0;
    // Two digits per number with the next one at the front: "0745" draws 7, then 45.
    QString suite;  // the numbers still to draw
    bool ordinateur = true, aequos = false;
    std::array<Couleur, 91> cellule{};
    std::array<QString, 91> bulle;

    // What the console shows.
    QString compteur[5];  // etiqu_nb0..3, etiq_nbProche
    QString nbTiragesAffiché = QStringLiteral("0");
    QString choisie;  // Carte_Choisie
    // Rank list from which the card was last chosen, 0 to 3. Enregistre uses it to pick the prize
    // wording.
    int tag = 0;
    bool boutonHistorique = false;
    QString numéroAffiché, propriétaireAffiché;
    // Index 0 is unused. Cells 1 to 27 run down each column of three before passing to the next
    // one, as in the card file.
    std::array<QString, 28> caseTexte;
    std::array<Couleur, 28> caseCouleur{};
    int messagesPlein = 0;

    QStringList historique;
    QString date = QStringLiteral("18/12/2026 20:30");

    Modèle() {
        cellule.fill(Blanc);
        caseCouleur.fill(Gris);
    }

    // Drops the last six characters, the tab and the five-letter key, and keeps name and address
    // with their tabs. A key that no player has gives an empty text.
    QString NomLong(const QString& clé) const {
        for (const QString& j : joueurs)
            if (j.contains(clé)) return j.left(j.size() - 6);
        return {};
    }

    void Choisis_Fichier(const QStringList& lignes) {
        fichier = lignes;
        for (const QString& l : lignes)
            if (!l.trimmed().isEmpty()) dernièreCarte = std::max(dernièreCarte, static_cast<int>(Val(l.left(4))));
        dernièreSaisie = dernièreCarte == 0 ? QString() : QString::number(dernièreCarte);
    }

    void Charge_Cartons() {
        rang[0].clear();
        cartes.clear();
        // A limit above the last card of the file falls back to that card; a lower one is kept,
        // and so still applies when a new game loads the cards again.
        if (Val(dernièreSaisie) > dernièreCarte)
            dernièreSaisie = dernièreCarte == 0 ? QString() : QString::number(dernièreCarte);
        for (const QString& l : fichier) {
            if (l.trimmed().isEmpty()) continue;
            if (Val(dernièreSaisie) < Val(l.left(4))) continue;
            QString e = l.left(4);
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c <= 9; ++c) {
                    // The file stores a card column by column, three characters per cell, while
                    // the text is built row by row. Row 1 of column 1 is at offset 5, row 2 of
                    // column 1 at 8, row 1 of column 2 at 14.
                    const QString p = l.mid(6 + 9 * (c - 1) + 3 * (r - 1) - 1, 2);
                    // Empty cells are skipped, so a row with five numbers takes exactly the 10
                    // characters on which the fixed offsets of Pleines depend.
                    if (Val(p) > 0) e += p;
                }
            cartes << e + u'0';
            QString texte = l.left(4);
            for (const QString& v : ventes)
                if (v.contains(l.left(4))) {
                    // The first sale line that has the number decides, and the break keeps a card
                    // sold twice to a single owner. For a key without a player the entry ends
                    // after the five dashes.
                    texte += QStringLiteral("-----") + NomLong(v.left(5));
                    break;
                }
            rang[0] << texte;
        }
        compteur[0] = QString::number(rang[0].size());
    }

    // Only positive entries of tirés count as drawn. Both 0 (not drawn or cancelled) and -1 (tried
    // by PréTirage and put back) count as missing.
    int NbTrouvés(const QString& t) const {
        int n = 0;
        for (int p = 0; p < t.size(); p += 2) n += tirés[static_cast<std::size_t>(Val(t.mid(p, 2)))] > 0;
        return n;
    }
    // Also works on a single pair of digits, which is how Affiche_Carte decides whether one cell
    // is green.
    bool Pleine(const QString& r) const { return NbTrouvés(r) == r.size() / 2; }
    int Pleines(const QString& carte) const {
        return Pleine(carte.mid(4, 10)) + Pleine(carte.mid(14, 10)) + Pleine(carte.mid(24, 10));
    }
    // Recomputes from the rows and tirés rather than from the stored last digit, so PréTirage can
    // measure the effect of a trial number without changing a card or a list. Cards with more than
    // k full rows count too.
    int NbCartesRang(int k) const {
        int n = 0;
        for (int i = 0; i < rang[0].size(); ++i) n += (k >= 1 && k <= 3) && Pleines(cartes[i]) >= k;
        return n;
    }

    void Choisis(int r, const QString& entrée) {
        // A negative r stands for the close cards: tag and the record button then keep what the
        // previous choice gave them. Rank list 0 turns the button off, since it carries no prize.
        if (r >= 0) {
            tag = r;
            boutonHistorique = r > 0;
        }
        choisie = entrée;
        Affiche_Carte(choisie);
    }

    void Affiche_Carte(const QString& t) {
        // With no card chosen the picture stays as it is, which matters because Actualise_Rangs
        // calls this after every update.
        if (t.trimmed().size() < 4) return;
        // The owner starts at offset 9, after 4 digits and 5 dashes. An unsold card gives an empty
        // text here.
        const QString n = t.left(4), o = t.mid(9);
        numéroAffiché = n;
        for (const QString& l : fichier)
            if (l.left(4) == n) {
                for (int k = 1; k <= 27; ++k) {
                    const QString p = l.mid(3 * k + 2, 2);
                    caseTexte[static_cast<std::size_t>(k)] = Val(p) != 0 ? p : QString();
                    caseCouleur[static_cast<std::size_t>(k)] = Val(p) == 0 ? Gris : Pleine(p) ? Vert : Blanc;
                }
                // An owner is recognised by the tabs between name and address. Without any, for an
                // unsold card or a key without a player, the general wording is shown.
                propriétaireAffiché = o.contains(u'\t') ? QString(o).replace(u'\t', QStringLiteral(" - "))
                                                        : QStringLiteral("Joueur de la salle");
                return;
            }
        // One character per cell, read down the columns like the numbers. Across the three rows it
        // spells CARTE, NON and TROUVEE.
        const QString absente = QStringLiteral("     TC RANOROUTNVE E  E   ");
        for (int k = 1; k <= 27; ++k) {
            caseTexte[static_cast<std::size_t>(k)] = absente.mid(k - 1, 1);
            caseCouleur[static_cast<std::size_t>(k)] = Cyan;
        }
    }

    // After a draw, cards that reach a higher rank join its list and a history line is written.
    // After a cancellation only the stored digits and the close cards are recomputed;
    // Vérifie_Rangs must then follow to take out cards that lost their rank.
    void Actualise_Rangs(bool aprèsTirage) {
        proche.clear();
        for (int i = 0; i < rang[0].size(); ++i) {
            // A reference, because the new count of full rows is written back into the card's last
            // character.
            QString& c = cartes[i];
            const int trouvés = NbTrouvés(c.mid(4, 30));
            if (trouvés == 13 || trouvés == 14) proche << rang[0][i];
            const QChar s = c.back();
            const int r = Pleines(c);
            if (r == 3) {
                // Comparing with the digit from before this update adds a card once, at the draw
                // that completes it. After a cancellation has lowered the digit, the card can
                // enter the list again.
                if (aprèsTirage && s != u'3') {
                    rang[3] << rang[0][i];
                    messagesPlein += avertir;
                }
                c.back() = u'3';
            } else if (r == 2) {
                if (aprèsTirage && s != u'2') rang[2] << rang[0][i];
                c.back() = u'2';
            } else if (r == 1) {
                if (aprèsTirage && s != u'1') rang[1] << rang[0][i];
                c.back() = u'1';
            } else if (!aprèsTirage) {
                // Needed only after a cancellation: a draw never undoes a full row.
                c.back() = u'0';
            }
        }
        // The latest entry of the highest rank that has one becomes the chosen card. After a
        // cancellation this happens before Vérifie_Rangs, so the chosen card may be one that is
        // about to leave its list.
        for (int k = 3; k >= 1; --k)
            if (!rang[k].isEmpty()) {
                Choisis(k, rang[k].last());
                break;
            }
        // With the three rank lists empty, Choisis was not called above, yet a card picked from
        // the full list or the close cards still needs its cell colours refreshed.
        Affiche_Carte(choisie);
        // Takes the number and its position from listeTirés, so the caller must have put the new
        // number at the front first. If 7 is the third number, the line is "03 -> n°07".
        if (aprèsTirage)
            historique << Deux(static_cast<int>(listeTirés.size())) + QStringLiteral(" -> n°") + listeTirés.first();
    }

    // Reads the digits that Actualise_Rangs(false) has just stored, hence the order of the two
    // calls in Pointe. Going backwards keeps the positions still to visit valid when an entry is
    // removed.
    void Vérifie_Rangs() {
        for (int k = 1; k <= 3; ++k)
            for (int p = static_cast<int>(rang[k].size()) - 1; p >= 0; --p) {
                const QString n = rang[k][p].left(4);
                int j = 0;
                while (j < rang[0].size() && !rang[0][j].startsWith(n, Qt::CaseInsensitive)) ++j;
                const int s = cartes[j].back().digitValue();
                // A card that falls from two full rows to one leaves list 2 but stays in list 1.
                if (k == 3 ? s != 3 : s < k) rang[k].removeAt(p);
            }
    }

    void Compteurs() {
        for (int k = 0; k < 4; ++k) compteur[k] = QString::number(rang[k].size());
        compteur[4] = QString::number(proche.size());
    }

    void Prépare_TirageOrdinateur(const QString& nouvelleSuite) {
        ordinateur = true;
        suite = nouvelleSuite;
        étape = 1;
    }

    // Returns the number now at the front of suite, which Tirage then removes. While a number
    // would bring two or more new cards to the current rank it goes to the end and the next is
    // tried. Once étape is 4 the front number is taken as it is.
    int PréTirage() {
        int n = static_cast<int>(suite.size() / 2);
        int r = static_cast<int>(Val(suite.left(2)));
        if (étape == 4) return r;
        bool accepté = false;
        while (!accepté) {
            const int c = static_cast<int>(Val(suite.left(2)));
            r = c;
            tirés[static_cast<std::size_t>(c)] = c;
            const int l = static_cast<int>(rang[étape].size());
            // NbCartesRang includes the cards already listed, so l + 2 allows one newcomer at
            // most: with 2 cards in the list, a total of 3 is accepted and 4 is refused. At étape
            // 3 the test on rang[2] already holds, since that stage starts with three entries
            // there.
            accepté = étape <= 2 ? NbCartesRang(étape) < l + 2 : rang[2].size() > 2 && NbCartesRang(3) < l + 2;
            if (!accepté) suite = suite.mid(2) + suite.left(2);
            // Takes the trial back, even for an accepted number: Tirage marks the one really
            // drawn.
            tirés[static_cast<std::size_t>(c)] = -1;
            // Ends the search once each remaining number has been tried. If all are refused, suite
            // has gone full circle: "070912" is back to "070912" after three moves, and 7 is drawn
            // despite the tie.
            if (--n == 0) {
                r = static_cast<int>(Val(suite.left(2)));
                break;
            }
        }
        return r;
    }

    // At most one cell is yellow, the latest number, so the search can stop at the first. It must
    // run before the new number turns yellow.
    void ÉteinsJaune() {
        for (int i = 1; i <= 90; ++i)
            if (cellule[static_cast<std::size_t>(i)] == Jaune) {
                cellule[static_cast<std::size_t>(i)] = Vert;
                break;
            }
    }

    void Tirage() {
        const int n = aequos ? PréTirage() : static_cast<int>(Val(suite.left(2)));
        suite.remove(0, 2);
        ÉteinsJaune();
        cellule[static_cast<std::size_t>(n)] = Jaune;
        ++nbTirages;
        bulle[static_cast<std::size_t>(n)] = QStringLiteral(" Tirage n°") + Deux(nbTirages) + u' ';
        // tirés and listeTirés must both be up to date before Actualise_Rangs, which counts full
        // rows from the first and writes the history line from the second.
        tirés[static_cast<std::size_t>(n)] = n;
        listeTirés.prepend(Deux(n));
        nbTiragesAffiché = QString::number(listeTirés.size());
        Actualise_Rangs(true);
        for (int k = 1; k <= 3; ++k) compteur[k] = QString::number(rang[k].size());
        compteur[4] = QString::number(proche.size());
        // The tests follow one another without else, so a single draw can pass several stages when
        // the next list already has three cards.
        if (étape == 1 && rang[1].size() >= 3) étape = 2;
        if (étape == 2 && rang[2].size() >= 3) étape = 3;
        if (étape == 3 && rang[3].size() >= 3) étape = 4;
    }

    void Pointe(int i, int bouton, bool oui) {
        if (ordinateur) return;
        // Happens on any click in a manual game, even one with no other effect, such as a refused
        // cancellation or a left click on a number already drawn.
        ÉteinsJaune();
        Couleur& c = cellule[static_cast<std::size_t>(i)];
        if (bouton == 1 && (c == Blanc || c == Cyan)) {
            c = Jaune;
            ++nbTirages;
            // Replaces the whole tip, so a cell marked again loses its cancelled note and takes a
            // new rank: mark, cancel and mark again gives "Tirage n°02".
            bulle[static_cast<std::size_t>(i)] = QStringLiteral(" Tirage n°") + Deux(nbTirages) + u' ';
            tirés[static_cast<std::size_t>(i)] = i;
            listeTirés.prepend(Deux(i));
            Actualise_Rangs(true);
        } else if (bouton == 2 && (c == Vert || c == Jaune) && oui) {
            c = Cyan;
            bulle[static_cast<std::size_t>(i)] += QStringLiteral(" - Annulé ");
            listeTirés.removeAt(listeTirés.indexOf(Deux(i)));
            // Has to precede the update below, which would otherwise still count the number as
            // drawn.
            tirés[static_cast<std::size_t>(i)] = 0;
            Actualise_Rangs(false);
            Vérifie_Rangs();
            // The line of the draw stays in the history; the cancellation is added after it.
            historique << QStringLiteral("Annulation -> n°") + Deux(i);
        }
        // Done for every click, so even one that changes nothing turns the counters left blank by
        // a new game into "0".
        nbTiragesAffiché = QString::number(listeTirés.size());
        Compteurs();
    }

    // Uses the card shown and the rank it was chosen from. For tag 1 and comment " table 4 ": "
    // Carton n°0012 - Quine : Bernard Anne - 3 chemin Vert - 70200 - Lure (table 4)".
    void Enregistre(const QString& commentaire) {
        const QString prix[] = {QString(), QStringLiteral("Quine : "), QStringLiteral("Double quine : "),
                                QStringLiteral("Carte : ")};
        QString l = QStringLiteral("      Carton n°") + numéroAffiché + QStringLiteral(" - ") + prix[tag];
        l += propriétaireAffiché.trimmed().isEmpty() ? QStringLiteral("Joueur de la salle")
                                                     : propriétaireAffiché.trimmed();
        if (!commentaire.trimmed().isEmpty()) l += QStringLiteral(" (") + commentaire.trimmed() + u')';
        historique << l;
        // The same choice cannot be recorded twice; a new choice in a rank list, by the operator
        // or by Actualise_Rangs, turns the button on again.
        boutonHistorique = false;
    }

    // Takes a function rather than a text because the sequence is needed only for a computer draw;
    // a manual game may pass an empty one.
    void Nouvelle_Partie(const std::function<QString()>& nouvelleSuite) {
        historique << QStringLiteral("Tirage terminé le : ") + date;
        // The end line belongs to the previous file, which a test must check from its own copy
        // taken before this call.
        historique.clear();  // a new file
        historique << QStringLiteral("Tirage commencé le : ") + date;
        // Rebuilds the card texts with a last digit of 0, so each rank can be reached again. It
        // sets compteur[0], which is why only counters 1 to 4 are blanked below.
        Charge_Cartons();
        for (int k = 1; k <= 3; ++k) rang[k].clear();
        proche.clear();
        listeTirés.clear();
        for (int k = 1; k <= 4; ++k) compteur[k].clear();
        nbTiragesAffiché = QStringLiteral("0");
        for (int k = 1; k <= 27; ++k) {
            caseTexte[static_cast<std::size_t>(k)].clear();
            caseCouleur[static_cast<std::size_t>(k)] = Gris;
        }
        cellule.fill(Blanc);
        for (QString& b : bulle) b.clear();  // the console also clears the draw tool tips of the grid
        // Also wipes the -1 left by the trials of the previous game.
        tirés.fill(0);
        propriétaireAffiché.clear();
        // The card of the previous game is no longer chosen: nothing can be recorded until another is.
        choisie.clear();
        numéroAffiché.clear();
        boutonHistorique = false;
        nbTirages = 0;
        if (ordinateur) Prépare_TirageOrdinateur(nouvelleSuite());
    }
};

// ------------------------------------------------------------------ the comparison with the console

class ModèleIndépendant : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        // The fixed clock gives the history lines the date written in the model. Clock, board
        // factory and data files are all in place before the window is created at the end.
        Installe_Horloge(&m_Horloge);
        Installe_FabriqueTableau(fn_NouveauTableauSimple);
        // A generated series of 400 cards; owners for some of them, one card sold twice, one key
        // without a player.
        Signatures s;
        // The model receives the same generated lines that are written to the card file, so both
        // sides start from identical cards.
        const QStringList lignes = fn_GénèreCartons(1, 400, false, s).lignes;
        Écris_Octets(G_CheminCartons + QStringLiteral("Salle.dat"),
                     (lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        m.fichier = lignes;
        m.joueurs = {QStringLiteral("Bernard Anne\t3 chemin Vert\t70200\tLure\tBQTXA"),
                     QStringLiteral("Dupont Luc\t1 rue Haute\t70000\tVesoul\tDKRMP"),
                     QStringLiteral("Martin Zo\xE9\t2 place du March\xE9\t70100\tGray\tMWEZC")};
        // Card 0012 is in the first two lines and goes to BQTXA, the first. HHHHH has no player.
        // 0400 is the last card of the series.
        m.ventes = {
            QStringLiteral("BQTXA 0003 0010 0011 0012 0013 0014 0015 0016 0017 0018 0019 0020"),
            QStringLiteral("DKRMP 0002 0004 0100 0101 0102 0103 0104 0105 0106 0107 0108 0109 0110 0111 0112 0012"),
            QStringLiteral("HHHHH 0200 0201 0202"),
            QStringLiteral(
                "MWEZC 0150 0151 0152 0153 0154 0155 0156 0157 0158 0159 0160 0161 0162 0163 0164 0165 0400")};
        // The player file in another order: the console sorts it.
        Écris_Octets(G_CheminJoueurs + QStringLiteral("fichier_joueurs.txt"),
                     (m.joueurs[2] + QStringLiteral("\r\n") + m.joueurs[0] + QStringLiteral("\r\n\r\n") + m.joueurs[1] +
                      QStringLiteral("\r\n"))
                         .toLatin1());
        Écris_Octets(G_CheminCartons + QStringLiteral("Salle.txt"),
                     (m.ventes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        // Turns on the full-card warning, so each card entering rang[3] must give one message,
        // which MessagesPlein counts.
        Écris_Octets(G_CheminRessources + QStringLiteral("apparence.txt"), "[AVERT_CARTON]1\r\n");
        m.avertir = true;
        c = std::make_unique<grillelot>();
        c->show();
    }
    void TearDown() override {
        // The window goes first, so that it does not outlive the clock it was given.
        c.reset();
        Installe_Horloge(nullptr);
        DossierProgramme::TearDown();
    }

    static QStringList Entrées(QListView* vue) {
        QStringList l;
        for (int i = 0; i < vue->model()->rowCount(); ++i) l << vue->model()->index(i, 0).data().toString();
        return l;
    }
    // The names must follow the order of Couleur. Comparing names rather than values makes a
    // failed comparison readable.
    static QString Nom(Couleur c) {
        const char* noms[] = {"blanc", "jaune", "vert", "cyan", "gris"};
        return QString::fromLatin1(noms[c]);
    }
    // An unexpected colour comes back as its hexadecimal code, which matches none of the model's
    // names and so fails the comparison.
    static QString Nom(const QColor& c) {
        if (c == QColor(255, 255, 255)) return QStringLiteral("blanc");
        if (c == QColor(255, 255, 0)) return QStringLiteral("jaune");
        if (c == QColor(0, 255, 0)) return QStringLiteral("vert");
        if (c == QColor(0, 255, 255)) return QStringLiteral("cyan");
        if (c == QColor(128, 128, 128)) return QStringLiteral("gris");
        return c.name();
    }
    // A history file as text (cp1252).
    static QString TexteHistorique(const QString& nom) {
        QFile f(G_CheminHistoriques + nom);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringDecoder ansi("windows-1252");
        return ansi.decode(f.readAll());
    }
    static QString Lignes(const QStringList& l) { return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }
    // Pending writes are waited for before the file is read. The final \r\n leaves an empty last
    // piece after the split, which is removed; an unreadable file gives no text and fails the
    // check on the ending.
    QStringList LignesHistorique() {
        c->Attends_Écritures();
        const QString texte = TexteHistorique(fn_Pièces(*c).Saisie_NomficHistorique->text());
        EXPECT_TRUE(texte.endsWith(QStringLiteral("\r\n")));
        QStringList l = texte.split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
    // Counts over the whole test, not per game, just as messagesPlein is not reset by
    // Nouvelle_Partie. Title, icon and buttons must match as well as the start of the text.
    int MessagesPlein() const {
        int n = 0;
        for (const MessageVu& v : G_MessagesTest().vus)
            n += v.texte.startsWith(QStringLiteral("Carton plein ! Carte ")) && v.titre == c->windowTitle() &&
                 v.icône == Icône::Avertissement && v.boutons == Boutons::Ok;
        return n;
    }

    // Everything the operator sees, compared with the model.
    void Compare(const std::string& étape) {
        // Names the step in every failure below. An ASSERT here leaves only this method, so the
        // loops that call it test HasFatalFailure themselves.
        SCOPED_TRACE(étape);
        for (int k = 1; k <= 3; ++k)
            ASSERT_EQ(Entrées(fn_Pièces(*c).Liste_rang[static_cast<std::size_t>(k)]), m.rang[k]) << "liste " << k;
        ASSERT_EQ(Entrées(fn_Pièces(*c).Liste_rang[0]), m.rang[0]);
        ASSERT_EQ(Entrées(fn_Pièces(*c).Liste_Proche), m.proche);
        ASSERT_EQ(Entrées(fn_Pièces(*c).liste_tirés), m.listeTirés);
        // Same order as compteur in the model: the four rank lists, then the close cards.
        const QLabel* compteurs[] = {fn_Pièces(*c).etiqu_nb0, fn_Pièces(*c).etiqu_nb1, fn_Pièces(*c).etiqu_nb2,
                                     fn_Pièces(*c).etiqu_nb3, fn_Pièces(*c).etiq_nbProche};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(compteurs[k]->text(), m.compteur[k]) << "compteur " << k;
        EXPECT_EQ(fn_Pièces(*c).etiqu_nbtirages->text(), m.nbTiragesAffiché);
        EXPECT_EQ(c->fn_Partie().Etape(), m.étape);
        EXPECT_EQ(c->fn_Partie().fn_SuiteTirage(), m.suite);
        EXPECT_EQ(c->Carte_Choisie(), m.choisie);
        EXPECT_EQ(fn_Pièces(*c).Btn_AjoutHistorique->isEnabled(), m.boutonHistorique);
        EXPECT_EQ(fn_Pièces(*c).etiqu_numCarte->text(), m.numéroAffiché);
        EXPECT_EQ(fn_Pièces(*c).etiq_NomJoueur->text(), m.propriétaireAffiché);
        for (int k = 1; k <= 27; ++k) {
            EXPECT_EQ(fn_Pièces(*c).etiqu_case[static_cast<std::size_t>(k)]->text(),
                      m.caseTexte[static_cast<std::size_t>(k)])
                << "case " << k;
            EXPECT_EQ(Nom(fn_Pièces(*c).etiqu_case[static_cast<std::size_t>(k)]->palette().color(QPalette::Window)),
                      Nom(m.caseCouleur[static_cast<std::size_t>(k)]))
                << "case " << k;
        }
        for (int n = 1; n <= 90; ++n) {
            EXPECT_EQ(Nom(fn_Pièces(*c).cellule[static_cast<std::size_t>(n)]->palette().color(QPalette::Window)),
                      Nom(m.cellule[static_cast<std::size_t>(n)]))
                << "cellule " << n;
            EXPECT_EQ(fn_Pièces(*c).cellule[static_cast<std::size_t>(n)]->toolTip(),
                      m.bulle[static_cast<std::size_t>(n)])
                << "cellule " << n;
        }
        EXPECT_EQ(MessagesPlein(), m.messagesPlein);
        ASSERT_EQ(LignesHistorique(), m.historique);
    }

    void ChoisisFichier() {
        const auto trouvés = fn_Pièces(*c).Liste_fichiers->findItems(QStringLiteral("Salle.dat"), Qt::MatchExactly);
        ASSERT_EQ(trouvés.size(), 1);
        QTest::mouseClick(fn_Pièces(*c).Liste_fichiers->viewport(), Qt::LeftButton, {},
                          fn_Pièces(*c).Liste_fichiers->visualItemRect(trouvés.front()).center());
        m.Choisis_Fichier(m.fichier);
        ASSERT_EQ(fn_Pièces(*c).Saisie_dernière->text(), m.dernièreSaisie);
    }
    void Commence() {
        fn_Pièces(*c).btn_commencer->click();
        m.historique << QStringLiteral("Tirage commencé le : ") + m.date;
        m.Charge_Cartons();
        // The model cannot foresee a random order, so it takes it over here. From then on it moves
        // and removes numbers by itself, and Compare checks that both sequences stay equal.
        m.suite = c->fn_Partie().fn_SuiteTirage();  // the console's random sequence, made when it opened
        Compare("début");
    }
    // A click on entry `ligne` of a list (0..3 rank lists, 4 the close cards).
    void ChoisisDansListe(int liste, int ligne) {
        QListView* vue =
            liste < 4 ? fn_Pièces(*c).Liste_rang[static_cast<std::size_t>(liste)] : fn_Pièces(*c).Liste_Proche;
        const QModelIndex i = vue->model()->index(ligne, 0);
        // An entry out of view has its rectangle outside the viewport, where the click would miss
        // it.
        vue->scrollTo(i);
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(i).center());
        m.Choisis(liste < 4 ? liste : -1, (liste < 4 ? m.rang[liste] : m.proche)[ligne]);
    }
    void Enregistre(const QString& commentaire) {
        // With the button off neither side changes, so callers may ask at any time; Compare checks
        // the button's state separately.
        if (!fn_Pièces(*c).Btn_AjoutHistorique->isEnabled()) return;
        fn_Pièces(*c).Saisie_Commentaire->setText(commentaire);
        fn_Pièces(*c).Btn_AjoutHistorique->click();
        m.Enregistre(commentaire);
    }

    HorlogeFixe m_Horloge{QDateTime(QDate(2026, 12, 18), QTime(20, 30))};
    std::unique_ptr<grillelot> c;
    Modèle m;
};

// Plays two full computer draws with tie avoidance and a limit of 350 cards, comparing after each
// draw in the first, then closes the window.
TEST_F(ModèleIndépendant, PartieParLOrdinateurSansExAequoPuisNouvellePartie) {
    ChoisisFichier();
    fn_Pièces(*c).Saisie_dernière->setText(QStringLiteral("350"));  // the cards above 350 are not sold
    m.dernièreSaisie = QStringLiteral("350");
    fn_Pièces(*c).coche_aequos->setChecked(true);
    m.aequos = true;
    Commence();
    ASSERT_EQ(m.rang[0].size(), 350);

    auto* tableau = dynamic_cast<TableauSimple*>(c->fn_Tableau());
    ASSERT_NE(tableau, nullptr);
    int remis = 0;
    for (int tirage = 1; tirage <= 90; ++tirage) {
        ASSERT_TRUE(fn_Pièces(*c).Btn_Tirer->isEnabled()) << tirage;
        const QString avant = m.suite;
        // Every few draws by the board's own button.
        if (tirage % 7 == 0)
            tableau->btn_tirer->click();
        else
            fn_Pièces(*c).Btn_Tirer->click();
        m.Tirage();
        // A draw without any move leaves the old sequence less its first two digits. Any other
        // remainder means that at least one number was put back.
        remis += m.suite != avant.mid(2);
        // Passes through the lists: draw 15 clicks in list 3, 30 in list 2, 45 in list 1 and 60 in
        // list 0, where recording is turned off.
        if (tirage % 15 == 0 && !m.rang[tirage % 4].isEmpty()) ChoisisDansListe(tirage % 4, 0);
        // The blanks around the comment check that it is trimmed before it is written.
        if (tirage == 40 || tirage == 80) Enregistre(QStringLiteral(" table %1 ").arg(tirage / 10));
        Compare("tirage " + std::to_string(tirage));
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(remis, 0);  // ties were avoided by putting numbers back
    EXPECT_EQ(m.étape, 4);
    EXPECT_FALSE(fn_Pièces(*c).Btn_Tirer->isEnabled());
    EXPECT_FALSE(tableau->btn_tirer->isEnabled());

    // A new game with the same cards, in the same file list and limit, with a new sequence.
    const QString ancien = fn_Pièces(*c).Saisie_NomficHistorique->text();
    // Copied before the new game, because Nouvelle_Partie empties the model's history.
    const QStringList ancienModèle = m.historique + QStringList{QStringLiteral("Tirage terminé le : ") + m.date};
    // Queued before the click, as the question is asked and answered while the click is being
    // handled.
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    fn_Pièces(*c).btn_Nouveau->click();
    // The function runs after the click, so it reads the sequence made for the new game.
    m.Nouvelle_Partie([this] { return c->fn_Partie().fn_SuiteTirage(); });
    EXPECT_NE(fn_Pièces(*c).Saisie_NomficHistorique->text(), ancien);
    c->Attends_Écritures();
    EXPECT_EQ(TexteHistorique(ancien), Lignes(ancienModèle));
    Compare("nouvelle partie");
    EXPECT_TRUE(fn_Pièces(*c).Btn_Tirer->isEnabled());
    EXPECT_TRUE(tableau->btn_tirer->isEnabled());
    for (int tirage = 1; tirage <= 90; ++tirage) {
        (tirage % 2 ? fn_Pièces(*c).Btn_Tirer : tableau->btn_tirer)->click();
        m.Tirage();
        if (tirage % 10 == 0 || tirage > 80) Compare("nouvelle partie, tirage " + std::to_string(tirage));
        if (HasFatalFailure()) return;
    }
    Compare("fin de la nouvelle partie");

    // With 11 full cards or more the console closes without asking; the end line closes the file.
    ASSERT_GE(m.rang[3].size(), 11);
    // Kept to prove that closing shows no further message.
    const int messages = static_cast<int>(G_MessagesTest().vus.size());
    const QString nom = fn_Pièces(*c).Saisie_NomficHistorique->text();
    EXPECT_TRUE(c->close());
    EXPECT_EQ(G_MessagesTest().vus.size(), messages);
    m.historique << QStringLiteral("Tirage terminé le : ") + m.date;
    EXPECT_EQ(TexteHistorique(nom), Lignes(m.historique));
}

// Plays a random manual game of marks, cancellations, choices and records until all 90 numbers are
// out, then refuses and accepts a new game.
TEST_F(ModèleIndépendant, PartieManuelleAvecAnnulationsPuisNouvellePartie) {
    ChoisisFichier();
    fn_Pièces(*c).Option_tirage[0]->click();
    m.ordinateur = false;
    m.aequos = false;
    Commence();
    ASSERT_EQ(m.rang[0].size(), 400);

    // The standard fixes the output of mt19937 for a given seed, and the plain remainder below
    // avoids library-dependent distributions, so the same game is played on every platform.
    std::mt19937 hasard(2026);
    auto entier = [&](int n) { return static_cast<int>(hasard() % static_cast<unsigned>(n)); };
    int annulations = 0, pas = 0;
    // The limit on steps keeps the test from running without end when cancellations undo the
    // progress; the check on 90 numbers after the loop would then fail.
    while (m.listeTirés.size() < 90 && pas < 2000) {
        ++pas;
        const int choix = entier(100);
        int n = 1 + entier(90);
        // Mostly a number not drawn yet, so that the game reaches its end.
        for (int essai = 0;
             essai < 200 && entier(5) != 0 &&
             (m.cellule[static_cast<std::size_t>(n)] == Vert || m.cellule[static_cast<std::size_t>(n)] == Jaune);
             ++essai)
            n = 1 + entier(90);
        const std::string quoi = "pas " + std::to_string(pas) + " numéro " + std::to_string(n);
        if (choix < 70) {  // a left click, on any cell
            QTest::mouseClick(fn_Pièces(*c).cellule[static_cast<std::size_t>(n)], Qt::LeftButton);
            m.Pointe(n, 1, true);
        } else if (choix < 88 && !m.listeTirés.isEmpty()) {  // a right click on a drawn number, mostly confirmed
            const int t = static_cast<int>(Val(m.listeTirés[entier(static_cast<int>(m.listeTirés.size()))]));
            const bool oui = entier(5) != 0;
            G_MessagesTest().réponses.enqueue(oui ? Réponse::Oui : Réponse::Non);
            // Exactly one question must appear for a drawn number, whatever the answer.
            const auto vus = G_MessagesTest().vus.size();
            QTest::mouseClick(fn_Pièces(*c).cellule[static_cast<std::size_t>(t)], Qt::RightButton);
            ASSERT_EQ(G_MessagesTest().vus.size(), vus + 1);
            const MessageVu& q = G_MessagesTest().vus.last();
            // The question shows the number without a leading zero, unlike the drawn list: 7, not
            // 07.
            EXPECT_EQ(q.texte, QStringLiteral("Êtes-vous sûr de vouloir annuler ce numéro (%1) ?").arg(t));
            EXPECT_EQ(q.titre, QStringLiteral("Quinola"));
            EXPECT_EQ(q.icône, Icône::Avertissement);
            EXPECT_EQ(q.boutons, Boutons::OuiNon);
            m.Pointe(t, 2, oui);
            annulations += oui;
        } else if (choix < 92) {  // a right click anywhere (on a white cell: no question)
            // An answer is queued only if a question will come; otherwise it would stay in the
            // queue and answer a later one.
            if (m.cellule[static_cast<std::size_t>(n)] == Vert || m.cellule[static_cast<std::size_t>(n)] == Jaune)
                G_MessagesTest().réponses.enqueue(Réponse::Oui);
            // Read before Pointe, which turns the cell cyan.
            const bool question =
                m.cellule[static_cast<std::size_t>(n)] == Vert || m.cellule[static_cast<std::size_t>(n)] == Jaune;
            QTest::mouseClick(fn_Pièces(*c).cellule[static_cast<std::size_t>(n)], Qt::RightButton);
            m.Pointe(n, 2, true);
            annulations += question;
        } else {  // a card chosen in a list, sometimes recorded
            // 0 to 3 are the rank lists, 4 the close cards.
            const int liste = entier(5);
            const QStringList& l = liste < 4 ? m.rang[liste] : m.proche;
            if (!l.isEmpty()) ChoisisDansListe(liste, entier(static_cast<int>(l.size())));
            if (entier(2)) Enregistre(entier(2) ? QStringLiteral("table %1").arg(n) : QString());
        }
        Compare(quoi);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(m.listeTirés.size(), 90);
    EXPECT_GT(annulations, 10);
    // With all 90 numbers out, every card is full.
    EXPECT_EQ(m.rang[3].size(), 400);

    // Only Yes starts a new game.
    for (Réponse r : {Réponse::Non, Réponse::Annuler}) {
        G_MessagesTest().réponses.enqueue(r);
        fn_Pièces(*c).btn_Nouveau->click();
        const MessageVu& q = G_MessagesTest().vus.last();
        EXPECT_EQ(q.texte, k_QuestionNouvellePartie);
        EXPECT_EQ(q.titre, QStringLiteral("Quinola"));
        EXPECT_EQ(q.icône, Icône::Question);
        EXPECT_EQ(q.boutons, Boutons::OuiNon);
        EXPECT_EQ(q.légendes,
                  QStringList({QStringLiteral("&Nouvelle partie"), QStringLiteral("&Continuer ce tirage")}));
        // A refusal must leave lists, picture, counters and history exactly as they were.
        Compare("nouvelle partie refusée");
    }
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    fn_Pièces(*c).btn_Nouveau->click();
    m.Nouvelle_Partie({});
    Compare("nouvelle partie");
    // The second 7 falls on a number already drawn: the yellow 12 turns green, but nothing is
    // added to the list or the history.
    for (int n : {45, 7, 12, 7}) {
        QTest::mouseClick(fn_Pièces(*c).cellule[static_cast<std::size_t>(n)], Qt::LeftButton);
        m.Pointe(n, 1, true);
        Compare("nouvelle partie, numéro " + std::to_string(n));
    }
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    QTest::mouseClick(fn_Pièces(*c).cellule[7], Qt::RightButton);
    m.Pointe(7, 2, true);
    Compare("nouvelle partie, annulation");

    // Closing: the question (fewer than 11 full cards), the game ended, then the end line.
    G_MessagesTest().réponses.enqueue(Réponse::Non);
    // The file name is read while the window is still open, and the file itself after it has
    // closed.
    const QString nom = fn_Pièces(*c).Saisie_NomficHistorique->text();
    EXPECT_TRUE(c->close());
    m.historique << QStringLiteral("Tirage terminé le : ") + m.date;
    EXPECT_EQ(TexteHistorique(nom), Lignes(m.historique));
}

}  // namespace
