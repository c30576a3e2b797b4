// The Générer window driven offscreen: new, replaced and completed files, strips, refusals, deletion.
#include "cards/Generer.h"

#include "app/loto.h"

#include "common/fichiers.h"
#include "common/installation.h"
#include "common/texte.h"
#include "tests/cards/verif_cartes.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

// Drives a real Générer window without a user: a test fills its fields, clicks a button or calls
// Génère, then compares the widgets, the message boxes recorded in G_MessagesTest().vus and the
// bytes of the files under G_CheminCartons. Boxes are raised inside the call under test, so
// answers have to be queued with Réponds before it. The message record and the cards folder are
// shared by all windows of a test, which is why tests that count boxes over several windows call
// Vide between them. Files to be listed are written before the window is built.
const QString k_TerminéeSansDoublon =
    QStringLiteral("Génération des cartes terminée.\r\nAucun doublon : toutes les cartes sont différentes.");

// The window and the boxes it raises carry the same title, so both are compared with this text.
const QString k_Titre = QStringLiteral("Quinola - Générer ou compléter un fichier de cartes");

// Makes a file one that this user may not write. As the superuser the permission bits are not
// enough, so the file is also made immutable where the system allows it.
class Protection {
public:
    // Write permission is removed first; chattr is tried only if fn_FichierProtégé still finds the
    // file writable. QProcess::execute returns 0 only when the command ran and succeeded, so a
    // missing tool or a refused flag leaves m_Immuable false.
    explicit Protection(QString chemin) : m_Chemin(std::move(chemin)) {
        QFile::setPermissions(m_Chemin, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (!fn_FichierProtégé(m_Chemin))
            m_Immuable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_Chemin}) == 0;
    }
    // The immutable flag has to go first, because the system refuses a change of permissions on an
    // immutable file.
    ~Protection() {
        if (m_Immuable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_Chemin});
        QFile::setPermissions(m_Chemin, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Asks the file system again instead of trusting the constructor, so a test can skip itself
    // where neither method took effect.
    bool fn_Active() const { return fn_FichierProtégé(m_Chemin); }

private:
    QString m_Chemin;
    // True only after a successful chattr +i, so that the destructor undoes no more than the
    // constructor did.
    bool m_Immuable = false;
};

class FenêtreGénérer : public DossierProgramme {
protected:
    // Plain concatenation: G_CheminCartons has to end with a separator.
    QString fn_Carton(const QString& nom) const { return G_CheminCartons + nom; }
    // An unreadable or missing file gives an empty list, so the size assertion in the test fails
    // cleanly instead of an empty result being dereferenced.
    QStringList fn_Lignes(const QString& nom) const { return fn_LisLignes(fn_Carton(nom)).value_or(QStringList()); }
    // This is a reference to the live record, so boxes raised later show up in it. Tests assert
    // the size before they index it.
    const QList<MessageVu>& vus() const { return G_MessagesTest().vus; }
    // Answers are queued in the order written, the first one meant for the first box that asks.
    void Réponds(std::initializer_list<Réponse> r) {
        for (Réponse x : r) G_MessagesTest().réponses.enqueue(x);
    }
    // Gives null when no entry has exactly this name, extension included. Some callers use the
    // result directly, so they must write the file before they build the window.
    static QListWidgetItem* fn_Élément(Générer& f, const QString& nom) {
        const auto trouvés = f.Liste_Fichiers->findItems(nom, Qt::MatchExactly);
        return trouvés.isEmpty() ? nullptr : trouvés.first();
    }
    // Emits the signal directly, so no mouse position is needed, and the single-click signal that
    // a real double-click also brings is not sent. A failed ASSERT_TRUE leaves only this helper;
    // the calling test carries on.
    static void DoubleClique(Générer& f, const QString& nom) {
        QListWidgetItem* e = fn_Élément(f, nom);
        ASSERT_TRUE(e) << nom.toStdString();
        emit f.Liste_Fichiers->itemDoubleClicked(e);
    }
    // setText is not filtered by an input validator, so texts such as "abc" reach the window's own
    // handling. No number is checked here.
    static void Règle(Générer& f, const QString& nom, const QString& premier, const QString& dernier) {
        f.Saisie_Nomfic->setText(nom);
        f.Saisie_CarteDépart->setText(premier);
        f.Saisie_CarteFin->setText(dernier);
    }
    // Every line 85 characters and CR LF, nothing else in the file.
    void Vérifie_Octets(const QString& nom, qsizetype nbLignes) {
        // A line is 4 digits for the card number plus 27 fields of a space and two digits, 4 + 27
        // × 3 = 85, and CR LF makes 87. Twenty cards must therefore give 1740 bytes.
        const QByteArray octets = fn_Octets(fn_Carton(nom));
        ASSERT_EQ(octets.size(), nbLignes * 87);
        for (qsizetype i = 0; i < nbLignes; ++i) {
            EXPECT_EQ(octets.mid(i * 87 + 85, 2), QByteArray("\r\n")) << "ligne " << i + 1;
            // The total alone could hide a short line balanced by a long one; a carriage return
            // before position 85 reveals it.
            EXPECT_FALSE(octets.mid(i * 87, 85).contains('\r')) << "ligne " << i + 1;
        }
    }
};

// The lines of a small existing file, card 0118 to 0120.
const QByteArray k_Ancien =
    "0118 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00\r\n"
    "0119 00 02 09 11 00 18 00 21 00 33 38 00 00 45 00 50 00 57 00 64 69 71 00 00 00 84 90\r\n"
    "0120 01 05 00 00 10 00 22 00 29 00 31 00 40 00 47 51 00 00 00 60 67 00 74 79 83 00 00\r\n";

}  // namespace

TEST_F(FenêtreGénérer, ÉtatInitialDesContrôles) {
    // Written in the order b then a, to show that the list is sorted by name. The text file shows
    // that other extensions are left out.
    Écris_Octets(fn_Carton(QStringLiteral("b.dat")), k_Ancien);
    Écris_Octets(fn_Carton(QStringLiteral("a.dat")), k_Ancien);
    Écris_Octets(fn_Carton(QStringLiteral("notes.txt")), "x\r\n");
    Générer f;
    EXPECT_EQ(f.windowTitle(), k_Titre);
    const struct {
        const char* nom;
        const char* texte;
    } étiquettes[] = {
        {"Etiqu_0", "Entrez un nom de fichier qui contiendra la série de cartes pour une ou plusieurs parties"},
        {"Etiqu_1", "Définissez la plage de cartes à générer (de 0 à 9999)"},
        {"Etiqu_2", "N° de la première carte :"},
        {"Etiqu_3", "N° de la dernière carte :"},
        {"Etiqu_4", "(Les cartes pourront être imprimées par la suite à raison de 2, 3 ou 6 par feuille)"},
        {"Etiqu_5", "OU double-cliquez sur un fichier ci-dessous pour y ajouter de nouvelles cartes"},
        {"Etiqu_6", "OU cliquez sur un fichier ci-dessus pour le supprimer"},
    };
    // Labels are found by object name, so renaming one in the window breaks this test. The
    // assertion stops before a null label is read.
    for (const auto& e : étiquettes) {
        auto* l = f.findChild<QLabel*>(QString::fromUtf8(e.nom));
        ASSERT_TRUE(l) << e.nom;
        EXPECT_EQ(l->text(), QString::fromUtf8(e.texte));
    }
    EXPECT_EQ(f.Saisie_Nomfic->text(), QString());
    EXPECT_EQ(f.Saisie_Nomfic->toolTip(),
              QStringLiteral("Pour pouvoir générer les cartes, il faut saisir un nom de fichier ou double cliquer sur "
                             "un fichier existant pour le remplacer."));
    EXPECT_EQ(f.btn_RAZ->text(), QStringLiteral("Effacer la saisie"));
    EXPECT_TRUE(f.btn_RAZ->isEnabled());
    EXPECT_EQ(f.Liste_Fichiers->toolTip(), QStringLiteral("Cliquez sur un fichier que vous voulez supprimer ou "
                                                          "double-cliquez si vous voulez en remplacer le contenu."));
    ASSERT_EQ(f.Liste_Fichiers->count(), 2);
    EXPECT_EQ(f.Liste_Fichiers->item(0)->text(), QStringLiteral("a.dat"));
    EXPECT_EQ(f.Liste_Fichiers->item(1)->text(), QStringLiteral("b.dat"));
    EXPECT_TRUE(f.Liste_Fichiers->selectedItems().isEmpty());
    EXPECT_EQ(f.btn_supprimer->text(), QStringLiteral("&Supprimer"));
    EXPECT_EQ(f.btn_supprimer->toolTip(), QStringLiteral("Pour effacer le fichier sélectionné dans la liste."));
    EXPECT_FALSE(f.btn_supprimer->isEnabled());
    // The initial range, 1 to 9, holds nine cards, one fewer than the window generates without
    // asking.
    EXPECT_EQ(f.Saisie_CarteDépart->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Saisie_CarteFin->text(), QStringLiteral("9"));
    // The field is emptied first because the 9 already there would take one of the four places and
    // leave 9123. Real key presses are sent because this limit concerns typing.
    f.Saisie_CarteFin->clear();
    QTest::keyClicks(f.Saisie_CarteFin, QStringLiteral("12345"));
    EXPECT_EQ(f.Saisie_CarteFin->text(), QStringLiteral("1234")) << "four characters at most";
    EXPECT_EQ(f.Coche_Croissant->accessibleName(),
              QStringLiteral("Les nombres d'une même colonne sont affichés dans l'ordre croissant."));
    EXPECT_FALSE(f.Coche_Croissant->isChecked());
    EXPECT_EQ(
        f.Coche_MT->accessibleName(),
        QStringLiteral("Bandes de six cartes : les 90 numéros sont répartis par groupes de 6 cartes consécutives. "
                       "Chaque tirage permet donc de marquer systématiquement une case si le joueur a acheté un groupe "
                       "de 6 cartes (N° 1 à 6 ; 7 à 12 ; 13 à 18 etc.)"));
    // The visible text is the accessible name broken over several lines, so the two must match
    // once each line break is read as a space.
    EXPECT_EQ(f.Coche_MT->text().replace(u'\n', u' '), f.Coche_MT->accessibleName());
    EXPECT_FALSE(f.Coche_MT->isChecked());
    EXPECT_EQ(f.btn_générer->text(), QStringLiteral("&Générer le fichier de cartes"));
    EXPECT_EQ(f.btn_générer->toolTip(),
              QStringLiteral("Génère le fichier dans la plage de numéros que vous avez définie."));
    EXPECT_FALSE(f.btn_générer->isEnabled());
    EXPECT_TRUE(f.btn_générer->isDefault());
    EXPECT_EQ(f.etiqu_déroulement->text(), QString());
    // The length of the test folder's path depends on the machine, so both forms are accepted:
    // whole up to 50 characters, otherwise three dots and the last 50.
    EXPECT_EQ(f.etiqu_chemin->text(),
              QStringLiteral("Dossier : ") +
                  (G_CheminCartons.size() <= 50 ? G_CheminCartons : QStringLiteral("...") + G_CheminCartons.right(50)));
    EXPECT_FALSE(f.fn_Complète());
    EXPECT_EQ(f.Liste_existantes.fn_Nombre(), 0);
}

TEST_F(FenêtreGénérer, LeCheminLongEstAbrégéÀSesCinquanteDerniersCaractères) {
    const QString court = G_CheminCartons;
    // The path has 67 characters, so the first 17 are dropped and the label reads
    // "...long/pour/les/" and so on to the end.
    G_CheminCartons = QStringLiteral("/un/dossier/très/long/pour/les/cartons/de/l/association/du/village/");
    {
        Générer f;
        EXPECT_EQ(f.etiqu_chemin->text(), QStringLiteral("Dossier : ...") + G_CheminCartons.right(50));
    }
    // The window is already destroyed by the inner block when the shared path is put back, so it
    // never sees the folder change.
    G_CheminCartons = court;
}

TEST_F(FenêtreGénérer, LeNomSaisiCommandeLeBoutonGénérerEtLOptionMTLOrdreCroissant) {
    Générer f;
    // Spaces alone do not count as a name: the button follows the trimmed text, not the raw field.
    f.Saisie_Nomfic->setText(QStringLiteral("   "));
    EXPECT_FALSE(f.btn_générer->isEnabled());
    f.Saisie_Nomfic->setText(QStringLiteral(" loto "));
    EXPECT_TRUE(f.btn_générer->isEnabled());
    f.Saisie_Nomfic->clear();
    EXPECT_FALSE(f.btn_générer->isEnabled());

    // Strips and ascending order exclude each other. Ticking strips both unticks and disables the
    // other box; unticking it makes that box available again, and whether its tick returns is not
    // checked.
    f.Coche_Croissant->setChecked(true);
    f.Coche_MT->click();
    EXPECT_FALSE(f.Coche_Croissant->isChecked());
    EXPECT_FALSE(f.Coche_Croissant->isEnabled());
    f.Coche_MT->click();
    EXPECT_TRUE(f.Coche_Croissant->isEnabled());
}

TEST_F(FenêtreGénérer, UnNouveauFichierReçoitUneCarteParNuméro) {
    Générer f;
    // Twenty cards are above the limit of ten, so no question comes first and the only box is the
    // final report.
    Règle(f, QStringLiteral("Kermesse"), QStringLiteral("1"), QStringLiteral("20"));
    f.btn_générer->click();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].titre, k_Titre);
    EXPECT_EQ(vus()[0].texte, k_TerminéeSansDoublon);
    EXPECT_EQ(vus()[0].icône, Icône::Information);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const QStringList lignes = fn_Lignes(QStringLiteral("Kermesse.dat"));
    ASSERT_EQ(lignes.size(), 20);
    Vérifie_Octets(QStringLiteral("Kermesse.dat"), 20);
    QSet<QString> signatures;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(lignes[i].left(4), fn_NuméroQuatreChiffres(i + 1));
        EXPECT_TRUE(fn_LigneBienFormée(lignes[i]));
        EXPECT_TRUE(fn_FormeCarton(*fn_LisLigneCarton(lignes[i])));
        signatures.insert(fn_SignatureLigne(lignes[i]));
    }
    // A set drops repeats, so twenty entries from twenty lines means that no two cards share a
    // signature.
    EXPECT_EQ(signatures.size(), 20);
    // The progress text is left on the last card once the work is done.
    EXPECT_EQ(f.etiqu_déroulement->text(), QStringLiteral("20/20"));
}

TEST_F(FenêtreGénérer, LesChampsDePlageEtLExtensionDuNom) {
    const struct {
        const char* nom;
        const char* premier;
        const char* dernier;
        const char* fichier;
        const char* premierAffiché;
        const char* dernierAffiché;
        // Both ends count: 0 to 12 is 13 cards and 20 to 29 is 10. Every case stays at ten or
        // more, since a smaller range would raise a question that has no queued answer here.
        int nbCartes;
    } cas[] = {
        {"loto", "abc", "", "loto.dat", "1", "10", 10},  // letters become 1, empty last becomes first + 9
        {"LOTO.DAT", "20", "x", "LOTO.DAT", "20", "29", 10},  // the extension in capitals stays
        {"  Foire  ", "0", "12", "Foire.dat", "0", "12", 13},
    };
    for (const auto& c : cas) {
        G_MessagesTest().Vide();
        Générer f;
        Règle(f, QString::fromUtf8(c.nom), QString::fromUtf8(c.premier), QString::fromUtf8(c.dernier));
        f.Génère();
        EXPECT_EQ(f.Saisie_CarteDépart->text(), QString::fromUtf8(c.premierAffiché)) << c.nom;
        EXPECT_EQ(f.Saisie_CarteFin->text(), QString::fromUtf8(c.dernierAffiché)) << c.nom;
        const QStringList lignes = fn_Lignes(QString::fromUtf8(c.fichier));
        ASSERT_EQ(lignes.size(), c.nbCartes) << c.nom;
        EXPECT_EQ(lignes.first().left(4), fn_NuméroQuatreChiffres(QString::fromUtf8(c.premierAffiché).toInt()));
        EXPECT_EQ(f.Saisie_Nomfic->text(), QString::fromUtf8(c.nom)) << "le nom saisi n'est pas changé";
        EXPECT_TRUE(fn_Élément(f, QString::fromUtf8(c.fichier)))
            << "the list shows the file, whatever the case of its extension";
    }
    // An extension in capitals counts as one already present, so .dat must not be added a second
    // time.
    EXPECT_FALSE(QFile::exists(fn_Carton(QStringLiteral("LOTO.DAT.dat"))));
}

TEST_F(FenêtreGénérer, MoinsDeDixCartesDemandeConfirmation) {
    {
        Générer f;
        // First and last are equal, which is a valid range of one card and not an empty one.
        Règle(f, QStringLiteral("seule"), QStringLiteral("5"), QStringLiteral("5"));
        Réponds({Réponse::Oui});
        f.Génère();
        // The question comes first and the report second, so index 0 is the question.
        ASSERT_EQ(vus().size(), 2);
        EXPECT_EQ(vus()[0].titre, k_Titre);
        EXPECT_EQ(vus()[0].texte, QStringLiteral("Êtes-vous sûr de vouloir générer moins de 10 cartes ?"));
        EXPECT_EQ(vus()[0].icône, Icône::Question);
        EXPECT_EQ(vus()[0].boutons, Boutons::OuiNonAnnuler);
        const QStringList lignes = fn_Lignes(QStringLiteral("seule.dat"));
        ASSERT_EQ(lignes.size(), 1);
        EXPECT_TRUE(lignes[0].startsWith(QStringLiteral("0005 ")));
    }
    // No and Cancel have the same effect: nothing is written and the window is not accepted.
    for (Réponse r : {Réponse::Non, Réponse::Annuler}) {
        G_MessagesTest().Vide();
        Générer f;
        // 5 to 13 is nine cards, the largest count that still raises the question.
        Règle(f, QStringLiteral("refus"), QStringLiteral("5"), QStringLiteral("13"));
        Réponds({r});
        f.Génère();
        EXPECT_EQ(vus().size(), 1);
        EXPECT_FALSE(QFile::exists(fn_Carton(QStringLiteral("refus.dat"))));
        EXPECT_NE(f.result(), QDialog::Accepted);
    }
}

TEST_F(FenêtreGénérer, UnePlageVideEstRefusée) {
    Générer f;
    // The last number is below the first, so there is no card at all. This is refused outright;
    // the question about fewer than ten cards is not asked.
    Règle(f, QStringLiteral("vide"), QStringLiteral("7"), QStringLiteral("3"));
    f.Génère();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].titre, k_Titre);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("Vous devez au moins générer une carte !"));
    EXPECT_EQ(vus()[0].icône, Icône::Information);
    EXPECT_FALSE(QFile::exists(fn_Carton(QStringLiteral("vide.dat"))));
    // The typed range stays in place, so the user can correct it.
    EXPECT_EQ(f.Saisie_CarteDépart->text(), QStringLiteral("7"));
}

TEST_F(FenêtreGénérer, UnFichierExistantNEstRemplacéQueSurOui) {
    const QString nom = QStringLiteral("ancien.dat");
    Écris_Octets(fn_Carton(nom), k_Ancien);
    {
        Générer f;
        Règle(f, QStringLiteral("ancien"), QStringLiteral("1"), QStringLiteral("10"));
        f.Génère();  // no answer queued: No
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].texte, QStringLiteral("Un fichier de même nom existe déjà, voulez-vous le remplacer ?"));
        EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
        EXPECT_EQ(vus()[0].boutons, Boutons::OuiNon);
        // The comparison is on raw bytes: a refusal must not even rewrite the same lines.
        EXPECT_EQ(fn_Octets(fn_Carton(nom)), k_Ancien);
    }
    G_MessagesTest().Vide();
    Générer f;
    Règle(f, QStringLiteral("ancien"), QStringLiteral("1"), QStringLiteral("10"));
    // The range holds ten cards, so replacing the file is the only question this answer can serve.
    Réponds({Réponse::Oui});
    f.Génère();
    const QStringList lignes = fn_Lignes(nom);
    ASSERT_EQ(lignes.size(), 10);
    EXPECT_TRUE(lignes[0].startsWith(QStringLiteral("0001 ")));
    // Ten lines and nothing more: no tail of the old content may remain behind the new cards.
    Vérifie_Octets(nom, 10);
}

TEST_F(FenêtreGénérer, CompléterProposeLaSuiteEtGardeLesAnciennesLignes) {
    const QString nom = QStringLiteral("suite.dat");
    Écris_Octets(fn_Carton(nom), k_Ancien);
    Générer f;
    // The double-click switches the window to completing: the name, the list, the reset and the
    // deletion are locked, so the target file cannot change until the cards are written.
    DoubleClique(f, nom);
    EXPECT_TRUE(f.fn_Complète());
    EXPECT_EQ(f.Saisie_Nomfic->text(), nom);
    EXPECT_FALSE(f.Saisie_Nomfic->isEnabled());
    EXPECT_FALSE(f.Liste_Fichiers->isEnabled());
    EXPECT_FALSE(f.btn_RAZ->isEnabled());
    EXPECT_FALSE(f.btn_supprimer->isEnabled());
    EXPECT_TRUE(f.btn_générer->isEnabled());
    // The last line of the file is card 0120, so the proposal starts at 121 and ends at 121 + 9 =
    // 130. The first number is locked, which keeps the new cards following the old ones.
    EXPECT_EQ(f.Saisie_CarteDépart->text(), QStringLiteral("121"));
    EXPECT_FALSE(f.Saisie_CarteDépart->isEnabled());
    EXPECT_EQ(f.Saisie_CarteFin->text(), QStringLiteral("130"));
    EXPECT_EQ(f.Liste_existantes.fn_Nombre(), 3);

    f.Génère();
    ASSERT_EQ(vus().size(), 1) << "no question about replacing when completing";
    EXPECT_EQ(vus()[0].texte, k_TerminéeSansDoublon);
    const QByteArray octets = fn_Octets(fn_Carton(nom));
    // Completing only appends: the old bytes must still open the file unchanged.
    EXPECT_TRUE(octets.startsWith(k_Ancien));
    const QStringList lignes = fn_Lignes(nom);
    ASSERT_EQ(lignes.size(), 13);
    Vérifie_Octets(nom, 13);
    QSet<QString> anciennes;
    for (int i = 0; i < 3; ++i) anciennes.insert(fn_SignatureLigne(lignes[i]));
    for (int i = 3; i < 13; ++i) {
        // Index 3 is the first new line, and 118 + 3 gives card 121.
        EXPECT_EQ(lignes[i].left(4), fn_NuméroQuatreChiffres(118 + i));
        EXPECT_TRUE(fn_LigneBienFormée(lignes[i]));
        EXPECT_FALSE(anciennes.contains(fn_SignatureLigne(lignes[i])));
    }
}

TEST_F(FenêtreGénérer, CompléterNeRépèteAucuneAncienneCarte) {
    // A file holding the very cards the generator will draw first: each one must be thrown away.
    m_Hasard = HasardFixe(99);
    // The generator is called directly with a known seed, which yields the ten cards the window
    // would draw first.
    Signatures s;
    const Génération g = fn_GénèreCartons(1, 10, false, s);
    QStringList anciennes = g.lignes;
    ASSERT_TRUE(fn_ÉcrisLignes(fn_Carton(QStringLiteral("piège.dat")), anciennes));
    // Their numbers become 1..10 again: completing proposes 11..20.
    m_Hasard = HasardFixe(99);
    // The seed has been set again, so the window starts by drawing the ten cards already in the
    // file. The test bites only if this reset comes after the direct call and before Génère.
    Générer f;
    DoubleClique(f, QStringLiteral("piège.dat"));
    f.Génère();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_TRUE(vus()[0].texte.startsWith(QStringLiteral("Génération des cartes terminée.\r\n")))
        << vus()[0].texte.toStdString();
    // Only the form of the sentence is checked, in the singular or the plural, so the test does
    // not depend on how many draws were thrown away.
    EXPECT_TRUE(
        vus()[0].texte.contains(QRegularExpression(QStringLiteral("\r\n[0-9]+ doublons? évités? : toutes les "
                                                                  "cartes sont différentes\\.$"))))
        << vus()[0].texte.toStdString();
    const QStringList lignes = fn_Lignes(QStringLiteral("piège.dat"));
    // Ten old cards and ten new ones; the ones thrown away are replaced, so the range is still
    // filled.
    ASSERT_EQ(lignes.size(), 20);
    QSet<QString> signatures;
    for (const QString& l : lignes) signatures.insert(fn_SignatureLigne(l));
    EXPECT_EQ(signatures.size(), 20);
}

TEST_F(FenêtreGénérer, CompléterUnFichierProtégéEstRefusé) {
    const QString nom = QStringLiteral("garde.dat");
    Écris_Octets(fn_Carton(nom), k_Ancien);
    // Declared before the window and so destroyed after it: the file stays protected for as long
    // as the window exists.
    Protection protection(fn_Carton(nom));
    if (!protection.fn_Active()) GTEST_SKIP() << "impossible de protéger un fichier ici";
    Générer f;
    DoubleClique(f, nom);
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].titre, k_Titre);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("Ce fichier est protégé en écriture, il ne peut pas être remplacé."));
    EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
    // The refusal comes at the double-click, before any field is touched, so the window stays in
    // its ordinary mode with its initial range.
    EXPECT_FALSE(f.fn_Complète());
    EXPECT_TRUE(f.Saisie_Nomfic->isEnabled());
    EXPECT_EQ(f.Saisie_Nomfic->text(), QString());
    EXPECT_EQ(f.Saisie_CarteDépart->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.Liste_Fichiers->isEnabled());
}

TEST_F(FenêtreGénérer, UnFichierProtégéNePeutPasÊtreRemplacéParLaGénération) {
    const QString nom = QStringLiteral("garde.dat");
    Écris_Octets(fn_Carton(nom), k_Ancien);
    Protection protection(fn_Carton(nom));
    if (!protection.fn_Active()) GTEST_SKIP() << "impossible de protéger un fichier ici";
    Générer f;
    Règle(f, QStringLiteral("garde"), QStringLiteral("1"), QStringLiteral("10"));
    Réponds({Réponse::Oui});
    f.Génère();
    // The user agrees to replace the file and the failure is reported afterwards as an error,
    // whereas completing a protected file is refused at the double-click with a warning.
    ASSERT_EQ(vus().size(), 2);
    EXPECT_EQ(vus()[1].titre, k_Titre);
    EXPECT_EQ(vus()[1].icône, Icône::Erreur);
    EXPECT_TRUE(vus()[1].texte.contains(QStringLiteral("n'a pas pu être enregistré"))) << vus()[1].texte.toStdString();
    // A failed save must leave the old cards whole, not a truncated file.
    EXPECT_EQ(fn_Octets(fn_Carton(nom)), k_Ancien);
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.btn_générer->isEnabled()) << "the window is usable again";
}

TEST_F(FenêtreGénérer, LesNumérosAuDelàDe9999SontRefusésSansToucherAuFichier) {
    const QByteArray fin = "9995 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00\r\n";
    Écris_Octets(fn_Carton(QStringLiteral("haut.dat")), fin);
    // Ten cards from 9996 end at 10005, beyond four digits, whether or not strips are asked for.
    // The file is unchanged after the first pass, so the second starts from the same state.
    for (bool bandes : {false, true}) {
        G_MessagesTest().Vide();
        Générer f;
        DoubleClique(f, QStringLiteral("haut.dat"));
        EXPECT_EQ(f.Saisie_CarteDépart->text(), QStringLiteral("9996"));
        EXPECT_EQ(f.Saisie_CarteFin->text(), QStringLiteral("10005")) << "the proposal is shown whole";
        f.Coche_MT->setChecked(bandes);
        f.Génère();
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].titre, k_Titre);
        EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
        EXPECT_TRUE(vus()[0].texte.startsWith(QStringLiteral("Les numéros de cartes doivent rester entre 0 et 9999")))
            << vus()[0].texte.toStdString();
        EXPECT_EQ(fn_Octets(fn_Carton(QStringLiteral("haut.dat"))), fin);
        EXPECT_NE(f.result(), QDialog::Accepted);
    }
    // The top of the range itself is allowed.
    G_MessagesTest().Vide();
    Générer f;
    DoubleClique(f, QStringLiteral("haut.dat"));
    f.Saisie_CarteFin->setText(QStringLiteral("9999"));
    // 9996 to 9999 is only four cards, so the question about fewer than ten is asked and needs a
    // yes.
    Réponds({Réponse::Oui});
    f.Génère();
    const QStringList lignes = fn_Lignes(QStringLiteral("haut.dat"));
    // One old card and four new ones.
    ASSERT_EQ(lignes.size(), 5);
    EXPECT_TRUE(lignes.last().startsWith(QStringLiteral("9999 ")));
}

TEST_F(FenêtreGénérer, LesBandesDeSixCartesContiennentChacuneLes90Numéros) {
    Générer f;
    Règle(f, QStringLiteral("bandes"), QStringLiteral("1"), QStringLiteral("10"));
    f.Coche_MT->click();
    f.btn_générer->click();
    EXPECT_EQ(f.Saisie_CarteFin->text(), QStringLiteral("12")) << "raised to a multiple of 6";
    // With strips the field takes the full file name, while in plain mode the typed text is left
    // as it was.
    EXPECT_EQ(f.Saisie_Nomfic->text(), QStringLiteral("bandes.dat"));
    ASSERT_EQ(vus().size(), 1) << "no question about fewer than ten cards";
    EXPECT_EQ(vus()[0].texte, k_TerminéeSansDoublon);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const QStringList lignes = fn_Lignes(QStringLiteral("bandes.dat"));
    ASSERT_EQ(lignes.size(), 12);
    Vérifie_Octets(QStringLiteral("bandes.dat"), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(lignes[i].left(4), fn_NuméroQuatreChiffres(i + 1));
        EXPECT_TRUE(fn_LigneBienFormée(lignes[i]));
    }
    // A card holds 15 numbers, so six cards hold 90: each group of six lines can contain every
    // number from 1 to 90 exactly once.
    EXPECT_TRUE(fn_BandesComplètes(lignes));
}

TEST_F(FenêtreGénérer, BandesMoinsDeSixCartesEtRelèvementDeLaFin) {
    {
        Générer f;
        // Two cards cannot make a strip, and this range is refused instead of being stretched.
        Règle(f, QStringLiteral("court"), QStringLiteral("5"), QStringLiteral("6"));
        f.Coche_MT->setChecked(true);
        f.Génère();
        ASSERT_EQ(vus().size(), 1);
        EXPECT_EQ(vus()[0].titre, k_Titre);
        EXPECT_EQ(vus()[0].texte, QStringLiteral("Vous devez au moins générer six cartes !"));
        EXPECT_FALSE(QFile::exists(fn_Carton(QStringLiteral("court.dat"))));
    }
    G_MessagesTest().Vide();
    Générer f;
    // Here the end is raised from 4 to 6, which gives exactly one strip, so a range typed too
    // short is not refused in every case.
    Règle(f, QStringLiteral("quatre"), QStringLiteral("1"), QStringLiteral("4"));
    f.Coche_MT->setChecked(true);
    f.Génère();
    EXPECT_EQ(f.Saisie_CarteFin->text(), QStringLiteral("6"));
    EXPECT_EQ(fn_Lignes(QStringLiteral("quatre.dat")).size(), 6);
}

TEST_F(FenêtreGénérer, CompléterUnFichierDeBandesAjouteDeuxGroupes) {
    Générer premier;
    Règle(premier, QStringLiteral("mt"), QStringLiteral("1"), QStringLiteral("12"));
    premier.Coche_MT->setChecked(true);
    premier.Génère();
    const QByteArray avant = fn_Octets(fn_Carton(QStringLiteral("mt.dat")));
    // The first half must be right before anything is appended to it: 12 lines of 87 bytes, 1044
    // in all.
    ASSERT_EQ(avant.size(), 12 * 87);

    G_MessagesTest().Vide();
    Générer f;
    DoubleClique(f, QStringLiteral("mt.dat"));
    EXPECT_EQ(f.Saisie_CarteDépart->text(), QStringLiteral("13"));
    EXPECT_EQ(f.Saisie_CarteFin->text(), QStringLiteral("22"));
    // A new window starts with strips unticked, so the option has to be ticked again. The proposed
    // 13 to 22 is ten cards and is raised to twelve, ending at 24.
    f.Coche_MT->setChecked(true);
    f.Génère();
    EXPECT_EQ(f.Saisie_CarteFin->text(), QStringLiteral("24"));
    EXPECT_TRUE(fn_Octets(fn_Carton(QStringLiteral("mt.dat"))).startsWith(avant));
    const QStringList lignes = fn_Lignes(QStringLiteral("mt.dat"));
    ASSERT_EQ(lignes.size(), 24);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(lignes[i].left(4), fn_NuméroQuatreChiffres(i + 1));
    // The old and new parts are both multiples of six, so groups of six lines fall on the strips
    // throughout the file.
    EXPECT_TRUE(fn_BandesComplètes(lignes));
    QSet<QString> signatures;
    for (const QString& l : lignes) signatures.insert(fn_SignatureLigne(l));
    EXPECT_EQ(signatures.size(), 24);
}

TEST_F(FenêtreGénérer, SansFichierDeGrillesLesBandesSontRefusées) {
    // Strips cannot be built without this resource. The error has to name it, and no card file may
    // be left behind.
    QFile::remove(G_CheminRessources + QStringLiteral("grilles6.txt"));
    Générer f;
    Règle(f, QStringLiteral("mt"), QStringLiteral("1"), QStringLiteral("12"));
    f.Coche_MT->setChecked(true);
    f.Génère();
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].icône, Icône::Erreur);
    EXPECT_TRUE(vus()[0].texte.contains(QStringLiteral("grilles6.txt")));
    EXPECT_FALSE(QFile::exists(fn_Carton(QStringLiteral("mt.dat"))));
}

TEST_F(FenêtreGénérer, SupprimerDemandeConfirmationPuisRemetÀZéro) {
    Écris_Octets(fn_Carton(QStringLiteral("vieux.dat")), k_Ancien);
    Générer f;
    f.Saisie_Nomfic->setText(QStringLiteral("brouillon"));
    f.Saisie_CarteDépart->setText(QStringLiteral("50"));
    QListWidgetItem* e = fn_Élément(f, QStringLiteral("vieux.dat"));
    ASSERT_TRUE(e);
    // Selecting and clicking are two separate steps here: setSelected does not send itemClicked,
    // and emitting that signal does not select the item.
    e->setSelected(true);
    emit f.Liste_Fichiers->itemClicked(e);
    EXPECT_TRUE(f.btn_supprimer->isEnabled());

    f.btn_supprimer->click();  // No
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].titre, k_Titre);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("On supprime ") + fn_Carton(QStringLiteral("vieux.dat")));
    EXPECT_EQ(vus()[0].icône, Icône::Question);
    EXPECT_EQ(vus()[0].boutons, Boutons::OuiNon);
    EXPECT_TRUE(QFile::exists(fn_Carton(QStringLiteral("vieux.dat"))));

    // The second click works without selecting again, so a refusal must keep both the selection
    // and the button.
    Réponds({Réponse::Oui});
    f.btn_supprimer->click();
    EXPECT_FALSE(QFile::exists(fn_Carton(QStringLiteral("vieux.dat"))));
    EXPECT_EQ(f.Liste_Fichiers->count(), 0);
    // Deleting also resets the form: the draft name and the typed 50 are gone.
    EXPECT_EQ(f.Saisie_Nomfic->text(), QString());
    EXPECT_EQ(f.Saisie_CarteDépart->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Saisie_CarteFin->text(), QStringLiteral("9"));
    // The two boxes are the two confirmations; a successful deletion adds no message of its own.
    EXPECT_EQ(vus().size(), 2);
}

TEST_F(FenêtreGénérer, UnFichierProtégéNePeutPasÊtreSupprimé) {
    const QString nom = QStringLiteral("garde.dat");
    Écris_Octets(fn_Carton(nom), k_Ancien);
    Protection protection(fn_Carton(nom));
    if (!protection.fn_Active()) GTEST_SKIP() << "impossible de protéger un fichier ici";
    Générer f;
    fn_Élément(f, nom)->setSelected(true);
    // No click signal is sent in this test, so the button is enabled by hand.
    f.btn_supprimer->setEnabled(true);
    f.btn_supprimer->click();
    // The warning takes the place of the confirmation: the user is not asked to confirm a deletion
    // that cannot be done.
    ASSERT_EQ(vus().size(), 1);
    EXPECT_EQ(vus()[0].titre, k_Titre);
    EXPECT_EQ(vus()[0].texte, QStringLiteral("Ce fichier est protégé en écriture, il ne peut pas être supprimé."));
    EXPECT_EQ(vus()[0].icône, Icône::Avertissement);
    EXPECT_EQ(fn_Octets(fn_Carton(nom)), k_Ancien);
}

TEST_F(FenêtreGénérer, RAZVideLeNomEtRemetLaPlage) {
    Écris_Octets(fn_Carton(QStringLiteral("a.dat")), k_Ancien);
    Générer f;
    fn_Élément(f, QStringLiteral("a.dat"))->setSelected(true);
    Règle(f, QStringLiteral("x"), QStringLiteral("40"), QStringLiteral("90"));
    // Reproduces the lock that completing puts on this field; the reset has to lift it as well as
    // restore the 1.
    f.Saisie_CarteDépart->setEnabled(false);
    f.btn_RAZ->click();
    EXPECT_TRUE(f.Liste_Fichiers->selectedItems().isEmpty());
    EXPECT_EQ(f.Saisie_Nomfic->text(), QString());
    EXPECT_EQ(f.Saisie_CarteDépart->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.Saisie_CarteDépart->isEnabled());
    EXPECT_EQ(f.Saisie_CarteFin->text(), QStringLiteral("9"));
    EXPECT_TRUE(vus().isEmpty());
}

TEST_F(FenêtreGénérer, LaFenêtreSeVoitEnEntier) {
    Écris_Octets(fn_Carton(QStringLiteral("Kermesse 2026.dat")), k_Ancien);
    Générer f;
    // The window must be shown for its layout to be applied before positions are measured. Only
    // direct children are compared below, because geometry() is relative to the parent widget.
    f.show();
    // A progress text with two four-digit numbers is put in, so the picture shows the label with
    // long content.
    f.etiqu_déroulement->setText(fn_TexteDéroulement(1234, QStringLiteral("9999")));
    const QString image = fn_Chemin(QStringLiteral("generer.png"));
    EXPECT_TRUE(f.grab().save(image));
    // Keeps a copy of the picture only on request. QFile::copy does not overwrite, so a file
    // already at that path stays as it is.
    if (qEnvironmentVariableIsSet("QUINOLA_CAPTURE")) QFile::copy(image, qEnvironmentVariable("QUINOLA_CAPTURE"));
    // Every child lies inside the window.
    for (QWidget* w : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(f.rect().contains(w->geometry())) << w->objectName().toStdString();
}

TEST_F(FenêtreGénérer, LeBoutonDuMenuOuvreLaFenêtreEnModal) {
    loto menu;
    menu.show();
    QString titre;
    bool modale = false;
    // The click below does not return while the modal window is open, so the check is queued
    // beforehand and runs inside that window's event loop. reject() then closes it and lets the
    // click return. Title and modality are copied out while the window is still there.
    QTimer::singleShot(0, [&] {
        QWidget* active = QApplication::activeModalWidget();
        if (auto* f = qobject_cast<QDialog*>(active)) {
            titre = f->windowTitle();
            modale = f->isModal();
            f->reject();
        }
    });
    menu.btn_générer->click();
    EXPECT_EQ(titre, k_Titre);
    EXPECT_TRUE(modale);
    EXPECT_TRUE(vus().isEmpty()) << "no more « pas encore installée »";
}

TEST_F(FenêtreGénérer, UnNomAvecUnSéparateurNeSortPasDuDossierDesCartes) {
    // Climbing out, going down into a subfolder, and the Windows separator. The range of 20 cards
    // raises no question, so the single box is the refusal.
    for (const char* nom : {"../dehors", "sous/dossier", "a\\b"}) {
        G_MessagesTest().Vide();
        Générer f;
        Règle(f, QString::fromUtf8(nom), QStringLiteral("1"), QStringLiteral("20"));
        f.Génère();
        ASSERT_EQ(vus().size(), 1) << nom;
        EXPECT_EQ(vus()[0].texte, k_MessageNomDeFichier);
        EXPECT_EQ(vus()[0].titre, k_Titre);
    }
    // This is where "../dehors" would lead from the cards folder.
    EXPECT_FALSE(QFile::exists(fn_Chemin("dehors.dat")));
    // The folder must be entirely empty, which also rules out a file written under a shortened
    // name such as dossier.dat.
    EXPECT_EQ(QDir(G_CheminCartons).entryList(QDir::Files), QStringList());
}

// Files written through the window, new or completed, plain or in strips, read back by the
// independent checker. The completed files include the odd ones an editor leaves behind.
TEST_F(FenêtreGénérer, LesFichiersÉcritsParLaFenêtrePassentLaVérificationIndépendante) {
    // Drops the final CR LF, so the last old card and the first new one would run together if no
    // line end were added between them.
    const QByteArray sansFin = k_Ancien.left(k_Ancien.size() - 2);
    // Four oddities at once: a first line ended by LF alone, an empty line, a fragment with bytes
    // that are not valid UTF-8, and then the ordinary cards 0119 and 0120, which begin at byte 87.
    // The last card is still 0120, so completing starts at 121.
    const QByteArray bizarre =
        QByteArray("0118 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00\n") +
        "\n12 \xe9\x81\r\n" + k_Ancien.mid(87);
    const struct {
        const char* nom;
        QByteArray anciens;  // completing when not empty
        const char* premier;  // typed, or proposed when completing (nullptr)
        const char* dernier;
        bool bandes, croissant;
        // The range expected in the file, after any raise. With strips the count goes up to a
        // multiple of six: 3 to 12 is ten cards, raised to twelve, so it ends at 14; 0 to 6 is
        // seven, so it ends at 11; 6 to 11 is already six and stays.
        int premierÉcrit, dernierÉcrit;
    } cas[] = {
        {"Dix mille", {}, "0", "9999", false, false, 0, 9999},
        {"Croissant", {}, "1", "300", false, true, 1, 300},
        {"Bandes", {}, "1", "600", true, false, 1, 600},
        {"De 3 à 12", {}, "3", "12", true, false, 3, 14},
        {"De 6 à 11", {}, "6", "11", true, false, 6, 11},
        {"De 6 à 12", {}, "6", "12", true, false, 6, 17},  // card 12 is not left out
        {"De 0 à 6", {}, "0", "6", true, false, 0, 11},
        {"suite.dat", k_Ancien, nullptr, nullptr, false, false, 121, 130},
        {"lignes vides.dat", k_Ancien + "\r\n   \r\n", nullptr, nullptr, false, false, 121, 130},
        {"sans fin.dat", sansFin, nullptr, nullptr, false, false, 121, 130},
        {"bizarre.dat", bizarre, nullptr, nullptr, false, true, 121, 130},
        {"suite bandes.dat", k_Ancien, nullptr, nullptr, true, false, 121, 132},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        G_MessagesTest().Vide();
        Réponds({Réponse::Oui});  // fewer than ten cards
        const QString nom = QString::fromUtf8(c.nom);
        if (!c.anciens.isEmpty()) Écris_Octets(fn_Carton(nom), c.anciens);
        Générer f;
        if (!c.anciens.isEmpty()) {
            DoubleClique(f, nom);
            EXPECT_EQ(f.Saisie_CarteDépart->text(), QString::number(c.premierÉcrit));
            EXPECT_FALSE(f.Saisie_CarteDépart->isEnabled());
        } else {
            Règle(f, nom, QString::fromUtf8(c.premier), QString::fromUtf8(c.dernier));
        }
        // No case asks for both options, since ticking strips clears the ascending box. Setting
        // strips to false when it is already unticked sends no signal, so the ascending tick
        // survives the next line.
        f.Coche_Croissant->setChecked(c.croissant);
        f.Coche_MT->setChecked(c.bandes);
        f.btn_générer->click();
        // The last box is read and not the first, because a question may come before the report.
        ASSERT_FALSE(vus().isEmpty());
        EXPECT_TRUE(vus().last().texte.startsWith(QStringLiteral("Génération des cartes terminée.")))
            << vus().last().texte.toStdString();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        // The progress ends on the last card written, out of the last number shown.
        EXPECT_EQ(f.Saisie_CarteFin->text(), QString::number(c.dernierÉcrit));
        // Both places take the same value. The text counts by card number, not by cards written: 3
        // to 14 ends on 14/14 after twelve cards.
        EXPECT_EQ(f.etiqu_déroulement->text(), QStringLiteral("%1/%1").arg(c.dernierÉcrit));
        // Names of files to complete already carry the extension; the new ones get it from the
        // window.
        const QString fichier = nom.endsWith(QStringLiteral(".dat")) ? nom : nom + QStringLiteral(".dat");
        // The checker receives the old bytes as well as the new range, so it can tell kept lines
        // from generated ones.
        EXPECT_TRUE(fn_FichierGénéréValide(fn_Octets(fn_Carton(fichier)),
                                           {c.anciens, c.premierÉcrit, c.dernierÉcrit, c.bandes, c.croissant}));
    }
}

TEST_F(FenêtreGénérer, CompléterUnFichierDeBandesDeLaFenêtrePasseLaVérification) {
    {
        Générer f;
        Règle(f, QStringLiteral("mt"), QStringLiteral("1"), QStringLiteral("12"));
        f.Coche_MT->setChecked(true);
        f.Génère();
    }
    const QByteArray avant = fn_Octets(fn_Carton(QStringLiteral("mt.dat")));
    // No old bytes and cards 1 to 12. This is an assertion because the second half takes these
    // bytes as its starting point.
    ASSERT_TRUE(fn_FichierGénéréValide(avant, {{}, 1, 12, true, false}));
    Générer f;
    DoubleClique(f, QStringLiteral("mt.dat"));
    f.Coche_MT->setChecked(true);
    f.btn_générer->click();
    // The first file now counts as the old content, and the new part is 13 to 24: ten proposed
    // cards raised to twelve.
    EXPECT_TRUE(fn_FichierGénéréValide(fn_Octets(fn_Carton(QStringLiteral("mt.dat"))), {avant, 13, 24, true, false}));
}

TEST_F(FenêtreGénérer, LaPlageProposéeSuitLaDernièreLigneQuiPorteUneCarte) {
    const struct {
        const char* nom;
        QByteArray octets;
        const char* premier;
        const char* dernier;
        // True only where the file holds no card: there is nothing to follow, so the first number
        // stays free.
        bool premierModifiable;
    } cas[] = {
        {"a.dat", k_Ancien, "121", "130", false},
        {"b.dat", k_Ancien + "\r\n\r\n", "121", "130", false},  // blank lines left by an editor
        {"c.dat", k_Ancien + "    \r\n", "121", "130", false},
        {"d.dat",
         k_Ancien + "  13 03 00 08 00 14 17 25 27 00 00 00 36 41 00 00 00 55 59 62 00 66 00 73 00 80 88 00\r\n", "14",
         "23", false},  // a number typed by hand, padded with spaces
        {"e.dat", "", "1", "9", true},  // an empty file leaves the range as it was
        {"f.dat", "\r\n  \r\n", "1", "9", true},
    };
    // All the files exist before the first window is built, so each window can list the one it
    // opens.
    for (const auto& c : cas) Écris_Octets(fn_Carton(QString::fromUtf8(c.nom)), c.octets);
    for (const auto& c : cas) {
        Générer f;
        DoubleClique(f, QString::fromUtf8(c.nom));
        EXPECT_EQ(f.Saisie_CarteDépart->text(), QString::fromUtf8(c.premier)) << c.nom;
        EXPECT_EQ(f.Saisie_CarteFin->text(), QString::fromUtf8(c.dernier)) << c.nom;
        EXPECT_EQ(f.Saisie_CarteDépart->isEnabled(), c.premierModifiable) << c.nom;
        // Even an empty file is opened for completing, although its range is the initial one.
        EXPECT_TRUE(f.fn_Complète()) << c.nom;
    }
}
