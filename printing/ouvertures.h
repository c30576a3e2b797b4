#pragma once
// The windows that the card printing window opens beside its fixed layouts: the template editor (then
// custom printing with the template chosen there) and the multiple printing on two columns.
#include <QString>

class ImprimerCartes;

// "&Personnalisé": the template editor, modal; when a template was chosen there, custom printing runs
// in the card printing window.
void Ouvre_Gabarit(ImprimerCartes& fenêtre);
// "Multiple": when the range is valid, the multiple printing window, modal, on the card file.
void Ouvre_DeuxColonnes(ImprimerCartes& fenêtre);
// Custom printing of the window's card file and range through the template file: the template is
// read and checked, the printer chosen, the missing logos told, then the cards printed. True when the
// job was complete (the window is then closed).
bool ImprimerPersonnalisé(ImprimerCartes& fenêtre, const QString& cheminGabarit);
