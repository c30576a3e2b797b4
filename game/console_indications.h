#pragma once
// The console's indications room: the indications typed, added to and removed from their file, and the
// one chosen shown on the board's top line in turn with the association's label.
#include "game/indications.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

class PièceIndications final : public QWidget {
public:
    // At its place `où` of the game panel, with the indications of the file.
    PièceIndications(QWidget* parent, QRect où);

    // What the board's top line shows from now on: an indication, or its own label (empty).
    std::function<void(const QString& ligne)> àLaLigneHaut;

    // A turn of the rotation: the indication and the association's label take turns.
    void Tick_Indication();
    // The rotation stops; the board's top line shows its own label again.
    void Arrête_Rotation();
    // The console closes: no turn comes any more.
    void Arrête_Minuterie();
    // What the board's top line shows now (empty before any indication was shown).
    const QString& fn_LigneHaut() const { return m_LigneHaut; }
    // The button Return presses when the focus is on `focus`: in the indication typed, "Ajouter =>".
    QPushButton* fn_BoutonEntrée(const QWidget* focus) const;

private:
    void Construis_Commandes();
    void Relie();
    void Teste_Boutons();
    void Ajoute_Indication();
    void Supprime_Indication();
    void Bascule_Affichage();
    void Montre(const QString& pourLeTableau);

    Indications m_Indications;
    QString m_LigneHaut;
    QLineEdit* m_Saisie = nullptr;
    QPushButton* m_Ajouter = nullptr;
    QPushButton* m_Supprimer = nullptr;
    QListWidget* m_Liste = nullptr;
    QPushButton* m_Afficher = nullptr;
    QTimer* m_Minuterie = nullptr;
};
