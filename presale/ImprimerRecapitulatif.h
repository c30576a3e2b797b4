#pragma once
// The window that shows the cards of a card file one at a time, writes the summary of all cards with the
// name of each card's buyer, and exports the series for a print shop.
#include "cards/Carton.h"
#include "presale/joueurs.h"

#include <QDialog>
#include <QStringList>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class ImprimerRécapitulatif : public QDialog {
public:
    explicit ImprimerRécapitulatif(QWidget* parent = nullptr);

    QListWidget* Liste_fichiers;
    QListWidget* Liste_numéros;
    QFrame* t_case[k_NbCases + 1] = {};  // t_case[1] .. t_case[27], column by column
    QLabel* Etiqu_case[k_NbCases + 1] = {};
    QLabel* etiq_acheteur;  // the buyer of the card shown
    QPushButton* btn_imprimer;
    QPushButton* Btn_ExportCSV;

    const Registre& fn_Registre() const { return m_Registre; }
    const QString& fn_FichierCartons() const { return m_FichierCartons; }

    // The handlers of the controls, callable as a click would call them.
    void Choisis_Fichier(QListWidgetItem* élément);
    void Montre_Carte(int rangée);
    void Imprime();
    void Exporte();

private:
    QGridLayout* Construis_Fichier();
    QFrame* Construis_Carte();
    QGridLayout* Construis_Numéros();
    QHBoxLayout* Construis_Sorties();
    void Relie_Contrôles();
    void Vide_Carte();

    Registre m_Registre;
    QString m_FichierCartons;
    QStringList m_Lignes;  // the card lines, one per entry of Liste_numéros
};
