/*
 * Lets the operator prepare and print a range of cards in two columns, 4 to 24 per sheet, either
 * one card repeated under different draws or different cards of one draw. A change of count or
 * mode goes through Prépare_Feuille, which computes m_Plan, the source of the last card and the
 * number of sheets. The raw second lines live in m_Textes, while the boxes show either them or
 * their printed form, and m_Voir and m_Remplit keep text written by the code from being taken for
 * typing. To print, fn_Travail gathers the settings into one job, and Imprime gives that same job
 * to the preview and to the printer.
 */
#include "printing/Imprimer_DeuxColonnes.h"

#include "cards/lecture.h"
#include "common/controles.h"
#include "common/editeur.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/messages.h"
#include "printing/choix_imprimante.h"
#include "printing/suivi_impression.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Imprimer sur deux colonnes");

// The boxes of the second lines, as the slots lie on the sheet: two columns, one row per pair of slots.
constexpr int k_LargeurCase = 330, k_HauteurCase = 24, k_ÉcartColonnes = 6, k_ÉcartLignes = 2;

}  // namespace

// The order matters: Relie_Contrôles needs the controls built, and Ouvre comes last because its
// final row selection must reach Prépare_Feuille through the connections. Without that signal
// there would be no plan and no placed boxes when the window appears.
Imprimer_DeuxColonnes::Imprimer_DeuxColonnes(const QString& premier, const QString& dernier, const QString& libellé,
                                             QWidget* parent)
    : QDialog(parent), m_Libellé(libellé) {
    setObjectName(QStringLiteral("Imprimer_DeuxColonnes"));
    setWindowTitle(k_Titre);
    setModal(true);

    // Built in the keyboard's order: the settings, the boxes, the saved files, the printing. The saved files
    // stand on the right, from the draw number's row down beside the boxes.
    auto* tout = new QGridLayout(this);
    tout->setHorizontalSpacing(20);
    tout->setVerticalSpacing(10);
    // The window follows its layout's size hint and can't be resized by hand, so it adapts by
    // itself when Prépare_Feuille shows or hides boxes and the saved files.
    tout->setSizeConstraint(QLayout::SetFixedSize);
    Construis_Réglages(tout);
    Construis_Lignes2(tout);
    Construis_Fichiers(tout);
    Construis_Impression(tout);

    Relie_Contrôles();
    Ouvre(premier, dernier);
}

// The number of cards per sheet, the two modes, the sheet's options, the range and the draw number.
void Imprimer_DeuxColonnes::Construis_Réglages(QGridLayout* tout) {
    auto* titreNombre = new QLabel(QStringLiteral("Nombre de cartes sur une page :"), this);
    Liste_Nombre = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Nombre"), titreNombre->text());
    Liste_Nombre->setFlow(QListView::LeftToRight);
    Liste_Nombre->setWrapping(false);
    Liste_Nombre->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Liste_Nombre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Liste_Nombre->setSpacing(2);
    // One row of choices, as tall as the desktop's font needs.
    Liste_Nombre->setFixedSize(420, std::max(30, Liste_Nombre->fontMetrics().height() + 13));
    // Index 1 is the same-card mode and index 0 the same-draw mode, the reverse of their order on
    // screen. Sharing one parent makes the two buttons exclusive, which lets fn_Mode look at index
    // 0 alone.
    Option_Clone[1] = fn_Nommé(new QRadioButton(QStringLiteral("Même carton dupliqué et x tirages différents"), this),
                               QStringLiteral("Option_Clone_1"));
    Option_Clone[0] = fn_Nommé(new QRadioButton(QStringLiteral("Même tirage et x cartes différentes"), this),
                               QStringLiteral("Option_Clone_0"));
    Coche_Vertical = fn_Nommé(new QCheckBox(QStringLiteral("Vertical"), this), QStringLiteral("Coche_Vertical"));
    Coche_Voir = fn_BoutonSansDéfaut(this, QStringLiteral("Coche_Voir"), QStringLiteral("&Voir"));
    Coche_Voir->setCheckable(true);
    Coche_Voir->setMinimumSize(Coche_Voir->sizeHint().expandedTo(QSize(90, 28)));
    Coche_Economie =
        fn_Nommé(new QCheckBox(QStringLiteral("Economie d'encre"), this), QStringLiteral("Coche_Economie"));

    // Shown while the boxes show the second lines as printed.
    Etiq_Modif = fn_Nommé(new QLabel(QStringLiteral("Modifications verrouillées"), this), QStringLiteral("Etiq_Modif"));
    Règle_Texte(Etiq_Modif, QColor(192, 0, 0));
    Etiq_Modif->hide();
    auto* titrePremier = new QLabel(QStringLiteral("Premier carton :"), this);
    Etiq_Premier = fn_Nommé(new QLabel(this), QStringLiteral("Etiq_Premier"), titrePremier->text());
    auto* titreDernier = new QLabel(QStringLiteral("Dernier :"), this);
    Etiq_Dernier = fn_Nommé(new QLabel(this), QStringLiteral("Etiq_Dernier"), titreDernier->text());
    for (QLabel* l : {Etiq_Premier, Etiq_Dernier}) {
        l->setFont(fn_Gras(l));
        l->setMinimumWidth(60);
    }
    auto* titreTirage =
        new QLabel(QStringLiteral("Numéro du tirage (ou du tirage du premier carton si tous semblables) :"), this);
    Saisie_Tirage =
        fn_Nommé(new QLineEdit(QStringLiteral("1"), this), QStringLiteral("Saisie_Tirage"), titreTirage->text());
    Saisie_Tirage->setFixedWidth(60);
    Saisie_Tirage->setAlignment(Qt::AlignCenter);

    auto* réglages = new QVBoxLayout;
    réglages->setSpacing(10);
    fn_Rangée(réglages, {titreNombre, Liste_Nombre})->setSpacing(12);
    fn_Rangée(réglages, {Option_Clone[1], Option_Clone[0]})->setSpacing(40);
    fn_Rangée(réglages, {Coche_Vertical, Coche_Voir, Coche_Economie, Etiq_Modif})->setSpacing(24);
    fn_Rangée(réglages, {titrePremier, Etiq_Premier, titreDernier, Etiq_Dernier})->setSpacing(8);
    // The outer grid has five rows: the settings across both columns, the draw number beside the
    // save button, the two headings, the boxes beside the file list, and the printing across both
    // columns.
    tout->addLayout(réglages, 0, 0, 1, 2);
    auto* tirage = new QHBoxLayout;
    tirage->setSpacing(8);
    tirage->addWidget(titreTirage);
    tirage->addWidget(Saisie_Tirage);
    tirage->addStretch();
    tout->addLayout(tirage, 1, 0);
}

// The heading of the second lines and the 24 boxes, placed as the slots on the sheet.
void Imprimer_DeuxColonnes::Construis_Lignes2(QGridLayout* tout) {
    auto* titreLignes = new QLabel(
        QStringLiteral("Texte de la deuxième ligne de chaque carton (# pour le n° du carton, § pour le n° du tirage)"),
        this);
    titreLignes->setWordWrap(true);
    for (int i = 0; i < k_NbCasesFeuille; ++i) {
        auto* s = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_Ligne2_%1").arg(i),
                           QStringLiteral("Deuxième ligne du carton %1").arg(i + 1));
        s->setFixedSize(k_LargeurCase, std::max(k_HauteurCase, s->sizeHint().height()));
        // textChanged also fires when the code calls setText, unlike textEdited, so whatever fills
        // the boxes must hold m_Remplit or m_Voir true while it writes.
        connect(s, &QLineEdit::textChanged, this, [this, i] { Édite_Case(i); });
        Saisie_Ligne2[static_cast<std::size_t>(i)] = s;
    }
    // Every row keeps its height, shown or not: a box stays where its slot lies whatever the number per sheet.
    m_Cases = new QGridLayout;
    m_Cases->setHorizontalSpacing(k_ÉcartColonnes);
    // The gap between rows is already counted in the row height below, so the layout adds none.
    // With boxes 24 pixels high, a row takes 24 + 2 = 26 pixels.
    m_Cases->setVerticalSpacing(0);
    const int hauteur = Saisie_Ligne2[0]->height() + k_ÉcartLignes;
    for (int r = 0; r < k_NbCasesFeuille / 2; ++r) m_Cases->setRowMinimumHeight(r, hauteur);
    for (int c = 0; c < 2; ++c) m_Cases->setColumnMinimumWidth(c, k_LargeurCase);

    tout->addWidget(titreLignes, 2, 0);
    tout->addLayout(m_Cases, 3, 0, Qt::AlignTop);
}

// The saved second lines: the button that saves the boxes, and the files to load them from.
void Imprimer_DeuxColonnes::Construis_Fichiers(QGridLayout* tout) {
    auto* titreFichiers = new QLabel(QStringLiteral("Deuxièmes lignes enregistrées :"), this);
    // Prépare_Feuille finds this heading again by its object name, so the two strings must stay
    // the same.
    titreFichiers->setObjectName(QStringLiteral("Etiq_Fichiers"));
    Btn_Sauver = fn_BoutonSansDéfaut(this, QStringLiteral("Btn_Sauver"), QStringLiteral("&Sauver ==>"));
    Btn_Sauver->setMinimumHeight(28);
    Liste_Fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Fichiers"), titreFichiers->text());
    // As wide as the button and the heading above it, whatever the desktop's font.
    Liste_Fichiers->setFixedWidth(std::max({200, Btn_Sauver->sizeHint().width(), titreFichiers->sizeHint().width()}));
    tout->addWidget(Btn_Sauver, 1, 1);
    tout->addWidget(titreFichiers, 2, 1, Qt::AlignBottom);
    tout->addWidget(Liste_Fichiers, 3, 1);
}

// The two print buttons, then the sheet and the card being printed.
void Imprimer_DeuxColonnes::Construis_Impression(QGridLayout* tout) {
    Btn_Imprimer1 =
        fn_BoutonSansDéfaut(this, QStringLiteral("Btn_Imprimer1"), QStringLiteral("Imprimer un carton d'&essai"));
    Btn_Imprimer1->setMinimumSize(260, 36);
    Btn_ImprimerTout = fn_Nommé(new QPushButton(QStringLiteral("&Imprimer tout"), this),
                                QStringLiteral("Btn_ImprimerTout"), QStringLiteral("Imprimer tout"));
    // In a dialog a push button is an automatic default, which Enter can press from another field.
    // Turned off, Enter in a text box can't start the whole print run through this button.
    Btn_ImprimerTout->setAutoDefault(false);
    Btn_ImprimerTout->setMinimumSize(396, 36);
    Btn_ImprimerTout->setFont(fn_Gras(Btn_ImprimerTout));
    auto* titrePage = new QLabel(QStringLiteral("Feuille n° :"), this);
    Etiqu_Page = fn_Nommé(new QLabel(this), QStringLiteral("Etiqu_Page"), titrePage->text());
    Etiqu_Page->setMinimumWidth(80);
    auto* titreCourant = new QLabel(QStringLiteral("Carton n° :"), this);
    etiqu_courant = fn_Nommé(new QLabel(this), QStringLiteral("etiqu_courant"), titreCourant->text());
    etiqu_courant->setMinimumWidth(100);
    Règle_Texte(etiqu_courant, Qt::red);
    for (QLabel* l : {Etiqu_Page, etiqu_courant}) l->setFont(fn_Gras(l));
    Btn_Arrêter = fn_BoutonArrêt(this);

    auto* impression = new QVBoxLayout;
    impression->setSpacing(10);
    fn_Rangée(impression, {Btn_Imprimer1, Btn_ImprimerTout})->setSpacing(10);
    fn_Rangée(impression, {titrePage, Etiqu_Page, titreCourant, etiqu_courant, Btn_Arrêter})->setSpacing(8);
    tout->addLayout(impression, 4, 0, 1, 2);
}

// What each control does.
void Imprimer_DeuxColonnes::Relie_Contrôles() {
    connect(Liste_Nombre, &QListWidget::currentRowChanged, this, [this] { Prépare_Feuille(); });
    // A change of mode toggles both radio buttons, one off and one on. Reacting only to the one
    // switched on runs Prépare_Feuille once per change.
    connect(Option_Clone[1], &QRadioButton::toggled, this, [this](bool choisi) {
        if (choisi) Prépare_Feuille();
    });
    connect(Option_Clone[0], &QRadioButton::toggled, this, [this](bool choisi) {
        if (choisi) Prépare_Feuille();
    });
    // Only the places of the boxes change here: the plan, the texts and a preview in progress stay
    // as they are.
    connect(Coche_Vertical, &QCheckBox::clicked, this, [this] { Dispose_Cases(); });
    connect(Coche_Voir, &QPushButton::toggled, this, [this](bool enfoncé) { Voir(enfoncé); });
    // Listens to the click rather than to a change of row, so clicking the file already chosen
    // reads it again and puts its saved lines back in the boxes.
    connect(Liste_Fichiers, &QListWidget::itemClicked, this, [this] { Charge_Fichier(); });
    Choisis_AuClavier(Liste_Fichiers, [this](QListWidgetItem*) { Charge_Fichier(); });
    connect(Btn_Sauver, &QPushButton::clicked, this, [this] { Sauve_Fichier(); });
    connect(Btn_Imprimer1, &QPushButton::clicked, this, [this] { Imprime(false); });
    connect(Btn_ImprimerTout, &QPushButton::clicked, this, [this] { Imprime(true); });
    // Only raises a flag. The print run reads it through the function Imprime passes as its last
    // argument, and the end of the job reads it again.
    connect(Btn_Arrêter, &QPushButton::clicked, this, [this] { m_Arrêt = true; });
}

// Opening: the range handed in, the same-card mode, 12 cards per sheet, the first saved second lines.
void Imprimer_DeuxColonnes::Ouvre(const QString& premier, const QString& dernier) {
    m_Cartons = G_Transfert;
    m_Premier = fn_ValeurNumérique(premier);
    m_Dernier = fn_ValeurNumérique(dernier);
    Etiq_Premier->setText(QString::number(m_Premier));
    // Keeps the last card asked for, while the label's text comes from the plan in Prépare_Feuille
    // and may differ from it.
    Etiq_Dernier->setProperty("tag", m_Dernier);
    // Signals are held back during the setup, leaving the row selection at the end to start the
    // first preparation of the sheet.
    Option_Clone[1]->blockSignals(true);
    Option_Clone[1]->setChecked(true);
    Option_Clone[1]->blockSignals(false);
    Liste_Nombre->blockSignals(true);
    // Gives 11 choices, "04" to "24", where row r stands for 4 + 2r cards. fn_N reads the number
    // back from this text, and the leading zero does no harm in base 10.
    for (int n = 4; n <= 24; n += 2) Liste_Nombre->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    Liste_Nombre->blockSignals(false);
    Actualise_Fichiers();
    if (Liste_Fichiers->count() > 0) {
        Liste_Fichiers->setCurrentRow(0);
        Charge_Fichier();
    }
    // Row 4 is 4 + 2 x 4 = 12. The list had no current row until now, so this fires
    // currentRowChanged and runs Prépare_Feuille for the first time.
    Liste_Nombre->setCurrentRow(4);  // "12"
    // Applies the layout at once, so that the window has its final size before it is shown.
    layout()->activate();
}

ModeDeuxColonnes Imprimer_DeuxColonnes::fn_Mode() const {
    return Option_Clone[0]->isChecked() ? ModeDeuxColonnes::MêmeTirage : ModeDeuxColonnes::MêmeCarton;
}

// Gives 0 while no number is chosen. Prépare_Feuille and Imprime stop on that value, and
// Dispose_Cases raises it to 2.
int Imprimer_DeuxColonnes::fn_N() const {
    const QListWidgetItem* e = Liste_Nombre->currentItem();
    return e ? e->text().toInt() : 0;
}

// Never below 1: a field read as 0 or -3 counts as draw 1, in the preview as on paper.
int Imprimer_DeuxColonnes::fn_Tirage() const { return std::max(1, fn_ValeurNumérique(Saisie_Tirage->text())); }

// Escape and the window's close button both arrive here in a QDialog, so ignoring the call during
// a job keeps the window, and the members the job uses, alive until it ends.
void Imprimer_DeuxColonnes::reject() {
    if (!m_EnCours) QDialog::reject();
}

void Imprimer_DeuxColonnes::Dispose_Cases() {
    const int n = std::max(fn_N(), 2);
    for (int s = 0; s < k_NbCasesFeuille; ++s) {
        // Slots in use are placed for the chosen number per sheet, the others for a full sheet.
        // With 12 cards, slots 0 to 11 are placed for 12 and slots 12 and up for k_NbCasesFeuille.
        const PlaceCase p = fn_PlaceCase(s, s < n ? n : k_NbCasesFeuille, Coche_Vertical->isChecked());
        QLineEdit* b = Saisie_Ligne2[static_cast<std::size_t>(s)];
        // Taken out before it is added again, so that the grid holds each box once. On the first
        // pass the box isn't in the grid yet and this does nothing.
        m_Cases->removeWidget(b);
        m_Cases->addWidget(b, p.ligne, p.colonne, Qt::AlignTop);
    }
}

// Brings the whole window in line with the count and the mode: places, plan, buttons, visible
// boxes, then texts. The buttons are enabled first and disabled again if the plan is impossible,
// so a refusal doesn't outlast the settings that caused it.
void Imprimer_DeuxColonnes::Prépare_Feuille() {
    const int n = fn_N();
    if (n == 0) return;
    Dispose_Cases();
    // If the preview was on, this runs Voir(false) at once, which unlocks the fields and puts the
    // raw lines back before the texts are replaced below.
    Coche_Voir->setChecked(false);
    Btn_Imprimer1->setEnabled(true);
    Btn_ImprimerTout->setEnabled(true);
    const ModeDeuxColonnes mode = fn_Mode();
    m_Plan = fn_PlanDeuxColonnes(mode, m_Premier, m_Dernier, n);
    // Shows the last card of the plan, the one fn_Travail puts in the job, rather than the bound
    // received at opening.
    Etiq_Dernier->setText(QString::number(m_Plan.dernier));
    Btn_ImprimerTout->setText(fn_LégendeImprimerTout(m_Plan));
    if (mode == ModeDeuxColonnes::MêmeTirage && !m_Plan.possible) {
        fn_Message(k_Titre, fn_MessagePasAssez(n), Icône::Avertissement);
        Btn_Imprimer1->setEnabled(false);
        Btn_ImprimerTout->setEnabled(false);
    }
    // A same-card range that is empty or reversed prints nothing either.
    if (mode == ModeDeuxColonnes::MêmeCarton && !m_Plan.possible) {
        Btn_Imprimer1->setEnabled(false);
        Btn_ImprimerTout->setEnabled(false);
    }
    const bool mêmeCarton = mode == ModeDeuxColonnes::MêmeCarton;
    Btn_Sauver->setVisible(mêmeCarton);
    Liste_Fichiers->setVisible(mêmeCarton);
    findChild<QLabel*>(QStringLiteral("Etiq_Fichiers"))->setVisible(mêmeCarton);
    for (int s = 0; s < k_NbCasesFeuille; ++s) {
        Saisie_Ligne2[static_cast<std::size_t>(s)]->setVisible(s < n);
        Saisie_Ligne2[static_cast<std::size_t>(s)]->setEnabled(s < n);
    }
    if (mêmeCarton) {
        // Fills the boxes from the chosen file, or empties them if none is chosen. Lines typed but
        // not saved are therefore replaced at each change of count or mode.
        Charge_Fichier();
        return;
    }
    const QString motif = fn_Ligne2MêmeTirage(fn_Maintenant().date().year());
    m_Remplit = true;
    for (int s = 0; s < k_NbCasesFeuille; ++s) {
        // Only the slots in use take the pattern; the others keep the text they had in m_Textes.
        if (s < n) m_Textes[static_cast<std::size_t>(s)] = motif;
        Saisie_Ligne2[static_cast<std::size_t>(s)]->setText(m_Textes[static_cast<std::size_t>(s)]);
        // Overrides the enabling done above: only the first box can be typed in, and Édite_Case
        // copies it to the others.
        Saisie_Ligne2[static_cast<std::size_t>(s)]->setEnabled(s == 0);
    }
    m_Remplit = false;
}

// Carries typing into m_Textes. It ignores text set by the code; otherwise the printed form shown
// by Voir would overwrite the raw line and its # and § marks would be lost.
void Imprimer_DeuxColonnes::Édite_Case(int i) {
    if (m_Voir || m_Remplit) return;
    m_Textes[static_cast<std::size_t>(i)] = Saisie_Ligne2[static_cast<std::size_t>(i)]->text();
    if (fn_Mode() != ModeDeuxColonnes::MêmeTirage || i != 0) return;
    // In this mode only the first box counts: the others follow it.
    m_Remplit = true;
    for (int s = 1; s < k_NbCasesFeuille; ++s) {
        m_Textes[static_cast<std::size_t>(s)] = m_Textes[0];
        Saisie_Ligne2[static_cast<std::size_t>(s)]->setText(m_Textes[0]);
    }
    m_Remplit = false;
}

// Refilling the list drops the selection. With no name given, or one that isn't found, nothing is
// chosen and a later Charge_Fichier empties the boxes.
void Imprimer_DeuxColonnes::Actualise_Fichiers(const QString& àChoisir) {
    Liste_Fichiers->clear();
    Liste_Fichiers->addItems(QDir(G_CheminLigne2).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name));
    if (àChoisir.isEmpty()) return;
    const auto trouvés = Liste_Fichiers->findItems(àChoisir, Qt::MatchExactly);
    if (!trouvés.isEmpty()) Liste_Fichiers->setCurrentItem(trouvés.first());
}

void Imprimer_DeuxColonnes::Charge_Fichier() {
    Coche_Voir->setChecked(false);
    // Starts from blank lines, so a file that can't be read leaves empty boxes after the message
    // rather than the lines of the previous file.
    m_Textes = TextesLigne2{};
    const QList<QListWidgetItem*> choisis = Liste_Fichiers->selectedItems();
    if (!choisis.isEmpty()) {
        const QString chemin = G_CheminLigne2 + choisis.first()->text();
        if (const auto lu = fn_LisLigne2(chemin))
            m_Textes = *lu;
        else
            fn_Message(k_Titre, fn_MessageLectureImpossible(chemin), Icône::Erreur);
    }
    m_Remplit = true;
    for (int s = 0; s < k_NbCasesFeuille; ++s)
        Saisie_Ligne2[static_cast<std::size_t>(s)]->setText(m_Textes[static_cast<std::size_t>(s)]);
    m_Remplit = false;
}

// Saves m_Textes, not what the boxes show, so the raw lines are written even while the preview is
// on. The new file is then selected and read back; if writing fails, the list and the boxes stay
// as they were.
void Imprimer_DeuxColonnes::Sauve_Fichier() {
    const QString nom = fn_NomNouvelleLigne2(G_CheminLigne2, fn_Maintenant().date());
    QString erreur;
    if (!fn_ÉcrisLigne2(G_CheminLigne2 + nom, m_Textes, &erreur)) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    Actualise_Fichiers(nom);
    Charge_Fichier();
}

void Imprimer_DeuxColonnes::Voir(bool enfoncé) {
    // The button can be released by the code as well as by the operator; a call that changes
    // nothing stops here.
    if (enfoncé == m_Voir) return;
    m_Voir = enfoncé;
    // The number per sheet and the draw are locked because the lines shown were computed from them
    // and would no longer match.
    Liste_Nombre->setEnabled(!enfoncé);
    Saisie_Tirage->setEnabled(!enfoncé);
    Etiq_Modif->setVisible(enfoncé);
    const int n = fn_N();
    const ModeDeuxColonnes mode = fn_Mode();
    m_Remplit = true;
    for (int s = 0; s < n; ++s) {
        QLineEdit* b = Saisie_Ligne2[static_cast<std::size_t>(s)];
        const QString& brut = m_Textes[static_cast<std::size_t>(s)];
        // m_Textes is only read here, so releasing the button gives back exactly the lines typed
        // or loaded.
        b->setText(enfoncé ? fn_Ligne2Aperçu(brut, mode, s, fn_Tirage(), m_Premier) : brut);
        b->setEnabled(!enfoncé && (mode == ModeDeuxColonnes::MêmeCarton || s == 0));
    }
    m_Remplit = false;
}

// Gathers the settings of the window into one job, so the preview and the print run work from the
// same values.
TravailDeuxColonnes Imprimer_DeuxColonnes::fn_Travail(bool toutes) const {
    TravailDeuxColonnes t;
    t.mode = fn_Mode();
    t.n = fn_N();
    t.vertical = Coche_Vertical->isChecked();
    t.économie = Coche_Economie->isChecked();
    t.essai = !toutes;
    t.premier = m_Premier;
    // The last card and the sheets both come from the plan, so Prépare_Feuille must have run for
    // the current count and mode. A test print keeps the same range but is limited to one sheet.
    t.dernier = m_Plan.dernier;
    t.tirage = fn_Tirage();
    t.feuilles = toutes ? m_Plan.feuilles : 1;
    t.textes = m_Textes;
    t.libellé = m_Libellé;
    t.site = k_SiteÉditeur;
    t.cartons = m_Cartons;
    t.sansLignesFautives = m_SansFautives;
    return t;
}

void Imprimer_DeuxColonnes::Imprime(bool toutes) {
    if (m_EnCours || fn_N() == 0) return;
    const TravailDeuxColonnes travail = fn_Travail(toutes);
    Imprimante& imprimante = G_Imprimante();
    // Set before the printer choice, so that the preview opened from there already has the
    // orientation this number of cards needs.
    imprimante.Règle_Orientation(fn_PortraitDeuxColonnes(travail.n) ? Orientation::Portrait : Orientation::Paysage);
    // Holds its own copy of the job and draws with the same function as the printing, without the
    // functions that report progress or ask for a stop.
    const DessinAperçu aperçu = [travail](Imprimante& surface) { fn_ImprimeDeuxColonnes(surface, travail, {}); };
    if (!Choisis_Imprimante(this, toutes ? k_DocumentCartes : k_DocumentCarteEssai, k_OptionsMiseEnPage, aperçu)) {
        // Giving up at the printer choice puts the shared printer back to portrait, so the next
        // print job doesn't inherit this sheet's orientation.
        imprimante.Règle_Orientation(Orientation::Portrait);
        return;
    }

    // Every control waits for the end of the job, but the one that stops it.
    TravailEnCours enCours(fn_ContrôlesDe(this, {Etiqu_Page, etiqu_courant, Btn_Arrêter}), m_EnCours, etiqu_courant,
                           fn_TexteNuméro);
    const ArrêtImpression arrêt(Btn_Arrêter, m_Arrêt);
    // The three functions passed show the card number, show the sheet number and tell whether a
    // stop was asked for.
    const ParcoursCartes parcours = fn_ImprimeDeuxColonnes(
        imprimante, travail, [&](int numéro) { enCours.Avance(numéro); },
        [&](int feuille) { Etiqu_Page->setText(QString::number(feuille)); }, [this] { return m_Arrêt; });
    enCours.MontreDernière();
    // Decides from the result of the run and the stop flag whether the job is complete; the final
    // message appears only if it is.
    const bool terminé = fn_FinitImpression(imprimante, parcours, k_Titre, m_Arrêt, etiqu_courant);
    enCours.Termine();
    if (terminé) fn_Message(k_Titre, QStringLiteral("Impression terminée."), Icône::Information);
}
