// Every writer of the program on a full disk: nothing is lost and nothing is reported as saved. The
// disk is a real full tmpfs when the tests run as the superuser, and the text module's simulated
// failure otherwise; both run the same cases.
#include "app/Association.h"
#include "board/Aspect.h"
#include "board/apparence.h"
#include "cards/Carton.h"
#include "cards/Generer.h"
#include "cards/generation.h"
#include "common/installation.h"
#include "common/routines.h"
#include "common/script.h"
#include "common/texte.h"
#include "game/historique.h"
#include "game/indications.h"
#include "presale/joueurs.h"
#include "tests/common/petit_disque.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cerrno>
#include <functional>
#include <memory>

namespace {

// Runs the program's writers and three of its windows against a disk with no room left, and checks
// that they report the failure and leave the old bytes alone. The fixture first stores a valid set
// of files through the program's own writers, then takes a snapshot of the folder, and then makes
// writing fail. The tests try to save and compare the folder with that snapshot. The parameter
// runs the same tests once with the simulated failure and once on a real small disk.
enum class Disque { Simulé, Réel };

class ÉcrivainsSurDisquePlein : public DossierProgramme, public ::testing::WithParamInterface<Disque> {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        const QString dossier = fn_Chemin("plein");
        if (GetParam() == Disque::Réel) {
            m_Disque = std::make_unique<PetitDisque>(dossier);
            // Skipping returns from SetUp and leaves out the test body, but TearDown still runs;
            // m_Panne is null by then, which reset accepts.
            if (!m_Disque->fn_Monté()) GTEST_SKIP() << "monter un disque de test demande le super-utilisateur";
        } else {
            QDir().mkpath(dossier);
        }
        // Every folder that the organiser's files live in is on the small disk.
        G_CheminRessources = G_CheminJoueurs = G_CheminCartons = G_CheminHistoriques = dossier + u'/';

        ASSERT_TRUE(Enregistre_Association(QStringLiteral("Club de Gray"), QStringLiteral("Tirage #")));
        ASSERT_TRUE(Sauve_Script(fn_FichierApparence(), fn_ApparenceParDéfaut()));
        ASSERT_TRUE(fn_ÉcrisLignes(Indications::fn_Fichier(), {QStringLiteral("Pause")}));
        QStringList joueurs, ventes;
        for (int i = 0; i < 100; ++i) {
            // Turns i into two letters in base 26, so the hundred keys differ: 0 gives ABAAZ, 27
            // gives ABBBZ and 99 gives ABDVZ.
            const QString clé = QStringLiteral("AB") + QChar(u'A' + i / 26 % 26) + QChar(u'A' + i % 26) + u'Z';
            joueurs << fn_LigneJoueur({QStringLiteral("Joueur %1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("rue"),
                                       QStringLiteral("70100"), QStringLiteral("Gray"), clé});
            // Player i owns card i + 1, so the owner lines match cards 1 to 100 generated below.
            ventes << clé + u' ' + fn_NuméroQuatreChiffres(i + 1);
        }
        ASSERT_TRUE(fn_ÉcrisLignes(fn_FichierJoueurs(), joueurs));
        Signatures signatures;
        ASSERT_TRUE(fn_ÉcrisFichierCartons(fn_Cartons(), fn_GénèreCartons(1, 100, false, signatures).lignes));
        ASSERT_TRUE(fn_ÉcrisLignes(fn_FichierPropriétaires(fn_Cartons()), ventes));
        // A log of exactly one page, so that its next line needs a page that the full disk refuses.
        m_Historique.Règle_Nom(QStringLiteral("2026-12-18-20-05-Historique-0A1B.txt"));
        // 4094 characters and the two of the line end make 4096 bytes, the page meant above.
        ASSERT_TRUE(m_Historique.Ajoute(QString(4094, u'h')));

        // Taken once the files are complete and before the disk is filled or the failure is armed;
        // any later difference comes from the test itself.
        m_Avant = fn_Contenus();
        if (GetParam() == Disque::Réel)
            m_Disque->Remplis();
        else
            m_Panne = std::make_unique<PanneÉcritureSimulée>(ÉtapeÉcriture::Écriture, ENOSPC, 4);
        // The tests count messages and read the first one, so whatever the preparation produced
        // must be gone.
        G_MessagesTest().Vide();
    }
    // Undoes SetUp in reverse: the failure goes first, then the disk, then the base class.
    void TearDown() override {
        m_Panne.reset();
        m_Disque.reset();
        DossierProgramme::TearDown();
    }

    static QString fn_Cartons() { return G_CheminCartons + QStringLiteral("loto_mai.dat"); }
    QMap<QString, QByteArray> fn_Contenus() const {
        QMap<QString, QByteArray> contenus;
        // Hidden files are included so that a leftover temporary file shows up as a difference.
        // The file named remplissage is left out, since it would otherwise count as one.
        for (const QString& nom : QDir(fn_Chemin("plein")).entryList(QDir::Files | QDir::Hidden))
            if (nom != QStringLiteral("remplissage")) contenus.insert(nom, fn_Octets(fn_Chemin("plein/") + nom));
        return contenus;
    }
    // Nothing changed on the disk, and no file left beside the others.
    void Vérifie_RienDePerdu(const std::string& quoi) const {
        const auto après = fn_Contenus();
        // The map keeps its names sorted, so this comparison catches a missing file as well as an
        // added one, whatever order the folder lists them in.
        EXPECT_EQ(après.keys(), m_Avant.keys()) << quoi;
        for (auto it = m_Avant.cbegin(); it != m_Avant.cend(); ++it)
            EXPECT_TRUE(après.value(it.key()) == it.value()) << quoi << " : " << it.key().toStdString() << " changé";
    }

    std::unique_ptr<PetitDisque> m_Disque;
    // Set in the simulated case and null in the real one, the opposite of m_Disque.
    std::unique_ptr<PanneÉcritureSimulée> m_Panne;
    Historique m_Historique;
    QMap<QString, QByteArray> m_Avant;
};

TEST_P(ÉcrivainsSurDisquePlein, ChaqueEcrivainEchoueEnLeDisantEtGardeLAncienFichier) {
    // The function returns whether the save succeeded and puts the reason in the string. It runs
    // later, in the loop, so building the table writes nothing.
    struct Cas {
        const char* quoi;
        QString fichier;
        std::function<bool(QString*)> écris;
    };
    const Cas cas[] = {
        {"association", fn_FichierAssociation(),
         [](QString* e) {
             return Enregistre_Association(QStringLiteral("Club de Vesoul"), QStringLiteral("N° #"), e);
         }},
        {"apparence", fn_FichierApparence(),
         [](QString* e) {
             Apparence a = fn_LisApparence(fn_ChargeApparence());
             a.durée = QStringLiteral("2500");
             return Sauve_Script(fn_FichierApparence(), fn_ÉcrisApparence(fn_ChargeApparence(), a), e);
         }},
        {"indications", Indications::fn_Fichier(),
         [](QString* e) {
             Indications ind;
             ind.Charge_Indications();
             ind.Ajoute(QStringLiteral("Prochain lot : un vélo"));
             return ind.Sauve_Indications(e);
         }},
        {"joueurs", fn_FichierJoueurs(),
         [](QString* e) {
             Registre r;
             r.charge_joueurs();
             r.Ajoute_Joueur(fn_LigneJoueur({QStringLiteral("Zoé"), {}, {}, {}, r.fn_définisClé()}));
             return r.Sauve_Joueurs(e);
         }},
        {"propriétaires", fn_FichierPropriétaires(fn_Cartons()),
         [](QString* e) {
             Registre r;
             r.charge_cartes(fn_Cartons());
             // The keys of SetUp start with AB and its cards stop at 100, so this sale clashes
             // with no line already there.
             r.Ajoute_Vente(QStringLiteral("ZZZZZ 0101"));
             return r.Sauve_Cartes(fn_Cartons(), e);
         }},
        {"cartes", fn_Cartons(),
         [](QString* e) {
             QStringList lignes = fn_LisFichierCartons(fn_Cartons()).value_or(QStringList());
             // 99 cards need less room than the 100 on the disk, yet the save must fail and keep
             // the old file.
             lignes.removeLast();
             return fn_ÉcrisFichierCartons(fn_Cartons(), lignes, e);
         }},
        {"historique", m_Historique.fn_Chemin(),
         [this](QString* e) { return m_Historique.Ajoute(QStringLiteral("01 -> n°45"), e); }},
    };
    for (const Cas& c : cas) {
        // A new string for each writer, so that a message left by the one before cannot satisfy
        // the checks.
        QString erreur;
        EXPECT_FALSE(c.écris(&erreur)) << c.quoi;
        EXPECT_TRUE(erreur.startsWith(QStringLiteral("Le fichier ") + c.fichier + QStringLiteral(" n'a pas pu être")))
            << c.quoi << " : " << erreur.toStdString();
        EXPECT_TRUE(erreur.contains(QStringLiteral("(le disque est plein)")))
            << c.quoi << " : " << erreur.toStdString();
        // Checked after each writer, so the one that did the damage is named. The files are not
        // put back between cases, because a failed save must leave them as they were.
        Vérifie_RienDePerdu(c.quoi);
    }
}

TEST_P(ÉcrivainsSurDisquePlein, CompleterUnFichierDeCartesNeSeDitPasTermine) {
    Générer f;
    const auto trouvés = f.Liste_Fichiers->findItems(QStringLiteral("loto_mai.dat"), Qt::MatchExactly);
    ASSERT_EQ(trouvés.size(), 1);
    // Sending the signal directly stands for the organiser's double click on the file, which puts
    // the window in completion mode; the next line makes sure of it.
    emit f.Liste_Fichiers->itemDoubleClicked(trouvés.first());
    ASSERT_TRUE(f.fn_Complète());
    // The file holds cards 1 to 100, so ending at 150 asks for fifty more and forces a write.
    f.Saisie_CarteFin->setText(QStringLiteral("150"));
    f.Génère();
    // Exactly one message: the error must not be followed by one that announces success.
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    const MessageVu& vu = G_MessagesTest().vus[0];
    EXPECT_EQ(vu.icône, Icône::Erreur);
    EXPECT_EQ(vu.texte, QStringLiteral("Le fichier %1 n'a pas pu être enregistré (le disque est plein). L'ancien "
                                       "fichier est conservé.")
                            .arg(fn_Cartons()));
    Vérifie_RienDePerdu("cartes complétées");
}

TEST_P(ÉcrivainsSurDisquePlein, LesFenetresDisentLEchecEtRestentOuvertes) {
    Association association;
    association.Saisie_Nom->setText(QStringLiteral("Club de Vesoul"));
    association.Btn_Valider->click();
    EXPECT_NE(association.result(), QDialog::Accepted);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_TRUE(G_MessagesTest().vus[0].texte.contains(QStringLiteral("(le disque est plein)")));

    // Without this the message of the first window would still be counted, and read, as that of
    // the second.
    G_MessagesTest().Vide();
    Aspect aspect;
    // Ok is clicked with no setting changed, and a save is still attempted, hence the message
    // expected below.
    aspect.Btn_Ok->click();
    EXPECT_NE(aspect.result(), QDialog::Accepted);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_TRUE(G_MessagesTest().vus[0].texte.contains(QStringLiteral("(le disque est plein)")));
    Vérifie_RienDePerdu("fenêtres");
}

// GoogleTest accepts ASCII letters, digits and underscores in these suffixes, which is why the
// names returned carry no accents.
INSTANTIATE_TEST_SUITE_P(Disques, ÉcrivainsSurDisquePlein, ::testing::Values(Disque::Simulé, Disque::Réel),
                         [](const auto& info) { return std::string(info.param == Disque::Réel ? "Reel" : "Simule"); });

}  // namespace
