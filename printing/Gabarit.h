#pragma once
// The print-template editor: pick, create, duplicate, delete and edit the templates of the templates
// folder on a scaled drawing of the sheet, print test sheets, and launch custom printing with the
// selected template (its path is handed back in G_Transfert).
#include "printing/fichier_gabarit.h"

#include <QDialog>
#include <QRectF>
#include <array>

class QCheckBox;
class QColor;
class QEvent;
class QGridLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

class Gabarit : public QDialog {
public:
    explicit Gabarit(QWidget* parent = nullptr);

    QListWidget* Liste_Fichiers;
    QPushButton* Btn_Dupliquer;
    QPushButton* btn_Nouveau;
    QPushButton* btn_Supprimer;
    QPushButton* Btn_Enregistrer;
    QPushButton* Btn_Imprimer;
    QPushButton* btn_tester;
    QPushButton* btn_TesterMarges;
    QPushButton* Btn_LargeurPage;
    QPushButton* Btn_RapportLH;
    QPushButton* Btn_RapportHL;
    std::array<QLabel*, k_NbValeurs + 1> Saisie{};  // 1..33
    std::array<QCheckBox*, k_NbVisibles + 1> Coche_Visible{};  // 1..6
    QCheckBox* Coche_Massicot;
    std::array<QRadioButton*, 4> Option_Couleur{};
    QListWidget* Liste_source;
    QLabel* Picture1;

    // The handlers of the controls, callable as a click would call them.
    void Charge_Gabarit();
    void Enregistre();
    void Nouveau();
    void Duplique();
    void Supprime();
    void Lance_Impression();
    void Récupère_ZoneImprimable();
    void Imprime_Marges();
    void Imprime_Essai();
    void Ajuste_Largeurs();
    void Ajuste_Hauteurs();
    void Édite_Champ(int champ);
    void Choisit_Valeur(QListWidgetItem* élément);
    void Referme_Liste();
    bool Suit_Champ(int champ, QEvent* évènement);

    // What the editor holds, as fn_ConstitueScript writes it.
    ÉtatGabarit fn_État() const;
    Script fn_ConstitueScript() const { return ::fn_ConstitueScript(fn_État()); }
    const QString& fn_CheminCourant() const { return m_CheminCourant; }
    bool fn_AncienFormat() const { return m_AncienFormat; }
    // The preview frames, in preview units (200 per centimetre).
    QRectF fn_CadreGrille(int i) const { return m_Grille[static_cast<std::size_t>(i - 1)]; }
    int fn_Coupe(int i) const { return m_Coupe[static_cast<std::size_t>(i - 1)]; }  // -1 when hidden

    void done(int résultat) override;

protected:
    bool eventFilter(QObject* objet, QEvent* évènement) override;

private:
    QVBoxLayout* Construis_Gabarits();
    QLabel* Construis_Champ(int i, const QString& légende, const QString& accessible, const QColor& couleur);
    // The size of a value field: as drawn, or more when the window's font needs it.
    int fn_HauteurChamp() const;
    int fn_LargeurChamp() const;
    QGridLayout* Construis_Valeurs();
    QVBoxLayout* Construis_Marges();
    QGridLayout* Construis_Finitions();
    void Construis_Aperçu();
    void Relie_Contrôles();
    void Ouvre();
    void Actualiser_Page();
    void PlaceGrille(int i);
    void PlaceLogo(int i);
    void PlaceMassicot();
    void TesteBoutons();
    void CalculeZoneImprimable();
    void Teste_Sauvegarde();
    void Affiche_État(const ÉtatGabarit& état);
    void Actualise_Liste(const QString& àChoisir = {});
    void Dessine_Aperçu();
    void Ajuste_Proportions(bool largeur);
    QString fn_Sélection() const;
    // Writes the text; false (after telling why) when it could not be written.
    bool fn_Écris(const QString& chemin, const Script& texte);

    QString m_CheminCourant;
    bool m_AncienFormat = false;
    int m_ChampÉdité = 0;
    int m_LargeurImprimable = 0, m_HauteurImprimable = 0;  // twips
    std::array<QRectF, 3> m_Grille{};
    std::array<QRectF, 3> m_Logo{};
    std::array<int, 2> m_Coupe{-1, -1};
    bool m_Chargement = false;
};
