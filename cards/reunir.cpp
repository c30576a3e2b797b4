/*
 * Runs a modal window that merges several card files into one, in three steps: name the output,
 * choose the files, launch. A click on the launch button goes through Concatène, which checks the
 * name, has Rassemble read and merge the selection, asks before overwriting, then writes the
 * result. The merged lines stay in Liste_Numéros with the names they came from in m_Rassemblés, so
 * a further click on the same selection writes them without reading the files again. The refused
 * duplicates stay in Liste_doubles, from which Montre_Doubles makes a text.
 */
#include "cards/reunir.h"

#include "cards/Carton.h"
#include "cards/etapes.h"
#include "cards/lecture.h"
#include "common/controles.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/lanceur.h"
#include "common/messages.h"
#include "common/progression.h"
#include "common/script.h"
#include "common/texte.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Concaténation de fichiers");
// Fixe_Taille works out the window's height from this width, since wrapped instructions take more
// or fewer lines with it.
constexpr int k_Largeur = 640;
constexpr int k_LargeurListes = 360;  // the name, the files and the refused cards, one under the other

}  // namespace

reunir::reunir(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("reunir"));
    setWindowTitle(k_Titre);
    setModal(true);

    // The three steps one under the other; the Tab order is the order they are made in.
    QVBoxLayout* tout = fn_DispositionÉtapes(this);
    // The Construis_ methods create the widgets, so they must run before the connections and
    // before Actualise_Liste, which uses Liste_Fichiers. Fixe_Taille comes last because it
    // measures the finished layout.
    tout->addLayout(Construis_Nom());
    tout->addLayout(Construis_Fichiers());
    tout->addLayout(Construis_Réunion());

    connect(Btn_Concatener, &QPushButton::clicked, this, [this] { Concatène(); });
    connect(Btn_Imprimer, &QPushButton::clicked, this, [this] { Montre_Doubles(); });
    Actualise_Liste();
    Fixe_Taille(this, k_Largeur);
}

// Step 1: the name of the file that will hold all the others.
QHBoxLayout* reunir::Construis_Nom() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 1);
    etiq[1] =
        fn_Consigne(this, QStringLiteral("etiq_1"), QStringLiteral("Nom du fichier qui contiendra tous les autres :"));
    // The field takes its text from the label above, which must therefore exist first.
    Saisie_Nomfic = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_Nomfic"), etiq[1]->text());
    Saisie_Nomfic->setFixedWidth(k_LargeurListes);

    QVBoxLayout* contenu = fn_ColonneÉtape(étape, etiq[1]);
    contenu->addWidget(Saisie_Nomfic, 0, Qt::AlignLeft);
    return étape;
}

// Step 2: the card files to gather, several chosen at once.
QHBoxLayout* reunir::Construis_Fichiers() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 2);
    etiq[0] = fn_Consigne(
        this, QStringLiteral("etiq_0"),
        QStringLiteral("Sélectionnez les fichiers à réunir. Il faut que les numéros de cartes soient différents "
                       "(sinon, elle seront en double et un message vous préviendra). Vous pouvez utiliser "
                       "CTRL-Clic et SHIFT-Clic."));
    Liste_Fichiers =
        fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Fichiers"), QStringLiteral("Fichiers à réunir"));
    // Extended selection is what makes the Ctrl-click and Shift-click announced in the instruction
    // work.
    Liste_Fichiers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Liste_Fichiers->setFixedSize(k_LargeurListes, 150);

    QVBoxLayout* contenu = fn_ColonneÉtape(étape, etiq[0]);
    contenu->addWidget(Liste_Fichiers, 0, Qt::AlignLeft);
    return étape;
}

// Step 3: the merge and its progress beside it, then the cards it refused, which can be seen as a text.
QHBoxLayout* reunir::Construis_Réunion() {
    QHBoxLayout* étape = fn_RangéeÉtape(this, 3);
    Btn_Concatener = fn_BoutonBulle(this, QStringLiteral("Btn_Concatener"), QStringLiteral("&Lancer la réunion"),
                                    QStringLiteral("Les fichiers séléctionnés sont rassemblés en un seul"));
    Btn_Concatener->setMinimumSize(200, 36);
    etiqu_déroulement =
        fn_Étiquette(this, QStringLiteral("etiqu_déroulement"), QString(), QStringLiteral("Déroulement"));
    etiqu_déroulement->setAlignment(Qt::AlignCenter);
    etiqu_déroulement->setStyleSheet(QStringLiteral("QLabel { color: #800000; }"));
    QFont grand = fn_Gras(etiqu_déroulement);
    // The size is relative to the label's own font: 10 points become 22.
    grand.setPointSizeF(grand.pointSizeF() * 2.2);
    etiqu_déroulement->setFont(grand);
    // A fixed height keeps the row from moving when the text goes from empty to a count, then to
    // the final word.
    etiqu_déroulement->setFixedHeight(48);
    etiq[5] =
        fn_Consigne(this, QStringLiteral("etiq_5"), QStringLiteral("Liste des cartes en double qui ont été refusées."));
    Liste_doubles = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_doubles"), etiq[5]->text());
    Liste_doubles->setSortingEnabled(true);
    Liste_doubles->setFixedSize(k_LargeurListes, 120);
    Btn_Imprimer = fn_BoutonBulle(this, QStringLiteral("Btn_Imprimer"), QStringLiteral("Voir/Imprimer"),
                                  QStringLiteral("Met dans le bloc-Note les cartes en double (même numéro)"));
    Btn_Imprimer->setMinimumSize(150, 32);
    // Stays disabled until a file has been written and at least one card was refused; Concatène
    // updates it at its end.
    Btn_Imprimer->setEnabled(false);

    auto* lancement = new QHBoxLayout;
    lancement->setSpacing(10);
    lancement->addWidget(Btn_Concatener, 0, Qt::AlignVCenter);
    // The stretch of 1 gives the progress text all the width left beside the button.
    lancement->addWidget(etiqu_déroulement, 1);
    auto* doubles = new QHBoxLayout;
    doubles->setSpacing(20);
    doubles->addWidget(Liste_doubles);
    doubles->addWidget(Btn_Imprimer, 0, Qt::AlignTop);
    doubles->addStretch();
    // No instruction is passed here: this step opens with its button, and its label stands lower
    // down, above the refused cards.
    QVBoxLayout* contenu = fn_ColonneÉtape(étape);
    contenu->addLayout(lancement);
    contenu->addSpacing(4);
    contenu->addWidget(etiq[5]);
    contenu->addLayout(doubles);
    return étape;
}

void reunir::Actualise_Liste() {
    // The files chosen stay chosen, so that another click writes the same gathering.
    QStringList choisis;
    // The choice is remembered by name, because clear() deletes the items themselves.
    for (QListWidgetItem* e : Liste_Fichiers->selectedItems()) choisis << e->text();
    Liste_Fichiers->clear();
    Liste_Fichiers->addItems(QDir(G_CheminCartons).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name));
    for (int i = 0; i < Liste_Fichiers->count(); ++i)
        if (choisis.contains(Liste_Fichiers->item(i)->text())) Liste_Fichiers->item(i)->setSelected(true);
}

// Reads and merges the selected files. The members are changed only once every file has passed, so
// after a failure the previous gathering is still there, along with the names it belongs to.
bool reunir::Rassemble(TravailEnCours& travail) {
    // Every selected file is read and checked before anything is gathered: a file that cannot be read
    // or holds a line that is not a card stops the merge, and nothing is written.
    QList<FichierÀRéunir> fichiers;
    QStringList noms;
    for (int i = 0; i < Liste_Fichiers->count(); ++i) {
        QListWidgetItem* e = Liste_Fichiers->item(i);
        if (!e->isSelected()) continue;
        const QString chemin = G_CheminCartons + e->text();
        auto lignes = fn_LisFichierCartons(chemin);
        if (!lignes) {
            fn_Message(k_Titre, fn_MessageLectureImpossible(chemin) + QStringLiteral(" La réunion n'a pas été faite."),
                       Icône::Erreur);
            return false;
        }
        // With true, lines shorter than five characters pass the check, in agreement with
        // fn_Réunis, which skips them.
        if (const auto fautive = fn_PremièreLigneFautive(*lignes, true)) {
            fn_Message(k_Titre,
                       fn_MessageLigneFautive(chemin, *fautive,
                                              QStringLiteral("La réunion n'a pas été faite : corrigez cette ligne "
                                                             "avec un éditeur de texte, puis recommencez.")),
                       Icône::Erreur);
            return false;
        }
        // The lines are moved rather than copied. The files keep the order of the list, which
        // decides the winner when two of them hold the same card number: the line from the file
        // listed first is kept.
        fichiers.append({e->text(), std::move(*lignes)});
        noms << e->text();
    }
    // The callback receives the number of lines gathered so far, not the number of lines read, so
    // refused cards do not make it advance.
    const Réunion r = fn_Réunis(fichiers, [&](int n) { travail.Avance(n); });
    Liste_Numéros = r.lignes;
    Liste_doubles->clear();
    Liste_doubles->addItems(r.doubles);
    etiqu_déroulement->setText(QString::number(r.lignes.size()));
    // These names are what Concatène compares with the next selection to decide whether to gather
    // again.
    m_Rassemblés = noms;
    m_Rassemblé = true;
    return true;
}

// Each check that fails returns before the output is touched. The name is checked first, so a
// missing or unsuitable one costs no reading of files.
void reunir::Concatène() {
    const QString nom = Saisie_Nomfic->text().trimmed();
    if (nom.isEmpty()) {
        fn_Message(k_Titre, QStringLiteral("Entrez un nom de fichier qui contiendra la réunion."),
                   Icône::Avertissement);
        return;
    }
    if (!fn_NomDeFichierSimple(nom)) {
        fn_Message(k_Titre, k_MessageNomDeFichier, Icône::Avertissement);
        return;
    }
    // The lines are gathered once; again only when the selection changed since.
    QStringList choisis;
    // Walks the list from top to bottom as Rassemble does, so the same selection gives the same
    // names in the same order and a plain comparison is enough.
    for (int i = 0; i < Liste_Fichiers->count(); ++i)
        if (Liste_Fichiers->item(i)->isSelected()) choisis << Liste_Fichiers->item(i)->text();
    if (!m_Rassemblé || choisis != m_Rassemblés) {
        bool enCours = false;
        TravailEnCours travail({Btn_Concatener}, enCours, etiqu_déroulement, [](int n) { return QString::number(n); });
        const bool ok = Rassemble(travail);
        // Comes before the test of the result, so the work is ended after a failure as well as
        // after a success.
        travail.Termine();
        if (!ok) return;
    }
    // The extension is added when needed: "mars" and "mars.dat" both lead to mars.dat.
    const QString chemin = G_CheminCartons + fn_NomRéunion(nom);
    // Only an explicit yes goes on; no and cancel both leave the existing file alone. The gathered
    // lines are kept, so a new click with another name can write them directly.
    if (QFile::exists(chemin) && fn_Message(k_Titre,
                                            QStringLiteral("Le fichier ") + Saisie_Nomfic->text() +
                                                QStringLiteral(" existe déjà. Voulez-vous continuer et l'écraser ?"),
                                            Icône::Avertissement, Boutons::OuiNonAnnuler) != Réponse::Oui)
        return;
    // All inputs were read above: the output may be one of them. It takes its place only once complete.
    QString erreur;
    if (!fn_ÉcrisFichierCartons(chemin, Liste_Numéros, &erreur)) {
        // The count is removed, since it would suggest a finished merge. The gathering itself
        // stays in memory for another attempt.
        etiqu_déroulement->clear();
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    etiqu_déroulement->setText(QStringLiteral("Terminé"));
    // The folder is listed again so that a newly written file shows up among those to gather.
    Actualise_Liste();
    // The callback is optional and is called only after a successful write.
    if (Fichier_Écrit) Fichier_Écrit();
    // Follows the list rather than this click, so it is also right when the gathering was reused
    // and the duplicates come from an earlier click.
    Btn_Imprimer->setEnabled(Liste_doubles->count() > 0);
}

// Writes the refused cards one per line, in the order shown, to a file in the temporary folder,
// and shows that file only if it could be saved.
void reunir::Montre_Doubles() {
    QString texte;
    for (int i = 0; i < Liste_doubles->count(); ++i) texte += Liste_doubles->item(i)->text() + CRLF;
    const QString chemin = G_CheminTemp + QStringLiteral("Doubles.txt");
    QString erreur;
    if (!Sauve_Script(chemin, texte, &erreur)) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    Montre_FichierProduit(chemin, k_Titre);
}
