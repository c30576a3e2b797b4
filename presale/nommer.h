#pragma once
// The pre-sale window: who bought which cards of one card file. Every confirmation writes the player
// file and the card-owner file of that card file together; the window also checks the entries against
// the card file and lists the purchases.
#include "presale/joueurs.h"
#include "presale/prevente.h"

#include <QDialog>
#include <QSet>
#include <QStringList>

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;
class QWidget;

class nommer : public QDialog {
public:
    explicit nommer(QWidget* parent = nullptr);

    QLabel* Etiqu[10] = {};
    QListWidget* Liste_Fichiers;
    QLineEdit* Saisie_nomfic;
    QWidget* support_vente;
    QPushButton* Btn_ImporterCSV;
    QListWidget* Liste_joueurs;
    QPushButton* Btn_NouveauJoueur;
    QLabel* etiq_clé;
    QLineEdit* Saisie_nom;
    QLineEdit* Saisie_rue;
    QLineEdit* Saisie_CP;
    QLineEdit* Saisie_Ville;
    QLineEdit* Saisie_Cartes;
    QLabel* etiq_chargé;  // under the owner file's name: the card file loaded
    QLabel* etiq_avis;  // under the cards: those the file does not hold, those another buyer owns
    QPushButton* Btn_AjouterJoueur;
    QLabel* etiq_enregistré;  // under the form: what the last confirmation recorded
    QPushButton* btn_vérifier;
    QPushButton* Btn_Imprimer;
    QPushButton* Btn_ImprimerCSV;

    // The players and the owners of the chosen card file (liste_ventes); the card numbers of that file.
    const Registre& fn_Registre() const { return m_Registre; }
    const QStringList& Liste_cartons() const { return m_Cartons; }
    // The chosen card file's full path; empty before the choice.
    const QString& fn_FichierCartons() const { return m_FichierCartons; }

    // The handlers of the controls, callable as a click would call them. A player is loaded by a click on
    // the list or by Return in it, never by the list's current entry moving; a buyer being typed is only
    // replaced, by a player or by a new one, after a question.
    void Choisis_Fichier(QListWidgetItem* élément);
    void Choisis_Joueur(QListWidgetItem* élément);
    void NouveauJoueur();
    void AjouterJoueur();
    void ImporterCSV();
    void Vérifie();
    void Impression(const QString& type);

private:
    QGridLayout* Construis_Fichier();
    QGridLayout* Construis_Joueurs(QWidget* s);
    QGridLayout* Construis_Acheteur(QWidget* s);
    QGridLayout* Construis_Cartes(QWidget* s);
    QGridLayout* Construis_Confirmation(QWidget* s);
    QVBoxLayout* Construis_Listes(QWidget* s);
    void Remplis_ListeJoueurs();
    void Montre_Joueur(const QString& ligne);
    void Vide_Saisie();
    QStringList fn_Formulaire() const;
    bool fn_SaisieRemplaçable(const QString& suite);
    QListWidgetItem* fn_EntréeDe(const QString& ligne) const;
    void Montre_Clé(const QString& clé, bool choisie);
    AvisCartes fn_Avis() const;

    Registre m_Registre;
    QStringList m_Cartons;
    QSet<QString> m_NumérosFichier;
    QString m_FichierCartons;
    bool m_CléChoisie = false;  // etiq_clé holds the key of a player chosen in the list
    // The player line shown in the form (empty for a new player), and the boxes as they were filled then:
    // the form holds an unsaved entry when they differ.
    QString m_LigneMontrée;
    QStringList m_SaisieMontrée;
};
