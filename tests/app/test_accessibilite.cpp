// Every window of the program, from the registry of tests/support/fenetres.h: each control a person uses
// can be found by screen readers and automation tools by its name, Tab goes through named controls once
// each, and no key serves two controls.
#include "tests/support/accessibilite.h"
#include "tests/support/disposition.h"
#include "tests/support/dossier_test.h"
#include "tests/support/fenetres.h"

#include <QSet>
#include <QWidget>

namespace {

class Accessibilité : public DossierProgramme {};

TEST_F(Accessibilité, ChaqueFenetreDuProgrammeEstInscrite) {
    QStringList inscrites;
    for (const FenêtreInscrite& f : fn_Fenêtres()) inscrites << f.classe;
    inscrites.sort();
    EXPECT_EQ(inscrites.join(u' ').toStdString(), fn_ClassesDeFenêtres().join(u' ').toStdString())
        << "une fenêtre du programme manque au registre (tests/support/fenetres.cpp), ou n'existe plus";
}

TEST_F(Accessibilité, ChaqueControleDeChaqueFenetreAUnNomAccessible) {
    int vérifiés = 0;
    for (const FenêtreInscrite& f : fn_Fenêtres()) {
        const std::unique_ptr<QWidget> fenêtre = f.fabrique();
        const QStringList sansNom = fn_ContrôlesSansNom(*fenêtre, vérifiés);
        EXPECT_TRUE(sansNom.isEmpty()) << f.classe.toStdString() << " : " << sansNom.join(u", ").toStdString();
    }
    EXPECT_GT(vérifiés, 90);  // the windows were really looked at
}

TEST_F(Accessibilité, TabPasseUneFoisParChaqueControleNommeDeChaqueFenetre) {
    for (const FenêtreInscrite& f : fn_Fenêtres()) {
        const std::unique_ptr<QWidget> fenêtre = f.fabrique();
        const QStringList ordre = fn_OrdreTabulation(*fenêtre);
        EXPECT_FALSE(ordre.contains(QString())) << f.classe.toStdString() << " : " << ordre.join(u' ').toStdString();
        EXPECT_EQ(QSet<QString>(ordre.cbegin(), ordre.cend()).size(), ordre.size())
            << f.classe.toStdString() << " : " << ordre.join(u' ').toStdString();
    }
}

TEST_F(Accessibilité, AucuneToucheNeSertDeuxControlesDUneFenetre) {
    for (const FenêtreInscrite& f : fn_Fenêtres()) {
        const std::unique_ptr<QWidget> fenêtre = f.fabrique();
        const QStringList partagées = fn_TouchesPartagées(*fenêtre);
        EXPECT_TRUE(partagées.isEmpty()) << f.classe.toStdString() << " : " << partagées.join(u"; ").toStdString();
    }
}

}  // namespace
