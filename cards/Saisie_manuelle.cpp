#include "cards/Saisie_manuelle.h"

#include "cards/etapes.h"
#include "cards/lecture.h"
#include "cards/reunir.h"
#include "cards/saisie.h"
#include "common/controles.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/texte.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Saisie manuelle d'une série existante");

constexpr int k_Largeur = 820;
constexpr int k_Gauche = 60;
constexpr int k_CôtéCase = 48;

// Colours of the 16-colour palette.
const QColor k_BleuFoncé(0, 0, 128);
const QColor k_RougeFoncé(128, 0, 0);
const QColor k_MagentaFoncé(128, 0, 128);
const QColor k_Blanc(255, 255, 255);
const QColor k_CyanClair(0, 255, 255);

}  // namespace

Saisie_manuelle::Saisie_manuelle(QWidget* parent) : QDialog(parent), Bip([] { QApplication::beep(); }) {
    setObjectName(QStringLiteral("Saisie_manuelle"));
    setWindowTitle(k_Titre);
    setModal(true);

    auto étiquette = [&](const QString& nom, const QString& texte, int x, int y, int l, int h) {
        auto* e = new QLabel(texte, this);
        fn_Nommé(e, nom, texte);
        e->setWordWrap(true);
        e->setGeometry(x, y, l, h);
        return e;
    };
    auto bouton = [&](const QString& nom, const QString& texte, const QString& bulle) {
        auto* b = fn_Nommé(new QPushButton(texte, this), nom);
        b->setToolTip(bulle);
        return b;
    };

    // 1. The file: a new name, or an existing file.
    int y = 12;
    Place_Étape(this, 1, y);
    etiq[0] = étiquette(QStringLiteral("etiq_0"), QStringLiteral("Entrez le nom du fichier à créer :"), k_Gauche, y + 4,
                        230, 22);
    Saisie_Nomfic = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_Nomfic"), etiq[0]->text());
    Saisie_Nomfic->setGeometry(k_Gauche + 235, y + 2, 300, 26);
    btn_CréerFichier = bouton(QStringLiteral("btn_CréerFichier"), QStringLiteral("<- &Créer"), QString());
    btn_CréerFichier->setGeometry(k_Gauche + 545, y + 1, 100, 28);
    btn_CréerFichier->setEnabled(false);
    y += 40;
    Label1 = étiquette(QStringLiteral("Label1"), QStringLiteral("OU choisissez un fichier à modifier ou compléter :"),
                       k_Gauche, y, 420, 22);
    Liste_Fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Fichiers"), Label1->text());
    Liste_Fichiers->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste_Fichiers->setGeometry(k_Gauche, y + 24, 420, 110);

    // 2. The card number, and the numbers already in the file.
    y += 146;
    Place_Trait(this, y, k_Largeur);
    y += 12;
    Place_Étape(this, 2, y);
    etiq[1] = étiquette(QStringLiteral("etiq_1"), QStringLiteral("N° de carte :"), k_Gauche, y + 4, 100, 22);
    Saisie_NuméroCarte = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_NuméroCarte"), etiq[1]->text());
    Saisie_NuméroCarte->setMaxLength(4);
    Saisie_NuméroCarte->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), this));
    Saisie_NuméroCarte->setGeometry(k_Gauche + 105, y + 2, 70, 26);
    Saisie_NuméroCarte->setEnabled(false);
    Liste_numéros =
        fn_Nommé(new QListWidget(this), QStringLiteral("Liste_numéros"), QStringLiteral("Cartes déjà saisies"));
    Liste_numéros->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste_numéros->setGeometry(k_Largeur - 150, y, 120, 300);
    Liste_numéros->setEnabled(false);
    Label2 = étiquette(
        QStringLiteral("Label2"),
        QStringLiteral("Saisie rapide : le passage d'une case à l'autre est automatique (saisissez à chaque fois 2 "
                       "chiffres, par exemple 07 au lieu de 7). Saisissez 00 pour une case vide. La saisie se fait "
                       "colonne par colonne (unités puis dizaines, vingtaines etc.)"),
        k_Gauche, y + 36, 580, 60);
    coche_vérification = fn_Nommé(new QCheckBox(QStringLiteral("Vérifier la conformité de la saisie"), this),
                                  QStringLiteral("coche_vérification"));
    coche_vérification->setChecked(true);
    coche_vérification->setGeometry(k_Gauche, y + 100, 400, 24);

    // 3. The grid, laid out like the card: three rows of nine columns.
    auto* cadre = new QFrame(this);
    fn_Nommé(cadre, QStringLiteral("Cadre_Grille"));
    cadre->setFrameShape(QFrame::Box);
    const int xGrille = k_Gauche + 8, yGrille = y + 140;
    cadre->setGeometry(xGrille - 8, yGrille - 8, 9 * (k_CôtéCase + 4) + 12, 3 * (k_CôtéCase + 4) + 12);
    QFont grand = font();
    grand.setBold(true);
    grand.setPointSizeF(grand.pointSizeF() * 1.6);
    auto* chiffres = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), this);
    for (int k = 1; k <= k_NbCases; ++k) {
        auto* c = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_Case_%1").arg(k),
                           QStringLiteral("Case colonne %1, ligne %2").arg(fn_ColonneDeCase(k)).arg(fn_LigneDeCase(k)));
        c->setMaxLength(2);
        c->setValidator(chiffres);
        c->setAlignment(Qt::AlignCenter);
        c->setFont(grand);
        c->setGeometry(xGrille + (fn_ColonneDeCase(k) - 1) * (k_CôtéCase + 4),
                       yGrille + (fn_LigneDeCase(k) - 1) * (k_CôtéCase + 4), k_CôtéCase, k_CôtéCase);
        c->setEnabled(false);
        c->installEventFilter(this);
        Saisie_Case[static_cast<std::size_t>(k - 1)] = c;
        connect(c, &QLineEdit::textChanged, this, [this, k] { Case_Changée(k); });
        connect(c, &QLineEdit::editingFinished, this, [this, k] { Vérifie_Case(k); });
        Colore(k, k_BleuFoncé);
    }

    // 4. Saving.
    y = yGrille + 3 * (k_CôtéCase + 4) + 16;
    Place_Étape(this, 3, y);
    btn_CréerNouvelle = bouton(QStringLiteral("btn_CréerNouvelle"), QStringLiteral("&Nouvelle carte"),
                               QStringLiteral("Affiche une grille vide suite à une modification par exemple."));
    btn_CréerNouvelle->setGeometry(k_Gauche, y, 150, 32);
    btn_Enregistrer = bouton(QStringLiteral("btn_Enregistrer"), QStringLiteral("Enregistre&r"),
                             QStringLiteral("Enregistre une modification de carte"));
    btn_Enregistrer->setGeometry(k_Gauche + 160, y, 130, 32);
    btn_EnregistrerNouvelle =
        bouton(QStringLiteral("btn_EnregistrerNouvelle"), QStringLiteral("&Enregistrer puis nouvelle"),
               QStringLiteral("En mode saisie rapide, enregistre la précédente et affiche une carte vide"));
    btn_EnregistrerNouvelle->setGeometry(k_Gauche + 300, y, 220, 32);
    for (QPushButton* b : {btn_CréerNouvelle, btn_Enregistrer, btn_EnregistrerNouvelle}) b->setEnabled(false);

    // 5. Merging the files of several operators.
    y += 48;
    Place_Trait(this, y, k_Largeur);
    y += 12;
    Place_Étape(this, 4, y);
    etiq[10] = étiquette(QStringLiteral("etiq_10"),
                         QStringLiteral("Si vous vous êtes partagé le travail de saisie, vous pouvez réunir tous les "
                                        "fichiers en un seul."),
                         k_Gauche, y, 420, 40);
    Btn_Concatener =
        bouton(QStringLiteral("Btn_Concatener"), QStringLiteral("&Réunir plusieurs fichiers en un seul"), QString());
    Btn_Concatener->setGeometry(k_Gauche + 430, y + 4, 290, 32);
    setFixedSize(k_Largeur, y + 56);

    connect(Saisie_Nomfic, &QLineEdit::textChanged, this, [this](const QString& nom) {
        if (!nom.trimmed().isEmpty() && m_Chemin.isEmpty()) btn_CréerFichier->setEnabled(true);
    });
    connect(btn_CréerFichier, &QPushButton::clicked, this, [this] { Crée_Fichier(); });
    connect(Liste_Fichiers, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) { Choisis_Fichier(e); });
    connect(Liste_numéros, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) { Montre_Carte(e); });
    connect(btn_Enregistrer, &QPushButton::clicked, this, [this] { Enregistre(); });
    connect(btn_EnregistrerNouvelle, &QPushButton::clicked, this, [this] { Enregistre_PuisNouvelle(); });
    connect(btn_CréerNouvelle, &QPushButton::clicked, this, [this] { Nouvelle_Carte(); });
    connect(Btn_Concatener, &QPushButton::clicked, this, [this] { Réunis(); });

    Actualise_Liste();
}

// A cell that has the focus as the window goes reports the end of its editing: nobody listens by then.
Saisie_manuelle::~Saisie_manuelle() {
    for (QLineEdit* c : Saisie_Case) c->disconnect(this);
}

void Saisie_manuelle::Actualise_Liste() {
    Liste_Fichiers->clear();
    Liste_Fichiers->addItems(QDir(G_CheminCartons).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name));
}

bool Saisie_manuelle::eventFilter(QObject* objet, QEvent* évènement) {
    // Only digits and Backspace reach a cell; Tab still leaves it, Escape still closes the window.
    if (évènement->type() == QEvent::KeyPress && objet->objectName().startsWith(QStringLiteral("Saisie_Case_"))) {
        const auto* touche = static_cast<QKeyEvent*>(évènement);
        const int t = touche->key();
        const bool chiffre = t >= Qt::Key_0 && t <= Qt::Key_9 && !(touche->modifiers() & Qt::ControlModifier);
        if (!chiffre && t != Qt::Key_Backspace && t != Qt::Key_Tab && t != Qt::Key_Backtab && t != Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(objet, évènement);
}

void Saisie_manuelle::Colore(int k, const QColor& texte) {
    QLineEdit* c = Saisie_Case[static_cast<std::size_t>(k - 1)];
    QPalette p = c->palette();
    p.setColor(QPalette::Text, texte);
    p.setColor(QPalette::Base, c->text() == QStringLiteral("00") ? k_CyanClair : k_Blanc);
    c->setPalette(p);
}

void Saisie_manuelle::Case_Changée(int k) {
    QLineEdit* c = Saisie_Case[static_cast<std::size_t>(k - 1)];
    Colore(k, c->palette().color(QPalette::Text));
    if (m_Remplit || c->text().size() != 2) return;
    if (k < k_NbCases) {
        Saisie_Case[static_cast<std::size_t>(k)]->setFocus();
        Saisie_Case[static_cast<std::size_t>(k)]->selectAll();
    } else {
        btn_EnregistrerNouvelle->setEnabled(true);
        btn_EnregistrerNouvelle->setFocus();
    }
}

void Saisie_manuelle::Vérifie_Case(int k) {
    if (!coche_vérification->isChecked()) return;
    switch (fn_Conformité(k, fn_ValeurNumérique(Saisie_Case[static_cast<std::size_t>(k - 1)]->text()))) {
        case Conformité::NonVérifiée: return;
        case Conformité::Acceptée: Colore(k, k_BleuFoncé); return;
        case Conformité::TropHaute: Colore(k, k_RougeFoncé); break;
        case Conformité::TropBasse: Colore(k, k_MagentaFoncé); break;
    }
    if (Bip) Bip();
}

void Saisie_manuelle::Crée_Fichier() {
    const QString nom = Saisie_Nomfic->text().trimmed();
    if (nom.isEmpty()) return;
    if (!fn_NomDeFichierSimple(nom)) {
        fn_Message(k_Titre, k_MessageNomDeFichier, Icône::Avertissement);
        return;
    }
    const QString chemin = G_CheminCartons + nom + QStringLiteral(".dat");
    if (QFile::exists(chemin)) {
        if (fn_Message(k_Titre, QStringLiteral("Un fichier de même nom existe déjà, voulez vous le compléter ?"),
                       Icône::Question, Boutons::OuiNon) != Réponse::Oui) {
            fn_Message(k_Titre, QStringLiteral("Entrez un autre nom de fichier."), Icône::Information);
            return;
        }
    } else {
        QString erreur;
        if (!fn_AjouteLignes(chemin, {}, &erreur)) {
            fn_Message(k_Titre, erreur, Icône::Erreur);
            return;
        }
    }
    Actualise_Liste();
    QCoreApplication::processEvents();
    const QString nomFichier = nom + QStringLiteral(".dat");
    for (int i = 0; i < Liste_Fichiers->count(); ++i)
        if (Liste_Fichiers->item(i)->text() == nomFichier) {
            Liste_Fichiers->setCurrentRow(i);
            Choisis_Fichier(Liste_Fichiers->item(i));
            break;
        }
    btn_CréerFichier->setEnabled(false);
}

void Saisie_manuelle::charge_listeNuméros() {
    Liste_numéros->clear();
    if (const auto lignes = fn_LisFichierCartons(m_Chemin)) Liste_numéros->addItems(fn_NumérosCartes(*lignes));
}

void Saisie_manuelle::Choisis_Fichier(QListWidgetItem* élément) {
    if (!élément || !m_Chemin.isEmpty()) return;
    const QString chemin = G_CheminCartons + élément->text();
    const auto lignes = fn_LisFichierCartons(chemin);
    if (!lignes) {
        fn_Message(k_Titre, fn_MessageLectureImpossible(chemin), Icône::Erreur);
        return;
    }
    // One file per opening of the window.
    Liste_Fichiers->setEnabled(false);
    btn_CréerFichier->setEnabled(false);
    CurseurAttente attente(true);
    m_Chemin = chemin;
    Liste_numéros->clear();
    Liste_numéros->addItems(fn_NumérosCartes(*lignes));
    QStringList numéros;
    for (int i = 0; i < Liste_numéros->count(); ++i) numéros << Liste_numéros->item(i)->text();
    Saisie_NuméroCarte->setText(fn_NuméroProposé(numéros));
    Saisie_NuméroCarte->setEnabled(true);
    Liste_numéros->setEnabled(true);
    for (QLineEdit* c : Saisie_Case) c->setEnabled(true);
    btn_CréerNouvelle->setEnabled(true);
    Saisie_Case[0]->setFocus();
}

void Saisie_manuelle::Montre_Carte(QListWidgetItem* élément) {
    if (!élément || m_Chemin.isEmpty()) return;
    const QString numéro = élément->text();
    const auto lignes = fn_LisFichierCartons(m_Chemin);
    if (!lignes) {
        fn_Message(k_Titre, fn_MessageLectureImpossible(m_Chemin), Icône::Erreur);
        return;
    }
    CurseurAttente attente(true);
    Saisie_NuméroCarte->setText(numéro);
    QString ligne;
    for (const QString& l : *lignes)
        if (fn_CléLigne(l) == numéro) {
            ligne = l;
            break;
        }
    m_Remplit = true;
    for (int k = 1; k <= k_NbCases; ++k) {
        const QString cellule = fn_TexteCase(ligne, k).toString();
        Saisie_Case[static_cast<std::size_t>(k - 1)]->setText(fn_ValeurNumérique(cellule) != 0 ? cellule
                                                                                               : QStringLiteral("00"));
        Colore(k, k_BleuFoncé);
    }
    m_Remplit = false;
    Saisie_Case[0]->setFocus();
    for (QPushButton* b : {btn_EnregistrerNouvelle, btn_CréerNouvelle, btn_Enregistrer}) b->setEnabled(true);
}

bool Saisie_manuelle::Enregistre() {
    if (m_Chemin.isEmpty()) return false;
    if (Saisie_NuméroCarte->text().trimmed().isEmpty()) {
        fn_Message(k_Titre, QStringLiteral("Entrez le numéro de la carte (de 0 à 9999) avant de l'enregistrer."),
                   Icône::Avertissement);
        Saisie_NuméroCarte->setFocus();
        return false;
    }
    std::array<QString, k_NbCases> cases;
    for (std::size_t i = 0; i < cases.size(); ++i) cases[i] = Saisie_Case[i]->text();
    // A number no card can hold would be refused later, by the console and by printing.
    int fautive = 0;
    if (const QString défaut = fn_DéfautSaisie(cases, &fautive); !défaut.isEmpty()) {
        fn_Message(k_Titre, défaut, Icône::Avertissement);
        QLineEdit* c = Saisie_Case[static_cast<std::size_t>(fautive - 1)];
        c->setFocus();
        c->selectAll();
        return false;
    }
    const QString ligne = fn_LigneSaisie(Saisie_NuméroCarte->text(), cases);
    QString erreur;
    if (!Enregistre_Carte(m_Chemin, ligne, &erreur)) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return false;
    }
    // The list follows the file, so that saving the same new number again replaces its line instead of
    // adding a second card with that number; the card shown stays selected.
    const QString numéro = ligne.left(4);
    charge_listeNuméros();
    for (int i = Liste_numéros->count() - 1; i >= 0; --i)
        if (Liste_numéros->item(i)->text() == numéro) {
            Liste_numéros->setCurrentRow(i);
            break;
        }
    return true;
}

void Saisie_manuelle::Enregistre_PuisNouvelle() {
    if (!Enregistre()) return;
    Nouvelle_Carte();
}

void Saisie_manuelle::Nouvelle_Carte() {
    m_Remplit = true;
    for (int k = 1; k <= k_NbCases; ++k) {
        Saisie_Case[static_cast<std::size_t>(k - 1)]->clear();
        Colore(k, k_BleuFoncé);
    }
    m_Remplit = false;
    Liste_numéros->clearSelection();
    Liste_numéros->setCurrentRow(-1);
    QStringList numéros;
    for (int i = 0; i < Liste_numéros->count(); ++i) numéros << Liste_numéros->item(i)->text();
    Saisie_NuméroCarte->setText(fn_NuméroProposé(numéros));
    Saisie_Case[0]->setFocus();
    for (QPushButton* b : {btn_Enregistrer, btn_EnregistrerNouvelle, btn_CréerNouvelle}) b->setEnabled(false);
}

void Saisie_manuelle::Réunis() {
    reunir fenêtre(this);
    fenêtre.Fichier_Écrit = [this] { Actualise_Liste(); };
    fenêtre.exec();
}
