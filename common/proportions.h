#pragma once
// A layout for windows drawn at a fixed size whose places carry meaning (a grid, a card, the rooms of a
// console): each widget keeps its place as drawn, and the whole drawing follows the window's size, so
// that the window fits a small screen and its lists and pictures grow on a large one. Fonts keep their
// size.
#include <QLayout>
#include <QList>
#include <QRect>
#include <functional>

class QWidget;

class DispositionProportionnelle final : public QLayout {
public:
    // `dessin`: the size the places were drawn for; `minimum`: the smallest size that stays readable.
    DispositionProportionnelle(QWidget* parent, QSize dessin, QSize minimum);
    ~DispositionProportionnelle() override;

    // Takes every child widget of the parent, with its current geometry as its place in the drawing.
    void Prends_Enfants();
    // Takes the children of `pièce`, a child of the parent already taken, as if they were the parent's own:
    // their places are drawn in the parent's drawing and fall on the pixels they would have there, whatever
    // the size. `pièce` keeps no layout of its own.
    void Prends_Pièce(QWidget* pièce);
    // Called after each placement (a grid drawn from the size of its support, for instance).
    std::function<void()> aprèsPlacement;

    void addItem(QLayoutItem* élément) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override { return m_Dessin; }
    // The given minimum, or more when a child needs more room than its place gives it at that size (a
    // larger desktop font): the drawing is widened and heightened until the most cramped child has its room.
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;

    // A place of the drawing at the size r.
    static QRect fn_Place(const QRect& dessin, QSize tailleDessin, const QRect& r);

private:
    struct Élément {
        QLayoutItem* élément;
        QRect place;
    };
    QList<Élément> m_Éléments;
    QSize m_Dessin, m_Minimum;
};
