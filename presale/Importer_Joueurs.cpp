#include "presale/Importer_Joueurs.h"

#include "common/controles.h"
#include "common/dialogues.h"
#include "common/installation.h"
#include "common/lanceur.h"
#include "common/messages.h"
#include "common/texte.h"
#include "presale/fenetres.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Importation des joueurs depuis un fichier texte CSV");
constexpr int k_HauteurRangée = 24;
constexpr int k_HautChamps = 150;  // top of the field list

constexpr int k_LignesAperçu = 12;

}  // namespace

Importer_Joueurs::Importer_Joueurs(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Importer_Joueurs"));
    setWindowTitle(k_Titre);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto coche = [&](const QString& nom, const QString& texte, bool cochée) {
        auto* c = fn_Nommé(new QCheckBox(texte, this), nom);
        c->setChecked(cochée);
        return c;
    };
    auto bouton = [&](const QString& nom, const QString& texte, const QString& bulle, const QString& accessible = {}) {
        auto* b = fn_Nommé(new QPushButton(texte, this), nom, accessible);
        b->setToolTip(bulle);
        b->setAutoDefault(false);
        return b;
    };

    // The file, chosen in the desktop's file dialog, and its first lines.
    fn_Étiquette(this, QStringLiteral("Etiq_Fichier"),
                 QStringLiteral("Le fichier des membres à importer (texte ou CSV, enregistré par un tableur ou un "
                                "carnet d'adresses) :"),
                 16, 16, 300, 40);
    Btn_ChoisirFichier = bouton(QStringLiteral("Btn_ChoisirFichier"), QStringLiteral("&Choisir le fichier..."),
                                QStringLiteral("Ouvre la fenêtre de choix d'un fichier, à partir de votre dossier "
                                               "personnel"));
    Btn_ChoisirFichier->setGeometry(16, 62, 300, 34);
    etiqu_fichier =
        fn_Étiquette(this, QStringLiteral("etiqu_fichier"), QStringLiteral("Aucun fichier choisi"), 16, 102, 300, 54);
    fn_Nommé(etiqu_fichier, QStringLiteral("etiqu_fichier"), QStringLiteral("Fichier choisi : aucun"));
    etiqu_fichier->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fn_Étiquette(this, QStringLiteral("Etiq_Aperçu"), QStringLiteral("Début du fichier :"), 16, 162, 300, 22);
    Liste_aperçu = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_aperçu"), QStringLiteral("Début du fichier"));
    Liste_aperçu->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Liste_aperçu->setGeometry(16, 186, 300, 384);

    // The separators.
    const int x = 340;
    fn_Étiquette(this, QStringLiteral("Etiq_Séparateurs"),
                 QStringLiteral("Reconnaît les fichiers textes TXT ou CSV délimités par :"), x, 16, 420, 22);
    Coche_Tabulation = coche(QStringLiteral("Coche_Tabulation"), QStringLiteral("Tabulation"), true);
    Coche_Tabulation->setGeometry(x, 42, 120, 24);
    Coche_Virgule = coche(QStringLiteral("Coche_Virgule"), QStringLiteral("Virgule"), false);
    Coche_Virgule->setGeometry(x + 130, 42, 120, 24);
    Coche_PointVirgule = coche(QStringLiteral("Coche_PointVirgule"), QStringLiteral("Point-virgule"), false);
    Coche_PointVirgule->setGeometry(x + 260, 42, 140, 24);

    // The mapping: rows 1 to 4 of the field list face the player's fields, the rest is not imported.
    fn_Étiquette(this, QStringLiteral("Etiq_Mode"),
                 QStringLiteral("Mettez les champs en face des libellés à l'aide des flèches et cochez les lignes "
                                "disponibles avant de lancer l'importation"),
                 x, 80, 420, 50);
    auto rangée = [](int i) { return k_HautChamps + 2 + i * k_HauteurRangée; };
    Etiq_Nom = fn_Étiquette(this, QStringLiteral("Etiq_Nom"), QStringLiteral("Nom (et prénom)"), x, rangée(0), 150,
                            k_HauteurRangée);
    Etiq_Nom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont gras = Etiq_Nom->font();
    gras.setBold(true);
    Etiq_Nom->setFont(gras);
    int i = 1;
    for (QCheckBox** c : {&Coche_Rue, &Coche_CodePostal, &Coche_Ville}) {
        const QString nom = i == 1   ? QStringLiteral("Coche_Rue")
                            : i == 2 ? QStringLiteral("Coche_CodePostal")
                                     : QStringLiteral("Coche_Ville");
        const QString texte = i == 1   ? QStringLiteral("Rue")
                              : i == 2 ? QStringLiteral("Code Postal")
                                       : QStringLiteral("Ville");
        *c = coche(nom, texte, true);
        (*c)->setFont(gras);
        (*c)->setLayoutDirection(Qt::RightToLeft);  // the box on the right of its text
        (*c)->setGeometry(x, rangée(i), 150, k_HauteurRangée);
        ++i;
    }
    Etiq_Suite = fn_Étiquette(this, QStringLiteral("Etiq_Suite"), QStringLiteral("Suite non prise en compte"), x,
                              rangée(4), 150, k_HauteurRangée * 2);
    Etiq_Suite->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont italique = Etiq_Suite->font();
    italique.setItalic(true);
    Etiq_Suite->setFont(italique);
    Liste_champs = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_champs"), QStringLiteral("Champs du fichier"));
    Liste_champs->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Liste_champs->setUniformItemSizes(true);
    Liste_champs->setGeometry(x + 160, k_HautChamps, 210, 10 * k_HauteurRangée + 4);
    Btn_MonterChamp = bouton(QStringLiteral("Btn_MonterChamp"), QString(),
                             QStringLiteral("Remonte le champ sélectionné"), QStringLiteral("Remonter le champ"));
    Btn_MonterChamp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    Btn_MonterChamp->setGeometry(x + 378, k_HautChamps + 60, 40, 40);
    Btn_DescendreChamp = bouton(QStringLiteral("Btn_DescendreChamp"), QString(),
                                QStringLiteral("Descend le champ sélectionné"), QStringLiteral("Descendre le champ"));
    Btn_DescendreChamp->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    Btn_DescendreChamp->setGeometry(x + 378, k_HautChamps + 110, 40, 40);
    Coche_première =
        coche(QStringLiteral("Coche_première"), QStringLiteral("Ne pas importer la première ligne (en-tête)"), true);
    Coche_première->setToolTip(
        QStringLiteral("Si la première ligne contient le titre des champs, il ne faut pas l'importer"));
    Coche_première->setGeometry(x, 420, 420, 24);
    Btn_Importer = bouton(QStringLiteral("Btn_Importer"), QStringLiteral("&Importer"),
                          QStringLiteral("Les membres seront ajoutés à la liste"));
    Btn_Importer->setGeometry(x + 160, 460, 210, 40);
    Btn_Importer->setFont(gras);

    // The players.
    fn_Étiquette(this, QStringLiteral("Etiq_Joueurs"), QStringLiteral("Joueurs enregistrés :"), 780, 16, 150, 22);
    Etiq_Nombre = fn_Étiquette(this, QStringLiteral("Etiq_Nombre"), QString(), 930, 16, 120, 22);
    Etiq_Nombre->setAccessibleName(QStringLiteral("Nombre de joueurs"));
    Liste_Joueurs = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Joueurs"), QStringLiteral("Joueurs"));
    Liste_Joueurs->setGeometry(780, 42, 270, 480);
    Btn_Quitter = bouton(QStringLiteral("Btn_Quitter"), QStringLiteral("&Enregistrer et fermer"), QString());
    Btn_Quitter->setGeometry(780, 532, 270, 38);

    setFixedSize(1066, 586);

    connect(Btn_ChoisirFichier, &QPushButton::clicked, this, &Importer_Joueurs::Choisis_Fichier);
    for (QCheckBox* c : {Coche_Tabulation, Coche_Virgule, Coche_PointVirgule})
        connect(c, &QCheckBox::clicked, this, &Importer_Joueurs::Charge_Entêtes);
    // A click makes the row current before it selects it: the buttons follow the selection too.
    connect(Liste_champs, &QListWidget::currentRowChanged, this, &Importer_Joueurs::Teste_Boutons);
    connect(Liste_champs, &QListWidget::itemSelectionChanged, this, &Importer_Joueurs::Teste_Boutons);
    connect(Btn_MonterChamp, &QPushButton::clicked, this, &Importer_Joueurs::Monte);
    connect(Btn_DescendreChamp, &QPushButton::clicked, this, &Importer_Joueurs::Descends);
    connect(Btn_Importer, &QPushButton::clicked, this, &Importer_Joueurs::Importe);
    connect(Btn_Quitter, &QPushButton::clicked, this, &Importer_Joueurs::Enregistre_EtFerme);

    // Opening: the players, then the players' folder.
    m_Registre.charge_joueurs();
    m_JoueursIllisibles = !m_Registre.fn_ErreurLecture().isEmpty();
    if (m_JoueursIllisibles) fn_Message(k_Titre, m_Registre.fn_ErreurLecture(), Icône::Erreur);
    Remplis_Joueurs();
    Teste_Boutons();
    Btn_ChoisirFichier->setFocus();
    if (const QScreen* écran = QApplication::primaryScreen())
        move(écran->availableGeometry().center() - rect().center());
}

void Importer_Joueurs::Remplis_Joueurs() {
    Liste_Joueurs->clear();
    for (const QString& ligne : m_Registre.fn_Joueurs()) Liste_Joueurs->addItem(fn_TexteJoueur(ligne));
    Etiq_Nombre->setText(u' ' + QString::number(m_Registre.fn_Joueurs().size()));
}

void Importer_Joueurs::Choisis_Fichier() {
    const QString chemin = G_Dialogues().fn_FichierÀOuvrir(
        this, QStringLiteral("Choisissez le fichier des membres à importer"), QDir::homePath(),
        QStringLiteral("Fichiers texte ou CSV (*.csv *.txt *.CSV *.TXT);;Tous les fichiers (*)"));
    if (!chemin.isEmpty()) Ouvre_Fichier(chemin);
}

void Importer_Joueurs::Ouvre_Fichier(const QString& chemin) {
    const auto texte = fn_LisFichierImport(chemin);
    if (!texte) {
        fn_Message(k_Titre, QStringLiteral("Le fichier ") + chemin + QStringLiteral(" ne peut pas être ouvert."),
                   Icône::Erreur);
        return;
    }
    m_Fichier = chemin;
    Affiche(etiqu_fichier, QFileInfo(chemin).absoluteFilePath());
    Liste_aperçu->clear();
    Liste_aperçu->addItems(fn_DécoupeLignes(*texte).mid(0, k_LignesAperçu));
    // The separator found in the file is ticked; the organiser may still change it.
    const Séparateurs s = fn_DétecteSéparateurs(*texte);
    Coche_Tabulation->setChecked(s.tabulation);
    Coche_Virgule->setChecked(s.virgule);
    Coche_PointVirgule->setChecked(s.pointVirgule);
    Charge_Entêtes();
}

Séparateurs Importer_Joueurs::fn_Séparateurs() const {
    return {Coche_Tabulation->isChecked(), Coche_Virgule->isChecked(), Coche_PointVirgule->isChecked()};
}

void Importer_Joueurs::Charge_Entêtes() {
    if (m_Fichier.isEmpty()) return;
    const QString chemin = m_Fichier;
    const auto texte = fn_LisFichierImport(chemin);
    Liste_champs->clear();
    m_Fichier.clear();
    if (!texte) {
        fn_Message(k_Titre, QStringLiteral("Le fichier ") + chemin + QStringLiteral(" ne peut pas être ouvert."),
                   Icône::Erreur);
        Teste_Boutons();
        return;
    }
    m_Fichier = chemin;
    const QList<Enregistrement> enr = fn_Enregistrements(*texte, fn_Séparateurs());
    for (const QString& r : fn_LignesChamps(enr.isEmpty() ? QStringList{QString()} : enr.first().champs)) {
        auto* e = new QListWidgetItem(r, Liste_champs);
        e->setSizeHint(QSize(0, k_HauteurRangée));
    }
    Teste_Boutons();
}

void Importer_Joueurs::Teste_Boutons() {
    const int rangée = Liste_champs->currentRow();
    const bool choisie = rangée >= 0 && Liste_champs->item(rangée)->isSelected();
    Btn_Importer->setEnabled(Liste_champs->count() > 0);
    Btn_MonterChamp->setEnabled(choisie && rangée > 0);
    Btn_DescendreChamp->setEnabled(choisie && rangée < Liste_champs->count() - 1);
}

void Importer_Joueurs::Déplace(int pas) {
    const int rangée = Liste_champs->currentRow();
    const int cible = rangée + pas;
    if (rangée < 0 || cible < 0 || cible >= Liste_champs->count()) return;
    QListWidgetItem* e = Liste_champs->takeItem(rangée);
    Liste_champs->insertItem(cible, e);
    Liste_champs->setCurrentRow(cible);
    e->setSelected(true);
    Teste_Boutons();
}

void Importer_Joueurs::Monte() { Déplace(-1); }
void Importer_Joueurs::Descends() { Déplace(1); }

void Importer_Joueurs::Importe() {
    if (m_Fichier.isEmpty() || Liste_champs->count() == 0) return;
    CurseurAttente attente(true);
    Btn_Importer->setEnabled(false);
    const auto texte = fn_LisFichierImport(m_Fichier);
    if (!texte) {
        attente.Termine();
        fn_Message(k_Titre, QStringLiteral("Le fichier ") + m_Fichier + QStringLiteral(" ne peut pas être ouvert."),
                   Icône::Erreur);
        return;
    }
    Correspondance c;
    for (int i = 0; i < 4; ++i)
        c.champ[static_cast<std::size_t>(i)] =
            i < Liste_champs->count() ? fn_ChampDeLigne(Liste_champs->item(i)->text()) : 0;
    c.rue = Coche_Rue->isChecked();
    c.codePostal = Coche_CodePostal->isChecked();
    c.ville = Coche_Ville->isChecked();
    const RésultatImport r =
        fn_ImporteJoueurs(m_Registre, fn_Enregistrements(*texte, fn_Séparateurs()), Coche_première->isChecked(), c);
    Remplis_Joueurs();
    const QString refus = fn_TexteRefus(r);
    QString erreur;
    const QString chemin = G_CheminTemp + k_FichierRefus;
    const bool écrit = refus.isEmpty() || fn_ÉcrisTexte(chemin, refus, &erreur);
    attente.Termine();
    if (!écrit)
        fn_Message(k_Titre, erreur, Icône::Erreur);
    else if (!refus.isEmpty())
        Montre_FichierProduit(chemin, k_Titre, Présentation::Texte);
}

void Importer_Joueurs::Enregistre_EtFerme() {
    if (!m_Registre.fn_Joueurs().isEmpty()) {
        if (m_JoueursIllisibles) {
            // The file on disk holds players this window never read: it is not replaced.
            fn_Message(k_Titre,
                       QStringLiteral("Le fichier des joueurs n'a pas pu être lu : il n'est pas remplacé et "
                                      "l'importation n'est pas enregistrée."),
                       Icône::Erreur);
        } else {
            QString erreur;
            if (!m_Registre.Sauve_Joueurs(&erreur)) {
                // The window stays open, the import kept, so that nothing is lost.
                fn_Message(k_Titre, erreur, Icône::Erreur);
                return;
            }
        }
    }
    accept();
}
