#pragma once
// The public board, on a second screen or a projector facing the hall: the association's name, a big
// counter, the grid of the 90 numbers, the last ten numbers and, on request, a winning card.
#include "board/ConsoleJeu.h"
#include "board/TableauPublic.h"
#include "board/apparence.h"
#include "board/code_qr.h"
#include "board/disposition.h"
#include "common/editeur.h"
#include "common/messages.h"

#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <array>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class grille_controle : public QWidget, public TableauPublic {
public:
    explicit grille_controle(ConsoleJeu* console, QWidget* parent = nullptr);
    ~grille_controle() override;

    // What the console asks of the board.
    void Montre() override;
    void Cache() override;
    bool fn_Visible() const override;
    void Appelle() override;
    bool fn_EnVue() const override;
    void Active_Compteur() override;
    void Actualise_Numéros() override;
    void Montre_Carton(bool montré) override;
    void Montre_LigneHaut(const QString& texte) override;
    void Relis_Apparence() override;
    void Ferme() override;
    void Vide_Numéros() override;
    void Montre_Numéros() override { Affiche_Numéros(false); }
    void Active_BoutonTirer(bool actif) override;
    void Montre_CodeQR(const QString& adresse) override;
    bool fn_NuméroEnDéfilement() const override;

    void ChargeParamètres();
    void Dispose_Affichage();
    // The two timers' ticks: scrolling of the counter, end of the display time.
    void minuterie_Timer();
    void minuterie2_Timer();
    void Bascule_PleinÉcran() override;
    // The screens changed (a screen unplugged or plugged in): a board left without a screen comes back
    // as a window on a remaining one; a second screen that comes is offered for the board.
    void Vérifie_Écrans();
    // The hall's screen: the board full screen on a screen that is not the console's; null on one screen.
    QScreen* fn_ÉcranSalle() const { return m_ÉcranSalle; }

    const Apparence& fn_Réglages() const { return m_Réglages; }
    double fn_PppX() const;
    double fn_PppY() const;

    QLabel* Etiq_Assoc;
    QLabel* Etiq_Commentaire;
    QWidget* Support_Compteur;
    QLabel* Image_Compteur;
    QLabel* Etiq_ChiffresOmbre;
    QLabel* Etiq_Chiffres;
    QWidget* Support_Grille;
    std::array<QLabel*, 91> cellule{};  // 1..90
    QFrame* Support_Carton;
    QFrame* Cadre;
    std::array<QLabel*, 28> etiqu_case{};  // 1..27
    QLabel* Etiq_Derniers;
    QLabel* Image_CodeQR;  // the phones' page, with its address under it
    QLabel* Etiq_AdresseQR;
    QPushButton* btn_tirer;
    QTimer* minuterie;
    QTimer* minuterie2;

    // Steps of two digits still to show on the counter.
    QString Suite_Suspens;

protected:
    void resizeEvent(QResizeEvent* évènement) override;
    void keyPressEvent(QKeyEvent* évènement) override;
    void changeEvent(QEvent* évènement) override;
    void closeEvent(QCloseEvent* évènement) override;
    void hideEvent(QHideEvent* évènement) override;
    bool eventFilter(QObject* objet, QEvent* évènement) override;

private:
    void Construis_LigneHaut();
    void Construis_Compteur();
    void Construis_Grille();
    void Construis_Carton();
    void Construis_Derniers();
    void Construis_CodeQR();
    void Construis_BoutonTirer();
    void Construis_Minuteries();
    void Suis_Écrans();
    void Applique_Réglages(bool disposer);
    void Applique_SiChangé();
    void Affiche_Numéros(bool annoncer);
    void Copie_Cellules();
    void Place_LigneHaut();
    void Place_PremièreFois();
    QScreen* fn_ÉcranConsole() const;
    QScreen* fn_AutreÉcran() const;
    void Retiens_Proposé(QScreen* écran);
    bool fn_DéjàProposé(const QScreen* écran) const;
    void Retiens_Salle(QScreen* écran);
    QScreen* fn_ÉcranOffert() const;
    void Retire_QuestionPérimée();
    void Propose_Écran();
    void Répond_Écran(Réponse réponse);
    void Place_PleinÉcran(QScreen* écran);
    void Place_EnFenêtre(QScreen* écran);
    void Remets_ConsoleDevant();
    void Affiche_Fenêtre();
    void Suis_Console();
    void Suis_ÉvènementConsole(QEvent::Type type);
    void Garde_Devant();
    void Garde_Place(const QRect& place);
    void Place_CodeQR();
    void Dessine_CodeQR(const QRect& code, int hauteurLigne);
    QSize fn_Twips(QSize pixels) const;
    QRect fn_Pixels(const QRect& twips) const;
    QSize fn_MesureTwips(QLabel* étiquette, double points) const;
    // The console's draw, as the board reads it (no console: a computer draw with nothing left to draw).
    bool fn_TirageOrdinateur() const { return !m_Console || m_Console->fn_TirageOrdinateur(); }
    bool fn_ResteÀTirer() const { return m_Console && m_Console->fn_ResteÀTirer(); }

    ConsoleJeu* m_Console;
    Apparence m_Réglages;
    Script m_Script;
    Disposition m_Disposition;
    QString m_LibelléAssoc;  // the tag of Etiq_Assoc
    bool m_EnDisposition = false;
    bool m_NuméroEnVue = false;  // alternating: from a draw to the end of its display time
    bool m_Placé = false;
    QPointer<QScreen> m_ÉcranSalle;
    bool m_SalleDonnée = false;  // the board was put on a hall screen: that screen gone, it comes back
    QRect m_PlaceVoulue;  // where the board was last put
    QPointer<QScreen> m_ÉcranProposé;  // the other screen already used or offered for the board
    QRect m_PlaceProposée;  // ... and where it was then: moved, it counts as plugged anew
    int m_Question = 0;  // the open question offering that screen for the board; 0: none
    bool m_Fermeture = false;
    bool m_PleinÉcranChoisi = false;  // full screen by F11 on the console's own screen: not a screen lost
    // In front of the console, as last seen. The desktop raises the console clicked before its button
    // calls: during a click this tells where the board stood as it began, and the calls made until the
    // click ends are counted, to tell the click that called the board.
    bool m_Devant = false;
    bool m_ClicConsole = false;
    int m_Appels = 0;
    int m_AppelsAuClic = 0;
    QPointer<QWindow> m_FenêtreConsole;  // the console's, whose clicks and activation are followed
    QString m_AdresseQR;
    QString m_AdresseEncodée;  // the address m_MatriceQR encodes
    MatriceQR m_MatriceQR;
    QRect m_CodeDessiné;  // where the code was last drawn, in pixels; empty: to draw
    int m_HauteurLigneQR = 0;  // ... and the height of the address line under it
    QSize m_IntérieurQR;  // the board and what the code avoided when last placed, in twips
    std::vector<QRect> m_ÉvitésQR;
    PlaceCodeQR m_PlaceQR;
    int m_LargeurDerniers = 0;  // twips of a full line of the last ten numbers
};
