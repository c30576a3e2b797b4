/*
 * Plays the start of a game without any window: it loads players and cards, opens a history, draws
 * the numbers, then saves the state and returns it.
 */
#include "tests/support/partie_interrompue.h"

#include "cards/Carton.h"
#include "common/installation.h"
#include "game/historique.h"
#include "game/partie.h"
#include "presale/joueurs.h"

PartieInterrompue fn_InterromptPartie(const QString& fichier, int numéros) {
    const QString chemin = G_CheminCartons + fichier;
    Registre registre;
    registre.charge_joueurs();
    registre.charge_cartes(chemin);
    Partie p;
    Historique h;
    h.Règle_Nom(Historique::fn_NouveauNom());
    // The game gets its history before Commence and the first draw, so that every draw has
    // somewhere to be written.
    p.historique = &h;
    p.Charge_Cartons(fn_LisFichierCartons(chemin).value_or(QStringList()), QStringLiteral("9999"), registre);
    p.Prépare_TirageOrdinateur();
    p.Règle_ÉviteExAequo(true);
    h.Commence();
    for (int i = 0; i < numéros; ++i) p.Tirage();
    PartieInterrompue partie{
        h.fn_Nom(), fn_ÉtatDe(p, fichier, fn_SignatureFichier(chemin).value_or(QString()), QStringLiteral("9999"))};
    Sauve_État(partie.historique, partie.état);
    return partie;
}
