#include "game/grillelot.h"

#include "game/modeles_listes.h"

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

#include <QAbstractListModel>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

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

QColor fn_Couleur(Teinte t) {
    switch (t) {
        case Teinte::Gris: return QColor(128, 128, 128);
        case Teinte::VertClair: return QColor(0, 255, 0);
        case Teinte::CyanClair: return QColor(0, 255, 255);
        case Teinte::Jaune: return QColor(255, 255, 0);
        case Teinte::Blanc: break;
    }
    return QColor(255, 255, 255);
}

void Colore(QLabel* l, const QColor& c) {
    QPalette pal = l->palette();
    if (pal.color(QPalette::Window) == c && l->autoFillBackground()) return;
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->setAutoFillBackground(true);
}

// A room of the game panel: a named container at a fixed place, its controls laid out inside.
QGridLayout* fn_Pièce(QWidget* parent, const QString& nom, const QString& accessible, QRect où) {
    auto* pièce = fn_Nommé(new QWidget(parent), nom, accessible);
    pièce->setGeometry(où);
    auto* grille = new QGridLayout(pièce);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(8);
    grille->setVerticalSpacing(4);
    return grille;
}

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

// The button at the top left that shows or hides the public board, also reached with Escape.
void grillelot::Construis_BoutonTableau() {
    btn_GrilleContrôle = fn_Bouton(this, QStringLiteral("btn_GrilleContrôle"),
                                   QStringLiteral("Afficher / Masquer la grille du public"), QRect(10, 8, 300, 30));
    btn_GrilleContrôle->setToolTip(QStringLiteral("Touche Echap"));
    connect(btn_GrilleContrôle, &QPushButton::clicked, this, [this] {
        if (!m_Tableau) return;
        if (m_Tableau->fn_Visible())
            m_Tableau->Cache();
        else
            m_Tableau->Montre();
    });
    auto* échap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(échap, &QShortcut::activated, btn_GrilleContrôle, &QPushButton::click);
}

// Load: caption, cards folder, computer draw mode, history name, grid layout, indications.
void grillelot::Charge_Préparation() {
    Remue_Hasard();
    setWindowTitle(QStringLiteral("Quinola - Contrôle de la partie - ") + fn_LibelléAssociation());
    m_Partie.titre = windowTitle();
    Liste_fichiers->clear();
    const QStringList fichiers =
        QDir(G_CheminCartons).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    Liste_fichiers->addItems(fichiers);
    Numérote_Entrées(Liste_fichiers);
    Option_tirage[1]->setChecked(true);
    m_Partie.Prépare_TirageOrdinateur();
    Mode_Ordinateur();
    m_Historique.Règle_Nom(Historique::fn_NouveauNom());
    Saisie_NomficHistorique->setText(m_Historique.fn_Nom());
    const bool horizontal =
        fn_LisCléFichier(QStringLiteral("[HORIZONTAL]"), fn_FichierApparence()) == QStringLiteral("1");
    Dispose_Grille(horizontal ? QStringLiteral("H") : QStringLiteral("V"));
    m_Indications.Charge_Indications();
    Liste_Indications->addItems(m_Indications.fn_Liste());
    Numérote_Entrées(Liste_Indications);
    Teste_BoutonsIndications();
}

// The keyboard of the whole console: Return acts on the control that has the focus, and each list tells a
// screen reader its current entry whenever it gets the focus.
void grillelot::Relie_Clavier() {
    auto* entrée = new QShortcut(QKeySequence(Qt::Key_Return), this);
    auto* entrée2 = new QShortcut(QKeySequence(Qt::Key_Enter), this);
    for (QShortcut* s : {entrée, entrée2}) connect(s, &QShortcut::activated, this, &grillelot::Touche_Entrée);
    for (QAbstractItemView* vue :
         std::initializer_list<QAbstractItemView*>{Liste_fichiers, liste_tirés, Liste_rang[0], Liste_rang[1],
                                                   Liste_rang[2], Liste_rang[3], Liste_Proche, Liste_Indications})
        new EntréeAuFocus(vue);
}

// Return draws only from the draw button (or while the focus waits on no control during a draw); in the
// list of card files it loads the file, in "Numéro annoncé" it marks the number, in the comment or the
// indication box it adds what was typed, on another button it presses it, elsewhere it does nothing.
void grillelot::Touche_Entrée() {
    QWidget* focus = focusWidget();
    if (!m_Commencé) {
        if (focus == Liste_fichiers && Liste_fichiers->currentItem())
            Choisis_Fichier(Liste_fichiers->currentItem()->text());
        return;
    }
    if (focus == Saisie_NuméroAnnoncé && Saisie_NuméroAnnoncé->isVisible()) {
        Marque_NuméroAnnoncé();
        return;
    }
    QPushButton* bouton = qobject_cast<QPushButton*>(focus);
    if (focus == Saisie_Commentaire) bouton = Btn_AjoutHistorique;
    if (focus == Saisie_Indication) bouton = Btn_IndicationAjouter;
    if (!focus) bouton = Btn_Tirer;
    if (bouton && bouton->isVisible() && bouton->isEnabled()) bouton->click();
}

// Every room keeps its place in the drawing and grows or shrinks with the window; the 90 cells are drawn
// again from the size of their support.
void grillelot::Installe_Proportions() {
    auto* jeu = new DispositionProportionnelle(support_tirage, support_tirage->size(),
                                               QSize(k_LargeurMinimale, k_HauteurMinimale - 46));
    jeu->Prends_Enfants();
    jeu->aprèsPlacement = [this] { Dispose_Grille(fn_GrilleEnColonnes() ? QStringLiteral("V") : QStringLiteral("H")); };
    auto* fenêtre =
        new DispositionProportionnelle(this, QSize(k_Largeur, k_Hauteur), QSize(k_LargeurMinimale, k_HauteurMinimale));
    fenêtre->Prends_Enfants();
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

// The preparation of a game, above the game panel: step 1, the card file, then the builders of steps 2 to 4.
void grillelot::Construis_Préparation() {
    QFont gros = font();
    gros.setPointSize(22);
    gros.setBold(true);
    auto étape = [&](int n, int y) {
        auto* l = fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_étape_%1").arg(n), QString(QChar(0x2460 + n - 1)),
                                     QRect(30, y, 40, 40), QStringLiteral("Étape %1").arg(n));
        l->setFont(gros);
        l->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
    };
    étape(1, 60);
    fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_choix"),
                       QStringLiteral("Choisissez le fichier de cartes à utiliser"), QRect(80, 66, 400, 24));
    Liste_fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_fichiers"),
                              QStringLiteral("Choisissez le fichier de cartes à utiliser"));
    Liste_fichiers->setGeometry(80, 96, 400, 260);
    connect(Liste_fichiers, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { Choisis_Fichier(i->text()); });
    Liste_fichiers->installEventFilter(this);  // Space loads the file as a click does

    étape(2, 380);
    Construis_Dernière();
    Construis_Mode(étape);
}

// Step 2: the last card to test when not every card was sold.
void grillelot::Construis_Dernière() {
    const QString texteDernière = QStringLiteral(
        "Si toutes les cartes ne sont pas vendues, définissez le numéro de la dernière à tester (facultatif) :");
    auto* l2 = fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_dernière"), texteDernière, QRect(80, 380, 420, 40));
    l2->setToolTip(QStringLiteral("Important car le test des ex æquo ne se fera que sur la plage choisie."));
    Saisie_dernière = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_dernière"), texteDernière);
    Saisie_dernière->setGeometry(80, 426, 100, 26);
    Saisie_dernière->setToolTip(l2->toolTip());
}

// Steps 3 and 4: the draw mode with tie avoidance, the history file, the start.
void grillelot::Construis_Mode(const std::function<void(int, int)>& étape) {
    étape(3, 60);
    fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_mode"), QStringLiteral("Définissez le mode de tirage souhaité"),
                       QRect(620, 66, 480, 24));
    Option_tirage[1] = fn_Nommé(new QRadioButton(QStringLiteral("Tirage par l'ordinateur"), this),
                                QStringLiteral("Option_tirage_1"), QStringLiteral("Tirage par l'ordinateur"));
    Option_tirage[1]->setGeometry(620, 100, 400, 26);
    Option_tirage[1]->setToolTip(QStringLiteral("L'ordinateur tire lui-même les 90 numéros un à un."));
    Option_tirage[0] = fn_Nommé(new QRadioButton(QStringLiteral("Tirage manuel"), this),
                                QStringLiteral("Option_tirage_0"), QStringLiteral("Tirage manuel"));
    Option_tirage[0]->setGeometry(620, 170, 400, 26);
    Option_tirage[0]->setToolTip(QStringLiteral("Le tirage se fait à l'aide de jetons ou boules traditionnels."));
    coche_aequos = fn_Nommé(
        new QCheckBox(QStringLiteral("Éviter les ex æquo (au moins les 3 premières fois pour chaque ligne)"), this),
        QStringLiteral("coche_aequos"),
        QStringLiteral("Éviter les ex æquo (au moins les 3 premières fois pour chaque ligne)"));
    coche_aequos->setGeometry(650, 130, 520, 26);
    coche_aequos->setToolTip(
        QStringLiteral("L'ordinateur effectue un pré-tirage et recommence s'il trouve des ex æquo"));
    // The positions of the step markers 3 and 4 are in the right column.
    findChild<QLabel*>(QStringLiteral("etiqu_étape_3"))->move(570, 60);
    connect(Option_tirage[1], &QRadioButton::clicked, this, [this] {
        m_Partie.Prépare_TirageOrdinateur();
        Mode_Ordinateur();
    });
    connect(Option_tirage[0], &QRadioButton::clicked, this, &grillelot::Mode_Manuel);
    connect(coche_aequos, &QCheckBox::toggled, this, [this](bool oui) { m_Partie.Règle_ÉviteExAequo(oui); });

    fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_historique"),
                       QStringLiteral("L'historique des tirages sera conservé dans le fichier :"),
                       QRect(620, 240, 500, 24));
    Saisie_NomficHistorique = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_NomficHistorique"),
                                       QStringLiteral("L'historique des tirages sera conservé dans le fichier :"));
    Saisie_NomficHistorique->setReadOnly(true);
    Saisie_NomficHistorique->setGeometry(620, 268, 420, 26);

    étape(4, 380);
    findChild<QLabel*>(QStringLiteral("etiqu_étape_4"))->move(570, 380);
    fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_commencer"),
                       QStringLiteral("Quand tout est prêt, cliquez sur « Commencer le tirage » : le tableau s'ouvre"),
                       QRect(620, 386, 500, 24));
    btn_commencer = fn_Bouton(this, QStringLiteral("btn_commencer"), QStringLiteral("&Commencer le tirage"),
                              QRect(620, 420, 260, 44));
    btn_commencer->setEnabled(false);
    connect(btn_commencer, &QPushButton::clicked, this, &grillelot::Commence);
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
void grillelot::Construis_Tirés(QWidget* s) {
    fn_ÉtiquettePlacée(s, QStringLiteral("etiqu_tirés"), QStringLiteral("Historique des tirages"), QRect(8, 2, 86, 36));
    liste_tirés = fn_Nommé(new QListView(s), QStringLiteral("liste_tirés"), QStringLiteral("Historique des tirages"));
    liste_tirés->setGeometry(8, 40, 86, 420);
    liste_tirés->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    liste_tirés->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ModèleTirés = new ModèleTirés(m_Partie, this);
    liste_tirés->setModel(m_ModèleTirés);
    etiqu_nbtirages = fn_ÉtiquettePlacée(s, QStringLiteral("etiqu_nbtirages"), QStringLiteral("0"),
                                         QRect(8, 464, 86, 22), QStringLiteral("Nombre de tirages"));
    etiqu_nbtirages->setAlignment(Qt::AlignCenter);
    etiqu_nbtirages->setToolTip(QStringLiteral("Nombre de tirages déjà effectués."));
}

// The operator's 90 cells; Dispose_Grille places them by columns or by rows, as on the board.
void grillelot::Construis_Grille(QWidget* s) {
    support = fn_Nommé(new QWidget(s), QStringLiteral("support"), QStringLiteral("Grille de l'opérateur"));
    support->setGeometry(102, 8, 380, 452);
    Règle_Fond(support, QColor(0, 128, 128));
    QFont police = font();
    police.setPointSize(12);
    police.setBold(true);
    for (int n = 1; n <= 90; ++n) {
        auto* c =
            fn_Nommé(new QLabel(QString::number(n), support), QStringLiteral("cellule_%1").arg(n), QString::number(n));
        c->setAlignment(Qt::AlignCenter);
        c->setFont(police);
        c->installEventFilter(this);
        // The Tab key reaches one cell of the grid; the arrow keys move from cell to cell.
        c->setFocusPolicy(n == m_CelluleTab ? Qt::StrongFocus : Qt::NoFocus);
        c->setLineWidth(3);
        Colore(c, fn_Couleur(Teinte::Blanc));
        cellule[static_cast<std::size_t>(n)] = c;
    }
    etiqu_explic = fn_ÉtiquettePlacée(s, QStringLiteral("etiqu_explic"),
                                      QStringLiteral("Clic gauche pour marquer un numéro (droit pour annuler)"),
                                      QRect(102, 462, 380, 22));
    etiqu_explic->setToolTip(
        QStringLiteral("Au clavier : flèches pour aller de case en case, Espace pour marquer, touche Menu pour "
                       "annuler."));
}

// The four rank lists and the close cards, each with its title above and its count below.
void grillelot::Construis_ListesRangs(QWidget* s) {
    const QString titres[] = {QStringLiteral("Cartons"), QStringLiteral("1 ligne"), QStringLiteral("2 lignes"),
                              QStringLiteral("Pleine"), QStringLiteral("Proche")};
    const QString bullesCompteurs[] = {QString(), QStringLiteral("Nombre de cartes d'une ligne"),
                                       QStringLiteral("Nombre de cartes de deux lignes"),
                                       QStringLiteral("Nombre de cartes complètes"), QString()};
    const std::array<QLabel**, 5> compteurs = {&etiqu_nb0, &etiqu_nb1, &etiqu_nb2, &etiqu_nb3, &etiq_nbProche};
    const QString nomsCompteurs[] = {QStringLiteral("etiqu_nb0"), QStringLiteral("etiqu_nb1"),
                                     QStringLiteral("etiqu_nb2"), QStringLiteral("etiqu_nb3"),
                                     QStringLiteral("etiq_nbProche")};
    QGridLayout* pièce =
        fn_Pièce(s, QStringLiteral("pièce_listes"), QStringLiteral("Listes des cartes"), QRect(494, 8, 692, 398));
    for (int k = 0; k < 5; ++k) {
        auto* titre = fn_Étiquette(s, QStringLiteral("etiqu_liste_%1").arg(k), titres[k]);
        titre->setAlignment(Qt::AlignCenter);
        QListView* vue = fn_VueRang(s, k, titres[k]);
        QLabel* c = fn_Étiquette(s, nomsCompteurs[k], QString(), QStringLiteral("Nombre, ") + titres[k]);
        c->setAlignment(Qt::AlignCenter);
        if (!bullesCompteurs[k].isEmpty()) c->setToolTip(bullesCompteurs[k]);
        *compteurs[static_cast<std::size_t>(k)] = c;
        if (k == 4) titre->setStyleSheet(QStringLiteral("color: rgb(255, 0, 255);"));
        pièce->addWidget(titre, 0, k);
        pièce->addWidget(vue, 1, k);
        pièce->addWidget(c, 2, k);
        pièce->setColumnStretch(k, 1);
    }
    pièce->setRowStretch(1, 1);
}

// One rank list (k = 0..3) or the close cards (k = 4), with its model and the choice of a card.
QListView* grillelot::fn_VueRang(QWidget* s, int k, const QString& titre) {
    const QString bulles[] = {QStringLiteral("Liste des cartes n'ayant aucune ligne pleine"),
                              QStringLiteral("Liste des cartes ayant une ligne pleine"),
                              QStringLiteral("Liste des cartes ayant deux lignes pleines"),
                              QStringLiteral("Liste des cartes complètes."),
                              QStringLiteral("Liste des cartes auxquelles il ne manque qu'un ou deux numéros ")};
    auto* vue = fn_Nommé(new QListView(s),
                         k < 4 ? QStringLiteral("Liste_rang%1").arg(k) : QStringLiteral("Liste_Proche"), titre);
    vue->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    vue->setToolTip(bulles[k]);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setUniformItemSizes(true);
    auto liste = k < 4 ? std::function<const std::vector<int>&()>(
                             [this, k]() -> const std::vector<int>& { return m_Partie.fn_Liste(k); })
                       : std::function<const std::vector<int>&()>(
                             [this]() -> const std::vector<int>& { return m_Partie.fn_Proches(); });
    auto* modèle = new ModèleCartes(m_Partie, std::move(liste), this);
    vue->setModel(modèle);
    const int rang = k < 4 ? k : -1;
    // Only a selected entry is chosen: entering the list with the Tab key makes its first entry
    // current without selecting it.
    connect(vue, &QListView::clicked, this, [this, rang, vue](const QModelIndex& i) {
        if (vue->selectionModel()->isSelected(i)) Choisis_Carte(rang, i.row());
    });
    // Moving through a list with the keyboard chooses as a click does.
    connect(vue->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, rang, vue](const QModelIndex& i) {
        if (!m_SélectionAuto && i.isValid() && vue->selectionModel()->isSelected(i)) Choisis_Carte(rang, i.row());
    });
    if (k < 4) {
        Liste_rang[static_cast<std::size_t>(k)] = vue;
        m_Modèles[static_cast<std::size_t>(k)] = modèle;
    } else {
        Liste_Proche = vue;
        m_ModèleProches = modèle;
        QPalette p = vue->palette();
        p.setColor(QPalette::Text, QColor(255, 0, 255));
        vue->setPalette(p);
    }
    return vue;
}

// The card picture, its 27 cells where they are on the paper card, its number, the show button, the owner.
void grillelot::Construis_Carte(QWidget* s) {
    auto* cadre = fn_Nommé(new QLabel(s), QStringLiteral("cadre_carte"), QStringLiteral("Carte affichée"));
    cadre->setGeometry(100, 492, 384, 110);
    cadre->setFrameStyle(QFrame::Box);
    QFont policeCase = font();
    policeCase.setPointSize(12);
    policeCase.setBold(true);
    for (int k = 1; k <= 27; ++k) {
        const int r = fn_LigneDeCase(k), c = fn_ColonneDeCase(k);
        auto* l = fn_Nommé(new QLabel(s), QStringLiteral("etiqu_case_%1").arg(k), QStringLiteral("Case %1").arg(k));
        l->setGeometry(106 + (c - 1) * 42, 498 + (r - 1) * 34, 40, 32);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(policeCase);
        Colore(l, fn_Couleur(Teinte::Gris));
        etiqu_case[static_cast<std::size_t>(k)] = l;
    }
    etiqu_numCarte = fn_ÉtiquettePlacée(s, QStringLiteral("etiqu_numCarte"), QString(), QRect(8, 496, 86, 28),
                                        QStringLiteral("N° de la carte affichée"));
    etiqu_numCarte->setAlignment(Qt::AlignCenter);
    etiqu_numCarte->setFont(policeCase);
    etiqu_numCarte->setToolTip(QStringLiteral("N° de la carte affichée"));
    Btn_Afficher = fn_Bouton(s, QStringLiteral("Btn_Afficher"), QStringLiteral("Afficher"), QRect(8, 530, 86, 30));
    Btn_Afficher->setToolTip(QStringLiteral("Montre la carte sur la grille du public"));
    connect(Btn_Afficher, &QPushButton::clicked, this, &grillelot::Bascule_Carte);
    etiq_NomJoueur = fn_ÉtiquettePlacée(s, QStringLiteral("etiq_NomJoueur"), QString(), QRect(8, 606, 476, 36),
                                        QStringLiteral("Joueur"));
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
    QGridLayout* pièce =
        fn_Pièce(s, QStringLiteral("pièce_historique"), QStringLiteral("Historique"), QRect(494, 412, 698, 56));
    auto* titre = fn_Étiquette(s, QStringLiteral("etiqu_commentaire"), QStringLiteral("Commentaire :"));
    Saisie_Commentaire =
        fn_Nommé(new QLineEdit(s), QStringLiteral("Saisie_Commentaire"), QStringLiteral("Commentaire :"));
    Saisie_Commentaire->setEnabled(false);
    Garde_SurUneLigne(Saisie_Commentaire);
    Btn_AjoutHistorique =
        fn_Bouton(s, QStringLiteral("Btn_AjoutHistorique"), QStringLiteral("Ajouter la carte à l'historique"));
    Btn_AjoutHistorique->setEnabled(false);
    connect(Btn_AjoutHistorique, &QPushButton::clicked, this, &grillelot::Ajoute_CarteHistorique);
    btn_VoirHistorique = fn_Bouton(s, QStringLiteral("btn_VoirHistorique"), QStringLiteral("Afficher historique"));
    btn_VoirHistorique->setToolTip(QStringLiteral(" Consulter/Imprimer l'historique "));
    connect(btn_VoirHistorique, &QPushButton::clicked, this, &grillelot::Voir_Historique);
    etiqu_ajoutée = fn_Étiquette(s, QStringLiteral("etiqu_ajoutée"), QString(), QStringLiteral("Historique"));
    Règle_Texte(etiqu_ajoutée, QColor(0, 112, 0));
    pièce->addWidget(titre, 0, 0);
    pièce->addWidget(etiqu_ajoutée, 0, 1, 1, 2);
    pièce->addWidget(Saisie_Commentaire, 1, 0);
    pièce->addWidget(Btn_AjoutHistorique, 1, 1);
    pièce->addWidget(btn_VoirHistorique, 1, 2);
    pièce->setColumnStretch(0, 290);
    pièce->setColumnStretch(1, 250);
    pièce->setColumnStretch(2, 142);
}

// The draw, a new game with the same cards, the counter's appearance.
void grillelot::Construis_Commandes(QWidget* s) {
    QGridLayout* pièce =
        fn_Pièce(s, QStringLiteral("pièce_commandes"), QStringLiteral("Tirage"), QRect(494, 476, 590, 60));
    Btn_Tirer = fn_Bouton(s, QStringLiteral("Btn_Tirer"), QStringLiteral("&Tirer un numéro"));
    QFont fort = Btn_Tirer->font();
    fort.setPointSize(14);
    fort.setBold(true);
    Btn_Tirer->setFont(fort);
    Btn_Tirer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    connect(Btn_Tirer, &QPushButton::clicked, this, [this] { Tirage(); });
    btn_Nouveau = fn_Bouton(s, QStringLiteral("btn_Nouveau"), QStringLiteral("&Nouvelle partie avec les mêmes cartes"));
    btn_Nouveau->setToolTip(QStringLiteral("Recommence une partie dans les mêmes conditions."));
    connect(btn_Nouveau, &QPushButton::clicked, this, &grillelot::Nouvelle_Partie);
    Btn_Paramètres = fn_Bouton(s, QStringLiteral("Btn_Paramètres"), QStringLiteral("Aspect du compteur"));
    connect(Btn_Paramètres, &QPushButton::clicked, this, &grillelot::Ouvre_Apparence);
    pièce->addWidget(Btn_Tirer, 0, 0, 2, 1);
    // In manual mode the number called in the hall is typed here, in the place of the draw button.
    pièce_numéro = fn_Nommé(new QWidget(s), QStringLiteral("pièce_numéro"), QStringLiteral("Numéro annoncé"));
    auto* numéro = new QGridLayout(pièce_numéro);
    numéro->setContentsMargins(0, 0, 0, 0);
    auto* titre = fn_Étiquette(pièce_numéro, QStringLiteral("etiqu_NuméroAnnoncé"), QStringLiteral("Numéro annoncé :"));
    Saisie_NuméroAnnoncé =
        fn_Nommé(new QLineEdit(pièce_numéro), QStringLiteral("Saisie_NuméroAnnoncé"), QStringLiteral("Numéro annoncé"));
    Saisie_NuméroAnnoncé->setMaxLength(2);
    Saisie_NuméroAnnoncé->setToolTip(
        QStringLiteral("Tapez le numéro puis Entrée pour le marquer ; Suppr annule ce numéro, ou le dernier."));
    Saisie_NuméroAnnoncé->installEventFilter(this);
    titre->setBuddy(Saisie_NuméroAnnoncé);
    Btn_AnnulerNuméro =
        fn_Bouton(pièce_numéro, QStringLiteral("Btn_AnnulerNuméro"), QStringLiteral("&Annuler un numéro"));
    Btn_AnnulerNuméro->setToolTip(
        QStringLiteral("Annule le numéro tapé, ou le dernier numéro marqué quand aucun n'est tapé."));
    connect(Btn_AnnulerNuméro, &QPushButton::clicked, this, &grillelot::Annule_NuméroAnnoncé);
    numéro->addWidget(titre, 0, 0);
    numéro->addWidget(Saisie_NuméroAnnoncé, 0, 1);
    numéro->addWidget(Btn_AnnulerNuméro, 1, 0, 1, 2);
    pièce_numéro->hide();
    pièce->addWidget(pièce_numéro, 0, 0, 2, 1);
    pièce->addWidget(btn_Nouveau, 0, 1);
    pièce->addWidget(Btn_Paramètres, 1, 1);
    pièce->setColumnStretch(0, 1);
    pièce->setColumnStretch(1, 1);
}

// The indications shown on the board's top line: typing, adding, removing, showing in turn.
void grillelot::Construis_Indications(QWidget* s) {
    QGridLayout* pièce =
        fn_Pièce(s, QStringLiteral("pièce_indications"), QStringLiteral("Indications"), QRect(494, 548, 698, 96));
    auto* titre = fn_Étiquette(s, QStringLiteral("etiqu_indications"),
                               QStringLiteral("Indications à afficher en cours de partie"));
    Saisie_Indication = fn_Nommé(new QLineEdit(s), QStringLiteral("Saisie_Indication"),
                                 QStringLiteral("Indications à afficher en cours de partie"));
    Garde_SurUneLigne(Saisie_Indication);
    connect(Saisie_Indication, &QLineEdit::textChanged, this, &grillelot::Teste_BoutonsIndications);
    Btn_IndicationAjouter = fn_Bouton(s, QStringLiteral("Btn_IndicationAjouter"), QStringLiteral("Ajouter =>"));
    Btn_IndicationSupprimer = fn_Bouton(s, QStringLiteral("Btn_IndicationSupprimer"), QStringLiteral("Supprimer <="));
    Liste_Indications =
        fn_Nommé(new QListWidget(s), QStringLiteral("Liste_Indications"), QStringLiteral("Indications"));
    Btn_IndicationAfficher = fn_Bouton(s, QStringLiteral("Btn_IndicationAfficher"), QStringLiteral("Afficher"));
    Timer_indication = new QTimer(this);
    Timer_indication->setObjectName(QStringLiteral("Timer_indication"));
    Timer_indication->setInterval(k_IntervalleIndicationInitial);
    connect(Timer_indication, &QTimer::timeout, this, &grillelot::Tick_Indication);
    connect(Btn_IndicationAjouter, &QPushButton::clicked, this, &grillelot::Ajoute_Indication);
    connect(Btn_IndicationSupprimer, &QPushButton::clicked, this, &grillelot::Supprime_Indication);
    connect(Btn_IndicationAfficher, &QPushButton::clicked, this, &grillelot::Bascule_Affichage);
    connect(Liste_Indications, &QListWidget::itemSelectionChanged, this, &grillelot::Teste_BoutonsIndications);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Btn_IndicationAjouter);
    boutons->addWidget(Btn_IndicationSupprimer);
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(titre);
    gauche->addWidget(Saisie_Indication);
    gauche->addLayout(boutons);
    gauche->addStretch(1);
    pièce->addLayout(gauche, 0, 0, 2, 1);
    pièce->addWidget(Liste_Indications, 0, 1, 2, 1);
    pièce->addWidget(Btn_IndicationAfficher, 0, 2, Qt::AlignTop);
    pièce->setColumnStretch(0, 290);
    pièce->setColumnStretch(1, 290);
    pièce->setColumnStretch(2, 102);
}

// "Afficher" / "Masquer": the card shown on the board or taken away.
void grillelot::Bascule_Carte() {
    if (!m_Tableau || m_CarteChoisie.trimmed().size() < 4) return;
    const bool montrer = Btn_Afficher->text() != QStringLiteral("Masquer");
    Règle_Légende(Btn_Afficher, montrer ? QStringLiteral("Masquer") : QStringLiteral("Afficher"));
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
    if (m_Partie.fn_ResteÀTirer()) Btn_Tirer->setEnabled(true);
    Relis_ApparenceTéléphones();
}

// ------------------------------------------------------------------ preparation

void grillelot::Mode_Ordinateur() {
    Btn_Tirer->show();
    pièce_numéro->hide();
    coche_aequos->show();
    etiqu_explic->hide();
}

void grillelot::Mode_Manuel() {
    Btn_Tirer->hide();
    pièce_numéro->show();
    m_Partie.Mode_Manuel();
    coche_aequos->setChecked(false);
    coche_aequos->hide();
    etiqu_explic->show();
}

void grillelot::Choisis_Fichier(const QString& nom) {
    const QString vendus = fn_FichierVendus(nom);
    bool vendusPrésent = false;
    for (int i = 0; i < Liste_fichiers->count(); ++i)
        vendusPrésent = vendusPrésent || Liste_fichiers->item(i)->text() == vendus;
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
        const auto trouvés = Liste_fichiers->findItems(vendus, Qt::MatchExactly);
        if (!trouvés.isEmpty()) {
            const QSignalBlocker bloque(Liste_fichiers);
            Liste_fichiers->setCurrentItem(trouvés.first());
        }
        Choisis_Fichier(vendus);
        return;
    }
    m_FautivesAcceptées.clear();
    if (!fn_LisCartes(G_CheminCartons + nom)) return;
    m_CheminFichier = G_CheminCartons + nom;
    Liste_fichiers->setEnabled(false);
    m_DernièreCarte = Partie::fn_DernièreCarte(m_Lignes);
    Saisie_dernière->setText(Partie::fn_Format4(m_DernièreCarte));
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
    btn_commencer->setEnabled(true);
    // Chosen: the next step is the last card to test, which a screen reader announces with its value.
    Saisie_dernière->setFocus(Qt::OtherFocusReason);
    Saisie_dernière->selectAll();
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
    pièce_Internet->raise();
    etiqu_Internet->raise();
    // Under the game panel the choices of the preparation can no longer be changed, not even by their keys.
    for (QWidget* w : std::initializer_list<QWidget*>{Saisie_dernière, Option_tirage[0], Option_tirage[1], coche_aequos,
                                                      btn_commencer})
        w->setEnabled(false);
    Saisie_NomficHistorique->setFocusPolicy(Qt::NoFocus);  // out of the way of the Tab key
    // Hidden too, so that a screen reader's review of the window reads the game, not what lies under it.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != support_tirage && support_tirage->geometry().contains(w->geometry())) w->hide();
    m_Commencé = true;
    if (!m_Tableau) m_Tableau = fn_NouveauTableau(*this);
    m_Tableau->Montre();
    Applique_CodeQR();
}

// The focus where the game is played from: "Tirer un numéro", or "Numéro annoncé" in a manual game.
void grillelot::Donne_FocusJeu() {
    if (m_Partie.fn_TirageOrdinateur())
        Btn_Tirer->setFocus(Qt::OtherFocusReason);
    else
        Saisie_NuméroAnnoncé->setFocus(Qt::OtherFocusReason);
}

void grillelot::Commence() {
    if (m_CheminFichier.isEmpty()) return;
    // The file is read again: it may have changed or gone since it was chosen.
    if (!fn_LisCartes(m_CheminFichier)) {
        m_CheminFichier.clear();
        Liste_fichiers->setEnabled(true);
        btn_commencer->setEnabled(false);
        return;
    }
    Montre_Jeu();
    m_Historique.Commence();
    Charge_Cartons();
    Btn_Tirer->setEnabled(m_Partie.fn_ResteÀTirer());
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
    Rafraîchis_Listes();
    Actualise_Grille();
    Affiche(etiqu_nb0, QString::number(m_Partie.fn_NbCartes()));
}

// The cards into the game, the window left as it is.
void grillelot::Charge_Partie() {
    Saisie_dernière->setText(Partie::fn_LimiteCorrigée(Saisie_dernière->text(), m_DernièreCarte));
    m_Partie.Charge_Cartons(m_Lignes, Saisie_dernière->text(), m_Registre);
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
    // Disabled with the focus, the button would hand it on to the next control, which a screen reader would
    // name and where one more Space would ask for a new game. The focus leaves it first and waits on no
    // control: the screen reader stays on the button, and the focus comes back with it.
    if (focusWidget() == Btn_Tirer) {
        m_FocusÀRendre = true;
        Btn_Tirer->clearFocus();
    }
    Btn_Tirer->setEnabled(false);
    const auto avant = fn_TaillesRangs();
    const Partie::Tiré t = m_Partie.Tirage();
    G_Transfert = fn_DeuxChiffres(t.numéro);
    Actualise_Grille();
    Annonce(QStringLiteral("Numéro tiré : ") + QString::number(t.numéro) + fn_AnnonceRangs(avant));
    m_ModèleTirés->Actualise();
    Affiche(etiqu_nbtirages, QString::number(m_Partie.fn_Tirés().size()));
    Montre_TableauAprèsTirage();
    if (m_Tableau) m_Tableau->Active_Compteur();
    Après_Changement(t.suite, true);
    if (!m_Partie.fn_ResteÀTirer()) {
        Btn_Tirer->setEnabled(false);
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
    m_ModèleTirés->Actualise();
    if (p.effet != Partie::Effet::Rien) Après_Changement(p.suite, p.effet == Partie::Effet::Marqué);
    Affiche(etiqu_nbtirages, QString::number(m_Partie.fn_Tirés().size()));
    Montre_TableauAprèsTirage();
    if (m_Tableau) {
        m_Tableau->Active_Compteur();
        m_Tableau->Actualise_Numéros();
        m_Tableau->Montre();
    }
    Actualise_Compteurs();
    Diffuse_État();
    Sauve_ÉtatPartie();
    Signale_PanneHistorique();
}

void grillelot::Montre_TableauAprèsTirage() {
    if (!m_Tableau) return;
    m_Tableau->Montre_Carton(false);
    Règle_Légende(Btn_Afficher, QStringLiteral("Afficher"));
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
    Rafraîchis_Listes();
    if (suite.listeChoisie > 0) {
        // As a click on the newest entry of the highest rank list.
        const int rang = suite.listeChoisie;
        QListView* vue = Liste_rang[static_cast<std::size_t>(rang)];
        const int dernière = vue->model()->rowCount() - 1;
        const auto& liste = m_Partie.fn_Liste(rang);
        if (dernière >= 0 && liste.back() == suite.carteChoisie) {
            const QModelIndex i = vue->model()->index(dernière, 0);
            m_SélectionAuto = true;
            vue->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
            m_SélectionAuto = false;
            vue->scrollTo(i);
        } else {
            vue->clearSelection();  // the entry left the list at the check after a cancellation
        }
        Choisis(rang, m_Partie.fn_Carte(suite.carteChoisie).entrée);
    } else {
        Affiche_Carte(m_CarteChoisie);
    }
    Actualise_Compteurs();
}

void grillelot::Rafraîchis_Listes() {
    for (ModèleCartes* m : m_Modèles) m->Actualise();
    m_ModèleProches->Actualise();
}

void grillelot::Actualise_Compteurs() {
    Affiche(etiqu_nb0, QString::number(m_Partie.fn_Liste(0).size()));
    // Before the first number the rank counters stay empty, as a new game shows them.
    const bool commencée = m_Partie.Nb_Tirages() > 0;
    auto compte = [&](std::size_t n) { return commencée ? QString::number(n) : QString(); };
    Affiche(etiqu_nb1, compte(m_Partie.fn_Liste(1).size()));
    Affiche(etiqu_nb2, compte(m_Partie.fn_Liste(2).size()));
    Affiche(etiqu_nb3, compte(m_Partie.fn_Liste(3).size()));
    Affiche(etiq_nbProche, compte(m_Partie.fn_Proches().size()));
}

void grillelot::Actualise_Grille() {
    for (int n = 1; n <= 90; ++n) {
        QLabel* c = cellule[static_cast<std::size_t>(n)];
        const Teinte t = m_Partie.fn_Teinte(n);
        Colore(c, fn_Couleur(t));
        if (c->toolTip() != m_Partie.fn_Bulle(n)) c->setToolTip(m_Partie.fn_Bulle(n));
        // A screen reader tells the state of the cell with its number.
        const QString état = t == Teinte::Jaune       ? QStringLiteral(", dernier numéro tiré")
                             : t == Teinte::VertClair ? QStringLiteral(", tiré")
                             : t == Teinte::CyanClair ? QStringLiteral(", annulé")
                                                      : QString();
        if (const QString nom = QString::number(n) + état; c->accessibleName() != nom) c->setAccessibleName(nom);
    }
}

bool grillelot::eventFilter(QObject* objet, QEvent* évènement) {
    const QEvent::Type type = évènement->type();
    if (objet == Liste_fichiers && type == QEvent::KeyPress)
        return fn_ToucheListeFichiers(static_cast<QKeyEvent*>(évènement));
    if (objet == Saisie_NuméroAnnoncé && type == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(évènement)->key() == Qt::Key_Delete &&
        Saisie_NuméroAnnoncé->cursorPosition() == Saisie_NuméroAnnoncé->text().size()) {
        Annule_NuméroAnnoncé();
        return true;
    }
    const QString nom = objet->objectName();
    if (!nom.startsWith(QStringLiteral("cellule_"))) return QWidget::eventFilter(objet, évènement);
    const int numéro = nom.mid(8).toInt();
    auto* c = static_cast<QLabel*>(objet);
    switch (type) {
        case QEvent::MouseButtonPress: {
            const auto* souris = static_cast<QMouseEvent*>(évènement);
            const int bouton = souris->button() == Qt::RightButton ? 2 : souris->button() == Qt::LeftButton ? 1 : 0;
            if (bouton) pointe_cellule(numéro, bouton);
            return true;
        }
        case QEvent::KeyPress: return fn_ToucheCellule(numéro, static_cast<QKeyEvent*>(évènement));
        case QEvent::ContextMenu:
            if (static_cast<QContextMenuEvent*>(évènement)->reason() != QContextMenuEvent::Keyboard) return true;
            pointe_cellule(numéro, 2);
            return true;
        case QEvent::FocusIn:
            // The cell with the focus is framed, and becomes the one the Tab key comes back to.
            c->setFrameStyle(QFrame::Box | QFrame::Plain);
            if (m_CelluleTab != numéro) {
                cellule[static_cast<std::size_t>(m_CelluleTab)]->setFocusPolicy(Qt::NoFocus);
                c->setFocusPolicy(Qt::StrongFocus);
                m_CelluleTab = numéro;
            }
            break;
        case QEvent::FocusOut: c->setFrameStyle(QFrame::NoFrame); break;
        default: break;
    }
    return QWidget::eventFilter(objet, évènement);
}

// Return or Space on a card file loads it, as a click does.
bool grillelot::fn_ToucheListeFichiers(QKeyEvent* touche) {
    const int k = touche->key();
    if (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter) return false;
    if ((touche->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier) return false;
    if (QListWidgetItem* i = Liste_fichiers->currentItem()) {
        i->setSelected(true);
        Choisis_Fichier(i->text());
    }
    return true;
}

// The keys of a cell of the grid: the arrows move through the grid as it is laid out, Space marks the
// number, the menu key (or Shift+F10) cancels it, as the left and right buttons of the mouse do.
bool grillelot::fn_ToucheCellule(int numéro, QKeyEvent* touche) {
    const int k = touche->key();
    if (k == Qt::Key_Space) {
        pointe_cellule(numéro, 1);
        return true;
    }
    if (k == Qt::Key_Menu || (k == Qt::Key_F10 && (touche->modifiers() & Qt::ShiftModifier))) {
        pointe_cellule(numéro, 2);
        return true;
    }
    const bool colonnes = fn_GrilleEnColonnes();
    // Place in the grid as shown: by columns, column (n - 1) / 10 and row (n - 1) % 10; by rows the reverse.
    int colonne = colonnes ? (numéro - 1) / 10 : (numéro - 1) % 10;
    int ligne = colonnes ? (numéro - 1) % 10 : (numéro - 1) / 10;
    const int nbColonnes = colonnes ? 9 : 10, nbLignes = colonnes ? 10 : 9;
    switch (k) {
        case Qt::Key_Left: colonne = std::max(0, colonne - 1); break;
        case Qt::Key_Right: colonne = std::min(nbColonnes - 1, colonne + 1); break;
        case Qt::Key_Up: ligne = std::max(0, ligne - 1); break;
        case Qt::Key_Down: ligne = std::min(nbLignes - 1, ligne + 1); break;
        case Qt::Key_Home: colonne = ligne = 0; break;
        case Qt::Key_End:
            colonne = nbColonnes - 1;
            ligne = nbLignes - 1;
            break;
        default: return false;
    }
    const int cible = colonnes ? colonne * 10 + ligne + 1 : ligne * 10 + colonne + 1;
    cellule[static_cast<std::size_t>(cible)]->setFocus(Qt::OtherFocusReason);
    return true;
}

// The number typed in "Numéro annoncé": 0 when the box is empty; none, said, when it is not 1 to 90.
std::optional<int> grillelot::fn_NuméroAnnoncé() {
    const QString texte = Saisie_NuméroAnnoncé->text().trimmed();
    if (texte.isEmpty()) return 0;
    bool ok = false;
    const int n = texte.toInt(&ok);
    if (ok && n >= 1 && n <= 90) return n;
    fn_Dis(k_Quinola, QStringLiteral("Tapez un numéro de 1 à 90 (« ") + texte + QStringLiteral(" » n'en est pas un)."),
           Icône::Avertissement);
    Saisie_NuméroAnnoncé->selectAll();
    return std::nullopt;
}

void grillelot::Marque_NuméroAnnoncé() {
    const std::optional<int> annoncé = fn_NuméroAnnoncé();
    if (!annoncé || *annoncé == 0) return;
    const int n = *annoncé;
    if (m_Partie.Numéros_Tirés()[static_cast<std::size_t>(n)] > 0) {
        Annonce(QStringLiteral("Le numéro %1 est déjà tiré").arg(n));
        Saisie_NuméroAnnoncé->selectAll();
        return;
    }
    pointe_cellule(n, 1);
    Saisie_NuméroAnnoncé->clear();
}

void grillelot::Annule_NuméroAnnoncé() {
    const std::optional<int> annoncé = fn_NuméroAnnoncé();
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
            Saisie_NuméroAnnoncé->selectAll();
            return;
        }
    }
    pointe_cellule(n, 2);
    if (m_Partie.Numéros_Tirés()[static_cast<std::size_t>(n)] <= 0) Saisie_NuméroAnnoncé->clear();
    Saisie_NuméroAnnoncé->setFocus(Qt::OtherFocusReason);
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
void grillelot::Teste_BoutonAfficher() { Btn_Afficher->setEnabled(m_CarteChoisie.trimmed().size() >= 4); }

void grillelot::Rends_FocusTirer() {
    if (!m_FocusÀRendre || !Btn_Tirer->isEnabled() || !Btn_Tirer->isVisible()) return;
    m_FocusÀRendre = false;
    // Unless the operator went to another control meanwhile.
    if (!focusWidget() || focusWidget() == Btn_Tirer) Btn_Tirer->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ lists and card picture

void grillelot::Choisis_Carte(int rang, int ligne) {
    ModèleCartes* modèle = rang < 0 ? m_ModèleProches : m_Modèles[static_cast<std::size_t>(rang)];
    if (ligne < 0 || ligne >= modèle->rowCount()) return;
    Choisis(rang, modèle->fn_Entrée(ligne));
}

void grillelot::Choisis(int rang, const QString& entrée) {
    if (rang >= 0) {
        for (int k = 0; k < 4; ++k)
            if (k != rang) Liste_rang[static_cast<std::size_t>(k)]->clearSelection();
        Liste_Proche->clearSelection();
        m_RangBouton = rang;
        Btn_AjoutHistorique->setEnabled(rang > 0);
        Saisie_Commentaire->setEnabled(rang > 0);
    }
    m_CarteChoisie = entrée;
    Affiche_Carte(m_CarteChoisie);
    Teste_BoutonAfficher();
}

void grillelot::Affiche_Carte(const QString& entrée) {
    if (entrée.trimmed().size() < 4) return;
    const ImageCarte image = m_Partie.fn_ImageCarte(entrée);
    Montre_Image(image);
}

void grillelot::Montre_Image(const ImageCarte& image) {
    Affiche(etiqu_numCarte, image.numéro);
    for (int k = 1; k <= 27; ++k) {
        QLabel* l = etiqu_case[static_cast<std::size_t>(k)];
        const Teinte t = image.teintes[static_cast<std::size_t>(k - 1)];
        const QString& texte = image.textes[static_cast<std::size_t>(k - 1)];
        l->setText(texte);
        Colore(l, fn_Couleur(t));
        // "Case 7 : 22, tiré": its place, what it shows and whether the number is drawn, which the picture
        // shows by its colour; told once.
        const QString nom = QStringLiteral("Case %1").arg(k) +
                            (texte.isEmpty() ? QString() : QStringLiteral(" : ") + texte) +
                            (image.trouvée && t == Teinte::VertClair ? QStringLiteral(", tiré") : QString());
        if (l->accessibleName() != nom) l->setAccessibleName(nom);
    }
    Affiche(etiq_NomJoueur, image.trouvée ? image.propriétaire : QString());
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
    Affiche(etiqu_ajoutée, QString());
    m_Historique.Termine();
    Efface_ÉtatPartie();
    m_Historique.Règle_Nom(Historique::fn_NouveauNom());
    Saisie_NomficHistorique->setText(m_Historique.fn_Nom());
    m_Historique.Commence();
    Charge_Cartons();
    for (QLabel* l : {etiqu_nb1, etiqu_nb2, etiqu_nb3, etiq_nbProche}) Affiche(l, QString());
    Affiche(etiqu_nbtirages, QStringLiteral("0"));
    m_ModèleTirés->Actualise();
    Oublie_Carte();
    Efface_Annonce(etiqu_annonce);  // the last game's number is not read again
    if (m_Partie.fn_TirageOrdinateur()) {
        m_Partie.Prépare_TirageOrdinateur();
        Btn_Tirer->setEnabled(true);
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
    for (QListView* vue : Liste_rang) vue->clearSelection();
    Liste_Proche->clearSelection();
    Affiche(etiqu_numCarte, QString());
    for (int k = 1; k <= 27; ++k) {
        QLabel* l = etiqu_case[static_cast<std::size_t>(k)];
        l->clear();
        if (const QString place = QStringLiteral("Case %1").arg(k); l->accessibleName() != place)
            l->setAccessibleName(place);
        Colore(l, fn_Couleur(Teinte::Gris));
    }
    Affiche(etiq_NomJoueur, QString());
    Saisie_Commentaire->clear();
    Saisie_Commentaire->setEnabled(false);
    Btn_AjoutHistorique->setEnabled(false);
    if (m_Tableau) m_Tableau->Montre_Carton(false);
    Règle_Légende(Btn_Afficher, QStringLiteral("Afficher"));
    Teste_BoutonAfficher();
}

// The card chosen, with its own owner, and the comment go into the history.
void grillelot::Ajoute_CarteHistorique() {
    if (m_CarteChoisie.trimmed().size() < 4) return;
    Btn_AjoutHistorique->setEnabled(false);
    Saisie_Commentaire->setEnabled(false);
    const ImageCarte image = m_Partie.fn_ImageCarte(m_CarteChoisie);
    const bool ajoutée = m_Historique.Ajoute(
        Historique::fn_LigneCarte(image.numéro, m_RangBouton, image.propriétaire, Saisie_Commentaire->text()));
    Saisie_Commentaire->clear();
    if (ajoutée)
        Affiche(etiqu_ajoutée, QStringLiteral("Carte ") + image.numéro + QStringLiteral(" ajoutée à l'historique"));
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
    Timer_indication->stop();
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

bool grillelot::fn_GrilleEnColonnes() const { return cellule[1]->x() == cellule[2]->x(); }

void grillelot::Dispose_Grille(const QString& direction) {
    const int w = support->width(), h = support->height();
    const int a = static_cast<int>(std::lround(w / 100.0));
    // Cell sizes stay fractional and each edge is rounded: in pixels, a size rounded up would eat the
    // gap after the last column or row.
    auto place = [&](int n, double gauche, double haut, double d, double e) {
        const int x = static_cast<int>(std::lround(gauche)), y = static_cast<int>(std::lround(haut));
        cellule[static_cast<std::size_t>(n)]->setGeometry(x, y, static_cast<int>(std::lround(gauche + d)) - x,
                                                          static_cast<int>(std::lround(haut + e)) - y);
    };
    if (direction != QStringLiteral("H")) {
        const double d = (w - 10.0 * a) / 9, e = (h - 11.0 * a) / 10;
        for (int i = 1; i <= 9; ++i)
            for (int j = 1; j <= 10; ++j) place(10 * (i - 1) + j, a + (a + d) * (i - 1), a + (a + e) * (j - 1), d, e);
    } else {
        const double d = (w - 11.0 * a) / 10, e = (h - 10.0 * a) / 9;
        for (int i = 1; i <= 9; ++i)
            for (int j = 1; j <= 10; ++j) place(10 * (i - 1) + j, a + (a + d) * (j - 1), a + (a + e) * (i - 1), d, e);
    }
}

// ------------------------------------------------------------------ indications

void grillelot::Teste_BoutonsIndications() {
    const bool choisie = !Liste_Indications->selectedItems().isEmpty();
    Btn_IndicationSupprimer->setEnabled(choisie);
    Btn_IndicationAfficher->setEnabled(choisie);
    Btn_IndicationAjouter->setEnabled(!Saisie_Indication->text().isEmpty());
}

void grillelot::Ajoute_Indication() {
    const QString texte = Saisie_Indication->text();
    if (texte.isEmpty()) return;
    // The indications file keeps one per line, in its encoding: the text stays in its box until it fits.
    if (const QString refus = fn_ErreurValeurSurUneLigne(QStringLiteral("L'indication"), texte, false,
                                                         fn_EncodageDuFichier(Indications::fn_Fichier()));
        !refus.isEmpty()) {
        fn_Dis(windowTitle(), refus, Icône::Avertissement);
        return;
    }
    Liste_Indications->insertItem(m_Indications.Ajoute(texte), texte);
    Numérote_Entrées(Liste_Indications);
    Saisie_Indication->clear();
    QString erreur;
    if (!m_Indications.Sauve_Indications(&erreur)) fn_Dis(windowTitle(), erreur, Icône::Erreur);
    Teste_BoutonsIndications();
}

void grillelot::Supprime_Indication() {
    const int i = Liste_Indications->currentRow();
    if (i >= 0 && Liste_Indications->item(i)->isSelected()) {
        delete Liste_Indications->takeItem(i);
        Numérote_Entrées(Liste_Indications);
        m_Indications.Supprime(i);
        Liste_Indications->clearSelection();
        QString erreur;
        if (!m_Indications.Sauve_Indications(&erreur)) fn_Dis(windowTitle(), erreur, Icône::Erreur);
        // The indication on show is gone: the rotation ends and the association label comes back.
        if (Timer_indication->isActive()) Arrête_Rotation();
    }
    Teste_BoutonsIndications();
}

void grillelot::Arrête_Rotation() {
    Timer_indication->stop();
    m_LigneHaut.clear();
    if (m_Tableau) m_Tableau->Montre_LigneHaut(QString());
    Règle_Légende(Btn_IndicationAfficher, QStringLiteral("Afficher"));
}

void grillelot::Bascule_Affichage() {
    if (Btn_IndicationAfficher->text() == QStringLiteral("Masquer")) {
        Arrête_Rotation();
    } else if (const auto choisies = Liste_Indications->selectedItems(); !choisies.isEmpty()) {
        m_LigneHaut = choisies.front()->text();
        if (m_Tableau) m_Tableau->Montre_LigneHaut(m_LigneHaut);
        Timer_indication->start();
        Règle_Légende(Btn_IndicationAfficher, QStringLiteral("Masquer"));
    }
    Teste_BoutonsIndications();
}

void grillelot::Tick_Indication() {
    const auto choisies = Liste_Indications->selectedItems();
    if (choisies.isEmpty()) {
        Arrête_Rotation();
        return;
    }
    const QString choisie = choisies.front()->text();
    const Bascule b = fn_Bascule(m_LigneHaut, choisie);
    m_LigneHaut = b.indication ? choisie : fn_LibelléAssociation();
    if (m_Tableau) m_Tableau->Montre_LigneHaut(b.indication ? choisie : QString());
    Timer_indication->setInterval(b.intervalle);
}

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
QString grillelot::fn_TexteCaseCarton(int k) const {
    return k >= 1 && k <= 27 ? etiqu_case[static_cast<std::size_t>(k)]->text() : QString();
}
QColor grillelot::fn_CouleurCaseCarton(int k) const {
    return k >= 1 && k <= 27 ? etiqu_case[static_cast<std::size_t>(k)]->palette().color(QPalette::Window) : QColor();
}
int grillelot::fn_CarteChoisie() const {
    return m_CarteChoisie.trimmed().size() < 4 ? -1 : fn_ValeurNumérique(QStringView(m_CarteChoisie).left(4));
}
void grillelot::Active_BoutonTirer(bool actif) {
    Btn_Tirer->setEnabled(actif && m_Partie.fn_ResteÀTirer());
    Rends_FocusTirer();
}
void grillelot::Signale_Tableau(const QString& ligne) { Affiche(etiqu_tableau, ligne); }

void grillelot::Rétablis_BoutonAfficher() {
    Règle_Légende(Btn_Afficher, QStringLiteral("Afficher"));
    Diffuse_État();
}
