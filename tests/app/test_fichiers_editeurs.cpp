// The files as organisers edit them with a Linux editor (UTF-8, with or without a byte order mark,
// LF line ends), read by every reader of the program; and what a text box lets into a file.
#include "app/Association.h"
#include "cards/Carton.h"
#include "common/installation.h"
#include "common/routines.h"
#include "common/script.h"
#include "common/texte.h"
#include "game/indications.h"
#include "presale/Importer_Joueurs.h"
#include "presale/joueurs.h"
#include "presale/nommer.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Writes files as raw bytes, the way an editor would leave them, then passes them through the
// program's readers, writers and windows and compares the values read and the bytes saved. The
// first tests call the readers and writers directly; the later ones fill in and click the
// association, pre-sale and import windows. Messages are collected in G_MessagesTest, where a test
// can also queue the answer to a question beforehand. Bytes are compared rather than text, because
// encoding, mark and line ends are part of what must survive a save.
class FichiersDEditeur : public DossierProgramme {
protected:
    static QByteArray fn_Utf8(const QString& texte) { return texte.toUtf8(); }
};

const QByteArray k_Bom = "\xEF\xBB\xBF";
// The card of the card file format's example, and a second card.
const QString k_Carte12 =
    QStringLiteral("0012 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00");
// Four digits for the card number, then 27 cells of a space and two digits: 4 + 27 * 3 = 85
// characters.
const QString k_Carte13 =
    QStringLiteral("0013 04 00 09 00 15 18 26 28 00 00 00 37 42 00 00 00 56 58 63 00 67 00 74 00 81 89 00");

TEST_F(FichiersDEditeur, ChaqueLecteurIgnoreLaMarqueEtLitLUtf8) {
    for (const QByteArray& marque : {k_Bom, QByteArray()}) {
        const std::string quoi = marque.isEmpty() ? "sans marque" : "avec marque";

        // Card file: the first card keeps its number and its cells.
        const QString cartes = G_CheminCartons + QStringLiteral("mai.dat");
        // The mark stands right before the first card number, so a reader that kept it would spoil
        // this line and leave the second one intact.
        Écris_Octets(cartes, marque + fn_Utf8(k_Carte12 + u'\n' + k_Carte13 + u'\n'));
        const QStringList lignes = fn_LisFichierCartons(cartes).value_or(QStringList());
        ASSERT_EQ(lignes.size(), 2) << quoi;
        EXPECT_EQ(lignes[0], k_Carte12) << quoi;
        const auto carte = fn_LisLigneCarton(lignes[0]);
        ASSERT_TRUE(carte);
        EXPECT_EQ(carte->numéro, 12) << quoi;
        // Cells are counted from 1: the first one of this card is 03.
        EXPECT_EQ(carte->fn_Case(1), 3) << quoi;
        EXPECT_EQ(fn_CléLigne(lignes[0]), QStringLiteral("0012")) << quoi;

        // Sectioned file: the first section is found.
        const QString loto = G_CheminRessources + QStringLiteral("loto.txt");
        Écris_Octets(loto, marque + fn_Utf8(QStringLiteral("[GENERER]\nCrée un fichier de cartes.\n[MANUEL]\nx\n")));
        // The text stops at the next header, and comes back with CRLF although the file has LF.
        EXPECT_EQ(fn_LisSection(loto, QStringLiteral("[GENERER]")), QStringLiteral("Crée un fichier de cartes.\r\n"))
            << quoi;

        // Key/value file: the first key is found.
        Écris_Octets(fn_FichierAssociation(),
                     marque + fn_Utf8(QStringLiteral("[NOM]Amicale de Gray-la-Ville\n[LIBELLE]N° #\n")));
        // The name is the first key of the file, so it is the one that a mark left in place would
        // hide.
        EXPECT_EQ(fn_LibelléAssociation(), QStringLiteral("Amicale de Gray-la-Ville")) << quoi;
        EXPECT_EQ(fn_LisCléFichier(QStringLiteral("[LIBELLE]"), fn_FichierAssociation()), QStringLiteral("N° #"));

        // Indications: no stray characters, accents as typed.
        Écris_Octets(Indications::fn_Fichier(), marque + fn_Utf8(QStringLiteral("Pause café\nTombola à 22 h\n")));
        Indications indications;
        indications.Charge_Indications();
        // The list is compared whole, so an empty entry made from the last line end would fail as
        // well.
        EXPECT_EQ(indications.fn_Liste(), (QStringList{QStringLiteral("Pause café"), QStringLiteral("Tombola à 22 h")}))
            << quoi;

        // Player and owner files: the name reads as typed, the owner is found.
        Écris_Octets(fn_FichierJoueurs(),
                     marque + fn_Utf8(QStringLiteral("Léa Noël\t3 rue des Prés\t70100\tGray\tKQZRB\n")));
        // The path of the owner file is derived from that of the card file. One line holds the
        // buyer's key and then the cards bought.
        Écris_Octets(fn_FichierPropriétaires(cartes), marque + fn_Utf8(QStringLiteral("KQZRB 0012 0013\n")));
        Registre registre;
        registre.charge_joueurs();
        registre.charge_cartes(cartes);
        EXPECT_EQ(registre.fn_RendsNom(QStringLiteral("KQZRB")), QStringLiteral("Léa Noël")) << quoi;
        // Needs both loads: the owner file leads from card 0012 to the key KQZRB, and the player
        // file from that key to the name. The result has parentheses and a trailing space.
        EXPECT_EQ(registre.fn_AssocieNom(u"0012"), QStringLiteral("(Léa Noël) ")) << quoi;

        // Saved again, the file keeps its encoding, its mark and its LF line ends.
        ASSERT_TRUE(registre.Sauve_Joueurs());
        // Nothing was changed in the registry, so loading and saving must give back the same
        // bytes, mark included.
        EXPECT_EQ(fn_Octets(fn_FichierJoueurs()),
                  marque + fn_Utf8(QStringLiteral("Léa Noël\t3 rue des Prés\t70100\tGray\tKQZRB\n")));
    }
}

TEST_F(FichiersDEditeur, UneCarteAjouteeEtCoupeeNEstPasLueCommeUneCarte) {
    struct Cas {
        QByteArray octets;
        int nbCartes;
        const char* quoi;
    };
    // 40 characters are the card number and 12 cells, as 4 + 12 * 3 = 40. The line break decides:
    // the short line is dropped when the file ends without one and counted when one follows. A
    // whole last card is accepted either way.
    const Cas cas[] = {
        {fn_Utf8(k_Carte12 + CRLF + k_Carte13.left(40)), 1, "last card cut short, no line break"},
        {fn_Utf8(k_Carte12 + CRLF + k_Carte13), 2, "last card whole, no line break"},
        {fn_Utf8(k_Carte12 + CRLF + k_Carte13.left(40) + CRLF), 2, "a short line with its line break is read"},
    };
    for (const Cas& c : cas) {
        const QString chemin = G_CheminCartons + QStringLiteral("coupé.dat");
        Écris_Octets(chemin, c.octets);
        EXPECT_EQ(fn_LisFichierCartons(chemin).value_or(QStringList()).size(), c.nbCartes) << c.quoi;
    }
}

TEST_F(FichiersDEditeur, UneValeurAvecUnRetourALaLigneNEntrePasDansUnFichier) {
    const QByteArray avant = fn_Octets(fn_FichierAssociation());
    QString erreur;
    // Written as it stands, this name would add a second line to the file that reads as the
    // [LIBELLE] key.
    EXPECT_FALSE(Enregistre_Association(QStringLiteral("Club de Gray\r\n[LIBELLE]Tirage #"), QString(), &erreur));
    EXPECT_EQ(erreur, QStringLiteral("Le nom de l'association ne doit pas contenir de retour à la ligne."));
    // The name is valid this time, so the check goes on to the draw line, where a lone LF is
    // refused just like CRLF.
    EXPECT_FALSE(Enregistre_Association(QStringLiteral("Club"), QStringLiteral("Tirage\n#"), &erreur));
    EXPECT_EQ(erreur, QStringLiteral("La ligne de tirage ne doit pas contenir de retour à la ligne."));
    EXPECT_EQ(fn_Octets(fn_FichierAssociation()), avant);

    // The card line writer and the indications refuse a line break as well.
    EXPECT_FALSE(
        fn_ÉcrisFichierCartons(G_CheminCartons + QStringLiteral("x.dat"), {k_Carte12 + u'\n' + k_Carte13}, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("contient un retour à la ligne"))) << erreur.toStdString();
    // The refusal must come before the file is created, not leave an empty one behind.
    EXPECT_FALSE(QFile::exists(G_CheminCartons + QStringLiteral("x.dat")));
    Indications indications;
    indications.Charge_Indications();
    const QByteArray indicationsAvant = fn_Octets(Indications::fn_Fichier());
    // Ajoute takes the text without complaint; the refusal comes at the save.
    indications.Ajoute(QStringLiteral("Pause\r\nà 22 h"));
    EXPECT_FALSE(indications.Sauve_Indications(&erreur));
    // The message quotes the line with its CRLF turned into one space, so the message itself stays
    // on one line.
    EXPECT_EQ(erreur, QStringLiteral("Le fichier %1 n'a pas été enregistré : la ligne « Pause à 22 h » contient un "
                                     "retour à la ligne.")
                          .arg(Indications::fn_Fichier()));
    EXPECT_EQ(fn_Octets(Indications::fn_Fichier()), indicationsAvant);
}

class FenêtreAssociation : public DossierProgramme {};

TEST_F(FenêtreAssociation, UnTexteColleAvecDesRetoursALaLigneResteSurUneLigne) {
    Association f;
    f.Saisie_Nom->clear();
    f.Saisie_Nom->insert(QStringLiteral("Club de Gray\r\n70100 Gray"));
    // The CRLF becomes one space, not two.
    EXPECT_EQ(f.Saisie_Nom->text(), QStringLiteral("Club de Gray 70100 Gray"));
    f.Saisie_Libellé->clear();
    f.Saisie_Libellé->insert(QStringLiteral("Carte\nn° #"));
    EXPECT_EQ(f.Saisie_Libellé->text(), QStringLiteral("Carte n° #"));
    f.show();
    f.Btn_Valider->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // This file is saved in a single-byte encoding, with ° as the byte B0, and with CRLF line
    // ends.
    EXPECT_EQ(fn_Octets(fn_FichierAssociation()),
              QByteArray("[NOM]Club de Gray 70100 Gray\r\n[LIBELLE]Carte n\xB0 #\r\n"));
    EXPECT_EQ(fn_LisCléFichier(QStringLiteral("[LIBELLE]"), fn_FichierAssociation()), QStringLiteral("Carte n° #"));
}

TEST_F(FenêtreAssociation, UnCaractereQueLeFichierNePeutTenirEstDitEtRienNEstEnregistre) {
    const QByteArray avant = fn_Octets(fn_FichierAssociation());
    Association f;
    f.Saisie_Nom->setText(QStringLiteral("Klub Łódź 😀"));
    f.Btn_Valider->click();
    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_EQ(G_MessagesTest().vus.size(), 1);
    EXPECT_EQ(G_MessagesTest().vus[0].titre, QStringLiteral("Quinola - Association"));
    EXPECT_EQ(G_MessagesTest().vus[0].icône, Icône::Avertissement);
    // The ó is not listed because Windows-1252 has it. The emoji takes two UTF-16 units but must
    // be quoted as one character.
    EXPECT_EQ(G_MessagesTest().vus[0].texte,
              QStringLiteral("Le nom de l'association contient des caractères que le fichier ne peut pas enregistrer "
                             "(« Ł », « ź », « 😀 ») : remplacez-les, rien n'a été enregistré."));
    EXPECT_EQ(fn_Octets(fn_FichierAssociation()), avant);

    // The same window is used again: after the refusal it must still accept a corrected name and
    // save it.
    f.Saisie_Nom->setText(QStringLiteral("Klub Lodz"));
    f.Btn_Valider->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(fn_LibelléAssociation(), QStringLiteral("Klub Lodz"));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A file saved by gedit in UTF-8, with characters Windows-1252 cannot hold, comes back whole through
// every window that writes it.

namespace {

const QString k_Michał = QStringLiteral("Michał Nowak\t1 rue des Prés\t70100\tGray\tAAAAA");
// A player line has five fields separated by tabs, with the key last. Empty fields keep their
// tabs, so the key stays in fifth place.
const QString k_Nguyễn = QStringLiteral("Nguyễn Văn An\t\t\t\tBBBBB");

class FenêtresUtf8 : public DossierProgramme {
protected:
    void SetUp() override {
        DossierProgramme::SetUp();
        // Card lines hold digits and spaces, so Latin-1 loses nothing here.
        Écris_Octets(fn_Cartons(), (k_Carte12 + u'\n' + k_Carte13 + u'\n').toLatin1());
    }
    static QString fn_Cartons() { return G_CheminCartons + QStringLiteral("Loto.dat"); }
    // Adds the line end after the last line too, as the writers are expected to do.
    static QByteArray fn_Utf8(const QStringList& lignes, const char* fin) {
        QByteArray o;
        for (const QString& l : lignes) o += l.toUtf8() + fin;
        return o;
    }
    // The pre-sale window with Loto.dat chosen.
    static std::unique_ptr<nommer> fn_Prévente() {
        // The player and owner files must be on disk before this call, since the window loads them
        // as it opens and as the card file is chosen.
        auto f = std::make_unique<nommer>();
        const auto trouvés = f->Liste_Fichiers->findItems(QStringLiteral("Loto.dat"), Qt::MatchExactly);
        if (!trouvés.isEmpty()) f->Choisis_Fichier(trouvés.first());
        return f;
    }
    // Clearing the three address fields makes the saved line predictable: the name, four tabs and
    // the key.
    static void Saisis(nommer& f, const QString& nom, const QString& cartes) {
        f.Saisie_nom->setText(nom);
        f.Saisie_rue->clear();
        f.Saisie_CP->clear();
        f.Saisie_Ville->clear();
        f.Saisie_Cartes->setText(cartes);
    }
};

}  // namespace

TEST_F(FenêtresUtf8, LaPréventeRendLeFichierDesJoueursEnUtf8AvecSesCaractères) {
    for (const QByteArray& marque : {QByteArray(), k_Bom}) {
        SCOPED_TRACE(marque.isEmpty() ? "sans marque" : "avec marque");
        Écris_Octets(fn_FichierJoueurs(), marque + fn_Utf8({k_Michał, k_Nguyễn}, "\n"));
        Écris_Octets(fn_FichierPropriétaires(fn_Cartons()), "AAAAA 0012\n");
        auto f = fn_Prévente();
        ASSERT_EQ(f->Liste_joueurs->count(), 2);
        // A name that Windows-1252 cannot hold goes into a UTF-8 file.
        Saisis(*f, QStringLiteral("Anna Łukasiewicz"), QStringLiteral("13"));
        // Read before the click, because this is the key the buyer will be saved under and both
        // files are checked for it.
        const QString clé = f->etiq_clé->text();
        QTest::mouseClick(f->Btn_AjouterJoueur, Qt::LeftButton);
        EXPECT_TRUE(G_MessagesTest().vus.isEmpty()) << G_MessagesTest().fn_DernierTexte().toStdString();
        // The new buyer comes out ahead of the two others, and the file keeps its encoding, its LF
        // ends and its mark if it had one.
        EXPECT_EQ(fn_Octets(fn_FichierJoueurs()),
                  marque + fn_Utf8({QStringLiteral("Anna Łukasiewicz\t\t\t\t") + clé, k_Michał, k_Nguyễn}, "\n"));
        // The 13 typed in the window is stored as 0013, on a new line that ends in LF like the
        // existing one.
        EXPECT_EQ(fn_Octets(fn_FichierPropriétaires(fn_Cartons())),
                  QByteArray("AAAAA 0012\n") + clé.toLatin1() + " 0013\n");
        G_MessagesTest().Vide();
    }
}

TEST_F(FenêtresUtf8, LImportEnregistreLeFichierDesJoueursEnUtf8) {
    Écris_Octets(fn_FichierJoueurs(), fn_Utf8({k_Michał, k_Nguyễn}, "\n"));
    Écris_Octets(G_CheminJoueurs + QStringLiteral("membres.txt"), QStringLiteral("Nom\nAnna Łukasiewicz\n").toUtf8());
    Importer_Joueurs i;
    i.Ouvre_Fichier(G_CheminJoueurs + QStringLiteral("membres.txt"));
    i.Btn_Importer->click();
    // The file has two lines but one player is announced: the heading Nom is not taken for a name.
    EXPECT_EQ(G_MessagesTest().fn_DernierTexte(),
              QStringLiteral("1 joueur importé. « Enregistrer et fermer » les ajoute au fichier des joueurs."));
    // Importing leaves the player file as it is; this button is what writes it, so the file is
    // read after the click.
    i.Btn_Quitter->click();
    const QStringList lignes = fn_LisLignes(fn_FichierJoueurs()).value();
    ASSERT_EQ(lignes.size(), 3);
    // The key is given during the import and cannot be known here, so the line is compared up to
    // its last tab.
    EXPECT_TRUE(lignes[0].startsWith(QStringLiteral("Anna Łukasiewicz\t\t\t\t")));
    EXPECT_EQ(lignes.mid(1), (QStringList{k_Michał, k_Nguyễn}));
    // A question mark is what a conversion to a narrower encoding typically leaves in place of a
    // character it cannot hold.
    EXPECT_FALSE(fn_Octets(fn_FichierJoueurs()).contains('?'));
}

TEST_F(FenêtresUtf8, LAssociationGardeLaMarqueEtLesCaractères) {
    Écris_Octets(fn_FichierAssociation(), k_Bom + QStringLiteral("[NOM]Klub Łódź\n[LIBELLE]Carte n° #\n").toUtf8());
    Association f;
    EXPECT_EQ(f.Saisie_Nom->text(), QStringLiteral("Klub Łódź"));
    // Ŝ does not exist in Windows-1252. The file is already UTF-8, so the window must save it
    // instead of refusing it.
    f.Saisie_Libellé->setText(QStringLiteral("Tirage n° # – Ŝ"));
    f.Btn_Valider->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(G_MessagesTest().fn_DernierTexte(),
              QStringLiteral("Enregistré : « Klub Łódź », ligne de tirage « Tirage n° # – Ŝ »."));
    EXPECT_EQ(fn_Octets(fn_FichierAssociation()),
              k_Bom + QStringLiteral("[NOM]Klub Łódź\n[LIBELLE]Tirage n° # – Ŝ\n").toUtf8());
}

// The player file changed by another program while the pre-sale window is open: asked, kept, read again.
TEST_F(FenêtresUtf8, UnFichierDesJoueursModifiéAilleursEstRelu) {
    Écris_Octets(fn_FichierJoueurs(), fn_Utf8({k_Michał}, "\r\n"));
    auto f = fn_Prévente();
    ASSERT_EQ(f->Liste_joueurs->count(), 1);
    // Another copy of the program, on the network share, adds a player.
    Écris_Octets(fn_FichierJoueurs(), fn_Utf8({k_Michał, k_Nguyễn}, "\r\n"));
    Saisis(*f, QStringLiteral("Zoé"), QStringLiteral("13"));
    // Answers the question about the changed file. It must be queued before the click, which asks
    // it at once.
    G_MessagesTest().réponses.enqueue(Réponse::Non);
    f->Btn_AjouterJoueur->click();
    // The question comes first, then the notice that the buyer was not saved.
    ASSERT_EQ(G_MessagesTest().vus.size(), 2);
    EXPECT_EQ(G_MessagesTest().vus[0].titre, QStringLiteral("Fichier modifié par un autre programme"));
    EXPECT_TRUE(G_MessagesTest().vus[1].texte.endsWith(
        QStringLiteral("L'acheteur n'a pas été enregistré.\r\nLes fichiers ont été relus avec les modifications de "
                       "l'autre programme : confirmez l'acheteur à nouveau.")))
        << G_MessagesTest().vus[1].texte.toStdString();
    EXPECT_EQ(fn_Octets(fn_FichierJoueurs()), fn_Utf8({k_Michał, k_Nguyễn}, "\r\n"));
    // The sale is refused as a whole: no owner line may exist for a buyer who is missing from the
    // player file.
    EXPECT_FALSE(QFile::exists(fn_FichierPropriétaires(fn_Cartons())));
    EXPECT_EQ(f->Liste_joueurs->count(), 2) << "the other program's player is listed";
    EXPECT_EQ(f->Saisie_nom->text(), QStringLiteral("Zoé")) << "the entry stays";
    // Confirmed again: both players and the new one.
    G_MessagesTest().Vide();
    // The refusal made the window read the files again, so the same entry now goes through without
    // a question.
    f->Btn_AjouterJoueur->click();
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
    EXPECT_EQ(fn_LisLignes(fn_FichierJoueurs()).value().size(), 3);
}

// A file changed by another program while a window had it open is asked about before the window writes
// over it, as pre-sale asks; Non keeps what the other program wrote.
TEST_F(FenêtresUtf8, UnFichierModifiéAilleursPendantQuUneFenêtreLOuvreEstDemandé) {
    struct Cas {
        const char* quoi;
        QString chemin;
        QByteArray avant, autre;
        std::function<void()> enregistre;
    };
    // Declared before the table because its functions hold references to these two objects and run
    // later, when the loop has loaded them.
    std::unique_ptr<Association> association;
    Indications indications;
    const std::vector<Cas> cas = {
        {"l'association", fn_FichierAssociation(), "[NOM]Club de Gray\r\n[LIBELLE]N\xB0 #\r\n",
         "[NOM]Amicale de Gray\r\n[LIBELLE]N\xB0 #\r\n", [&] { association->Btn_Valider->click(); }},
        {"les indications", Indications::fn_Fichier(), "Pause\r\n", "Pause\r\nTombola\r\n",
         [&] {
             indications.Ajoute(QStringLiteral("Buvette"));
             indications.Sauve_Indications();
         }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        G_MessagesTest().Vide();
        Écris_Octets(k.chemin, k.avant);
        // The order is what the test is about: write the first content, load it, let the other
        // program write, then save. Loading after the second write would leave no change to
        // notice.
        association = std::make_unique<Association>();
        indications.Charge_Indications();
        Écris_Octets(k.chemin, k.autre);  // another program, meanwhile
        G_MessagesTest().réponses.enqueue(Réponse::Non);
        k.enregistre();
        // Stops the test here if no question was asked, since the next line reads the first
        // message.
        ASSERT_FALSE(G_MessagesTest().vus.isEmpty());
        EXPECT_EQ(G_MessagesTest().vus[0].titre, QStringLiteral("Fichier modifié par un autre programme"));
        // After Non, the file must hold exactly the other program's bytes, with nothing merged
        // into them.
        EXPECT_EQ(fn_Octets(k.chemin), k.autre);
    }
}
