#pragma once
// Multiple printing: 4 to 24 small cards per sheet on two columns, either each card of the range
// repeated on a sheet of its own with a draw number per copy, or the cards one after the other with
// the same draw number. The second-line texts of the slots can be saved to and loaded from files.
#include "printing/deux_colonnes.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class Imprimer_DeuxColonnes : public QDialog {
public:
    // The card file comes in G_Transfert; the range and line 1 from the card printing window.
    Imprimer_DeuxColonnes(const QString& premier, const QString& dernier, const QString& libellé,
                          QWidget* parent = nullptr);

    QListWidget* Liste_Nombre;
    std::array<QRadioButton*, 2> Option_Clone{};  // 1 same card, 0 same draw
    QCheckBox* Coche_Vertical;
    QPushButton* Coche_Voir;
    QListWidget* Liste_Fichiers;
    QPushButton* Btn_Sauver;
    QLabel* Etiq_Premier;
    QLabel* Etiq_Dernier;
    QLineEdit* Saisie_Tirage;
    QLabel* Etiq_Modif;
    std::array<QLineEdit*, k_NbCasesFeuille> Saisie_Ligne2{};
    QCheckBox* Coche_Economie;
    QPushButton* Btn_Imprimer1;
    QPushButton* Btn_ImprimerTout;
    QLabel* Etiqu_Page;
    QLabel* etiqu_courant;
    QPushButton* Btn_Arrêter;  // stops the job running, from its first card to its last page at the printer

    // The handlers of the controls, callable as a click would call them.
    void Prépare_Feuille();
    void Charge_Fichier();
    void Sauve_Fichier();
    void Voir(bool enfoncé);
    void Imprime(bool toutes);

    // The card file is printed without the faulty lines the operator chose to leave out.
    void Règle_SansLignesFautives(bool sans) { m_SansFautives = sans; }

    ModeDeuxColonnes fn_Mode() const;
    int fn_N() const;
    const TextesLigne2& fn_Textes() const { return m_Textes; }
    int fn_Tirage() const;

protected:
    void reject() override;

private:
    void Construis_Réglages(QGridLayout* tout);
    void Construis_Lignes2(QGridLayout* tout);
    void Construis_Fichiers(QGridLayout* tout);
    void Construis_Impression(QGridLayout* tout);
    void Relie_Contrôles();
    void Ouvre(const QString& premier, const QString& dernier);
    void Dispose_Cases();
    void Édite_Case(int i);
    void Actualise_Fichiers(const QString& àChoisir = {});
    TravailDeuxColonnes fn_Travail(bool toutes) const;

    QGridLayout* m_Cases = nullptr;  // the boxes of the second lines, in the places of their slots
    QString m_Cartons;
    bool m_SansFautives = false;
    QString m_Libellé;
    int m_Premier = 0, m_Dernier = 0;
    TextesLigne2 m_Textes;
    PlanDeuxColonnes m_Plan;
    bool m_Voir = false;
    bool m_EnCours = false;
    bool m_Arrêt = false;
    bool m_Remplit = false;  // the boxes are being filled by the program
};
