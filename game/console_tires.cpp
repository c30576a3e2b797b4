/*
 * Lays out a title, a list and a count for the drawn numbers of one game, held by reference, so
 * that game must outlive the widget. Nothing here watches the game: the caller runs Actualise
 * after the drawn numbers change, and until then the count keeps its last text, "0" at first.
 */
#include "game/console_tires.h"

#include "common/controles.h"
#include "game/modeles_listes.h"
#include "game/partie.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListView>

PièceTirés::PièceTirés(QWidget* parent, QRect où, const Partie& partie) : QWidget(parent), m_Partie(partie) {
    fn_Nommé(this, QStringLiteral("pièce_tirés"), QStringLiteral("Numéros tirés"));
    setGeometry(où);
    fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_tirés"), QStringLiteral("Historique des tirages"),
                       QRect(0, 0, 86, 36));
    auto* liste =
        fn_Nommé(new QListView(this), QStringLiteral("liste_tirés"), QStringLiteral("Historique des tirages"));
    liste->setGeometry(0, 38, 86, 420);
    liste->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Modèle = new ModèleTirés(m_Partie, this);
    // The view does not take ownership of its model; the parent given above frees it with the
    // room.
    liste->setModel(m_Modèle);
    new EntréeAuFocus(liste);
    m_Nombre = fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_nbtirages"), QStringLiteral("0"), QRect(0, 462, 86, 22),
                                  QStringLiteral("Nombre de tirages"));
    m_Nombre->setAlignment(Qt::AlignCenter);
    m_Nombre->setToolTip(QStringLiteral("Nombre de tirages déjà effectués."));
}

void PièceTirés::Actualise() {
    m_Modèle->Actualise();
    Affiche(m_Nombre, QString::number(m_Partie.fn_Tirés().size()));
}
