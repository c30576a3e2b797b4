#pragma once
// The console's grid room: the operator's 90 cells, laid out by columns or by rows as on the board,
// painted as the game holds them. A click, Space or the menu key on a cell asks the console to mark or
// cancel its number; the arrow keys move from cell to cell, and the Tab key reaches one of them.
#include <QWidget>
#include <array>
#include <functional>

class QKeyEvent;
class QLabel;
class Partie;

class PièceGrille final : public QWidget {
public:
    // At its place `où` of the game panel.
    PièceGrille(QWidget* parent, QRect où);

    // `bouton` 1 marks the number, 2 cancels it (left and right buttons of the mouse).
    std::function<void(int numéro, int bouton)> àLaPointe;

    // The 90 cells painted as `partie` holds them, each telling a screen reader its state.
    void Actualise(const Partie& partie);
    // "H": by rows; otherwise by columns. The cells are placed from the grid's own size.
    void Dispose(const QString& direction);
    bool fn_EnColonnes() const;

protected:
    bool eventFilter(QObject* objet, QEvent* évènement) override;

private:
    bool fn_ToucheCellule(int numéro, QKeyEvent* touche);
    void Pointe(int numéro, int bouton);

    std::array<QLabel*, 91> m_Cellules{};  // 1..90
    int m_CelluleTab = 1;  // the cell that the Tab key reaches
};
