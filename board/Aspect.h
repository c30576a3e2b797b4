#pragma once
// The counter appearance window: a preview of the counter and the board's options, saved in
// "apparence.txt". After Ok, G_Transfert holds "H" (grid numbered by rows) or "V" (by columns).
#include "board/apparence.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TableauPublic;

class Aspect : public QDialog {
public:
    // `tableau`, when given, applies the file at once after a save.
    explicit Aspect(TableauPublic* tableau = nullptr, QWidget* parent = nullptr);

    QWidget* Support_fond;
    QWidget* Support_Compteur;
    QLabel* ImageCompteur;
    QLabel* Etiq_ChiffresOmbre;
    QLabel* Etiq_Chiffres;
    QPushButton* Btn_CouleurFond;
    QPushButton* Btn_CouleurPolice;
    QListWidget* Liste_images;
    QCheckBox* Coche_Alternance;
    std::array<QRadioButton*, 2> Option_horizontal{};
    QCheckBox* Coche_Suspens;
    QLineEdit* Saisie_Temps;
    QCheckBox* Coche_Lecture;
    QCheckBox* Coche_mp3;
    QCheckBox* Coche_Historique;
    QCheckBox* Coche_Avert_Carton;
    QPushButton* Btn_Ok;
    QPushButton* Btn_Annuler;

    void Charge_ListeImages();
    static void pointe(QListWidget* liste, const QString& texte);
    const Couleur& fn_CouleurFond() const { return m_Fond; }
    const Couleur& fn_CouleurPolice() const { return m_Police; }

private:
    void Construis_Aperçu();
    QVBoxLayout* Construis_Gauche();
    QVBoxLayout* Construis_Options();
    void Choisis_Image();
    void Choisis_Couleur(bool fond);
    void Montre_Aperçu();
    void Enregistre();

    TableauPublic* m_Tableau;
    QString m_Lu;  // the appearance file as read at the opening, which the save starts from
    Couleur m_Fond;
    Couleur m_Police;
};

// Entry point of the console's "Aspect du compteur": opens the window modally and returns "H" or "V"
// after Ok, an empty text when it was cancelled.
QString fn_OuvreApparence(TableauPublic* tableau, QWidget* parent);
