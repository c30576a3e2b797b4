/*
 * Builds five columns of title, list and count from the lists of Partie, which each model reaches
 * through a function. A choice by mouse or keyboard passes through fn_Entrée and leaves by
 * àLaCarteChoisie. The arrays hold the ranks at places 0 to 3 and the close cards at 4, while
 * calls from outside name the close cards -1. Lists and counts are refreshed apart, by Rafraîchis
 * and Actualise_Compteurs, so a change in the game needs both.
 */
#include "game/console_listes.h"

#include "common/controles.h"
#include "game/modeles_listes.h"
#include "game/partie.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListView>

namespace {

constexpr std::size_t k_Proches = 4;  // the place of the close cards among the lists

// Rank 2 gives place 2; -1, or any other negative rank, gives place 4.
std::size_t fn_Place(int rang) { return rang < 0 ? k_Proches : static_cast<std::size_t>(rang); }

}  // namespace

// The game is kept by reference, so it must outlive the room.
PièceListes::PièceListes(QWidget* parent, QRect où, const Partie& partie) : QWidget(parent), m_Partie(partie) {
    fn_Nommé(this, QStringLiteral("pièce_listes"), QStringLiteral("Listes des cartes"));
    setGeometry(où);
    // The three tables share the index k of the loop below; a column added to one needs its entry
    // in the others, in fn_Vue and in the arrays of the class.
    const QString titres[] = {QStringLiteral("Cartons"), QStringLiteral("1 ligne"), QStringLiteral("2 lignes"),
                              QStringLiteral("Pleine"), QStringLiteral("Proche")};
    const QString bullesCompteurs[] = {QString(), QStringLiteral("Nombre de cartes d'une ligne"),
                                       QStringLiteral("Nombre de cartes de deux lignes"),
                                       QStringLiteral("Nombre de cartes complètes"), QString()};
    const QString nomsCompteurs[] = {QStringLiteral("etiqu_nb0"), QStringLiteral("etiqu_nb1"),
                                     QStringLiteral("etiqu_nb2"), QStringLiteral("etiqu_nb3"),
                                     QStringLiteral("etiq_nbProche")};
    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(8);
    grille->setVerticalSpacing(4);
    for (int k = 0; k < 5; ++k) {
        auto* titre = fn_Étiquette(this, QStringLiteral("etiqu_liste_%1").arg(k), titres[k]);
        titre->setAlignment(Qt::AlignCenter);
        QListView* vue = fn_Vue(k, titres[k]);
        QLabel* c = fn_Étiquette(this, nomsCompteurs[k], QString(), QStringLiteral("Nombre, ") + titres[k]);
        c->setAlignment(Qt::AlignCenter);
        if (!bullesCompteurs[k].isEmpty()) c->setToolTip(bullesCompteurs[k]);
        m_Compteurs[static_cast<std::size_t>(k)] = c;
        if (k == 4) titre->setStyleSheet(QStringLiteral("color: rgb(255, 0, 255);"));
        grille->addWidget(titre, 0, k);
        grille->addWidget(vue, 1, k);
        grille->addWidget(c, 2, k);
        grille->setColumnStretch(k, 1);
    }
    grille->setRowStretch(1, 1);
}

// One rank list (k = 0..3) or the close cards (k = 4), with its model and the choice of a card.
QListView* PièceListes::fn_Vue(int k, const QString& titre) {
    const QString bulles[] = {QStringLiteral("Liste des cartes n'ayant aucune ligne pleine"),
                              QStringLiteral("Liste des cartes ayant une ligne pleine"),
                              QStringLiteral("Liste des cartes ayant deux lignes pleines"),
                              QStringLiteral("Liste des cartes complètes."),
                              QStringLiteral("Liste des cartes auxquelles il ne manque qu'un ou deux numéros ")};
    auto* vue = fn_Nommé(new QListView(this),
                         k < 4 ? QStringLiteral("Liste_rang%1").arg(k) : QStringLiteral("Liste_Proche"), titre);
    vue->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    vue->setToolTip(bulles[k]);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setUniformItemSizes(true);
    // The return types are spelled out because a lambda without them would return a copy of the
    // vector, and the reference given by std::function would dangle. The std::function casts give
    // both branches one type.
    auto liste = k < 4 ? std::function<const std::vector<int>&()>(
                             [this, k]() -> const std::vector<int>& { return m_Partie.fn_Liste(k); })
                       : std::function<const std::vector<int>&()>(
                             [this]() -> const std::vector<int>& { return m_Partie.fn_Proches(); });
    auto* modèle = new ModèleCartes(m_Partie, std::move(liste), this);
    // Must come before the connections below: setModel creates the selection model they listen to.
    vue->setModel(modèle);
    const int rang = k < 4 ? k : -1;
    auto choisis = [this, rang](int ligne) {
        if (const auto entrée = fn_Entrée(rang, ligne); entrée && àLaCarteChoisie) àLaCarteChoisie(rang, *entrée);
    };
    // Only a selected entry is chosen: entering the list with the Tab key makes its first entry
    // current without selecting it.
    connect(vue, &QListView::clicked, this, [vue, choisis](const QModelIndex& i) {
        if (vue->selectionModel()->isSelected(i)) choisis(i.row());
    });
    // Moving through a list with the keyboard chooses as a click does.
    connect(vue->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, vue, choisis](const QModelIndex& i) {
                // Qt selects the new entry before it emits this signal, so an arrow key passes the
                // test. m_SélectionAuto silences the selections made by Sélectionne_Dernière.
                if (!m_SélectionAuto && i.isValid() && vue->selectionModel()->isSelected(i)) choisis(i.row());
            });
    if (k == 4) {
        QPalette p = vue->palette();
        p.setColor(QPalette::Text, QColor(255, 0, 255));
        vue->setPalette(p);
    }
    m_Vues[static_cast<std::size_t>(k)] = vue;
    m_Modèles[static_cast<std::size_t>(k)] = modèle;
    new EntréeAuFocus(vue);
    return vue;
}

// With 10 rows, 0 to 9 give an entry; -1, the row of an invalid index, and 10 give none.
std::optional<QString> PièceListes::fn_Entrée(int rang, int ligne) const {
    const ModèleCartes* modèle = m_Modèles[fn_Place(rang)];
    if (ligne < 0 || ligne >= modèle->rowCount()) return std::nullopt;
    return modèle->fn_Entrée(ligne);
}

void PièceListes::Rafraîchis() {
    for (ModèleCartes* m : m_Modèles) m->Actualise();
}

void PièceListes::Actualise_Compteurs() {
    // Set even before the first number: with 200 cards and no draw, this count reads 200 and the
    // four others are empty; after one draw that completes no line, the line counts read 0.
    Affiche(m_Compteurs[0], QString::number(m_Partie.fn_Liste(0).size()));
    // Before the first number the rank counters stay empty, as a new game shows them.
    const bool commencée = m_Partie.Nb_Tirages() > 0;
    auto compte = [&](std::size_t n) { return commencée ? QString::number(n) : QString(); };
    for (int k = 1; k <= 3; ++k) Affiche(m_Compteurs[static_cast<std::size_t>(k)], compte(m_Partie.fn_Liste(k).size()));
    Affiche(m_Compteurs[k_Proches], compte(m_Partie.fn_Proches().size()));
}

void PièceListes::Affiche_NbCartes(int nombre) { Affiche(m_Compteurs[0], QString::number(nombre)); }

void PièceListes::Vide_Compteurs() {
    for (std::size_t k = 1; k <= k_Proches; ++k) Affiche(m_Compteurs[k], QString());
}

void PièceListes::Sélectionne_Dernière(int rang, int carte) {
    QListView* vue = m_Vues[fn_Place(rang)];
    // An empty list gives -1, and the test below then stops before back(), which needs an element.
    // The row comes from the model and the card from the game, so the two must be in step: call
    // Rafraîchis first after a change.
    const int dernière = vue->model()->rowCount() - 1;
    const auto& liste = m_Partie.fn_Liste(rang);
    if (dernière >= 0 && liste.back() == carte) {
        const QModelIndex i = vue->model()->index(dernière, 0);
        m_SélectionAuto = true;
        vue->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        m_SélectionAuto = false;
        vue->scrollTo(i);
    } else {
        vue->clearSelection();  // the entry left the list at the check after a cancellation
    }
}

void PièceListes::Désélectionne(int saufRang) {
    // With 2, places 0, 1, 3 and 4 are cleared. The current entry stays current, so no
    // currentChanged is emitted and no card is chosen.
    for (std::size_t k = 0; k < m_Vues.size(); ++k)
        if (saufRang < 0 || k != static_cast<std::size_t>(saufRang)) m_Vues[k]->clearSelection();
}
