// The proportional layout of the console: its least size leaves every visible child the room its text
// needs, whatever the font, and stays as given when everything fits.
#include "common/proportions.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QWidget>

namespace {

const QSize k_Dessin(400, 100);
const QSize k_Minimum(300, 80);

// Whether each visible child has its room at the layout's least size.
void Vérifie_Place(QWidget& parent, DispositionProportionnelle& disposition, const QList<QRect>& places) {
    const QSize minimum = disposition.minimumSize();
    const QList<QLabel*> étiquettes = parent.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < étiquettes.size(); ++i) {
        const QLabel* l = étiquettes[i];
        if (l->isHidden()) continue;
        const QRect où = DispositionProportionnelle::fn_Place(places[i], k_Dessin, QRect(QPoint(), minimum));
        EXPECT_GE(où.width(), l->minimumSizeHint().width()) << l->objectName().toStdString();
        const int hauteur = l->wordWrap() ? l->heightForWidth(où.width()) : l->sizeHint().height();
        EXPECT_GE(où.height(), hauteur) << l->objectName().toStdString();
    }
}

}  // namespace

TEST(DispositionProportionnelle, LePlusPetitFormatLaisseSaPlaceÀChaqueTexte) {
    const struct {
        const char* nom;
        bool large, replié;  // which of the cramped labels are shown
        bool minimumDonné;  // the least size stays the one given
    } cas[] = {
        {"tout tient", false, false, true},
        {"un texte plus large que sa place", true, false, false},
        {"un texte replié plus haut que sa place", false, true, false},
        {"les deux", true, true, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget parent;
        auto* court = new QLabel(QStringLiteral("Court"), &parent);
        court->setObjectName(QStringLiteral("court"));
        court->setGeometry(10, 0, 200, 30);
        auto* large = new QLabel(QString(40, u'M'), &parent);
        large->setObjectName(QStringLiteral("large"));
        large->setGeometry(10, 40, 100, 20);
        auto* replié =
            new QLabel(QStringLiteral("Un texte assez long pour tenir sur plusieurs lignes à cette largeur"), &parent);
        replié->setObjectName(QStringLiteral("replié"));
        replié->setWordWrap(true);
        replié->setGeometry(220, 40, 120, 20);
        large->setHidden(!c.large);
        replié->setHidden(!c.replié);
        const QList<QRect> places{court->geometry(), large->geometry(), replié->geometry()};
        auto* disposition = new DispositionProportionnelle(&parent, k_Dessin, k_Minimum);
        disposition->Prends_Enfants();
        // Never below the size given; above it only for a child that needs it.
        EXPECT_EQ(disposition->minimumSize() == k_Minimum, c.minimumDonné);
        EXPECT_EQ(disposition->minimumSize().expandedTo(k_Minimum), disposition->minimumSize());
        Vérifie_Place(parent, *disposition, places);
    }
}
