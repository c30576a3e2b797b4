#pragma once
// What the print system (CUPS) says of a printer and of the jobs sent to it, and the sending itself: a job
// is handed to CUPS by this program, so that a refusal is known and told, and a job can be followed and
// stopped. Qt Core only; every call is bounded in time (a print system that does not answer is told as
// stopped).
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

enum class ÉtatFile {
    Prête,  // accepts jobs and prints them
    Arrêtée,  // accepts jobs but holds them until it is started again
    RefuseTravaux,  // its queue is closed to new jobs
    Inconnue,  // the print system has no printer of that name
    ServiceArrêté,  // the print system does not answer
};
struct FileImpression {
    ÉtatFile état = ÉtatFile::ServiceArrêté;
    QString raison;  // the printer's own message, when it gives one
};
FileImpression fn_FileImpression(const QString& imprimante);

// Why nothing can be sent to the printer (French, naming it, beginning in lower case); empty when it accepts
// jobs, stopped or not.
QString fn_RefusFile(const QString& imprimante, const FileImpression& file);

using OptionsCups = QList<std::pair<QByteArray, QByteArray>>;
struct EnvoiTravail {
    int travail = 0;  // the job's number; 0 when it was refused
    QString erreur;  // French, naming the printer, when refused
};
// Sends a PDF file to the printer as one job.
EnvoiTravail fn_EnvoieTravail(const QString& imprimante, const QString& fichier, const QString& titre,
                              const OptionsCups& options);

enum class ÉtatTravail { EnAttente, Retenu, EnCours, Arrêté, Annulé, Abandonné, Terminé, Inconnu };
struct SuiviTravail {
    ÉtatTravail état = ÉtatTravail::Inconnu;
    int pagesFaites = 0;  // pages the printer has been sent, as the print system counts them
};
SuiviTravail fn_SuiviTravail(int travail);
// Cancels the job; false when the print system refused or did not answer.
bool fn_AnnuleTravail(const QString& imprimante, int travail);
