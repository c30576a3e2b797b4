/*
 * Lets the user create a card file, add cards to an existing one or delete one, all in a single
 * modal window. The constructor builds the four steps, then connects their signals, since the
 * handlers use the widgets the steps create. A double click on a file goes through Complète, which
 * loads its signatures, locks the name and sets m_Complète. Génère checks the name and the range,
 * or hands over to MT_Générer for six-card strips. Both end in Lance, which runs the generator
 * they pass, writes the file and closes the window on success. Liste_existantes carries the known
 * signatures into the run, and m_EnCours blocks closing and a second start meanwhile.
 */
#include "cards/Generer.h"

#include "cards/etapes.h"
#include "cards/lecture.h"
#include "common/controles.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/texte.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Title of the window and of each message it shows.
const QString k_Titre = QStringLiteral("Quinola - Générer ou compléter un fichier de cartes");
const QString k_Terminée = QStringLiteral("Génération des cartes terminée.");

// In pixels. The caption of Coche_MT is broken to fit this width, so changing it moves the line
// breaks too.
constexpr int k_Largeur = 760;
constexpr int k_LargeurListe = 420;  // the name, the file list and the deletion line

// A long check box caption broken at spaces into lines at most `largeur` pixels wide in the font.
QString fn_AvecRetours(const QString& texte, const QFontMetrics& police, int largeur) {
    // Words are added to the current line until the next one would pass the width. With room for
    // five equal letters, "aa bb cc" gives "aa bb", then "cc". The space at a break is replaced by
    // the line feed.
    QString résultat, ligne;
    for (const QString& mot : texte.split(u' ')) {
        // The test on an empty line lets a word wider than the limit stand alone on its line;
        // without it an empty line would be put before such a word.
        if (!ligne.isEmpty() && police.horizontalAdvance(ligne + u' ' + mot) > largeur) {
            résultat += ligne + u'\n';
            ligne.clear();
        }
        ligne += (ligne.isEmpty() ? QString() : QStringLiteral(" ")) + mot;
    }
    // The last line is still pending when the words run out, and it takes no line feed.
    return résultat + ligne;
}

// The integer value of a range field, none when it is not a number.
std::optional<int> fn_Nombre(const QLineEdit* saisie) {
    bool ok = false;
    // Surrounding spaces are dropped and a sign is accepted: " 12 " gives 12 and "-5" gives -5,
    // which the range checks refuse later. An empty field or "abc" gives none, and the callers
    // then put a default in the field.
    const int n = saisie->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

// Signals are connected after the four steps are built, because Relie_Contrôles dereferences the
// widgets they create. The folder text and the file list are filled last, before the size is
// fixed.
Générer::Générer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Générer"));
    setWindowTitle(k_Titre);
    setModal(true);

    // The four steps one under the other, lines between them; the Tab order is the order they are made in.
    QVBoxLayout* tout = fn_DispositionÉtapes(this);
    tout->addLayout(Construis_Fichier());
    tout->addWidget(fn_Trait(this));
    tout->addLayout(Construis_Plage());
    tout->addWidget(fn_Trait(this));
    tout->addLayout(Construis_Options());
    tout->addWidget(fn_Trait(this));
    tout->addLayout(Construis_Lancement());
    Relie_Contrôles();

    // Form load.
    const QString dossier =
        G_CheminCartons.size() <= 50 ? G_CheminCartons : QStringLiteral("...") + G_CheminCartons.right(50);
    // A folder path of more than 50 characters keeps its last 50 behind "...", so the end of the
    // path, which tells folders apart, stays visible. A path of 60 characters shows as 53.
    etiqu_chemin->setText(QStringLiteral("Dossier : ") + dossier);
    etiqu_chemin->setAccessibleName(etiqu_chemin->text());
    Actualise_Liste();
    Fixe_Taille(this, k_Largeur);
}

// Step 1: the file, a new name or an existing file to complete or delete, and the folder they are in.
QHBoxLayout* Générer::Construis_Fichier() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 1);
    Etiqu[0] = fn_Consigne(
        this, QStringLiteral("Etiqu_0"),
        QStringLiteral("Entrez un nom de fichier qui contiendra la série de cartes pour une ou plusieurs parties"));
    Saisie_Nomfic = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_Nomfic"), Etiqu[0]->text());
    Saisie_Nomfic->setToolTip(
        QStringLiteral("Pour pouvoir générer les cartes, il faut saisir un nom de fichier ou double "
                       "cliquer sur un fichier existant pour le remplacer."));
    btn_RAZ = fn_BoutonSansDéfaut(this, QStringLiteral("btn_RAZ"), QStringLiteral("Effacer la saisie"), QString());
    Etiqu[5] =
        fn_Consigne(this, QStringLiteral("Etiqu_5"),
                    QStringLiteral("OU double-cliquez sur un fichier ci-dessous pour y ajouter de nouvelles cartes"));
    Liste_Fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Fichiers"), Etiqu[5]->text());
    Liste_Fichiers->setToolTip(
        QStringLiteral("Cliquez sur un fichier que vous voulez supprimer ou double-cliquez si vous "
                       "voulez en remplacer le contenu."));
    Liste_Fichiers->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste_Fichiers->setFixedHeight(120);
    etiqu_chemin = fn_Nommé(new QLabel(this), QStringLiteral("etiqu_chemin"));
    Etiqu[6] = fn_Étiquette(this, QStringLiteral("Etiqu_6"),
                            QStringLiteral("OU cliquez sur un fichier ci-dessus pour le supprimer"));
    btn_supprimer = fn_BoutonSansDéfaut(this, QStringLiteral("btn_supprimer"), QStringLiteral("&Supprimer"),
                                        QStringLiteral("Pour effacer le fichier sélectionné dans la liste."));
    // Nothing is selected at first; the list's signals enable the button once a file is picked.
    btn_supprimer->setEnabled(false);
    btn_RAZ->setMinimumWidth(90);
    btn_supprimer->setMinimumWidth(110);

    // The name, the list and the deletion in one column, their buttons beside them.
    auto* g = new QGridLayout;
    // The third column takes the spare width, which keeps the two buttons close to the field and
    // the list. The captions span the three columns so that they can run longer than the list.
    g->setColumnMinimumWidth(0, k_LargeurListe);
    g->setColumnStretch(2, 1);
    g->addWidget(Etiqu[0], 0, 0, 1, 3);
    g->addWidget(Saisie_Nomfic, 1, 0);
    g->addWidget(btn_RAZ, 1, 1, Qt::AlignLeft);
    g->addWidget(Etiqu[5], 2, 0, 1, 3);
    g->addWidget(Liste_Fichiers, 3, 0);
    g->addWidget(etiqu_chemin, 4, 0, 1, 3);
    g->addWidget(Etiqu[6], 5, 0);
    g->addWidget(btn_supprimer, 5, 1, Qt::AlignLeft);
    étape->addLayout(g, 1);
    return étape;
}

// Step 2: the range of card numbers, first and last side by side.
QHBoxLayout* Générer::Construis_Plage() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 2);
    Etiqu[1] = fn_Consigne(this, QStringLiteral("Etiqu_1"),
                           QStringLiteral("Définissez la plage de cartes à générer (de 0 à 9999)"));
    // Limits typing to four characters of any kind, enough for 9999. It does not require digits:
    // whether the text is a number is decided by fn_Nombre when the generation starts. Both range
    // fields share this validator, which the window owns.
    auto* quatre = new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,4}")), this);
    // Makes the caption and field of one bound, the caption being stored in Etiqu[i]. The starting
    // values 1 and 9 are the ones RAZ puts back.
    auto borne = [&](int i, const QString& texte, const QString& nom, const QString& valeur) {
        Etiqu[i] = fn_Étiquette(this, QStringLiteral("Etiqu_%1").arg(i), texte);
        auto* saisie = fn_Nommé(new QLineEdit(this), nom, texte);
        saisie->setValidator(quatre);
        saisie->setFixedWidth(70);
        saisie->setText(valeur);
        return saisie;
    };
    Saisie_CarteDépart = borne(2, QStringLiteral("N° de la première carte :"), QStringLiteral("Saisie_CarteDépart"),
                               QStringLiteral("1"));
    Saisie_CarteFin =
        borne(3, QStringLiteral("N° de la dernière carte :"), QStringLiteral("Saisie_CarteFin"), QStringLiteral("9"));

    auto* bornes = new QHBoxLayout;
    bornes->addWidget(Etiqu[2]);
    bornes->addWidget(Saisie_CarteDépart);
    bornes->addSpacing(40);
    bornes->addWidget(Etiqu[3]);
    bornes->addWidget(Saisie_CarteFin);
    bornes->addStretch();
    QVBoxLayout* contenu = fn_ColonneÉtape(étape, Etiqu[1]);
    contenu->addLayout(bornes);
    return étape;
}

// Step 3: the options, ascending columns or six-card strips.
QHBoxLayout* Générer::Construis_Options() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 3);
    const QString croissant = QStringLiteral("Les nombres d'une même colonne sont affichés dans l'ordre croissant.");
    Coche_Croissant = fn_Nommé(new QCheckBox(croissant, this), QStringLiteral("Coche_Croissant"), croissant);
    const QString mt = QStringLiteral(
        "Bandes de six cartes : les 90 numéros sont répartis par groupes de 6 cartes consécutives. Chaque tirage "
        "permet donc de marquer systématiquement une case si le joueur a acheté un groupe de 6 cartes (N° 1 à 6 ; 7 à "
        "12 ; "
        "13 à 18 etc.)");
    // The lines fit in the window beside the step's marker and the box.
    Coche_MT = fn_Nommé(new QCheckBox(this), QStringLiteral("Coche_MT"), mt);
    // The text is set after the box exists because the breaks are measured in the box's own font.
    // The 130 pixels taken off leave 630 for a line.
    Coche_MT->setText(fn_AvecRetours(mt, Coche_MT->fontMetrics(), k_Largeur - 130));

    QVBoxLayout* contenu = fn_ColonneÉtape(étape);
    contenu->addWidget(Coche_Croissant);
    contenu->addWidget(Coche_MT);
    return étape;
}

// Step 4: the generation, its progress beside the button, what comes after it below.
QHBoxLayout* Générer::Construis_Lancement() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 4);
    btn_générer =
        fn_BoutonSansDéfaut(this, QStringLiteral("btn_générer"), QStringLiteral("&Générer le fichier de cartes"),
                            QStringLiteral("Génère le fichier dans la plage de numéros que vous avez définie."));
    btn_générer->setMinimumSize(300, 40);
    // Enter in the window presses this button. It stays disabled until a name is typed, so Enter
    // starts nothing before that.
    btn_générer->setDefault(true);
    btn_générer->setEnabled(false);
    QFont gras = btn_générer->font();
    gras.setBold(true);
    btn_générer->setFont(gras);
    Etiqu[4] = fn_Consigne(
        this, QStringLiteral("Etiqu_4"),
        QStringLiteral("(Les cartes pourront être imprimées par la suite à raison de 2, 3 ou 6 par feuille)"));
    etiqu_déroulement = fn_Nommé(new QLabel(this), QStringLiteral("etiqu_déroulement"), QStringLiteral("Déroulement"));
    etiqu_déroulement->setAlignment(Qt::AlignCenter);
    etiqu_déroulement->setStyleSheet(QStringLiteral("QLabel { color: #800000; }"));
    QFont grand = etiqu_déroulement->font();
    grand.setBold(true);
    // 2.2 times the label's own size, so a 9 point font gives 19.8 points.
    grand.setPointSizeF(grand.pointSizeF() * 2.2);
    etiqu_déroulement->setFont(grand);
    etiqu_déroulement->setMinimumHeight(48);

    auto* lancement = new QHBoxLayout;
    lancement->addWidget(btn_générer);
    lancement->addWidget(etiqu_déroulement, 1);
    QVBoxLayout* contenu = fn_ColonneÉtape(étape);
    contenu->addLayout(lancement);
    contenu->addWidget(Etiqu[4]);
    return étape;
}

// What each control does when used.
void Générer::Relie_Contrôles() {
    // A name made of spaces counts as empty. The signal also fires on setText, so Complète enables
    // the button just by filling the field, and RAZ disables it by clearing it.
    connect(Saisie_Nomfic, &QLineEdit::textChanged, this,
            [this](const QString& nom) { btn_générer->setEnabled(!nom.trimmed().isEmpty()); });
    // The two options exclude each other: ticking the strips unticks the ascending order before
    // greying it, so a greyed box is not left ticked. Unticking the strips makes the other box
    // available again without restoring its tick.
    connect(Coche_MT, &QCheckBox::toggled, this, [this](bool coché) {
        if (coché) Coche_Croissant->setChecked(false);
        Coche_Croissant->setEnabled(!coché);
    });
    connect(Liste_Fichiers, &QListWidget::itemClicked, this, [this] { btn_supprimer->setEnabled(true); });
    // Covers a selection moved with the keyboard, which sends no click. The item is null when the
    // list is cleared, and an item that is current without being selected must not enable the
    // deletion.
    connect(Liste_Fichiers, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* élément) {
        if (élément && élément->isSelected()) btn_supprimer->setEnabled(true);
    });
    connect(Liste_Fichiers, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* élément) { Complète(élément); });
    Choisis_AuClavier(Liste_Fichiers, [this](QListWidgetItem* élément) { Complète(élément); });
    connect(btn_RAZ, &QPushButton::clicked, this, [this] { RAZ(); });
    connect(btn_supprimer, &QPushButton::clicked, this, [this] { Supprime(); });
    connect(btn_générer, &QPushButton::clicked, this, [this] { Génère(); });
}

// Reads the folder again from disk. Clearing the list deletes its items, so an item pointer taken
// before this call must not be used after it, and the selection is lost.
void Générer::Actualise_Liste() {
    Liste_Fichiers->clear();
    Liste_Fichiers->addItems(QDir(G_CheminCartons).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name));
}

void Générer::reject() {
    // Closing is refused while a run is writing cards.
    if (!m_EnCours) QDialog::reject();
}

// Returns the name and the range to their starting values. It does not touch m_Complète, which is
// why Complète disables the button that leads here.
void Générer::RAZ() {
    Liste_Fichiers->clearSelection();
    Saisie_Nomfic->clear();
    Saisie_CarteDépart->setText(QStringLiteral("1"));
    Saisie_CarteDépart->setEnabled(true);
    Saisie_CarteFin->setText(QStringLiteral("9"));
}

// Deletes the file selected in the list, whatever the name field holds. Write protection is tested
// before the question, so the user is not asked to confirm a deletion that would be refused.
void Générer::Supprime() {
    const QList<QListWidgetItem*> choisis = Liste_Fichiers->selectedItems();
    // The button can still be enabled after the list has been refilled with nothing selected; the
    // call then does nothing.
    if (choisis.isEmpty()) return;
    const QString chemin = G_CheminCartons + choisis.first()->text();
    if (fn_FichierProtégé(chemin)) {
        fn_Message(k_Titre, QStringLiteral("Ce fichier est protégé en écriture, il ne peut pas être supprimé."),
                   Icône::Avertissement);
        return;
    }
    if (fn_Message(k_Titre, QStringLiteral("On supprime ") + chemin, Icône::Question, Boutons::OuiNon) != Réponse::Oui)
        return;
    if (!QFile::remove(chemin))
        fn_Message(k_Titre, QStringLiteral("Effacement impossible. Le fichier est peut-être protégé en écriture."),
                   Icône::Avertissement);
    // Done after a failed removal as well, so the list shows what the folder really holds.
    Actualise_Liste();
    RAZ();
}

// Switches the window to adding cards to the chosen file. The file is checked and read before any
// control changes, so a refusal leaves the window as it was. Afterwards the name, the list and the
// clear button stay locked, and m_Complète is not set back: choosing another file means closing
// the window.
void Générer::Complète(QListWidgetItem* élément) {
    if (!élément || m_EnCours) return;
    const QString nom = élément->text();
    const QString chemin = G_CheminCartons + nom;
    if (fn_FichierProtégé(chemin)) {
        fn_Message(k_Titre, QStringLiteral("Ce fichier est protégé en écriture, il ne peut pas être remplacé."),
                   Icône::Avertissement);
        return;
    }
    const auto lignes = fn_LisFichierCartons(chemin);
    if (!lignes) {
        fn_Message(k_Titre, fn_MessageLectureImpossible(chemin), Icône::Erreur);
        return;
    }
    // Setting the text also enables the generate button, through textChanged.
    Saisie_Nomfic->setText(nom);
    Saisie_Nomfic->setEnabled(false);
    Liste_Fichiers->setEnabled(false);
    btn_RAZ->setEnabled(false);
    btn_supprimer->setEnabled(false);
    btn_RAZ->setMinimumWidth(90);
    btn_supprimer->setMinimumWidth(110);
    CurseurAttente attente(true);
    // Emptied first so that new cards are compared with the cards of this file alone.
    Liste_existantes.Vide();
    Charge_Signatures(*lignes, Liste_existantes);
    m_Complète = true;
    // The range comes last; the method reads the file again by its name and leaves the fields
    // alone when it finds no card line.
    attribue_bornes(nom);
}

// The number is taken from the last line that is not blank, not from the highest number in the
// file. If that line starts with "0042", the fields get 43 and 52, ten cards with both ends
// counted.
void Générer::attribue_bornes(const QString& nomFichier) {
    const auto lignes = fn_LisFichierCartons(G_CheminCartons + nomFichier);
    if (!lignes) return;
    // Blank lines left at the end of the file (an editor's extra line break) hold no card: the range
    // continues after the last line that does, else the numbering would start again at 1.
    qsizetype i = lignes->size() - 1;
    while (i >= 0 && fn_LigneBlanche(lignes->at(i))) --i;
    // A file that is empty or holds nothing but blank lines keeps the range already in the fields,
    // and the first number stays editable.
    if (i < 0) return;
    const int n = fn_ValeurNumérique(fn_CléLigne(lignes->at(i)));
    Saisie_CarteDépart->setText(QString::number(n + 1));
    // Locked so that the new numbers follow the old ones without a gap or a repeat; the last
    // number can still be changed.
    Saisie_CarteDépart->setEnabled(false);
    Saisie_CarteFin->setText(QString::number(n + 10));
}

// Checks the name, settles what happens to a file already there, then the range, and hands a
// generator to Lance. Each refusal comes before the run, so nothing has been written when the
// method returns early.
void Générer::Génère() {
    if (m_EnCours || Saisie_Nomfic->text().trimmed().isEmpty()) return;
    if (!fn_NomDeFichierSimple(Saisie_Nomfic->text())) {
        fn_Message(k_Titre, k_MessageNomDeFichier, Icône::Avertissement);
        return;
    }
    const QString chemin = G_CheminCartons + fn_NomAvecExtension(Saisie_Nomfic->text());
    bool remplace = false;
    // No question is asked when completing, since the old cards are kept. Otherwise an existing
    // file is replaced as a whole, and only after a yes.
    if (!m_Complète && QFile::exists(chemin)) {
        if (fn_Message(k_Titre, QStringLiteral("Un fichier de même nom existe déjà, voulez-vous le remplacer ?"),
                       Icône::Avertissement, Boutons::OuiNon) != Réponse::Oui)
            return;
        remplace = true;
    }
    // Strips leave here because their range follows other rules: groups of six and another
    // minimum.
    if (Coche_MT->isChecked()) {
        MT_Générer(chemin, remplace);
        return;
    }

    // A field that is not a number is first given a default, so the value read on the next line
    // exists. The first number must be settled before the last, whose default is ten cards counted
    // from it.
    if (!fn_Nombre(Saisie_CarteDépart)) Saisie_CarteDépart->setText(QStringLiteral("1"));
    const int premier = *fn_Nombre(Saisie_CarteDépart);
    if (!fn_Nombre(Saisie_CarteFin)) Saisie_CarteFin->setText(QString::number(premier + 9));
    const int dernier = *fn_Nombre(Saisie_CarteFin);
    // Both ends are included: 5 to 5 is one card and passes, 5 to 4 is refused.
    if (dernier < premier) {
        fn_Message(k_Titre, QStringLiteral("Vous devez au moins générer une carte !"), Icône::Information);
        return;
    }
    if (premier < 0 || dernier > k_DernierNuméroCarte) {
        fn_Message(k_Titre, fn_MessageHorsPlage(premier, dernier), Icône::Avertissement);
        return;
    }
    // The difference is one less than the count: 1 to 10 gives 9 and starts at once, while the
    // initial range 1 to 9 gives 8 and asks. No and Cancel both stop here.
    if (dernier - premier < 9 &&
        fn_Message(k_Titre, QStringLiteral("Êtes-vous sûr de vouloir générer moins de 10 cartes ?"), Icône::Question,
                   Boutons::OuiNonAnnuler) != Réponse::Oui)
        return;

    const bool croissant = Coche_Croissant->isChecked();
    // The lambda holds references to local variables, which is sound because Lance calls it before
    // returning.
    Lance(chemin, remplace, Saisie_CarteFin->text(), [&](Signatures& existantes, const Avancement& avancement) {
        return fn_GénèreCartons(premier, dernier, croissant, existantes, avancement);
    });
}

// The counterpart of Génère for six-card strips. The last number is adjusted to a multiple of six
// and written back to its field before the checks, so a refusal leaves the adjusted value on show.
void Générer::MT_Générer(const QString& chemin, bool remplace) {
    if (!fn_Nombre(Saisie_CarteDépart)) Saisie_CarteDépart->setText(QStringLiteral("1"));
    const int premier = *fn_Nombre(Saisie_CarteDépart);
    if (!fn_Nombre(Saisie_CarteFin)) Saisie_CarteFin->setText(QString::number(premier + 11));
    const int demandé = *fn_Nombre(Saisie_CarteFin);
    // The number asked for is kept beside the adjusted one, because fn_FinDesBandes needs both to
    // find where the last group ends.
    int dernier = demandé;
    if (dernier % 6 != 0) {
        dernier = fn_DernierEnMultipleDeSix(dernier);
        Saisie_CarteFin->setText(QString::number(dernier));
    }
    // Six cards are a difference of 5: 1 to 6 passes, 2 to 6 is refused.
    if (dernier - premier < 5) {
        fn_Message(k_Titre, QStringLiteral("Vous devez au moins générer six cartes !"), Icône::Information);
        return;
    }
    const int fin = fn_FinDesBandes(premier, demandé, dernier);
    // The test uses the end of the last group, not the adjusted number, since that is the last
    // card really made.
    if (premier < 0 || fin > k_DernierNuméroCarte) {
        fn_Message(k_Titre, fn_MessageHorsPlage(premier, fin), Icône::Avertissement);
        return;
    }
    QString erreur;
    // The grids are read before Lance, so a missing or unusable file stops the run while the card
    // file is untouched.
    const auto grilles =
        fn_LisGrillesBandes(fn_FichierÀLire(G_CheminRessources + QStringLiteral("grilles6.txt")), &erreur);
    if (!grilles) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    Saisie_Nomfic->setText(fn_NomAvecExtension(Saisie_Nomfic->text()));
    // When the last group ends beyond the last number, the field shows the card it ends with, so that
    // the progress never reads "17/12".
    if (fin != dernier) Saisie_CarteFin->setText(QString::number(fin));
    Lance(chemin, remplace, Saisie_CarteFin->text(), [&](Signatures& existantes, const Avancement& avancement) {
        return fn_GénèreBandes(premier, fin, *grilles, existantes, avancement);
    });
}

// Shared end of both kinds of generation: runs the generator, writes its lines, reports. The
// window closes on success; after a failed write it stays open for another try.
void Générer::Lance(const QString& chemin, bool remplace, const QString& texteFin,
                    const std::function<Génération(Signatures&, const Avancement&)>& génère) {
    // Every control that could start or change the run waits for its end; the first number is shown at
    // once, then at most one repaint every 50 ms.
    TravailEnCours travail({Saisie_Nomfic, btn_RAZ, Liste_Fichiers, btn_supprimer, Saisie_CarteDépart, Saisie_CarteFin,
                            Coche_Croissant, Coche_MT, btn_générer},
                           m_EnCours, etiqu_déroulement,
                           [&texteFin](int numéro) { return fn_TexteDéroulement(numéro, texteFin); });
    const auto avancement = [&travail](int numéro) { travail.Avance(numéro); };
    // The generator receives the signatures by reference and can add to them. This copy allows a
    // failed write to be undone in memory too; otherwise a new try would treat cards that were not
    // saved as existing.
    const Signatures avant = Liste_existantes;
    const Génération résultat = génère(Liste_existantes, avancement);

    // The old content stays when completing; the new cards follow it.
    QString erreur;
    // New cards follow the old ones only when completing a file that is still there. If it has
    // disappeared since it was chosen, a new file is written with the new cards alone.
    const bool écrit =
        fn_AjouteOuÉcrisCartes(chemin, résultat.lignes, m_Complète && !remplace && QFile::exists(chemin), &erreur);
    // Repaints are spaced out, so the last number may not have been shown; it is set here from the
    // last line made. A run that gave no line has no last one to read.
    if (!résultat.lignes.isEmpty())
        etiqu_déroulement->setText(
            fn_TexteDéroulement(fn_ValeurNumérique(fn_CléLigne(résultat.lignes.last())), texteFin));

    // The run is ended before any message appears and before the window closes.
    travail.Termine();
    Actualise_Liste();
    if (!écrit) {
        Liste_existantes = avant;
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    QString fin = k_Terminée;
    // The count of doubles avoided is always told, none included, as the guide says.
    const QString doublons = résultat.doublons == 0 ? QStringLiteral("Aucun doublon")
                             : résultat.doublons == 1
                                 ? QStringLiteral("1 doublon évité")
                                 : QString::number(résultat.doublons) + QStringLiteral(" doublons évités");
    fin += CRLF + doublons + QStringLiteral(" : toutes les cartes sont différentes.");
    fn_Message(k_Titre, fin, Icône::Information);
    accept();
}
