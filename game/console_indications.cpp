/*
 * Keeps the list widget and m_Indications in step, row i of one being indication i of the other,
 * and saves after an addition or a removal. The top line leaves through Montre, where an empty
 * text asks for the board's own label. m_LigneHaut remembers whose turn it is, and the timer's
 * ticks pass from one to the other. The caption of m_Afficher doubles as a state:
 * Bascule_Affichage reads it to know whether a click starts or stops the rotation.
 */
#include "game/console_indications.h"

#include "common/controles.h"
#include "common/routines.h"
#include "common/texte.h"
#include "game/console_piece.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The controls must exist before Relie connects them. Filling the list selects nothing, so the
// closing Teste_Boutons leaves the three buttons disabled until something is typed or selected.
PièceIndications::PièceIndications(QWidget* parent, QRect où) : QWidget(parent) {
    fn_Nommé(this, QStringLiteral("pièce_indications"), QStringLiteral("Indications"));
    setGeometry(où);
    Construis_Commandes();
    Relie();
    m_Indications.Charge_Indications();
    m_Liste->addItems(m_Indications.fn_Liste());
    Numérote_Entrées(m_Liste);
    Teste_Boutons();
}

// Typing, adding, removing on the left, the list in the middle, showing on the right.
void PièceIndications::Construis_Commandes() {
    auto* titre = fn_Étiquette(this, QStringLiteral("etiqu_indications"),
                               QStringLiteral("Indications à afficher en cours de partie"));
    m_Saisie = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_Indication"),
                        QStringLiteral("Indications à afficher en cours de partie"));
    Garde_SurUneLigne(m_Saisie);
    m_Ajouter = fn_Bouton(this, QStringLiteral("Btn_IndicationAjouter"), QStringLiteral("Ajouter =>"));
    m_Supprimer = fn_Bouton(this, QStringLiteral("Btn_IndicationSupprimer"), QStringLiteral("Supprimer <="));
    m_Liste = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Indications"), QStringLiteral("Indications"));
    new EntréeAuFocus(m_Liste);
    m_Afficher = fn_Bouton(this, QStringLiteral("Btn_IndicationAfficher"), QStringLiteral("Afficher"));
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(m_Ajouter);
    boutons->addWidget(m_Supprimer);
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(titre);
    gauche->addWidget(m_Saisie);
    gauche->addLayout(boutons);
    gauche->addStretch(1);
    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(8);
    grille->setVerticalSpacing(4);
    grille->addLayout(gauche, 0, 0, 2, 1);
    grille->addWidget(m_Liste, 0, 1, 2, 1);
    grille->addWidget(m_Afficher, 0, 2, Qt::AlignTop);
    grille->setColumnStretch(0, 290);
    grille->setColumnStretch(1, 290);
    grille->setColumnStretch(2, 102);
}

void PièceIndications::Relie() {
    m_Minuterie = new QTimer(this);
    m_Minuterie->setObjectName(QStringLiteral("Timer_indication"));
    // Holds until the first turn; Tick_Indication then sets the interval given by fn_Bascule.
    m_Minuterie->setInterval(k_IntervalleIndicationInitial);
    connect(m_Saisie, &QLineEdit::textChanged, this, &PièceIndications::Teste_Boutons);
    connect(m_Minuterie, &QTimer::timeout, this, &PièceIndications::Tick_Indication);
    connect(m_Ajouter, &QPushButton::clicked, this, &PièceIndications::Ajoute_Indication);
    connect(m_Supprimer, &QPushButton::clicked, this, &PièceIndications::Supprime_Indication);
    connect(m_Afficher, &QPushButton::clicked, this, &PièceIndications::Bascule_Affichage);
    connect(m_Liste, &QListWidget::itemSelectionChanged, this, &PièceIndications::Teste_Boutons);
}

QPushButton* PièceIndications::fn_BoutonEntrée(const QWidget* focus) const {
    return focus == m_Saisie ? m_Ajouter : nullptr;
}

void PièceIndications::Montre(const QString& pourLeTableau) {
    if (àLaLigneHaut) àLaLigneHaut(pourLeTableau);
}

void PièceIndications::Teste_Boutons() {
    // The selection counts, not the current row: Qt can keep a row current after its selection is
    // cleared.
    const bool choisie = !m_Liste->selectedItems().isEmpty();
    m_Supprimer->setEnabled(choisie);
    m_Afficher->setEnabled(choisie);
    m_Ajouter->setEnabled(!m_Saisie->text().isEmpty());
}

void PièceIndications::Ajoute_Indication() {
    const QString texte = m_Saisie->text();
    if (texte.isEmpty()) return;
    // The indications file keeps one per line, in its encoding: the text stays in its box until it fits.
    if (const QString refus = fn_ErreurValeurSurUneLigne(QStringLiteral("L'indication"), texte, false,
                                                         fn_EncodageDuFichier(Indications::fn_Fichier()));
        !refus.isEmpty()) {
        fn_DisSurConsole(this, window()->windowTitle(), refus, Icône::Avertissement);
        return;
    }
    // Ajoute runs first and returns the row for the new text. Inserting there keeps both lists in
    // the same order, on which Supprime(i) depends.
    m_Liste->insertItem(m_Indications.Ajoute(texte), texte);
    Numérote_Entrées(m_Liste);
    m_Saisie->clear();
    QString erreur;
    // A failed save is reported, but the indication stays in the list and in memory.
    if (!m_Indications.Sauve_Indications(&erreur))
        fn_DisSurConsole(this, window()->windowTitle(), erreur, Icône::Erreur);
    Teste_Boutons();
}

void PièceIndications::Supprime_Indication() {
    // Read once, before the removal: takeItem changes the current row, and m_Indications needs the
    // old index.
    const int i = m_Liste->currentRow();
    if (i >= 0 && m_Liste->item(i)->isSelected()) {
        delete m_Liste->takeItem(i);
        Numérote_Entrées(m_Liste);
        m_Indications.Supprime(i);
        // Qt may select a neighbour of the removed row. Clearing that selection keeps a second
        // click on the button from deleting it too.
        m_Liste->clearSelection();
        QString erreur;
        if (!m_Indications.Sauve_Indications(&erreur))
            fn_DisSurConsole(this, window()->windowTitle(), erreur, Icône::Erreur);
        // The indication on show is gone: the rotation ends and the association label comes back.
        if (m_Minuterie->isActive()) Arrête_Rotation();
    }
    Teste_Boutons();
}

void PièceIndications::Arrête_Rotation() {
    m_Minuterie->stop();
    m_LigneHaut.clear();
    Montre(QString());
    Règle_Légende(m_Afficher, QStringLiteral("Afficher"));
}

// Leaves the board, m_LigneHaut and the caption as they are and calls no callback, unlike
// Arrête_Rotation.
void PièceIndications::Arrête_Minuterie() { m_Minuterie->stop(); }

void PièceIndications::Bascule_Affichage() {
    if (m_Afficher->text() == QStringLiteral("Masquer")) {
        Arrête_Rotation();
    } else if (const auto choisies = m_Liste->selectedItems(); !choisies.isEmpty()) {
        m_LigneHaut = choisies.front()->text();
        Montre(m_LigneHaut);
        m_Minuterie->start();
        Règle_Légende(m_Afficher, QStringLiteral("Masquer"));
    }
    Teste_Boutons();
}

void PièceIndications::Tick_Indication() {
    // Read afresh at each turn: selecting another row during the rotation changes what comes next,
    // and an empty selection ends it.
    const auto choisies = m_Liste->selectedItems();
    if (choisies.isEmpty()) {
        Arrête_Rotation();
        return;
    }
    const QString choisie = choisies.front()->text();
    const Bascule b = fn_Bascule(m_LigneHaut, choisie);
    // During the label's turn m_LigneHaut holds the label's text while the board gets an empty
    // one, so the next fn_Bascule is given the text of the line now up.
    m_LigneHaut = b.indication ? choisie : fn_LibelléAssociation();
    Montre(b.indication ? choisie : QString());
    // On a running QTimer this restarts the wait, so the new interval counts from now.
    m_Minuterie->setInterval(b.intervalle);
}
