#pragma once
// The console's history room: the comment, the card shown recorded into the game's history, the history
// shown. The console decides what goes into the history; this room only takes what the operator typed.
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class PièceHistorique final : public QWidget {
public:
    // At its place `où` of the game panel.
    PièceHistorique(QWidget* parent, QRect où);

    std::function<void()> àLAjout;  // "Ajouter la carte à l'historique"
    std::function<void()> àLaConsultation;  // "Afficher historique"

    // The comment and the recording are open only while a card of a rank list is chosen.
    void Permets_Ajout(bool oui);
    QString fn_Commentaire() const;
    void Vide_Commentaire();
    // Says which card the history last received (empty: nothing said).
    void Dis_Ajoutée(const QString& texte);
    // The button Return presses when the focus is on `focus`: in the comment, the recording.
    QPushButton* fn_BoutonEntrée(const QWidget* focus) const;

private:
    QLineEdit* m_Commentaire;
    QLabel* m_Ajoutée;
    QPushButton* m_Ajout;
    QPushButton* m_Voir;
};
