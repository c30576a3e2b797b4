// Player and owner files that are damaged or hold what the format cannot: bounded owner lines, a
// huge file read in bounded memory, fields with separators refused.
#include "presale/joueurs.h"

#include "cards/Carton.h"
#include "common/installation.h"
#include "common/texte.h"
#include "tests/support/dossier_test.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <QFile>

namespace {

// Writes raw bytes next to a card file, loads them through Registre and checks what is kept, what
// is warned about and how much memory the load takes. The owner file's path is derived from the
// card file's, so fn_Ventes names exactly what charge_cartes reads. The last two tests look at the
// other direction: fn_ErreurJoueur judges a player's fields, and the saves refuse a line holding a
// line break and leave the file on disk as it was.
class FichiersAbîmés : public DossierProgramme {
protected:
    QString fn_Cartons() const { return G_CheminCartons + QStringLiteral("loto.dat"); }
    QString fn_Ventes() const { return fn_FichierPropriétaires(fn_Cartons()); }
};

// Peak memory of the process so far, in megabytes.
long fn_PicMo() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // ru_maxrss is in kilobytes on Linux, hence the division. It is a high-water mark that never
    // falls, so the difference between two calls counts only growth past the earlier peak.
    return u.ru_maxrss / 1024;
}

QString fn_Numéros(int de, int à) {
    QStringList n;
    for (int v = de; v <= à; ++v) n << fn_NuméroQuatreChiffres(v);
    return n.join(u' ');
}

TEST_F(FichiersAbîmés, UneLigneDeDixMegaOctetsEstCoupeeAvecUnAvertissement) {
    struct Cas {
        char remplissage;
        const char* quoi;
    };
    for (const Cas c : {Cas{'7', "digits"}, Cas{'x', "letters"}}) {
        QFile f(fn_Ventes());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("KQZRB ");
        // The run holds no blank, so it is a single token and the limit of 200 numbers cannot be
        // what cuts the line.
        f.write(QByteArray(10'000'000, c.remplissage));
        // An ordinary line after the long one shows that reading picks up again at the next line
        // break.
        f.write("\r\nABCDE 0154 0155\r\n");
        f.close();
        // Taken after the write, so the 10 MB array built above is already part of the peak.
        const long avant = fn_PicMo();
        Registre r;
        r.charge_cartes(fn_Cartons());
        EXPECT_LT(fn_PicMo() - avant, 100) << c.quoi;
        ASSERT_EQ(r.fn_Propriétaires().size(), 2) << c.quoi;
        EXPECT_EQ(r.fn_Propriétaires()[0], QStringLiteral("ABCDE 0154 0155"));
        // 1005 is the key's 5 characters plus 200 times 5, a space and four digits; "KQZRB " takes
        // 6 of them, which leaves 999 fill characters.
        EXPECT_EQ(r.fn_Propriétaires()[1], QStringLiteral("KQZRB ") + QString(999, QChar::fromLatin1(c.remplissage)))
            << "1005 characters, the longest line of 200 numbers";
        EXPECT_EQ(r.fn_CléPropriétaire(u"0155"), QStringLiteral("ABCDE"));
        // Cut by its length, not by its count of numbers: the warning names the limit that cut it.
        EXPECT_EQ(r.fn_Avertissement(), QStringLiteral("Le fichier %1 est endommagé : une ligne trop longue a été "
                                                       "coupée après ses 1\u00A0005 premiers caractères.")
                                            .arg(fn_Ventes()));
        EXPECT_TRUE(r.fn_ErreurLecture().isEmpty());
    }
}

TEST_F(FichiersAbîmés, UneLigneDePlusDe200NumerosGardeLes200Premiers) {
    // KQZRB gets 250 numbers and ABCDE exactly 200 (300 to 499), so one load shows both sides of
    // the limit.
    Écris_Octets(fn_Ventes(), (QStringLiteral("KQZRB ") + fn_Numéros(1, 250) + QStringLiteral("\r\nABCDE ") +
                               fn_Numéros(300, 499) + QStringLiteral("\r\n"))
                                  .toLatin1());
    Registre r;
    r.charge_cartes(fn_Cartons());
    ASSERT_EQ(r.fn_Propriétaires().size(), 2);
    EXPECT_EQ(r.fn_Propriétaires()[0], QStringLiteral("ABCDE ") + fn_Numéros(300, 499)) << "200 numbers: whole";
    EXPECT_EQ(r.fn_Propriétaires()[1], QStringLiteral("KQZRB ") + fn_Numéros(1, 200));
    EXPECT_EQ(r.fn_CléPropriétaire(u"0200"), QStringLiteral("KQZRB"));
    // 0201 is the first number dropped; a null key, not merely an empty one, means that no line
    // holds it.
    EXPECT_TRUE(r.fn_CléPropriétaire(u"0201").isNull());
    EXPECT_EQ(r.fn_Avertissement(), QStringLiteral("Le fichier %1 est endommagé : une ligne trop longue a été "
                                                   "coupée après ses 200 premiers numéros de cartes.")
                                        .arg(fn_Ventes()));

    // A sound file gives no warning, and the warning does not outlive the damaged file.
    Écris_Octets(fn_Ventes(), "KQZRB 0001\r\n");
    r.charge_cartes(fn_Cartons());
    EXPECT_TRUE(r.fn_Avertissement().isEmpty());
}

TEST_F(FichiersAbîmés, UnFichierEnormeSeLitDansUneMemoireBornee) {
    // 40 MB of short lines: far more than any real owner file.
    QFile f(fn_Ventes());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray bloc;
    for (int i = 0; i < 100'000; ++i) bloc += "AB 1\n";
    // A block is 100,000 lines of 5 bytes, or 500,000 bytes; 80 of them make 8 million lines.
    for (int i = 0; i < 80; ++i) f.write(bloc);
    f.close();
    const long avant = fn_PicMo();
    Registre r;
    r.charge_cartes(fn_Cartons());
    EXPECT_LT(fn_PicMo() - avant, 100);
    EXPECT_EQ(r.fn_Propriétaires().size(), 50'000);
    EXPECT_EQ(r.fn_Avertissement(),
              QStringLiteral("Le fichier %1 est endommagé : il est bien trop long, seul son début a été lu.")
                  .arg(fn_Ventes()));
}

TEST_F(FichiersAbîmés, UnChampAvecUnSeparateurOuUnCaractereIntenableEstRefuse) {
    struct Cas {
        Joueur joueur;
        QString erreur;
    };
    // Fields come in the order name, street, postal code, town, key, and an empty message means
    // the player is accepted. In Łódź only Ł and ź are reported, because Windows-1252 has ó.
    const Cas cas[] = {
        {{QStringLiteral("Léa Noël"), QStringLiteral("3 rue des Prés"), QStringLiteral("70100"), QStringLiteral("Gray"),
          QStringLiteral("KQZRB")},
         QString()},
        {{QStringLiteral("Léa\tNoël"), {}, {}, {}, QStringLiteral("KQZRB")},
         QStringLiteral("Le nom ne doit pas contenir de tabulation (elle sépare les champs dans le fichier).")},
        {{QStringLiteral("Léa"), QStringLiteral("3 rue\r\ndes Prés"), {}, {}, QStringLiteral("KQZRB")},
         QStringLiteral("La rue ne doit pas contenir de retour à la ligne.")},
        {{QStringLiteral("Léa"), {}, QStringLiteral("70\n100"), {}, QStringLiteral("KQZRB")},
         QStringLiteral("Le code postal ne doit pas contenir de retour à la ligne.")},
        {{QStringLiteral("Léa"), {}, {}, QStringLiteral("Łódź"), QStringLiteral("KQZRB")},
         QStringLiteral("La ville contient des caractères que le fichier ne peut pas enregistrer (« Ł », « ź ») : "
                        "remplacez-les, rien n'a été enregistré.")},
    };
    for (const Cas& c : cas) EXPECT_EQ(fn_ErreurJoueur(c.joueur), c.erreur) << c.joueur.nom.toStdString();
}

TEST_F(FichiersAbîmés, UneLigneAvecUnRetourALaLigneNEstPasEnregistree) {
    Écris_Octets(fn_FichierJoueurs(), "Dupont\t\t\t\tABCDE\r\n");
    Écris_Octets(fn_Ventes(), "ABCDE 0001\r\n");
    Registre r;
    r.charge_joueurs();
    r.charge_cartes(fn_Cartons());
    // Adding a line does not check it: the break is only caught when the list is saved.
    r.Ajoute_Joueur(QStringLiteral("Martin\r\nFaux\t\t\t\tFGHIJ"));
    r.Ajoute_Vente(QStringLiteral("FGHIJ 0002\n0003"));
    QString erreur;
    EXPECT_FALSE(r.Sauve_Joueurs(&erreur));
    // The message shows the line on one row: the CR LF pair becomes one space and the four TABs
    // become four.
    EXPECT_EQ(erreur, QStringLiteral("Le fichier %1 n'a pas été enregistré : la ligne « Martin Faux    FGHIJ » "
                                     "contient un retour à la ligne.")
                          .arg(fn_FichierJoueurs()));
    // A lone LF is enough for the owner file to be refused too.
    EXPECT_FALSE(r.Sauve_Cartes(fn_Cartons(), &erreur));
    EXPECT_EQ(fn_Octets(fn_FichierJoueurs()), QByteArray("Dupont\t\t\t\tABCDE\r\n"));
    EXPECT_EQ(fn_Octets(fn_Ventes()), QByteArray("ABCDE 0001\r\n"));
}

}  // namespace
