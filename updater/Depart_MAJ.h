#pragma once
// The updater's main window: "Rechercher les mises à jour" downloads the new archives (WebImport),
// then installs them with a progress bar and the state of the installation.
#include "updater/installeur.h"
#include "updater/reglages_maj.h"

#include <QWidget>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

class Depart_MAJ : public QWidget {
public:
    explicit Depart_MAJ(QWidget* parent = nullptr);

    QLabel* Etiq_Commentaire;
    QPushButton* Btn_Rechercher;
    QPushButton* Btn_Quitter;
    QLabel* Etiq;
    QFrame* Barre_Max;
    QFrame* Barre_Progression;
    // The archives of the updates folder, the new ones and the installed list of the last run.
    ListesInstallation Listes;

    void Rechercher();

private:
    QVBoxLayout* Construis_Recherche();
    QVBoxLayout* Construis_Installation();
    void Avance(int faites, int total);

    RéglagesMAJ m_Réglages;
    int m_Pas = 0;
};
