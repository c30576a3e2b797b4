#pragma once
// The small colour picker: three scroll bars, a sample and the 16-colour palette. The colour comes in
// and goes back through G_Transfert ("[R]rrr", "[V]vvv", "[B]bbb"); empty on return when cancelled.
#include <QDialog>
#include <array>

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollBar;

class GestionApparence : public QDialog {
public:
    explicit GestionApparence(QWidget* parent = nullptr);

    QScrollBar* Défile_Rouge;
    QScrollBar* Défile_Vert;
    QScrollBar* Défile_Bleu;
    QLabel* Etiq_R;
    QLabel* Etiq_V;
    QLabel* Etiq_B;
    QLabel* Etiq_Echantillon;
    std::array<QPushButton*, 16> Palet{};
    QPushButton* Btn_Ok;
    QPushButton* Btn_Annuler;

    void AffecteCouleurs();
    void reject() override;

private:
    QGridLayout* Construis_Barres();
    QGridLayout* Construis_Palette();
    void Dispose(QGridLayout* barres, QGridLayout* palette);
    void Valide();
};
