// Test main: an offscreen application and the test ports, for logic and window tests alike.
#include "common/francais.h"
#include "tests/support/ports_test.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A test of the start-up asks for the programs' own preparation of the locale.
    if (qEnvironmentVariableIsSet("QUINOLA_PREPARE_LOCALE")) Prépare_LocaleFrançaise();
    QApplication application(argc, argv);
    Installe_BoîteMessages(&G_MessagesTest());
    Installe_Lanceur(&G_LanceurTest());
    Installe_Dialogues(&G_DialoguesTest());
    Installe_AfficheurFichiers(&G_AfficheurTest());
    Installe_FinProgramme([](int code) { throw FinDemandée(code); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
