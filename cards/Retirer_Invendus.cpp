/*
 * Produces the file of sold cards from a card file, by letting the user remove the unsold numbers
 * or keep the sold ones. Choosing a file in Choisis_Fichier loads its lines into m_Lignes and its
 * numbers into m_Liste, and the window then stays on that file. The buttons change m_Liste, whose
 * signals refresh the counts. Enregistre writes the lines m_Liste still keeps to the companion
 * file, so the source file is not modified here. An empty m_Fichier means that no file has been
 * chosen yet.
 */
#include "cards/Retirer_Invendus.h"

#include "cards/Carton.h"
#include "cards/etapes.h"
#include "cards/lecture.h"
#include "common/controles.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/texte.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Title of the window and of each message it shows.
const QString k_Titre = QStringLiteral("Quinola - Retirer les invendus");
constexpr int k_Largeur = 900;

}  // namespace

// Signals are connected once the four steps exist, because the handlers use their widgets. The
// list of files is read once, on opening.
Retirer_Invendus::Retirer_Invendus(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Retirer_Invendus"));
    setWindowTitle(k_Titre);
    setModal(true);

    // The four steps one under the other; the Tab order is the order they are made in.
    QVBoxLayout* tout = fn_DispositionÉtapes(this);
    tout->addLayout(Construis_Fichier());
    tout->addLayout(Construis_Cartes());
    tout->addLayout(Construis_Retraits());
    tout->addLayout(Construis_Enregistrement());
    Relie_Contrôles();

    Liste_Fichiers->addItems(QDir(G_CheminCartons).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name));
    Fixe_Taille(this, k_Largeur);
}

// Step 1: the card file, and beside it the name of the file of sold cards it will give.
QHBoxLayout* Retirer_Invendus::Construis_Fichier() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 1);
    Etiqu[0] = fn_Consigne(
        this, QStringLiteral("Etiqu_0"),
        QStringLiteral("Sélectionnez un fichier (évitez de choisir un fichier qui se termine par _vendus.dat car "
                       "les cartes sont déjà retirées)"));
    Liste_Fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Fichiers"), Etiqu[0]->text());
    Liste_Fichiers->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste_Fichiers->setFixedSize(400, 110);
    Etiqu[2] =
        fn_Étiquette(this, QStringLiteral("Etiqu_2"), QStringLiteral("Le fichier sera enregistré sous le nom :"));
    Saisie_nom = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_nom"), Etiqu[2]->text());
    // The name is derived from the chosen file and cannot be typed. Enregistre builds its target
    // path from this field, so the field is more than a display.
    Saisie_nom->setReadOnly(true);

    auto* nom = new QVBoxLayout;
    nom->addWidget(Etiqu[2]);
    nom->addWidget(Saisie_nom);
    nom->addStretch();
    auto* fichier = new QHBoxLayout;
    fichier->setSpacing(20);
    fichier->addWidget(Liste_Fichiers);
    fichier->addLayout(nom, 1);
    QVBoxLayout* contenu = fn_ColonneÉtape(étape, Etiqu[0]);
    contenu->addLayout(fichier);
    return étape;
}

// Step 2: the card numbers of the file, the ones to take out or to keep selected.
QHBoxLayout* Retirer_Invendus::Construis_Cartes() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 2);
    Etiqu[1] = fn_Consigne(this, QStringLiteral("Etiqu_1"),
                           QStringLiteral("Sélectionnez les cartes invendues ou à conserver (Clic, Maj-Clic, "
                                          "Ctrl-Clic et/ou Ctrl-Maj-clic)."));
    // The numbers in columns, top to bottom then left to right, like a list box several columns wide.
    Liste_existantes = fn_Nommé(new QListView(this), QStringLiteral("Liste_existantes"), Etiqu[1]->text());
    // The model must be set before the selection: setModel gives the view a new selection model of
    // its own, which would replace the one from m_Liste. The view and m_Liste have to share one
    // selection, since the removals and the counts read it there.
    Liste_existantes->setModel(&m_Liste);
    Liste_existantes->setSelectionModel(m_Liste.fn_Sélection());
    Liste_existantes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Liste_existantes->setFlow(QListView::TopToBottom);
    Liste_existantes->setWrapping(true);
    Liste_existantes->setResizeMode(QListView::Adjust);
    // Lets the view measure one item for the whole list, which matters with thousands of numbers.
    // It requires the items to have the same size.
    Liste_existantes->setUniformItemSizes(true);
    // Items are laid out 2000 at a time with a return to the event loop in between, so a file of
    // 10000 cards takes five passes without freezing the window.
    Liste_existantes->setLayoutMode(QListView::Batched);
    Liste_existantes->setBatchSize(2000);
    Liste_existantes->setSpacing(2);
    Liste_existantes->setFixedHeight(300);

    QVBoxLayout* contenu = fn_ColonneÉtape(étape, Etiqu[1]);
    contenu->addWidget(Liste_existantes);
    return étape;
}

// Step 3: removing or keeping the selected cards, and undoing.
QHBoxLayout* Retirer_Invendus::Construis_Retraits() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 3);
    btn_supprimer = fn_BoutonBulle(this, QStringLiteral("btn_supprimer"),
                                   QStringLiteral("&Supprimez les cartes sélectionnées"), QString());
    Btn_Conserver = fn_BoutonBulle(this, QStringLiteral("Btn_Conserver"),
                                   QStringLiteral("&Conservez les cartes sélectionnées"), QString());
    btn_rétablir = fn_BoutonBulle(
        this, QStringLiteral("btn_rétablir"), QStringLiteral("&Rétablir"),
        QStringLiteral(" Annule la dernière suppression (plusieurs annulations successives possibles) "));
    // Nothing can be undone until a first removal.
    btn_rétablir->setEnabled(false);
    for (QPushButton* b : {btn_supprimer, Btn_Conserver}) b->setMinimumWidth(280);
    btn_rétablir->setMinimumWidth(120);
    for (QPushButton* b : {btn_supprimer, Btn_Conserver, btn_rétablir}) {
        b->setMinimumHeight(32);
        étape->addWidget(b);
    }
    étape->addStretch();
    return étape;
}

// Step 4: saving the file of sold cards, and beside it what is selected and what the file will keep.
QHBoxLayout* Retirer_Invendus::Construis_Enregistrement() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 4);
    Btn_Enregistrer = fn_BoutonBulle(
        this, QStringLiteral("Btn_Enregistrer"), QStringLiteral("&Enregistrer le fichier et fermer cette fenêtre"),
        QStringLiteral(" Vous sauvez toutes les cartes affichées (même si elles sont sélectionnées "
                       "- pensez à les supprimer auparavant) "));
    Btn_Enregistrer->setMinimumSize(400, 36);
    QFont gras = Btn_Enregistrer->font();
    gras.setBold(true);
    Btn_Enregistrer->setFont(gras);
    etiqu_compte = fn_Étiquette(this, QStringLiteral("etiqu_compte"), QString(), QStringLiteral("Nombre de cartes"));
    // The text holds two counts and a file name, so it may need a second line.
    etiqu_compte->setWordWrap(true);
    etiqu_compte->setMinimumHeight(40);

    étape->addWidget(Btn_Enregistrer, 0, Qt::AlignTop);
    étape->addSpacing(6);
    étape->addWidget(etiqu_compte, 1);
    return étape;
}

// What each control does when used: the counts follow the list and its selection.
void Retirer_Invendus::Relie_Contrôles() {
    // A single click is enough to choose a file here, and the keyboard leads to the same method.
    // Further choices are ignored once a file is loaded.
    connect(Liste_Fichiers, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) { Choisis_Fichier(e); });
    Choisis_AuClavier(Liste_Fichiers, [this](QListWidgetItem* e) { Choisis_Fichier(e); });
    // The counts depend on both the selection and the rows. A model reset does not send
    // selectionChanged, and rows can come or go without the selection changing, so the model's
    // signals are connected as well.
    connect(m_Liste.fn_Sélection(), &QItemSelectionModel::selectionChanged, this, [this] { Actualise_Compte(); });
    connect(&m_Liste, &QAbstractItemModel::modelReset, this, [this] { Actualise_Compte(); });
    connect(&m_Liste, &QAbstractItemModel::rowsRemoved, this, [this] { Actualise_Compte(); });
    connect(&m_Liste, &QAbstractItemModel::rowsInserted, this, [this] { Actualise_Compte(); });
    connect(btn_supprimer, &QPushButton::clicked, this, [this] { Supprime(); });
    connect(Btn_Conserver, &QPushButton::clicked, this, [this] { Conserve(); });
    connect(btn_rétablir, &QPushButton::clicked, this, [this] { Rétablis(); });
    connect(Btn_Enregistrer, &QPushButton::clicked, this, [this] { Enregistre(); });
}

namespace {

// The first arg fills %1 with the number, the second fills both %2 with the plural mark and %3
// with the adjective. 3 gives "3 cartes gardées"; 0 and 1 stay singular, as French wants: "0 carte
// gardée".
QString fn_Cartes(qsizetype n, const QString& adjectif) {
    return QStringLiteral("%1 carte%2 %3%2").arg(n).arg(n > 1 ? QStringLiteral("s") : QString(), adjectif);
}

}  // namespace

// The counts follow every selection and every removal: what is selected, and what the file will keep.
void Retirer_Invendus::Actualise_Compte() {
    // Before a file is chosen there is nothing to count and no name to show, so the label stays
    // empty.
    if (m_Fichier.isEmpty()) return;
    qsizetype choisies = 0;
    // The selection is held as ranges of rows, and adding their heights avoids listing each index.
    // Rows 0 to 4 and row 7 make 5 + 1 = 6 cards.
    for (const QItemSelectionRange& r : m_Liste.fn_Sélection()->selection()) choisies += r.height();
    Affiche(etiqu_compte, fn_Cartes(choisies, QStringLiteral("sélectionnée")) + QStringLiteral(" — ") +
                              fn_Cartes(m_Liste.fn_Nombre(), QStringLiteral("gardée")) + QStringLiteral(" dans ") +
                              Saisie_nom->text());
}

// The list view goes before the model and the selection it shows, which are members of the window.
Retirer_Invendus::~Retirer_Invendus() { delete Liste_existantes; }

// Loads the chosen file. Everything that can fail comes before the members are set, so after an
// error the window still has no file and another one can be chosen. After a success m_Fichier is
// filled and later calls return at once.
void Retirer_Invendus::Choisis_Fichier(QListWidgetItem* élément) {
    if (!élément || !m_Fichier.isEmpty()) return;
    const QString nom = élément->text();
    const QString chemin = G_CheminCartons + nom;
    const auto lignes = fn_LisFichierCartons(chemin);
    if (!lignes) {
        fn_Message(k_Titre, fn_MessageLectureImpossible(chemin), Icône::Erreur);
        return;
    }
    // One malformed line refuses the whole file, before any card is shown.
    if (const auto fautive = fn_PremièreLigneFautive(*lignes)) {
        fn_Message(k_Titre,
                   fn_MessageLigneFautive(chemin, *fautive,
                                          QStringLiteral("Corrigez cette ligne (saisie manuelle ou éditeur de texte) "
                                                         "avant de retirer les invendus de ce fichier.")),
                   Icône::Erreur);
        return;
    }
    const QString vendus = fn_FichierVendus(nom);
    // The warning relies on the list filled when the window opened, while the reading below tests
    // the disk.
    if (!Liste_Fichiers->findItems(vendus, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        fn_Message(k_Titre,
                   QStringLiteral("Attention ! le fichier : ") + vendus +
                       QStringLiteral(" existe déjà. Les cartes supprimées vont apparaître sélectionnées dans la "
                                      "liste, ce qui vous permettra au besoin de remettre certaines en circulation. "
                                      "Sinon, pensez bien à les supprimer avant d'enregistrer le fichier, sinon vous "
                                      "allez perdre le travail de sélection déjà réalisé."),
                   Icône::Avertissement);
    // The wait cursor starts after the warning, so it does not cover the time the user takes to
    // answer it.
    CurseurAttente attente(true);
    // Stays without value when there is no file of sold cards yet, which Charge can tell from an
    // existing file that is empty.
    std::optional<QStringList> lignesVendues;
    if (QFile::exists(G_CheminCartons + vendus)) {
        lignesVendues = fn_LisFichierCartons(G_CheminCartons + vendus);
        if (!lignesVendues) {
            // The wait cursor is removed before the error message, which needs an answer.
            attente.Termine();
            fn_Message(k_Titre, fn_MessageLectureImpossible(G_CheminCartons + vendus), Icône::Erreur);
            return;
        }
    }
    // From here on the window is tied to this file.
    m_Fichier = nom;
    // The lines are kept as read: Enregistre takes the saved cards from them without reading the
    // source again.
    m_Lignes = *lignes;
    m_Liste.Charge(m_Lignes, lignesVendues);
    Saisie_nom->setText(vendus);
    // Counted again by hand because the label includes the target name, which was set after
    // Charge. A count made by a signal during the loading would have read the field while it was
    // still empty.
    Actualise_Compte();
    // Locks the choice, matching the test at the top of this method.
    Liste_Fichiers->setEnabled(false);
    btn_rétablir->setEnabled(false);
}

// Takes the selected cards out of m_Liste. The files are unchanged until Enregistre, and the step
// can be undone.
void Retirer_Invendus::Supprime() {
    m_Liste.Supprime_Choisis();
    btn_rétablir->setEnabled(true);
}

// The reverse of Supprime: the selected cards stay and the others go. It is undone through the
// same button.
void Retirer_Invendus::Conserve() {
    m_Liste.Conserve_Choisis();
    btn_rétablir->setEnabled(true);
}

void Retirer_Invendus::Rétablis() {
    m_Liste.Rétablis();
    // The button stays enabled as long as m_Liste has steps left to undo, so several removals can
    // be taken back one after the other.
    btn_rétablir->setEnabled(m_Liste.fn_Niveau() > 0);
}

// Writes the remaining cards to the companion file and closes the window. What counts is what is
// still listed, not what is selected: a selected card that was not removed is saved.
void Retirer_Invendus::Enregistre() {
    const QString cible = G_CheminCartons + Saisie_nom->text();
    // Refuses to save when no file is chosen, and when the target would be the card file itself,
    // which would lose the unsold cards. Both cases show the same message.
    if (m_Fichier.isEmpty() || G_CheminCartons + m_Fichier == cible) {
        fn_Message(k_Titre,
                   QStringLiteral("Le fichier des invendus doit avoir un nom différent du fichier des cartes."),
                   Icône::Aucune);
        return;
    }
    CurseurAttente attente(true);
    QString erreur;
    // The lines come from m_Lignes, and m_Liste decides which are kept. An earlier file of sold
    // cards is replaced as a whole.
    const bool écrit = fn_ÉcrisFichierCartons(cible, m_Liste.fn_LignesVendues(m_Lignes), &erreur);
    // Ended before either message is shown.
    attente.Termine();
    if (!écrit) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        // The window stays open with its list as it was, so the removals are not lost and saving
        // can be tried again.
        return;
    }
    fn_Message(k_Titre,
               QStringLiteral("Terminé : Fichier créé. Vous utiliserez") + CRLF + Saisie_nom->text() +
                   QStringLiteral(" lors du tirage."),
               Icône::Information);
    accept();
}
