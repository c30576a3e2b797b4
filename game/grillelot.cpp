#include "game/grillelot.h"

#include "game/console_carte.h"
#include "game/console_grille.h"
#include "game/console_historique.h"
#include "game/console_indications.h"
#include "game/console_internet.h"
#include "game/console_listes.h"
#include "game/console_piece.h"
#include "game/console_preparation.h"
#include "game/console_tirage.h"
#include "game/console_tires.h"

#include "board/apparence.h"
#include "cards/Carton.h"
#include "cards/lecture.h"
#include "cards/verification.h"
#include "common/annonce.h"
#include "common/controles.h"
#include "common/fichiers.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/lanceur.h"
#include "common/messages.h"
#include "common/proportions.h"
#include "common/routines.h"
#include "common/script.h"
#include "common/texte.h"
#include "common/zone_travail.h"
#include "diffusion/internet.h"
#include "diffusion/serveur.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

// ------------------------------------------------------------------ ports of the console

namespace {

FabriqueTableau& fn_Fabrique() {
    static FabriqueTableau fabrique;
    return fabrique;
}

OuvertureApparence& fn_Apparence() {
    static OuvertureApparence ouverture;
    return ouverture;
}

const QString k_Quinola = QStringLiteral("Quinola");

// The size the console is drawn for; it follows the window's size, down to what a 1366 x 768 laptop
// with its desktop's panel leaves.
constexpr int k_Largeur = 1200;
constexpr int k_Hauteur = 730;
constexpr int k_LargeurMinimale = 1000;
constexpr int k_HauteurMinimale = 620;

}  // namespace

void Installe_FabriqueTableau(FabriqueTableau fabrique) { fn_Fabrique() = std::move(fabrique); }
std::unique_ptr<TableauPublic> fn_NouveauTableau(ConsoleJeu& console) {
    // The program installs the public board at start-up and the tests their stand-in: a console without
    // one is a fault of its caller, not a state the operator can reach.
    if (!fn_Fabrique()) qFatal("grillelot : aucune fabrique de tableau public n'est installée");
    return fn_Fabrique()(console, nullptr);
}
void Installe_OuvertureApparence(OuvertureApparence ouverture) { fn_Apparence() = std::move(ouverture); }

// ------------------------------------------------------------------ construction

grillelot::grillelot(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("grillelot"));
    resize(k_Largeur, k_Hauteur);
    m_Partie.historique = &m_Historique;
    // The writer's news comes to this window's thread, and goes with the window.
    m_Écrivain = std::make_unique<ÉcrivainPartie>([this] {
        QMetaObject::invokeMethod(
            this, [this] { Reçois_Échecs(); }, Qt::QueuedConnection);
    });
    m_Historique.Règle_Écrivain(m_Écrivain.get());

    Construis_BoutonTableau();
    Construis_Préparation();
    Construis_Jeu();
    Construis_Téléphones();
    Construis_Internet();
    Charge_Préparation();
    Relie_Clavier();
    Teste_BoutonAfficher();
    Propose_Reprise();
    Installe_Proportions();
    Place_SurÉcran();
}

// The button at the top left that shows or hides the public board, also reached with Escape. A board
// behind the console is brought in front, the keyboard staying here; one in front is hidden. F11 puts it
// full screen, or back in a window, from here as from the board.
void grillelot::Construis_BoutonTableau() {
    btn_GrilleContrôle = fn_Bouton(this, QStringLiteral("btn_GrilleContrôle"),
                                   QStringLiteral("Afficher / Masquer la grille du public"), QRect(10, 8, 300, 30));
    btn_GrilleContrôle->setToolTip(QStringLiteral("Touche Echap"));
    connect(btn_GrilleContrôle, &QPushButton::clicked, this, [this] {
        if (!m_Tableau) return;
        // Said, for the operator who cannot see the hall's screen.
        if (m_Tableau->fn_EnVue()) {
            m_Tableau->Cache();
            Annonce(QStringLiteral("Grille du public masquée"));
        } else {
            m_Tableau->Appelle();
            Annonce(QStringLiteral("Grille du public affichée"));
        }
    });
    auto* échap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(échap, &QShortcut::activated, btn_GrilleContrôle, &QPushButton::click);
    auto* pleinÉcran = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(pleinÉcran, &QShortcut::activated, this, [this] {
        if (m_Tableau) m_Tableau->Bascule_PleinÉcran();
    });
}

// Load: caption, cards folder, computer draw mode, history name, grid layout, indications.
void grillelot::Charge_Préparation() {
    Remue_Hasard();
    setWindowTitle(QStringLiteral("Quinola - Contrôle de la partie - ") + fn_LibelléAssociation());
    m_Partie.titre = windowTitle();
    m_Préparation->Remplis_Fichiers(
        QDir(G_CheminCartons).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    m_Préparation->Règle_Mode(true);
    m_Partie.Prépare_TirageOrdinateur();
    Mode_Ordinateur();
    m_Historique.Règle_Nom(Historique::fn_NouveauNom());
    m_Préparation->Règle_NomHistorique(m_Historique.fn_Nom());
    const bool horizontal =
        fn_LisCléFichier(QStringLiteral("[HORIZONTAL]"), fn_FichierApparence()) == QStringLiteral("1");
    Dispose_Grille(horizontal ? QStringLiteral("H") : QStringLiteral("V"));
}

// The keyboard of the whole console: Return acts on the control that has the focus, and each list tells a
// screen reader its current entry whenever it gets the focus.
void grillelot::Relie_Clavier() {
    auto* entrée = new QShortcut(QKeySequence(Qt::Key_Return), this);
    auto* entrée2 = new QShortcut(QKeySequence(Qt::Key_Enter), this);
    for (QShortcut* s : {entrée, entrée2}) connect(s, &QShortcut::activated, this, &grillelot::Touche_Entrée);
}

// Return draws only from the draw button (or while the focus waits on no control during a draw); in the
// list of card files it loads the file, in "Numéro annoncé" it marks the number, in the comment or the
// indication box it adds what was typed, on another button it presses it, elsewhere it does nothing.
void grillelot::Touche_Entrée() {
    QWidget* focus = focusWidget();
    if (!m_Commencé) {
        m_Préparation->fn_ToucheEntrée(focus);
        return;
    }
    if (m_PièceTirage->fn_NuméroAuFocus(focus)) {
        Marque_NuméroAnnoncé();
        return;
    }
    if (!focus) {
        m_PièceTirage->Tire_SiPermis();
        return;
    }
    QPushButton* bouton = qobject_cast<QPushButton*>(focus);
    if (QPushButton* ajout = m_PièceHistorique->fn_BoutonEntrée(focus)) bouton = ajout;
    if (QPushButton* ajout = m_PièceIndications->fn_BoutonEntrée(focus)) bouton = ajout;
    if (bouton && bouton->isVisible() && bouton->isEnabled()) bouton->click();
}

// Every room keeps its place in the drawing and grows or shrinks with the window; the 90 cells are drawn
// again from the size of their support.
void grillelot::Installe_Proportions() {
    auto* jeu = new DispositionProportionnelle(support_tirage, support_tirage->size(),
                                               QSize(k_LargeurMinimale, k_HauteurMinimale - 46));
    jeu->Prends_Enfants();
    // The drawn numbers and the card keep the places of their cells in the drawing.
    jeu->Prends_Pièce(m_Tirés);
    jeu->Prends_Pièce(m_Carte);
    jeu->aprèsPlacement = [this] { Dispose_Grille(fn_GrilleEnColonnes() ? QStringLiteral("V") : QStringLiteral("H")); };
    auto* fenêtre =
        new DispositionProportionnelle(this, QSize(k_Largeur, k_Hauteur), QSize(k_LargeurMinimale, k_HauteurMinimale));
    fenêtre->Prends_Enfants();
    fenêtre->Prends_Pièce(m_Préparation);
}

// The console's size and place on the main screen, within the desktop's free area, with room for the
// title bar and the frame.
void grillelot::Place_SurÉcran() {
    const QScreen* écran = QApplication::primaryScreen();
    if (!écran) return;
    const QRect libre = fn_ZoneDeTravail(écran);
    // The least size is what the rooms need for their texts in the desktop's font: known before the window
    // shows, so that it is placed at the size it will have.
    const QSize minimum = layout() ? layout()->minimumSize() : QSize(k_LargeurMinimale, k_HauteurMinimale);
    resize(QSize(k_Largeur, k_Hauteur).boundedTo(QSize(libre.width() - 16, libre.height() - 40)).expandedTo(minimum));
    // move() places the frame: its title bar is counted in the room kept above.
    move(libre.left() + (libre.width() - width()) / 2, libre.top() + std::max(0, (libre.height() - height() - 40) / 2));
}

grillelot::~grillelot() {
    m_Écrivain.reset();  // everything asked is on the disk before the window goes
}

// The preparation of a game, above the game panel: the card file, the last card, the mode, the start.
void grillelot::Construis_Préparation() {
    m_Préparation = new PiècePréparation(this, QRect(30, 60, 1140, 404));
    m_Préparation->àLaFichierChoisi = [this](const QString& fichier) { Choisis_Fichier(fichier); };
    m_Préparation->àLaModeChoisi = [this](bool ordinateur) {
        if (!ordinateur) {
            Mode_Manuel();
            return;
        }
        m_Partie.Prépare_TirageOrdinateur();
        Mode_Ordinateur();
    };
    m_Préparation->àLExAequo = [this](bool oui) { m_Partie.Règle_ÉviteExAequo(oui); };
    m_Préparation->àLaCommence = [this] { Commence(); };
}

// The game panel, under the preparation once the game starts: one builder per room.
void grillelot::Construis_Jeu() {
    support_tirage = fn_Nommé(new QWidget(this), QStringLiteral("support_tirage"), QStringLiteral("Partie"));
    support_tirage->setGeometry(0, 46, k_Largeur, k_Hauteur - 46);
    support_tirage->setAutoFillBackground(true);
    support_tirage->hide();
    Construis_Tirés(support_tirage);
    Construis_Grille(support_tirage);
    Construis_ListesRangs(support_tirage);
    Construis_Carte(support_tirage);
    Construis_Historique(support_tirage);
    Construis_Commandes(support_tirage);
    Construis_Indications(support_tirage);
}

// The drawn numbers, most recent first, and their count.
void grillelot::Construis_Tirés(QWidget* s) { m_Tirés = new PièceTirés(s, QRect(8, 2, 86, 484), m_Partie); }

// The operator's 90 cells, and how to mark a number with them.
void grillelot::Construis_Grille(QWidget* s) {
    m_Grille = new PièceGrille(s, QRect(102, 8, 380, 452));
    m_Grille->àLaPointe = [this](int numéro, int bouton) { pointe_cellule(numéro, bouton); };
    etiqu_explic = fn_ÉtiquettePlacée(s, QStringLiteral("etiqu_explic"),
                                      QStringLiteral("Clic gauche pour marquer un numéro (droit pour annuler)"),
                                      QRect(102, 462, 380, 22));
    etiqu_explic->setToolTip(
        QStringLiteral("Au clavier : flèches pour aller de case en case, Espace pour marquer, touche Menu pour "
                       "annuler."));
}

// The four rank lists and the close cards; an entry chosen shows its card.
void grillelot::Construis_ListesRangs(QWidget* s) {
    m_Listes = new PièceListes(s, QRect(494, 8, 692, 398), m_Partie);
    m_Listes->àLaCarteChoisie = [this](int rang, const QString& entrée) { Choisis(rang, entrée); };
}

// The card chosen, and what the console says under it.
void grillelot::Construis_Carte(QWidget* s) {
    m_Carte = new PièceCarte(s, QRect(8, 492, 476, 150));
    m_Carte->àLaBascule = [this] { Bascule_Carte(); };
    etiqu_annonce =
        fn_ÉtiquetteAnnonce(s, QStringLiteral("etiqu_annonce"), QStringLiteral("Annonce"), QRect(8, 646, 476, 34));
    // What became of the board (its screen unplugged...), under the indications, on two lines if need be;
    // the state of the draw published on the Internet beside it.
    etiqu_tableau = fn_ÉtiquettePlacée(s, QStringLiteral("etiqu_tableau"), QString(), QRect(494, 648, 344, 32),
                                       QStringLiteral("Grille du public"));
    Règle_Texte(etiqu_tableau, Qt::darkRed);
}

// The comment and the recording of the card shown into the history, and the history shown.
void grillelot::Construis_Historique(QWidget* s) {
    m_PièceHistorique = new PièceHistorique(s, QRect(494, 412, 698, 56));
    m_PièceHistorique->àLAjout = [this] { Ajoute_CarteHistorique(); };
    m_PièceHistorique->àLaConsultation = [this] { Voir_Historique(); };
}

// The draw, a new game with the same cards, the counter's appearance.
void grillelot::Construis_Commandes(QWidget* s) {
    m_PièceTirage = new PièceTirage(s, QRect(494, 476, 590, 60));
    m_PièceTirage->àLaTirage = [this] { Tirage(); };
    m_PièceTirage->àLaNouvellePartie = [this] { Nouvelle_Partie(); };
    m_PièceTirage->àLApparence = [this] { Ouvre_Apparence(); };
    m_PièceTirage->àLAnnulation = [this] { Annule_NuméroAnnoncé(); };
}

// The indications shown on the board's top line.
void grillelot::Construis_Indications(QWidget* s) {
    m_PièceIndications = new PièceIndications(s, QRect(494, 548, 698, 96));
    m_PièceIndications->àLaLigneHaut = [this](const QString& ligne) { Montre_LigneHaut(ligne); };
}

// "Afficher" / "Masquer": the card shown on the board or taken away.
void grillelot::Bascule_Carte() {
    if (!m_Tableau || m_CarteChoisie.trimmed().size() < 4) return;
    const bool montrer = !m_Carte->fn_Montrée();
    m_Carte->Dis_Montrée(montrer);
    m_Tableau->Montre_Carton(montrer);
    Retiens_CarteMontrée(montrer);
    Diffuse_État();
}

// The counter appearance window; on its return the grid follows the orientation handed back.
void grillelot::Ouvre_Apparence() {
    if (fn_Apparence()) fn_Apparence()(this);
    if (G_Transfert == QStringLiteral("H") && fn_GrilleEnColonnes()) Dispose_Grille(QStringLiteral("H"));
    if (G_Transfert == QStringLiteral("V") && !fn_GrilleEnColonnes()) Dispose_Grille(QStringLiteral("V"));
    if (m_Tableau) m_Tableau->Relis_Apparence();
    if (m_Partie.fn_ResteÀTirer()) m_PièceTirage->Permets_Tirage(true);
    Relis_ApparenceTéléphones();
}

// ------------------------------------------------------------------ preparation

void grillelot::Mode_Ordinateur() {
    m_PièceTirage->Règle_Mode(true);
    m_Préparation->Montre_ExAequo(true);
    etiqu_explic->hide();
}

void grillelot::Mode_Manuel() {
    m_PièceTirage->Règle_Mode(false);
    m_Partie.Mode_Manuel();
    m_Préparation->Montre_ExAequo(false);
    etiqu_explic->show();
}

void grillelot::Choisis_Fichier(const QString& nom) {
    const QString vendus = fn_FichierVendus(nom);
    const bool vendusPrésent = m_Préparation->fn_FichierPrésent(vendus);
    // The reduced file of the sold cards is most likely the one the game is played with: the question says
    // which file each button takes.
    if (vendusPrésent &&
        fn_Choix(this, k_Quinola,
                 QStringLiteral("Attention ! Il existe également un fichier :") + CRLF + vendus + CRLF +
                     QStringLiteral("C'est le fichier des cartes vendues, sans les invendus retirés. "
                                    "Lequel voulez-vous utiliser pour la partie ?"),
                 Icône::Avertissement, Boutons::OuiNon, std::nullopt,
                 {QStringLiteral("Utiliser ") + QString(vendus).replace(u'&', QStringLiteral("&&")),
                  QStringLiteral("Garder ce fichier")}) == Réponse::Oui) {
        m_Préparation->Sélectionne_Fichier(vendus);
        Choisis_Fichier(vendus);
        return;
    }
    m_FautivesAcceptées.clear();
    if (!fn_LisCartes(G_CheminCartons + nom)) return;
    m_CheminFichier = G_CheminCartons + nom;
    m_Préparation->Permets_ChoixFichier(false);
    m_DernièreCarte = Partie::fn_DernièreCarte(m_Lignes);
    m_Préparation->Règle_Dernière(Partie::fn_Format4(m_DernièreCarte));
    // Owners only name the cards: a player or owner file that cannot be read is told, the cards still load.
    m_Registre.charge_joueurs();
    QString erreurs = m_Registre.fn_ErreurLecture();
    m_Registre.charge_cartes(m_CheminFichier);
    if (!m_Registre.fn_ErreurLecture().isEmpty())
        erreurs += (erreurs.isEmpty() ? QString() : CRLF) + m_Registre.fn_ErreurLecture();
    if (!m_Registre.fn_Avertissement().isEmpty())
        fn_Dis(windowTitle(), m_Registre.fn_Avertissement(), Icône::Avertissement);
    if (!erreurs.isEmpty())
        fn_Dis(windowTitle(),
               erreurs + CRLF + QStringLiteral("La partie peut se jouer, sans le nom des propriétaires."),
               Icône::Avertissement);
    Actualise_Grille();
    m_Préparation->Permets_Commencer(true);
    // Chosen: the next step is the last card to test, which a screen reader announces with its value.
    m_Préparation->Donne_FocusDernière();
}

// Reads and checks the cards of the file into m_Lignes. Faulty lines are shown; the operator plays
// without them or goes back (false), as when the file cannot be read or holds no sound card.
bool grillelot::fn_LisCartes(const QString& chemin) {
    std::optional<CartesVérifiées> cartes;
    {
        CurseurAttente attente;
        if (const auto lignes = fn_LisFichierCartons(chemin)) cartes = fn_VérifieCartes(*lignes);
    }
    if (!cartes) {
        fn_Dis(windowTitle(), fn_MessageLectureImpossible(chemin), Icône::Erreur);
        return false;
    }
    if (cartes->lignes.isEmpty()) {
        fn_Dis(windowTitle(),
               QStringLiteral("Le fichier ") + chemin + QStringLiteral(" ne contient aucune carte valable.") + CRLF +
                   fn_ListeLignesFautives(cartes->fautives),
               Icône::Erreur);
        return false;
    }
    QStringList fautives;
    for (const LigneFautive& f : cartes->fautives) fautives << QString::number(f.ligne) + f.raison;
    if (!fautives.isEmpty() && fautives != m_FautivesAcceptées) {
        const QString texte = QStringLiteral("Des lignes du fichier ") + chemin +
                              QStringLiteral(" ne sont pas des cartes valables :") + CRLF +
                              fn_ListeLignesFautives(cartes->fautives) + CRLF +
                              QStringLiteral("Voulez-vous jouer sans ces lignes ?") + CRLF +
                              QStringLiteral("(Non : revenir au choix du fichier de cartes)");
        if (fn_Dis(windowTitle(), texte, Icône::Avertissement, Boutons::OuiNon) != Réponse::Oui) return false;
        m_FautivesAcceptées = fautives;
    }
    m_Lignes = std::move(cartes->lignes);
    return true;
}

// The game panel over the preparation, and the board: when the game starts or is taken up again.
void grillelot::Montre_Jeu() {
    support_tirage->show();
    support_tirage->raise();
    m_PièceInternet->raise();
    etiqu_Internet->raise();
    // Under the game panel the choices of the preparation can no longer be changed, not even by their keys.
    m_Préparation->Fige();
    // Hidden too, so that a screen reader's review of the window reads the game, not what lies under it.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != support_tirage && support_tirage->geometry().contains(w->geometry())) w->hide();
    m_Commencé = true;
    if (!m_Tableau) m_Tableau = fn_NouveauTableau(*this);
    m_Tableau->Montre();
    Applique_CodeQR();
}

// The focus where the game is played from: "Tirer un numéro", or "Numéro annoncé" in a manual game.
void grillelot::Donne_FocusJeu() { m_PièceTirage->Donne_Focus(m_Partie.fn_TirageOrdinateur()); }

void grillelot::Commence() {
    if (m_CheminFichier.isEmpty()) return;
    // The file is read again: it may have changed or gone since it was chosen.
    if (!fn_LisCartes(m_CheminFichier)) {
        m_CheminFichier.clear();
        m_Préparation->Permets_ChoixFichier(true);
        m_Préparation->Permets_Commencer(false);
        return;
    }
    Montre_Jeu();
    m_Historique.Commence();
    Charge_Cartons();
    m_PièceTirage->Permets_Tirage(m_Partie.fn_ResteÀTirer());
    Donne_FocusJeu();
    activateWindow();
    m_SignatureCartons = fn_SignatureFichier(m_CheminFichier).value_or(QString());
    Sauve_ÉtatPartie();
    Signale_PanneHistorique();
}

// The game's cards from the lines read at the start; a new game plays the same ones.
void grillelot::Charge_Cartons() {
    CurseurAttente attente;
    Charge_Partie();
    m_Listes->Rafraîchis();
    Actualise_Grille();
    m_Listes->Affiche_NbCartes(m_Partie.fn_NbCartes());
}

// The cards into the game, the window left as it is.
void grillelot::Charge_Partie() {
    m_Préparation->Règle_Dernière(Partie::fn_LimiteCorrigée(m_Préparation->fn_Dernière(), m_DernièreCarte));
    m_Partie.Charge_Cartons(m_Lignes, m_Préparation->fn_Dernière(), m_Registre);
    m_Partie.Indexe_Fichier(m_Lignes);
    Prépare_CartesTéléphones();
}

// ------------------------------------------------------------------ the draw

void grillelot::Tirage() {
    if (!m_Commencé || !m_Partie.fn_TirageOrdinateur() || !m_Partie.fn_ResteÀTirer()) return;
    CurseurAttente attente;
    // The previous draw reaches the disk first (it has had the time the operator took): a crash never
    // loses more than the number being written.
    Attends_Écritures();
    // The screen reader stays on the button while it is disabled for the draw.
    m_PièceTirage->Retiens_Focus();
    m_PièceTirage->Permets_Tirage(false);
    const auto avant = fn_TaillesRangs();
    const Partie::Tiré t = m_Partie.Tirage();
    m_NuméroÀRévéler = m_Tableau ? t.numéro : 0;
    G_Transfert = fn_DeuxChiffres(t.numéro);
    Actualise_Grille();
    Annonce(QStringLiteral("Numéro tiré : ") + QString::number(t.numéro) + fn_AnnonceRangs(avant));
    m_Tirés->Actualise();
    Montre_TableauAprèsTirage();
    if (m_Tableau) m_Tableau->Active_Compteur();
    if (!m_Tableau || !m_Tableau->fn_NuméroEnDéfilement()) m_NuméroÀRévéler = 0;
    Après_Changement(t.suite, true);
    if (!m_Partie.fn_ResteÀTirer()) {
        m_PièceTirage->Permets_Tirage(false);
        if (m_Tableau) m_Tableau->Active_BoutonTirer(false);
    }
    Diffuse_État();
    Sauve_ÉtatPartie();
    Signale_PanneHistorique();
}

void grillelot::pointe_cellule(int numéro) { pointe_cellule(numéro, 1); }

void grillelot::pointe_cellule(int numéro, int bouton) {
    if (!m_Commencé) return;
    Attends_Écritures();
    const auto avant = fn_TaillesRangs();
    const Partie::Pointé p = m_Partie.pointe_cellule(numéro, bouton, [this, numéro] {
        return fn_Dis(k_Quinola, QStringLiteral("Êtes-vous sûr de vouloir annuler ce numéro (%1) ?").arg(numéro),
                      Icône::Avertissement, Boutons::OuiNon, Réponse::Non) == Réponse::Oui;
    });
    if (p.effet == Partie::Effet::HorsMode) return;
    Actualise_Grille();
    if (p.effet == Partie::Effet::Marqué)
        Annonce(QStringLiteral("Numéro tiré : ") + QString::number(numéro) + fn_AnnonceRangs(avant));
    else if (p.effet == Partie::Effet::Annulé)
        Annonce(QStringLiteral("Numéro annulé : ") + QString::number(numéro));
    m_Tirés->Actualise();
    if (p.effet != Partie::Effet::Rien) Après_Changement(p.suite, p.effet == Partie::Effet::Marqué);
    Montre_TableauAprèsTirage();
    if (m_Tableau) {
        m_Tableau->Active_Compteur();
        m_Tableau->Actualise_Numéros();
        m_Tableau->Montre();
    }
    m_Listes->Actualise_Compteurs();
    Diffuse_État();
    Sauve_ÉtatPartie();
    Signale_PanneHistorique();
}

void grillelot::Montre_TableauAprèsTirage() {
    if (!m_Tableau) return;
    m_Tableau->Montre_Carton(false);
    m_Carte->Dis_Montrée(false);
}

// After the ranks changed: the full-card warnings, the lists and counters, the newest winner shown.
void grillelot::Après_Changement(const SuiteActualisation& suite, bool aprèsTirage) {
    // One warning for each card that just became full, the last ones of the full-card list, naming it.
    const std::vector<int>& pleines = m_Partie.fn_Liste(3);
    const std::size_t premièreNouvelle = pleines.size() - std::min<std::size_t>(pleines.size(), suite.nouveauxPleins);
    for (std::size_t i = premièreNouvelle; aprèsTirage && i < pleines.size(); ++i)
        if (fn_LisCléFichier(QStringLiteral("[AVERT_CARTON]"), fn_FichierApparence()) == QStringLiteral("1"))
            fn_Dis(windowTitle(), QStringLiteral("Carton plein ! Carte ") + m_Partie.fn_CarteDite(pleines[i]),
                   Icône::Avertissement);
    m_Listes->Rafraîchis();
    if (suite.listeChoisie > 0) {
        // As a click on the newest entry of the highest rank list.
        m_Listes->Sélectionne_Dernière(suite.listeChoisie, suite.carteChoisie);
        Choisis(suite.listeChoisie, m_Partie.fn_Carte(suite.carteChoisie).entrée);
    } else {
        Affiche_Carte(m_CarteChoisie);
    }
    m_Listes->Actualise_Compteurs();
}

void grillelot::Actualise_Grille() { m_Grille->Actualise(m_Partie); }

void grillelot::Marque_NuméroAnnoncé() {
    const std::optional<int> annoncé = m_PièceTirage->fn_Numéro();
    if (!annoncé || *annoncé == 0) return;
    const int n = *annoncé;
    if (m_Partie.Numéros_Tirés()[static_cast<std::size_t>(n)] > 0) {
        Annonce(QStringLiteral("Le numéro %1 est déjà tiré").arg(n));
        m_PièceTirage->Choisis_Numéro();
        return;
    }
    pointe_cellule(n, 1);
    m_PièceTirage->Vide_Numéro();
}

void grillelot::Annule_NuméroAnnoncé() {
    const std::optional<int> annoncé = m_PièceTirage->fn_Numéro();
    if (!annoncé) return;
    int n = *annoncé;
    if (n == 0) {
        if (m_Partie.fn_Tirés().empty()) {
            Annonce(QStringLiteral("Aucun numéro à annuler"));
            return;
        }
        n = m_Partie.fn_Tirés().front();
    } else {
        if (m_Partie.Numéros_Tirés()[static_cast<std::size_t>(n)] <= 0) {
            Annonce(QStringLiteral("Le numéro %1 n'est pas tiré").arg(n));
            m_PièceTirage->Choisis_Numéro();
            return;
        }
    }
    pointe_cellule(n, 2);
    if (m_Partie.Numéros_Tirés()[static_cast<std::size_t>(n)] <= 0) m_PièceTirage->Vide_Numéro();
    m_PièceTirage->Donne_FocusNuméro();
}

Réponse grillelot::fn_Dis(const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                          std::optional<Réponse> défaut) {
    return fn_Question(isVisible() ? this : nullptr, titre, texte, icône, boutons, défaut);
}

// Shown under the card and said at once by a screen reader, wherever the focus is.
void grillelot::Annonce(const QString& texte) { ::Annonce(etiqu_annonce, texte); }

std::array<std::size_t, 4> grillelot::fn_TaillesRangs() const {
    return {0, m_Partie.fn_Liste(1).size(), m_Partie.fn_Liste(2).size(), m_Partie.fn_Liste(3).size()};
}

// The cards that reached a rank list since `avant`, each with its owner: ". 2 lignes : carte 0042, Dupré
// Hélène ; carte 0137, Martin Léa", a few cards a list at most.
QString grillelot::fn_AnnonceRangs(const std::array<std::size_t, 4>& avant) const {
    static const QString titres[] = {QString(), QStringLiteral("1 ligne"), QStringLiteral("2 lignes"),
                                     QStringLiteral("Pleine")};
    constexpr std::size_t k_Nommées = 5;
    QString annonce;
    for (std::size_t k = 1; k <= 3; ++k) {
        const std::vector<int>& liste = m_Partie.fn_Liste(static_cast<int>(k));
        if (liste.size() <= avant[k]) continue;
        const std::size_t nouvelles = liste.size() - avant[k];
        QStringList cartes;
        for (std::size_t i = avant[k]; i < liste.size() && cartes.size() < static_cast<qsizetype>(k_Nommées); ++i)
            cartes << QStringLiteral("carte ") + m_Partie.fn_CarteDite(liste[i]);
        annonce += QStringLiteral(". ") + titres[k] + QStringLiteral(" : ") + cartes.join(QStringLiteral(" ; "));
        if (nouvelles > k_Nommées) annonce += QStringLiteral(" et %1 autres").arg(nouvelles - k_Nommées);
    }
    return annonce;
}

// "Afficher" puts the chosen card on the board: without one, there is nothing to show the hall.
void grillelot::Teste_BoutonAfficher() { m_Carte->Permets_Affichage(m_CarteChoisie.trimmed().size() >= 4); }

// ------------------------------------------------------------------ lists and card picture

void grillelot::Choisis_Carte(int rang, int ligne) {
    if (const auto entrée = m_Listes->fn_Entrée(rang, ligne)) Choisis(rang, *entrée);
}

void grillelot::Choisis(int rang, const QString& entrée) {
    if (rang >= 0) {
        m_Listes->Désélectionne(rang);
        m_RangBouton = rang;
        m_PièceHistorique->Permets_Ajout(rang > 0);
    }
    m_CarteChoisie = entrée;
    Affiche_Carte(m_CarteChoisie);
    Teste_BoutonAfficher();
}

void grillelot::Affiche_Carte(const QString& entrée) {
    if (entrée.trimmed().size() < 4) return;
    m_Carte->Montre_Image(m_Partie.fn_ImageCarte(entrée));
}

// ------------------------------------------------------------------ new game, history, closing

void grillelot::Nouvelle_Partie() {
    if (m_Partie.fn_Tirés().empty()) return;
    if (fn_Choix(this, k_Quinola,
                 QStringLiteral("Voulez-vous recommencer une partie avec les mêmes cartes ?") + CRLF +
                     QStringLiteral("Le tirage en cours se termine et l'historique en garde la trace."),
                 Icône::Question, Boutons::OuiNon, Réponse::Non,
                 {QStringLiteral("&Nouvelle partie"), QStringLiteral("&Continuer ce tirage")}) != Réponse::Oui)
        return;
    m_PièceHistorique->Dis_Ajoutée(QString());
    m_Historique.Termine();
    Efface_ÉtatPartie();
    m_Historique.Règle_Nom(Historique::fn_NouveauNom());
    m_Préparation->Règle_NomHistorique(m_Historique.fn_Nom());
    m_Historique.Commence();
    Charge_Cartons();
    m_Listes->Vide_Compteurs();
    m_Tirés->Actualise();
    Oublie_Carte();
    Efface_Annonce(etiqu_annonce);  // the last game's number is not read again
    if (m_Partie.fn_TirageOrdinateur()) {
        m_Partie.Prépare_TirageOrdinateur();
        m_PièceTirage->Permets_Tirage(true);
        if (m_Tableau) m_Tableau->Active_BoutonTirer(true);
    }
    if (m_Tableau) m_Tableau->Vide_Numéros();
    Diffuse_État();
    Sauve_ÉtatPartie();
    Signale_PanneHistorique();
}

// No card chosen any more: its picture, number and owner go, and nothing can be recorded until another
// card is chosen in the new game.
void grillelot::Oublie_Carte() {
    m_CarteChoisie.clear();
    m_Listes->Désélectionne();
    m_Carte->Oublie();
    m_PièceHistorique->Vide_Commentaire();
    m_PièceHistorique->Permets_Ajout(false);
    if (m_Tableau) m_Tableau->Montre_Carton(false);
    m_Carte->Dis_Montrée(false);
    Teste_BoutonAfficher();
}

// The card chosen, with its own owner, and the comment go into the history.
void grillelot::Ajoute_CarteHistorique() {
    if (m_CarteChoisie.trimmed().size() < 4) return;
    m_PièceHistorique->Permets_Ajout(false);
    const ImageCarte image = m_Partie.fn_ImageCarte(m_CarteChoisie);
    const bool ajoutée = m_Historique.Ajoute(
        Historique::fn_LigneCarte(image.numéro, m_RangBouton, image.propriétaire, m_PièceHistorique->fn_Commentaire()));
    m_PièceHistorique->Vide_Commentaire();
    if (ajoutée)
        m_PièceHistorique->Dis_Ajoutée(QStringLiteral("Carte ") + image.numéro +
                                       QStringLiteral(" ajoutée à l'historique"));
    Sauve_ÉtatPartie();
    Signale_PanneHistorique();
}

// The log of the game could not be written: the operator is told once, and the game goes on without it.
void grillelot::Signale_PanneHistorique() {
    if (!m_Historique.fn_PanneÀSignaler()) return;
    fn_Dis(windowTitle(),
           QStringLiteral("L'historique de la partie n'est plus tenu :") + CRLF + m_Historique.fn_Panne() + CRLF +
               QStringLiteral("La partie continue normalement."),
           Icône::Avertissement);
}

void grillelot::Voir_Historique() {
    Attends_Écritures();  // the file shown holds every line of the game
    const QString chemin = m_Historique.fn_Chemin();
    if (!fn_FichierExiste(chemin)) return;
    Montre_FichierProduit(chemin, k_Quinola, Présentation::Texte);
}

// A game cut short by closing is kept, as a crash would keep it, unless the operator ends it.
bool grillelot::fn_FermetureAcceptée(bool* garde) {
    *garde = false;
    if (m_Partie.fn_Tirés().empty() || m_Partie.fn_Liste(3).size() >= 11) return true;
    const Réponse r = fn_Choix(this, k_Quinola, QStringLiteral("Êtes-vous sûr de vouloir interrompre ce tirage ?"),
                               Icône::Aucune, Boutons::OuiNonAnnuler, Réponse::Oui,
                               {QStringLiteral("&Garder la partie pour la reprendre"),
                                QStringLiteral("&Terminer la partie"), QStringLiteral("Annuler")});
    *garde = r == Réponse::Oui;
    return r != Réponse::Annuler;
}

void grillelot::closeEvent(QCloseEvent* évènement) {
    bool garde = false;
    if (!fn_FermetureAcceptée(&garde)) {
        évènement->ignore();
        return;
    }
    m_PièceIndications->Arrête_Minuterie();
    coche_Téléphones->setChecked(false);  // the phones' service ends with the console
    if (garde) {
        Sauve_ÉtatPartie();  // offered at the next opening
    } else {
        if (m_Partie.Nb_Tirages() > 0) m_Historique.Termine();
        Efface_ÉtatPartie();  // ended by the operator: nothing to take up again
    }
    Attends_Écritures();
    if (m_Tableau) m_Tableau->Ferme();
    évènement->accept();
    if (àLaFermeture) àLaFermeture();
}

// ------------------------------------------------------------------ grid layout

bool grillelot::fn_GrilleEnColonnes() const { return m_Grille->fn_EnColonnes(); }

void grillelot::Dispose_Grille(const QString& direction) { m_Grille->Dispose(direction); }

// ------------------------------------------------------------------ indications

void grillelot::Tick_Indication() { m_PièceIndications->Tick_Indication(); }

void grillelot::Montre_LigneHaut(const QString& ligne) {
    if (m_Tableau) m_Tableau->Montre_LigneHaut(ligne);
}

const QString& grillelot::fn_LigneHaut() const { return m_PièceIndications->fn_LigneHaut(); }

// ------------------------------------------------------------------ what the board reads

QList<int> grillelot::fn_NumérosTirés() const {
    return QList<int>(m_Partie.fn_Tirés().begin(), m_Partie.fn_Tirés().end());
}
QColor grillelot::fn_CouleurCellule(int numéro) const {
    return numéro >= 1 && numéro <= 90 ? fn_Couleur(m_Partie.fn_Teinte(numéro)) : QColor(255, 255, 255);
}
QString grillelot::fn_BulleCellule(int numéro) const {
    return numéro >= 1 && numéro <= 90 ? m_Partie.fn_Bulle(numéro) : QString();
}
QString grillelot::fn_TexteCaseCarton(int k) const { return m_Carte->fn_TexteCase(k); }
QColor grillelot::fn_CouleurCaseCarton(int k) const { return m_Carte->fn_CouleurCase(k); }
int grillelot::fn_CarteChoisie() const {
    return m_CarteChoisie.trimmed().size() < 4 ? -1 : fn_ValeurNumérique(QStringView(m_CarteChoisie).left(4));
}
void grillelot::Active_BoutonTirer(bool actif) {
    m_PièceTirage->Permets_Tirage(actif && m_Partie.fn_ResteÀTirer());
    m_PièceTirage->Rends_Focus();
}
void grillelot::Signale_Tableau(const QString& ligne) { Affiche(etiqu_tableau, ligne); }

void grillelot::Rétablis_BoutonAfficher() {
    m_Carte->Dis_Montrée(false);
    Diffuse_État();
}
