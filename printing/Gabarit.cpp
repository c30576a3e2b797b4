/*
 * Builds and runs the modal window in which print templates are listed, edited, previewed and sent
 * to the printer. The labels of Saisie and the boxes of Coche_Visible are the working copy:
 * fn_État gathers them into an ÉtatGabarit, Affiche_État puts one back, and m_CheminCourant names
 * the file they are compared with before they are replaced or the window closes. A value picked
 * from the list ends in Actualiser_Page, which shows or hides fields, moves the frames m_Grille
 * and m_Logo, works out the cut marks and redraws the sheet. Lance_Impression leaves the chosen
 * path in G_Transfert and closes the window.
 */
#include "printing/Gabarit.h"

#include "common/controles.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/script.h"
#include "common/texte.h"
#include "printing/choix_imprimante.h"
#include "printing/suivi_impression.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Gabarit d'impression personnalisé");
const QString k_Quinola = QStringLiteral("Quinola");

// The preview: 200 units per centimetre, drawn at one pixel for ten units (an A4 sheet is 420 x 594).
constexpr double k_UnitésParCm = 200;
constexpr double k_PixelsParUnité = 0.1;
constexpr double k_LargeurFeuille = 21.0 * k_UnitésParCm, k_HauteurFeuille = 29.7 * k_UnitésParCm;

// Indexed by item number less one, and shared: grid 2 and logo 2 both take the second colour, in
// their captions as on the preview.
const QColor k_Couleurs[] = {QColor(255, 128, 0), QColor(0, 0, 255), QColor(0, 128, 0)};
const QColor k_Violet(128, 0, 128);
// Index of the 16-colour table behind each colour button, and its colour.
const char* const k_TagsCouleur[] = {"0", "1", "2", "4"};
// Runs parallel to the tags and to k_NomsCouleur: entry k of all three describes the button
// Option_Couleur[k], so an insertion has to be made in each of them.
const QColor k_CouleursChiffres[] = {QColor(0, 0, 0), QColor(0, 0, 128), QColor(0, 128, 0), QColor(128, 0, 0)};
const char* const k_NomsCouleur[] = {"Noir", "Bleu", "Vert", "Rouge"};

// A button of the window, at least `hauteur` high.
QPushButton* fn_BoutonGabarit(QWidget* parent, const QString& nom, const QString& texte, int hauteur = 28) {
    auto* b = fn_BoutonSansDéfaut(parent, nom, texte);
    b->setMinimumHeight(hauteur);
    return b;
}

// The caption of a value field.
QLabel* fn_LégendeDe(const QLabel* champ) {
    // Construis_Champ stores the caption in this property as a QObject pointer; a label that did
    // not come from there yields null.
    return qobject_cast<QLabel*>(champ->property("légende").value<QObject*>());
}

// A logo's picture field, whose values are the pictures of the resources folder.
bool fn_ChampImage(int champ) { return champ >= 13 && champ <= 27 && (champ - 13) % 5 == 4; }

// A field whose value is picked from a list; the others are computed or have their own controls.
bool fn_ChampÀChoix(int champ) { return fn_ChampImage(champ) || !fn_ValeursProposées(champ).isEmpty(); }

// The keys that open a field's pick list from the keyboard.
bool fn_ToucheOuvre(const QKeyEvent* touche) {
    switch (touche->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_F4: return true;
        // Only with Alt, as in a combo box; a plain Down does not open the list.
        case Qt::Key_Down: return touche->modifiers() & Qt::AltModifier;
        default: return false;
    }
}

// A dotted line or frame of the preview.
QPen fn_Pointillé(const QColor& couleur, Qt::PenStyle style = Qt::DotLine) {
    QPen p(couleur);
    p.setStyle(style);
    p.setWidthF(1);
    return p;
}

}  // namespace

Gabarit::Gabarit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Gabarit"));
    setWindowTitle(k_Titre);
    setModal(true);

    // Left the templates, in the middle their values, on the right the sheet.
    QVBoxLayout* gabarits = Construis_Gabarits();
    auto* milieu = new QVBoxLayout;
    milieu->setSpacing(8);
    milieu->addLayout(Construis_Valeurs());
    milieu->addStretch();
    milieu->addLayout(Construis_Marges());
    milieu->addLayout(Construis_Finitions());
    // This one returns no layout: Picture1 is added to the row below, while Liste_source stays
    // outside every layout so that it can float over the fields.
    Construis_Aperçu();
    auto* tout = new QHBoxLayout(this);
    tout->setContentsMargins(12, 10, 12, 12);
    tout->setSpacing(18);
    tout->addLayout(gabarits);
    tout->addLayout(milieu);
    tout->addWidget(Picture1, 0, Qt::AlignTop);
    // The window takes the size that the layout asks for and the operator cannot resize it.
    tout->setSizeConstraint(QLayout::SetFixedSize);

    // The controls must all exist by now, since the connections dereference them; Ouvre comes
    // after, because it counts on the colour buttons being connected.
    Relie_Contrôles();
    Ouvre();
    // Computes the geometry at once instead of at the first display, so that sizes and positions
    // are already valid when the constructor returns.
    layout()->activate();
}

// The help, the templates of the folder and what can be done with them; the print button at the bottom.
QVBoxLayout* Gabarit::Construis_Gabarits() {
    auto* aide = fn_Consigne(this, QStringLiteral("Etiq_Aide"),
                             QStringLiteral("Dessinez vos emplacements de grilles et de logos au crayon sur une "
                                            "feuille quadrillée à 5mm puis reportez les mesures dans les zones de "
                                            "saisie"));
    auto* titreListe = fn_Consigne(this, QStringLiteral("Etiq_Gabarits"), QStringLiteral("Gabarits disponibles :"));
    Liste_Fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Fichiers"), titreListe->text());
    Liste_Fichiers->setFixedHeight(190);
    Liste_Fichiers->setSelectionMode(QAbstractItemView::SingleSelection);
    Btn_Dupliquer = fn_BoutonGabarit(this, QStringLiteral("Btn_Dupliquer"), QStringLiteral("Dupliquer"));
    btn_Nouveau = fn_BoutonGabarit(this, QStringLiteral("btn_Nouveau"), QStringLiteral("Nouveau"));
    btn_Supprimer = fn_BoutonGabarit(this, QStringLiteral("btn_Supprimer"), QStringLiteral("Supprimer"));
    Btn_Enregistrer =
        fn_BoutonGabarit(this, QStringLiteral("Btn_Enregistrer"), QStringLiteral("Enregistrer ce gabarit"), 34);
    btn_tester =
        fn_BoutonGabarit(this, QStringLiteral("btn_tester"), QStringLiteral("Tester l'impression (conseillé)"), 34);
    Btn_Imprimer = fn_BoutonGabarit(this, QStringLiteral("Btn_Imprimer"), QStringLiteral("Lancer l'impression"), 44);
    Btn_Imprimer->setFont(fn_Gras(Btn_Imprimer));

    auto* boutons = new QGridLayout;
    boutons->addWidget(Btn_Dupliquer, 0, 0);
    boutons->addWidget(btn_Nouveau, 0, 1);
    boutons->addWidget(btn_Supprimer, 1, 0);
    auto* gabarits = new QVBoxLayout;
    gabarits->setSpacing(6);
    gabarits->addWidget(aide);
    gabarits->addSpacing(4);
    gabarits->addWidget(titreListe);
    gabarits->addWidget(Liste_Fichiers);
    gabarits->addLayout(boutons);
    gabarits->addSpacing(14);
    gabarits->addWidget(Btn_Enregistrer);
    gabarits->addWidget(btn_tester);
    gabarits->addStretch();
    gabarits->addWidget(Btn_Imprimer);
    // The column is as wide as its widest button, whatever the help's length.
    int largeur = 236;
    for (QPushButton* b : {Btn_Enregistrer, btn_tester, Btn_Imprimer})
        largeur = std::max(largeur, b->sizeHint().width());
    // The help, the title and the list get one fixed width, so that the long help text wraps
    // instead of stretching the column.
    for (QWidget* w :
         {static_cast<QWidget*>(aide), static_cast<QWidget*>(titreListe), static_cast<QWidget*>(Liste_Fichiers)})
        w->setFixedWidth(largeur);
    // Can only be asked once the width is settled, since the number of wrapped lines depends on
    // it.
    aide->setMinimumHeight(aide->heightForWidth(largeur));
    return gabarits;
}

// At least 22 pixels, otherwise the font's height plus 6: a font 20 pixels high gives fields of
// 26.
int Gabarit::fn_HauteurChamp() const { return std::max(22, fontMetrics().height() + 6); }

// Room for the widest value ("100.00") inside the field's frame.
int Gabarit::fn_LargeurChamp() const {
    return std::max(62, fontMetrics().horizontalAdvance(QStringLiteral("100.00")) + 10);
}

// A value field of the template and its caption: a label the operator clicks to pick the value, in the colour
// of its item on the preview.
QLabel* Gabarit::Construis_Champ(int i, const QString& légende, const QString& accessible, const QColor& couleur) {
    // Creates the pair but places neither label; the caller finds the caption again through
    // fn_LégendeDe and lays both out. Field i must be built once and before anything reads
    // Saisie[i], because fn_État and Affiche_État go through the whole table without testing for
    // null.
    auto* e = new QLabel(légende, this);
    e->setObjectName(QStringLiteral("Etiq_Saisie_%1").arg(i));
    auto* s = fn_Nommé(new QLabel(this), QStringLiteral("Saisie_%1").arg(i), accessible);
    s->setProperty("tag", fn_CléValeur(i));
    s->setFixedHeight(fn_HauteurChamp());
    s->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    s->setAlignment(Qt::AlignCenter);
    s->setCursor(Qt::PointingHandCursor);
    if (fn_ChampÀChoix(i)) {
        // Tab reaches it; Return, Space or F4 opens its list.
        s->setFocusPolicy(Qt::StrongFocus);
        s->setAccessibleDescription(QStringLiteral("Entrée ou Espace pour choisir la valeur"));
    }
    Règle_Fond(s, Qt::white);
    Règle_Texte(s, couleur);
    // A QLabel has no click signal, so mouse, keys and focus reach Suit_Champ through the dialog's
    // eventFilter.
    s->installEventFilter(this);
    s->setProperty("légende", QVariant::fromValue<QObject*>(e));
    // Indexed by the field number itself, which starts at 1; the table has one slot more than
    // there are values and slot 0 is not used.
    Saisie[static_cast<std::size_t>(i)] = s;
    return s;
}

// The three grids above the three logos, each its title in its colour, its box and its values. Every row and
// column keeps its size while its item is hidden, so that nothing moves when a box is ticked.
QGridLayout* Gabarit::Construis_Valeurs() {
    auto* valeurs = new QGridLayout;
    valeurs->setHorizontalSpacing(12);
    valeurs->setVerticalSpacing(16);
    const char* const quoi[] = {"X :", "Y :", "L :", "H :"};
    const QString légendeImage = QStringLiteral("Image :");
    const int largeurLégende = fontMetrics().horizontalAdvance(légendeImage) + 4;
    // Items 1 to 3 are the grids and 4 to 6 the logos. For g = 5, logo is true and n is 2: title
    // "Logo 2", second colour, box Coche_Visible[5], second row and second column of the layout.
    for (int g = 1; g <= 6; ++g) {
        const bool logo = g > 3;
        const int n = logo ? g - 3 : g;
        const QColor couleur = k_Couleurs[n - 1];
        const QString nom = (logo ? QStringLiteral("Logo %1") : QStringLiteral("Grille %1")).arg(n);
        auto* titre = new QLabel(nom, this);
        titre->setObjectName(QStringLiteral("Etiq_Groupe_%1").arg(g));
        titre->setFont(fn_Gras(titre));
        Règle_Texte(titre, couleur);
        auto* coche = fn_Nommé(new QCheckBox(QStringLiteral("Visible"), this),
                               QStringLiteral("Coche_Visible_%1").arg(g), nom + QStringLiteral(" visible"));
        coche->setProperty("tag", fn_CléVisible(g));
        Coche_Visible[static_cast<std::size_t>(g)] = coche;

        auto* groupe = new QGridLayout;
        groupe->setVerticalSpacing(0);
        groupe->setHorizontalSpacing(6);
        groupe->setColumnMinimumWidth(0, largeurLégende);
        groupe->setColumnMinimumWidth(1, 96);
        auto* entête = new QHBoxLayout;
        entête->addWidget(titre);
        entête->addSpacing(8);
        entête->addWidget(coche);
        entête->addStretch();
        groupe->addLayout(entête, 0, 0, 1, 2);
        // q numbers the values of an item in the order X, Y, L, H, and for a logo the picture as
        // fifth; row 0 of the group holds the title, hence q + 1 below.
        for (int q = 0; q < (logo ? 5 : 4); ++q) {
            groupe->setRowMinimumHeight(q + 1, fn_HauteurChamp() + 4);
            const int i = logo ? fn_ChampLogo(n, q) : fn_ChampGrille(n, q);
            const QString légende = q == 4 ? légendeImage : QLatin1String(quoi[q]);
            // The accessible name joins the item and the first letter of the caption, as in
            // "Grille 2 L", since the bare caption is the same for all six items.
            QLabel* s = Construis_Champ(i, légende, nom + (q == 4 ? QStringLiteral(" image") : u' ' + légende.left(1)),
                                        couleur);
            s->setFixedWidth(q == 4 ? 96 : fn_LargeurChamp());
            groupe->addWidget(fn_LégendeDe(s), q + 1, 0);
            groupe->addWidget(s, q + 1, 1, Qt::AlignLeft);
        }
        valeurs->addLayout(groupe, logo ? 1 : 0, n - 1, Qt::AlignTop);
    }
    return valeurs;
}

// The printer's technical margins and printable area, with the two buttons that measure them.
QVBoxLayout* Gabarit::Construis_Marges() {
    auto* aideMarges =
        fn_Consigne(this, QStringLiteral("Etiq_AideMarges"),
                    QStringLiteral("Pour un positionnement précis, il faut tenir compte des marges techniques de "
                                   "l'imprimante. Imprimez les marges, mesurez les et introduisez les valeur dans "
                                   "les zones ci-dessous. Il faut refaire ce test à chaque changement "
                                   "d'imprimante."));
    aideMarges->setFixedWidth(440);
    // Its lines' height at that width, whatever the font: the column never squeezes it.
    aideMarges->setMinimumHeight(aideMarges->heightForWidth(440));
    btn_TesterMarges = fn_BoutonGabarit(this, QStringLiteral("btn_TesterMarges"),
                                        QStringLiteral("Imprimer les marges techniques de l'imprimante"));
    auto* champs = new QGridLayout;
    champs->setVerticalSpacing(4);
    const char* const feuille[] = {"Marge technique gauche :", "Marge technique haute :",
                                   "Largeur imprimable (calculée) :", "Hauteur imprimable (calculée) :"};
    // The four fields are numbered consecutively from k_ChampMTG, so the captions above must stay
    // in the order of those numbers.
    for (int k = 0; k < 4; ++k) {
        // chopped(2) drops the space and the colon, which belong to the caption but not to the
        // accessible name.
        QLabel* s = Construis_Champ(k_ChampMTG + k, QString::fromUtf8(feuille[k]),
                                    QString::fromUtf8(feuille[k]).chopped(2), k_Violet);
        s->setFixedWidth(fn_LargeurChamp());
        champs->addWidget(fn_LégendeDe(s), k, 0);
        champs->addWidget(s, k, 1);
    }
    champs->setColumnMinimumWidth(0, 204);
    champs->setColumnStretch(2, 1);
    Btn_LargeurPage =
        fn_BoutonGabarit(this, QStringLiteral("Btn_LargeurPage"), QStringLiteral("Récupérer la zone imprimable"));
    // The cut marks and the colour have their own controls; their fields stay out of sight.
    for (int i : {k_ChampM, k_ChampCOL}) {
        // Both labels are needed although nobody sees them: fn_État reads every field from 1 to
        // k_NbValeurs, so the cut marks and the colour are saved from these texts, not from the
        // check box or the buttons.
        QLabel* s = Construis_Champ(i, QString(), i == k_ChampM ? QStringLiteral("Repères") : QStringLiteral("Couleur"),
                                    Qt::black);
        s->hide();
        fn_LégendeDe(s)->hide();
    }

    auto* marges = new QVBoxLayout;
    marges->addWidget(aideMarges);
    marges->addWidget(btn_TesterMarges);
    marges->addLayout(champs);
    marges->addWidget(Btn_LargeurPage);
    return marges;
}

// The cut marks, the logos' proportions and the colour of the numbers.
QGridLayout* Gabarit::Construis_Finitions() {
    Coche_Massicot =
        fn_Nommé(new QCheckBox(QStringLiteral("Repères de massicotage"), this), QStringLiteral("Coche_Massicot"));
    auto* titreProportions = new QLabel(QStringLiteral("Proportions logos"), this);
    titreProportions->setObjectName(QStringLiteral("Etiq_Proportions"));
    Btn_RapportLH = fn_BoutonGabarit(this, QStringLiteral("Btn_RapportLH"), QStringLiteral("Largeur"));
    Btn_RapportLH->setToolTip(QStringLiteral("La largeur est modifiée, pas la hauteur"));
    Btn_RapportHL = fn_BoutonGabarit(this, QStringLiteral("Btn_RapportHL"), QStringLiteral("Hauteur"));
    Btn_RapportHL->setToolTip(QStringLiteral("La hauteur est modifiée, pas la largeur"));
    for (QPushButton* b : {Btn_RapportLH, Btn_RapportHL}) b->setMinimumWidth(90);
    auto* titreCouleur = new QLabel(QStringLiteral("Couleur chiffres"), this);
    titreCouleur->setObjectName(QStringLiteral("Etiq_Couleur"));
    auto* couleurs = new QHBoxLayout;
    couleurs->setSpacing(8);
    for (int k = 0; k < 4; ++k) {
        // All four have the dialog as parent, so Qt's auto-exclusion keeps them to one choice
        // without a button group.
        auto* o = fn_Nommé(new QRadioButton(this), QStringLiteral("Option_Couleur_%1").arg(k),
                           QStringLiteral("Chiffres en ") + QString::fromUtf8(k_NomsCouleur[k]).toLower());
        // The tag is the text that goes into the colour field when the button is chosen, and the
        // one that Charge_Gabarit compares with the value of the file.
        o->setProperty("tag", QLatin1String(k_TagsCouleur[k]));
        o->setToolTip(QString::fromUtf8(k_NomsCouleur[k]));
        o->setFixedSize(44, 24);
        o->setStyleSheet(QStringLiteral("QRadioButton { background-color: %1; border: 1px solid #808080;"
                                        " padding-left: 12px; } QRadioButton:checked { border: 3px solid #ffb000; }")
                             .arg(k_CouleursChiffres[k].name()));
        couleurs->addWidget(o);
        Option_Couleur[static_cast<std::size_t>(k)] = o;
    }
    couleurs->addStretch();

    auto* finitions = new QGridLayout;
    finitions->setHorizontalSpacing(40);
    finitions->addWidget(Coche_Massicot, 0, 0, 1, 2);
    finitions->addWidget(titreProportions, 1, 0);
    finitions->addWidget(titreCouleur, 1, 1);
    auto* proportions = new QHBoxLayout;
    proportions->setSpacing(6);
    proportions->addWidget(Btn_RapportLH);
    proportions->addWidget(Btn_RapportHL);
    finitions->addLayout(proportions, 2, 0);
    finitions->addLayout(couleurs, 2, 1);
    finitions->setColumnStretch(1, 1);
    return finitions;
}

// The drawing of the sheet, at its scale; the pick list of the values, shown over a field when it is clicked.
void Gabarit::Construis_Aperçu() {
    Picture1 = fn_Nommé(new QLabel(this), QStringLiteral("Picture1"), QStringLiteral("Aperçu de la feuille"));
    // The sheet takes 420 by 594 pixels and the label 422 by 596, which leaves room for lines
    // drawn on its right and bottom edges.
    Picture1->setFixedSize(static_cast<int>(k_LargeurFeuille * k_PixelsParUnité) + 2,
                           static_cast<int>(k_HauteurFeuille * k_PixelsParUnité) + 2);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A child of the dialog without a layout; Édite_Champ gives it its place and size each time it
    // opens.
    Liste_source = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_source"), QStringLiteral("Valeurs proposées"));
    Liste_source->hide();
    Liste_source->installEventFilter(this);
}

// What each control does.
void Gabarit::Relie_Contrôles() {
    // itemClicked answers the mouse only. Code that selects a row itself, such as Ouvre and
    // Actualise_Liste, has to call Charge_Gabarit afterwards.
    connect(Liste_Fichiers, &QListWidget::itemClicked, this, [this] { Charge_Gabarit(); });
    connect(Liste_Fichiers, &QListWidget::itemDoubleClicked, this, [this] { Charge_Gabarit(); });
    Choisis_AuClavier(Liste_Fichiers, [this](QListWidgetItem*) { Charge_Gabarit(); });
    connect(Liste_source, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) { Choisit_Valeur(e); });
    connect(Btn_Dupliquer, &QPushButton::clicked, this, [this] { Duplique(); });
    connect(btn_Nouveau, &QPushButton::clicked, this, [this] { Nouveau(); });
    connect(btn_Supprimer, &QPushButton::clicked, this, [this] { Supprime(); });
    connect(Btn_Enregistrer, &QPushButton::clicked, this, [this] { Enregistre(); });
    connect(Btn_Imprimer, &QPushButton::clicked, this, [this] { Lance_Impression(); });
    connect(btn_tester, &QPushButton::clicked, this, [this] { Imprime_Essai(); });
    connect(btn_TesterMarges, &QPushButton::clicked, this, [this] { Imprime_Marges(); });
    connect(Btn_LargeurPage, &QPushButton::clicked, this, [this] { Récupère_ZoneImprimable(); });
    connect(Btn_RapportLH, &QPushButton::clicked, this, [this] { Ajuste_Largeurs(); });
    connect(Btn_RapportHL, &QPushButton::clicked, this, [this] { Ajuste_Hauteurs(); });
    // clicked and not toggled: it stays silent when Affiche_État sets the boxes, so filling them
    // from a file does not redraw the page box by box.
    for (int g = 1; g <= 6; ++g)
        connect(Coche_Visible[static_cast<std::size_t>(g)], &QCheckBox::clicked, this, [this] { Actualiser_Page(); });
    // toggled also fires when the program sets the box, hence the m_Chargement test, which holds
    // the redraw back until Charge_Gabarit has filled everything.
    connect(Coche_Massicot, &QCheckBox::toggled, this, [this] {
        if (!m_Chargement) Actualiser_Page();
    });
    for (QRadioButton* o : Option_Couleur)
        connect(o, &QRadioButton::toggled, this, [this, o](bool choisi) {
            // A change of colour fires twice, once for the button left and once for the button
            // chosen; only the second may write its tag.
            if (choisi) Saisie[k_ChampCOL]->setText(o->property("tag").toString());
        });
}

// Opening: the built-in template until a file is read, saved as the base when the folder has none.
void Gabarit::Ouvre() {
    Affiche_État(fn_GabaritParDéfaut());
    // Goes through the toggled connection as well, so the colour field receives this button's tag.
    Option_Couleur[0]->setChecked(true);
    Actualiser_Page();
    Actualise_Liste();
    if (Liste_Fichiers->count() == 0) {
        // Nothing is selected in an empty list, so Enregistre takes a new file name, writes the
        // built-in values there, then selects and loads that file.
        Enregistre();
    } else {
        // Selecting by program does not emit itemClicked, so the file has to be loaded explicitly.
        Liste_Fichiers->setCurrentRow(0);
        Charge_Gabarit();
    }
    TesteBoutons();
    // An empty path means that no print was asked for; Lance_Impression is where this window fills
    // it, so a value left from an earlier use must go.
    G_Transfert.clear();
}

// ---- The editor's state and the files.

ÉtatGabarit Gabarit::fn_État() const {
    // Takes a snapshot of the controls as they stand, saved or not. Boxes and fields are both
    // numbered from 1, as in ÉtatGabarit.
    ÉtatGabarit é;
    for (int i = 1; i <= k_NbVisibles; ++i) é.Règle_Visible(i, Coche_Visible[static_cast<std::size_t>(i)]->isChecked());
    for (int i = 1; i <= k_NbValeurs; ++i) é.Règle_Valeur(i, Saisie[static_cast<std::size_t>(i)]->text());
    return é;
}

// Fills only the numbered boxes and the value labels. The cut mark box, the colour buttons and the
// preview are not touched, so a caller that changes the template has to bring them into line, as
// Charge_Gabarit does.
void Gabarit::Affiche_État(const ÉtatGabarit& é) {
    for (int i = 1; i <= k_NbVisibles; ++i) Coche_Visible[static_cast<std::size_t>(i)]->setChecked(é.fn_Visible(i));
    for (int i = 1; i <= k_NbValeurs; ++i) Saisie[static_cast<std::size_t>(i)]->setText(é.fn_Valeur(i));
}

// Reads the selection and not the current row, which a list can keep without a selected item. An
// empty result stands for a template that has no file yet, and Enregistre and TesteBoutons rely on
// that.
QString Gabarit::fn_Sélection() const {
    const QList<QListWidgetItem*> choisis = Liste_Fichiers->selectedItems();
    return choisis.isEmpty() ? QString() : choisis.first()->text();
}

// Clearing the list drops the selection. Without a name, or with one that is no longer in the
// folder, nothing is selected afterwards and the fields stay as they are; otherwise the file is
// selected and loaded.
void Gabarit::Actualise_Liste(const QString& àChoisir) {
    Liste_Fichiers->clear();
    // The order by name decides which template stands in row 0, the one that opens first and that
    // Supprime refuses to remove.
    Liste_Fichiers->addItems(QDir(G_CheminGabarits).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name));
    if (àChoisir.isEmpty()) return;
    const auto trouvés = Liste_Fichiers->findItems(àChoisir, Qt::MatchExactly);
    if (trouvés.isEmpty()) return;
    Liste_Fichiers->setCurrentItem(trouvés.first());
    Charge_Gabarit();
}

// On failure the operator has already been told when false is returned, so callers have no message
// of their own to add.
bool Gabarit::fn_Écris(const QString& chemin, const Script& texte) {
    QString erreur;
    if (Sauve_Script(chemin, texte, &erreur)) return true;
    fn_Message(k_Titre, erreur, Icône::Erreur);
    return false;
}

// Loads the selected file into the controls in a fixed order: offer to save the template being
// left, check the new file, read it, fill the controls with redraws held back, then redraw once.
// Without a selection it does nothing.
void Gabarit::Charge_Gabarit() {
    const QString nom = fn_Sélection();
    if (nom.isEmpty()) return;
    // Has to run before m_CheminCourant and the fields change, because it compares the present
    // fields with the file they came from.
    Teste_Sauvegarde();
    if (!fn_FichierExiste(G_CheminGabarits + nom)) {
        // Removed or made unreadable since the list was read.
        fn_Message(k_Titre, QStringLiteral("Le gabarit ") + nom + QStringLiteral(" ne peut pas être lu."),
                   Icône::Avertissement);
        // The list is read again without a selection; m_CheminCourant and the fields still belong
        // to the template that was open before.
        Actualise_Liste();
        TesteBoutons();
        return;
    }
    m_CheminCourant = G_CheminGabarits + nom;
    const Script texte = Fn_ChargeScript(m_CheminCourant);
    ÉtatGabarit é = fn_État();
    const LectureGabarit lu = fn_LisGabarit(texte, é);
    // Remembered beyond this load: Enregistre asks its question about the new format on the
    // strength of it.
    m_AncienFormat = lu.forme == FormeGabarit::Ancienne;
    // From here to the reset below the fields are a mixture of two templates. A redraw in between
    // would also let PlaceMassicot overwrite the cut mark field before the box is set from it.
    m_Chargement = true;
    Affiche_État(é);
    // The box only says yes or no, so every value above 0 ticks it; PlaceMassicot then works the
    // number out again from the boxes.
    Coche_Massicot->setChecked(fn_ValeurChamp(é.fn_Valeur(k_ChampM)) > 0);
    bool couleur = false;
    for (QRadioButton* o : Option_Couleur)
        if (o->property("tag").toString() == é.fn_Valeur(k_ChampCOL)) {
            o->setChecked(true);
            couleur = true;
        }
    // A colour that none of the buttons stands for leaves none of them chosen.
    if (!couleur)
        for (QRadioButton* o : Option_Couleur) {
            // Qt refuses to uncheck the chosen button of an exclusive group, so the exclusion is
            // lifted for the moment of the change and then put back.
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
    // The field keeps the colour code of the file even when no button matches it, so saving the
    // template does not replace that code.
    Saisie[k_ChampCOL]->setText(é.fn_Valeur(k_ChampCOL));
    m_Chargement = false;
    Actualiser_Page();
    // Comes after the redraw, so that the values the message asks the operator to check are
    // already in the fields behind it.
    if (m_AncienFormat && lu.nbAnciennesValeurs < k_NbAnciennesValeurs)
        fn_Message(k_Titre,
                   QStringLiteral("Ce gabarit de l'ancien format ne contient que ") +
                       QString::number(lu.nbAnciennesValeurs) + QStringLiteral(" valeurs sur ") +
                       QString::number(k_NbAnciennesValeurs) +
                       QStringLiteral(" : vérifiez ses mesures avant de l'enregistrer."),
                   Icône::Avertissement);
}

// Offers to write the fields back when they differ from the file they were loaded from. It stays
// silent when no file is being edited or when that file has disappeared, so a deleted template is
// not created again. After a "no" the file is left as it was.
void Gabarit::Teste_Sauvegarde() {
    if (m_CheminCourant.isEmpty() || !fn_FichierExiste(m_CheminCourant)) return;
    const Script construit = fn_ConstitueScript();
    // The whole texts are compared, so a file whose content is laid out differently counts as
    // modified even if no value was touched.
    if (Fn_ChargeScript(m_CheminCourant) == construit) return;
    if (fn_Message(k_Quinola, QStringLiteral("On sauvegarde ce gabarit modifié ?"), Icône::Question, Boutons::OuiNon) ==
        Réponse::Oui)
        fn_Écris(m_CheminCourant, construit);
}

// Saves under the selected name, or under a new one when nothing is selected, then reloads the
// written file through Actualise_Liste. The warnings about grids come first and do not stop the
// save.
void Gabarit::Enregistre() {
    // Grid 1 is printed whatever its box says, so it is checked too. The template is saved all the same
    // (the operator's values are kept); printing refuses it until it is corrected.
    const ÉtatGabarit état = fn_État();
    for (int i = 1; i <= 3; ++i)
        if (const QString alerte = fn_MessageGrilleDéborde(état, i); !alerte.isEmpty())
            fn_Message(k_Titre, alerte, Icône::Avertissement);
    // A "yes" lets the save replace the selected file in the new format. Any other answer drops
    // the selection, so the values go into a new file and the old one keeps its format.
    if (m_AncienFormat) {
        if (fn_Message(k_Quinola, QStringLiteral("Voulez-vous que le fichier soit enregistré dans le nouveau format ?"),
                       Icône::Avertissement, Boutons::OuiNon) != Réponse::Oui) {
            m_AncienFormat = false;
            Liste_Fichiers->clearSelection();
            Liste_Fichiers->setCurrentItem(nullptr);
        }
    }
    // Read only now, because the question above may just have cleared the selection.
    QString nom = fn_Sélection();
    if (nom.isEmpty()) nom = fn_NomNouveauGabarit(G_CheminGabarits);
    // When writing fails, the list, the selection and m_CheminCourant are left as they are, so the
    // operator can try again.
    if (!fn_Écris(G_CheminGabarits + nom, fn_ConstitueScript())) return;
    // The file just written is the one being edited now: reloading it must not offer to write these
    // values over the template that was open before "Nouveau".
    m_CheminCourant = G_CheminGabarits + nom;
    // Loads the file again, and the loading first compares the fields with m_CheminCourant; this
    // is why the path is set before this call.
    Actualise_Liste(nom);
    TesteBoutons();
}

// Creates no file and keeps the values on display as a starting point. Only the selection goes,
// which makes the next Enregistre choose a new name.
void Gabarit::Nouveau() {
    Liste_Fichiers->clearSelection();
    Liste_Fichiers->setCurrentItem(nullptr);
    TesteBoutons();
}

void Gabarit::Duplique() {
    const QString source = fn_Sélection();
    if (source.isEmpty()) return;
    const QString copie = fn_NomNouveauGabarit(G_CheminGabarits);
    Copie_SiExiste(G_CheminGabarits + source, G_CheminGabarits + copie);
    // Success is judged by the presence of the copy, so every reason for a failed copy leads to
    // the same message.
    if (!fn_FichierExiste(G_CheminGabarits + copie)) {
        fn_Message(k_Titre,
                   QStringLiteral("Le gabarit ") + source + QStringLiteral(" n'a pas pu être copié dans ") + copie +
                       QStringLiteral(" (dossier protégé ou disque plein ?)."),
                   Icône::Erreur);
        return;
    }
    // Selecting the copy also loads it, so further changes go into the copy and not into its
    // source.
    Actualise_Liste(copie);
    TesteBoutons();
}

void Gabarit::Supprime() {
    const QString nom = fn_Sélection();
    // The first row by name is treated as the base template. Keeping it means that this button
    // cannot empty the folder.
    if (nom.isEmpty() || Liste_Fichiers->currentRow() == 0) {
        fn_Message(k_Titre, QStringLiteral("Le gabarit de base ne peut pas être supprimé"), Icône::Information);
    } else {
        Efface_SiExiste(G_CheminGabarits + nom);
        if (QFile::exists(G_CheminGabarits + nom))
            fn_Message(k_Titre, QStringLiteral("Le gabarit ") + nom + QStringLiteral(" n'a pas pu être supprimé."),
                       Icône::Erreur);
        // No row is selected afterwards and the deleted values stay on display. Since their file
        // is gone, Teste_Sauvegarde asks nothing about them, and saving them creates a new file.
        Actualise_Liste();
    }
    TesteBoutons();
}

// Prints nothing itself: it checks the selected template, hands its path over in G_Transfert and
// closes the window. Each refusal returns without closing, so the operator can correct the values.
void Gabarit::Lance_Impression() {
    const QString nom = fn_Sélection();
    if (nom.isEmpty()) return;
    // Asked before the file is read below; after a "no" it is the stored values that are checked
    // and handed over, not those on display.
    Teste_Sauvegarde();
    // What is printed is the file as stored: a grid of it that the sheet would cut is refused here already.
    ÉtatGabarit stocké = fn_GabaritParDéfaut();
    // The stored file is read into a separate state that starts from the built-in template, so the
    // fields of the window play no part in the check.
    fn_LisGabarit(Fn_ChargeScript(G_CheminGabarits + nom), stocké);
    if (const QString raison = fn_GrilleDébordante(stocké); !raison.isEmpty()) {
        fn_Message(k_Titre,
                   QStringLiteral("Le gabarit ") + nom + QStringLiteral(" ne peut pas être utilisé : ") + raison,
                   Icône::Avertissement);
        return;
    }
    // Set before accept(), which ends the dialog, so that the path is in place when the caller
    // takes over again.
    G_Transfert = G_CheminGabarits + nom;
    accept();
}

// accept() and reject() both come through here, as does closing the window, so the offer to save
// is made whichever way the operator leaves.
void Gabarit::done(int résultat) {
    Teste_Sauvegarde();
    // With no current path, a later Teste_Sauvegarde returns at once.
    m_CheminCourant.clear();
    Liste_source->hide();
    QDialog::done(résultat);
}

// "Nouveau" is switched off too when nothing is selected, since the editor is then already on a
// template without a file. Saving and the test print stay available, because they work from the
// fields.
void Gabarit::TesteBoutons() {
    const bool choisi = !fn_Sélection().isEmpty();
    for (QPushButton* b : {btn_Supprimer, btn_Nouveau, Btn_Imprimer, Btn_Dupliquer}) b->setEnabled(choisi);
}

// ---- Editing the values.

bool Gabarit::eventFilter(QObject* objet, QEvent* évènement) {
    // The pick list closes without a choice on Escape or when the operator clicks elsewhere.
    if (objet == Liste_source &&
        (évènement->type() == QEvent::FocusOut ||
         (évènement->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(évènement)->key() == Qt::Key_Escape))) {
        Referme_Liste();
        // Escape is consumed, otherwise it would go on and could close the whole dialog; the loss
        // of focus must still reach the list itself.
        return évènement->type() == QEvent::KeyPress;
    }
    if (objet == Liste_source && évènement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(évènement)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            // Return is consumed here, so it picks the value and does not travel on to the dialog.
            Choisit_Valeur(Liste_source->currentItem());
            return true;
        }
    }
    for (int i = 1; i <= k_NbValeurs; ++i)
        if (objet == Saisie[static_cast<std::size_t>(i)]) return Suit_Champ(i, évènement);
    return QDialog::eventFilter(objet, évènement);
}

// A value field opens its pick list on a click, or on Return, Space or F4 when it has the focus; it shows
// the focus by a thicker frame.
bool Gabarit::Suit_Champ(int champ, QEvent* évènement) {
    QLabel* s = Saisie[static_cast<std::size_t>(champ)];
    switch (évènement->type()) {
        case QEvent::MouseButtonRelease: Édite_Champ(champ); return true;
        case QEvent::KeyPress:
            // Other keys are passed on, so Tab still moves from field to field.
            if (!fn_ToucheOuvre(static_cast<QKeyEvent*>(évènement))) return false;
            Édite_Champ(champ);
            return true;
        case QEvent::FocusIn:
            s->setFrameStyle(QFrame::Box | QFrame::Plain);
            s->setLineWidth(2);
            // false lets the label handle the focus event as well; only its frame is changed here.
            return false;
        case QEvent::FocusOut:
            s->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            s->setLineWidth(1);
            return false;
        default: return false;
    }
}

// Opens the pick list for one field: gathers the values, sizes the list, places it over the field,
// points at the present value and gives it the keyboard. Fields that have nothing to offer, such
// as the computed ones, leave the list hidden.
void Gabarit::Édite_Champ(int champ) {
    // Kept after this method returns: Choisit_Valeur writes into this field and Referme_Liste
    // gives it back the focus.
    m_ChampÉdité = champ;
    Liste_source->clear();
    // Only the values that keep the grids whole inside the printable area are offered.
    QStringList valeurs = fn_ValeursProposées(champ, fn_État());
    // The call without a state gives the full list. If that one has values but the filtered one
    // has none, the grid cannot fit and the operator is told why; if both are empty, the field is
    // simply not picked from a list or takes pictures.
    if (valeurs.isEmpty() && !fn_ValeursProposées(champ).isEmpty()) {
        fn_Message(k_Titre,
                   QStringLiteral("Aucune valeur de ce champ ne fait tenir la grille dans la zone imprimable : ") +
                       fn_GrilleDébordante(fn_État()),
                   Icône::Avertissement);
        return;
    }
    if (fn_ChampImage(champ)) {
        // The names are appended pattern by pattern, so they are sorted within each kind of file
        // and not over the whole list.
        const QDir ressources(G_CheminRessources);
        for (const char* motif : {"*.gif", "*.jpg", "*.bmp"})
            valeurs << ressources.entryList({QLatin1String(motif)}, QDir::Files, QDir::Name);
    }
    Liste_source->addItems(valeurs);
    if (valeurs.isEmpty()) {
        Liste_source->hide();
        return;
    }
    // Over the field, wide enough for its values, opening towards the larger part of the window.
    const QRect r = Saisie[static_cast<std::size_t>(champ)]->geometry();
    // A narrow field gets 40 pixels more: one of 62 opens a list of 102, while a picture field of
    // 96 keeps its width.
    const int largeur = r.width() < 67 ? r.width() + 40 : r.width();
    // Counts 18 pixels per value plus 6, up to half the window less 10: five values take 96
    // pixels, and in a window 700 high the list stops at 340 and scrolls.
    const int hauteur = std::min(static_cast<int>(valeurs.size()) * 18 + 6, height() / 2 - 10);
    // In the upper half the list starts at the top of the field and runs down; in the lower half
    // it ends at the bottom of the field and runs up.
    int haut = r.center().y() < height() / 2 ? r.top() : r.bottom() - hauteur;
    // Keeps 4 pixels free at both ends. std::clamp needs its lower bound not to exceed the upper
    // one, and the limit of half the window on hauteur guarantees it here.
    haut = std::clamp(haut, 4, height() - hauteur - 4);
    const int gauche = std::clamp(r.left(), 4, width() - largeur - 4);
    Liste_source->setGeometry(gauche, haut, largeur, hauteur);
    const auto trouvés = Liste_source->findItems(Saisie[static_cast<std::size_t>(champ)]->text(), Qt::MatchExactly);
    if (!trouvés.isEmpty()) {
        Liste_source->setCurrentItem(trouvés.first());
        Liste_source->scrollToItem(trouvés.first(), QAbstractItemView::PositionAtCenter);
    }
    // The order counts: the list must be visible to take the focus and raised to lie over the
    // fields. It needs the focus because losing it is what closes it when the operator clicks
    // elsewhere.
    Liste_source->show();
    Liste_source->raise();
    Liste_source->setFocus();
}

// A null item, which currentItem() gives when no row is current, changes no value; the list is
// closed and the page redrawn all the same.
void Gabarit::Choisit_Valeur(QListWidgetItem* élément) {
    if (élément && m_ChampÉdité > 0) Saisie[static_cast<std::size_t>(m_ChampÉdité)]->setText(élément->text());
    Referme_Liste();
    Actualiser_Page();
}

// The pick list goes; the keyboard goes back to the field it was opened from.
void Gabarit::Referme_Liste() {
    // Read before hide(), which takes the focus away. When the list closes because the operator
    // went to another control, it no longer has the focus, and that control keeps it.
    const bool clavier = Liste_source->hasFocus();
    Liste_source->hide();
    if (clavier && m_ChampÉdité > 0) Saisie[static_cast<std::size_t>(m_ChampÉdité)]->setFocus();
}

void Gabarit::Ajuste_Largeurs() { Ajuste_Proportions(true); }
void Gabarit::Ajuste_Hauteurs() { Ajuste_Proportions(false); }

// Recomputes one side of each logo from the other and the proportions of its picture. A picture of
// 400 by 200 gives a ratio of 2: with largeur set, a height of 3 makes the width 6; without it, a
// width of 5 makes the height 2.5.
void Gabarit::Ajuste_Proportions(bool largeur) {
    for (int i = 1; i <= 3; ++i) {
        const QString fichier = Saisie[static_cast<std::size_t>(fn_ChampLogo(i, 4))]->text().trimmed();
        // A logo without a picture has no proportions to follow, so its values are left alone and
        // the next logo is tried.
        if (fichier.isEmpty() || !fn_FichierExiste(G_CheminRessources + fichier)) continue;
        // QImageReader can give the size without decoding the whole picture.
        const QSize taille = QImageReader(G_CheminRessources + fichier).size();
        if (taille.width() <= 0 || taille.height() <= 0) continue;  // not a picture that can be read
        // The cast comes before the division; between two integers, 300 / 200 would give 1 instead
        // of 1.5.
        const double rapport = static_cast<double>(taille.width()) / taille.height();
        QLabel* l = Saisie[static_cast<std::size_t>(fn_ChampLogo(i, 2))];
        QLabel* h = Saisie[static_cast<std::size_t>(fn_ChampLogo(i, 3))];
        if (largeur)
            l->setText(fn_FormatDièseDeux(fn_ValeurChamp(h->text()) * rapport));
        else
            h->setText(fn_FormatDièseDeux(fn_ValeurChamp(l->text()) / rapport));
    }
    Actualiser_Page();
}

// Carries the two members, in twips, over to the fields in centimetres. Callers set the members
// first and call Actualiser_Page afterwards, which derives them again from these texts.
void Gabarit::CalculeZoneImprimable() {
    Saisie[k_ChampLI]->setText(fn_CentimètresDeTwips(m_LargeurImprimable));
    Saisie[k_ChampHI]->setText(fn_CentimètresDeTwips(m_HauteurImprimable));
}

// ---- The preview.

void Gabarit::Actualiser_Page() {
    // The fields are the reference here: a size typed into the template replaces the one last read
    // from the printer.
    m_LargeurImprimable = fn_Arrondi(fn_ValeurChamp(Saisie[k_ChampLI]->text()) * k_TwipsParCm);
    m_HauteurImprimable = fn_Arrondi(fn_ValeurChamp(Saisie[k_ChampHI]->text()) * k_TwipsParCm);
    // A value and its caption appear and disappear together, through the property that links them.
    auto montre = [&](int i, bool montré) {
        QLabel* s = Saisie[static_cast<std::size_t>(i)];
        s->setVisible(montré);
        qobject_cast<QWidget*>(s->property("légende").value<QObject*>())->setVisible(montré);
    };
    for (int i = 1; i <= 3; ++i) {
        // Grid 1 counts as visible whatever its box says; grids 2 and 3 and the three logos follow
        // theirs. A hidden item is not placed again and keeps its last frame.
        const bool grille = i == 1 || Coche_Visible[static_cast<std::size_t>(i)]->isChecked();
        for (int q = 0; q < 4; ++q) montre(fn_ChampGrille(i, q), grille);
        if (grille) PlaceGrille(i);
        const bool logo = Coche_Visible[static_cast<std::size_t>(i + 3)]->isChecked();
        for (int q = 0; q < 5; ++q) montre(fn_ChampLogo(i, q), logo);
        if (logo) PlaceLogo(i);
    }
    // Stores the number of cut marks that follows from the boxes, so it must come before the
    // drawing, which uses m_Coupe.
    PlaceMassicot();
    TesteBoutons();
    Dessine_Aperçu();
}

namespace {

// A value of 0 or less leaves that side of the frame where it was.
void Place_Cadre(QRectF& r, const std::array<QLabel*, k_NbValeurs + 1>& saisies, int premierChamp) {
    // Relies on X, Y, L and H having consecutive field numbers from premierChamp on.
    auto valeur = [&](int q) { return fn_ValeurChamp(saisies[static_cast<std::size_t>(premierChamp + q)]->text()); };
    // moveLeft shifts the frame and keeps its width, where setLeft would stretch it. An X of 2.5
    // cm puts the left side at 500 units.
    if (valeur(0) > 0) r.moveLeft(valeur(0) * k_UnitésParCm);
    if (valeur(1) > 0) r.moveTop(valeur(1) * k_UnitésParCm);
    if (valeur(2) > 0) r.setWidth(valeur(2) * k_UnitésParCm);
    if (valeur(3) > 0) r.setHeight(valeur(3) * k_UnitésParCm);
}

}  // namespace

// Grids are numbered from 1 and their frames stored from 0, hence i - 1.
void Gabarit::PlaceGrille(int i) {
    Place_Cadre(m_Grille[static_cast<std::size_t>(i - 1)], Saisie, fn_ChampGrille(i, 0));
}

void Gabarit::PlaceLogo(int i) { Place_Cadre(m_Logo[static_cast<std::size_t>(i - 1)], Saisie, fn_ChampLogo(i, 0)); }

// Works out the number of equal strips and the heights of the cuts between them. With m = 2 there
// is one cut at 2970 units, the middle of the sheet; with m = 3 there are two, at 1980 and 3960.
void Gabarit::PlaceMassicot() {
    // -1 marks a cut that is not drawn; resetting both first removes the lines of an earlier
    // choice.
    m_Coupe = {-1, -1};
    const int m =
        fn_ValeurMassicot(Coche_Massicot->isChecked(), Coche_Visible[2]->isChecked(), Coche_Visible[3]->isChecked());
    // Written even when it is 0, because saving reads this hidden field and not the box.
    Saisie[k_ChampM]->setText(QString::number(m));
    if (m == 0) return;
    const int y = static_cast<int>(k_HauteurFeuille) / m;
    if (m >= 2) m_Coupe[0] = y;
    if (m == 3) m_Coupe[1] = 2 * y;
}

// Redraws the whole sheet from the fields and frames, so Actualiser_Page must have placed them
// first. What is drawn later covers what came before: paper, printable area, grids, logos, cut
// lines, then the markers of grid 1.
void Gabarit::Dessine_Aperçu() {
    const double k = k_PixelsParUnité;
    QPixmap image(Picture1->size());
    image.fill(palette().color(QPalette::Window));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF feuille(0, 0, k_LargeurFeuille * k, k_HauteurFeuille * k);
    p.fillRect(feuille, Qt::white);
    p.setPen(QColor(96, 96, 96));
    // Moved in by half a pixel, so that a line one pixel wide falls on whole pixels and stays
    // sharp under antialiasing.
    p.drawRect(feuille.adjusted(0.5, 0.5, -0.5, -0.5));
    // Frames are kept in sheet units and scaled only here: a width of 500 units, or 2.5 cm,
    // becomes 50 pixels.
    auto enPixels = [&](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };

    // The printable area, in purple dashes.
    const QRectF limites(fn_ValeurChamp(Saisie[k_ChampMTG]->text()) * k_UnitésParCm,
                         fn_ValeurChamp(Saisie[k_ChampMTH]->text()) * k_UnitésParCm,
                         fn_ValeurChamp(Saisie[k_ChampLI]->text()) * k_UnitésParCm,
                         fn_ValeurChamp(Saisie[k_ChampHI]->text()) * k_UnitésParCm);
    p.setPen(fn_Pointillé(k_Violet, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(enPixels(limites));

    for (int i = 1; i <= 3; ++i) {
        if (i > 1 && !Coche_Visible[static_cast<std::size_t>(i)]->isChecked()) continue;
        const QRectF r = enPixels(m_Grille[static_cast<std::size_t>(i - 1)]);
        QColor fond = k_Couleurs[i - 1];
        // An opacity of 28 out of 255 lets overlapping grids and the printable area show through.
        fond.setAlpha(28);
        p.fillRect(r, fond);
        QPen trait(k_Couleurs[i - 1]);
        trait.setWidthF(0.6);
        p.setPen(trait);
        // Nine columns need eight inner lines and three rows need two, so the loops stop before
        // the outer edges, which the thicker frame draws last.
        for (int c = 1; c < 9; ++c)
            p.drawLine(QPointF(r.left() + r.width() * c / 9, r.top()),
                       QPointF(r.left() + r.width() * c / 9, r.bottom()));
        for (int l = 1; l < 3; ++l)
            p.drawLine(QPointF(r.left(), r.top() + r.height() * l / 3),
                       QPointF(r.right(), r.top() + r.height() * l / 3));
        trait.setWidthF(2);
        p.setPen(trait);
        p.drawRect(r);
    }
    for (int i = 1; i <= 3; ++i) {
        if (!Coche_Visible[static_cast<std::size_t>(i + 3)]->isChecked()) continue;
        const QRectF r = enPixels(m_Logo[static_cast<std::size_t>(i - 1)]);
        const QString fichier = G_CheminRessources + Saisie[static_cast<std::size_t>(fn_ChampLogo(i, 4))]->text();
        if (fn_FichierExiste(fichier)) {
            const QImage image(fichier);
            // The picture is stretched to the frame, so a width and height out of proportion show
            // here as a distorted logo. If it is missing or cannot be read, only the frame
            // remains.
            if (!image.isNull()) p.drawImage(r, image);
        }
        QPen bord(k_Couleurs[i - 1]);
        bord.setStyle(Qt::DashDotLine);
        p.setPen(bord);
        p.drawRect(r);
    }
    // Cut lines across the sheet.
    p.setPen(fn_Pointillé(QColor(192, 192, 192)));
    // The cuts are kept in sheet units, so they are scaled here; slots holding -1 are skipped.
    for (int y : m_Coupe)
        if (y >= 0) p.drawLine(QPointF(0, y * k), QPointF(feuille.width(), y * k));
    // Dimension markers of grid 1.
    const QRectF g1 = enPixels(m_Grille[0]);
    p.setPen(fn_Pointillé(QColor(255, 0, 0)));
    // One line drops from the top edge of the sheet to the corner of the grid and the next runs in
    // from the left edge, so their lengths show Y and X.
    p.drawLine(QPointF(g1.left(), 0), QPointF(g1.left(), g1.top()));
    p.drawLine(QPointF(0, g1.top()), QPointF(g1.left(), g1.top()));
    QFont petite = font();
    petite.setPointSizeF(7.5);
    petite.setBold(true);
    p.setFont(petite);
    p.setPen(QColor(255, 0, 0));
    // Each letter stands about halfway along the distance it names; the small offsets centre it or
    // keep it clear of the line.
    p.drawText(QPointF(g1.left() + 3, g1.top() / 2 + 4), QStringLiteral("Y"));
    p.drawText(QPointF(g1.left() / 2 - 3, g1.top() - 3), QStringLiteral("X"));
    p.drawText(QPointF(g1.center().x() - 3, g1.top() - 3), QStringLiteral("L"));
    p.drawText(QPointF(g1.left() - 10, g1.center().y() + 4), QStringLiteral("H"));
    // The painter must let go of the pixmap before the label takes it.
    p.end();
    Picture1->setPixmap(image);
}

// ---- Printing from the editor (test sheets and the printer's area).

void Gabarit::Récupère_ZoneImprimable() {
    m_LargeurImprimable = G_Imprimante().fn_LargeurImprimable();
    m_HauteurImprimable = G_Imprimante().fn_HauteurImprimable();
    CalculeZoneImprimable();
    Actualiser_Page();
}

void Gabarit::Imprime_Marges() {
    Imprimante& imp = G_Imprimante();
    // Cancelling the setup prints nothing.
    if (!Choisis_Imprimante(this, QStringLiteral("Zone imprimable"), k_OptionsMiseEnPage,
                            [](Imprimante& i) { Imprime_CadreZoneImprimable(i); }))
        return;
    // Read after the setup and not before, since the operator may have chosen another printer or
    // paper there.
    m_LargeurImprimable = imp.fn_LargeurImprimable();
    m_HauteurImprimable = imp.fn_HauteurImprimable();
    Imprime_CadreZoneImprimable(imp);
    fn_TermineEtRegarde(imp, k_Titre);
    CalculeZoneImprimable();
    // imp is a reference to a printer object that outlives this method, so an orientation chosen
    // in the setup would otherwise stay for the next print.
    imp.Règle_Orientation(Orientation::Portrait);
    Actualiser_Page();
}

void Gabarit::Imprime_Essai() {
    Imprimante& imp = G_Imprimante();
    // Taken from the fields, so a template can be tried before it is saved, whereas
    // Lance_Impression goes by the file. The lambda below holds this state by reference and is
    // valid only while this method runs.
    const ÉtatGabarit é = fn_État();
    if (!Choisis_Imprimante(this, k_DocumentCarteEssai, k_OptionsMiseEnPage,
                            [&é](Imprimante& i) { Imprime_EssaiGabarit(i, é); }))
        return;
    Imprime_EssaiGabarit(imp, é);
    fn_TermineEtRegarde(imp, k_Titre);
    imp.Règle_Orientation(Orientation::Portrait);
}
