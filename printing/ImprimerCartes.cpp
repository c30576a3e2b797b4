/*
 * Lets the operator choose a card file, look at its cards one by one and print a range of them in
 * one of several sheet layouts. Choosing a file fills m_Chemin, m_Lignes and the number list,
 * whose current row drives the preview. A print button checks the range, then wraps the layout in
 * a function that takes a print surface, so that the setup preview and the real job draw with the
 * same code. Both go through the file again by its path, not through m_Lignes. m_EnCours (a job is
 * running) and m_Édition (the draw line is being typed) make the handlers refuse actions that
 * would clash.
 */
#include "printing/ImprimerCartes.h"

#include "cards/lecture.h"
#include "common/controles.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/routines.h"
#include "common/script.h"
#include "common/texte.h"
#include "printing/ouvertures.h"
#include "printing/suivi_impression.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Voir/Imprimer une série de cartes à partir d'un fichier");
const QString k_Terminée = QStringLiteral("Impression des cartes terminée");
// The two captions of btn_modifier_tirage: this one while the draw line is only shown, k_Ok while
// it is being typed.
const QString k_Modifier = QStringLiteral("Modifier ->");
const QString k_Ok = QStringLiteral("Ok ->");

// Light grey marks the cells before a card is shown; dark grey marks a cell without a number on
// the card shown, whose filled cells are white.
const QColor k_GrisClairÉcran(192, 192, 192);
const QColor k_GrisFoncéÉcran(128, 128, 128);

// The preview of a card: 9 columns of cells, the two text lines in the gaps between the rows.
constexpr int k_Case = 52, k_PasX = 56, k_HauteurCase = 46;
constexpr int k_HauteurLigneTexte = 28;
// Nine cells of 52 and the eight gaps of 4 between them: 9 * 56 - 4 = 500 pixels. The text width
// below is then 620.
constexpr int k_LargeurGrille = 9 * k_PasX - 4;
constexpr int k_LargeurBoutonTirage = 110;
// The width of the text under the preview: the grid and the button beside it.
constexpr int k_LargeurTexte = k_LargeurGrille + 120;

// A print button of the window: no default, disabled until a card file is chosen.
QPushButton* fn_BoutonImpression(QWidget* parent, const QString& nom, const QString& légende, const QString& bulle) {
    auto* b = fn_BoutonSansDéfaut(parent, nom, légende, bulle);
    b->setEnabled(false);
    // No caption is squeezed, whatever the desktop's font: as wide as its text needs, with room to spare.
    b->setMinimumSize(b->sizeHint().width() + 12, 32);
    return b;
}

}  // namespace

// The order matters: the Construis_ methods create the controls, Relie_Contrôles connects them and
// so needs their pointers set, and Ouvre comes last because it writes into them.
ImprimerCartes::ImprimerCartes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImprimerCartes"));
    setWindowTitle(k_Titre);
    setModal(true);

    // The card files on the left; on the right the card, the range and the layouts, top to bottom.
    QVBoxLayout* fichiers = Construis_Fichiers();
    QGridLayout* carte = Construis_Carte();
    QVBoxLayout* plage = Construis_Plage();
    QVBoxLayout* dispositions = Construis_Dispositions();
    Dessin = fn_Nommé(new QLabel(this), QStringLiteral("Dessin"), QStringLiteral("Logo"));
    Dessin->setScaledContents(true);
    Dessin->hide();

    auto* droite = new QVBoxLayout;
    droite->setSpacing(10);
    droite->addLayout(carte);
    droite->addSpacing(10);
    droite->addLayout(plage);
    droite->addSpacing(8);
    droite->addLayout(dispositions);
    auto* tout = new QHBoxLayout(this);
    tout->setContentsMargins(16, 8, 16, 16);
    tout->setSpacing(14);
    tout->addLayout(fichiers);
    tout->addLayout(droite);
    // The window follows the size its layout asks for and cannot be resized by hand.
    tout->setSizeConstraint(QLayout::SetFixedSize);

    Relie_Contrôles();
    Ouvre();
    // Computes the geometry now, so that the window has its final size before it is first shown.
    layout()->activate();
}

// The card files and the numbers of the chosen one.
QVBoxLayout* ImprimerCartes::Construis_Fichiers() {
    const QString titreFichiers = QStringLiteral("Sélectionnez le nom du fichier de cartes à imprimer");
    QLabel* étiquetteFichiers = fn_Consigne(this, QStringLiteral("Etiq_fichiers"), titreFichiers);
    Liste_fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_fichiers"), titreFichiers);
    Liste_fichiers->setFixedSize(290, 170);
    const QString titreNuméros = QStringLiteral("Cliquez sur le numéro de la carte à afficher");
    QLabel* étiquetteNuméros = fn_Consigne(this, QStringLiteral("Etiq_numéros"), titreNuméros);
    Liste_numéros = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_numéros"), titreNuméros);
    Liste_numéros->setFixedWidth(290);
    for (QLabel* e : {étiquetteFichiers, étiquetteNuméros}) e->setFixedWidth(290);

    auto* fichiers = new QVBoxLayout;
    fichiers->addWidget(étiquetteFichiers);
    fichiers->addWidget(Liste_fichiers);
    fichiers->addSpacing(6);
    fichiers->addWidget(étiquetteNuméros);
    // The stretch of 1 gives the number list all the height left in the column, down to the bottom
    // of the right-hand side.
    fichiers->addWidget(Liste_numéros, 1);
    return fichiers;
}

// The preview of a card as printed: each cell in its column and row, the association label in the gap
// between rows 1 and 2, the draw line between rows 2 and 3 with its button beside it.
QGridLayout* ImprimerCartes::Construis_Carte() {
    auto* carte = new QGridLayout;
    carte->setHorizontalSpacing(k_PasX - k_Case);
    carte->setVerticalSpacing(0);
    QFont policeCase(QStringLiteral("MS Sans Serif"));
    policeCase.setPointSize(18);
    policeCase.setBold(true);
    for (int k = 1; k <= k_NbCases; ++k) {
        const int colonne = fn_ColonneDeCase(k) - 1, rangée = 2 * (fn_LigneDeCase(k) - 1);
        // A reference to the array slot, so that the assignment below stores the new label in
        // t_case; cell k sits at index k - 1. Etiqu_case is filled the same way.
        QLabel*& boîte = t_case[k - 1];
        boîte = fn_Nommé(new QLabel(this), QStringLiteral("t_case_%1").arg(k), QStringLiteral("Case %1").arg(k));
        boîte->setFixedSize(k_Case, k_HauteurCase);
        boîte->setFrameShape(QFrame::Box);
        Règle_Fond(boîte, k_GrisClairÉcran);
        QLabel*& étiquette = Etiqu_case[k - 1];
        étiquette = fn_Nommé(new QLabel(this), QStringLiteral("Etiqu_case_%1").arg(k),
                             QStringLiteral("Nombre de la case %1").arg(k));
        // Two pixels smaller than the box and centred in the same grid cell, so the frame of the
        // box stays visible around the number.
        étiquette->setFixedSize(k_Case - 2, k_HauteurCase - 2);
        étiquette->setAlignment(Qt::AlignCenter);
        étiquette->setFont(policeCase);
        carte->addWidget(boîte, rangée, colonne);
        carte->addWidget(étiquette, rangée, colonne, Qt::AlignCenter);
    }
    for (int rangée : {1, 3}) carte->setRowMinimumHeight(rangée, k_HauteurLigneTexte);

    etiqu_référence = fn_Étiquette(this, QStringLiteral("etiqu_référence"), k_LibelléParDéfaut);
    // Named as the association printed on the cards, then what the card shows of it.
    fn_Nommé(etiqu_référence, QStringLiteral("etiqu_référence"), QStringLiteral("Nom de l'association"));
    Affiche(etiqu_référence, k_LibelléParDéfaut);
    etiqu_tirage = fn_Étiquette(this, QStringLiteral("etiqu_tirage"), k_LigneTirageParDéfaut);
    for (QLabel* ligne : {etiqu_référence, etiqu_tirage}) {
        ligne->setAlignment(Qt::AlignCenter);
        // A long line is cut at the card's edges, as on paper; it never widens the card.
        ligne->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    // Sets a usable line at once; Ouvre replaces it only when the association file holds one.
    Règle_LigneTirage(k_LigneTirageParDéfaut);
    Saisie_tirage = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_tirage"), QStringLiteral("Ligne de tirage"));
    Saisie_tirage->setFixedHeight(26);
    Saisie_tirage->hide();
    btn_modifier_tirage = fn_Nommé(new QPushButton(k_Modifier, this), QStringLiteral("btn_modifier_tirage"),
                                   QStringLiteral("Modifier la ligne de tirage"));
    btn_modifier_tirage->setToolTip(QStringLiteral("Modifier le libellé de cette ligne. N'oubliez pas le # !"));
    btn_modifier_tirage->setAutoDefault(false);
    btn_modifier_tirage->setMinimumSize(std::max(k_LargeurBoutonTirage, btn_modifier_tirage->sizeHint().width()), 28);
    carte->addWidget(etiqu_référence, 1, 0, 1, 9);
    carte->addWidget(etiqu_tirage, 3, 0, 1, 9);
    // Shares the grid cell of etiqu_tirage and stays hidden until Modifie_Tirage shows it over the
    // label, so the card does not move when editing starts.
    carte->addWidget(Saisie_tirage, 3, 0, 1, 9);
    // The tenth column, right of the cells: 620 - 500 - 4 = 116 pixels, the 4 being the grid's own
    // spacing before it. With that spacing, the card and its button are as wide as the texts
    // below.
    carte->setColumnMinimumWidth(9, k_LargeurTexte - k_LargeurGrille - (k_PasX - k_Case));
    carte->addWidget(btn_modifier_tirage, 3, 9, Qt::AlignRight);
    return carte;
}

// The explanation, then the range to print and the card being printed.
QVBoxLayout* ImprimerCartes::Construis_Plage() {
    QLabel* explication = fn_Consigne(
        this, QStringLiteral("Etiq_explication"),
        QStringLiteral("Deux, trois ou six cartes sont imprimées par feuille ; indiquez ci-dessous la plage des "
                       "numéros à imprimer sur les cartes (le symbole # de la deuxième ligne sera remplacé par un "
                       "numéro de carte). Vous pouvez aussi modifier les indications figurant sur les deux lignes "
                       "placées entre les numéros."));
    explication->setMinimumWidth(k_LargeurTexte);
    QLabel* titrePlage = fn_Étiquette(this, QStringLiteral("Etiq_plage"), QStringLiteral("Plage de cartes à imprimer"));
    titrePlage->setFont(fn_Gras(titrePlage));
    QLabel* première = fn_Étiquette(this, QStringLiteral("Etiq_première"), QStringLiteral("Première : "));
    Saisie_Première = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_Première"), QStringLiteral("Première"));
    QLabel* dernière = fn_Étiquette(this, QStringLiteral("Etiq_dernière"), QStringLiteral("Dernière : "));
    Saisie_Dernière = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_Dernière"), QStringLiteral("Dernière"));
    for (QLineEdit* s : {Saisie_Première, Saisie_Dernière}) {
        // Four characters at most, so no bound typed here goes above 9999.
        s->setMaxLength(4);
        s->setAlignment(Qt::AlignCenter);
        // As tall as the desktop's font needs.
        s->setFixedWidth(70);
    }
    etiqu_courant = fn_Nommé(new QLabel(this), QStringLiteral("etiqu_courant"), QStringLiteral("Carte imprimée"));
    Règle_Texte(etiqu_courant, Qt::red);
    QFont grand = fn_Gras(etiqu_courant);
    grand.setPointSizeF(grand.pointSizeF() * 2);
    etiqu_courant->setFont(grand);
    // A fixed size keeps the row from shifting as the card number shown changes during a job.
    etiqu_courant->setFixedSize(240, 40);
    Btn_Arrêter = fn_BoutonArrêt(this);

    auto* plage = new QVBoxLayout;
    plage->addWidget(explication);
    plage->addSpacing(6);
    plage->addWidget(titrePlage);
    auto* bornes = new QHBoxLayout;
    bornes->addWidget(première);
    bornes->addWidget(Saisie_Première);
    bornes->addSpacing(24);
    bornes->addWidget(dernière);
    bornes->addWidget(Saisie_Dernière);
    bornes->addSpacing(48);
    bornes->addWidget(etiqu_courant);
    bornes->addWidget(Btn_Arrêter);
    bornes->addStretch();
    plage->addLayout(bornes);
    return plage;
}

// The six ways to print, the recommended two at the right end of the row, and the advice for six-card
// strips.
QVBoxLayout* ImprimerCartes::Construis_Dispositions() {
    QLabel* titre =
        fn_Étiquette(this, QStringLiteral("Etiq_imprimer"), QStringLiteral("Imprimer (nombre de cartes par page) :"));
    const QString compatibilité = QStringLiteral("Utilisez plutôt Personnalisé");
    btn_imprimer_large =
        fn_BoutonImpression(this, QStringLiteral("btn_imprimer_large"), QStringLiteral("&2 cartes"), compatibilité);
    Btn_Imprimer =
        fn_BoutonImpression(this, QStringLiteral("Btn_Imprimer"), QStringLiteral("&3 cartes"), compatibilité);
    btn_Imprimer3Grandes =
        fn_BoutonImpression(this, QStringLiteral("btn_Imprimer3Grandes"), QStringLiteral("3 grandes"), compatibilité);
    btn_imprimer6 = fn_BoutonImpression(this, QStringLiteral("btn_imprimer6"), QStringLiteral("&6 cartes"),
                                        QStringLiteral("Pour les bandes de six cartes"));
    Btn_DeuxColonnes = fn_BoutonImpression(this, QStringLiteral("Btn_DeuxColonnes"), QStringLiteral("Multiple"), {});
    btn_Personnaliser = fn_BoutonImpression(this, QStringLiteral("btn_Personnaliser"), QStringLiteral("&Personnalisé"),
                                            QStringLiteral("Utiliser un modèle ou en créer un"));
    btn_Personnaliser->setFont(fn_Gras(btn_Personnaliser));
    // The widths here are floors: a button that fn_BoutonImpression already made wider for its
    // caption keeps its width.
    for (QPushButton* b : {btn_imprimer_large, Btn_Imprimer, btn_Imprimer3Grandes, btn_imprimer6})
        b->setMinimumWidth(std::max(92, b->minimumWidth()));
    Btn_DeuxColonnes->setMinimumWidth(std::max(100, Btn_DeuxColonnes->minimumWidth()));
    // Measured again from the size hint, because the bold font was set after fn_BoutonImpression
    // had sized the button for the ordinary one.
    btn_Personnaliser->setMinimumWidth(std::max(110, btn_Personnaliser->sizeHint().width() + 12));
    QLabel* conseil = fn_Consigne(
        this, QStringLiteral("Etiq_conseil"),
        QStringLiteral(
            "Attention : si vous avez choisi l'option « Bandes de six cartes » et que vous imprimez les cartes "
            "pour les grouper par six, pensez que la première du groupe a un numéro impair (imprimez de "
            "121 à 126 par exemple, et non pas de 120 à 126  - ce qui ferait d'ailleurs 7 cartes !!!). "
            "Choisissez un (multiple de six) + 1 comme point de départ."));
    conseil->setMinimumWidth(k_LargeurTexte);
    Règle_Texte(conseil, Qt::red);

    auto* dispositions = new QVBoxLayout;
    dispositions->addWidget(titre);
    // fn_Rangée hands back the row it has added, so the two recommended buttons can follow on the
    // same line after a small gap.
    auto* boutons = fn_Rangée(dispositions, {btn_imprimer_large, Btn_Imprimer, btn_Imprimer3Grandes, btn_imprimer6});
    boutons->setSpacing(6);
    boutons->addSpacing(8);
    boutons->addWidget(Btn_DeuxColonnes);
    boutons->addWidget(btn_Personnaliser);
    dispositions->addSpacing(8);
    dispositions->addWidget(conseil);
    return dispositions;
}

// What each control does.
void ImprimerCartes::Relie_Contrôles() {
    // The mouse and the keyboard lead to the same handler. The number list below reacts to its
    // current row instead, so arrow keys and the setCurrentRow call in Choisis_Fichier also
    // refresh the preview.
    connect(Liste_fichiers, &QListWidget::itemClicked, this, [this](QListWidgetItem* é) { Choisis_Fichier(é); });
    Choisis_AuClavier(Liste_fichiers, [this](QListWidgetItem* é) { Choisis_Fichier(é); });
    connect(Liste_numéros, &QListWidget::currentRowChanged, this, [this](int ligne) { Montre_Carte(ligne); });
    connect(btn_modifier_tirage, &QPushButton::clicked, this, [this] { Modifie_Tirage(); });
    // textEdited is emitted for typing only, not for setText: the bounds written by
    // Choisis_Fichier and fn_PlageValide do not come back through Vérifie_Borne.
    connect(Saisie_Première, &QLineEdit::textEdited, this, [this] { Vérifie_Borne(Saisie_Première); });
    connect(Saisie_Dernière, &QLineEdit::textEdited, this, [this] { Vérifie_Borne(Saisie_Dernière); });
    connect(btn_imprimer_large, &QPushButton::clicked, this,
            [this] { Imprime_Disposition(DispositionFeuille::DeuxCartes); });
    connect(Btn_Imprimer, &QPushButton::clicked, this,
            [this] { Imprime_Disposition(DispositionFeuille::TroisCartes); });
    connect(btn_Imprimer3Grandes, &QPushButton::clicked, this,
            [this] { Imprime_Disposition(DispositionFeuille::TroisGrandes); });
    connect(btn_imprimer6, &QPushButton::clicked, this, [this] { Imprime_Disposition(DispositionFeuille::SixCartes); });
    connect(Btn_DeuxColonnes, &QPushButton::clicked, this, [this] { Ouvre_DeuxColonnes(*this); });
    connect(btn_Personnaliser, &QPushButton::clicked, this, [this] { Ouvre_Gabarit(*this); });
    // Only raises a flag. The running job reads it through the function that Imprime_Cartes passes
    // to fn_ParcoursCartes.
    connect(Btn_Arrêter, &QPushButton::clicked, this, [this] { m_Arrêt = true; });
}

// Opening: the association label, the stored draw line, the card files.
void ImprimerCartes::Ouvre() {
    Affiche(etiqu_référence, fn_LibelléAssociation());
    const QString ligne = fn_LisCléFichier(QStringLiteral("[LIBELLE]"), fn_FichierAssociation());
    // With no stored line, the default set by Construis_Carte stays.
    if (!ligne.isEmpty()) Règle_LigneTirage(ligne);
    // The list holds bare file names in name order. Choisis_Fichier puts G_CheminCartons straight
    // in front of them with no separator, so that path must end with one.
    Liste_fichiers->addItems(QDir(G_CheminCartons).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name));
}

// The label on screen is itself the store of the association's name; there is no separate member
// for it.
QString ImprimerCartes::fn_Libellé() const { return etiqu_référence->text(); }

QString ImprimerCartes::fn_LigneTirage() const { return m_LigneTirage; }

// m_LigneTirage keeps the line with its # sign, for printing and for the next edit, while the
// label shows it as card number 1 would carry it. The :: is needed to reach the free function,
// since the method of the same name would hide it.
void ImprimerCartes::Règle_LigneTirage(const QString& ligne) {
    m_LigneTirage = ligne;
    etiqu_tirage->setText(::fn_LigneTirage(ligne, 1));
    etiqu_tirage->setAccessibleName(etiqu_tirage->text());
}

// Escape and the window's close button both arrive here. The accept call that ends a successful
// job does not, so this test never holds it back.
void ImprimerCartes::reject() {
    // Closing waits for the end of a job.
    if (!m_EnCours) QDialog::reject();
}

void ImprimerCartes::Règle_BoutonsImpression(bool actifs) {
    for (QPushButton* b :
         {btn_imprimer_large, Btn_Imprimer, btn_Imprimer3Grandes, btn_imprimer6, Btn_DeuxColonnes, btn_Personnaliser})
        b->setEnabled(actifs);
}

void ImprimerCartes::Choisis_Fichier(QListWidgetItem* élément) {
    // Refused during a job, which reads m_Chemin and m_SansFautives, and while the draw line is
    // being edited, because the end of this method would switch the print buttons back on.
    if (!élément || m_EnCours || m_Édition) return;
    const QString chemin = G_CheminCartons + élément->text();
    // The whole file is checked now, so that a job never stops half way on a broken line.
    bool sansFautives = false;
    const auto lues = fn_CartesÀImprimer(chemin, k_Titre, &sansFautives);
    // A file that is refused leaves the former choice whole: path, lines, list and buttons have
    // not been touched yet.
    if (!lues) return;
    const QStringList& cartes = *lues;
    // Kept for later: the preview and the job pass it to fn_ParcoursCartes, so both go through the
    // file on the same terms as this check.
    m_SansFautives = sansFautives;
    Liste_fichiers->setEnabled(false);
    CurseurAttente attente;
    m_Chemin = chemin;
    m_Lignes = cartes;
    // Silences currentRowChanged while the list is emptied and refilled, so Montre_Carte is not
    // called for rows in between.
    Liste_numéros->blockSignals(true);
    Liste_numéros->clear();
    const QStringList numéros = fn_NumérosCartes(cartes);
    Liste_numéros->addItems(numéros);
    Liste_numéros->blockSignals(false);
    for (int k = 0; k < k_NbCases; ++k) {
        Règle_Fond(t_case[k], k_GrisClairÉcran);
        Etiqu_case[k]->clear();
    }
    // first() and last() need at least one number in the list. The range starts out as the whole
    // file.
    Saisie_Première->setText(QString::number(fn_ValeurNumérique(numéros.first())));
    Saisie_Dernière->setText(QString::number(fn_ValeurNumérique(numéros.last())));
    // The cleared list has no current row, so moving to row 0 is a change: it emits the signal,
    // now unblocked, and Montre_Carte draws the first card.
    Liste_numéros->setCurrentRow(0);
    Règle_BoutonsImpression(true);
}

// The row of Liste_numéros serves directly as the index in m_Lignes, so the two must keep the same
// order. The test also covers -1, which Qt sends when no row is current.
void ImprimerCartes::Montre_Carte(int ligne) {
    if (ligne < 0 || ligne >= m_Lignes.size()) return;
    const QString& texte = m_Lignes[ligne];
    for (int k = 1; k <= k_NbCases; ++k) {
        const QString cellule = fn_TexteCase(texte, k).toString();
        if (fn_ValeurNumérique(cellule) != 0) {
            Règle_Fond(t_case[k - 1], Qt::white);
            Etiqu_case[k - 1]->setText(cellule);
            // The box and the number are siblings in one grid cell; raising the number keeps the
            // white background of the box from covering it.
            Etiqu_case[k - 1]->raise();
        } else {
            Règle_Fond(t_case[k - 1], k_GrisFoncéÉcran);
            Etiqu_case[k - 1]->clear();
        }
    }
}

// One bad field is enough to switch the buttons off, but switching them on needs a chosen file, no
// edit in progress and both fields valid. If both are bad, correcting one leaves the buttons off
// until the other is corrected too.
void ImprimerCartes::Vérifie_Borne(const QLineEdit* saisie) {
    if (!fn_BorneNumérique(saisie->text())) {
        Règle_BoutonsImpression(false);
        QApplication::beep();
    } else if (!m_Chemin.isEmpty() && !m_Édition && fn_BorneNumérique(Saisie_Première->text()) &&
               fn_BorneNumérique(Saisie_Dernière->text())) {
        Règle_BoutonsImpression(true);
    }
}

// Compares the range typed with the first and last numbers of the list. fn_AjustePlage may change
// the two texts, which are then shown in the fields even when the range is refused, so the
// operator sees what was judged.
bool ImprimerCartes::fn_PlageValide() {
    if (Liste_numéros->count() == 0) return false;
    QString première = Saisie_Première->text(), dernière = Saisie_Dernière->text();
    const bool valide =
        fn_AjustePlage(fn_ValeurNumérique(Liste_numéros->item(0)->text()),
                       fn_ValeurNumérique(Liste_numéros->item(Liste_numéros->count() - 1)->text()), première, dernière);
    // Written only when different, since setText would move the cursor and drop the selection for
    // nothing.
    if (première != Saisie_Première->text()) Saisie_Première->setText(première);
    if (dernière != Saisie_Dernière->text()) Saisie_Dernière->setText(dernière);
    if (!valide) fn_Message(k_Titre, k_MessagePlageInversée, Icône::Avertissement);
    return valide;
}

// One button, two steps: the first click opens the edit box, the next one checks and saves the
// line. Until that succeeds, m_Édition stays true and each click tries again.
void ImprimerCartes::Modifie_Tirage() {
    if (m_EnCours) return;
    if (!m_Édition) {
        m_Édition = true;
        Liste_fichiers->setEnabled(false);
        Règle_BoutonsImpression(false);
        // Takes the line with its # sign, not the label's text, where the sign has already become
        // a number.
        Saisie_tirage->setText(m_LigneTirage);
        Saisie_tirage->show();
        btn_modifier_tirage->setText(k_Ok);
        Saisie_tirage->setFocus();
        return;
    }
    // A line pasted from several lines stays one line of the association file.
    const QString saisi =
        Saisie_tirage->text().replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
    if (!saisi.contains(u'#')) {
        fn_Message(
            k_Titre,
            QStringLiteral("Attention, vous avez oublié le signe # qui permet de donner un numéro à chaque carte"),
            Icône::Avertissement);
        return;
    }
    QString erreur;
    // Saving comes before any change of state, so a failure leaves the window in edit mode with
    // the old line still in force. The file receives the line without its outer spaces;
    // m_LigneTirage keeps them.
    if (!Enregistre_Association(QString(), saisi.trimmed(), &erreur)) {
        // The line typed stays in the box: the operator may try again.
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    m_Édition = false;
    Liste_fichiers->setEnabled(true);
    Règle_LigneTirage(saisi);
    Saisie_tirage->hide();
    btn_modifier_tirage->setText(k_Modifier);
    // Without a chosen file there is nothing to print, so the buttons wait for Choisis_Fichier.
    if (!m_Chemin.isEmpty()) Règle_BoutonsImpression(true);
}

std::pair<int, int> ImprimerCartes::fn_Bornes() const {
    return {fn_ValeurNumérique(Saisie_Première->text()), fn_ValeurNumérique(Saisie_Dernière->text())};
}

// The function returned may run later, so it holds copies of the path, bounds and layout rather
// than the window itself; bounds edited afterwards do not alter a preview already made. Calling
// miseEnPage inside it gives each drawing a fresh layout for its own surface. The two empty
// arguments stand where the job passes its progress and stop functions.
DessinAperçu ImprimerCartes::fn_Aperçu(const MiseEnPage& miseEnPage) const {
    const QString chemin = m_Chemin;
    const std::pair<int, int> bornes = fn_Bornes();
    const bool sansFautives = m_SansFautives;
    return [chemin, bornes, miseEnPage, sansFautives](Imprimante& surface) {
        fn_ParcoursCartes(
            chemin, [bornes] { return bornes; }, {}, miseEnPage(surface), {}, sansFautives);
    };
}

// True only when the job went to its end, in which case the window is closed too. After false the
// window stays open with its choices, ready for another try.
bool ImprimerCartes::Imprime_Cartes(const MiseEnPage& miseEnPage) {
    // Every control waits for the end of the job, but the one that stops it.
    TravailEnCours travail(fn_ContrôlesDe(this, {etiqu_courant, Btn_Arrêter}), m_EnCours, etiqu_courant,
                           fn_TexteNuméro);
    const ArrêtImpression arrêt(Btn_Arrêter, m_Arrêt);
    Imprimante& imprimante = G_Imprimante();
    // Unlike the preview, the job reads the bounds from the fields through this window, which
    // outlives the call. The other functions report the card number reached and tell whether a
    // stop was asked for.
    const ParcoursCartes parcours = fn_ParcoursCartes(
        m_Chemin, [this] { return fn_Bornes(); }, [&](int numéro) { travail.Avance(numéro); }, miseEnPage(imprimante),
        [this] { return m_Arrêt; }, m_SansFautives);
    travail.MontreDernière();
    // A card file that changed since it was chosen gives the whole job up: nothing is printed.
    const bool terminé = fn_FinitImpression(imprimante, parcours, k_Titre, m_Arrêt, etiqu_courant);
    // Called here rather than left to the destruction of travail, which would come only after the
    // message below had been closed.
    travail.Termine();
    if (!terminé) return false;
    fn_Message(k_Titre, k_Terminée, Icône::Information);
    accept();
    return true;
}

void ImprimerCartes::Imprime_Disposition(DispositionFeuille disposition) {
    // fn_PlageValide comes last because it may rewrite the fields and show a message; it is not
    // reached during a job or without a file.
    if (m_EnCours || m_Chemin.isEmpty() || !fn_PlageValide()) return;
    if (disposition != DispositionFeuille::SixCartes &&
        fn_Message(k_Titre,
                   QStringLiteral("Cette option est conservée pour assurer la compatibilité avec les anciennes "
                                  "versions du logiciel") +
                       CRLF + QStringLiteral("Utilisez plutôt le bouton 'Personnalisé'") + CRLF +
                       QStringLiteral("Voulez-vous continuer ?"),
                   Icône::Information, Boutons::OuiNon) != Réponse::Oui)
        return;
    // Copied out of the window now, so the layout does not depend on the controls when it runs.
    const QString libellé = fn_Libellé(), ligneTirage = fn_LigneTirage();
    // Works in two stages: given a surface, it creates one sheet and returns the function that
    // prints a card on it. The shared pointer lets every copy of that function use the same sheet,
    // which must last from card to card. The surface is held by reference and must outlive the
    // drawing.
    const MiseEnPage miseEnPage = [disposition, libellé, ligneTirage](Imprimante& surface) -> DessinCarte {
        auto feuille = std::make_shared<FeuilleCartes>(surface, disposition, libellé, ligneTirage);
        return [feuille](const Carton& carton) { feuille->Imprime(carton); };
    };
    Imprimante& imprimante = G_Imprimante();
    imprimante.Règle_Document(k_DocumentCartes);  // also for the layouts printed without the setup step
    const bool paysage = disposition == DispositionFeuille::SixCartes;
    // Set before Choisis_Imprimante, so that the setup step and its preview already find the sheet
    // in landscape.
    if (paysage) imprimante.Règle_Orientation(Orientation::Paysage);
    // The two-card and three-card layouts go straight to printing. The || stops there for them, so
    // only the three large cards and the six cards open the setup step, where a refusal gives up
    // the job.
    const bool choisie = disposition == DispositionFeuille::DeuxCartes ||
                         disposition == DispositionFeuille::TroisCartes ||
                         Choisis_Imprimante(this, k_DocumentCartes, k_OptionsMiseEnPage, fn_Aperçu(miseEnPage));
    if (choisie) Imprime_Cartes(miseEnPage);
    // Reached after a finished, stopped or cancelled job alike, so landscape does not carry over
    // to the next document. It sets portrait outright rather than restoring an earlier value.
    if (paysage) imprimante.Règle_Orientation(Orientation::Portrait);
}
