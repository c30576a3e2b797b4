/*
 * Builds the four-step entry window and runs it on one piece of state, m_Chemin, which stays empty
 * until Choisis_Fichier opens a card file and unlocks the card controls. Crée_Fichier ends in that
 * same method, so a new file and an existing one take one route. Typing then goes from cell to
 * cell through Case_Changée, with Vérifie_Case colouring what was typed. Enregistre refuses an
 * incomplete or faulty card, turns the rest into a line for the file and reloads the list of
 * numbers. Montre_Carte and Nouvelle_Carte fill or empty the grid with m_Remplit raised, so that
 * their changes are not taken for typing.
 */
#include "cards/Saisie_manuelle.h"

#include "cards/etapes.h"
#include "cards/lecture.h"
#include "cards/reunir.h"
#include "cards/saisie.h"
#include "common/controles.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/texte.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Saisie manuelle d'une série existante");

// Used twice: as the window's fixed width, and in Construis_Réunion to work out how much room the
// text beside the merge button may take.
constexpr int k_Largeur = 820;
// A cell's side as drawn; a larger desktop font makes it larger.
constexpr int k_CôtéCase = 48;

// Colours of the 16-colour palette.
const QColor k_BleuFoncé(0, 0, 128);
// Vérifie_Case writes a number in dark red when it is too high for its column and in dark magenta
// when it is too low; dark blue is the ordinary colour.
const QColor k_RougeFoncé(128, 0, 0);
const QColor k_MagentaFoncé(128, 0, 128);
const QColor k_Blanc(255, 255, 255);
// A background, not a text colour: Colore puts it behind a cell that holds exactly 00, so that the
// empty places of the card stand out.
const QColor k_CyanClair(0, 255, 255);

}  // namespace

Saisie_manuelle::Saisie_manuelle(QWidget* parent) : QDialog(parent), Bip([] { QApplication::beep(); }) {
    setObjectName(QStringLiteral("Saisie_manuelle"));
    setWindowTitle(k_Titre);
    setModal(true);

    // The steps one under the other, lines between the groups; the Tab order is the order they are made in.
    QVBoxLayout* tout = fn_DispositionÉtapes(this);
    // The header leaves most widget pointers without a value. The Construis_ methods assign them,
    // so they must all run before the connections and before Actualise_Liste.
    tout->addLayout(Construis_Fichier());
    tout->addWidget(fn_Trait(this));
    tout->addLayout(Construis_Carte());
    tout->addLayout(Construis_Enregistrement());
    tout->addWidget(fn_Trait(this));
    tout->addLayout(Construis_Réunion());

    // The first name that is not blank enables the button, but only while no file is open.
    // Emptying the field does not disable it again, which is why Crée_Fichier tests for an empty
    // name itself.
    connect(Saisie_Nomfic, &QLineEdit::textChanged, this, [this](const QString& nom) {
        if (!nom.trimmed().isEmpty() && m_Chemin.isEmpty()) btn_CréerFichier->setEnabled(true);
    });
    connect(btn_CréerFichier, &QPushButton::clicked, this, [this] { Crée_Fichier(); });
    connect(Liste_Fichiers, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) { Choisis_Fichier(e); });
    connect(Liste_numéros, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) { Montre_Carte(e); });
    Choisis_AuClavier(Liste_Fichiers, [this](QListWidgetItem* e) { Choisis_Fichier(e); });
    Choisis_AuClavier(Liste_numéros, [this](QListWidgetItem* e) { Montre_Carte(e); });
    connect(btn_Enregistrer, &QPushButton::clicked, this, [this] { Enregistre(); });
    connect(btn_EnregistrerNouvelle, &QPushButton::clicked, this, [this] { Enregistre_PuisNouvelle(); });
    connect(btn_CréerNouvelle, &QPushButton::clicked, this, [this] { Nouvelle_Carte(); });
    connect(Btn_Concatener, &QPushButton::clicked, this, [this] { Réunis(); });

    Actualise_Liste();
    Fixe_Taille(this, k_Largeur);
}

// Step 1: the file, a new name to create or an existing file to modify or complete.
QHBoxLayout* Saisie_manuelle::Construis_Fichier() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 1);
    etiq[0] = fn_Étiquette(this, QStringLiteral("etiq_0"), QStringLiteral("Entrez le nom du fichier à créer :"));
    Saisie_Nomfic = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_Nomfic"), etiq[0]->text());
    Saisie_Nomfic->setFixedWidth(300);
    btn_CréerFichier = fn_BoutonBulle(this, QStringLiteral("btn_CréerFichier"), QStringLiteral("<- &Créer"), QString());
    btn_CréerFichier->setMinimumSize(100, 28);
    btn_CréerFichier->setEnabled(false);
    Label1 = fn_Consigne(this, QStringLiteral("Label1"),
                         QStringLiteral("OU choisissez un fichier à modifier ou compléter :"));
    Liste_Fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Fichiers"), Label1->text());
    Liste_Fichiers->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste_Fichiers->setFixedSize(420, 110);

    auto* nom = new QHBoxLayout;
    nom->addWidget(etiq[0]);
    nom->addWidget(Saisie_Nomfic);
    nom->addWidget(btn_CréerFichier);
    nom->addStretch();
    QVBoxLayout* contenu = fn_ColonneÉtape(étape);
    contenu->addLayout(nom);
    contenu->addWidget(Label1);
    contenu->addWidget(Liste_Fichiers);
    return étape;
}

// Step 2: the card number, how to type, the check, the card's grid; the numbers already in the file on the
// right, from the card number down beside the grid.
QHBoxLayout* Saisie_manuelle::Construis_Carte() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 2);
    etiq[1] = fn_Étiquette(this, QStringLiteral("etiq_1"), QStringLiteral("N° de carte :"));
    Saisie_NuméroCarte = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_NuméroCarte"), etiq[1]->text());
    // Four digits at most, so 0 to 9999. The pattern also accepts an empty field, which lets the
    // number be erased and retyped; Enregistre is where an empty number is refused.
    Saisie_NuméroCarte->setMaxLength(4);
    Saisie_NuméroCarte->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), this));
    Saisie_NuméroCarte->setFixedWidth(70);
    // The number, the list of numbers and the cells stay disabled until Choisis_Fichier has read a
    // file, since before that there is nowhere to save a card.
    Saisie_NuméroCarte->setEnabled(false);
    Liste_numéros =
        fn_Nommé(new QListWidget(this), QStringLiteral("Liste_numéros"), QStringLiteral("Cartes déjà saisies"));
    Liste_numéros->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste_numéros->setFixedWidth(120);
    Liste_numéros->setEnabled(false);
    Label2 = fn_Consigne(
        this, QStringLiteral("Label2"),
        QStringLiteral("Saisie rapide : le passage d'une case à l'autre est automatique (saisissez à chaque fois 2 "
                       "chiffres, par exemple 07 au lieu de 7). Saisissez 00 pour une case vide. La saisie se fait "
                       "colonne par colonne (unités puis dizaines, vingtaines etc.)"));
    coche_vérification = fn_Nommé(new QCheckBox(QStringLiteral("Vérifier la conformité de la saisie"), this),
                                  QStringLiteral("coche_vérification"));
    // Vérifie_Case reads the box each time a cell is left, so a change applies from the next cell
    // on; colours already given stay as they are.
    coche_vérification->setChecked(true);

    auto* numéro = new QHBoxLayout;
    numéro->addWidget(etiq[1]);
    numéro->addWidget(Saisie_NuméroCarte);
    numéro->addStretch();
    QVBoxLayout* carte = fn_ColonneÉtape(étape);
    carte->addLayout(numéro);
    carte->addWidget(Label2);
    carte->addWidget(coche_vérification);
    carte->addSpacing(6);
    carte->addWidget(Construis_Grille(), 0, Qt::AlignLeft);
    étape->addSpacing(10);
    étape->addWidget(Liste_numéros);
    return étape;
}

// The grid, laid out like the card: three rows of nine columns, each cell at its place on the paper card,
// in a frame of its own size.
QFrame* Saisie_manuelle::Construis_Grille() {
    auto* cadre = fn_Nommé(new QFrame(this), QStringLiteral("Cadre_Grille"));
    cadre->setFrameShape(QFrame::Box);
    QFont grand = font();
    grand.setBold(true);
    grand.setPointSizeF(grand.pointSizeF() * 1.6);
    // Two digits of that font and the field's own margins fit in a cell.
    QLineEdit mesure;
    mesure.setFont(grand);
    const QSize besoin = mesure.minimumSizeHint();
    // The largest need wins. If nothing asks for more than 48, côté is 48 and pas 52, so the frame
    // measures 480 by 168. Column 9 then starts at 8 + 8 * 52 = 424 and ends at 472, which leaves
    // the same 8 pixels on the right as on the left.
    const int côté = std::max({k_CôtéCase, besoin.width(), besoin.height(),
                               QFontMetrics(grand).horizontalAdvance(QStringLiteral("88")) + 16});
    const int pas = côté + 4;  // from one cell to the next, across or down
    cadre->setFixedSize(9 * pas + 12, 3 * pas + 12);
    // One validator serves all the cells. A QLineEdit does not own its validator, so the window is
    // made its parent and deletes it.
    auto* chiffres = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), this);
    for (int k = 1; k <= k_NbCases; ++k) {
        // eventFilter recognises a cell by the start of this object name, so the two texts must be
        // changed together.
        auto* c = fn_Nommé(new QLineEdit(cadre), QStringLiteral("Saisie_Case_%1").arg(k),
                           QStringLiteral("Case colonne %1, ligne %2").arg(fn_ColonneDeCase(k)).arg(fn_LigneDeCase(k)));
        c->setMaxLength(2);
        c->setValidator(chiffres);
        c->setAlignment(Qt::AlignCenter);
        c->setFont(grand);
        c->setGeometry(8 + (fn_ColonneDeCase(k) - 1) * pas, 8 + (fn_LigneDeCase(k) - 1) * pas, côté, côté);
        c->setEnabled(false);
        c->installEventFilter(this);
        // The cell must be in the array before the signals are connected and before Colore is
        // called below, because Colore and both handlers find it there by its number.
        Saisie_Case[static_cast<std::size_t>(k - 1)] = c;
        connect(c, &QLineEdit::textChanged, this, [this, k] { Case_Changée(k); });
        // Comes when the focus leaves the cell, by Tab, by the mouse or because Case_Changée moved
        // on after the second digit. The check thus sees a finished entry and not its first digit
        // alone.
        connect(c, &QLineEdit::editingFinished, this, [this, k] { Vérifie_Case(k); });
        Colore(k, k_BleuFoncé);
    }
    return cadre;
}

// Step 3: a new card, saving the card shown, saving it and going on with a new one.
QHBoxLayout* Saisie_manuelle::Construis_Enregistrement() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 3);
    btn_CréerNouvelle = fn_BoutonBulle(this, QStringLiteral("btn_CréerNouvelle"), QStringLiteral("&Nouvelle carte"),
                                       QStringLiteral("Affiche une grille vide suite à une modification par exemple."));
    btn_CréerNouvelle->setMinimumWidth(150);
    btn_Enregistrer = fn_BoutonBulle(this, QStringLiteral("btn_Enregistrer"), QStringLiteral("Enregistre&r"),
                                     QStringLiteral("Enregistre une modification de carte"));
    btn_Enregistrer->setMinimumWidth(130);
    btn_EnregistrerNouvelle =
        fn_BoutonBulle(this, QStringLiteral("btn_EnregistrerNouvelle"), QStringLiteral("&Enregistrer puis nouvelle"),
                       QStringLiteral("En mode saisie rapide, enregistre la précédente et affiche une carte vide"));
    btn_EnregistrerNouvelle->setMinimumWidth(220);
    // The three come back at different moments: Choisis_Fichier enables the new card button,
    // filling the last cell enables saving with a new card, and Montre_Carte enables all three.
    for (QPushButton* b : {btn_CréerNouvelle, btn_Enregistrer, btn_EnregistrerNouvelle}) {
        b->setEnabled(false);
        b->setMinimumHeight(32);
        étape->addWidget(b);
    }
    étape->addStretch();
    return étape;
}

// Step 4: merging the files of several operators into one.
QHBoxLayout* Saisie_manuelle::Construis_Réunion() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 4);
    etiq[10] = fn_Consigne(this, QStringLiteral("etiq_10"),
                           QStringLiteral("Si vous vous êtes partagé le travail de saisie, vous pouvez réunir tous les "
                                          "fichiers en un seul."));
    Btn_Concatener = fn_BoutonBulle(this, QStringLiteral("Btn_Concatener"),
                                    QStringLiteral("Ré&unir plusieurs fichiers en un seul"), QString());
    // The width fixed here decides the label's width below. A button of 290 leaves 820 - 110 - 290
    // = 420 for the text; a larger font that needs 330 leaves 380, and the text wraps sooner.
    Btn_Concatener->setMinimumSize(Btn_Concatener->sizeHint().expandedTo(QSize(290, 32)));
    // The text wraps in what the button leaves of the window's width.
    etiq[10]->setFixedWidth(std::min(420, k_Largeur - 110 - Btn_Concatener->minimumWidth()));
    étape->addWidget(etiq[10], 0, Qt::AlignTop);
    étape->addSpacing(4);
    étape->addWidget(Btn_Concatener, 0, Qt::AlignTop);
    étape->addStretch();
    return étape;
}

// A cell that has the focus as the window goes reports the end of its editing: nobody listens by then.
Saisie_manuelle::~Saisie_manuelle() {
    // The cells are children deleted by the base class destructor, after the members of this
    // class, Bip and m_Chemin among them, are gone. A handler called at that point would use
    // destroyed members.
    for (QLineEdit* c : Saisie_Case) c->disconnect(this);
}

// Rebuilds the list from the folder. clear() deletes the items and the selection with them, so no
// QListWidgetItem pointer taken earlier may be used after this call.
void Saisie_manuelle::Actualise_Liste() {
    Liste_Fichiers->clear();
    Liste_Fichiers->addItems(QDir(G_CheminCartons).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name));
}

bool Saisie_manuelle::eventFilter(QObject* objet, QEvent* évènement) {
    // Only digits and Backspace reach a cell; Tab still leaves it, Escape still closes the window.
    if (évènement->type() == QEvent::KeyPress && objet->objectName().startsWith(QStringLiteral("Saisie_Case_"))) {
        // Returning true swallows the key. Enter, Delete, the arrows and the Ctrl shortcuts
        // therefore stop here, and Enter in a cell cannot press a button of the dialog. The keypad
        // digits have the same key codes as the others and pass.
        const auto* touche = static_cast<QKeyEvent*>(évènement);
        const int t = touche->key();
        const bool chiffre = t >= Qt::Key_0 && t <= Qt::Key_9 && !(touche->modifiers() & Qt::ControlModifier);
        if (!chiffre && t != Qt::Key_Backspace && t != Qt::Key_Tab && t != Qt::Key_Backtab && t != Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(objet, évènement);
}

// Only the text colour is given by the caller; the background is worked out from what the cell
// holds now. Call it after the text has been set, or the background will be that of the old text.
// A single 0 stays white.
void Saisie_manuelle::Colore(int k, const QColor& texte) {
    QLineEdit* c = Saisie_Case[static_cast<std::size_t>(k - 1)];
    QPalette p = c->palette();
    p.setColor(QPalette::Text, texte);
    p.setColor(QPalette::Base, c->text() == QStringLiteral("00") ? k_CyanClair : k_Blanc);
    c->setPalette(p);
}

void Saisie_manuelle::Case_Changée(int k) {
    QLineEdit* c = Saisie_Case[static_cast<std::size_t>(k - 1)];
    // Passes the present text colour back in, so that only the background follows the typing: the
    // cell turns cyan when its second 0 arrives and white again when one is erased.
    Colore(k, c->palette().color(QPalette::Text));
    if (m_Remplit || c->text().size() != 2) return;
    if (k < k_NbCases) {
        // k counts from 1 and the array from 0, so index k is the next cell: after cell 1, index 1
        // is cell 2. Its content is selected so that the next digit replaces it; a cell already
        // holding two digits would accept no more.
        Saisie_Case[static_cast<std::size_t>(k)]->setFocus();
        Saisie_Case[static_cast<std::size_t>(k)]->selectAll();
    } else {
        // After the last cell the button takes the focus, ready for the keyboard. It has to be
        // enabled first, because Qt gives no focus to a disabled widget.
        btn_EnregistrerNouvelle->setEnabled(true);
        btn_EnregistrerNouvelle->setFocus();
    }
}

// A warning only: the number stays and the focus is not held back. The two bad results leave the
// switch by break and reach the beep, an accepted one restores blue in silence, and an unchecked
// one keeps its colour. Bip is public and may be emptied, hence the test before the call.
void Saisie_manuelle::Vérifie_Case(int k) {
    if (!coche_vérification->isChecked()) return;
    switch (fn_Conformité(k, fn_ValeurNumérique(Saisie_Case[static_cast<std::size_t>(k - 1)]->text()))) {
        case Conformité::NonVérifiée: return;
        case Conformité::Acceptée: Colore(k, k_BleuFoncé); return;
        case Conformité::TropHaute: Colore(k, k_RougeFoncé); break;
        case Conformité::TropBasse: Colore(k, k_MagentaFoncé); break;
    }
    if (Bip) Bip();
}

void Saisie_manuelle::Crée_Fichier() {
    const QString nom = Saisie_Nomfic->text().trimmed();
    if (nom.isEmpty()) return;
    if (!fn_NomDeFichierSimple(nom)) {
        fn_Message(k_Titre, k_MessageNomDeFichier, Icône::Avertissement);
        return;
    }
    // The name is joined on directly, so G_CheminCartons has to end with a separator.
    const QString chemin = G_CheminCartons + nom + QStringLiteral(".dat");
    if (QFile::exists(chemin)) {
        if (fn_Message(k_Titre, QStringLiteral("Un fichier de même nom existe déjà, voulez vous le compléter ?"),
                       Icône::Question, Boutons::OuiNon) != Réponse::Oui) {
            fn_Message(k_Titre, QStringLiteral("Entrez un autre nom de fichier."), Icône::Information);
            return;
        }
    } else {
        QString erreur;
        // Called with no lines at all, just to bring the file into being. On failure the window
        // stays as it was and another name can be tried.
        if (!fn_AjouteLignes(chemin, {}, &erreur)) {
            fn_Message(k_Titre, erreur, Icône::Erreur);
            return;
        }
    }
    // The new file is not in the list yet, so the list is reread before the search. Opening goes
    // through the list item because that is what Choisis_Fichier takes.
    Actualise_Liste();
    const QString nomFichier = nom + QStringLiteral(".dat");
    for (int i = 0; i < Liste_Fichiers->count(); ++i)
        if (Liste_Fichiers->item(i)->text() == nomFichier) {
            Liste_Fichiers->setCurrentRow(i);
            Choisis_Fichier(Liste_Fichiers->item(i));
            break;
        }
    btn_CréerFichier->setEnabled(false);
}

// An unreadable file leaves the list empty and shows no message; the methods that open a file or
// show a card read it themselves and report the failure.
void Saisie_manuelle::charge_listeNuméros() {
    Liste_numéros->clear();
    if (const auto lignes = fn_LisFichierCartons(m_Chemin)) Liste_numéros->addItems(fn_NumérosCartes(*lignes));
}

void Saisie_manuelle::Choisis_Fichier(QListWidgetItem* élément) {
    if (!élément || !m_Chemin.isEmpty()) return;
    const QString chemin = G_CheminCartons + élément->text();
    // The file is read before anything changes in the window. If that fails, m_Chemin is still
    // empty and the list still enabled, so another file can be chosen.
    const auto lignes = fn_LisFichierCartons(chemin);
    if (!lignes) {
        fn_Message(k_Titre, fn_MessageLectureImpossible(chemin), Icône::Erreur);
        return;
    }
    // One file per opening of the window.
    Liste_Fichiers->setEnabled(false);
    btn_CréerFichier->setEnabled(false);
    CurseurAttente attente(true);
    m_Chemin = chemin;
    Liste_numéros->clear();
    Liste_numéros->addItems(fn_NumérosCartes(*lignes));
    // The proposed number is worked out from all the numbers in the list, so the list must be
    // filled first. Nouvelle_Carte does the same for each following card.
    QStringList numéros;
    for (int i = 0; i < Liste_numéros->count(); ++i) numéros << Liste_numéros->item(i)->text();
    Saisie_NuméroCarte->setText(fn_NuméroProposé(numéros));
    Saisie_NuméroCarte->setEnabled(true);
    Liste_numéros->setEnabled(true);
    for (QLineEdit* c : Saisie_Case) c->setEnabled(true);
    btn_CréerNouvelle->setEnabled(true);
    Saisie_Case[0]->setFocus();
}

void Saisie_manuelle::Montre_Carte(QListWidgetItem* élément) {
    if (!élément || m_Chemin.isEmpty()) return;
    const QString numéro = élément->text();
    // Read again at each click, so the grid shows what the file holds now. If several lines carry
    // the number, the first one is shown.
    const auto lignes = fn_LisFichierCartons(m_Chemin);
    if (!lignes) {
        fn_Message(k_Titre, fn_MessageLectureImpossible(m_Chemin), Icône::Erreur);
        return;
    }
    CurseurAttente attente(true);
    Saisie_NuméroCarte->setText(numéro);
    QString ligne;
    for (const QString& l : *lignes)
        if (fn_CléLigne(l) == numéro) {
            ligne = l;
            break;
        }
    // setText emits textChanged just as typing does. Without the flag, each two-digit value would
    // push the focus on to the next cell, and the last one to the save button.
    m_Remplit = true;
    for (int k = 1; k <= k_NbCases; ++k) {
        const QString cellule = fn_TexteCase(ligne, k).toString();
        // Any cell worth 0 is written as 00, the same form a typist uses for an empty place, so a
        // card shown here can be saved again as it stands.
        Saisie_Case[static_cast<std::size_t>(k - 1)]->setText(fn_ValeurNumérique(cellule) != 0 ? cellule
                                                                                               : QStringLiteral("00"));
        Colore(k, k_BleuFoncé);
    }
    m_Remplit = false;
    Saisie_Case[0]->setFocus();
    for (QPushButton* b : {btn_EnregistrerNouvelle, btn_CréerNouvelle, btn_Enregistrer}) b->setEnabled(true);
}

// Returns true only once the card is in the file. Each refusal leaves the grid as typed and, where
// a field is at fault, puts the focus on it.
bool Saisie_manuelle::Enregistre() {
    if (m_Chemin.isEmpty()) return false;
    if (Saisie_NuméroCarte->text().trimmed().isEmpty()) {
        fn_Message(k_Titre, QStringLiteral("Entrez le numéro de la carte (de 0 à 9999) avant de l'enregistrer."),
                   Icône::Avertissement);
        Saisie_NuméroCarte->setFocus();
        return false;
    }
    std::array<QString, k_NbCases> cases;
    for (std::size_t i = 0; i < cases.size(); ++i) cases[i] = Saisie_Case[i]->text();
    // A number no card can hold would be refused later, by the console and by printing.
    int fautive = 0;
    if (const QString défaut = fn_DéfautSaisie(cases, &fautive); !défaut.isEmpty()) {
        fn_Message(k_Titre, défaut, Icône::Avertissement);
        // fautive is a cell number counted from 1, set by fn_DéfautSaisie along with its message,
        // hence the - 1; it is not read when the message is empty.
        QLineEdit* c = Saisie_Case[static_cast<std::size_t>(fautive - 1)];
        c->setFocus();
        c->selectAll();
        return false;
    }
    const QString ligne = fn_LigneSaisie(Saisie_NuméroCarte->text(), cases);
    QString erreur;
    if (!Enregistre_Carte(m_Chemin, ligne, &erreur)) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return false;
    }
    // The list follows the file, so that saving the same new number again replaces its line instead of
    // adding a second card with that number; the card shown stays selected.
    const QString numéro = ligne.left(4);
    charge_listeNuméros();
    // Reloading has cleared the selection, so it is set again here. The search starts from the end
    // and selects the last entry if the number is listed more than once.
    for (int i = Liste_numéros->count() - 1; i >= 0; --i)
        if (Liste_numéros->item(i)->text() == numéro) {
            Liste_numéros->setCurrentRow(i);
            break;
        }
    return true;
}

void Saisie_manuelle::Enregistre_PuisNouvelle() {
    // A save that is refused or fails stops here, so the card typed is not wiped before it has
    // reached the file.
    if (!Enregistre()) return;
    Nouvelle_Carte();
}

// Empties the grid without saving or asking, so what was typed since the last save is lost. The
// file and its list of numbers are not touched.
void Saisie_manuelle::Nouvelle_Carte() {
    m_Remplit = true;
    for (int k = 1; k <= k_NbCases; ++k) {
        Saisie_Case[static_cast<std::size_t>(k - 1)]->clear();
        Colore(k, k_BleuFoncé);
    }
    m_Remplit = false;
    Liste_numéros->clearSelection();
    // clearSelection() removes the highlight but keeps a current item; row -1 removes that too, so
    // no old card remains marked while a new one is typed.
    Liste_numéros->setCurrentRow(-1);
    QStringList numéros;
    for (int i = 0; i < Liste_numéros->count(); ++i) numéros << Liste_numéros->item(i)->text();
    Saisie_NuméroCarte->setText(fn_NuméroProposé(numéros));
    Saisie_Case[0]->setFocus();
    // An empty grid has nothing to save. Filling the last cell brings back saving with a new card;
    // the other two wait for a card picked in the list.
    for (QPushButton* b : {btn_Enregistrer, btn_EnregistrerNouvelle, btn_CréerNouvelle}) b->setEnabled(false);
}

void Saisie_manuelle::Réunis() {
    reunir fenêtre(this);
    // Set before exec(), which returns only when the merge window closes. Capturing this is sound
    // because that window is a local object and ends before this one.
    fenêtre.Fichier_Écrit = [this] { Actualise_Liste(); };
    fenêtre.exec();
}
