#pragma once
// The window that adds the members listed in a delimited text file (a spreadsheet or address book
// export) to the player file. The operator picks the file in the desktop's file dialog, checks the
// separators found in it and lines its fields up against the player's; names already known are refused and
// listed.
#include "presale/import.h"
#include "presale/joueurs.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

class Importer_Joueurs : public QDialog {
public:
    explicit Importer_Joueurs(QWidget* parent = nullptr);

    QPushButton* Btn_ChoisirFichier;
    QLabel* etiqu_fichier;  // the chosen file's path
    QListWidget* Liste_aperçu;  // its first lines, as written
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
    // The file whose fields are shown; empty before the choice.
    const QString& fn_Fichier() const { return m_Fichier; }

    // The handlers of the controls, callable as a click would call them.
    // The desktop's file dialog, from the home folder; then Ouvre_Fichier.
    void Choisis_Fichier();
    // Reads the file, ticks the separator found in it and shows its first line's fields.
    void Ouvre_Fichier(const QString& chemin);
    void Charge_Entêtes();
    void Monte();
    void Descends();
    void Teste_Boutons();
    void Importe();
    void Enregistre_EtFerme();
    // The close box and Escape: players imported and not saved are not thrown away without a word.
    void reject() override;

private:
    QVBoxLayout* Construis_Fichier();
    QVBoxLayout* Construis_Champs();
    QGridLayout* Construis_Correspondance();
    QVBoxLayout* Construis_Joueurs();
    Séparateurs fn_Séparateurs() const;
    void Remplis_Joueurs();
    void Déplace(int pas);

    Registre m_Registre;
    QString m_Fichier;  // the file whose fields are shown
    // A row of the field list and the label facing it, as drawn or larger for the desktop's font.
    int m_HauteurRangée = 24;
    int m_LargeurLibellés = 150;
    bool m_JoueursIllisibles = false;  // the player file exists but could not be read
    int m_NonEnregistrés = 0;  // players imported since the window opened, not yet saved
};
