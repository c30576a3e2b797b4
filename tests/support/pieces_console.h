/*
 * Gives tests typed pointers to the controls of a console, found by object name. fn_Pièces keeps
 * one PiècesConsole per console in a map; building it runs a lookup for each single control, and
 * the constructor body then fills the numbered arrays. A missing control stops the process at
 * once, so tests can use the pointers without checking them, apart from slot 0 of cellule and
 * etiqu_case. The controls belong to the console; nothing here deletes them.
 */
#pragma once
// The console's controls as the tests reach them: the window keeps its rooms and their controls to itself,
// and each control is found by its object name, as an automation tool would find it. Looked up once per
// console and forgotten with it.
#include "game/grillelot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>
#include <memory>
#include <unordered_map>

struct PiècesConsole {
    // The members' own initialisers have run by now, so the arrays hold null pointers until these
    // loops fill them.
    explicit PiècesConsole(const QObject& console) : m_Console(console) {
        for (int k = 0; k < 2; ++k)
            Option_tirage[static_cast<std::size_t>(k)] = fn<QRadioButton>(QStringLiteral("Option_tirage_%1").arg(k));
        // Number n sits at index n: cellule_7 goes to cellule[7], and index 0 stays null.
        for (int n = 1; n <= 90; ++n)
            cellule[static_cast<std::size_t>(n)] = fn<QLabel>(QStringLiteral("cellule_%1").arg(n));
        for (int k = 0; k < 4; ++k)
            Liste_rang[static_cast<std::size_t>(k)] = fn<QListView>(QStringLiteral("Liste_rang%1").arg(k));
        for (int k = 1; k <= 27; ++k)
            etiqu_case[static_cast<std::size_t>(k)] = fn<QLabel>(QStringLiteral("etiqu_case_%1").arg(k));
    }

private:
    // Must stay declared above the controls: members are initialised in declaration order, and the
    // controls' initialisers call fn, which reads this reference.
    const QObject& m_Console;
    template <class T>
    T* fn(const QString& nom) const {
        // Searches all descendants by both type and name, so a control that has the right name but
        // another class counts as missing.
        T* trouvé = m_Console.findChild<T*>(nom);
        // qFatal ends the whole test run, not just the current test; a renamed control shows up
        // here under the name that was looked for.
        if (!trouvé) qFatal("La console n'a pas de contrôle « %s »", qPrintable(nom));
        return trouvé;
    }

public:
    // The preparation.
    QListWidget* Liste_fichiers = fn<QListWidget>(QStringLiteral("Liste_fichiers"));
    QLineEdit* Saisie_dernière = fn<QLineEdit>(QStringLiteral("Saisie_dernière"));
    std::array<QRadioButton*, 2> Option_tirage{};  // 0 manual, 1 computer
    QCheckBox* coche_aequos = fn<QCheckBox>(QStringLiteral("coche_aequos"));
    QPushButton* btn_commencer = fn<QPushButton>(QStringLiteral("btn_commencer"));
    QLineEdit* Saisie_NomficHistorique = fn<QLineEdit>(QStringLiteral("Saisie_NomficHistorique"));
    QPushButton* btn_GrilleContrôle = fn<QPushButton>(QStringLiteral("btn_GrilleContrôle"));
    // The game panel.
    QWidget* support_tirage = fn<QWidget>(QStringLiteral("support_tirage"));
    QListView* liste_tirés = fn<QListView>(QStringLiteral("liste_tirés"));
    QLabel* etiqu_nbtirages = fn<QLabel>(QStringLiteral("etiqu_nbtirages"));
    // Asked for as a plain QWidget, so a control of that name matches whatever its widget class.
    QWidget* support = fn<QWidget>(QStringLiteral("support"));
    std::array<QLabel*, 91> cellule{};  // 1..90
    QLabel* etiqu_explic = fn<QLabel>(QStringLiteral("etiqu_explic"));
    // Filled from Liste_rang0 to Liste_rang3, so here index 0 is in use.
    std::array<QListView*, 4> Liste_rang{};
    QListView* Liste_Proche = fn<QListView>(QStringLiteral("Liste_Proche"));
    QLabel* etiqu_nb0 = fn<QLabel>(QStringLiteral("etiqu_nb0"));
    QLabel* etiqu_nb1 = fn<QLabel>(QStringLiteral("etiqu_nb1"));
    QLabel* etiqu_nb2 = fn<QLabel>(QStringLiteral("etiqu_nb2"));
    QLabel* etiqu_nb3 = fn<QLabel>(QStringLiteral("etiqu_nb3"));
    QLabel* etiq_nbProche = fn<QLabel>(QStringLiteral("etiq_nbProche"));
    std::array<QLabel*, 28> etiqu_case{};  // 1..27
    QLabel* etiqu_numCarte = fn<QLabel>(QStringLiteral("etiqu_numCarte"));
    QPushButton* Btn_Afficher = fn<QPushButton>(QStringLiteral("Btn_Afficher"));
    QLabel* etiq_NomJoueur = fn<QLabel>(QStringLiteral("etiq_NomJoueur"));
    QLabel* etiqu_annonce = fn<QLabel>(QStringLiteral("etiqu_annonce"));
    QLabel* etiqu_tableau = fn<QLabel>(QStringLiteral("etiqu_tableau"));
    QLineEdit* Saisie_Commentaire = fn<QLineEdit>(QStringLiteral("Saisie_Commentaire"));
    QLabel* etiqu_ajoutée = fn<QLabel>(QStringLiteral("etiqu_ajoutée"));
    QPushButton* Btn_AjoutHistorique = fn<QPushButton>(QStringLiteral("Btn_AjoutHistorique"));
    QPushButton* btn_VoirHistorique = fn<QPushButton>(QStringLiteral("btn_VoirHistorique"));
    QPushButton* Btn_Tirer = fn<QPushButton>(QStringLiteral("Btn_Tirer"));
    QPushButton* btn_Nouveau = fn<QPushButton>(QStringLiteral("btn_Nouveau"));
    QPushButton* Btn_Paramètres = fn<QPushButton>(QStringLiteral("Btn_Paramètres"));
    QWidget* pièce_numéro = fn<QWidget>(QStringLiteral("pièce_numéro"));
    QLineEdit* Saisie_NuméroAnnoncé = fn<QLineEdit>(QStringLiteral("Saisie_NuméroAnnoncé"));
    QPushButton* Btn_AnnulerNuméro = fn<QPushButton>(QStringLiteral("Btn_AnnulerNuméro"));
    QLineEdit* Saisie_Indication = fn<QLineEdit>(QStringLiteral("Saisie_Indication"));
    QPushButton* Btn_IndicationAjouter = fn<QPushButton>(QStringLiteral("Btn_IndicationAjouter"));
    QPushButton* Btn_IndicationSupprimer = fn<QPushButton>(QStringLiteral("Btn_IndicationSupprimer"));
    QListWidget* Liste_Indications = fn<QListWidget>(QStringLiteral("Liste_Indications"));
    QPushButton* Btn_IndicationAfficher = fn<QPushButton>(QStringLiteral("Btn_IndicationAfficher"));
    // A timer is no widget, but findChild reaches it as it does any named QObject below the
    // console.
    QTimer* Timer_indication = fn<QTimer>(QStringLiteral("Timer_indication"));
    // The phones of the hall and the draw followed from home.
    QCheckBox* coche_Téléphones = fn<QCheckBox>(QStringLiteral("coche_Téléphones"));
    QComboBox* Liste_Adresses = fn<QComboBox>(QStringLiteral("Liste_Adresses"));
    QLineEdit* Saisie_Port = fn<QLineEdit>(QStringLiteral("Saisie_Port"));
    QLabel* etiqu_Téléphones = fn<QLabel>(QStringLiteral("etiqu_Téléphones"));
    QPushButton* btn_CodeQR = fn<QPushButton>(QStringLiteral("btn_CodeQR"));
    QTimer* Timer_Téléphones = fn<QTimer>(QStringLiteral("Timer_Téléphones"));
    QWidget* pièce_Internet = fn<QWidget>(QStringLiteral("pièce_Internet"));
    QPushButton* btn_Internet = fn<QPushButton>(QStringLiteral("btn_Internet"));
    QLabel* etiqu_Internet = fn<QLabel>(QStringLiteral("etiqu_Internet"));
    QTimer* Timer_Internet = fn<QTimer>(QStringLiteral("Timer_Internet"));
};

// The controls of this console, looked up at the first call.
inline const PiècesConsole& fn_Pièces(const grillelot& console) {
    // One map for the whole test program, since a static in an inline function is shared by all
    // the sources that include it.
    static std::unordered_map<const QObject*, std::unique_ptr<PiècesConsole>> connues;
    // Adds an empty entry for a console not seen before, which the test below turns into a lookup.
    auto& pièces = connues[&console];
    if (!pièces) {
        pièces = std::make_unique<PiècesConsole>(console);
        const QObject* clé = &console;
        // Without this, a later console built at the same address would be handed the dead one's
        // pointers. The lambda keeps only the address, as the console is already being destroyed
        // when the signal comes.
        QObject::connect(&console, &QObject::destroyed, [clé] { connues.erase(clé); });
    }
    // Valid until the console is destroyed; other consoles added to the map do not move it.
    return *pièces;
}
