#pragma once
// The console's room of the drawn numbers: the most recent first, and their count. Its controls keep
// their places of the drawing; the console's layout places them as the window grows or shrinks.
#include <QWidget>

class QLabel;
class ModèleTirés;
class Partie;

class PièceTirés final : public QWidget {
public:
    // At its place `où` of the game panel, showing the numbers drawn in `partie`.
    PièceTirés(QWidget* parent, QRect où, const Partie& partie);

    // The list and the count read again from the game.
    void Actualise();

private:
    const Partie& m_Partie;
    ModèleTirés* m_Modèle = nullptr;
    QLabel* m_Nombre = nullptr;
};
