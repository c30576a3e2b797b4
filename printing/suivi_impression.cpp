/*
 * Ends a print job and turns what the printer reports into a yes or no for the calling window,
 * with a French message for each bad end. fn_FinitImpression sends the document, then polls the
 * job: fn_FinDuSuivi decides whether a state ends the following, and between two polls a short
 * local event loop lets the window react. The stop request is a bool owned by the caller, lowered
 * by ArrêtImpression at the start of a job and read again on every turn. fn_TermineEtRegarde does
 * the same with a single look and no stop request.
 */
#include "printing/suivi_impression.h"

#include "common/controles.h"
#include "common/messages.h"
#include "common/texte.h"

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// How often the printer is asked where the job is.
constexpr int k_IntervalleSuiviMs = 200;

// Begins in lower case because it is mostly used inside a sentence; a message that opens with it
// must change the first letter.
QString fn_Imprimante(const Imprimante& i) { return QStringLiteral("l'imprimante ") + i.fn_NomPériphérique(); }

// French keeps the singular for 0 as well as 1, hence the test on n > 1.
QString fn_Pages(int n) { return QString::number(n) + (n > 1 ? QStringLiteral(" pages") : QStringLiteral(" page")); }

// "2 pages sur 7 avaient été envoyées" and the like.
QString fn_Envoyées(int envoyées, int pages) {
    // The wording follows two numbers: the total here, the pages sent below. For 0 of 7 it gives
    // "aucune des 7 pages n'avait encore été envoyée", for 1 of 7 "1 page sur 7 avait déjà été
    // envoyée".
    if (envoyées <= 0)
        return pages > 1 ? QStringLiteral("aucune des ") + QString::number(pages) +
                               QStringLiteral(" pages n'avait encore été envoyée")
                         : QStringLiteral("la page n'avait pas encore été envoyée");
    return fn_Pages(envoyées) + QStringLiteral(" sur ") + QString::number(pages) +
           (envoyées > 1 ? QStringLiteral(" avaient déjà été envoyées") : QStringLiteral(" avait déjà été envoyée"));
}

// Waits without freezing the window: the local loop goes on delivering events, clicks on the stop
// button included. Other events of the program are handled too, so state may have changed when
// this returns.
void Attends(int ms) {
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
}

// The job waits at a stopped printer or is held: said, and the operator cancels it or leaves it there.
bool fn_TravailBloqué(Imprimante& imprimante, const Imprimante::SuiviTravail& s, const QString& titre, int pages) {
    const QString travail =
        QStringLiteral("le travail n° ") + QString::number(s.numéro) + QStringLiteral(" (") + fn_Pages(pages) + u')';
    const QString texte =
        s.état == Imprimante::Travail::Retenu
            ? QStringLiteral("Le document est retenu dans la file de ") + fn_Imprimante(imprimante) +
                  QStringLiteral(" : ") + travail + QStringLiteral(" ne s'imprimera que lorsqu'il sera libéré.")
            : QStringLiteral("L'impression n'est pas faite : ") + fn_Imprimante(imprimante) +
                  QStringLiteral(" est arrêtée et ") + travail +
                  QStringLiteral(" attend dans sa file ; il ne s'imprimera que lorsqu'elle sera remise en marche.");
    // The job is cancelled only after a Oui, and the stop message appears only if fn_ArrêteTravail
    // reports success.
    if (fn_Message(
            titre,
            texte + CRLF + QStringLiteral("Voulez-vous l'annuler ? (Non : il reste dans la file de l'imprimante)"),
            Icône::Avertissement, Boutons::OuiNon) == Réponse::Oui &&
        imprimante.fn_ArrêteTravail())
        fn_Message(titre, fn_MessageArrêt(imprimante, s.pagesFaites, pages), Icône::Information);
    // False whatever the answer: cancelled or left in the queue, the job has not been printed.
    return false;
}

// What ends the following of a job, told; nullopt while it goes on.
std::optional<bool> fn_FinDuSuivi(Imprimante& imprimante, const Imprimante::SuiviTravail& s, const QString& titre,
                                  int pages) {
    // An optional holding false means the job ended badly, whereas an empty one means ask again
    // later; the caller must test for presence before reading the value.
    const QString numéro = QStringLiteral("Le travail n° ") + QString::number(s.numéro);
    switch (s.état) {
        case Imprimante::Travail::Aucun:
        // No job to follow counts as success, like a finished one.
        case Imprimante::Travail::Terminé: return true;
        case Imprimante::Travail::Annulé:
            fn_Message(titre,
                       numéro + QStringLiteral(" a été annulé sur ") + fn_Imprimante(imprimante) +
                           QStringLiteral(" : ") + fn_Envoyées(s.pagesFaites, pages) + u'.',
                       Icône::Erreur);
            return false;
        case Imprimante::Travail::Abandonné:
            fn_Message(titre,
                       fn_Imprimante(imprimante).replace(0, 1, u'L') +
                           QStringLiteral(" n'a pas pu imprimer le travail n° ") + QString::number(s.numéro) +
                           QStringLiteral(" : ") + fn_Envoyées(s.pagesFaites, pages) + u'.',
                       Icône::Erreur);
            return false;
        case Imprimante::Travail::Inconnu:
            fn_Message(titre,
                       numéro + QStringLiteral(" a été confié à ") + fn_Imprimante(imprimante) +
                           QStringLiteral(", mais le service d'impression ne dit plus où il en est : vérifiez que "
                                          "toutes les pages sont sorties."),
                       Icône::Avertissement);
            return false;
        case Imprimante::Travail::ImprimanteArrêtée:
        // A blocked job ends the following at once, so the question is asked a single time and not
        // at every poll.
        case Imprimante::Travail::Retenu: return fn_TravailBloqué(imprimante, s, titre, pages);
        case Imprimante::Travail::EnAttente:
        case Imprimante::Travail::EnCours: break;
    }
    return std::nullopt;
}

}  // namespace

QPushButton* fn_BoutonArrêt(QWidget* fenêtre) {
    auto* b = fn_BoutonSansDéfaut(fenêtre, QStringLiteral("Btn_Arrêter"), QStringLiteral("Arrê&ter l'impression"));
    // Leaves 16 pixels beyond the natural width of the label, so a hint of 130 gives a minimum of
    // 146.
    b->setMinimumSize(b->sizeHint().width() + 16, 28);
    b->setEnabled(false);
    return b;
}

// Lowers the flag first, so that a press left over from an earlier job does not stop this one. The
// button must outlive this object, which keeps only a pointer to it.
ArrêtImpression::ArrêtImpression(QPushButton* bouton, bool& arrêt) : m_Bouton(bouton) {
    arrêt = false;
    m_Bouton->setEnabled(true);
}

// Being in the destructor, this also runs when the job is left by an early return.
ArrêtImpression::~ArrêtImpression() { m_Bouton->setEnabled(false); }

QString fn_MessageArrêt(const Imprimante& imprimante, int envoyées, int pages) {
    // A total of zero means that nothing was sent; the text then depends on whether the output
    // goes to a printer or to a file.
    if (pages <= 0)
        return imprimante.fn_FichierSortie().isEmpty()
                   ? QStringLiteral("Impression arrêtée : aucune page n'a été envoyée à ") + fn_Imprimante(imprimante) +
                         u'.'
                   : QStringLiteral("Impression arrêtée : aucun fichier n'a été écrit.");
    return QStringLiteral("Impression arrêtée : ") + fn_Envoyées(envoyées, pages) + QStringLiteral(" à ") +
           fn_Imprimante(imprimante) + u'.';
}

bool fn_FinitImpression(Imprimante& imprimante, const ParcoursCartes& parcours, const QString& titre, const bool& arrêt,
                        QLabel* avancement) {
    // Tested before anything is sent, while the whole document can still be dropped. A pass that
    // failed (ok is false) goes on to fn_TermineTravail even if the stop was requested.
    if (arrêt && parcours.ok) {
        imprimante.Abandonne_Document();
        fn_Message(titre, fn_MessageArrêt(imprimante, 0, 0), Icône::Information);
        return false;
    }
    if (!fn_TermineTravail(imprimante, parcours, titre)) return false;
    const int pages = imprimante.fn_PagesImprimées();
    for (;;) {
        const Imprimante::SuiviTravail s = imprimante.fn_SuiviTravail();
        // The state is examined before the stop request, so a job that has already ended is
        // reported as such even if the button was pressed meanwhile.
        if (const auto fin = fn_FinDuSuivi(imprimante, s, titre, pages)) return *fin;
        if (arrêt) {
            // A job that ended meanwhile cannot be stopped: it is printed.
            if (!imprimante.fn_ArrêteTravail())
                return imprimante.fn_SuiviTravail().état == Imprimante::Travail::Terminé;
            fn_Message(titre, fn_MessageArrêt(imprimante, s.pagesFaites, pages), Icône::Information);
            return false;
        }
        // Shows the page in progress, one more than those done: 2 done of 7 gives "Page 3 / 7".
        // The minimum keeps 7 done of 7 from showing 8.
        if (avancement)
            avancement->setText(QStringLiteral("Page ") + QString::number(std::min(s.pagesFaites + 1, pages)) +
                                QStringLiteral(" / ") + QString::number(pages));
        // Besides pacing the polls, this is where a press of the stop button gets delivered and
        // can change arrêt for the next turn.
        Attends(k_IntervalleSuiviMs);
    }
}

bool fn_TermineEtRegarde(Imprimante& imprimante, const QString& titre) {
    if (!fn_TermineImpression(imprimante, titre)) return false;
    const Imprimante::SuiviTravail s = imprimante.fn_SuiviTravail();
    // States other than these two count as sent, since this function does not wait for the
    // printing to finish.
    if (s.état != Imprimante::Travail::ImprimanteArrêtée && s.état != Imprimante::Travail::Retenu) return true;
    return fn_TravailBloqué(imprimante, s, titre, imprimante.fn_PagesImprimées());
}
