#pragma once
// The updater's main window: "Rechercher les mises à jour" downloads the new archives (WebImport),
// then installs them with a progress bar and the state of the installation.
#include "updater/installeur.h"
#include "updater/reglages_maj.h"

#include <QWidget>
#include <functional>

class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QVBoxLayout;

class Depart_MAJ : public QWidget {
public:
    explicit Depart_MAJ(QWidget* parent = nullptr);

    QLabel* Etiq_Commentaire;
    QPushButton* Btn_Rechercher;
    QPushButton* Btn_Quitter;
    QPushButton* Btn_Annuler;  // in the place of "Quitter" while the updates are installed
    QLabel* Etiq;
    QFrame* Barre_Max;
    QFrame* Barre_Progression;
    // The archives of the updates folder, the new ones and the installed list of the last run.
    ListesInstallation Listes;

    void Rechercher();
    bool fn_EnCours() const { return m_EnCours; }

protected:
    // While the installation runs, the close box and Escape stop it (the window closes once it has
    // stopped, for the close box).
    void closeEvent(QCloseEvent* évènement) override;
    void keyPressEvent(QKeyEvent* évènement) override;

private:
    QVBoxLayout* Construis_Recherche();
    QVBoxLayout* Construis_Installation();
    void Avance(int faites, int total);
    void Annule();
    void Affiche_Fin();

    RéglagesMAJ m_Réglages;
    int m_Pas = 0;
    bool m_EnCours = false;
    bool m_Annulé = false;
    bool m_FermerAprès = false;
};
