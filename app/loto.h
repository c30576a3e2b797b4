#pragma once
// The main menu: one button per task, an explanation of each button under the mouse or the focus, the about text,
// the documentation, the update and the association's name.
#include <QPixmap>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class loto : public QWidget {
    Q_OBJECT
public:
    explicit loto(QWidget* parent = nullptr);

    QPushButton* btn_générer;
    QPushButton* btn_SaisieManuelle;
    QPushButton* btn_imprimerRécapitulatif;
    QPushButton* btn_ImprimerCartes;
    QPushButton* btn_RetirerInvendus;
    QPushButton* Btn_Nommer;
    QPushButton* btn_ContrôlerPartie;
    QPushButton* Btn_MAJ;
    QPushButton* Btn_Documentation;
    QPushButton* Btn_Association;
    QLabel* logo_marque;
    QLabel* etiqu_explications;

    // The title "Quinola - " + association label.
    void Actualise_Titre();
    void Montre_Explication(const QString& section);
    void Montre_Texte(const QString& texte);

signals:
    // The program should end (after the update was started).
    void finDemandee();

protected:
    bool eventFilter(QObject* objet, QEvent* évènement) override;
    void paintEvent(QPaintEvent* évènement) override;
    void closeEvent(QCloseEvent* évènement) override;

private:
    QVBoxLayout* Construis_Présentation();
    QVBoxLayout* Construis_Tâches();
    QHBoxLayout* Construis_Outils();
    void Relie_Boutons();
    // A task window, modal over the menu.
    template <class Fenêtre>
    void Ouvre_Modale();
    void Lance_MiseÀJour();
    void Ouvre_Documentation();
    void Ouvre_Association();
    void Ouvre_Console();
    QPushButton* fn_Bouton(const QString& nom, const QString& légende, const QString& section);

    QPixmap m_Fond;
};
