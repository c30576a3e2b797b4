/*
 * Places widgets by scaling the rectangle each was drawn at to the layout's current size. Each
 * child is taken with its geometry of that moment as its place, so the children must be taken
 * while they still stand as drawn. From then on setGeometry maps every place through fn_Place,
 * while minimumSize works the other way, from what the children need to the scale that gives it.
 */
#include "common/proportions.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

DispositionProportionnelle::DispositionProportionnelle(QWidget* parent, QSize dessin, QSize minimum)
    : QLayout(parent), m_Dessin(dessin), m_Minimum(minimum) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items, not the widgets inside them, which stay with their parent widget.
DispositionProportionnelle::~DispositionProportionnelle() {
    for (const Élément& e : m_Éléments) delete e.élément;
}

void DispositionProportionnelle::Prends_Enfants() {
    const QWidget* parent = parentWidget();
    if (!parent) return;
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A dialogue that is a child of the window has its own place on the screen and is left
        // out.
        if (w->isWindow()) continue;
        m_Éléments.push_back({new QWidgetItem(w), w->geometry()});
    }
    invalidate();
}

void DispositionProportionnelle::Prends_Pièce(QWidget* pièce) {
    // Places are stored in the parent's coordinates: a child at (5, 8) of a piece at (100, 40) is
    // kept at (105, 48). The piece must therefore still be at its drawn position.
    for (QWidget* w : pièce->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow()) m_Éléments.push_back({new QWidgetItem(w), w->geometry().translated(pièce->pos())});
    invalidate();
}

void DispositionProportionnelle::addItem(QLayoutItem* élément) { m_Éléments.push_back({élément, élément->geometry()}); }

QLayoutItem* DispositionProportionnelle::itemAt(int index) const {
    return index >= 0 && index < m_Éléments.size() ? m_Éléments[index].élément : nullptr;
}

QLayoutItem* DispositionProportionnelle::takeAt(int index) {
    if (index < 0 || index >= m_Éléments.size()) return nullptr;
    // The item leaves the list, so the destructor no longer deletes it: it now belongs to the
    // caller.
    return m_Éléments.takeAt(index).élément;
}

int DispositionProportionnelle::count() const { return static_cast<int>(m_Éléments.size()); }

QRect DispositionProportionnelle::fn_Place(const QRect& dessin, QSize tailleDessin, const QRect& r) {
    // tailleDessin must not have a zero side; setGeometry returns early on an empty drawing for
    // that reason.
    const double sx = static_cast<double>(r.width()) / tailleDessin.width();
    const double sy = static_cast<double>(r.height()) / tailleDessin.height();
    // Each edge is rounded, so that places side by side stay side by side.
    const int gauche = static_cast<int>(std::lround(dessin.left() * sx));
    const int haut = static_cast<int>(std::lround(dessin.top() * sy));
    // The far edge is left plus width, the same number as the next place's left. At half size,
    // places 0 to 5 and 5 to 10 both round the shared edge 2.5 to 3, giving widths of 3 and 2 with
    // no gap.
    const int droite = static_cast<int>(std::lround((dessin.left() + dessin.width()) * sx));
    const int bas = static_cast<int>(std::lround((dessin.top() + dessin.height()) * sy));
    return QRect(r.left() + gauche, r.top() + haut, droite - gauche, bas - haut);
}

QSize DispositionProportionnelle::minimumSize() const {
    // Across, the widest need of a child for its place; down, the highest, a wrapped text's lines counted
    // at the width its place has then.
    double largeur = 0, hauteur = 0;
    for (const Élément& e : m_Éléments) {
        // An empty place would mean a division by zero, and a hidden widget needs no room.
        if (e.place.isEmpty() || e.élément->isEmpty()) continue;
        // The ratio is a scale: a child needing 150 pixels in a place 100 wide asks for 1.5, which
        // makes a drawing 800 wide ask for 1201 with the extra pixel.
        largeur = std::max(largeur, static_cast<double>(e.élément->minimumSize().width()) / e.place.width());
    }
    // The wrapped texts are measured at the width the window has at least.
    const double largeurAuMoins =
        m_Dessin.isEmpty() ? largeur : std::max(largeur, static_cast<double>(m_Minimum.width()) / m_Dessin.width());
    // A second pass, because the height of a wrapped text depends on the width scale found by the
    // first. The width is rounded down so that the text is not measured wider than its place.
    for (const Élément& e : m_Éléments) {
        if (e.place.isEmpty() || e.élément->isEmpty()) continue;
        const int besoin =
            e.élément->hasHeightForWidth()
                ? e.élément->heightForWidth(static_cast<int>(std::floor(e.place.width() * largeurAuMoins)))
                : e.élément->minimumSize().height();
        hauteur = std::max(hauteur, static_cast<double>(besoin) / e.place.height());
    }
    // One pixel more: the places' edges are rounded.
    return m_Minimum.expandedTo(QSize(static_cast<int>(std::ceil(m_Dessin.width() * largeur)) + 1,
                                      static_cast<int>(std::ceil(m_Dessin.height() * hauteur)) + 1));
}

void DispositionProportionnelle::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    if (m_Dessin.isEmpty()) return;
    // List order matters: a piece must come before its children, whose positions are taken
    // relative to its new one. A place falling at (210, 96) in a piece now at (200, 80) becomes
    // (10, 16).
    for (const Élément& e : m_Éléments)
        if (QWidget* w = e.élément->widget())
            // A piece's child is placed within its piece, which was placed before it.
            w->setGeometry(fn_Place(e.place, m_Dessin, r)
                               .translated(w->parentWidget() == parentWidget() ? QPoint() : -w->parentWidget()->pos()));
        else
            e.élément->setGeometry(fn_Place(e.place, m_Dessin, r));
    if (aprèsPlacement) aprèsPlacement();
}
