#include "app/Association.h"

#include "common/controles.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/routines.h"
#include "common/script.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString k_Titre = QStringLiteral("Association");
}

Association::Association(QWidget* parent) : QDialog(parent) {
    setWindowTitle(k_Titre);
    setObjectName(QStringLiteral("Association"));
    const Script script = Fn_ChargeScript(fn_FichierAssociation());

    Saisie_Nom = fn_Nommé(new QLineEdit(fn_LibelléAssociation(), this), QStringLiteral("Saisie_Nom"),
                          QStringLiteral("Nom et commune de l'association"));
    Saisie_Nom->setMinimumWidth(420);
    Saisie_Libellé =
        fn_Nommé(new QLineEdit(fn_LisClé(QStringLiteral("[LIBELLE]"), script), this), QStringLiteral("Saisie_Libellé"),
                 QStringLiteral("Ligne de tirage imprimée sur les cartes"));
    Saisie_Libellé->setToolTip(QStringLiteral("Le caractère # sera remplacé par le numéro de la carte."));

    auto* formulaire = new QFormLayout;
    formulaire->addRow(QStringLiteral("Nom et commune de l'association :"), Saisie_Nom);
    formulaire->addRow(QStringLiteral("Ligne de tirage imprimée sur les cartes :"), Saisie_Libellé);
    auto* aide = new QLabel(
        QStringLiteral("Dans la ligne de tirage, le caractère # est remplacé par le numéro de la carte."), this);
    aide->setWordWrap(true);

    Btn_Valider = fn_Nommé(new QPushButton(QStringLiteral("&Enregistrer"), this), QStringLiteral("Btn_Valider"));
    Btn_Valider->setDefault(true);
    Btn_Annuler = fn_Nommé(new QPushButton(QStringLiteral("Annuler"), this), QStringLiteral("Btn_Annuler"));
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(Btn_Valider);
    boutons->addWidget(Btn_Annuler);

    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(formulaire);
    colonne->addWidget(aide);
    colonne->addLayout(boutons);

    connect(Btn_Valider, &QPushButton::clicked, this, &Association::Valide);
    connect(Btn_Annuler, &QPushButton::clicked, this, &QDialog::reject);
}

void Association::Valide() {
    const QString nom = Saisie_Nom->text().trimmed();
    if (nom.isEmpty()) {
        fn_Message(k_Titre, QStringLiteral("Indiquez le nom de l'association."), Icône::Avertissement);
        Saisie_Nom->setFocus();
        return;
    }
    QString erreur;
    if (!Enregistre_Association(nom, Saisie_Libellé->text().trimmed(), &erreur)) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    accept();
}
