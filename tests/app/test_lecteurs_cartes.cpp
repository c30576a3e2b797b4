// Every reader of card files, from the check before a game to the print-shop export and the windows'
// lists, over the same file holding two cards and one odd line that an editor may leave between them:
// each must see the same two cards and nothing else, without refusing the file.
#include "cards/Carton.h"
#include "cards/Saisie_manuelle.h"
#include "cards/fusion.h"
#include "cards/invendus.h"
#include "cards/lecture.h"
#include "cards/saisie.h"
#include "cards/verification.h"
#include "common/installation.h"
#include "common/texte.h"
#include "game/partie.h"
#include "presale/ImprimerRecapitulatif.h"
#include "presale/joueurs.h"
#include "presale/recapitulatif.h"
#include "printing/ImprimerCartes.h"
#include "printing/impression.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QListWidget>

namespace {

const QString k_Fin =
    QStringLiteral(" 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00");
const QString k_Carte1 = QStringLiteral("0001") + k_Fin;
const QString k_Carte2 = QStringLiteral("0002") + k_Fin;
const QStringList k_Cartes{k_Carte1, k_Carte2};
const QStringList k_Numéros{QStringLiteral("0001"), QStringLiteral("0002")};

struct LigneÉtrange {
    const char* nom;
    QString texte;
};

const LigneÉtrange k_Lignes[] = {
    {"vide", QString()},
    {"tabulation", QStringLiteral("\t")},
    {"espaces_et_tabulation", QStringLiteral("   \t")},
    {"tabulation_entre_espaces", QStringLiteral(" \t ")},
    {"six_espaces", QStringLiteral("      ")},
    {"six_tabulations", QStringLiteral("\t\t\t\t\t\t")},
    {"espaces_tabulations_espaces_longue", QStringLiteral("    \t    \t    ")},
};

QStringList fn_Entrées(const QListWidget* liste) {
    QStringList l;
    for (int i = 0; i < liste->count(); ++i) l << liste->item(i)->text();
    return l;
}

class LecteursDeCartes : public DossierProgramme, public ::testing::WithParamInterface<LigneÉtrange> {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        m_Lignes = QStringList{k_Carte1, GetParam().texte, k_Carte2};
        m_Chemin = G_CheminCartons + QStringLiteral("Etrange.dat");
        ASSERT_TRUE(fn_ÉcrisLignes(m_Chemin, m_Lignes));
        const auto relues = fn_LisFichierCartons(m_Chemin);
        ASSERT_TRUE(relues);
        ASSERT_EQ(*relues, m_Lignes) << "the odd line must reach the readers as written";
    }

    // Opens a window's file the way the organiser does: a click in its list of files.
    static void Clique(QListWidget* fichiers, const QString& nom) {
        const auto trouvés = fichiers->findItems(nom, Qt::MatchExactly);
        ASSERT_EQ(trouvés.size(), 1);
        fichiers->setCurrentItem(trouvés.first());
        emit fichiers->itemClicked(trouvés.first());
    }

    QStringList m_Lignes;
    QString m_Chemin;
};

TEST_P(LecteursDeCartes, ChaqueLecteurVoitLesDeuxCartesSansRefuserLeFichier) {
    EXPECT_TRUE(fn_LigneBlanche(GetParam().texte));
    EXPECT_EQ(fn_LignesCartes(m_Lignes), k_Cartes);
    EXPECT_EQ(fn_NumérosCartes(m_Lignes), k_Numéros) << "manual entry and pre-sale lists";

    // The check before a game or a print job.
    const CartesVérifiées vérifiées = fn_VérifieCartes(m_Lignes);
    EXPECT_EQ(vérifiées.lignes, k_Cartes);
    EXPECT_TRUE(vérifiées.fautives.isEmpty()) << fn_ListeLignesFautives(vérifiées.fautives).toStdString();

    // Rewriting readers: unsold removal, saving a typed card, merging.
    EXPECT_FALSE(fn_PremièreLigneFautive(m_Lignes));
    EXPECT_FALSE(fn_PremièreLigneFautive(m_Lignes, true));
    const Réunion réunion = fn_Réunis({{QStringLiteral("Etrange.dat"), m_Lignes}}, {});
    EXPECT_EQ(réunion.lignes, k_Cartes);
    EXPECT_TRUE(réunion.doubles.isEmpty());

    // Unsold removal: the list of numbers, and the sold file written from it.
    ListeInvendus invendus;
    invendus.Charge(m_Lignes, m_Lignes);
    EXPECT_EQ(invendus.rowCount(), 2);
    invendus.Charge(m_Lignes, std::nullopt);
    EXPECT_EQ(invendus.fn_LignesVendues(m_Lignes), k_Cartes);

    // The console.
    EXPECT_EQ(Partie::fn_DernièreCarte(m_Lignes), 2);
    Partie partie;
    Registre registre;
    partie.Charge_Cartons(m_Lignes, QStringLiteral("9999"), registre);
    EXPECT_EQ(partie.fn_NbCartes(), 2);

    // The card pass of every printing.
    QList<int> imprimées;
    const BornesImpression toutes = [] { return std::pair{0, 9999}; };
    const ParcoursCartes parcours =
        fn_ParcoursCartes(m_Chemin, toutes, {}, [&](const Carton& c) { imprimées << c.numéro; }, {});
    EXPECT_TRUE(parcours.ok) << parcours.erreur.toStdString();
    EXPECT_EQ(imprimées, (QList<int>{1, 2}));

    // The summary and the print-shop export: one line per card, nothing for the odd line.
    const QStringList récapitulatif = fn_Récapitulatif(m_Lignes, registre);
    ASSERT_EQ(récapitulatif.size(), 2) << récapitulatif.join(u'|').toStdString();
    EXPECT_TRUE(récapitulatif[0].startsWith(QStringLiteral("Carte n° 0001 :  03 25 41 62 80 ")));
    EXPECT_TRUE(récapitulatif[1].startsWith(QStringLiteral("Carte n° 0002 :  ")));
    const QStringList export_ = fn_ExportImprimeur(m_Lignes, QStringLiteral("Ecole"));
    ASSERT_EQ(export_.size(), 3) << export_.join(u'|').toStdString();
    EXPECT_TRUE(export_[1].startsWith(QStringLiteral("Carton numéro;1;3;;25;;41;")));
    EXPECT_TRUE(export_[2].startsWith(QStringLiteral("Carton numéro;2;3;;25;;41;")));
}

TEST_P(LecteursDeCartes, SaisieManuelleRemplaceUneCarteDuFichierEtLaisseLesAutresLignes) {
    // Replacing card 0001 rewrites the whole file: the odd line is kept as it stands, not refused.
    const QString nouvelle = QStringLiteral("0001") + QString(k_Fin).replace(QStringLiteral(" 03 "), " 04 ");
    QString erreur;
    ASSERT_TRUE(Enregistre_Carte(m_Chemin, nouvelle, &erreur)) << erreur.toStdString();
    EXPECT_EQ(fn_LisFichierCartons(m_Chemin).value(), (QStringList{nouvelle, GetParam().texte, k_Carte2}));
}

TEST_P(LecteursDeCartes, LesListesDesFenêtresMontrentLesDeuxNuméros) {
    {
        ImprimerCartes f;
        Clique(f.Liste_fichiers, QStringLiteral("Etrange.dat"));
        EXPECT_EQ(fn_Entrées(f.Liste_numéros), k_Numéros) << "card printing";
    }
    {
        ImprimerRécapitulatif f;
        Clique(f.Liste_fichiers, QStringLiteral("Etrange.dat"));
        EXPECT_EQ(fn_Entrées(f.Liste_numéros), k_Numéros) << "summary";
    }
    {
        Saisie_manuelle f;
        Clique(f.Liste_Fichiers, QStringLiteral("Etrange.dat"));
        EXPECT_EQ(fn_Entrées(f.Liste_numéros), k_Numéros) << "manual entry";
    }
    for (const MessageVu& m : G_MessagesTest().vus) ADD_FAILURE() << m.texte.toStdString();
}

INSTANTIATE_TEST_SUITE_P(LignesÉtranges, LecteursDeCartes, ::testing::ValuesIn(k_Lignes),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
