#pragma once
// The game console: choice of the card file, draw mode and tie option, then the game itself: drawn
// numbers, the operator's 90-cell grid, the four lists of winners-to-be and the close cards, the card
// picture with its owner, the draw, the history of the game and the indications shown on the board. The
// rules live in Partie; each of those is a room of its own (game/console_*.h), which takes the operator's
// clicks and keys and shows what it is given; this window assembles the rooms, turns what they report
// into calls of the game and of the board, and shows each room the result.
#include "board/ConsoleJeu.h"
#include "board/TableauPublic.h"
#include "common/messages.h"
#include "diffusion/instantane.h"
#include "diffusion/internet.h"
#include "game/ecrivain.h"
#include "game/historique.h"
#include "game/partie.h"
#include "game/reprise.h"
#include "presale/joueurs.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;
class PièceGrille;
class PièceCarte;
class PièceTirés;
class PièceHistorique;
class PièceIndications;
class PièceInternet;
class PièceListes;
class PiècePréparation;
class PièceTirage;
class ServeurTéléphones;
struct CartesPartie;

// Makes the public board of a console. Installed once before any game starts: the program installs the
// public board, the tests a stand-in.
using FabriqueTableau = std::function<std::unique_ptr<TableauPublic>(ConsoleJeu& console, QWidget* parent)>;
void Installe_FabriqueTableau(FabriqueTableau fabrique);
// The board of a console, from the installed maker.
std::unique_ptr<TableauPublic> fn_NouveauTableau(ConsoleJeu& console);
// Opens the counter appearance window (modal); until it is installed, says it is not there yet.
using OuvertureApparence = std::function<void(QWidget* parent)>;
void Installe_OuvertureApparence(OuvertureApparence ouverture);

class grillelot final : public QWidget, public ConsoleJeu {
public:
    explicit grillelot(QWidget* parent = nullptr);
    ~grillelot() override;

    // ----- the phones of the hall (grillelot_telephones.cpp)
    void Bascule_Téléphones(bool oui);
    void Compte_Téléphones();
    ServeurTéléphones* fn_Serveur() const { return m_Serveur.get(); }

    // ----- the draw followed from home, through an MQTT broker (grillelot_internet.cpp)
    void Règle_Internet();
    void Applique_Internet(const RéglagesInternet& réglages, bool diffuser);
    void Affiche_ÉtatInternet();
    DiffuseurInternet* fn_Diffuseur() const { return m_Internet.get(); }

    // ----- what the board reads and asks (ConsoleJeu)
    QList<int> fn_NumérosTirés() const override;
    QColor fn_CouleurCellule(int numéro) const override;
    QString fn_BulleCellule(int numéro) const override;
    QString fn_TexteCaseCarton(int k) const override;
    QColor fn_CouleurCaseCarton(int k) const override;
    int fn_CarteChoisie() const override;
    bool fn_TirageOrdinateur() const override { return m_Partie.fn_TirageOrdinateur(); }
    bool fn_ResteÀTirer() const override { return m_Partie.fn_ResteÀTirer(); }
    void Active_BoutonTirer(bool actif) override;
    void Rétablis_BoutonAfficher() override;
    void Tirage() override;
    void pointe_cellule(int numéro) override;
    void pointe_cellule(int numéro, int bouton);
    void pointe_cellule_bouton(int numéro, int bouton) override { pointe_cellule(numéro, bouton); }
    void Signale_Tableau(const QString& ligne) override;
    void Numéro_Révélé() override;

    // ----- operations of the console
    void Choisis_Fichier(const QString& nom);
    void Commence();
    void Charge_Cartons();
    void Choisis_Carte(int rang, int ligne);  // a click in list rang 0..3, or among the close cards (-1)
    void Affiche_Carte(const QString& entrée);
    void Dispose_Grille(const QString& direction);
    void Nouvelle_Partie();
    void Ajoute_CarteHistorique();
    void Voir_Historique();
    void Tick_Indication();
    // The number typed in "Numéro annoncé" marked, or cancelled (the number typed, else the most recent one).
    void Marque_NuméroAnnoncé();
    void Annule_NuméroAnnoncé();

    // Called when the console closes (the menu shows itself again).
    std::function<void()> àLaFermeture;

    const Partie& fn_Partie() const { return m_Partie; }
    const Historique& fn_Historique() const { return m_Historique; }
    // Until the game's history and state are on the disk; a failed write is then told.
    void Attends_Écritures();
    ÉcrivainPartie& fn_Écrivain() { return *m_Écrivain; }
    TableauPublic* fn_Tableau() const { return m_Tableau.get(); }
    const QString& Carte_Choisie() const { return m_CarteChoisie; }
    const QString& fn_LigneHaut() const;

protected:
    void closeEvent(QCloseEvent* évènement) override;

private:
    // The controls the console keeps beside its rooms: the board's button and what became of the board,
    // the explanation of the grid, what a screen reader reads at once (the number drawn or cancelled and
    // the cards that reached a rank), the phones of the hall and the draw followed from home.
    QPushButton* btn_GrilleContrôle = nullptr;
    QWidget* support_tirage = nullptr;  // the game panel
    QLabel* etiqu_tableau = nullptr;
    QLabel* etiqu_explic = nullptr;
    QLabel* etiqu_annonce = nullptr;
    QCheckBox* coche_Téléphones = nullptr;
    QComboBox* Liste_Adresses = nullptr;
    QLineEdit* Saisie_Port = nullptr;
    QLabel* etiqu_Téléphones = nullptr;
    QPushButton* btn_CodeQR = nullptr;
    QTimer* Timer_Téléphones = nullptr;
    PièceInternet* m_PièceInternet = nullptr;  // opens the box "Diffuser sur Internet"
    QLabel* etiqu_Internet = nullptr;  // "Diffusion sur Internet : connectée" ...
    QTimer* Timer_Internet = nullptr;

    void Construis_Téléphones();
    void Construis_Internet();
    void Applique_CodeQR();
    bool fn_AdresseToujoursLocale();
    void Diffuse_État();
    void Relis_ApparenceTéléphones();
    void Retiens_CarteMontrée(bool montrée);
    void Prépare_CartesTéléphones();
    // Taking up a game cut short (grillelot_reprise.cpp).
    void Propose_Reprise();
    void Reprends_Partie(const Reprise& reprise);
    void Sauve_ÉtatPartie();
    void Efface_ÉtatPartie();
    void Reçois_Échecs();
    bool fn_FermetureAcceptée(bool* garde);
    void Montre_Jeu();
    void Donne_FocusJeu();
    void Charge_Partie();
    void Construis_BoutonTableau();
    void Charge_Préparation();
    void Relie_Clavier();
    void Touche_Entrée();
    void Installe_Proportions();
    void Place_SurÉcran();
    void Construis_Préparation();
    void Construis_Jeu();
    void Construis_Tirés(QWidget* s);
    void Construis_Grille(QWidget* s);
    void Construis_ListesRangs(QWidget* s);
    void Construis_Carte(QWidget* s);
    void Construis_Historique(QWidget* s);
    void Construis_Commandes(QWidget* s);
    void Construis_Indications(QWidget* s);
    void Montre_LigneHaut(const QString& ligne);
    void Bascule_Carte();
    void Ouvre_Apparence();
    bool fn_LisCartes(const QString& chemin);
    void Oublie_Carte();
    void Mode_Ordinateur();
    void Mode_Manuel();
    void Choisis(int rang, const QString& entrée);
    void Après_Changement(const SuiteActualisation& suite, bool aprèsTirage);
    void Actualise_Grille();
    void Montre_TableauAprèsTirage();
    void Signale_PanneHistorique();
    bool fn_GrilleEnColonnes() const;
    // A message or question over the console, whichever window the click came from.
    Réponse fn_Dis(const QString& titre, const QString& texte, Icône icône = Icône::Information,
                   Boutons boutons = Boutons::Ok, std::optional<Réponse> défaut = std::nullopt);
    void Annonce(const QString& texte);
    std::array<std::size_t, 4> fn_TaillesRangs() const;
    QString fn_AnnonceRangs(const std::array<std::size_t, 4>& avant) const;
    void Teste_BoutonAfficher();

    Partie m_Partie;
    Historique m_Historique;
    std::unique_ptr<ÉcrivainPartie> m_Écrivain;
    Registre m_Registre;
    QString m_CheminFichier;
    QStringList m_Lignes;  // the sound card lines of the file, read at its choice and at the start
    QStringList m_FautivesAcceptées;  // the faulty lines the operator chose to play without
    int m_DernièreCarte = 0;
    QString m_CarteChoisie;
    int m_RangBouton = 0;  // tag of Btn_AjoutHistorique
    bool m_Commencé = false;
    QString m_SignatureCartons;  // of the card file when the game started
    bool m_ÉtatEnÉchec = false;  // the state file could not be written (said once)
    // The rooms of the console, then those of the game panel.
    PiècePréparation* m_Préparation = nullptr;
    PièceTirés* m_Tirés = nullptr;
    PièceCarte* m_Carte = nullptr;
    PièceTirage* m_PièceTirage = nullptr;
    PièceGrille* m_Grille = nullptr;
    PièceListes* m_Listes = nullptr;
    PièceHistorique* m_PièceHistorique = nullptr;
    PièceIndications* m_PièceIndications = nullptr;
    std::unique_ptr<TableauPublic> m_Tableau;
    std::unique_ptr<ServeurTéléphones> m_Serveur;
    std::unique_ptr<DiffuseurInternet> m_Internet;
    quint64 m_SéquenceTéléphones = 0;
    std::optional<ÉtatTirage> m_ÉtatDiffusé;
    // Drawn and still scrolling on the board: the phones get it when the hall sees it; 0 for none.
    int m_NuméroÀRévéler = 0;
    quint64 m_TéléphonesRefusés = 0;  // as last told to the operator
    std::optional<CarteMontrée> m_CarteTéléphones;
    std::shared_ptr<const CartesPartie> m_CartesTéléphones;  // the game's cards, while the service runs
    CouleursTableau m_CouleursTéléphones;
    QString m_LibelléTéléphones;
};
