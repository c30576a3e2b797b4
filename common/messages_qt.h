#pragma once
#include "common/messages.h"

// Real message boxes, over the active window.
class MessagesQt final : public BoîteMessages {
public:
    Réponse fn_Montre(const QString& titre, const QString& texte, Icône icône, Boutons boutons) override;
    Réponse fn_MontreChoix(const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                           const QStringList& légendes) override;
};
