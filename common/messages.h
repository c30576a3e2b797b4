#pragma once
// The message-box port: every text the user reads in a message box goes through here, so that tests
// answer the boxes and check each French text. The real implementation sits in messages_qt.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

enum class Icône { Aucune, Information, Avertissement, Question, Erreur };
enum class Boutons { Ok, OkAnnuler, OuiNon, OuiNonAnnuler };
enum class Réponse { Ok, Annuler, Oui, Non };

// The answer to a question that did not hold its caller, told from the event loop.
using SuiteRéponse = std::function<void(Réponse)>;

class BoîteMessages {
public:
    virtual ~BoîteMessages() = default;
    virtual Réponse fn_Montre(const QString& titre, const QString& texte, Icône icône, Boutons boutons) = 0;
    // The same question with buttons that say what each answer does: `légendes` replace the captions of
    // Oui, Non (and Annuler), in that order; the answer is still Oui, Non or Annuler. A port without
    // captions of its own shows the plain buttons.
    virtual Réponse fn_MontreChoix(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône,
                                   Boutons boutons, std::optional<Réponse> défaut, const QStringList& légendes) {
        (void)légendes;
        return fn_MontreDepuis(fenêtre, titre, texte, icône, boutons, défaut);
    }
    // The same, asked from a window: the box stands over `fenêtre`, the window the operator works in
    // (none: the active window), and `défaut` is the button that Return and Space answer (none: the
    // toolkit's choice).
    virtual Réponse fn_MontreDepuis(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône,
                                    Boutons boutons, std::optional<Réponse> défaut) {
        (void)fenêtre;
        (void)défaut;
        return fn_Montre(titre, texte, icône, boutons);
    }
    // A question that lets the program go on while it is open (the screens of the hall change meanwhile):
    // `suite` is told the answer. The number returned names the question for Retire, which takes it back
    // unanswered when what it asks about went away; `suite` is then never told. A port that answers at
    // once tells `suite` before returning, and returns 0.
    virtual int fn_Pose(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                        const SuiteRéponse& suite) {
        suite(fn_MontreDepuis(fenêtre, titre, texte, icône, boutons, std::nullopt));
        return 0;
    }
    virtual void Retire(int question) { (void)question; }
};

// Set once at start-up (or by a test); the port is not owned.
void Installe_BoîteMessages(BoîteMessages* boîte);
BoîteMessages& G_Messages();

inline Réponse fn_Message(const QString& titre, const QString& texte, Icône icône = Icône::Information,
                          Boutons boutons = Boutons::Ok) {
    return G_Messages().fn_Montre(titre, texte, icône, boutons);
}

// A question asked from a window, its buttons captioned by `légendes` (Oui, Non, Annuler in that order).
inline Réponse fn_Choix(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                        std::optional<Réponse> défaut, const QStringList& légendes) {
    return G_Messages().fn_MontreChoix(fenêtre, titre, texte, icône, boutons, défaut, légendes);
}

// A question asked from the window the operator works in; where answering Yes by mistake would end or lose
// something, `défaut` is Réponse::Non.
inline Réponse fn_Question(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                           std::optional<Réponse> défaut = std::nullopt) {
    return G_Messages().fn_MontreDepuis(fenêtre, titre, texte, icône, boutons, défaut);
}

// The few fatal conditions end the program after their message. Tests replace the ending by an
// exception so that they can check what came before.
using FinProgramme = void (*)(int code);
void Installe_FinProgramme(FinProgramme fin);
[[noreturn]] void Termine_Programme(int code = 1);
