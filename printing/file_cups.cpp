/*
 * Talks to CUPS over IPP: asks whether a printer takes jobs, submits a file as a job, reads how a
 * job stands and cancels it. Each request to the print system goes through a connection opened for
 * that call and closed on return, so a caller carries nothing from one call to the next but the
 * job number. That number comes from fn_EnvoieTravail and is what fn_SuiviTravail and
 * fn_AnnuleTravail expect. When sending fails, fn_EnvoieTravail queries the printer through
 * fn_FileImpression and lets fn_RefusFile word the reason.
 */
#include "printing/file_cups.h"

#include <cups/cups.h>
#include <memory>
#include <vector>

namespace {

// Longest wait for the print system on one request.
constexpr int k_DélaiMs = 5000;

// Closes the connection on every return path. unique_ptr does not call it for a null pointer,
// which is what a failed connection gives.
struct FermeHttp {
    void operator()(http_t* h) const { httpClose(h); }
};
// Only answers are held this way: cupsDoRequest frees the request it is given, so owning the
// request here as well would free it twice.
struct LibèreIpp {
    void operator()(ipp_t* r) const { ippDelete(r); }
};
using Connexion = std::unique_ptr<http_t, FermeHttp>;
using Réponse = std::unique_ptr<ipp_t, LibèreIpp>;

Connexion fn_Connecte() {
    return Connexion(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, k_DélaiMs, nullptr));
}

// Port 0 leaves the port out of the URI, and the coding flag percent-encodes what a URI cannot
// hold: a printer called "Salle 2" ends in "Salle%202".
QByteArray fn_UriImprimante(const QString& imprimante) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     imprimante.toUtf8().constData());
    return uri;
}

QString fn_Nom(const QString& imprimante) { return QStringLiteral("l'imprimante ") + imprimante; }

}  // namespace

FileImpression fn_FileImpression(const QString& imprimante) {
    // Starts as ServiceArrêté, so the return without a connection needs no state of its own.
    FileImpression file;
    const Connexion http = fn_Connecte();
    if (!http) return file;
    ipp_t* demande = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(demande, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, fn_UriImprimante(imprimante));
    static const char* const attributs[] = {"printer-state", "printer-is-accepting-jobs", "printer-state-message"};
    ippAddStrings(demande, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, attributs);
    const Réponse réponse(cupsDoRequest(http.get(), demande, "/"));
    // Read at once, because the next CUPS request replaces the last error.
    const ipp_status_t statut = cupsLastError();
    // IPP success codes end at IPP_STATUS_OK_EVENTS_COMPLETE. Above it, only "not found" means an
    // unknown printer; every other failure is reported as ServiceArrêté.
    if (!réponse || statut > IPP_STATUS_OK_EVENTS_COMPLETE) {
        file.état = statut == IPP_STATUS_ERROR_NOT_FOUND ? ÉtatFile::Inconnue : ÉtatFile::ServiceArrêté;
        return file;
    }
    if (ipp_attribute_t* m = ippFindAttribute(réponse.get(), "printer-state-message", IPP_TAG_TEXT))
        file.raison = QString::fromUtf8(ippGetString(m, 0, nullptr)).trimmed();
    ipp_attribute_t* accepte = ippFindAttribute(réponse.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    ipp_attribute_t* état = ippFindAttribute(réponse.get(), "printer-state", IPP_TAG_ENUM);
    // Refusal is tested before the stopped state, so a printer that is both stopped and closed to
    // jobs gives RefuseTravaux. An attribute absent from the answer does not count against the
    // printer: with neither present the result is Prête.
    if (accepte && !ippGetBoolean(accepte, 0))
        file.état = ÉtatFile::RefuseTravaux;
    else if (état && ippGetInteger(état, 0) == IPP_PSTATE_STOPPED)
        file.état = ÉtatFile::Arrêtée;
    else
        file.état = ÉtatFile::Prête;
    return file;
}

QString fn_RefusFile(const QString& imprimante, const FileImpression& file) {
    const QString raison =
        file.raison.isEmpty() ? QString() : QStringLiteral(" (« ") + file.raison + QStringLiteral(" »)");
    switch (file.état) {
        case ÉtatFile::RefuseTravaux:
            return fn_Nom(imprimante) + QStringLiteral(" refuse les travaux d'impression") + raison +
                   QStringLiteral(
                       " : rien n'a été imprimé. Rouvrez sa file d'attente dans les réglages des "
                       "imprimantes, puis recommencez.");
        case ÉtatFile::Inconnue:
            return fn_Nom(imprimante) +
                   QStringLiteral(
                       " n'existe plus sur cet ordinateur : rien n'a été imprimé. Choisissez une autre "
                       "imprimante, puis recommencez.");
        case ÉtatFile::ServiceArrêté:
            return QStringLiteral("le service d'impression (CUPS) ne répond pas : rien n'a été envoyé à ") +
                   fn_Nom(imprimante) +
                   QStringLiteral(". Démarrez le service d'impression (ou redémarrez l'ordinateur), puis recommencez.");
        // A stopped printer still queues the job, so it gives no refusal, just like a ready one.
        case ÉtatFile::Prête:
        case ÉtatFile::Arrêtée: break;
    }
    return {};
}

EnvoiTravail fn_EnvoieTravail(const QString& imprimante, const QString& fichier, const QString& titre,
                              const OptionsCups& options) {
    EnvoiTravail envoi;
    const Connexion http = fn_Connecte();
    if (http) {
        // The entries only point into the byte arrays of options, which must outlive the call
        // below. The const_cast is there because cups_option_t declares its fields as plain char
        // pointers.
        std::vector<cups_option_t> liste;
        for (const auto& [nom, valeur] : options)
            liste.push_back({const_cast<char*>(nom.constData()), const_cast<char*>(valeur.constData())});
        envoi.travail = cupsPrintFile2(http.get(), imprimante.toUtf8().constData(), fichier.toLocal8Bit().constData(),
                                       titre.toUtf8().constData(), static_cast<int>(liste.size()), liste.data());
        if (envoi.travail > 0) return envoi;
    }
    // Said by what the printer is now; a refusal of another kind is quoted as the print system gave it.
    const QString cups = QString::fromUtf8(cupsLastErrorString());
    // The error text is copied just above, before this second query, since fn_FileImpression makes
    // its own request and would replace it.
    envoi.travail = 0;
    const FileImpression file = fn_FileImpression(imprimante);
    envoi.erreur = fn_RefusFile(imprimante, file);
    // Reached when the printer now looks able to take jobs although this one failed, for instance
    // over a file or an option. Only the CUPS text can then explain it.
    if (envoi.erreur.isEmpty())
        envoi.erreur = fn_Nom(imprimante) + QStringLiteral(" n'a pas accepté le document (« ") + cups +
                       QStringLiteral(" ») : rien n'a été imprimé.");
    return envoi;
}

SuiviTravail fn_SuiviTravail(int travail) {
    SuiviTravail suivi;
    const Connexion http = fn_Connecte();
    if (!http) return suivi;
    ipp_t* demande = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", travail);
    ippAddString(demande, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(demande, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const attributs[] = {"job-state", "job-impressions-completed", "job-media-sheets-completed"};
    ippAddStrings(demande, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, attributs);
    const Réponse réponse(cupsDoRequest(http.get(), demande, "/"));
    // Leaves the state at Inconnu with 0 pages, the same result as when no connection could be
    // made.
    if (!réponse || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return suivi;
    if (ipp_attribute_t* a = ippFindAttribute(réponse.get(), "job-impressions-completed", IPP_TAG_INTEGER))
        suivi.pagesFaites = ippGetInteger(a, 0);
    ipp_attribute_t* état = ippFindAttribute(réponse.get(), "job-state", IPP_TAG_ENUM);
    // 0 is no IPP job state, so a missing attribute falls to the default branch and the state
    // stays Inconnu.
    switch (état ? ippGetInteger(état, 0) : 0) {
        case IPP_JSTATE_PENDING: suivi.état = ÉtatTravail::EnAttente; break;
        case IPP_JSTATE_HELD: suivi.état = ÉtatTravail::Retenu; break;
        case IPP_JSTATE_PROCESSING: suivi.état = ÉtatTravail::EnCours; break;
        case IPP_JSTATE_STOPPED: suivi.état = ÉtatTravail::Arrêté; break;
        case IPP_JSTATE_CANCELED: suivi.état = ÉtatTravail::Annulé; break;
        case IPP_JSTATE_ABORTED: suivi.état = ÉtatTravail::Abandonné; break;
        case IPP_JSTATE_COMPLETED: suivi.état = ÉtatTravail::Terminé; break;
        default: break;
    }
    return suivi;
}

bool fn_AnnuleTravail(const QString& imprimante, int travail) {
    const Connexion http = fn_Connecte();
    // The final 0 asks for a cancel without purging the job. Without a connection the && stops
    // here and gives false.
    return http &&
           cupsCancelJob2(http.get(), imprimante.toUtf8().constData(), travail, 0) <= IPP_STATUS_OK_EVENTS_COMPLETE;
}
