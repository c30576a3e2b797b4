#pragma once
// The game model of the console: the cards of the game, the drawn numbers, each card's full rows and
// the four lists of winners-to-be, the draw (with the tie-avoiding pre-draw), marks and cancellations
// by hand, and the operator's 90-cell grid. No window here: the console translates its events into
// these calls and shows the result.
//
// Speed: up to 10 000 cards. The drawn-number table is indexed by ball number, every ball knows the
// cards that hold it, so a draw (or a trial of the pre-draw) only revisits those cards; each card keeps
// its count of full rows and of drawn numbers, and the count of cards per rank is kept up to date.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <vector>

class Historique;
class Registre;

// Cell colours of the operator's grid and of the card picture (indices of the 16-colour palette).
enum class Teinte { Gris = 8, VertClair = 10, CyanClair = 11, Jaune = 14, Blanc = 15 };

// One card of the game, as loaded.
struct CarteJeu {
    QString numéro;  // the first 4 characters of its line, as they stand
    QString entrée;  // its text in the list of cards (number, owner)
    std::array<std::vector<int>, 3> rangées;  // the ball numbers of rows 1..3 (non-empty cells)
    int rang = 0;  // stored rank: 0, 1, 2 or 3 full rows
    int pleines = 0;  // full rows with the table as it stands now
    int trouvés = 0;  // drawn numbers of the card as it stands now

    // The card entry of the console: number, the three rows two characters each, then the rank.
    QString fn_Texte() const;
};

// The picture of one card (27 cells column by column) as the console shows it.
struct ImageCarte {
    bool trouvée = false;
    QString numéro;
    std::array<QString, 27> textes;
    std::array<Teinte, 27> teintes{};
    QString propriétaire;  // only when found
};

// What a rank update asks the console to do next.
struct SuiteActualisation {
    int nouveauxPleins = 0;  // cards that just became full on a draw ("Carton plein !")
    int listeChoisie = -1;  // rank list (1..3) whose last entry becomes the chosen card; -1 none
    int carteChoisie = -1;  // the card of that entry (it may leave the list at the check that follows
        // a cancellation, and is still the chosen card)
};

class Partie {
public:
    Partie() { Recommence(); }

    // Title of the console, for the fatal message of a badly typed card.
    QString titre;
    // Receives the draw lines when set (not owned).
    Historique* historique = nullptr;

    // ----- preparation
    // Number of the last card of a card file: the largest number of its non-blank lines (numeric value
    // of their first 4 characters). In a file written in ascending order it is the number of the last
    // line; in a series typed by hand out of order no card of the file is left out of the game.
    static int fn_DernièreCarte(const QStringList& lignes);
    // Pattern "####": no leading zeros, 0 gives an empty text.
    static QString fn_Format4(int valeur);
    // The last card to test as the game starts: brought back to the file's last card when above it.
    static QString fn_LimiteCorrigée(const QString& saisie, int dernière);

    // Loads the cards of the game: every non-blank line whose number is at most the limit. The owner
    // of card N is the first owner line (sorted list) that contains N; the card's entry then carries
    // the owner's Nom TAB Rue TAB CP TAB Ville.
    void Charge_Cartons(const QStringList& lignesCartons, const QString& limite, const Registre& registre);
    // Empties the draw (table, grid, lists, counters, phase) for a new game with the same cards.
    void Recommence();

    // ----- the game model
    int fn_NbCartes() const { return static_cast<int>(m_Cartes.size()); }
    const CarteJeu& fn_Carte(int i) const { return m_Cartes[static_cast<std::size_t>(i)]; }
    // The card's number and its owner's name when it has one, as a screen reader says them: "0042, Dupré Hélène".
    QString fn_CarteDite(int i) const;
    const std::array<int, 92>& Numéros_Tirés() const { return m_Tirés; }
    int Etape() const { return m_Etape; }
    int Nb_Tirages() const { return m_NbTirages; }
    // The lists: indices of cards. rang(0) is every card in card order, 1..3 the rank lists in the order
    // cards reached the rank; proches the cards with 13 or 14 drawn numbers, in card order.
    const std::vector<int>& fn_Liste(int rang) const { return m_Listes[static_cast<std::size_t>(rang)]; }
    const std::vector<int>& fn_Proches() const { return m_Proches; }
    // The drawn numbers, most recent first ("liste des tirés").
    const std::vector<int>& fn_Tirés() const { return m_ListeTirés; }
    // Card index of a 4-character number (first card of the game with it, case-insensitive), or -1.
    int fn_IndiceCarte(QStringView numéro) const;

    // ----- rank checks (the table as it stands)
    bool Fn_LignePleine(QStringView rangée, QStringView numéro) const;
    int Fn_NbCartesRang(int k) const;
    SuiteActualisation Actualise_Rangs(bool aprèsTirage);
    void Vérifie_Rangs();

    // ----- drawing
    // The draw of this game: by the computer (a shuffled sequence) or by hand (marks on the grid). Each
    // game has its own; the board reads it through the console.
    void Prépare_TirageOrdinateur();
    void Mode_Manuel();
    bool fn_TirageOrdinateur() const { return m_TirageOrdinateur; }
    // The numbers still to draw, two digits each, in the order they come.
    const QString& fn_SuiteTirage() const { return m_SuiteTirage; }
    // The draw set as given: a game taken up again, a sequence chosen by a test.
    void Règle_Tirage(bool ordinateur, const QString& suite) {
        m_TirageOrdinateur = ordinateur;
        m_SuiteTirage = suite;
    }
    bool fn_ÉviteExAequo() const { return m_ÉviteExAequo; }
    void Règle_ÉviteExAequo(bool oui) { m_ÉviteExAequo = oui; }
    int Fn_PréTirage();
    // Draws the next number of the sequence (after the pre-draw when ties are avoided), marks it and
    // updates the ranks and the phase. Returns the number drawn.
    struct Tiré {
        int numéro = 0;
        SuiteActualisation suite;
    };
    Tiré Tirage();
    bool fn_ResteÀTirer() const { return m_SuiteTirage.size() >= 2; }

    // A mouse button on a cell (1 left, 2 right). confirme asks the cancellation question.
    enum class Effet { HorsMode, Rien, Marqué, Annulé };  // HorsMode: computer draw, nothing at all
    struct Pointé {
        Effet effet = Effet::Rien;
        SuiteActualisation suite;
    };
    Pointé pointe_cellule(int index, int bouton, const std::function<bool()>& confirme);

    // ----- operator's grid
    Teinte fn_Teinte(int n) const { return m_Teintes[static_cast<std::size_t>(n)]; }
    const QString& fn_Bulle(int n) const { return m_Bulles[static_cast<std::size_t>(n)]; }
    // The most recent number (yellow) becomes an ordinary drawn number (light green).
    void Éteins_Jaune();
    // Numbers tried and put back by the pre-draw (not drawn), as a game taken up again had them.
    void Rétablis_Essais(const std::vector<int>& essayés);

    // ----- card picture
    // The card file's lines, indexed by their first 4 characters (first line wins).
    void Indexe_Fichier(const QStringList& lignesCartons);
    ImageCarte fn_ImageCarte(const QString& entrée) const;

private:
    bool m_TirageOrdinateur = true;
    QString m_SuiteTirage;
    void Règle_Numéro(int n, int valeur);
    void Inscris(int n);
    void Revois_Carte(std::size_t i);
    void Vérifie_Saisie() const;
    [[noreturn]] void Arrête(const QString& numéro) const;
    int fn_Rang(int indice) const;

    std::vector<CarteJeu> m_Cartes;
    // Tables indexed by ball, 0..91: 1..90 are the balls, 0 and 91 the values an empty or odd cell may hold.
    std::array<std::vector<int>, 92> m_CartesDuNuméro;  // cards holding each ball (ascending, once)
    std::array<int, 92> m_Tirés{};
    std::array<int, 4> m_AuMoins{};  // cards with at least k full rows, as it stands
    std::vector<int> m_Revoir;  // cards whose full rows changed since the update
    std::vector<char> m_ÀRevoir;
    int m_PremièreFautive = -1;  // first card with a number the table cannot index
    QHash<QString, int> m_ParNuméro;  // upper-cased 4-character number -> first card

    std::array<std::vector<int>, 4> m_Listes;
    std::vector<int> m_Proches;
    std::vector<int> m_ListeTirés;
    int m_Etape = 1;
    int m_NbTirages = 0;
    bool m_ÉviteExAequo = false;

    std::array<Teinte, 92> m_Teintes{};
    std::array<QString, 92> m_Bulles;

    QHash<QString, QString> m_LignesFichier;
};
