#pragma once
// The window that gathers the card files typed by several operators into one: the first line of a card
// number wins, the later ones are refused and listed, the result is written in ascending card order.
#include "cards/fusion.h"

#include <QDialog>
#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TravailEnCours;

class reunir : public QDialog {
public:
    explicit reunir(QWidget* parent = nullptr);

    QLabel* etiq[6] = {};
    QLineEdit* Saisie_Nomfic;
    QListWidget* Liste_Fichiers;
    QPushButton* Btn_Concatener;
    QLabel* etiqu_déroulement;
    QListWidget* Liste_doubles;
    QPushButton* Btn_Imprimer;
    // The gathered lines (never shown), ascending.
    QStringList Liste_Numéros;

    // Called after a file was written, so that the window that opened this one shows it too.
    std::function<void()> Fichier_Écrit;

    // The handlers of the buttons, callable as a click would call them.
    void Concatène();
    void Montre_Doubles();

private:
    QHBoxLayout* Construis_Nom();
    QHBoxLayout* Construis_Fichiers();
    QHBoxLayout* Construis_Réunion();
    void Actualise_Liste();
    // Reads, checks and gathers the chosen files, the count of gathered cards shown as it grows.
    bool Rassemble(TravailEnCours& travail);

    QStringList m_Rassemblés;  // the files gathered, in list order
    bool m_Rassemblé = false;
};
