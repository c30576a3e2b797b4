/*
 * Opens the two windows reached from the card printing window and runs custom printing through a
 * template. The global string G_Transfert carries a file path between windows: a template path is
 * taken from it once the editor is gone, and the card file is placed in it while the two-column
 * window is built. A template path goes on to ImprimerPersonnalisé, which checks the template,
 * offers a preview with the printer choice, then hands a drawing function to the window's own card
 * loop.
 */
#include "printing/ouvertures.h"

#include "common/fichiers.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/script.h"
#include "printing/Gabarit.h"
#include "printing/ImprimerCartes.h"
#include "printing/Imprimer_DeuxColonnes.h"
#include "printing/fichier_gabarit.h"

#include <QFileInfo>
#include <QLineEdit>
#include <memory>

void Ouvre_Gabarit(ImprimerCartes& fenêtre) {
    {
        Gabarit éditeur(&fenêtre);
        éditeur.exec();
    }
    // Copied and emptied before printing starts, so that a later window cannot pick up this path
    // by mistake. The inner block has already destroyed the editor by now.
    const QString gabarit = G_Transfert;
    G_Transfert.clear();
    if (!gabarit.isEmpty()) ImprimerPersonnalisé(fenêtre, gabarit);
}

void Ouvre_DeuxColonnes(ImprimerCartes& fenêtre) {
    if (fenêtre.fn_CheminFichier().isEmpty() || !fenêtre.fn_PlageValide()) return;
    // Set just before the constructor and cleared just after it, so the path is there only while
    // the window is being built; code run later from exec() cannot count on it.
    G_Transfert = fenêtre.fn_CheminFichier();
    Imprimer_DeuxColonnes multiple(fenêtre.Saisie_Première->text(), fenêtre.Saisie_Dernière->text(),
                                   fenêtre.fn_Libellé(), &fenêtre);
    G_Transfert.clear();
    multiple.Règle_SansLignesFautives(fenêtre.fn_SansLignesFautives());
    multiple.exec();
}

bool ImprimerPersonnalisé(ImprimerCartes& fenêtre, const QString& cheminGabarit) {
    const QString titre = fenêtre.windowTitle();
    if (fenêtre.fn_CheminFichier().isEmpty() || !fenêtre.fn_PlageValide()) return false;
    // The template as stored on disk, read once.
    const QString nom = QFileInfo(cheminGabarit).fileName();
    // Returns false so that a failed check can tell the operator and leave in one statement.
    const auto refus = [&](const QString& erreur) {
        fn_Message(titre, QStringLiteral("Le gabarit ") + nom + QStringLiteral(" ne peut pas être utilisé : ") + erreur,
                   Icône::Avertissement);
        return false;
    };
    if (!fn_FichierExiste(cheminGabarit)) {
        fn_Message(titre, QStringLiteral("Le gabarit ") + cheminGabarit + QStringLiteral(" est introuvable."),
                   Icône::Erreur);
        return false;
    }
    QString erreur;
    const Script texte = Fn_ChargeScript(cheminGabarit);
    const auto gabarit = fn_GabaritImprimé(texte, &erreur);
    if (!gabarit) return refus(erreur);
    // A grid off the sheet would print white pages: refused on the sheet in use, and on the one chosen.
    const auto horsFeuille = [&] {
        // Asked for at each call, so the second check measures the sheet of the printer chosen in
        // between.
        const Imprimante& i = G_Imprimante();
        return fn_GrilleHorsFeuille(*gabarit, texte, i.fn_LargeurImprimable(), i.fn_HauteurImprimable());
    };
    if (const QString hors = horsFeuille(); !hors.isEmpty()) return refus(hors);
    if (!gabarit->grillesIgnorées.empty())
        fn_Message(titre, fn_MessageGrillesIgnorées(gabarit->grillesIgnorées), Icône::Avertissement);

    const QString libellé = fenêtre.fn_Libellé(), ligneTirage = fenêtre.fn_LigneTirage();
    // Holds copies of the template and texts; each call builds a separate sheet, one for a preview
    // surface and one for paper.
    auto feuille = [g = *gabarit, libellé, ligneTirage](Imprimante& surface) {
        return std::make_shared<FeuillePersonnalisée>(surface, g, libellé, ligneTirage, G_CheminRessources);
    };
    const MiseEnPage aperçu = [feuille](Imprimante& surface) -> DessinCarte {
        auto f = feuille(surface);
        // The shared pointer keeps the sheet alive for as long as the drawing function that uses
        // it.
        return [f](const Carton& carton) { f->Imprime(carton); };
    };
    if (!Choisis_Imprimante(&fenêtre, k_DocumentCartes, k_OptionsMiseEnPage, fenêtre.fn_Aperçu(aperçu))) return false;
    if (const QString hors = horsFeuille(); !hors.isEmpty()) return refus(hors);

    // The pictures are loaded once for the job; those that cannot be are told once, before printing.
    const auto surPapier = feuille(G_Imprimante());
    if (!surPapier->fn_ImagesManquantes().isEmpty())
        fn_Message(titre, fn_MessageImagesManquantes(surPapier->fn_ImagesManquantes()), Icône::Avertissement);
    return fenêtre.Imprime_Cartes([surPapier](Imprimante&) -> DessinCarte {
        // The surface offered by the card loop is ignored, since surPapier was already built on
        // G_Imprimante() after the printer was chosen.
        return [surPapier](const Carton& carton) { surPapier->Imprime(carton); };
    });
}
