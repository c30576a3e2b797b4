// A file comes back as it was read: its encoding and its mark kept, no character ever replaced, a
// change made meanwhile by another program not written over without a word; files that go together
// are replaced together, even when the program is killed; what a killed save left is tidied at start.
#include "common/script.h"
#include "common/texte.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <utility>

namespace {

const QByteArray k_Marque = "\xEF\xBB\xBF";
// Outside Windows-1252: l with stroke, e with circumflex and dot below, a with breve.
const QString k_Michał = QStringLiteral("Michał Nowak");
const QString k_Nguyễn = QStringLiteral("Nguyễn Văn An");

class Fidélité : public DossierProgramme {
protected:
    const QList<MessageVu>& vus() const { return G_MessagesTest().vus; }
    // The file's date moved by `secondes`, as another program's save would move it.
    static void Date(const QString& chemin, qint64 secondes) {
        const QFileInfo info(chemin);
        const qint64 t = info.lastModified().toSecsSinceEpoch() + secondes;
        struct utimbuf u {
            static_cast<time_t>(t), static_cast<time_t>(t)
        };
        ::utime(QFile::encodeName(chemin).constData(), &u);
    }
};

}  // namespace

// Every way of writing a file back keeps the encoding it was read in, and its line ends: LF alone as
// gedit, nano or LibreOffice write them, or CR LF.
TEST_F(Fidélité, ChaqueEcrivainRendLeFichierDansLEncodageOuIlAEteLu) {
    using Écrivain = bool (*)(const QString&, const QStringList&, QString*);
    struct Façon {
        const char* nom;
        Écrivain écris;
    };
    const Façon façons[] = {
        {"fn_ÉcrisLignes", [](const QString& c, const QStringList& l, QString* e) { return fn_ÉcrisLignes(c, l, e); }},
        {"fn_ÉcrisEnregistrements",
         [](const QString& c, const QStringList& l, QString* e) { return fn_ÉcrisEnregistrements(c, l, e); }},
        {"fn_RéécrisEnregistrements",
         [](const QString& c, const QStringList& l, QString* e) { return fn_RéécrisEnregistrements(c, l, e); }},
        {"Sauve_Script",
         [](const QString& c, const QStringList& l, QString* e) { return Sauve_Script(c, l.join(CRLF) + CRLF, e); }},
        {"fn_ÉcrisEnsemble",
         [](const QString& c, const QStringList& l, QString* e) {
             return fn_ÉcrisEnsemble({{c, l}}, e);
         }},
        {"fn_AjouteLignes (the new line)",
         [](const QString& c, const QStringList& l, QString* e) { return fn_AjouteLignes(c, {l.last()}, e); }},
    };
    struct Départ {
        const char* nom;
        QByteArray octets;
        QByteArray attendu;  // once k_Nguyễn is added
    };
    const Départ départs[] = {
        {"UTF-8 with its mark", k_Marque + k_Michał.toUtf8() + "\n",
         k_Marque + k_Michał.toUtf8() + "\n" + k_Nguyễn.toUtf8() + "\n"},
        {"UTF-8 without a mark", k_Michał.toUtf8() + "\n", k_Michał.toUtf8() + "\n" + k_Nguyễn.toUtf8() + "\n"},
        {"UTF-8 with CR LF", k_Michał.toUtf8() + "\r\n", k_Michał.toUtf8() + "\r\n" + k_Nguyễn.toUtf8() + "\r\n"},
    };
    for (const Façon& f : façons)
        for (const Départ& d : départs) {
            SCOPED_TRACE(std::string(f.nom) + ", " + d.nom);
            const QString chemin = fn_Chemin(QStringLiteral("joueurs %1.txt").arg(QString::fromUtf8(d.nom)));
            Écris_Octets(chemin, d.octets);
            QStringList lignes = fn_LisLignes(chemin).value();
            lignes << k_Nguyễn;
            QString erreur;
            EXPECT_TRUE(f.écris(chemin, lignes, &erreur)) << erreur.toStdString();
            EXPECT_EQ(fn_Octets(chemin), d.attendu);
            EXPECT_EQ(fn_LisLignes(chemin).value().last(), k_Nguyễn);
            QFile::remove(chemin);
        }
    EXPECT_TRUE(vus().isEmpty());
}

// A Windows-1252 file stays Windows-1252: what it cannot hold is refused, never written as "?".
TEST_F(Fidélité, UnFichierWindows1252RefuseCeQuIlNePeutTenirEtResteIntact) {
    const QString chemin = fn_Chemin("joueurs.txt");
    const QByteArray ancien =
        "L\xE9"
        "a No\xEBl\r\n";
    Écris_Octets(chemin, ancien);
    QStringList lignes = fn_LisLignes(chemin).value();
    EXPECT_EQ(fn_EncodageDuFichier(chemin), Encodage::Ansi);
    EXPECT_FALSE(fn_FichierPeutTenir(chemin, k_Michał));
    EXPECT_TRUE(fn_FichierPeutTenir(chemin, QStringLiteral("Zoé €")));
    QString erreur;
    EXPECT_FALSE(fn_ÉcrisLignes(chemin, lignes + QStringList{k_Nguyễn}, &erreur));
    EXPECT_EQ(erreur, QStringLiteral("Le fichier %1 n'a pas été enregistré : il est écrit en Windows-1252, qui ne peut "
                                     "pas enregistrer ces caractères (« ễ », « ă »). Remplacez-les ; l'ancien fichier "
                                     "est conservé.")
                          .arg(chemin));
    EXPECT_FALSE(fn_AjouteLignes(chemin, {k_Michał}, &erreur));
    EXPECT_EQ(erreur, QStringLiteral("Le fichier %1 n'a pas pu être complété (il est écrit en Windows-1252, qui ne "
                                     "peut pas enregistrer ces caractères : « ł »).")
                          .arg(chemin));
    EXPECT_EQ(fn_Octets(chemin), ancien);
    EXPECT_EQ(QDir(fn_Chemin("")).entryList({QStringLiteral("*~")}, QDir::Files | QDir::Hidden), QStringList());
    // What it holds is written in it.
    ASSERT_TRUE(fn_ÉcrisLignes(chemin, lignes + QStringList{QStringLiteral("Zoé €")}));
    EXPECT_EQ(fn_Octets(chemin), ancien + "Zo\xE9 \x80\r\n");
    // Plain ASCII reads as Windows-1252, and is written back so.
    const QString ascii = fn_Chemin("ascii.txt");
    Écris_Octets(ascii, "Martin\r\n");
    fn_LisLignes(ascii);
    EXPECT_FALSE(fn_ÉcrisLignes(ascii, {QStringLiteral("Martin"), k_Michał}, &erreur));
    EXPECT_FALSE(fn_AjouteLignes(ascii, {k_Michał}, &erreur));
    EXPECT_EQ(fn_Octets(ascii), QByteArray("Martin\r\n"));
}

// A file the program makes is Windows-1252 with CR LF; one whose text Windows-1252 cannot hold is UTF-8
// with its mark rather than a file of "?".
TEST_F(Fidélité, UnNouveauFichierEstWindows1252SaufSIlNePeutTenirSonTexte) {
    ASSERT_TRUE(fn_ÉcrisLignes(fn_Chemin("a.txt"), {QStringLiteral("Zoé")}));
    EXPECT_EQ(fn_Octets(fn_Chemin("a.txt")), QByteArray("Zo\xE9\r\n"));
    ASSERT_TRUE(fn_ÉcrisLignes(fn_Chemin("b.txt"), {QStringLiteral("Zoé"), k_Michał}));
    EXPECT_EQ(fn_Octets(fn_Chemin("b.txt")),
              k_Marque + QStringLiteral("Zoé\r\n").toUtf8() + k_Michał.toUtf8() + "\r\n");
    ASSERT_TRUE(fn_AjouteLignes(fn_Chemin("c.txt"), {k_Michał}));
    ASSERT_TRUE(fn_AjouteLignes(fn_Chemin("c.txt"), {QStringLiteral("Zoé")}));
    EXPECT_EQ(fn_Octets(fn_Chemin("c.txt")),
              k_Marque + k_Michał.toUtf8() + "\r\n" + QStringLiteral("Zoé\r\n").toUtf8());
    EXPECT_EQ(fn_LisLignes(fn_Chemin("c.txt")).value(), (QStringList{k_Michał, QStringLiteral("Zoé")}));
    // A report produced again whole takes the encoding its new text needs; lines added to a file keep
    // the encoding its bytes already have.
    ASSERT_TRUE(fn_ÉcrisLignes(fn_Chemin("a.txt"), {k_Michał}));
    EXPECT_EQ(fn_Octets(fn_Chemin("a.txt")), k_Marque + k_Michał.toUtf8() + "\r\n");
    ASSERT_TRUE(fn_ÉcrisLignes(fn_Chemin("a.txt"), {QStringLiteral("Zoé")}));
    EXPECT_EQ(fn_Octets(fn_Chemin("a.txt")), QByteArray("Zo\xE9\r\n"));
    QString erreur;
    EXPECT_FALSE(fn_AjouteLignes(fn_Chemin("a.txt"), {k_Michał}, &erreur));
    EXPECT_EQ(fn_Octets(fn_Chemin("a.txt")), QByteArray("Zo\xE9\r\n"));
}

// What a value may hold follows the file's encoding.
TEST_F(Fidélité, UneValeurEstRefuseeSelonLEncodageDuFichier) {
    const QString nom = QStringLiteral("Le nom");
    EXPECT_EQ(fn_ErreurValeurSurUneLigne(nom, k_Michał, true, Encodage::Utf8), QString());
    EXPECT_EQ(fn_ErreurValeurSurUneLigne(nom, k_Michał, true, Encodage::Utf8AvecMarque), QString());
    EXPECT_EQ(fn_ErreurValeurSurUneLigne(nom, k_Michał, true),
              QStringLiteral("Le nom contient des caractères que le fichier ne peut pas enregistrer (« ł ») : "
                             "remplacez-les, rien n'a été enregistré."));
    // A line break or a TAB breaks every file.
    EXPECT_FALSE(fn_ErreurValeurSurUneLigne(nom, QStringLiteral("a\nb"), true, Encodage::Utf8).isEmpty());
    EXPECT_FALSE(fn_ErreurValeurSurUneLigne(nom, QStringLiteral("a\tb"), true, Encodage::Utf8).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// A file changed by another program

TEST_F(Fidélité, UnFichierModifieAilleursNEstPasEcraseSansAccord) {
    const QString chemin = fn_Chemin("association.txt");
    Écris_Octets(chemin, "[NOM]Club\r\n");
    const Script lu = Fn_ChargeScript(chemin);
    // An editor saves its own change meanwhile.
    Écris_Octets(chemin, "[NOM]Club\r\n[LIBELLE]ajouté par l'éditeur\r\n");
    Date(chemin, 5);

    // Non: the other program's change stays, and the organiser is told to reload.
    G_MessagesTest().réponses.enqueue(Réponse::Non);
    QString erreur;
    EXPECT_FALSE(Sauve_Script(chemin, fn_ÉcrisClé(QStringLiteral("[NOM]"), lu, QStringLiteral("Amicale")), &erreur));
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].titre, QStringLiteral("Fichier modifié par un autre programme"));
    EXPECT_EQ(vus()[0].texte,
              QStringLiteral("Le fichier %1 a été modifié par un autre programme depuis que Quinola l'a lu.\r\n"
                             "Oui : l'enregistrer quand même (les modifications faites par l'autre programme seront "
                             "perdues).\r\n"
                             "Non : ne pas l'enregistrer, pour garder ces modifications et recharger le fichier.")
                  .arg(chemin));
    EXPECT_EQ(vus()[0].icône, Icône::Question);
    EXPECT_EQ(vus()[0].boutons, Boutons::OuiNon);
    EXPECT_EQ(erreur, QStringLiteral("Le fichier %1 n'a pas été enregistré : il a été modifié par un autre programme. "
                                     "Rechargez-le (fermez puis rouvrez la fenêtre) et recommencez.")
                          .arg(chemin));
    EXPECT_EQ(fn_Octets(chemin), QByteArray("[NOM]Club\r\n[LIBELLE]ajouté par l'éditeur\r\n"));

    // Oui: written anyway; from then on the file is the program's again and no question comes.
    G_MessagesTest().Vide();
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    EXPECT_TRUE(Sauve_Script(chemin, fn_ÉcrisClé(QStringLiteral("[NOM]"), lu, QStringLiteral("Amicale"))));
    EXPECT_EQ(vus().size(), 1);
    EXPECT_EQ(fn_Octets(chemin), QByteArray("[NOM]Amicale\r\n"));
    G_MessagesTest().Vide();
    EXPECT_TRUE(Sauve_Script(chemin, QStringLiteral("[NOM]Amicale 2\r\n")));
    EXPECT_TRUE(vus().isEmpty());
}

TEST_F(Fidélité, UnFichierSeulementTouchéOuRemplaceExpresNeDemandeRien) {
    const QString chemin = fn_Chemin("joueurs.txt");
    Écris_Octets(chemin, "Martin\r\n");
    const QStringList lignes = fn_LisLignes(chemin).value();
    // Saved again unchanged by an editor: a new date, the same content.
    Date(chemin, 5);
    EXPECT_TRUE(fn_RéécrisEnregistrements(chemin, lignes + QStringList{QStringLiteral("Zoé")}));
    // A file produced whole (a report, a new card file) replaces whatever was there.
    Écris_Octets(chemin, "autre\r\n");
    Date(chemin, 10);
    EXPECT_TRUE(fn_ÉcrisLignes(chemin, {QStringLiteral("rapport")}));
    EXPECT_EQ(fn_Octets(chemin), QByteArray("rapport\r\n"));
    // A file removed meanwhile is written again: nothing of another program is lost.
    fn_LisLignes(chemin);
    QFile::remove(chemin);
    EXPECT_TRUE(fn_RéécrisEnregistrements(chemin, lignes));
    EXPECT_TRUE(vus().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Files that go together

TEST_F(Fidélité, DeuxFichiersEnsembleToutOuRien) {
    const QString a = fn_Chemin("joueurs.txt"), b = fn_Chemin("cartons/Loto.txt");
    QDir().mkpath(fn_Chemin("cartons"));
    Écris_Octets(a, "ancien a\r\n");
    Écris_Octets(b, "ancien b\r\n");
    ASSERT_TRUE(fn_ÉcrisEnsemble({{a, {QStringLiteral("nouveau a")}}, {b, {QStringLiteral("nouveau b")}}}));
    EXPECT_EQ(fn_Octets(a), QByteArray("nouveau a\r\n"));
    EXPECT_EQ(fn_Octets(b), QByteArray("nouveau b\r\n"));

    // Any refusal comes before the first file is replaced: the second target is a folder, the second
    // text holds a line break, a character a Windows-1252 file cannot hold.
    struct Cas {
        const char* quoi;
        QStringList lignesB;
        QString début;
    };
    const Cas cas[] = {
        {"line break", {QStringLiteral("x\ny")}, QStringLiteral("Le fichier %1 n'a pas été enregistré : la ligne")},
        {"encoding",
         {QStringLiteral("é ł")},
         QStringLiteral("Le fichier %1 n'a pas été enregistré : il est écrit en Windows-1252")},
    };
    Écris_Octets(b, "ancien \xE9\r\n");
    fn_LisLignes(b);
    for (const Cas& c : cas) {
        QString erreur;
        EXPECT_FALSE(fn_ÉcrisEnsemble({{a, {QStringLiteral("autre a")}}, {b, c.lignesB}}, &erreur)) << c.quoi;
        EXPECT_TRUE(erreur.startsWith(c.début.arg(b))) << erreur.toStdString();
        EXPECT_EQ(fn_Octets(a), QByteArray("nouveau a\r\n")) << c.quoi;
    }
    // A full disk while the second new file is written, a rename refused: both old files stay.
    for (const auto& [étape, acceptés] : {std::pair{ÉtapeÉcriture::Écriture, 12}, {ÉtapeÉcriture::Renommage, 0}}) {
        QString erreur;
        {
            PanneÉcritureSimulée panne(étape, ENOSPC, acceptés);
            EXPECT_FALSE(fn_ÉcrisEnsemble(
                {{a, {QStringLiteral("court")}}, {b, {QStringLiteral("bien plus long que douze")}}}, &erreur));
        }
        EXPECT_TRUE(erreur.contains(QStringLiteral("le disque est plein"))) << erreur.toStdString();
        EXPECT_EQ(fn_Octets(a), QByteArray("nouveau a\r\n"));
        EXPECT_EQ(fn_Octets(b), QByteArray("ancien \xE9\r\n"));
        for (const QString& d : {fn_Chemin(""), fn_Chemin("cartons")})
            EXPECT_EQ(QDir(d).entryList({QStringLiteral("*~")}, QDir::Files | QDir::Hidden), QStringList());
    }
    QFile::remove(b);
    QDir().mkpath(b);
    QString erreur;
    EXPECT_FALSE(fn_ÉcrisEnsemble({{a, {QStringLiteral("autre a")}}, {b, {QStringLiteral("b")}}}, &erreur));
    EXPECT_EQ(erreur, QStringLiteral("Le fichier %1 n'a pas pu être enregistré (le nom désigne un dossier).").arg(b));
    EXPECT_EQ(fn_Octets(a), QByteArray("nouveau a\r\n"));
    for (const QString& d : {fn_Chemin(""), fn_Chemin("cartons")})
        EXPECT_EQ(QDir(d).entryList({QStringLiteral("*~")}, QDir::Files | QDir::Hidden), QStringList())
            << "nothing left";
}

// kill -9 at each step of a group write: the next start finds both old files or both new ones.
TEST_F(Fidélité, UnProgrammeTueAChaqueEtapeLaisseLesDeuxAnciensOuLesDeuxNouveaux) {
    const QString dossierA = fn_Chemin("joueurs"), dossierB = fn_Chemin("cartons");
    QDir().mkpath(dossierA);
    QDir().mkpath(dossierB);
    const QString a = dossierA + QStringLiteral("/fichier_joueurs.txt"), b = dossierB + QStringLiteral("/Loto.txt");
    for (int étape = 1; étape <= k_ÉtapesEnsemble; ++étape) {
        SCOPED_TRACE(étape);
        Écris_Octets(a, "ancien a\r\n");
        Écris_Octets(b, "ancien b\r\n");
        const pid_t enfant = ::fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            Tue_ÀLÉtape(étape);
            fn_ÉcrisEnsemble({{a, {QStringLiteral("nouveau a")}}, {b, {QStringLiteral("nouveau b")}}});
            ::_exit(3);  // not reached: killed on the way
        }
        int état = 0;
        ::waitpid(enfant, &état, 0);
        ASSERT_TRUE(WIFSIGNALED(état) && WTERMSIG(état) == SIGKILL);

        // The next start.
        Achève_ÉcrituresInterrompues({dossierA + u'/', dossierB + u'/'});
        Range_Provisoires({dossierA + u'/', dossierB + u'/'}, -3600);
        const bool nouveaux = étape >= 3;  // from the record on, the group is done
        EXPECT_EQ(fn_Octets(a), nouveaux ? QByteArray("nouveau a\r\n") : QByteArray("ancien a\r\n"));
        EXPECT_EQ(fn_Octets(b), nouveaux ? QByteArray("nouveau b\r\n") : QByteArray("ancien b\r\n"));
        for (const QString& d : {dossierA, dossierB})
            EXPECT_EQ(QDir(d).entryList(QDir::Files | QDir::Hidden).size(), 1) << "nothing left beside";
    }
}

// Only the temporary files this module makes, once old enough, are removed at start.
TEST_F(Fidélité, LesRestesDUnEnregistrementTueSontRangesEtRienDAutre) {
    const QString d = fn_Chemin("cartons/");
    QDir().mkpath(d);
    struct Cas {
        const char* nom;
        bool ancien;
        bool effacé;
    };
    const Cas cas[] = {
        {"serie.dat.fDt8oh.quinola~", true, true},
        {"fichier_joueurs.txt.ensemble~.Ab12Cd.quinola~", true, true},
        {"serie.dat.fDt8oh.quinola~", false, false},  // perhaps a save under way
        {"serie.dat~", true, false},  // an editor's backup
        {"notes.backup~", true, false},
        // The organiser's own copies, whatever their names look like.
        {"soiree300.dat.ancien~", true, false},
        {"notes.txt.copie2~", true, false},
        {"serie.dat.fDt8oh~", true, false},
        {"serie.dat.fDt8oh.quinola", true, false},
        {"serie.dat.fDt8o.quinola~", true, false},
        {"serie.dat", true, false},
    };
    for (const Cas& c : cas) {
        const QString chemin = d + QString::fromUtf8(c.nom);
        Écris_Octets(chemin, "x");
        if (c.ancien) Date(chemin, -600);
        Range_Provisoires({d});
        EXPECT_EQ(QFile::exists(chemin), !c.effacé) << c.nom << (c.ancien ? " (old)" : " (new)");
        QFile::remove(chemin);
    }
}
