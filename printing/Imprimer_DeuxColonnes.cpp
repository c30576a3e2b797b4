#include "printing/Imprimer_DeuxColonnes.h"

#include "cards/lecture.h"
#include "common/controles.h"
#include "common/editeur.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/messages.h"
#include "printing/choix_imprimante.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Imprimer sur deux colonnes");

constexpr int k_XCases = 12, k_YCases = 206, k_ÉcartColonnes = 336, k_ÉcartLignes = 26;

QLabel* fn_Texte(QWidget* parent, const QString& texte, int x, int y, int l, int h = 22) {
    auto* e = new QLabel(texte, parent);
    e->setGeometry(x, y, l, h);
    return e;
}

}  // namespace

Imprimer_DeuxColonnes::Imprimer_DeuxColonnes(const QString& premier, const QString& dernier, const QString& libellé,
                                             QWidget* parent)
    : QDialog(parent), m_Libellé(libellé) {
    setObjectName(QStringLiteral("Imprimer_DeuxColonnes"));
    setWindowTitle(k_Titre);
    setModal(true);

    auto* titreNombre = fn_Texte(this, QStringLiteral("Nombre de cartons sur une page :"), 12, 12, 230);
    Liste_Nombre = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Nombre"), titreNombre->text());
    Liste_Nombre->setFlow(QListView::LeftToRight);
    Liste_Nombre->setWrapping(false);
    Liste_Nombre->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Liste_Nombre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Liste_Nombre->setSpacing(2);
    Liste_Nombre->setGeometry(240, 8, 420, 30);

    Option_Clone[1] = fn_Nommé(new QRadioButton(QStringLiteral("Même carton dupliqué et x tirages différents"), this),
                               QStringLiteral("Option_Clone_1"));
    Option_Clone[1]->setGeometry(12, 48, 340, 24);
    Option_Clone[0] = fn_Nommé(new QRadioButton(QStringLiteral("Même tirage et x cartons différents"), this),
                               QStringLiteral("Option_Clone_0"));
    Option_Clone[0]->setGeometry(360, 48, 320, 24);
    Coche_Vertical = fn_Nommé(new QCheckBox(QStringLiteral("Vertical"), this), QStringLiteral("Coche_Vertical"));
    Coche_Vertical->setGeometry(12, 82, 100, 24);
    Coche_Voir = fn_Nommé(new QPushButton(QStringLiteral("&Voir"), this), QStringLiteral("Coche_Voir"));
    Coche_Voir->setCheckable(true);
    Coche_Voir->setAutoDefault(false);
    Coche_Voir->setGeometry(120, 80, 90, 28);
    Coche_Economie =
        fn_Nommé(new QCheckBox(QStringLiteral("Economie d'encre"), this), QStringLiteral("Coche_Economie"));
    Coche_Economie->setGeometry(230, 82, 200, 24);

    auto* titrePremier = fn_Texte(this, QStringLiteral("Premier carton :"), 12, 116, 110);
    Etiq_Premier = fn_Nommé(new QLabel(this), QStringLiteral("Etiq_Premier"), titrePremier->text());
    Etiq_Premier->setGeometry(124, 116, 60, 22);
    auto* titreDernier = fn_Texte(this, QStringLiteral("Dernier :"), 200, 116, 64);
    Etiq_Dernier = fn_Nommé(new QLabel(this), QStringLiteral("Etiq_Dernier"), titreDernier->text());
    Etiq_Dernier->setGeometry(266, 116, 60, 22);
    QFont gras = Etiq_Premier->font();
    gras.setBold(true);
    Etiq_Premier->setFont(gras);
    Etiq_Dernier->setFont(gras);
    auto* titreTirage = fn_Texte(
        this, QStringLiteral("Numéro du tirage (ou du tirage du premier carton si tous semblables) :"), 12, 146, 500);
    Saisie_Tirage =
        fn_Nommé(new QLineEdit(QStringLiteral("1"), this), QStringLiteral("Saisie_Tirage"), titreTirage->text());
    Saisie_Tirage->setGeometry(516, 144, 60, 26);
    Saisie_Tirage->setAlignment(Qt::AlignCenter);

    Etiq_Modif = fn_Nommé(new QLabel(QStringLiteral("Modifications verrouillées"), this), QStringLiteral("Etiq_Modif"));
    Etiq_Modif->setGeometry(480, 180, 200, 22);
    Règle_Texte(Etiq_Modif, QColor(192, 0, 0));
    Etiq_Modif->hide();
    auto* titreLignes = fn_Texte(
        this,
        QStringLiteral("Texte de la deuxième ligne de chaque carton (# pour le n° du carton, § pour le n° du tirage)"),
        12, 180, 668);
    titreLignes->setWordWrap(true);
    for (int i = 0; i < k_NbCasesFeuille; ++i) {
        auto* s = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_Ligne2_%1").arg(i),
                           QStringLiteral("Deuxième ligne du carton %1").arg(i + 1));
        connect(s, &QLineEdit::textChanged, this, [this, i] { Édite_Case(i); });
        Saisie_Ligne2[static_cast<std::size_t>(i)] = s;
    }

    auto* titreFichiers = fn_Texte(this, QStringLiteral("Deuxièmes lignes enregistrées :"), 700, 180, 200);
    titreFichiers->setObjectName(QStringLiteral("Etiq_Fichiers"));
    Btn_Sauver = fn_Nommé(new QPushButton(QStringLiteral("&Sauver ==>"), this), QStringLiteral("Btn_Sauver"));
    Btn_Sauver->setAutoDefault(false);
    Btn_Sauver->setGeometry(700, 144, 200, 28);
    Liste_Fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Fichiers"), titreFichiers->text());
    Liste_Fichiers->setGeometry(700, 206, 200, 306);

    Btn_Imprimer1 =
        fn_Nommé(new QPushButton(QStringLiteral("&Imprimer un carton d'essai"), this), QStringLiteral("Btn_Imprimer1"));
    Btn_Imprimer1->setAutoDefault(false);
    Btn_Imprimer1->setGeometry(12, 530, 260, 36);
    Btn_ImprimerTout = fn_Nommé(new QPushButton(QStringLiteral("&Imprimer tout"), this),
                                QStringLiteral("Btn_ImprimerTout"), QStringLiteral("Imprimer tout"));
    Btn_ImprimerTout->setAutoDefault(false);
    Btn_ImprimerTout->setGeometry(282, 530, 396, 36);
    Btn_ImprimerTout->setFont(gras);
    auto* titrePage = fn_Texte(this, QStringLiteral("Feuille n° :"), 12, 578, 80);
    Etiqu_Page = fn_Nommé(new QLabel(this), QStringLiteral("Etiqu_Page"), titrePage->text());
    Etiqu_Page->setGeometry(94, 578, 80, 22);
    auto* titreCourant = fn_Texte(this, QStringLiteral("Carton n° :"), 200, 578, 80);
    etiqu_courant = fn_Nommé(new QLabel(this), QStringLiteral("etiqu_courant"), titreCourant->text());
    etiqu_courant->setGeometry(282, 578, 100, 22);
    etiqu_courant->setFont(gras);
    Règle_Texte(etiqu_courant, Qt::red);
    for (QLabel* l : {Etiqu_Page, etiqu_courant}) l->setFont(gras);

    setFixedSize(914, 612);

    connect(Liste_Nombre, &QListWidget::currentRowChanged, this, [this] { Prépare_Feuille(); });
    connect(Option_Clone[1], &QRadioButton::toggled, this, [this](bool choisi) {
        if (choisi) Prépare_Feuille();
    });
    connect(Option_Clone[0], &QRadioButton::toggled, this, [this](bool choisi) {
        if (choisi) Prépare_Feuille();
    });
    connect(Coche_Vertical, &QCheckBox::clicked, this, [this] { Dispose_Cases(); });
    connect(Coche_Voir, &QPushButton::toggled, this, [this](bool enfoncé) { Voir(enfoncé); });
    connect(Liste_Fichiers, &QListWidget::itemClicked, this, [this] { Charge_Fichier(); });
    connect(Btn_Sauver, &QPushButton::clicked, this, [this] { Sauve_Fichier(); });
    connect(Btn_Imprimer1, &QPushButton::clicked, this, [this] { Imprime(false); });
    connect(Btn_ImprimerTout, &QPushButton::clicked, this, [this] { Imprime(true); });

    // Opening.
    m_Cartons = G_Transfert;
    m_Premier = fn_ValeurNumérique(premier);
    m_Dernier = fn_ValeurNumérique(dernier);
    Etiq_Premier->setText(QString::number(m_Premier));
    Etiq_Dernier->setProperty("tag", m_Dernier);
    Option_Clone[1]->blockSignals(true);
    Option_Clone[1]->setChecked(true);
    Option_Clone[1]->blockSignals(false);
    Liste_Nombre->blockSignals(true);
    for (int n = 4; n <= 24; n += 2) Liste_Nombre->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    Liste_Nombre->blockSignals(false);
    Actualise_Fichiers();
    if (Liste_Fichiers->count() > 0) {
        Liste_Fichiers->setCurrentRow(0);
        Charge_Fichier();
    }
    Liste_Nombre->setCurrentRow(4);  // "12"
}

ModeDeuxColonnes Imprimer_DeuxColonnes::fn_Mode() const {
    return Option_Clone[0]->isChecked() ? ModeDeuxColonnes::MêmeTirage : ModeDeuxColonnes::MêmeCarton;
}

int Imprimer_DeuxColonnes::fn_N() const {
    const QListWidgetItem* e = Liste_Nombre->currentItem();
    return e ? e->text().toInt() : 0;
}

int Imprimer_DeuxColonnes::fn_Tirage() const { return std::max(1, fn_ValeurNumérique(Saisie_Tirage->text())); }

void Imprimer_DeuxColonnes::reject() {
    if (!m_EnCours) QDialog::reject();
}

void Imprimer_DeuxColonnes::Dispose_Cases() {
    const int n = std::max(fn_N(), 2);
    for (int s = 0; s < k_NbCasesFeuille; ++s) {
        const PlaceCase p = fn_PlaceCase(s, s < n ? n : k_NbCasesFeuille, Coche_Vertical->isChecked());
        Saisie_Ligne2[static_cast<std::size_t>(s)]->setGeometry(k_XCases + p.colonne * k_ÉcartColonnes,
                                                                k_YCases + p.ligne * k_ÉcartLignes, 330, 24);
    }
}

void Imprimer_DeuxColonnes::Prépare_Feuille() {
    const int n = fn_N();
    if (n == 0) return;
    Dispose_Cases();
    Coche_Voir->setChecked(false);
    Btn_Imprimer1->setEnabled(true);
    Btn_ImprimerTout->setEnabled(true);
    const ModeDeuxColonnes mode = fn_Mode();
    m_Plan = fn_PlanDeuxColonnes(mode, m_Premier, m_Dernier, n);
    Etiq_Dernier->setText(QString::number(m_Plan.dernier));
    Btn_ImprimerTout->setText(fn_LégendeImprimerTout(m_Plan));
    if (mode == ModeDeuxColonnes::MêmeTirage && !m_Plan.possible) {
        fn_Message(k_Titre, fn_MessagePasAssez(n), Icône::Avertissement);
        Btn_Imprimer1->setEnabled(false);
        Btn_ImprimerTout->setEnabled(false);
    }
    // A same-card range that is empty or reversed prints nothing either.
    if (mode == ModeDeuxColonnes::MêmeCarton && !m_Plan.possible) {
        Btn_Imprimer1->setEnabled(false);
        Btn_ImprimerTout->setEnabled(false);
    }
    const bool mêmeCarton = mode == ModeDeuxColonnes::MêmeCarton;
    Btn_Sauver->setVisible(mêmeCarton);
    Liste_Fichiers->setVisible(mêmeCarton);
    findChild<QLabel*>(QStringLiteral("Etiq_Fichiers"))->setVisible(mêmeCarton);
    for (int s = 0; s < k_NbCasesFeuille; ++s) {
        Saisie_Ligne2[static_cast<std::size_t>(s)]->setVisible(s < n);
        Saisie_Ligne2[static_cast<std::size_t>(s)]->setEnabled(s < n);
    }
    if (mêmeCarton) {
        Charge_Fichier();
        return;
    }
    const QString motif = fn_Ligne2MêmeTirage(fn_Maintenant().date().year());
    m_Remplit = true;
    for (int s = 0; s < k_NbCasesFeuille; ++s) {
        if (s < n) m_Textes[static_cast<std::size_t>(s)] = motif;
        Saisie_Ligne2[static_cast<std::size_t>(s)]->setText(m_Textes[static_cast<std::size_t>(s)]);
        Saisie_Ligne2[static_cast<std::size_t>(s)]->setEnabled(s == 0);
    }
    m_Remplit = false;
}

void Imprimer_DeuxColonnes::Édite_Case(int i) {
    if (m_Voir || m_Remplit) return;
    m_Textes[static_cast<std::size_t>(i)] = Saisie_Ligne2[static_cast<std::size_t>(i)]->text();
    if (fn_Mode() != ModeDeuxColonnes::MêmeTirage || i != 0) return;
    // In this mode only the first box counts: the others follow it.
    m_Remplit = true;
    for (int s = 1; s < k_NbCasesFeuille; ++s) {
        m_Textes[static_cast<std::size_t>(s)] = m_Textes[0];
        Saisie_Ligne2[static_cast<std::size_t>(s)]->setText(m_Textes[0]);
    }
    m_Remplit = false;
}

void Imprimer_DeuxColonnes::Actualise_Fichiers(const QString& àChoisir) {
    Liste_Fichiers->clear();
    Liste_Fichiers->addItems(QDir(G_CheminLigne2).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name));
    if (àChoisir.isEmpty()) return;
    const auto trouvés = Liste_Fichiers->findItems(àChoisir, Qt::MatchExactly);
    if (!trouvés.isEmpty()) Liste_Fichiers->setCurrentItem(trouvés.first());
}

void Imprimer_DeuxColonnes::Charge_Fichier() {
    Coche_Voir->setChecked(false);
    m_Textes = TextesLigne2{};
    const QList<QListWidgetItem*> choisis = Liste_Fichiers->selectedItems();
    if (!choisis.isEmpty()) {
        const QString chemin = G_CheminLigne2 + choisis.first()->text();
        if (const auto lu = fn_LisLigne2(chemin))
            m_Textes = *lu;
        else
            fn_Message(k_Titre, fn_MessageLectureImpossible(chemin), Icône::Erreur);
    }
    m_Remplit = true;
    for (int s = 0; s < k_NbCasesFeuille; ++s)
        Saisie_Ligne2[static_cast<std::size_t>(s)]->setText(m_Textes[static_cast<std::size_t>(s)]);
    m_Remplit = false;
}

void Imprimer_DeuxColonnes::Sauve_Fichier() {
    const QString nom = fn_NomNouvelleLigne2(G_CheminLigne2, fn_Maintenant().date());
    QString erreur;
    if (!fn_ÉcrisLigne2(G_CheminLigne2 + nom, m_Textes, &erreur)) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    Actualise_Fichiers(nom);
    Charge_Fichier();
}

void Imprimer_DeuxColonnes::Voir(bool enfoncé) {
    if (enfoncé == m_Voir) return;
    m_Voir = enfoncé;
    Liste_Nombre->setEnabled(!enfoncé);
    Saisie_Tirage->setEnabled(!enfoncé);
    Etiq_Modif->setVisible(enfoncé);
    const int n = fn_N();
    const ModeDeuxColonnes mode = fn_Mode();
    m_Remplit = true;
    for (int s = 0; s < n; ++s) {
        QLineEdit* b = Saisie_Ligne2[static_cast<std::size_t>(s)];
        const QString& brut = m_Textes[static_cast<std::size_t>(s)];
        b->setText(enfoncé ? fn_Ligne2Aperçu(brut, mode, s, fn_Tirage(), m_Premier) : brut);
        b->setEnabled(!enfoncé && (mode == ModeDeuxColonnes::MêmeCarton || s == 0));
    }
    m_Remplit = false;
}

TravailDeuxColonnes Imprimer_DeuxColonnes::fn_Travail(bool toutes) const {
    TravailDeuxColonnes t;
    t.mode = fn_Mode();
    t.n = fn_N();
    t.vertical = Coche_Vertical->isChecked();
    t.économie = Coche_Economie->isChecked();
    t.essai = !toutes;
    t.premier = m_Premier;
    t.dernier = m_Plan.dernier;
    t.tirage = fn_Tirage();
    t.feuilles = toutes ? m_Plan.feuilles : 1;
    t.textes = m_Textes;
    t.libellé = m_Libellé;
    t.site = k_SiteÉditeur;
    t.cartons = m_Cartons;
    t.sansLignesFautives = m_SansFautives;
    return t;
}

void Imprimer_DeuxColonnes::Imprime(bool toutes) {
    if (m_EnCours || fn_N() == 0) return;
    const TravailDeuxColonnes travail = fn_Travail(toutes);
    Imprimante& imprimante = G_Imprimante();
    imprimante.Règle_Orientation(fn_PortraitDeuxColonnes(travail.n) ? Orientation::Portrait : Orientation::Paysage);
    const DessinAperçu aperçu = [travail](Imprimante& surface) { fn_ImprimeDeuxColonnes(surface, travail, {}); };
    if (!Choisis_Imprimante(this, k_OptionsMiseEnPage, aperçu)) {
        imprimante.Règle_Orientation(Orientation::Portrait);
        return;
    }

    // Every control waits for the end of the job.
    TravailEnCours enCours(fn_ContrôlesDe(this, {Etiqu_Page, etiqu_courant}), m_EnCours, etiqu_courant, fn_TexteNuméro);
    const ParcoursCartes parcours = fn_ImprimeDeuxColonnes(
        imprimante, travail, [&](int numéro) { enCours.Avance(numéro); },
        [&](int feuille) { Etiqu_Page->setText(QString::number(feuille)); });
    enCours.MontreDernière();
    const bool terminé = fn_TermineTravail(imprimante, parcours, k_Titre);
    enCours.Termine();
    if (terminé) fn_Message(k_Titre, QStringLiteral("Impression terminée."), Icône::Information);
}
