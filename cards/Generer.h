#pragma once
// The window that creates a new card file or adds cards to an existing one, plain cards or six-card
// strips ("Marque toujours"), and deletes card files.
#include "cards/bandes.h"
#include "cards/generation.h"

#include <QDialog>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class Générer : public QDialog {
public:
    explicit Générer(QWidget* parent = nullptr);

    QLabel* Etiqu[7];
    QLineEdit* Saisie_Nomfic;
    QPushButton* btn_RAZ;
    QListWidget* Liste_Fichiers;
    QLabel* etiqu_chemin;
    QPushButton* btn_supprimer;
    QLineEdit* Saisie_CarteDépart;
    QLineEdit* Saisie_CarteFin;
    QCheckBox* Coche_Croissant;
    QCheckBox* Coche_MT;
    QPushButton* btn_générer;
    QLabel* etiqu_déroulement;
    // The signatures of the file being completed and of the cards written by the run (kept sorted,
    // never shown).
    Signatures Liste_existantes;

    bool fn_Complète() const { return m_Complète; }

    // Proposes the range that continues the file: after the number of its last non-blank line, ten cards.
    void attribue_bornes(const QString& nomFichier);

    // The handlers of the controls, callable as a click would call them.
    void Génère();
    void RAZ();
    void Supprime();
    void Complète(QListWidgetItem* élément);

protected:
    void reject() override;

private:
    QHBoxLayout* Construis_Fichier();
    QHBoxLayout* Construis_Plage();
    QHBoxLayout* Construis_Options();
    QHBoxLayout* Construis_Lancement();
    void Relie_Contrôles();
    void Actualise_Liste();
    void MT_Générer(const QString& chemin, bool remplace);
    // Runs the generation with the wait cursor and the buttons disabled, then writes the file whole:
    // the old lines kept when completing, the new ones after them.
    void Lance(const QString& chemin, bool remplace, const QString& texteFin,
               const std::function<Génération(Signatures&, const Avancement&)>& génère);

    bool m_Complète = false;
    bool m_EnCours = false;
};
