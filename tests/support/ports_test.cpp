/*
 * Stands in for the user in tests: each message is recorded, then answered from the queue or with
 * a fixed default. Held questions wait in ouvertes until Réponds or Retire takes them out. The
 * accessors at the end each return one object shared by the whole process.
 */
#include "tests/support/ports_test.h"

Réponse MessagesTest::fn_Montre(const QString& titre, const QString& texte, Icône icône, Boutons boutons) {
    return fn_MontreDepuis(nullptr, titre, texte, icône, boutons, std::nullopt);
}

Réponse MessagesTest::fn_MontreDepuis(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône,
                                      Boutons boutons, std::optional<Réponse> défaut) {
    // Recorded before the answer is chosen, so fn_MontreChoix can add its captions to the last
    // entry of vus.
    vus.append({titre, texte, icône, boutons, défaut, fenêtre});
    if (!réponses.isEmpty()) return réponses.dequeue();
    switch (boutons) {
        case Boutons::Ok: return Réponse::Ok;
        case Boutons::OkAnnuler: return Réponse::Annuler;
        case Boutons::OuiNon: return Réponse::Non;
        case Boutons::OuiNonAnnuler: return Réponse::Annuler;
    }
    return Réponse::Ok;
}

int MessagesTest::fn_Pose(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                          const SuiteRéponse& suite) {
    if (!tientQuestions) return BoîteMessages::fn_Pose(fenêtre, titre, texte, icône, boutons, suite);
    vus.append({titre, texte, icône, boutons, std::nullopt, fenêtre});
    // Numbers start at 1 and Vide does not reset them, so none comes back in a later test.
    ouvertes.append({++m_Dernière, suite});
    return m_Dernière;
}

void MessagesTest::Retire(int question) {
    for (qsizetype i = 0; i < ouvertes.size(); ++i)
        if (ouvertes[i].numéro == question) {
            ouvertes.removeAt(i);
            retirées << question;
            return;
        }
}

bool MessagesTest::Réponds(Réponse réponse) {
    if (ouvertes.isEmpty()) return false;
    // Taken out of the list before its callback runs, so that the callback may itself ask or
    // withdraw questions.
    const QuestionTenue q = ouvertes.takeFirst();
    q.suite(réponse);
    return true;
}

MessagesTest& G_MessagesTest() {
    static MessagesTest m;
    return m;
}
LanceurTest& G_LanceurTest() {
    static LanceurTest l;
    return l;
}
DialoguesTest& G_DialoguesTest() {
    static DialoguesTest d;
    return d;
}
AfficheurTest& G_AfficheurTest() {
    static AfficheurTest a;
    return a;
}
