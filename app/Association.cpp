/*
 * Lets the user edit the association's name and the draw line, and saves both to the association's
 * script file. The constructor reads the file, fills the two fields and keeps the text it read.
 * The save button leads to Valide, which trims the entries, checks them, and hands them to the
 * save together with that kept text. The dialog is accepted only once the save has succeeded, so a
 * refusal leaves it open with what was typed.
 */
#include "app/Association.h"

#include "common/controles.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/routines.h"
#include "common/script.h"
#include "common/texte.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace {
const QString k_Titre = QStringLiteral("Quinola - Association");
}  // namespace

Association::Association(QWidget* parent) : QDialog(parent) {
    setWindowTitle(k_Titre);
    setObjectName(QStringLiteral("Association"));
    // Read before the fields are made, because the [LIBELLE] entry below is looked up in it.
    m_Lu = Fn_ChargeScript(fn_FichierAssociation());
    const Script& script = m_Lu;

    Saisie_Nom = fn_Nommé(new QLineEdit(fn_LibelléAssociation(), this), QStringLiteral("Saisie_Nom"),
                          QStringLiteral("Nom et commune de l'association"));
    Saisie_Nom->setMinimumWidth(420);
    Saisie_Libellé =
        fn_Nommé(new QLineEdit(fn_LisClé(QStringLiteral("[LIBELLE]"), script), this), QStringLiteral("Saisie_Libellé"),
                 QStringLiteral("Ligne de tirage imprimée sur les cartes"));
    Saisie_Libellé->setToolTip(QStringLiteral("Le caractère # sera remplacé par le numéro de la carte."));

    Garde_SurUneLigne(Saisie_Nom);
    Garde_SurUneLigne(Saisie_Libellé);

    auto* formulaire = new QFormLayout;
    formulaire->addRow(QStringLiteral("Nom et commune de l'association :"), Saisie_Nom);
    formulaire->addRow(QStringLiteral("Ligne de tirage imprimée sur les cartes :"), Saisie_Libellé);
    auto* aide = new QLabel(
        QStringLiteral("Dans la ligne de tirage, le caractère # est remplacé par le numéro de la carte."), this);
    aide->setWordWrap(true);

    Btn_Valider = fn_Nommé(new QPushButton(QStringLiteral("&Enregistrer"), this), QStringLiteral("Btn_Valider"));
    // As the default button, it also answers the Enter key pressed in a field.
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

    // Connected to Valide and not to accept, so a click can be refused without closing the dialog.
    connect(Btn_Valider, &QPushButton::clicked, this, &Association::Valide);
    connect(Btn_Annuler, &QPushButton::clicked, this, &QDialog::reject);
}

void Association::Valide() {
    // The trimmed copy is what is checked and saved; a name made of spaces alone counts as empty.
    const QString nom = Saisie_Nom->text().trimmed();
    if (nom.isEmpty()) {
        fn_Message(k_Titre, QStringLiteral("Indiquez le nom de l'association."), Icône::Avertissement);
        Saisie_Nom->setFocus();
        return;
    }
    const QString ligneTirage = Saisie_Libellé->text().trimmed();
    // A character that the file cannot hold is told, and nothing is saved until it is changed.
    const Encodage encodage = fn_EncodageDuFichier(fn_FichierAssociation());
    // The name is checked before the draw line. The first refusal ends the save and puts the focus
    // in the field at fault, so a single message is shown per attempt.
    for (const auto& [saisie, valeur, nomValeur] :
         {std::tuple{Saisie_Nom, nom, QStringLiteral("Le nom de l'association")},
          std::tuple{Saisie_Libellé, ligneTirage, QStringLiteral("La ligne de tirage")}}) {
        const QString refus = fn_ErreurValeurSurUneLigne(nomValeur, valeur, false, encodage);
        if (refus.isEmpty()) continue;
        fn_Message(k_Titre, refus, Icône::Avertissement);
        saisie->setFocus();
        return;
    }
    QString erreur;
    if (!Enregistre_Association(nom, ligneTirage, &erreur, &m_Lu)) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    // With the name "Amicale" and the line "Carte #", the message reads: Enregistré : « Amicale »,
    // ligne de tirage « Carte # ». An empty draw line drops the second part.
    fn_Message(
        k_Titre,
        QStringLiteral("Enregistré : « ") + nom + QStringLiteral(" »") +
            (ligneTirage.isEmpty() ? QString()
                                   : QStringLiteral(", ligne de tirage « ") + ligneTirage + QStringLiteral(" »")) +
            u'.',
        Icône::Information);
    accept();
}
