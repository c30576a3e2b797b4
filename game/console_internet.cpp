/*
 * Hands a click on its one button to the console through àLaRéglage, and does nothing more with
 * it.
 */
#include "game/console_internet.h"

#include "common/controles.h"

#include <QPushButton>
#include <QVBoxLayout>

PièceInternet::PièceInternet(QWidget* parent, QRect où) : QWidget(parent) {
    fn_Nommé(this, QStringLiteral("pièce_Internet"), QStringLiteral("Diffuser sur Internet"));
    setGeometry(où);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    m_Bouton = fn_BoutonSansDéfaut(this, QStringLiteral("btn_Internet"), QStringLiteral("Sur\nInternet…"),
                                   QStringLiteral("Publier le tirage sur le serveur de l'association : les joueurs "
                                                  "le suivent de chez eux"),
                                   QStringLiteral("Diffuser sur Internet"));
    // A push button keeps its height by default; Expanding lets it fill the room from top to
    // bottom.
    m_Bouton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    colonne->addWidget(m_Bouton);
    connect(m_Bouton, &QPushButton::clicked, this, [this] {
        // Read at the click, so the console may set it after construction; unset, the click does
        // nothing.
        if (àLaRéglage) àLaRéglage();
    });
}

QWidget* PièceInternet::fn_Bouton() const { return m_Bouton; }
