#pragma once
// A plain board that stands in for the public board in the console's tests and benchmarks: the top line, the number just drawn, the last ten
// numbers, the card shown and a draw button. It gives the draw buttons back at once (no display time).
#include "board/ConsoleJeu.h"
#include "board/TableauPublic.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;

class TableauSimple final : public QWidget, public TableauPublic {
public:
    explicit TableauSimple(ConsoleJeu& console, QWidget* parent = nullptr);

    void Montre() override;
    void Cache() override;
    bool fn_Visible() const override { return isVisible(); }
    void Active_Compteur() override;
    void Actualise_Numéros() override;
    void Montre_Carton(bool montré) override;
    void Montre_LigneHaut(const QString& texte) override;
    void Relis_Apparence() override {}
    void Ferme() override;
    void Active_BoutonTirer(bool actif) override;

    QLabel* Etiq_Assoc;
    QLabel* Etiq_Commentaire;
    QLabel* Etiq_Chiffres;
    QLabel* Etiq_Derniers;
    QPushButton* btn_tirer;

protected:
    void keyPressEvent(QKeyEvent* évènement) override;

private:
    ConsoleJeu& m_Console;
};

// The factory the console's tests install (Installe_FabriqueTableau): a plain board for each game.
std::unique_ptr<TableauPublic> fn_NouveauTableauSimple(ConsoleJeu& console, QWidget* parent);
