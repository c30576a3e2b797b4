#pragma once
// The window in which an association types in the cards of a series it already owns, card by card,
// into a card file: a grid of 27 boxes laid out like the card, quick entry from box to box, an
// optional check of each number against its column, and the merge of several typed files.
#include "cards/Carton.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class Saisie_manuelle : public QDialog {
public:
    explicit Saisie_manuelle(QWidget* parent = nullptr);
    ~Saisie_manuelle() override;

    QLabel* etiq[11] = {};
    QLineEdit* Saisie_Nomfic;
    QPushButton* btn_CréerFichier;
    QLabel* Label1;
    QListWidget* Liste_Fichiers;
    QLineEdit* Saisie_NuméroCarte;
    QListWidget* Liste_numéros;
    QLabel* Label2;
    QCheckBox* coche_vérification;
    std::array<QLineEdit*, k_NbCases> Saisie_Case{};  // Saisie_Case[k - 1] is cell k
    QPushButton* btn_CréerNouvelle;
    QPushButton* btn_Enregistrer;
    QPushButton* btn_EnregistrerNouvelle;
    QPushButton* Btn_Concatener;

    // The file being typed in; empty until one is created or chosen.
    const QString& fn_Chemin() const { return m_Chemin; }
    // Called when the check finds a number outside its column (the system beep by default).
    std::function<void()> Bip;

    // The handlers of the controls, callable as a click would call them.
    void Crée_Fichier();
    void Choisis_Fichier(QListWidgetItem* élément);
    void Montre_Carte(QListWidgetItem* élément);
    bool Enregistre();
    void Enregistre_PuisNouvelle();
    void Nouvelle_Carte();
    void Réunis();
    void Actualise_Liste();

protected:
    bool eventFilter(QObject* objet, QEvent* évènement) override;

private:
    QHBoxLayout* Construis_Fichier();
    QHBoxLayout* Construis_Carte();
    QFrame* Construis_Grille();
    QHBoxLayout* Construis_Enregistrement();
    QHBoxLayout* Construis_Réunion();
    void charge_listeNuméros();
    void Case_Changée(int k);
    void Vérifie_Case(int k);
    void Colore(int k, const QColor& texte);

    QString m_Chemin;
    bool m_Remplit = false;  // the boxes are being filled by the program, not typed
};
