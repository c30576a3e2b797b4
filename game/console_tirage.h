#pragma once
// The console's draw room: "Tirer un numéro" in a computer draw, or in a manual draw the number called in
// the hall, typed, marked by Return and cancelled by Suppr or its button; a new game with the same cards
// and the counter's appearance beside them. The console draws and marks; this room takes the keys.
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

class PièceTirage final : public QWidget {
public:
    // At its place `où` of the game panel.
    PièceTirage(QWidget* parent, QRect où);

    std::function<void()> àLaTirage;  // "Tirer un numéro"
    std::function<void()> àLaNouvellePartie;  // "Nouvelle partie avec les mêmes cartes"
    std::function<void()> àLApparence;  // "Aspect du compteur"
    std::function<void()> àLAnnulation;  // "Annuler un numéro", or Suppr at the end of the number typed

    // A computer draw shows its button, a manual draw the number called in the hall.
    void Règle_Mode(bool ordinateur);
    void Permets_Tirage(bool oui);
    // The focus where the game is played from.
    void Donne_Focus(bool ordinateur);
    // Disabled with the focus, the button would hand it on to the next control, which a screen reader
    // would name and where one more Space would ask for a new game. The focus leaves it first and waits on
    // no control; it comes back with the button (Rends_Focus), unless the operator went elsewhere.
    void Retiens_Focus();
    void Rends_Focus();
    // Return with the focus on no control draws, as the button would.
    void Tire_SiPermis();
    // Whether Return marks the number typed.
    bool fn_NuméroAuFocus(const QWidget* focus) const;
    // The number typed: 0 when the box is empty; none, said over the console, when it is not 1 to 90.
    std::optional<int> fn_Numéro();
    void Choisis_Numéro();  // the number typed selected, to be typed over
    void Vide_Numéro();
    void Donne_FocusNuméro();
    // The last control of the room in the Tab order: the controls placed beside it come after it.
    QWidget* fn_DernierContrôle() const;

protected:
    bool eventFilter(QObject* objet, QEvent* évènement) override;

private:
    void Construis_Numéro();
    static void Appelle(const std::function<void()>& rappel);

    QPushButton* m_Tirer = nullptr;
    QPushButton* m_Nouveau = nullptr;
    QPushButton* m_Apparence = nullptr;
    QWidget* m_PièceNuméro = nullptr;
    QLineEdit* m_Numéro = nullptr;
    QPushButton* m_Annuler = nullptr;
    bool m_FocusÀRendre = false;
};
