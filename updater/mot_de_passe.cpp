/*
 * Shows a modal password box titled with the entry's name, masking what is typed, and blocks until
 * it closes.
 */
#include "updater/mot_de_passe.h"

#include <QInputDialog>
#include <QLineEdit>

QString fn_DemandeMotDePasse(QWidget* parent, const QString& entrée) {
    bool ok = false;
    const QString mdp =
        QInputDialog::getText(parent, QStringLiteral("Mot de passe : ") + entrée,
                              QStringLiteral("Please Enter The Password!"), QLineEdit::Password, QString(), &ok);
    return ok ? mdp : QString();
}
