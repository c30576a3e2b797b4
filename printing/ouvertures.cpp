#include "printing/ouvertures.h"

#include "common/messages.h"
#include "printing/ImprimerCartes.h"

namespace {

void Pas_EncoreInstallé(ImprimerCartes& fenêtre) {
    fn_Message(fenêtre.windowTitle(), QStringLiteral("Cette partie du programme n'est pas encore installée."),
               Icône::Information);
}

}  // namespace

void Ouvre_Gabarit(ImprimerCartes& fenêtre) { Pas_EncoreInstallé(fenêtre); }

void Ouvre_DeuxColonnes(ImprimerCartes& fenêtre) { Pas_EncoreInstallé(fenêtre); }
