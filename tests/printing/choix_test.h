#pragma once
// The printer setup step of the tests: a scripted answer, the settings the operator would choose, and
// the preview drawn on a recording surface of its own.
#include "printing/choix_imprimante.h"
#include "tests/printing/imprimante_test.h"
#include "tests/support/dossier_test.h"

#include <QList>
#include <functional>

class ChoixImprimanteTest final : public ChoixImprimante {
public:
    bool confirme = true;  // false: the operator cancels
    bool regardeAperçu = false;  // the operator looks at the preview first
    std::function<void(Imprimante&)> choix;  // what the operator sets before confirming
    QList<int> options;  // one per call
    QList<Orientation> orientations;  // of the surface when the dialog opened
    ImprimanteTest aperçu;  // the preview's pages

    bool fn_Choisis(QWidget*, Imprimante& imprimante, int opt, const DessinAperçu& dessin) override {
        options << opt;
        orientations << imprimante.fn_Orientation();
        if (!confirme) return false;
        if (choix) choix(imprimante);
        if (regardeAperçu && dessin) {
            aperçu.largeurImprimable = imprimante.fn_Orientation() == Orientation::Portrait
                                           ? imprimante.fn_LargeurImprimable()
                                           : imprimante.fn_HauteurImprimable();
            aperçu.hauteurImprimable = imprimante.fn_Orientation() == Orientation::Portrait
                                           ? imprimante.fn_HauteurImprimable()
                                           : imprimante.fn_LargeurImprimable();
            aperçu.Règle_Orientation(imprimante.fn_Orientation());
            dessin(aperçu);
            aperçu.fn_TermineDocument();
        }
        return true;
    }
};

// A fresh program folder whose printer is the recording surface and whose printer setup step is scripted.
class DossierImpression : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        Installe_Imprimante(&m_Imp);
        Installe_ChoixImprimante(&m_Choix);
    }
    void TearDown() override {
        Installe_Imprimante(nullptr);
        Installe_ChoixImprimante(nullptr);
        DossierProgramme::TearDown();
    }
    ImprimanteTest m_Imp;
    ChoixImprimanteTest m_Choix;
};
