#pragma once
// A fresh program folder whose sound port records what is played.
#include "board/son.h"
#include "tests/support/dossier_test.h"

class DossierAvecSon : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        Installe_Son(&m_Son);
    }
    void TearDown() override {
        Installe_Son(nullptr);
        DossierProgramme::TearDown();
    }
    SonEnregistré m_Son;
};
