#include "presale/ImprimerRecapitulatif.h"

#include "cards/lecture.h"
#include "cards/verification.h"
#include "common/controles.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/lanceur.h"
#include "common/messages.h"
#include "common/routines.h"
#include "common/texte.h"
#include "presale/fenetres.h"
#include "presale/recapitulatif.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Voir/Imprimer le récapitulatif d'un fichier de cartes");
constexpr int k_Côté = 46;  // one cell of the card picture
constexpr int k_Bord = 8;  // between the card's frame and its cells
constexpr int k_LargeurListes = 300;  // the card files, then the card numbers
constexpr int k_Écart = 10;  // between a step marker and its controls
constexpr int k_Espacement = 6;  // between the lines of a step

// A step of the left side: its marker beside its title, its list under the title.
QGridLayout* fn_Étape(QLabel* marque, QLabel* titre, QListWidget* liste) {
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(k_Écart);
    g->setVerticalSpacing(k_Espacement);
    g->addWidget(marque, 0, 0, Qt::AlignVCenter);
    g->addWidget(titre, 0, 1);
    g->addWidget(liste, 1, 1);
    return g;
}

}  // namespace

ImprimerRécapitulatif::ImprimerRécapitulatif(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImprimerRécapitulatif"));
    setWindowTitle(k_Titre);
    setModal(true);

    // The card file and its numbers on the left; on the right the card picture beside the files, and what
    // the file gives beside the numbers. The Tab order is the order they are made in.
    auto* tout = new QGridLayout(this);
    tout->setContentsMargins(14, 10, 20, 16);
    tout->setHorizontalSpacing(32);
    tout->setVerticalSpacing(12);
    tout->addLayout(Construis_Fichier(), 0, 0);
    auto* carte = new QVBoxLayout;
    carte->addStretch(1);
    carte->addWidget(Construis_Carte(), 0, Qt::AlignLeft);
    etiq_acheteur = fn_Étiquette(this, QStringLiteral("etiq_acheteur"), QString(), QStringLiteral("Acheteur"));
    carte->addWidget(etiq_acheteur);
    tout->addLayout(carte, 0, 1);
    tout->addLayout(Construis_Numéros(), 1, 0);
    tout->addLayout(Construis_Sorties(), 1, 1, Qt::AlignTop);
    const int largeur = sizeHint().width();
    setFixedSize(largeur, std::max(sizeHint().height(), heightForWidth(largeur)));

    Relie_Contrôles();

    Vide_Carte();
    Liste_fichiers->addItems(QDir(G_CheminCartons).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name));
    Centre_SurÉcran(this);
}

// Step 1: the card files of the card folder.
QGridLayout* ImprimerRécapitulatif::Construis_Fichier() {
    QLabel* marque = fn_MarquePrévente(this, 1);
    QLabel* choix = fn_ÉtiquetteRepliée(this, QStringLiteral("Etiqu_fichiers"),
                                        QStringLiteral("Sélectionnez le nom du fichier de cartes"), k_LargeurListes);
    Liste_fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_fichiers"), choix->text());
    Liste_fichiers->setFixedSize(k_LargeurListes, 150);
    return fn_Étape(marque, choix, Liste_fichiers);
}

// The card picture: 27 cells inside a frame, each at its place on the paper card, column by column.
QFrame* ImprimerRécapitulatif::Construis_Carte() {
    auto* cadre = fn_Nommé(new QFrame(this), QStringLiteral("cadre_carte"));
    cadre->setFrameShape(QFrame::Box);
    cadre->setLineWidth(2);
    cadre->setFixedSize(9 * k_Côté + 2 * k_Bord, 3 * k_Côté + 2 * k_Bord);
    QFont chiffres = fn_Gras(this);
    chiffres.setPointSizeF(chiffres.pointSizeF() * 1.6);
    for (int i = 1; i <= k_NbCases; ++i) {
        const int rangée = (i - 1) % 3, colonne = (i - 1) / 3;
        t_case[i] = fn_Nommé(new QFrame(cadre), QStringLiteral("t_case_%1").arg(i));
        t_case[i]->setFrameShape(QFrame::Box);
        t_case[i]->setGeometry(k_Bord + colonne * k_Côté, k_Bord + rangée * k_Côté, k_Côté, k_Côté);
        Etiqu_case[i] = fn_Nommé(new QLabel(t_case[i]), QStringLiteral("Etiqu_case_%1").arg(i));
        Etiqu_case[i]->setAlignment(Qt::AlignCenter);
        Etiqu_case[i]->setFont(chiffres);
        Etiqu_case[i]->setGeometry(0, 0, k_Côté, k_Côté);
    }
    return cadre;
}

// Step 2: the card numbers of the chosen file; the one clicked shows on the card picture.
QGridLayout* ImprimerRécapitulatif::Construis_Numéros() {
    QLabel* marque = fn_MarquePrévente(this, 2);
    QLabel* numéros =
        fn_ÉtiquetteRepliée(this, QStringLiteral("Etiqu_numéros"),
                            QStringLiteral("Cliquez sur le numéro de la carte à afficher"), k_LargeurListes);
    Liste_numéros = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_numéros"), numéros->text());
    Liste_numéros->setFixedSize(k_LargeurListes, 200);
    return fn_Étape(marque, numéros, Liste_numéros);
}

// Step 3: the summary of every card with its buyer, and the export for a print shop, one under the other.
QHBoxLayout* ImprimerRécapitulatif::Construis_Sorties() {
    QLabel* marque = fn_MarquePrévente(this, 3);
    btn_imprimer = fn_BoutonSansDéfaut(this, QStringLiteral("btn_imprimer"), QStringLiteral("&Voir/Imprimer la liste"));
    Btn_ExportCSV =
        fn_BoutonSansDéfaut(this, QStringLiteral("Btn_ExportCSV"), QStringLiteral("Exporter en csv pour un imprimeur"));
    auto* boutons = new QVBoxLayout;
    boutons->setSpacing(10);
    for (QPushButton* b : {btn_imprimer, Btn_ExportCSV}) {
        b->setEnabled(false);
        b->setMinimumSize(300, 36);
        boutons->addWidget(b);
    }
    auto* étape = new QHBoxLayout;
    étape->setSpacing(k_Écart);
    étape->addWidget(marque, 0, Qt::AlignTop);
    étape->addLayout(boutons);
    étape->addStretch();
    return étape;
}

// What each control does when used: a file chosen by a click or by Return, a card shown as its number
// becomes current, the two outputs.
void ImprimerRécapitulatif::Relie_Contrôles() {
    connect(Liste_fichiers, &QListWidget::itemClicked, this, &ImprimerRécapitulatif::Choisis_Fichier);
    Choisis_AuClavier(Liste_fichiers, [this](QListWidgetItem* e) { Choisis_Fichier(e); });
    connect(Liste_numéros, &QListWidget::currentRowChanged, this, &ImprimerRécapitulatif::Montre_Carte);
    connect(btn_imprimer, &QPushButton::clicked, this, &ImprimerRécapitulatif::Imprime);
    connect(Btn_ExportCSV, &QPushButton::clicked, this, &ImprimerRécapitulatif::Exporte);
}

void ImprimerRécapitulatif::Vide_Carte() {
    for (int i = 1; i <= k_NbCases; ++i) {
        Règle_Fond(t_case[i], QColor(192, 192, 192));
        Etiqu_case[i]->clear();
    }
}

void ImprimerRécapitulatif::Choisis_Fichier(QListWidgetItem* élément) {
    if (!élément || !Liste_fichiers->isEnabled()) return;
    const QString chemin = G_CheminCartons + élément->text();
    // Read and checked as the console and printing do: faulty lines are listed and left out on request.
    auto lignes =
        fn_CartesAccordées(chemin, k_Titre, QStringLiteral("Voulez-vous faire le récapitulatif sans ces lignes ?"));
    if (!lignes) return;
    Liste_fichiers->setEnabled(false);
    CurseurAttente attente(true);
    Vide_Carte();
    m_FichierCartons = chemin;
    m_Lignes = std::move(*lignes);
    const QStringList numéros = fn_NumérosCartes(m_Lignes);
    {
        const QSignalBlocker bloque(Liste_numéros);
        Liste_numéros->clear();
        Liste_numéros->addItems(numéros);
    }
    if (!numéros.isEmpty()) Liste_numéros->setCurrentRow(0);
    btn_imprimer->setEnabled(true);
    Btn_ExportCSV->setEnabled(true);
    m_Registre.charge_cartes(chemin);
    QString erreur = m_Registre.fn_ErreurLecture();
    const QString avertissement = m_Registre.fn_Avertissement();
    m_Registre.charge_joueurs();
    if (erreur.isEmpty()) erreur = m_Registre.fn_ErreurLecture();
    Montre_Carte(Liste_numéros->currentRow());  // with its buyer, now that the owners are read
    attente.Termine();
    // The cards can still be seen and listed, without their buyers' names.
    if (!erreur.isEmpty())
        fn_Message(k_Titre, erreur + CRLF + QStringLiteral("Les noms des acheteurs ne seront pas indiqués."),
                   Icône::Avertissement);
    else if (!avertissement.isEmpty())  // a damaged owner file, read cut: some sold cards show as unsold
        fn_Message(k_Titre, avertissement, Icône::Avertissement);
}

void ImprimerRécapitulatif::Montre_Carte(int rangée) {
    if (rangée < 0 || rangée >= m_Lignes.size()) return;
    // The line that the entry was read from, so that each card shows its own numbers.
    const QString& ligne = m_Lignes[rangée];
    const QString acheteur = m_Registre.fn_RendsNom(m_Registre.fn_CléPropriétaire(fn_NumérosCartes({ligne}).value(0)));
    Affiche(etiq_acheteur,
            acheteur.isEmpty() ? QStringLiteral("Carte non vendue") : QStringLiteral("Acheteur : ") + acheteur);
    for (int i = 1; i <= k_NbCases; ++i) {
        const int r = (i - 1) % 3 + 1, c = (i - 1) / 3 + 1;
        if (fn_NombreCase(ligne, r, c) != 0) {
            Règle_Fond(t_case[i], QColor(255, 255, 255));
            Etiqu_case[i]->setText(fn_CaseLigne(ligne, r, c).toString());
            Etiqu_case[i]->raise();
        } else {
            Règle_Fond(t_case[i], QColor(128, 128, 128));
            Etiqu_case[i]->clear();
        }
    }
}

void ImprimerRécapitulatif::Imprime() {
    if (m_FichierCartons.isEmpty()) return;
    const QString chemin = G_CheminTemp + k_FichierRécapitulatif;
    QString erreur;
    if (!fn_ÉcrisLignes(chemin, fn_Récapitulatif(m_Lignes, m_Registre), &erreur)) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    // The printed pages are headed by the association and the day, not by the file's name.
    Montre_FichierProduit(chemin, k_Titre, Présentation::Colonnes,
                          fn_LibelléAssociation() + QStringLiteral(" - Récapitulatif du ") +
                              fn_Maintenant().toString(QStringLiteral("dd/MM/yyyy")));
    accept();
}

void ImprimerRécapitulatif::Exporte() {
    if (m_FichierCartons.isEmpty()) return;
    const QString chemin = G_CheminTemp + k_FichierExport;
    QString erreur;
    if (!fn_ÉcrisLignes(chemin, fn_ExportImprimeur(m_Lignes, fn_LibelléAssociation()), &erreur)) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    Montre_FichierProduit(chemin, k_Titre);
}
