#pragma once
// The console's card room: the picture of the card chosen, its 27 cells where they are on the paper
// card, its number, its owner, and the button that shows it to the hall on the board. Its controls keep
// their places of the drawing; the console's layout places them as the window grows or shrinks.
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
struct ImageCarte;

class PièceCarte final : public QWidget {
public:
    // At its place `où` of the game panel.
    PièceCarte(QWidget* parent, QRect où);

    // "Afficher" or "Masquer" pressed.
    std::function<void()> àLaBascule;

    void Montre_Image(const ImageCarte& image);
    // No card chosen: the cells grey and empty, no number, no owner.
    void Oublie();
    // Whether the button says the card is on the board ("Masquer"), and what it says.
    bool fn_Montrée() const;
    void Dis_Montrée(bool montrée);
    // "Afficher" can be pressed only while a card is chosen.
    void Permets_Affichage(bool oui);
    // Cell k (1..27) as the picture shows it.
    QString fn_TexteCase(int k) const;
    QColor fn_CouleurCase(int k) const;

private:
    std::array<QLabel*, 28> m_Cases{};  // 1..27
    QLabel* m_Numéro = nullptr;
    QPushButton* m_Afficher = nullptr;
    QLabel* m_Joueur = nullptr;
};
