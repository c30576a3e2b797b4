#pragma once
// The windows that the card printing window opens beside its fixed layouts: the template editor (then
// custom printing with the template chosen there) and the multiple printing on two columns.
class ImprimerCartes;

// "&Personnalisé": the template editor, modal; when a template was chosen there, custom printing runs
// in the card printing window.
void Ouvre_Gabarit(ImprimerCartes& fenêtre);
// "Multiple": when the range is valid, the multiple printing window, modal, on the card file.
void Ouvre_DeuxColonnes(ImprimerCartes& fenêtre);
