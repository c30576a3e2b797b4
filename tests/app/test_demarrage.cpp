// A buyer's confirmation killed at every step, then the next start of the program: both files old or
// both new, nothing left beside them.
#include "app/demarrage.h"
#include "cards/Carton.h"
#include "common/installation.h"
#include "common/texte.h"
#include "presale/prevente.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>
#include <QDir>
#include <QFile>
#include <csignal>

namespace {

// Forks a child that registers a buyer and is killed by SIGKILL at a chosen step, then plays the
// next start in the parent. The parent runs the repair first and loads a new Registre after it, so
// what it checks comes from the disk. Parent and child share nothing but the files, which are put
// back to their old content at the top of each round.
class Démarrage : public DossierProgramme {
protected:
    // Gives bare names without their folder, so a caller that needs a path must find out which of
    // the two folders holds the file. Hidden files count too.
    static QStringList fn_Restes() {
        QStringList restes;
        for (const QString& d : {G_CheminJoueurs, G_CheminCartons})
            restes += QDir(d).entryList({QStringLiteral("*~")}, QDir::Files | QDir::Hidden);
        return restes;
    }
};

const QByteArray k_Joueurs = "Alain\t\t\t\tAAAAA\r\n";
const QByteArray k_Ventes = "AAAAA 0001\r\n";

}  // namespace

TEST_F(Démarrage, UnAcheteurTueAChaqueEtapeLaisseLesDeuxFichiersDAccord) {
    const QString cartes = G_CheminCartons + QStringLiteral("Loto.dat");
    const QString ventes = fn_FichierPropriétaires(cartes);
    for (int étape = 1; étape <= k_ÉtapesEnsemble; ++étape) {
        SCOPED_TRACE(étape);
        Écris_Octets(fn_FichierJoueurs(), k_Joueurs);
        Écris_Octets(ventes, k_Ventes);
        const pid_t enfant = ::fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            Registre r;
            r.charge_joueurs();
            r.charge_cartes(cartes);
            Tue_ÀLÉtape(étape);
            fn_EnregistreAcheteur(r, cartes, QStringLiteral("ZZZZZ"), QStringLiteral("Zoé\t\t\t\tZZZZZ"),
                                  QStringLiteral("ZZZZZ 0002"), nullptr);
            ::_exit(3);  // not reached: killed on the way
        }
        int état = 0;
        ::waitpid(enfant, &état, 0);
        // A child that got through the save would leave with code 3 and fail here, which proves
        // that the step was reached.
        ASSERT_TRUE(WIFSIGNALED(état) && WTERMSIG(état) == SIGKILL);
        // What the killed save left is older than a few minutes by the next evening.
        for (const QString& reste : fn_Restes()) {
            // The name is tried in the players' folder first, and the card folder is taken
            // otherwise.
            const QString chemin = (QFile::exists(G_CheminJoueurs + reste) ? G_CheminJoueurs : G_CheminCartons) + reste;
            const time_t t = ::time(nullptr) - 3600;
            const struct utimbuf u { t, t };
            ::utime(QFile::encodeName(chemin).constData(), &u);
        }

        Répare_ÉcrituresInterrompues();
        Registre r;
        r.charge_joueurs();
        r.charge_cartes(cartes);
        const bool acheteur = !r.fn_RendsNom(QStringLiteral("ZZZZZ")).isNull();
        const bool carte = r.fn_CléPropriétaire(u"0002") == QStringLiteral("ZZZZZ");
        EXPECT_EQ(acheteur, carte) << "the player and the owner line of the cards bought go together";
        // A kill at step 1 or 2 must give back the old pair, and from step 3 on the repair must
        // finish the new one.
        EXPECT_EQ(acheteur, étape >= 3) << "from the record of the pair on, the sale is kept";
        if (!acheteur) {
            EXPECT_EQ(fn_Octets(fn_FichierJoueurs()), k_Joueurs);
            EXPECT_EQ(fn_Octets(ventes), k_Ventes);
        }
        EXPECT_EQ(fn_Restes(), QStringList()) << "nothing left beside the files";
    }
}
