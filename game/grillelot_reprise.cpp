// The console's side of taking up a game cut short: the state file kept beside the history, the
// question when the console opens, and the game brought back as it stood.
#include "common/controles.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/texte.h"
#include "game/console_listes.h"
#include "game/console_preparation.h"
#include "game/console_tirage.h"
#include "game/console_tires.h"
#include "game/grillelot.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

void grillelot::Sauve_ÉtatPartie() {
    if (!m_Commencé) return;
    // A history that stopped being kept no longer tells the game: it could not be taken up from it.
    if (!m_Historique.fn_Panne().isEmpty()) {
        Efface_ÉtatPartie();
        return;
    }
    m_Écrivain->Sauve_État(m_Historique.fn_Nom(), fn_ÉtatDe(m_Partie, QFileInfo(m_CheminFichier).fileName(),
                                                            m_SignatureCartons, m_Préparation->fn_Dernière()));
}

void grillelot::Efface_ÉtatPartie() { m_Écrivain->Efface_État(m_Historique.fn_Nom()); }

void grillelot::Attends_Écritures() {
    m_Écrivain->Attends();
    Reçois_Échecs();
}

// What the writer could not write, told on this window's thread: a history stops being kept, a state
// that cannot be written is said once.
void grillelot::Reçois_Échecs() {
    for (const ÉcrivainPartie::Échec& é : m_Écrivain->fn_Échecs()) {
        if (é.historique) {
            if (é.nomHistorique == m_Historique.fn_Nom()) m_Historique.Note_Panne(é.raison);
            Signale_PanneHistorique();
            continue;
        }
        if (m_ÉtatEnÉchec) continue;
        m_ÉtatEnÉchec = true;  // said once: the game itself goes on
        fn_Dis(windowTitle(),
               é.raison + CRLF +
                   QStringLiteral("La partie continue, mais elle ne pourra pas être reprise si le programme "
                                  "s'arrête brutalement."),
               Icône::Avertissement);
    }
}

void grillelot::Propose_Reprise() {
    const Reprise reprise = fn_ExamineReprise();
    if (reprise.cas == Reprise::Cas::Aucune) return;
    // A game that cannot be taken up is told once: it is closed as a No closes it.
    if (reprise.cas == Reprise::Cas::Impossible) {
        fn_Dis(QStringLiteral("Quinola"), fn_MessageRepriseImpossible(reprise), Icône::Avertissement);
        Clôs_PartieInterrompue(reprise.nomHistorique);
        return;
    }
    if (fn_Dis(QStringLiteral("Quinola"), fn_QuestionReprise(reprise), Icône::Question, Boutons::OuiNon) ==
        Réponse::Oui) {
        Reprends_Partie(reprise);
        return;
    }
    // No: that game is over; its history gets its end line and the console starts as usual.
    Clôs_PartieInterrompue(reprise.nomHistorique);
}

void grillelot::Reprends_Partie(const Reprise& reprise) {
    const ÉtatPartie& état = reprise.état;
    // The line cut off as the program stopped goes, before the game writes its next line after it.
    if (QString erreur;
        reprise.historique.ligneCoupée && !Retire_LigneCoupée(G_CheminHistoriques + reprise.nomHistorique, &erreur)) {
        fn_Dis(QStringLiteral("Quinola"),
               erreur + CRLF + QStringLiteral("La partie ne peut pas être reprise : une nouvelle partie va commencer."),
               Icône::Avertissement);
        Clôs_PartieInterrompue(reprise.nomHistorique);
        return;
    }
    // The preparation as it was chosen, without the question of the sold cards (it was answered).
    const QString chemin = G_CheminCartons + état.fichierCartons;
    m_FautivesAcceptées.clear();
    if (!fn_LisCartes(chemin)) return;  // the operator went back: the console starts as usual
    m_Préparation->Sélectionne_Fichier(état.fichierCartons);
    m_CheminFichier = chemin;
    m_Préparation->Permets_ChoixFichier(false);
    m_DernièreCarte = Partie::fn_DernièreCarte(m_Lignes);
    m_Préparation->Règle_Dernière(état.dernière);
    m_Registre.charge_joueurs();
    m_Registre.charge_cartes(m_CheminFichier);
    m_Préparation->Règle_Mode(état.ordinateur);
    if (état.ordinateur)
        Mode_Ordinateur();
    else
        Mode_Manuel();
    m_Préparation->Règle_ExAequo(état.ordinateur && état.éviteExAequo);
    m_Historique.Règle_Nom(reprise.nomHistorique);
    m_Préparation->Règle_NomHistorique(reprise.nomHistorique);
    m_SignatureCartons = état.signature;

    Montre_Jeu();  // the history already has its start line
    // The cards loaded and the game replayed first, the window then brought up to date once.
    const SuiteActualisation suite = [&] {
        CurseurAttente attente;
        Charge_Partie();
        return Rejoue_Partie(m_Partie, état, reprise.historique);
    }();
    Actualise_Grille();
    m_Listes->Affiche_NbCartes(m_Partie.fn_NbCartes());
    m_Tirés->Actualise();
    Après_Changement(suite, false);  // no "Carton plein !" again for cards that were full already
    const bool reste = m_Partie.fn_ResteÀTirer();
    m_PièceTirage->Permets_Tirage(reste);
    m_Tableau->Active_BoutonTirer(reste);
    m_Tableau->Montre_Numéros();
    Donne_FocusJeu();
    Diffuse_État();
    Sauve_ÉtatPartie();
}
