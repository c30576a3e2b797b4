#pragma once
// Opening a document with its associated program, or starting a program, the way the desktop does on
// a double click. Failures are reported with the result codes of the desktop's open service:
// 2 file not found, 3 path not found, 5 access denied, 11 bad format, 31 no association, ...
#include <QString>
#include <QStringList>
#include <functional>

// Failure code of our own, among the failures (32 or lower) that the desktop's service leaves unused: the
// associated program was found but did not start, or stopped at once with an error.
constexpr int k_ÉchecProgramme = 1;

// Called later, from the event loop, when the program was started but stopped at once with an error: the
// window that opened the document never waits for the program.
using ÉchecLancement = std::function<void()>;
// Called from the event loop with the result code of an opening, or with the associated program found.
using SuiteOuverture = std::function<void(int code)>;
using SuiteRecherche = std::function<void(const QString& programme)>;

class Lanceur {
public:
    virtual ~Lanceur() = default;
    // Result code; above 32 means the document was handed over (a program that then stops at once with an
    // error is told by siÉchec).
    virtual int fn_OuvreDocument(const QString& chemin, const ÉchecLancement& siÉchec = {}) = 0;
    // Name of the program associated with the file's type; empty when there is none.
    virtual QString fn_ProgrammeAssocié(const QString& chemin) = 0;
    // Opens the file in its associated program without waiting for it. False when the program could not be
    // started; one that stops at once with an error is told by siÉchec.
    virtual bool fn_OuvreAvecProgramme(const QString& programme, const QString& chemin,
                                       const ÉchecLancement& siÉchec = {}) = 0;
    // The same without holding the window: the desktop's lookups may take a while (a slow disk, a busy
    // session bus), so `suite` is told the outcome once known, possibly at once. A port that answers at
    // once has nothing more to do.
    virtual void Ouvre_Document(const QString& chemin, const SuiteOuverture& suite, const ÉchecLancement& siÉchec) {
        suite(fn_OuvreDocument(chemin, siÉchec));
    }
    virtual void Cherche_ProgrammeAssocié(const QString& chemin, const SuiteRecherche& suite) {
        suite(fn_ProgrammeAssocié(chemin));
    }
};

// The system's own implementation (xdg-mime / gio lookups, detached start). Its lookups for Ouvre_Document
// and Cherche_ProgrammeAssocié run beside the window's thread; the program is started from the event loop.
class LanceurSystème final : public Lanceur {
public:
    int fn_OuvreDocument(const QString& chemin, const ÉchecLancement& siÉchec = {}) override;
    QString fn_ProgrammeAssocié(const QString& chemin) override;
    bool fn_OuvreAvecProgramme(const QString& programme, const QString& chemin,
                               const ÉchecLancement& siÉchec = {}) override;
    void Ouvre_Document(const QString& chemin, const SuiteOuverture& suite, const ÉchecLancement& siÉchec) override;
    void Cherche_ProgrammeAssocié(const QString& chemin, const SuiteRecherche& suite) override;
};

void Installe_Lanceur(Lanceur* lanceur);
Lanceur& G_Lanceur();

inline int fn_OuvreDocument(const QString& chemin, const ÉchecLancement& siÉchec = {}) {
    return G_Lanceur().fn_OuvreDocument(chemin, siÉchec);
}
// The French text of a failure code.
QString fn_TexteErreurLancement(int code);
// The message shown when the associated program failed: it says so and gives the file's full path, so that
// the user can open it by hand.
QString fn_TexteÉchecProgramme(const QString& chemin);
// Opens the document; on failure shows the code's text with the given title. Returns before the desktop's
// lookups end: a failure is told when it is known.
void Lance_Document(const QString& chemin, const QString& titre = QStringLiteral("Problème"));
// Opens a file the program has just produced (report, list, log) in its associated program, or tells
// the user where to find it when no program is associated with its type; likewise without waiting.
void Ouvre_DansAutreProgramme(const QString& chemin, const QString& titre);

// How a produced file reads: running text, or lines whose columns must stay aligned (a fixed-width font).
enum class Présentation { Texte, Colonnes };

// The port that shows a produced file to the user: a window of the program's own, where the file is read,
// printed or handed to another program. Tests record the request.
class AfficheurFichiers {
public:
    virtual ~AfficheurFichiers() = default;
    // `entête` heads the printed pages (empty: the file's name).
    virtual void Montre(const QString& chemin, const QString& titre, Présentation présentation,
                        const QString& entête) = 0;
};

// Set once at start-up (or by a test); not owned. Without one, the file goes to its associated program.
void Installe_AfficheurFichiers(AfficheurFichiers* afficheur);
// Shows a file the program has just produced; `titre` is the caption of the window that produced it.
void Montre_FichierProduit(const QString& chemin, const QString& titre,
                           Présentation présentation = Présentation::Colonnes, const QString& entête = {});
