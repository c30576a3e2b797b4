// The scan that the windows' accessibility tests share: a control a person can see without an accessible
// name is named, whether or not it has an object name; Qt's own inner parts and hidden controls are not.
#include "common/controles.h"
#include "tests/support/accessibilite.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

TEST(NomsAccessibles, UnContrôleVisibleSansNomEstSignaléMêmeSansNomDObjet) {
    QWidget fenêtre;
    fenêtre.setObjectName(QStringLiteral("Essai"));
    fn_Nommé(new QPushButton(QStringLiteral("&Valider"), &fenêtre), QStringLiteral("btn_valider"));
    new QPushButton(QStringLiteral("Sans nom"), &fenêtre);  // neither object name nor accessible name
    auto* caché = new QPushButton(QStringLiteral("Caché"), &fenêtre);
    caché->hide();
    auto* liste = fn_Nommé(new QListWidget(&fenêtre), QStringLiteral("Liste"), QStringLiteral("Liste"));
    liste->addItems(QStringList(50, QStringLiteral("ligne")));  // scroll bars of its own
    auto* combo = fn_Nommé(new QComboBox(&fenêtre), QStringLiteral("Choix"), QStringLiteral("Choix"));
    combo->setEditable(true);  // a line edit of its own
    fn_Nommé(new QSpinBox(&fenêtre), QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    fenêtre.show();

    int vérifiés = 0;
    EXPECT_EQ(fn_ContrôlesSansNom(fenêtre, vérifiés), QStringList{QStringLiteral("Essai : QPushButton")});
    EXPECT_EQ(vérifiés, 5);
}
