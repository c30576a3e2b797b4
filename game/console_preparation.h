#pragma once
// The console's preparation room, in four steps: the card file, the last card to test, the draw mode
// with the avoidance of ties and the history's file, and the start. It only takes the operator's
// choices; the console reads the file, keeps the game and says what is wrong. Its controls keep their
// places of the drawing; the console's layout places them as the window grows or shrinks.
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class PiècePréparation final : public QWidget {
public:
    // At its place `où` of the console.
    PiècePréparation(QWidget* parent, QRect où);

    std::function<void(const QString& fichier)> àLaFichierChoisi;  // a click, Space or Return on a file
    std::function<void(bool ordinateur)> àLaModeChoisi;  // a draw mode clicked
    std::function<void(bool évite)> àLExAequo;  // "Éviter les ex æquo" ticked or not
    std::function<void()> àLaCommence;  // "Commencer le tirage"

    // Step 1: the card files of the folder, the one shown as chosen, whether they can still be chosen.
    void Remplis_Fichiers(const QStringList& fichiers);
    bool fn_FichierPrésent(const QString& nom) const;
    void Sélectionne_Fichier(const QString& nom);
    void Permets_ChoixFichier(bool oui);
    // Return on the list of files chooses the current one; false when the focus is elsewhere.
    bool fn_ToucheEntrée(const QWidget* focus);
    // Step 2: the last card to test, which gets the focus once the file is chosen.
    QString fn_Dernière() const;
    void Règle_Dernière(const QString& texte);
    void Donne_FocusDernière();
    // Step 3: the draw mode shown, the tie avoidance offered only for a computer draw.
    void Règle_Mode(bool ordinateur);
    void Montre_ExAequo(bool oui);
    void Règle_ExAequo(bool oui);
    void Règle_NomHistorique(const QString& nom);
    // Step 4.
    void Permets_Commencer(bool oui);
    // Under the game panel the choices can no longer be changed, not even by their keys.
    void Fige();

protected:
    bool eventFilter(QObject* objet, QEvent* évènement) override;

private:
    void Construis_Fichiers();
    void Construis_Dernière();
    void Construis_Mode();
    void Construis_Départ();
    QLabel* fn_Étape(int n, QPoint où);
    bool fn_ToucheListeFichiers(QKeyEvent* touche);
    void Choisis(const QString& fichier);

    QListWidget* m_Fichiers = nullptr;
    QLineEdit* m_Dernière = nullptr;
    std::array<QRadioButton*, 2> m_Modes{};  // 0 manual, 1 computer
    QCheckBox* m_ExAequo = nullptr;
    QLineEdit* m_NomHistorique = nullptr;
    QPushButton* m_Commencer = nullptr;
};
