#pragma once
// The box "Diffuser sur Internet" of the console: the switch that publishes the draw, and its settings, the
// broker's address and port, TLS, the association's user, its password and the root of its topics.
// "Enregistrer" checks and keeps them (the password scrambled, never shown back), "Annuler" leaves
// everything as it was.
#include "diffusion/internet.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DiffusionInternet final : public QDialog {
public:
    DiffusionInternet(const RéglagesInternet& réglages, bool diffuser, QWidget* parent = nullptr);

    QCheckBox* coche_Internet;
    QLineEdit* Saisie_Serveur;
    QLineEdit* Saisie_PortInternet;
    QCheckBox* coche_TLS;
    QLineEdit* Saisie_Utilisateur;
    QLineEdit* Saisie_MotDePasse;
    QLineEdit* Saisie_Racine;
    QLabel* etiqu_Adresse;  // what players open, from the settings
    QPushButton* btn_Enregistrer;
    QPushButton* btn_Annuler;

    // The settings as typed (the password kept when its box was left empty).
    RéglagesInternet fn_Réglages() const;
    // Checks, saves and closes; a French message and the box stays open when they cannot be used or saved.
    void Enregistre();

private:
    void Construis_Serveur(class QFormLayout* f);
    void Construis_Compte(class QFormLayout* f);
    void Construis_Boutons(class QVBoxLayout* colonne);
    void Relie_Contrôles();
    void Montre_Adresse();
    RéglagesInternet m_Réglages;
};

struct ChoixInternet {
    RéglagesInternet réglages;
    bool diffuser = false;
};
// Opens the box over `parent`; the settings kept and the switch, or nothing when it was cancelled.
std::optional<ChoixInternet> fn_ChoisisInternet(const RéglagesInternet& réglages, bool diffuser, QWidget* parent);
