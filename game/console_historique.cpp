/*
 * Lays out the comment, its recording button and the button that shows the history, and hands
 * presses to the console through two callbacks. It stores no history: on a recording, the console
 * can read the comment, empty it and have the confirmation shown through the methods here. The
 * comment and its button open and close together, while the consultation button is left alone.
 */
#include "game/console_historique.h"

#include "common/controles.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PièceHistorique::PièceHistorique(QWidget* parent, QRect où) : QWidget(parent) {
    fn_Nommé(this, QStringLiteral("pièce_historique"), QStringLiteral("Historique"));
    setGeometry(où);
    auto* titre = fn_Étiquette(this, QStringLiteral("etiqu_commentaire"), QStringLiteral("Commentaire :"));
    m_Ajoutée = fn_Étiquette(this, QStringLiteral("etiqu_ajoutée"), QString(), QStringLiteral("Historique"));
    Règle_Texte(m_Ajoutée, QColor(0, 112, 0));
    m_Commentaire =
        fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_Commentaire"), QStringLiteral("Commentaire :"));
    Garde_SurUneLigne(m_Commentaire);
    m_Ajout = fn_Bouton(this, QStringLiteral("Btn_AjoutHistorique"), QStringLiteral("Ajouter la carte à l'historique"));
    // The callback is looked up at each press, so it can be set after construction; unset, the
    // press does nothing.
    connect(m_Ajout, &QPushButton::clicked, this, [this] {
        if (àLAjout) àLAjout();
    });
    m_Voir = fn_Bouton(this, QStringLiteral("btn_VoirHistorique"), QStringLiteral("Afficher historique"));
    m_Voir->setToolTip(QStringLiteral(" Consulter/Imprimer l'historique "));
    connect(m_Voir, &QPushButton::clicked, this, [this] {
        if (àLaConsultation) àLaConsultation();
    });
    // Closed until the console opens it. Both controls must already exist, as their pointers have
    // no initial value.
    Permets_Ajout(false);
    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(8);
    grille->setVerticalSpacing(4);
    grille->addWidget(titre, 0, 0);
    // Spans the columns of both buttons, leaving the confirmation more room.
    grille->addWidget(m_Ajoutée, 0, 1, 1, 2);
    grille->addWidget(m_Commentaire, 1, 0);
    grille->addWidget(m_Ajout, 1, 1);
    grille->addWidget(m_Voir, 1, 2);
    // The stretches are proportions, not pixels: of a total of 682, the comment's column weighs
    // 290, about 43 %.
    grille->setColumnStretch(0, 290);
    grille->setColumnStretch(1, 250);
    grille->setColumnStretch(2, 142);
}

void PièceHistorique::Permets_Ajout(bool oui) {
    m_Ajout->setEnabled(oui);
    m_Commentaire->setEnabled(oui);
}

QString PièceHistorique::fn_Commentaire() const { return m_Commentaire->text(); }

void PièceHistorique::Vide_Commentaire() { m_Commentaire->clear(); }

void PièceHistorique::Dis_Ajoutée(const QString& texte) { Affiche(m_Ajoutée, texte); }

QPushButton* PièceHistorique::fn_BoutonEntrée(const QWidget* focus) const {
    // Null for another focus, or none, which leaves the choice to the caller.
    return focus == m_Commentaire ? m_Ajout : nullptr;
}
