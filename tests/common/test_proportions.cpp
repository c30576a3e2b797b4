// The proportional layout of the windows drawn at a fixed size: the controls of a piece fall on the
// pixels they would have as the window's own children, at every size.
#include "common/proportions.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QWidget>
#include <array>
#include <memory>

namespace {

const QSize k_Dessin(1200, 730);
// A card-like piece: three cells in a row, a label under them; places of the window's drawing.
const QRect k_Pièce(8, 492, 476, 150);
const std::array<QRect, 4> k_Places = {QRect(106, 498, 40, 32), QRect(148, 498, 40, 32), QRect(190, 498, 40, 32),
                                       QRect(8, 606, 476, 36)};

struct Fenêtre {
    std::unique_ptr<QWidget> fenêtre = std::make_unique<QWidget>();
    std::array<QLabel*, 4> cases{};
};

// The cells as the window's own children.
Fenêtre fn_SansPièce() {
    Fenêtre f;
    f.fenêtre->resize(k_Dessin);
    for (std::size_t k = 0; k < k_Places.size(); ++k) {
        f.cases[k] = new QLabel(f.fenêtre.get());
        f.cases[k]->setGeometry(k_Places[k]);
    }
    auto* disposition = new DispositionProportionnelle(f.fenêtre.get(), k_Dessin, QSize(400, 300));
    disposition->Prends_Enfants();
    return f;
}

// The same cells in a piece of the window, placed within it.
Fenêtre fn_AvecPièce() {
    Fenêtre f;
    f.fenêtre->resize(k_Dessin);
    auto* pièce = new QWidget(f.fenêtre.get());
    pièce->setGeometry(k_Pièce);
    for (std::size_t k = 0; k < k_Places.size(); ++k) {
        f.cases[k] = new QLabel(pièce);
        f.cases[k]->setGeometry(k_Places[k].translated(-k_Pièce.topLeft()));
    }
    auto* disposition = new DispositionProportionnelle(f.fenêtre.get(), k_Dessin, QSize(400, 300));
    disposition->Prends_Enfants();
    disposition->Prends_Pièce(pièce);
    return f;
}

QRect fn_DansLaFenêtre(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

}  // namespace

TEST(DispositionProportionnelle, LesContrôlesDUnePièceTombentSurLesPixelsQuIlsAuraientSansElle) {
    Fenêtre sans = fn_SansPièce();
    Fenêtre avec = fn_AvecPièce();
    // The drawing's own size, the console's smallest, sizes that round differently, a large screen.
    for (const QSize taille : {k_Dessin, QSize(1000, 620), QSize(1013, 701), QSize(1366, 727), QSize(1917, 1041)}) {
        sans.fenêtre->resize(taille);
        avec.fenêtre->resize(taille);
        sans.fenêtre->layout()->setGeometry(QRect(QPoint(0, 0), taille));
        avec.fenêtre->layout()->setGeometry(QRect(QPoint(0, 0), taille));
        for (std::size_t k = 0; k < k_Places.size(); ++k)
            EXPECT_EQ(fn_DansLaFenêtre(avec.cases[k]), fn_DansLaFenêtre(sans.cases[k]))
                << "case " << k << " à " << taille.width() << " x " << taille.height();
    }
}
