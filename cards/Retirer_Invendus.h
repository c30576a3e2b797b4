#pragma once
// The window that takes the unsold cards out of a series before a game: the card numbers listed, the
// unsold ones removed (or the sold ones kept), every step undoable, the remaining cards saved as the
// file of sold cards beside the card file, which itself never changes.
#include "cards/invendus.h"

#include <QDialog>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class Retirer_Invendus : public QDialog {
public:
    explicit Retirer_Invendus(QWidget* parent = nullptr);
    ~Retirer_Invendus() override;

    QLabel* Etiqu[3] = {};
    QListWidget* Liste_Fichiers;
    QLineEdit* Saisie_nom;
    QListView* Liste_existantes;
    QPushButton* btn_supprimer;
    QPushButton* Btn_Conserver;
    QPushButton* btn_rétablir;
    QPushButton* Btn_Enregistrer;
    QLabel* etiqu_compte;  // how many cards are selected, how many the file will keep

    ListeInvendus& fn_Liste() { return m_Liste; }

    // The handlers of the controls, callable as a click would call them.
    void Choisis_Fichier(QListWidgetItem* élément);
    void Supprime();
    void Conserve();
    void Rétablis();
    void Enregistre();

private:
    QHBoxLayout* Construis_Fichier();
    QHBoxLayout* Construis_Cartes();
    QHBoxLayout* Construis_Retraits();
    QHBoxLayout* Construis_Enregistrement();
    void Relie_Contrôles();
    void Actualise_Compte();

    ListeInvendus m_Liste;
    QString m_Fichier;  // the chosen card file's name
    QStringList m_Lignes;  // its lines as read
};
