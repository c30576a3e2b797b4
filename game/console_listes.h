#pragma once
// The console's room of the rank lists: the cards with no line, one line, two lines, the full cards and
// the close ones, each with its title and its count. The lists show what the game holds; choosing an
// entry, by a click or the keyboard, tells the console which card to show.
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QListView;
class ModèleCartes;
class Partie;

class PièceListes final : public QWidget {
public:
    // At its place `où` of the game panel, showing the lists of `partie`.
    PièceListes(QWidget* parent, QRect où, const Partie& partie);

    // An entry chosen by the operator: in list `rang` (0 to 3), or among the close cards (-1).
    std::function<void(int rang, const QString& entrée)> àLaCarteChoisie;

    // The entry at `ligne` of list `rang` (-1: the close cards), if there is one.
    std::optional<QString> fn_Entrée(int rang, int ligne) const;
    // The lists read again from the game, and their counts.
    void Rafraîchis();
    void Actualise_Compteurs();
    // The number of cards in play, in the first list's count.
    void Affiche_NbCartes(int nombre);
    // A new game: the rank counts stay empty until its first number.
    void Vide_Compteurs();
    // The entry of `carte` at the end of list `rang` selected, as a click would, without telling the
    // console; the list unselected when the card is no longer there.
    void Sélectionne_Dernière(int rang, int carte);
    // No entry selected in any list but `rang` (-1: none kept).
    void Désélectionne(int saufRang = -1);

private:
    QListView* fn_Vue(int k, const QString& titre);

    const Partie& m_Partie;
    std::array<QListView*, 5> m_Vues{};  // the four rank lists, then the close cards
    std::array<ModèleCartes*, 5> m_Modèles{};
    std::array<QLabel*, 5> m_Compteurs{};
    bool m_SélectionAuto = false;  // the selection is being set by the console itself
};
