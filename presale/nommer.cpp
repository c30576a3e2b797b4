#include "presale/nommer.h"

#include "cards/Carton.h"
#include "cards/lecture.h"
#include "common/annonce.h"
#include "common/controles.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/lanceur.h"
#include "common/messages.h"
#include "common/texte.h"
#include "presale/Importer_Joueurs.h"
#include "presale/fenetres.h"
#include "presale/prevente.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Saisie des noms lors d'une pré-vente");
constexpr int k_Écart = 12;  // between a step marker and its controls, and between the two sides
constexpr int k_LargeurListes = 420;  // the left side: the card files, then the players
constexpr int k_LargeurDroite = 380;  // the right side: the owner file's name, then the buyer
constexpr int k_LargeurLibellé = 92;  // the labels beside the buyer's fields
constexpr int k_Espacement = 6;  // between the lines of a step
constexpr int k_AttenteAvis = 700;  // ms: a notice on the cards typed is said once the typing pauses this long

QString fn_NombreCartes(qsizetype n) {
    return n == 0   ? QStringLiteral("aucune carte")
           : n == 1 ? QStringLiteral("1 carte")
                    : QStringLiteral("%1 cartes").arg(n);
}

// Five capital letters: the only key that both files can carry.
bool fn_CléValable(const QString& clé) {
    return clé.size() == 5 && std::all_of(clé.cbegin(), clé.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

// A text box of the buyer, its text dark blue.
QLineEdit* fn_Saisie(QWidget* parent, const QString& nom, const QString& accessible) {
    auto* s = fn_Nommé(new QLineEdit(parent), nom, accessible);
    Règle_Texte(s, QColor(0, 0, 128));
    QPalette p = s->palette();
    p.setColor(QPalette::Text, QColor(0, 0, 128));
    s->setPalette(p);
    return s;
}

// A step of the buyer's side: its marker in the first column, the labels in the second, the fields in the
// third, the same widths in every step so that the fields line up from one step to the next.
QGridLayout* fn_Étape() {
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(k_Écart);
    g->setVerticalSpacing(k_Espacement);
    g->setColumnMinimumWidth(0, k_TailleMarque);
    g->setColumnMinimumWidth(1, k_LargeurLibellé);
    g->setColumnStretch(2, 1);
    return g;
}

// The lines of text a label keeps room for, whatever it shows, so that nothing below it moves.
void Réserve_Lignes(QLabel* l, int lignes) { l->setMinimumHeight(l->fontMetrics().lineSpacing() * lignes); }

}  // namespace

nommer::nommer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("nommer"));
    setWindowTitle(k_Titre);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* tout = new QVBoxLayout(this);
    tout->setSpacing(16);
    tout->addLayout(Construis_Fichier());

    // Everything else waits for the card file; its place is kept meanwhile.
    support_vente = new QWidget(this);
    fn_Nommé(support_vente, QStringLiteral("support_vente"));
    Garde_PlaceCachée(support_vente);
    support_vente->setVisible(false);
    auto* côtés = new QHBoxLayout(support_vente);
    côtés->setContentsMargins(0, 0, 0, 0);
    côtés->setSpacing(k_Écart);
    côtés->addLayout(Construis_Joueurs(support_vente));
    auto* acheteur = new QVBoxLayout;
    acheteur->setSpacing(14);
    acheteur->addLayout(Construis_Acheteur(support_vente));
    acheteur->addLayout(Construis_Cartes(support_vente));
    acheteur->addLayout(Construis_Confirmation(support_vente));
    acheteur->addLayout(Construis_Listes(support_vente));
    acheteur->addStretch();
    côtés->addLayout(acheteur);
    tout->addWidget(support_vente, 1);
    const int largeur = sizeHint().width();
    setFixedSize(largeur, std::max(sizeHint().height(), heightForWidth(largeur)));

    connect(Liste_Fichiers, &QListWidget::itemClicked, this, &nommer::Choisis_Fichier);
    Choisis_AuClavier(Liste_Fichiers, [this](QListWidgetItem* e) { Choisis_Fichier(e); });
    // Tab and the arrows only move the list's current entry, which the list names; a click or Return loads it.
    connect(Liste_joueurs, &QListWidget::itemClicked, this, &nommer::Choisis_Joueur);
    Choisis_AuClavier(Liste_joueurs, [this](QListWidgetItem* e) { Choisis_Joueur(e); });
    new EntréeAuFocus(Liste_joueurs);
    connect(Btn_NouveauJoueur, &QPushButton::clicked, this, &nommer::NouveauJoueur);
    connect(Saisie_Cartes, &QLineEdit::textChanged, this, [this] {
        // Said once the typing pauses, not at each key of a number being typed.
        Affiche_EtDis(
            etiq_avis,
            m_FichierCartons.isEmpty() ? QString() : fn_TexteAvis(fn_Avis()).replace(CRLF, QStringLiteral(" ")),
            k_AttenteAvis);
    });
    connect(Btn_AjouterJoueur, &QPushButton::clicked, this, &nommer::AjouterJoueur);
    // Return in the buyer's boxes does what the bold button promises.
    for (QLineEdit* saisie : {Saisie_nom, Saisie_rue, Saisie_CP, Saisie_Ville, Saisie_Cartes})
        connect(saisie, &QLineEdit::returnPressed, this, &nommer::AjouterJoueur);
    connect(Btn_ImporterCSV, &QPushButton::clicked, this, &nommer::ImporterCSV);
    connect(btn_vérifier, &QPushButton::clicked, this, &nommer::Vérifie);
    connect(Btn_Imprimer, &QPushButton::clicked, this, [this] { Impression(QStringLiteral("txt")); });
    connect(Btn_ImprimerCSV, &QPushButton::clicked, this, [this] { Impression(QStringLiteral("csv")); });

    // Opening: the card files of the card folder.
    Liste_Fichiers->addItems(QDir(G_CheminCartons).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name));
    m_SaisieMontrée = fn_Formulaire();
    Centre_SurÉcran(this);
}

// Steps 1 and 2: the card file, then the name of its card-owner file beside it.
QGridLayout* nommer::Construis_Fichier() {
    QLabel* marque1 = fn_MarquePrévente(this, 1);
    Etiqu[0] = fn_ÉtiquetteRepliée(this, QStringLiteral("Etiqu_0"),
                                   QStringLiteral("Sélectionnez un fichier de cartes (si vous avez retiré des "
                                                  "cartes, choisissez le fichier qui se termine par _vendus.dat)"),
                                   k_LargeurListes + k_Écart + k_TailleMarque + k_Écart + k_LargeurDroite);
    Liste_Fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Fichiers"), Etiqu[0]->text());
    Liste_Fichiers->setFixedSize(k_LargeurListes, 110);
    QLabel* marque2 = fn_MarquePrévente(this, 2);
    Etiqu[2] = fn_ÉtiquetteRepliée(
        this, QStringLiteral("Etiqu_2"),
        QStringLiteral("Le fichier d'association entre noms et cartes sera enregistré sous le nom :"), k_LargeurDroite);
    Saisie_nomfic = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_nomfic"), Etiqu[2]->text());
    Saisie_nomfic->setReadOnly(true);
    etiq_chargé = fn_ÉtiquetteAvis(this, QStringLiteral("etiq_chargé"), QStringLiteral("Fichier de cartes"));
    etiq_chargé->setFixedWidth(k_LargeurDroite);
    Règle_Texte(etiq_chargé, QColor(0, 112, 0));

    auto* nom = new QVBoxLayout;
    nom->setSpacing(k_Espacement);
    nom->addWidget(Etiqu[2]);
    nom->addWidget(Saisie_nomfic);
    nom->addWidget(etiq_chargé);
    nom->addStretch();
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(k_Écart);
    g->setVerticalSpacing(k_Espacement);
    g->addWidget(marque1, 0, 0, Qt::AlignTop);
    g->addWidget(Etiqu[0], 0, 1, 1, 3, Qt::AlignVCenter);
    g->addWidget(Liste_Fichiers, 1, 1);
    g->addWidget(marque2, 1, 2, Qt::AlignTop);
    g->addLayout(nom, 1, 3);
    return g;
}

// Step 3: the players, with the import of a list beside its marker.
QGridLayout* nommer::Construis_Joueurs(QWidget* s) {
    QLabel* marque = fn_MarquePrévente(s, 3);
    Btn_ImporterCSV = fn_BoutonSansDéfaut(s, QStringLiteral("Btn_ImporterCSV"),
                                          QStringLiteral("&Importer une liste de joueurs (CSV)"));
    Btn_ImporterCSV->setFixedSize(260, 30);
    Liste_joueurs = fn_Nommé(new QListWidget(s), QStringLiteral("Liste_joueurs"), QStringLiteral("Liste des joueurs"));
    Liste_joueurs->setFixedWidth(k_LargeurListes);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(k_Écart);
    g->setVerticalSpacing(k_Espacement);
    g->addWidget(marque, 0, 0, Qt::AlignVCenter);
    g->addWidget(Btn_ImporterCSV, 0, 1, Qt::AlignLeft);
    g->addWidget(Liste_joueurs, 1, 1);
    g->setRowStretch(1, 1);
    return g;
}

// Step 4: a player chosen in the list or created, and the player's name and address.
QGridLayout* nommer::Construis_Acheteur(QWidget* s) {
    Etiqu[7] = fn_ÉtiquetteRepliée(s, QStringLiteral("Etiqu_7"),
                                   QStringLiteral("Choisissez un joueur dans la liste ..."), k_LargeurDroite);
    QLabel* marque = fn_MarquePrévente(s, 4);
    Etiqu[8] = fn_Étiquette(s, QStringLiteral("Etiqu_8"), QStringLiteral("...ou créez-le"));
    Btn_NouveauJoueur = fn_BoutonSansDéfaut(s, QStringLiteral("Btn_NouveauJoueur"), QStringLiteral("&Nouveau Joueur"));
    Btn_NouveauJoueur->setFixedSize(160, 30);
    // The key of a player chosen in the list; a new player's key is drawn at random and not shown.
    etiq_clé = fn_Étiquette(s, QStringLiteral("etiq_clé"), QString(), QStringLiteral("Clé du joueur"));
    Règle_Texte(etiq_clé, QColor(128, 128, 128));
    etiq_clé->setVisible(false);
    auto* libelléNom = fn_Étiquette(s, QStringLiteral("Etiq_Nom"), QStringLiteral("Nom"));
    Saisie_nom = fn_Saisie(s, QStringLiteral("Saisie_nom"), QStringLiteral("Nom"));
    auto* libelléRue = fn_Étiquette(s, QStringLiteral("Etiq_Rue"), QStringLiteral("Rue"));
    Saisie_rue = fn_Saisie(s, QStringLiteral("Saisie_rue"), QStringLiteral("Rue"));
    auto* libelléVille = fn_Étiquette(s, QStringLiteral("Etiq_CPVille"), QStringLiteral("CP et Ville"));
    Saisie_CP = fn_Saisie(s, QStringLiteral("Saisie_CP"), QStringLiteral("CP"));
    Saisie_CP->setFixedWidth(70);
    Saisie_Ville = fn_Saisie(s, QStringLiteral("Saisie_Ville"), QStringLiteral("Ville"));

    auto* ville = new QHBoxLayout;
    ville->setSpacing(k_Espacement);
    ville->addWidget(Saisie_CP);
    ville->addWidget(Saisie_Ville, 1);
    QGridLayout* g = fn_Étape();
    g->addWidget(Etiqu[7], 0, 1, 1, 2);
    g->addWidget(marque, 1, 0);
    QHBoxLayout* création = fn_Rangée({Etiqu[8], Btn_NouveauJoueur, etiq_clé});
    création->setSpacing(k_Espacement);
    g->addLayout(création, 1, 1, 1, 2);
    g->addWidget(libelléNom, 2, 1);
    g->addWidget(Saisie_nom, 2, 2);
    g->addWidget(libelléRue, 3, 1);
    g->addWidget(Saisie_rue, 3, 2);
    g->addWidget(libelléVille, 4, 1);
    g->addLayout(ville, 4, 2);
    return g;
}

// Step 5: the cards bought, and under them what the card file says of them.
QGridLayout* nommer::Construis_Cartes(QWidget* s) {
    QLabel* marque = fn_MarquePrévente(s, 5);
    Etiqu[6] = fn_ÉtiquetteRepliée(
        s, QStringLiteral("Etiqu_6"),
        QStringLiteral("Saisissez les cartes achetées. Utilisez espaces et tirets ex : 154  1022  1145-1149"),
        k_LargeurDroite);
    auto* libellé = fn_ÉtiquetteRepliée(s, QStringLiteral("Etiq_Cartes"), QStringLiteral("N° des cartes achetées"),
                                        k_LargeurLibellé);
    Saisie_Cartes = fn_Saisie(s, QStringLiteral("Saisie_Cartes"), QStringLiteral("N° des cartes achetées"));
    etiq_avis = fn_ÉtiquetteAvis(s, QStringLiteral("etiq_avis"), QStringLiteral("Avis sur les cartes"));
    etiq_avis->setFixedWidth(k_LargeurDroite);
    Règle_Texte(etiq_avis, QColor(176, 0, 0));
    // Room for a notice on a few cards of each kind; the question asked on confirming gives it whole.
    Réserve_Lignes(etiq_avis, 4);
    etiq_avis->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QGridLayout* g = fn_Étape();
    g->addWidget(marque, 0, 0);
    g->addWidget(Etiqu[6], 0, 1, 1, 2);
    g->addWidget(libellé, 1, 1);
    g->addWidget(Saisie_Cartes, 1, 2);
    g->addWidget(etiq_avis, 2, 1, 1, 2);
    return g;
}

// Step 6: the confirmation, and under it what the last one recorded.
QGridLayout* nommer::Construis_Confirmation(QWidget* s) {
    QLabel* marque = fn_MarquePrévente(s, 6);
    Etiqu[9] = fn_Étiquette(s, QStringLiteral("Etiqu_9"), QStringLiteral("Confirmez l'ajout ou la modification."));
    Btn_AjouterJoueur =
        fn_BoutonSansDéfaut(s, QStringLiteral("Btn_AjouterJoueur"), QStringLiteral("&Ajouter/Modifier"));
    Btn_AjouterJoueur->setFixedSize(170, 34);
    QFont gras = Btn_AjouterJoueur->font();
    gras.setBold(true);
    Btn_AjouterJoueur->setFont(gras);
    etiq_enregistré = fn_ÉtiquetteAvis(s, QStringLiteral("etiq_enregistré"), QStringLiteral("Dernier enregistrement"));
    etiq_enregistré->setFixedWidth(k_LargeurDroite);
    Règle_Texte(etiq_enregistré, QColor(0, 112, 0));
    Réserve_Lignes(etiq_enregistré, 1);

    auto* confirmation = new QHBoxLayout;
    confirmation->addWidget(Etiqu[9]);
    confirmation->addStretch();
    confirmation->addWidget(Btn_AjouterJoueur);
    QGridLayout* g = fn_Étape();
    g->addWidget(marque, 0, 0);
    g->addLayout(confirmation, 0, 1, 1, 2);
    g->addWidget(etiq_enregistré, 1, 1, 1, 2);
    return g;
}

// The coherence check and the lists of purchases, under the steps.
QVBoxLayout* nommer::Construis_Listes(QWidget* s) {
    btn_vérifier =
        fn_BoutonSansDéfaut(s, QStringLiteral("btn_vérifier"), QStringLiteral("Vérifier la co&hérence"),
                            QStringLiteral(" Vérifie que les numéros saisis correspondent à des cartes "
                                           "existants et qu'un même carton n'est pas attribué à deux joueurs. "));
    Btn_Imprimer =
        fn_BoutonSansDéfaut(s, QStringLiteral("Btn_Imprimer"), QStringLiteral("&Voir/Imprimer la liste (txt)"),
                            QStringLiteral(" Affiche et imprime la liste des cartes achetées"));
    Btn_ImprimerCSV =
        fn_BoutonSansDéfaut(s, QStringLiteral("Btn_ImprimerCSV"), QStringLiteral("&Voir/Imprimer la liste (csv)"),
                            QStringLiteral(" Affiche et imprime la liste des cartes achetées au format tableur"));
    for (QPushButton* b : {btn_vérifier, Btn_Imprimer, Btn_ImprimerCSV}) b->setMinimumHeight(30);

    auto* listes = new QHBoxLayout;
    listes->setSpacing(8);
    listes->addWidget(Btn_Imprimer);
    listes->addWidget(Btn_ImprimerCSV);
    // No marker: the buttons start in line with the controls of the steps above.
    auto* v = new QVBoxLayout;
    v->setContentsMargins(k_TailleMarque + k_Écart, 0, 0, 0);
    v->setSpacing(k_Espacement);
    v->addWidget(btn_vérifier);
    v->addLayout(listes);
    return v;
}

void nommer::Choisis_Fichier(QListWidgetItem* élément) {
    if (!élément || !Liste_Fichiers->isEnabled()) return;
    const QString nom = élément->text();
    const QString chemin = G_CheminCartons + nom;
    const auto lignes = fn_LisFichierCartons(chemin);
    if (!lignes) {
        fn_Message(k_Titre, fn_MessageLectureImpossible(chemin), Icône::Erreur);
        return;
    }
    Registre registre;
    registre.charge_joueurs();
    QString erreur = registre.fn_ErreurLecture();
    if (erreur.isEmpty()) {
        registre.charge_cartes(chemin);
        erreur = registre.fn_ErreurLecture();
    }
    if (!erreur.isEmpty()) {
        // Working on without the file would replace it with what the window holds: nothing.
        fn_Message(k_Titre, erreur + CRLF + QStringLiteral("La saisie de la pré-vente n'est pas possible."),
                   Icône::Erreur);
        return;
    }
    // A damaged owner file is read cut: the next confirmation writes it back as it was read.
    if (!registre.fn_Avertissement().isEmpty())
        fn_Message(k_Titre,
                   registre.fn_Avertissement() + CRLF +
                       QStringLiteral("Le prochain enregistrement d'un acheteur réécrira ce fichier tel qu'il a été "
                                      "lu."),
                   Icône::Avertissement);
    m_FichierCartons = chemin;
    m_Registre = std::move(registre);
    m_Cartons = fn_NumérosCartes(*lignes);
    m_NumérosFichier = QSet<QString>(m_Cartons.cbegin(), m_Cartons.cend());
    Saisie_nomfic->setText(QFileInfo(fn_FichierPropriétaires(chemin)).fileName());
    Liste_Fichiers->setEnabled(false);
    support_vente->setVisible(true);
    Remplis_ListeJoueurs();
    Vide_Saisie();
    Saisie_nom->setFocus();
    Affiche_EtDis(etiq_chargé, nom + QStringLiteral(" chargé, ") + fn_NombreCartes(m_Cartons.size()));
}

void nommer::Remplis_ListeJoueurs() {
    const QSignalBlocker bloque(Liste_joueurs);
    Liste_joueurs->clear();
    // Each buyer with the number of cards of this file: one pass over the owner lines.
    QHash<QString, qsizetype> nbCartes;
    for (const QString& vente : m_Registre.fn_Propriétaires()) {
        const Vente v = fn_LisVente(vente);
        nbCartes[v.clé] += v.cartes.size();
    }
    for (const QString& ligne : m_Registre.fn_Joueurs()) {
        const qsizetype n = nbCartes.value(fn_LisJoueur(ligne).clé);
        QString texte = fn_TexteJoueur(ligne);
        if (n > 0) texte += QStringLiteral("  –  ") + fn_NombreCartes(n);
        auto* e = new QListWidgetItem(texte, Liste_joueurs);
        e->setData(Qt::UserRole, ligne);
    }
}

void nommer::Choisis_Joueur(QListWidgetItem* élément) {
    if (!élément) return;
    const QString ligne = élément->data(Qt::UserRole).toString();
    if (!fn_SaisieRemplaçable(QStringLiteral("d'afficher « ") + fn_LisJoueur(ligne).nom.trimmed() +
                              QStringLiteral(" »")))
        return;
    // A record made meanwhile fills the list again, with this player's line as it now is.
    QListWidgetItem* entrée = fn_EntréeDe(ligne);
    if (!entrée) return;
    Liste_joueurs->setCurrentItem(entrée);
    Montre_Joueur(entrée->data(Qt::UserRole).toString());
    Saisie_nom->setFocus();
}

void nommer::Montre_Joueur(const QString& ligne) {
    const Joueur j = fn_LisJoueur(ligne);
    Saisie_nom->setText(j.nom);
    Saisie_rue->setText(j.rue);
    Saisie_CP->setText(j.cp);
    Saisie_Ville->setText(j.ville);
    Saisie_Cartes->clear();
    if (!fn_CléValable(j.clé)) {
        // A line damaged by hand, without a key of its own: the player is recorded under a new key and
        // the damaged line stays, for the coherence report to name.
        Montre_Clé(m_Registre.fn_définisClé(), false);
    } else {
        Montre_Clé(j.clé, true);
        // The cards read back as ranges: a long run of numbers is read at a glance.
        for (const QString& vente : m_Registre.fn_Propriétaires())
            if (vente.left(5) == j.clé) {
                Saisie_Cartes->setText(fn_TexteCartes(fn_LisVente(vente).cartes));
                break;
            }
    }
    m_LigneMontrée = ligne;
    m_SaisieMontrée = fn_Formulaire();
}

QStringList nommer::fn_Formulaire() const {
    return {Saisie_nom->text(), Saisie_rue->text(), Saisie_CP->text(), Saisie_Ville->text(), Saisie_Cartes->text()};
}

// The list's entry of a player line, or of the same key when the line has changed since; none otherwise.
QListWidgetItem* nommer::fn_EntréeDe(const QString& ligne) const {
    if (ligne.isEmpty()) return nullptr;
    const QString clé = fn_LisJoueur(ligne).clé;
    QListWidgetItem* mêmeClé = nullptr;
    for (int i = 0; i < Liste_joueurs->count(); ++i) {
        QListWidgetItem* e = Liste_joueurs->item(i);
        const QString l = e->data(Qt::UserRole).toString();
        if (l == ligne) return e;
        if (!mêmeClé && fn_CléValable(clé) && fn_LisJoueur(l).clé == clé) mêmeClé = e;
    }
    return mêmeClé;
}

// Whether the form may be replaced (`suite` says by what): at once when it holds nothing unsaved, otherwise
// after a question whose default, Annuler, keeps the entry, and the list back on the entry it shows.
bool nommer::fn_SaisieRemplaçable(const QString& suite) {
    if (fn_Formulaire() == m_SaisieMontrée) return true;
    const QString nom = Saisie_nom->text().trimmed();
    const Réponse r = fn_Choix(
        this, k_Titre,
        (nom.isEmpty() ? QStringLiteral("La saisie en cours n'est pas enregistrée.")
                       : QStringLiteral("La saisie de « ") + nom + QStringLiteral(" » n'est pas enregistrée.")) +
            CRLF + QStringLiteral("Voulez-vous l'enregistrer avant ") + suite + QStringLiteral(" ?"),
        Icône::Question, Boutons::OuiNonAnnuler, Réponse::Annuler,
        {QStringLiteral("&Enregistrer"), QStringLiteral("&Ne pas enregistrer"), QStringLiteral("Annuler")});
    // Recorded only when the confirmation went through: refused or failed, the entry stays.
    if (r == Réponse::Oui && fn_LigneBlanche(Saisie_nom->text()))
        fn_Message(k_Titre, QStringLiteral("Saisissez le nom de l'acheteur avant de l'enregistrer."),
                   Icône::Avertissement);
    else if (r == Réponse::Oui)
        AjouterJoueur();
    if (r == Réponse::Non || (r == Réponse::Oui && fn_Formulaire() == m_SaisieMontrée)) return true;
    Liste_joueurs->setCurrentItem(fn_EntréeDe(m_LigneMontrée));
    if (!Liste_joueurs->currentItem()) Liste_joueurs->clearSelection();
    return false;
}

void nommer::Montre_Clé(const QString& clé, bool choisie) {
    Affiche(etiq_clé, clé);
    etiq_clé->setVisible(choisie);
    m_CléChoisie = choisie;
}

AvisCartes nommer::fn_Avis() const {
    const QString clé = etiq_clé->text();
    return fn_AvisCartes(m_Registre, m_NumérosFichier,
                         fn_LisVente(m_Registre.fn_clarifie(Saisie_Cartes->text(), clé).ligne).cartes, clé);
}

void nommer::NouveauJoueur() {
    if (fn_SaisieRemplaçable(QStringLiteral("de créer un nouveau joueur"))) Vide_Saisie();
}

void nommer::Vide_Saisie() {
    Montre_Clé(m_Registre.fn_définisClé(), false);
    for (QLineEdit* s : {Saisie_nom, Saisie_rue, Saisie_CP, Saisie_Ville, Saisie_Cartes}) s->clear();
    m_LigneMontrée.clear();
    m_SaisieMontrée = fn_Formulaire();
    Liste_joueurs->setCurrentItem(nullptr);
    Liste_joueurs->clearSelection();
}

void nommer::AjouterJoueur() {
    if (m_FichierCartons.isEmpty() || fn_LigneBlanche(Saisie_nom->text())) return;
    // A character that the player file's encoding cannot hold is refused (a file read as UTF-8 holds all).
    const QString saisi = Saisie_nom->text() + Saisie_rue->text() + Saisie_CP->text() + Saisie_Ville->text();
    const QString hors = fn_FichierPeutTenir(fn_FichierJoueurs(), saisi) ? QString() : fn_HorsAnsi(saisi);
    if (!hors.isEmpty()) {
        fn_Message(k_Titre,
                   QStringLiteral("Le fichier des joueurs ne peut pas enregistrer ces caractères : ") + hors + CRLF +
                       QStringLiteral("Remplacez-les (par exemple par la lettre sans accent) avant de confirmer."),
                   Icône::Avertissement);
        return;
    }
    const QString clé = etiq_clé->text();
    const QString ligneJoueur =
        fn_LigneJoueur({Saisie_nom->text(), Saisie_rue->text(), Saisie_CP->text(), Saisie_Ville->text(), clé});
    QString ligneVente;
    qsizetype nbCartes = 0;
    if (!fn_LigneBlanche(Saisie_Cartes->text())) {
        const Registre::Clarifié c = m_Registre.fn_clarifie(Saisie_Cartes->text(), clé);
        if (c.tronqué) fn_Message(k_Titre, Registre::fn_MessageTronqué(), Icône::Avertissement);
        const Vente vente = fn_LisVente(c.ligne);
        // A card the file does not hold (removed as unsold) or that another buyer owns is told now; the
        // organiser may still record it, and the coherence check will name it.
        const AvisCartes avis = fn_AvisCartes(m_Registre, m_NumérosFichier, vente.cartes, clé);
        if (!avis.fn_Vide() &&
            fn_Question(this, k_Titre,
                        fn_TexteAvis(avis) + CRLF + QStringLiteral("Voulez-vous enregistrer cet achat quand même ?"),
                        Icône::Question, Boutons::OuiNon, Réponse::Non) != Réponse::Oui)
            return;
        ligneVente = c.ligne;
        nbCartes = vente.cartes.size();
    }
    QString erreur;
    if (!fn_EnregistreAcheteur(m_Registre, m_FichierCartons, clé, ligneJoueur, ligneVente, &erreur)) {
        // Files changed by another program and kept as it left them are read again. The entry stays in
        // the boxes, to be confirmed again.
        if (fn_ModifiéAilleurs(fn_FichierJoueurs()) || fn_ModifiéAilleurs(fn_FichierPropriétaires(m_FichierCartons))) {
            Registre relu;
            relu.charge_joueurs();
            bool lu = relu.fn_ErreurLecture().isEmpty();
            if (lu) {
                relu.charge_cartes(m_FichierCartons);
                lu = relu.fn_ErreurLecture().isEmpty();
            }
            if (lu) {
                m_Registre = std::move(relu);
                Remplis_ListeJoueurs();
                if (!m_CléChoisie) etiq_clé->setText(m_Registre.fn_définisClé());
                erreur += CRLF + QStringLiteral(
                                     "Les fichiers ont été relus avec les modifications de l'autre "
                                     "programme : confirmez l'acheteur à nouveau.");
            }
        }
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    const QString nom = Saisie_nom->text().trimmed();
    Remplis_ListeJoueurs();
    Vide_Saisie();
    Affiche_EtDis(etiq_enregistré,
                  QStringLiteral("Enregistré : ") + nom + QStringLiteral(" — ") + fn_NombreCartes(nbCartes));
}

void nommer::ImporterCSV() {
    {
        Importer_Joueurs fenêtre(this);
        fenêtre.exec();
    }
    m_Registre.charge_joueurs();
    if (!m_Registre.fn_ErreurLecture().isEmpty()) fn_Message(k_Titre, m_Registre.fn_ErreurLecture(), Icône::Erreur);
    Remplis_ListeJoueurs();
    // A key drawn for a new player before the import may have been given to an imported one since.
    if (!m_CléChoisie) Montre_Clé(m_Registre.fn_définisClé(), false);
}

void nommer::Vérifie() {
    const QStringList entrées = fn_RapportCohérence(m_Registre, m_Cartons);
    if (entrées.isEmpty()) {
        fn_Message(k_Titre, QStringLiteral("La cohérence semble correcte."), Icône::Information);
        return;
    }
    const QString chemin = G_CheminTemp + k_FichierRapport;
    QString erreur;
    if (!fn_ÉcrisLignes(chemin, fn_LignesRapport(fn_Maintenant(), Saisie_nomfic->text(), entrées), &erreur)) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    Montre_FichierProduit(chemin, k_Titre, Présentation::Texte);
}

void nommer::Impression(const QString& type) {
    const QStringList entrées = fn_ListeAchats(m_Registre);
    if (entrées.isEmpty()) {
        fn_Message(k_Titre, QStringLiteral("Rien à imprimer !"), Icône::Information);
        return;
    }
    const bool csv = type == QStringLiteral("csv");
    fn_Message(
        k_Titre,
        csv ? QStringLiteral("Lors de l'import dans le tableur choisissez 'Texte délimité par des tabulations'. "
                             "Sauvez ensuite le fichier sous un nom différent si vous souhaitez le conserver "
                             "car il sera écrasé lors de la prochaine création.")
            : QStringLiteral("La liste va s'afficher : vous pourrez l'imprimer ou l'ouvrir dans un autre "
                             "programme. Elle sera remplacée à la prochaine création : pour la garder, ouvrez-la "
                             "dans un autre programme et enregistrez-la sous un autre nom."),
        Icône::Avertissement);
    const QString chemin = G_CheminTemp + (csv ? k_FichierAchatsCsv : k_FichierAchatsTxt);
    QString erreur;
    if (!fn_ÉcrisLignes(chemin, fn_LignesAchats(entrées), &erreur)) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    Montre_FichierProduit(chemin, k_Titre);
}
