/*
 * Builds a fixed-size modal window that reads a delimited text file, lets the operator line its
 * fields up with the player's, and adds the resulting players to a registry held in memory.
 * Opening a file fills the preview, ticks the detected separators and lists the fields of the
 * first record; the arrows reorder that list, and the import reads the mapping from its first four
 * rows. The players file is written only when the window is saved and closed. The path in
 * m_Fichier ties these steps together: while it is empty, reloading the fields and importing do
 * nothing.
 */
#include "presale/Importer_Joueurs.h"

#include "common/controles.h"
#include "common/dialogues.h"
#include "common/installation.h"
#include "common/lanceur.h"
#include "common/messages.h"
#include "common/texte.h"
#include "presale/fenetres.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Importation des joueurs depuis un fichier texte CSV");
constexpr int k_RangéesChamps = 10;  // the rows the field list shows
constexpr int k_LargeurFichier = 300;  // the column of the file
constexpr int k_LargeurChamps = 420;  // the column of the separators and the fields
constexpr int k_LargeurJoueurs = 270;  // the column of the players
// Serves twice: between the three columns of the window, and between the three separator boxes in
// their row.
constexpr int k_EntreColonnes = 18;
constexpr int k_Espacement = 6;  // between the controls of a column

// Used both for the number of lines copied into the preview and for the lowest height of that
// list, so the two stay in step.
constexpr int k_LignesAperçu = 12;
constexpr int k_LignesJoueurs = 26;  // the players the list shows without scrolling

// The height of a list that shows `lignes` lines of its font.
int fn_HauteurListe(const QListWidget* liste, int lignes) {
    // Text lines plus the frame above and below, with 4 pixels to spare. With a line spacing of 16
    // and a frame of 1, 12 lines give 192 + 2 + 4 = 198 pixels.
    return liste->fontMetrics().lineSpacing() * lignes + 2 * liste->frameWidth() + 4;
}

}  // namespace

// The three Construis_ calls create the widgets that the connections and the opening steps use, so
// they come first. The players are loaded last, once there is a list to show them in.
Importer_Joueurs::Importer_Joueurs(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Importer_Joueurs"));
    setWindowTitle(k_Titre);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Three columns, read from left to right: the file, its fields, the players.
    auto* colonnes = new QHBoxLayout(this);
    colonnes->setContentsMargins(16, 16, 16, 16);
    colonnes->addLayout(Construis_Fichier());
    colonnes->addSpacing(k_EntreColonnes);
    colonnes->addLayout(Construis_Champs());
    colonnes->addSpacing(k_EntreColonnes);
    colonnes->addLayout(Construis_Joueurs());
    // The wrapped labels make the height depend on the width, so the width is settled first and
    // the height asked for that width. heightForWidth gives -1 when the layout has no such
    // dependence; the maximum then falls back on the plain size hint.
    const int largeur = sizeHint().width();
    setFixedSize(largeur, std::max(sizeHint().height(), heightForWidth(largeur)));

    // These boxes are wired to clicked, which a setChecked call does not emit. Ouvre_Fichier can
    // therefore set the three of them in turn without reloading the fields each time, and then
    // calls Charge_Entêtes once itself.
    connect(Btn_ChoisirFichier, &QPushButton::clicked, this, &Importer_Joueurs::Choisis_Fichier);
    for (QCheckBox* c : {Coche_Tabulation, Coche_Virgule, Coche_PointVirgule})
        connect(c, &QCheckBox::clicked, this, &Importer_Joueurs::Charge_Entêtes);
    // A click makes the row current before it selects it: the buttons follow the selection too.
    connect(Liste_champs, &QListWidget::currentRowChanged, this, &Importer_Joueurs::Teste_Boutons);
    connect(Liste_champs, &QListWidget::itemSelectionChanged, this, &Importer_Joueurs::Teste_Boutons);
    connect(Btn_MonterChamp, &QPushButton::clicked, this, &Importer_Joueurs::Monte);
    connect(Btn_DescendreChamp, &QPushButton::clicked, this, &Importer_Joueurs::Descends);
    connect(Btn_Importer, &QPushButton::clicked, this, &Importer_Joueurs::Importe);
    connect(Btn_Quitter, &QPushButton::clicked, this, &Importer_Joueurs::Enregistre_EtFerme);

    // Opening: the players, then the players' folder.
    m_Registre.charge_joueurs();
    // The failure is remembered for the whole life of the window: Enregistre_EtFerme looks at it
    // before writing, since the registry then does not hold what is on disk.
    m_JoueursIllisibles = !m_Registre.fn_ErreurLecture().isEmpty();
    if (m_JoueursIllisibles) fn_Message(k_Titre, m_Registre.fn_ErreurLecture(), Icône::Erreur);
    Remplis_Joueurs();
    Teste_Boutons();
    Btn_ChoisirFichier->setFocus();
    Centre_SurÉcran(this);
}

// The file, chosen in the desktop's file dialog, and its first lines.
QVBoxLayout* Importer_Joueurs::Construis_Fichier() {
    auto* titre = fn_ÉtiquetteRepliée(this, QStringLiteral("Etiq_Fichier"),
                                      QStringLiteral("Le fichier des membres à importer (texte ou CSV, enregistré "
                                                     "par un tableur ou un carnet d'adresses) :"),
                                      k_LargeurFichier);
    Btn_ChoisirFichier =
        fn_BoutonSansDéfaut(this, QStringLiteral("Btn_ChoisirFichier"), QStringLiteral("&Choisir le fichier..."),
                            QStringLiteral("Ouvre la fenêtre de choix d'un fichier, à partir de votre "
                                           "dossier personnel"));
    Btn_ChoisirFichier->setMinimumHeight(34);
    etiqu_fichier = fn_ÉtiquetteRepliée(this, QStringLiteral("etiqu_fichier"), QStringLiteral("Aucun fichier choisi"),
                                        k_LargeurFichier);
    // A screen reader reads what the label shows, after its role.
    fn_Nommé(etiqu_fichier, QStringLiteral("etiqu_fichier"), QStringLiteral("Fichier choisi"));
    Affiche(etiqu_fichier, etiqu_fichier->text());
    etiqu_fichier->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for a path of three lines, so that the list below keeps its place once the file is chosen.
    etiqu_fichier->setMinimumHeight(etiqu_fichier->fontMetrics().lineSpacing() * 3);
    etiqu_fichier->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* aperçu = fn_Étiquette(this, QStringLiteral("Etiq_Aperçu"), QStringLiteral("Début du fichier :"));
    Liste_aperçu = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_aperçu"), QStringLiteral("Début du fichier"));
    // A fixed-width font keeps characters of successive lines under one another, which makes the
    // separators and columns easier to spot.
    Liste_aperçu->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Liste_aperçu->setFixedWidth(k_LargeurFichier);
    Liste_aperçu->setMinimumHeight(fn_HauteurListe(Liste_aperçu, k_LignesAperçu));

    // The layout has no parent here; it gets one when the constructor adds it to the row of
    // columns. The widgets themselves already belong to the dialog.
    auto* colonne = new QVBoxLayout;
    colonne->setSpacing(k_Espacement);
    colonne->addWidget(titre);
    colonne->addWidget(Btn_ChoisirFichier);
    colonne->addWidget(etiqu_fichier);
    colonne->addWidget(aperçu);
    // The stretch of 1 gives the preview the spare height of the column, so the controls above it
    // keep their natural size.
    colonne->addWidget(Liste_aperçu, 1);
    return colonne;
}

// The separators, then the fields of the file's first line lined up against the player's, and the import.
QVBoxLayout* Importer_Joueurs::Construis_Champs() {
    auto* séparateurs = fn_ÉtiquetteRepliée(this, QStringLiteral("Etiq_Séparateurs"),
                                            QStringLiteral("Reconnaît les fichiers textes TXT ou CSV délimités par :"),
                                            k_LargeurChamps);
    // The tabulation is only the starting choice: Ouvre_Fichier replaces the three ticks with what
    // it detects in the file.
    Coche_Tabulation = fn_Coche(this, QStringLiteral("Coche_Tabulation"), QStringLiteral("Tabulation"), true);
    Coche_Virgule = fn_Coche(this, QStringLiteral("Coche_Virgule"), QStringLiteral("Virgule"), false);
    Coche_PointVirgule = fn_Coche(this, QStringLiteral("Coche_PointVirgule"), QStringLiteral("Point-virgule"), false);
    auto* coches = new QHBoxLayout;
    coches->setSpacing(k_EntreColonnes);
    for (QCheckBox* c : {Coche_Tabulation, Coche_Virgule, Coche_PointVirgule}) coches->addWidget(c);
    coches->addStretch();
    auto* mode = fn_ÉtiquetteRepliée(this, QStringLiteral("Etiq_Mode"),
                                     QStringLiteral("Mettez les champs en face des libellés à l'aide des flèches et "
                                                    "cochez les lignes disponibles avant de lancer l'importation"),
                                     k_LargeurChamps);

    auto* colonne = new QVBoxLayout;
    colonne->setSpacing(k_Espacement);
    colonne->addWidget(séparateurs);
    colonne->addLayout(coches);
    colonne->addSpacing(12);
    colonne->addWidget(mode);
    colonne->addSpacing(12);
    colonne->addLayout(Construis_Correspondance());
    colonne->addStretch();
    return colonne;
}

// The mapping: rows 1 to 4 of the field list face the player's fields, the rest is not imported. The
// labels keep the height of a row, so that each one stays in front of its row; the arrows move the rows.
QGridLayout* Importer_Joueurs::Construis_Correspondance() {
    // The steps below depend on their order: the labels get their bold font before they are
    // measured, the measures fix the row height and label width, and only then are the list, the
    // wrapped label and the fixed sizes built from them.
    Etiq_Nom = fn_Étiquette(this, QStringLiteral("Etiq_Nom"), QStringLiteral("Nom (et prénom)"));
    Etiq_Nom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont gras = Etiq_Nom->font();
    gras.setBold(true);
    Etiq_Nom->setFont(gras);
    Coche_Rue = fn_Coche(this, QStringLiteral("Coche_Rue"), QStringLiteral("Rue"), true);
    Coche_CodePostal = fn_Coche(this, QStringLiteral("Coche_CodePostal"), QStringLiteral("Code Postal"), true);
    Coche_Ville = fn_Coche(this, QStringLiteral("Coche_Ville"), QStringLiteral("Ville"), true);
    for (QCheckBox* c : {Coche_Rue, Coche_CodePostal, Coche_Ville}) {
        c->setFont(gras);
        c->setLayoutDirection(Qt::RightToLeft);  // the box on the right of its text
    }
    Liste_champs = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_champs"), QStringLiteral("Champs du fichier"));
    Liste_champs->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Each label whole, and a row as high as the highest of them or of the list's text.
    m_HauteurRangée = std::max(24, Liste_champs->fontMetrics().height() + 6);
    for (QWidget* l : std::initializer_list<QWidget*>{Etiq_Nom, Coche_Rue, Coche_CodePostal, Coche_Ville}) {
        m_HauteurRangée = std::max(m_HauteurRangée, l->sizeHint().height());
        m_LargeurLibellés = std::max(m_LargeurLibellés, l->sizeHint().width());
    }
    // Created after the loop because it wraps at the common label width, which is not known
    // before.
    Etiq_Suite = fn_ÉtiquetteRepliée(this, QStringLiteral("Etiq_Suite"), QStringLiteral("Suite non prise en compte"),
                                     m_LargeurLibellés);
    Etiq_Suite->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont italique = Etiq_Suite->font();
    italique.setItalic(true);
    Etiq_Suite->setFont(italique);
    Liste_champs->setUniformItemSizes(true);
    // Exactly ten rows and the frame: with rows of 26 pixels and a frame of 1, the height is 260 +
    // 2 = 262. Further fields are reached by scrolling, and the labels do not scroll with them.
    Liste_champs->setFixedSize(210, k_RangéesChamps * m_HauteurRangée + 2 * Liste_champs->frameWidth());
    Btn_MonterChamp =
        fn_BoutonSansDéfaut(this, QStringLiteral("Btn_MonterChamp"), QString(),
                            QStringLiteral("Remonte le champ sélectionné"), QStringLiteral("Remonter le champ"));
    Btn_MonterChamp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    Btn_DescendreChamp =
        fn_BoutonSansDéfaut(this, QStringLiteral("Btn_DescendreChamp"), QString(),
                            QStringLiteral("Descend le champ sélectionné"), QStringLiteral("Descendre le champ"));
    Btn_DescendreChamp->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    Coche_première = fn_Coche(this, QStringLiteral("Coche_première"),
                              QStringLiteral("Ne pas importer la première ligne (en-tête)"), true);
    Coche_première->setToolTip(
        QStringLiteral("Si la première ligne contient le titre des champs, il ne faut pas l'importer"));
    Btn_Importer = fn_BoutonSansDéfaut(this, QStringLiteral("Btn_Importer"), QStringLiteral("&Importer"),
                                       QStringLiteral("Les membres seront ajoutés à la liste"));
    Btn_Importer->setMinimumHeight(40);
    Btn_Importer->setFont(gras);

    // The labels start where the list's first row starts, inside its frame.
    auto* libellés = new QVBoxLayout;
    libellés->setContentsMargins(0, Liste_champs->frameWidth(), 0, 0);
    // Any gap here would add up from label to label and push them off their rows. With rows of 26
    // pixels, the four labels fill 0 to 104 and Etiq_Suite starts at 104, level with the top of
    // the fifth row, the first one that is not imported.
    libellés->setSpacing(0);
    for (QWidget* l : std::initializer_list<QWidget*>{Etiq_Nom, Coche_Rue, Coche_CodePostal, Coche_Ville}) {
        l->setFixedSize(m_LargeurLibellés, m_HauteurRangée);
        libellés->addWidget(l);
    }
    libellés->addWidget(Etiq_Suite);
    libellés->addStretch();
    auto* flèches = new QVBoxLayout;
    flèches->setSpacing(10);
    // Lowers the arrows from the top of the list so that they stand beside the rows rather than
    // level with its edge.
    flèches->addSpacing(60);
    for (QPushButton* b : {Btn_MonterChamp, Btn_DescendreChamp}) {
        b->setFixedSize(40, 40);
        flèches->addWidget(b);
    }
    flèches->addStretch();

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(16);
    g->addLayout(libellés, 0, 0);
    g->addWidget(Liste_champs, 0, 1);
    g->addLayout(flèches, 0, 2);
    // Spans the three columns of the grid, so its long text does not widen the column of the
    // labels and move them away from the list.
    g->addWidget(Coche_première, 1, 0, 1, 3);
    g->addWidget(Btn_Importer, 2, 1);
    return g;
}

// The players already recorded, and the button that saves them with the imported ones.
QVBoxLayout* Importer_Joueurs::Construis_Joueurs() {
    auto* titre = fn_Étiquette(this, QStringLiteral("Etiq_Joueurs"), QStringLiteral("Joueurs enregistrés :"));
    Etiq_Nombre = fn_Étiquette(this, QStringLiteral("Etiq_Nombre"), QString(), QStringLiteral("Nombre de joueurs"));
    Liste_Joueurs = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Joueurs"), QStringLiteral("Joueurs"));
    Liste_Joueurs->setFixedWidth(k_LargeurJoueurs);
    Liste_Joueurs->setMinimumHeight(fn_HauteurListe(Liste_Joueurs, k_LignesJoueurs));
    Btn_Quitter = fn_BoutonSansDéfaut(this, QStringLiteral("Btn_Quitter"), QStringLiteral("&Enregistrer et fermer"));
    Btn_Quitter->setMinimumHeight(38);

    auto* nombre = new QHBoxLayout;
    nombre->setSpacing(k_Espacement);
    nombre->addWidget(titre);
    nombre->addWidget(Etiq_Nombre);
    nombre->addStretch();
    auto* colonne = new QVBoxLayout;
    colonne->setSpacing(k_Espacement);
    colonne->addLayout(nombre);
    colonne->addWidget(Liste_Joueurs, 1);
    colonne->addWidget(Btn_Quitter);
    return colonne;
}

// Rebuilds the whole list from the registry, at opening and after each import. The number shown
// therefore counts imported players that are not yet in the players file.
void Importer_Joueurs::Remplis_Joueurs() {
    Liste_Joueurs->clear();
    for (const QString& ligne : m_Registre.fn_Joueurs()) Liste_Joueurs->addItem(fn_TexteJoueur(ligne));
    Etiq_Nombre->setText(u' ' + QString::number(m_Registre.fn_Joueurs().size()));
}

void Importer_Joueurs::Choisis_Fichier() {
    const QString chemin = G_Dialogues().fn_FichierÀOuvrir(
        this, QStringLiteral("Choisissez le fichier des membres à importer"), QDir::homePath(),
        QStringLiteral("Fichiers texte ou CSV (*.csv *.txt *.CSV *.TXT);;Tous les fichiers (*)"));
    // An empty path means that no file was chosen; the file already loaded, its preview and its
    // field order stay as they are.
    if (!chemin.isEmpty()) Ouvre_Fichier(chemin);
}

// The file is read before anything in the window changes, so a failure leaves the previous file,
// preview and fields in place. On success the separators are set before Charge_Entêtes, which cuts
// the first record with them.
void Importer_Joueurs::Ouvre_Fichier(const QString& chemin) {
    const auto texte = fn_LisFichierImport(chemin);
    if (!texte) {
        fn_Message(k_Titre, QStringLiteral("Le fichier ") + chemin + QStringLiteral(" ne peut pas être ouvert."),
                   Icône::Erreur);
        return;
    }
    m_Fichier = chemin;
    Affiche(etiqu_fichier, QFileInfo(chemin).absoluteFilePath());
    Liste_aperçu->clear();
    // A file of fewer than 12 lines is shown whole, as mid stops at the end of the list.
    Liste_aperçu->addItems(fn_DécoupeLignes(*texte).mid(0, k_LignesAperçu));
    // The separator found in the file is ticked; the organiser may still change it.
    const Séparateurs s = fn_DétecteSéparateurs(*texte);
    Coche_Tabulation->setChecked(s.tabulation);
    Coche_Virgule->setChecked(s.virgule);
    Coche_PointVirgule->setChecked(s.pointVirgule);
    Charge_Entêtes();
}

// Reads the boxes at the moment of the call. Several may be ticked together, or none. A click on
// one reloads the field list, so the rows shown and the records cut by Importe follow the same
// separators.
Séparateurs Importer_Joueurs::fn_Séparateurs() const {
    return {Coche_Tabulation->isChecked(), Coche_Virgule->isChecked(), Coche_PointVirgule->isChecked()};
}

// Reads the file again and rebuilds the field list with the separators now ticked. It runs when a
// file is opened and at each click on a separator; the rows come back in the file's order, so
// moves made with the arrows are lost.
void Importer_Joueurs::Charge_Entêtes() {
    if (m_Fichier.isEmpty()) return;
    // The copy is needed because m_Fichier is emptied below and set again only once the text has
    // been read. After a failure it stays empty, and neither a separator click nor Importe acts
    // until a file is opened again.
    const QString chemin = m_Fichier;
    const auto texte = fn_LisFichierImport(chemin);
    Liste_champs->clear();
    m_Fichier.clear();
    if (!texte) {
        fn_Message(k_Titre, QStringLiteral("Le fichier ") + chemin + QStringLiteral(" ne peut pas être ouvert."),
                   Icône::Erreur);
        Teste_Boutons();
        return;
    }
    m_Fichier = chemin;
    const QList<Enregistrement> enr = fn_Enregistrements(*texte, fn_Séparateurs());
    // A text without records still gives one empty field, so fn_LignesChamps receives a list that
    // is not empty. The row texts matter beyond display: Importe passes them to fn_ChampDeLigne to
    // find which field each row stands for.
    for (const QString& r : fn_LignesChamps(enr.isEmpty() ? QStringList{QString()} : enr.first().champs)) {
        auto* e = new QListWidgetItem(r, Liste_champs);
        // Gives the row the height of the labels beside it; without it the rows would take the
        // height of their text and drift away from the labels.
        e->setSizeHint(QSize(0, m_HauteurRangée));
    }
    Teste_Boutons();
}

// Sets the three buttons from the state of the list, and has to run after each change to its rows
// or selection. With five rows, selecting row 0 enables only the down arrow, row 4 only the up
// arrow, and rows 1 to 3 both.
void Importer_Joueurs::Teste_Boutons() {
    const int rangée = Liste_champs->currentRow();
    // currentRow is -1 when there is no current row; testing it first keeps item() from returning
    // a null pointer that would then be used.
    const bool choisie = rangée >= 0 && Liste_champs->item(rangée)->isSelected();
    Btn_Importer->setEnabled(Liste_champs->count() > 0);
    Btn_MonterChamp->setEnabled(choisie && rangée > 0);
    Btn_DescendreChamp->setEnabled(choisie && rangée < Liste_champs->count() - 1);
}

// Moves the current row by pas, -1 for up and 1 for down. Without a current row, or when the
// target falls outside the list, nothing changes.
void Importer_Joueurs::Déplace(int pas) {
    const int rangée = Liste_champs->currentRow();
    const int cible = rangée + pas;
    if (rangée < 0 || cible < 0 || cible >= Liste_champs->count()) return;
    // takeItem hands the item over to the caller, so it must go back into a list or be deleted.
    // The target needs no correction after the removal: in A B C D, moving B from 1 to 2 leaves A
    // C D, and inserting at 2 gives A C B D.
    QListWidgetItem* e = Liste_champs->takeItem(rangée);
    Liste_champs->insertItem(cible, e);
    // Taking the item out moved the current row to a neighbour. Making the moved row current and
    // selected again lets repeated clicks on an arrow carry the same field along.
    Liste_champs->setCurrentRow(cible);
    e->setSelected(true);
    Teste_Boutons();
}

void Importer_Joueurs::Monte() { Déplace(-1); }
void Importer_Joueurs::Descends() { Déplace(1); }

namespace {

// "1 joueur importé." / "12 joueurs importés."
QString fn_NombreJoueursImportés(int n) {
    return n == 1 ? QStringLiteral("1 joueur importé.") : QStringLiteral("%1 joueurs importés.").arg(n);
}

}  // namespace

// Reads the file afresh, cuts it with the ticked separators and adds its players to the registry
// in memory. The mapping comes from the rows as they stand on screen, while the records come from
// the file as it is on disk at this moment.
void Importer_Joueurs::Importe() {
    if (m_Fichier.isEmpty() || Liste_champs->count() == 0) return;
    CurseurAttente attente(true);
    // The button stays off after the import too. Teste_Boutons turns it on again, for instance
    // when a row is selected or moved, or when the fields are reloaded.
    Btn_Importer->setEnabled(false);
    const auto texte = fn_LisFichierImport(m_Fichier);
    if (!texte) {
        // The wait is ended by hand before each message or window opens, rather than left to the
        // end of the function, which comes only after the operator has closed the message.
        attente.Termine();
        fn_Message(k_Titre, QStringLiteral("Le fichier ") + m_Fichier + QStringLiteral(" ne peut pas être ouvert."),
                   Icône::Erreur);
        return;
    }
    Correspondance c;
    // Index 0 is the row facing the name, then street, postal code and town. A row that does not
    // exist gives 0: with two rows in the list, the last two entries are 0. Rows from the fifth on
    // are not read.
    for (int i = 0; i < 4; ++i)
        c.champ[static_cast<std::size_t>(i)] =
            i < Liste_champs->count() ? fn_ChampDeLigne(Liste_champs->item(i)->text()) : 0;
    // The name has no box of its own, so only these three fields can be left out by the operator.
    c.rue = Coche_Rue->isChecked();
    c.codePostal = Coche_CodePostal->isChecked();
    c.ville = Coche_Ville->isChecked();
    const RésultatImport r =
        fn_ImporteJoueurs(m_Registre, fn_Enregistrements(*texte, fn_Séparateurs()), Coche_première->isChecked(), c);
    Remplis_Joueurs();
    // Adds up over successive imports: 3 players and then 2 make 5, the number given by the
    // question in reject.
    m_NonEnregistrés += r.ajoutés;
    const QString refus = fn_TexteRefus(r);
    QString erreur;
    const QString chemin = G_CheminTemp + k_FichierRefus;
    // Without refusals there is no file to write, and this counts as success. Three outcomes
    // follow: the write error is shown, the file of refused lines is opened, or the number of
    // imported players is announced.
    const bool écrit = refus.isEmpty() || fn_ÉcrisTexte(chemin, refus, &erreur);
    attente.Termine();
    if (!écrit)
        fn_Message(k_Titre, erreur, Icône::Erreur);
    else if (!refus.isEmpty())
        Montre_FichierProduit(chemin, k_Titre, Présentation::Texte);
    else
        fn_Message(k_Titre,
                   fn_NombreJoueursImportés(r.ajoutés) +
                       QStringLiteral(" « Enregistrer et fermer » les ajoute au fichier des joueurs."),
                   Icône::Information);
}

// Qt comes here for the Escape key and for the window's close button, so both ask about unsaved
// players. Enregistre_EtFerme ends with accept instead and does not raise the question.
void Importer_Joueurs::reject() {
    if (m_NonEnregistrés > 0) {
        const Réponse r = fn_Choix(
            this, k_Titre,
            (m_NonEnregistrés == 1
                 ? QStringLiteral("Le joueur importé n'est pas encore enregistré.")
                 : QStringLiteral("Les %1 joueurs importés ne sont pas encore enregistrés.").arg(m_NonEnregistrés)) +
                CRLF + QStringLiteral("Voulez-vous les enregistrer dans le fichier des joueurs ?"),
            Icône::Question, Boutons::OuiNonAnnuler, Réponse::Oui,
            {QStringLiteral("&Enregistrer"), QStringLiteral("&Ne pas enregistrer"), QStringLiteral("Annuler")});
        if (r == Réponse::Annuler) return;
        if (r == Réponse::Oui) {
            // The saving decides whether the window closes: after a write error it stays open. The
            // return keeps the reject below from closing it all the same.
            Enregistre_EtFerme();
            return;
        }
    }
    // Reached when no import is pending or when the operator chose not to save; imported players
    // still in memory are then left out of the players file.
    QDialog::reject();
}

// Writes the registry, old players and imported ones together, and closes. An empty registry is
// not written, so the file on disk is left as it is in that case.
void Importer_Joueurs::Enregistre_EtFerme() {
    if (!m_Registre.fn_Joueurs().isEmpty()) {
        if (m_JoueursIllisibles) {
            // The file on disk holds players this window never read: it is not replaced.
            fn_Message(k_Titre,
                       QStringLiteral("Le fichier des joueurs n'a pas pu être lu : il n'est pas remplacé et "
                                      "l'importation n'est pas enregistrée."),
                       Icône::Erreur);
        } else {
            QString erreur;
            if (!m_Registre.Sauve_Joueurs(&erreur)) {
                // The window stays open, the import kept, so that nothing is lost.
                fn_Message(k_Titre, erreur, Icône::Erreur);
                // m_NonEnregistrés keeps its count as well, so closing the window after this
                // failure asks the question again.
                return;
            }
        }
    }
    // Reached after a successful save, with an empty registry, and after the message about an
    // unreadable players file; in the last two cases nothing has been written.
    accept();
}
