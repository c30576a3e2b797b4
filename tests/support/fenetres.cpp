/*
 * Lists the program's windows twice, from independent sources, so that the two lists can be
 * compared. One is a hand-kept table pairing a class name with a function that builds the window;
 * the other scans the product's headers for class declarations. Two of the factories read global
 * paths when they run, so those paths must be set before the window is built, not before the table
 * is.
 */
#include "tests/support/fenetres.h"

#include "app/Association.h"
#include "app/loto.h"
#include "board/Aspect.h"
#include "board/GestionApparence.h"
#include "board/grille_controle.h"
#include "cards/Generer.h"
#include "cards/Retirer_Invendus.h"
#include "cards/Saisie_manuelle.h"
#include "cards/reunir.h"
#include "common/installation.h"
#include "common/script.h"
#include "game/DiffusionInternet.h"
#include "game/grillelot.h"
#include "presale/Importer_Joueurs.h"
#include "presale/ImprimerRecapitulatif.h"
#include "presale/nommer.h"
#include "printing/Gabarit.h"
#include "printing/ImprimerCartes.h"
#include "printing/Imprimer_DeuxColonnes.h"
#include "printing/Visionneuse.h"
#include "updater/Depart_MAJ.h"
#include "updater/WebImport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// Each lambda has its own type and returns its own window class; this wraps them all as one
// std::function type. The lambda is copied in, so a factory can be called repeatedly, each call
// giving the caller a new window to own.
template <class F>
FenêtreInscrite fn_Inscrite(const char* classe, F fabrique) {
    // The names are decoded as UTF-8 because some have accents, such as Générer.
    return {QString::fromUtf8(classe), [fabrique] { return std::unique_ptr<QWidget>(fabrique()); }};
}

}  // namespace

// Built once, at the first call, and it holds functions only: no window exists until a factory is
// called.
const std::vector<FenêtreInscrite>& fn_Fenêtres() {
    static const std::vector<FenêtreInscrite> fenêtres{
        fn_Inscrite("loto", [] { return new loto; }),
        fn_Inscrite("Association", [] { return new Association; }),
        fn_Inscrite("Générer", [] { return new Générer; }),
        fn_Inscrite("Saisie_manuelle", [] { return new Saisie_manuelle; }),
        fn_Inscrite("reunir", [] { return new reunir; }),
        fn_Inscrite("Retirer_Invendus", [] { return new Retirer_Invendus; }),
        fn_Inscrite("grillelot", [] { return new grillelot; }),
        fn_Inscrite("grille_controle", [] { return new grille_controle(nullptr); }),
        fn_Inscrite("DiffusionInternet", [] { return new DiffusionInternet(RéglagesInternet{}, false); }),
        fn_Inscrite("Aspect", [] { return new Aspect; }),
        fn_Inscrite("GestionApparence", [] { return new GestionApparence; }),
        fn_Inscrite("nommer", [] { return new nommer; }),
        fn_Inscrite("Importer_Joueurs", [] { return new Importer_Joueurs; }),
        fn_Inscrite("ImprimerRécapitulatif", [] { return new ImprimerRécapitulatif; }),
        fn_Inscrite("ImprimerCartes", [] { return new ImprimerCartes; }),
        fn_Inscrite("Gabarit", [] { return new Gabarit; }),
        fn_Inscrite("Imprimer_DeuxColonnes",
                    [] {
                        // Runs at every call, so the path follows the current G_CheminCartons;
                        // G_Transfert keeps this value afterwards.
                        G_Transfert = G_CheminCartons + QStringLiteral("Essai.dat");
                        return new Imprimer_DeuxColonnes(QStringLiteral("1"), QStringLiteral("24"),
                                                         QStringLiteral("Club"));
                    }),
        fn_Inscrite("Visionneuse",
                    [] {
                        return new Visionneuse(G_CheminTemp + QStringLiteral("liste.txt"),
                                               {QStringLiteral("Carte n° 0001")}, QStringLiteral("Quinola"),
                                               Présentation::Texte);
                    }),
        fn_Inscrite("Depart_MAJ", [] { return new Depart_MAJ; }),
        fn_Inscrite("WebImport", [] { return new WebImport(Script{}, RéglagesMAJ{}); }),
    };
    return fenêtres;
}

QStringList fn_ClassesDeFenêtres() {
    // For "class Foo final : public QDialog" it captures Foo. The multiline option lets ^ match at
    // each line start, so indented declarations are passed over; the Unicode option lets \w take
    // é, without which Générer would not match. The last \b keeps out bases such as
    // QDialogButtonBox.
    static const QRegularExpression déclaration(
        QStringLiteral(R"(^class\s+(\w+)(?:\s+final)?\s*:\s*public\s+(?:QWidget|QDialog)\b)"),
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption);
    QStringList classes;
    for (const char* dossier : {"app", "board", "cards", "game", "presale", "printing", "updater"}) {
        QDirIterator it(QStringLiteral(QUINOLA_SOURCES "/") + QString::fromUtf8(dossier), {QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            auto trouvées = déclaration.globalMatch(QString::fromUtf8(f.readAll()));
            // A room of a window (PièceListes...) is no window: it is checked with the window it belongs to.
            while (trouvées.hasNext())
                if (const QString classe = trouvées.next().captured(1); !classe.startsWith(QStringLiteral("Pièce")))
                    classes << classe;
        }
    }
    // Folder iteration has no guaranteed order, so sorting makes the result stable. The table
    // above is not sorted: compare the two without regard to order.
    classes.sort();
    return classes;
}
