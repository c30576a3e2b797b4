#include "updater/mot_de_passe.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {
QuestionMotDePasse g_Question;
}

void Installe_QuestionMotDePasse(QuestionMotDePasse question) { g_Question = std::move(question); }

QString fn_DemandeMotDePasse(QWidget* parent, const QString& entrée) {
    if (g_Question) return g_Question(parent, entrée);
    bool ok = false;
    const QString mdp =
        QInputDialog::getText(parent, QStringLiteral("Mot de passe : ") + entrée,
                              QStringLiteral("Please Enter The Password!"), QLineEdit::Password, QString(), &ok);
    return ok ? mdp : QString();
}
