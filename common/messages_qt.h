/*
 * Declares the Qt form of BoîteMessages, which asks in two ways: calls that block and return the
 * answer, and fn_Pose, which returns a number at once and passes the answer to a callback later.
 */
#pragma once
#include "common/messages.h"

#include <QHash>
#include <QPointer>

class QMessageBox;

// Real message boxes, over the active window.
class MessagesQt final : public BoîteMessages {
public:
    Réponse fn_Montre(const QString& titre, const QString& texte, Icône icône, Boutons boutons) override;
    Réponse fn_MontreChoix(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                           std::optional<Réponse> défaut, const QStringList& légendes) override;
    Réponse fn_MontreDepuis(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                            std::optional<Réponse> défaut) override;

    int fn_Pose(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                const SuiteRéponse& suite) override;
    // Takes the number returned by fn_Pose. The callback of a withdrawn question is not called.
    void Retire(int question) override;

private:
    static Réponse fn_Boîte(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                            std::optional<Réponse> défaut, const QStringList& légendes);
    // The questions still open, by number.
    QHash<int, QPointer<QMessageBox>> m_Ouvertes;
    // Last number given out; it is raised before use, so the first question is 1.
    int m_Dernière = 0;
};
