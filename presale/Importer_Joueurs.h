#pragma once
// The window that adds the members listed in a delimited text file (a spreadsheet or address book
// export) to the player file. The operator picks the file, says which separators it uses and lines its
// fields up against the player's; names already known are refused and listed.
#include "presale/import.h"
#include "presale/joueurs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class Importer_Joueurs : public QDialog {
public:
    explicit Importer_Joueurs(QWidget* parent = nullptr);

    QComboBox* liste_lecteurs;
    QLabel* etiqu_dossier;
    QListWidget* liste_dossiers;
    QListWidget* liste_fichiers;
    QCheckBox* Coche_Tabulation;
    QCheckBox* Coche_Virgule;
    QCheckBox* Coche_PointVirgule;
    QLabel* Etiq_Nom;
    QCheckBox* Coche_Rue;
    QCheckBox* Coche_CodePostal;
    QCheckBox* Coche_Ville;
    QLabel* Etiq_Suite;
    QListWidget* Liste_champs;
    QPushButton* Btn_MonterChamp;
    QPushButton* Btn_DescendreChamp;
    QCheckBox* Coche_première;
    QPushButton* Btn_Importer;
    QLabel* Etiq_Nombre;
    QListWidget* Liste_Joueurs;
    QPushButton* Btn_Quitter;

    const Registre& fn_Registre() const { return m_Registre; }
    // The folder shown by the folder list.
    const QString& fn_Dossier() const { return m_Dossier; }

    // The handlers of the controls, callable as a click would call them.
    void Choisis_Lecteur(int indice);
    void Ouvre_Dossier(const QString& chemin);
    void Charge_Entêtes();
    void Monte();
    void Descends();
    void Teste_Boutons();
    void Importe();
    void Enregistre_EtFerme();

private:
    Séparateurs fn_Séparateurs() const;
    void Remplis_Joueurs();
    void Déplace(int pas);

    Registre m_Registre;
    QString m_Dossier;
    QString m_Fichier;  // the file whose fields are shown
    bool m_JoueursIllisibles = false;  // the player file exists but could not be read
};
