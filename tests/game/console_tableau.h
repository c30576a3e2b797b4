#pragma once
// The console driving the real public board, on six cards written into a fresh program folder.
#include "board/grille_controle.h"
#include "board/son.h"
#include "common/installation.h"
#include "common/texte.h"
#include "game/grillelot.h"
#include "tests/support/cartes_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/pieces_console.h"
#include "tests/support/ports_test.h"

#include <gtest/gtest.h>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

class ConsoleEtTableau : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        Installe_Son(&m_Son);
        Installe_FabriqueTableau([](ConsoleJeu& console, QWidget* parent) -> std::unique_ptr<TableauPublic> {
            return std::make_unique<grille_controle>(&console, parent);
        });
    }
    void TearDown() override {
        c.reset();
        Installe_FabriqueTableau(nullptr);
        Installe_Son(nullptr);
        DossierProgramme::TearDown();
    }
    // A computer game started on six cards.
    void Commence(const QString& apparence) {
        Ouvre(apparence);
        Choisis_EtCommence();
    }
    // The six cards and the appearance written, the console opened on them.
    void Ouvre(const QString& apparence = QStringLiteral("[SUSPENS]0\r\n[DUREE]100\r\n")) {
        QStringList lignes;
        for (int i = 1; i <= 6; ++i)
            lignes << fn_Ligne(i, {i, 10 + i, 20 + i, 30 + i, 40 + i}, {50 + i, 60 + i, 70 + i, 80 + i, 9},
                               {29 - i, 59 - i, 69 - i, 79 - i, 90});
        Écris_Octets(G_CheminCartons + QStringLiteral("Soir.dat"),
                     (lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        fn_ÉcrisTexte(G_CheminRessources + QStringLiteral("apparence.txt"), apparence);
        c = std::make_unique<grillelot>();
        if (placeConsole) c->move(*placeConsole);
        c->show();
    }
    // The card file clicked in the list and the game started, by the computer or by hand.
    void Choisis_EtCommence(bool manuel = false) {
        const auto trouvés = fn_Pièces(*c).Liste_fichiers->findItems(QStringLiteral("Soir.dat"), Qt::MatchExactly);
        ASSERT_EQ(trouvés.size(), 1);
        QTest::mouseClick(fn_Pièces(*c).Liste_fichiers->viewport(), Qt::LeftButton, {},
                          fn_Pièces(*c).Liste_fichiers->visualItemRect(trouvés.front()).center());
        if (manuel) fn_Pièces(*c).Option_tirage[0]->click();
        fn_Pièces(*c).btn_commencer->click();
        t = dynamic_cast<grille_controle*>(c->fn_Tableau());
        ASSERT_NE(t, nullptr);
    }
    // A draw from the console, the counter's scrolling and the display time run to their end.
    void Tire() {
        fn_Pièces(*c).Btn_Tirer->click();
        for (int garde = 0; garde < 50 && t->minuterie->isActive(); ++garde) t->minuterie_Timer();
        if (t->minuterie2->isActive()) t->minuterie2_Timer();
    }

    SonEnregistré m_Son;
    std::optional<QPoint> placeConsole;  // where the operator put the console before the start
    std::unique_ptr<grillelot> c;
    grille_controle* t = nullptr;
};
