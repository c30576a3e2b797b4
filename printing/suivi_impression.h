#pragma once
// The end of a print job in a printing window: the pages drawn are sent, then the printer's job is followed
// until it is printed, with the "Arrêter l'impression" button of the window able to stop it at every step;
// a printer that is stopped, a job held, cancelled or given up at the printer are told, never a success.
#include "printing/impression.h"

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The window's "Arrêter l'impression" button, disabled until a job runs.
QPushButton* fn_BoutonArrêt(QWidget* fenêtre);

// A job's stop request, from the button: `arrêt` is set when it is pressed; the button is enabled from the
// start of the job to its end.
class ArrêtImpression {
public:
    ArrêtImpression(QPushButton* bouton, bool& arrêt);
    ~ArrêtImpression();
    ArrêtImpression(const ArrêtImpression&) = delete;
    ArrêtImpression& operator=(const ArrêtImpression&) = delete;

private:
    QPushButton* m_Bouton;
};

// After the pass over the cards: a pass stopped by the button gives the document up and says that nothing
// was sent; otherwise the document is ended and sent (fn_TermineTravail), then followed at the printer,
// its progress shown in `avancement`. True only when the printer has printed the whole job.
bool fn_FinitImpression(Imprimante& imprimante, const ParcoursCartes& parcours, const QString& titre, const bool& arrêt,
                        QLabel* avancement);

// For a window without the stop button (test sheets, lists): ends and sends the document
// (fn_TermineImpression), then looks once at the printer's job; one that waits at a stopped printer or is held
// is told, and the operator cancels it or leaves it queued. True when sent and not left waiting.
bool fn_TermineEtRegarde(Imprimante& imprimante, const QString& titre);

// The French texts of a job stopped: `envoyées` of `pages` already sent to the printer (none when stopped
// before anything was sent).
QString fn_MessageArrêt(const Imprimante& imprimante, int envoyées, int pages);
