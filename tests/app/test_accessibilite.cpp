// Every control a person uses can be found by screen readers and automation tools by its name.
#include "app/Association.h"
#include "app/loto.h"
#include "board/Aspect.h"
#include "board/GestionApparence.h"
#include "board/grille_controle.h"
#include "cards/Generer.h"
#include "cards/Retirer_Invendus.h"
#include "cards/Saisie_manuelle.h"
#include "cards/reunir.h"
#include "common/script.h"
#include "game/grillelot.h"
#include "presale/Importer_Joueurs.h"
#include "presale/ImprimerRecapitulatif.h"
#include "presale/nommer.h"
#include "tests/support/accessibilite.h"
#include "tests/support/dossier_test.h"
#include "updater/Depart_MAJ.h"
#include "updater/WebImport.h"

#include <memory>

namespace {

class Accessibilité : public DossierProgramme {};

TEST_F(Accessibilité, ChaqueControleDeChaqueFenetreAUnNomAccessible) {
    std::vector<std::unique_ptr<QWidget>> fenêtres;
    fenêtres.emplace_back(new loto);
    fenêtres.emplace_back(new Association);
    fenêtres.emplace_back(new Générer);
    fenêtres.emplace_back(new Saisie_manuelle);
    fenêtres.emplace_back(new reunir);
    fenêtres.emplace_back(new Retirer_Invendus);
    fenêtres.emplace_back(new grillelot);
    fenêtres.emplace_back(new grille_controle(nullptr));
    fenêtres.emplace_back(new Aspect);
    fenêtres.emplace_back(new GestionApparence);
    fenêtres.emplace_back(new nommer);
    fenêtres.emplace_back(new Importer_Joueurs);
    fenêtres.emplace_back(new ImprimerRécapitulatif);
    fenêtres.emplace_back(new Depart_MAJ);
    fenêtres.emplace_back(new WebImport(Script{}, RéglagesMAJ{}));
    int vérifiés = 0;
    for (const auto& fenêtre : fenêtres) {
        const QStringList sansNom = fn_ContrôlesSansNom(*fenêtre, vérifiés);
        EXPECT_TRUE(sansNom.isEmpty()) << sansNom.join(QStringLiteral(", ")).toStdString();
    }
    EXPECT_GT(vérifiés, 50);  // the windows were really looked at
}

}  // namespace
