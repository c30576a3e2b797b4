#include "presale/ImprimerRecapitulatif.h"

#include "cards/lecture.h"
#include "common/controles.h"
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
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Voir/Imprimer le récapitulatif d'un fichier de cartes");
constexpr int k_Côté = 46;  // one cell of the card picture
constexpr int k_CarteX = 400, k_CarteY = 44;

}  // namespace

ImprimerRécapitulatif::ImprimerRécapitulatif(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImprimerRécapitulatif"));
    setWindowTitle(k_Titre);
    setModal(true);

    fn_MarqueÉtape(this, 1, 14, 10);
    auto* choix = fn_Étiquette(this, QStringLiteral("Etiqu_fichiers"),
                               QStringLiteral("Sélectionnez le nom du fichier de cartes"), 60, 16, 300, 22);
    Liste_fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_fichiers"), choix->text());
    Liste_fichiers->setGeometry(60, 44, 300, 150);
    fn_MarqueÉtape(this, 2, 14, 206);
    auto* numéros = fn_Étiquette(this, QStringLiteral("Etiqu_numéros"),
                                 QStringLiteral("Cliquez sur le numéro de la carte à afficher"), 60, 212, 300, 22);
    Liste_numéros = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_numéros"), numéros->text());
    Liste_numéros->setGeometry(60, 240, 300, 200);

    // The card picture: 27 cells, column by column, inside a frame.
    auto* cadre = new QFrame(this);
    fn_Nommé(cadre, QStringLiteral("cadre_carte"));
    cadre->setFrameShape(QFrame::Box);
    cadre->setLineWidth(2);
    cadre->setGeometry(k_CarteX - 8, k_CarteY - 8, 9 * k_Côté + 16, 3 * k_Côté + 16);
    QFont chiffres = font();
    chiffres.setBold(true);
    chiffres.setPointSizeF(chiffres.pointSizeF() * 1.6);
    for (int i = 1; i <= k_NbCases; ++i) {
        const int rangée = (i - 1) % 3, colonne = (i - 1) / 3;
        t_case[i] = new QFrame(this);
        fn_Nommé(t_case[i], QStringLiteral("t_case_%1").arg(i));
        t_case[i]->setFrameShape(QFrame::Box);
        t_case[i]->setGeometry(k_CarteX + colonne * k_Côté, k_CarteY + rangée * k_Côté, k_Côté, k_Côté);
        Etiqu_case[i] = new QLabel(t_case[i]);
        fn_Nommé(Etiqu_case[i], QStringLiteral("Etiqu_case_%1").arg(i));
        Etiqu_case[i]->setAlignment(Qt::AlignCenter);
        Etiqu_case[i]->setFont(chiffres);
        Etiqu_case[i]->setGeometry(0, 0, k_Côté, k_Côté);
    }

    fn_MarqueÉtape(this, 3, k_CarteX - 8, 260);
    btn_imprimer =
        fn_Nommé(new QPushButton(QStringLiteral("&Voir/Imprimer la liste"), this), QStringLiteral("btn_imprimer"));
    btn_imprimer->setGeometry(k_CarteX + 40, 262, 300, 36);
    Btn_ExportCSV = fn_Nommé(new QPushButton(QStringLiteral("Exporter en csv pour un imprimeur"), this),
                             QStringLiteral("Btn_ExportCSV"));
    Btn_ExportCSV->setGeometry(k_CarteX + 40, 308, 300, 36);
    for (QPushButton* b : {btn_imprimer, Btn_ExportCSV}) {
        b->setEnabled(false);
        b->setAutoDefault(false);
    }
    setFixedSize(k_CarteX + 9 * k_Côté + 30, 460);

    connect(Liste_fichiers, &QListWidget::itemClicked, this, &ImprimerRécapitulatif::Choisis_Fichier);
    connect(Liste_fichiers, &QListWidget::itemActivated, this, &ImprimerRécapitulatif::Choisis_Fichier);
    connect(Liste_numéros, &QListWidget::currentRowChanged, this, &ImprimerRécapitulatif::Montre_Carte);
    connect(btn_imprimer, &QPushButton::clicked, this, &ImprimerRécapitulatif::Imprime);
    connect(Btn_ExportCSV, &QPushButton::clicked, this, &ImprimerRécapitulatif::Exporte);

    Vide_Carte();
    Liste_fichiers->addItems(QDir(G_CheminCartons).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name));
    if (const QScreen* écran = QApplication::primaryScreen())
        move(écran->availableGeometry().center() - rect().center());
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
    const auto lignes = fn_LisFichierCartons(chemin);
    if (!lignes) {
        fn_Message(k_Titre, fn_MessageLectureImpossible(chemin), Icône::Erreur);
        return;
    }
    Liste_fichiers->setEnabled(false);
    CurseurAttente attente(true);
    Vide_Carte();
    m_FichierCartons = chemin;
    m_Lignes = fn_LignesCartes(*lignes);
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
    Montre_FichierProduit(chemin, k_Titre);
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
