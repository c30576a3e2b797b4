#pragma once
// The message-box port: every text the user reads in a message box goes through here, so that tests
// answer the boxes and check each French text. The real implementation sits in messages_qt.
#include <QString>
#include <QStringList>

enum class Icône { Aucune, Information, Avertissement, Question, Erreur };
enum class Boutons { Ok, OkAnnuler, OuiNon, OuiNonAnnuler };
enum class Réponse { Ok, Annuler, Oui, Non };

class BoîteMessages {
public:
    virtual ~BoîteMessages() = default;
    virtual Réponse fn_Montre(const QString& titre, const QString& texte, Icône icône, Boutons boutons) = 0;
    // The same question with buttons that say what each answer does: `légendes` replace the captions of
    // Oui, Non (and Annuler), in that order; the answer is still Oui, Non or Annuler. A port without
    // captions of its own shows the plain buttons.
    virtual Réponse fn_MontreChoix(const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                                   const QStringList& légendes) {
        (void)légendes;
        return fn_Montre(titre, texte, icône, boutons);
    }
};

// Set once at start-up (or by a test); the port is not owned.
void Installe_BoîteMessages(BoîteMessages* boîte);
BoîteMessages& G_Messages();

inline Réponse fn_Message(const QString& titre, const QString& texte, Icône icône = Icône::Information,
                          Boutons boutons = Boutons::Ok) {
    return G_Messages().fn_Montre(titre, texte, icône, boutons);
}

inline Réponse fn_Choix(const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                        const QStringList& légendes) {
    return G_Messages().fn_MontreChoix(titre, texte, icône, boutons, légendes);
}

// The few fatal conditions end the program after their message. Tests replace the ending by an
// exception so that they can check what came before.
using FinProgramme = void (*)(int code);
void Installe_FinProgramme(FinProgramme fin);
[[noreturn]] void Termine_Programme(int code = 1);
