#include "presale/nommer.h"

#include "cards/Carton.h"
#include "cards/lecture.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

const QString k_Titre = QStringLiteral("Quinola - Saisie des noms lors d'une pré-vente");
constexpr int k_Largeur = 960;
constexpr int k_Hauteur = 700;
constexpr int k_Gauche = 60;

QString fn_NombreCartes(qsizetype n) {
    return n == 0   ? QStringLiteral("aucune carte")
           : n == 1 ? QStringLiteral("1 carte")
                    : QStringLiteral("%1 cartes").arg(n);
}

// Five capital letters: the only key that both files can carry.
bool fn_CléValable(const QString& clé) {
    return clé.size() == 5 && std::all_of(clé.cbegin(), clé.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

}  // namespace

nommer::nommer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("nommer"));
    setWindowTitle(k_Titre);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto étiquette = [&](QWidget* parent, int i, const QString& texte, int x, int y, int l, int h) {
        Etiqu[i] = fn_Étiquette(parent, QStringLiteral("Etiqu_%1").arg(i), texte, x, y, l, h);
    };
    auto bouton = [&](QWidget* parent, const QString& nom, const QString& texte, const QString& bulle = {}) {
        auto* b = fn_Nommé(new QPushButton(texte, parent), nom);
        if (!bulle.isEmpty()) b->setToolTip(bulle);
        b->setAutoDefault(false);
        return b;
    };
    auto saisie = [&](QWidget* parent, const QString& nom, const QString& accessible) {
        auto* s = fn_Nommé(new QLineEdit(parent), nom, accessible);
        Règle_Texte(s, QColor(0, 0, 128));
        QPalette p = s->palette();
        p.setColor(QPalette::Text, QColor(0, 0, 128));
        s->setPalette(p);
        return s;
    };

    // 1. The card file, 2. the name of its card-owner file.
    fn_MarqueÉtape(this, 1, 14, 10);
    étiquette(this, 0,
              QStringLiteral("Sélectionnez un fichier de cartons (si vous avez retiré des cartes, choisissez le "
                             "fichier qui se termine par _vendus.dat)"),
              k_Gauche, 10, 860, 22);
    Liste_Fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_Fichiers"), Etiqu[0]->text());
    Liste_Fichiers->setGeometry(k_Gauche, 36, 420, 110);
    fn_MarqueÉtape(this, 2, 500, 60);
    étiquette(this, 2, QStringLiteral("Le fichier d'association entre noms et cartons sera enregistré sous le nom :"),
              540, 40, 380, 40);
    Saisie_nomfic = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_nomfic"), Etiqu[2]->text());
    Saisie_nomfic->setReadOnly(true);
    Saisie_nomfic->setGeometry(540, 86, 380, 26);

    // Everything else waits for the card file.
    support_vente = new QWidget(this);
    fn_Nommé(support_vente, QStringLiteral("support_vente"));
    support_vente->setGeometry(0, 160, k_Largeur, k_Hauteur - 160);
    support_vente->setVisible(false);
    QWidget* s = support_vente;

    // 3. The players.
    fn_MarqueÉtape(s, 3, 14, 0);
    Btn_ImporterCSV = bouton(s, QStringLiteral("Btn_ImporterCSV"), QStringLiteral("&Importer liste en fichier CSV"));
    Btn_ImporterCSV->setGeometry(k_Gauche, 4, 260, 30);
    Liste_joueurs = fn_Nommé(new QListWidget(s), QStringLiteral("Liste_joueurs"), QStringLiteral("Liste des joueurs"));
    Liste_joueurs->setGeometry(k_Gauche, 40, 420, 380);

    // 4. Choose or create a player.
    const int x = 540;
    étiquette(s, 7, QStringLiteral("Choisissez un joueur dans la liste ..."), x, 4, 300, 22);
    fn_MarqueÉtape(s, 4, 500, 30);
    étiquette(s, 8, QStringLiteral("...ou créez-le"), x, 36, 110, 22);
    Btn_NouveauJoueur = bouton(s, QStringLiteral("Btn_NouveauJoueur"), QStringLiteral("&Nouveau Joueur"));
    Btn_NouveauJoueur->setGeometry(x + 110, 32, 160, 30);
    // The key of a player chosen in the list; a new player's key is drawn at random and not shown.
    etiq_clé = new QLabel(s);
    fn_Nommé(etiq_clé, QStringLiteral("etiq_clé"), QStringLiteral("Clé du joueur"));
    Règle_Texte(etiq_clé, QColor(128, 128, 128));
    etiq_clé->setGeometry(x + 290, 36, 90, 22);
    etiq_clé->setVisible(false);

    auto libellé = [&](const QString& nom, const QString& texte, int y) {
        fn_Étiquette(s, nom, texte, x, y + 3, 80, 22);
    };
    libellé(QStringLiteral("Etiq_Nom"), QStringLiteral("Nom"), 76);
    Saisie_nom = saisie(s, QStringLiteral("Saisie_nom"), QStringLiteral("Nom"));
    Saisie_nom->setGeometry(x + 90, 76, 290, 26);
    libellé(QStringLiteral("Etiq_Rue"), QStringLiteral("Rue"), 108);
    Saisie_rue = saisie(s, QStringLiteral("Saisie_rue"), QStringLiteral("Rue"));
    Saisie_rue->setGeometry(x + 90, 108, 290, 26);
    libellé(QStringLiteral("Etiq_CPVille"), QStringLiteral("CP et Ville"), 140);
    Saisie_CP = saisie(s, QStringLiteral("Saisie_CP"), QStringLiteral("CP"));
    Saisie_CP->setGeometry(x + 90, 140, 70, 26);
    Saisie_Ville = saisie(s, QStringLiteral("Saisie_Ville"), QStringLiteral("Ville"));
    Saisie_Ville->setGeometry(x + 166, 140, 214, 26);

    // 5. The cards bought.
    fn_MarqueÉtape(s, 5, 500, 186);
    étiquette(s, 6,
              QStringLiteral("Saisissez les cartons achetés. Utilisez espaces et tirets ex : 154  1022  1145-1149"), x,
              180, 380, 40);
    fn_Étiquette(s, QStringLiteral("Etiq_Cartes"), QStringLiteral("N° des cartons achetés"), x, 228, 90, 40);
    Saisie_Cartes = saisie(s, QStringLiteral("Saisie_Cartes"), QStringLiteral("N° des cartons achetés"));
    Saisie_Cartes->setGeometry(x + 90, 232, 290, 26);
    etiq_avis = fn_Étiquette(s, QStringLiteral("etiq_avis"), QString(), x, 260, 380, 22);
    fn_Nommé(etiq_avis, QStringLiteral("etiq_avis"), QStringLiteral("Avis sur les cartons"));
    Règle_Texte(etiq_avis, QColor(176, 0, 0));

    // 6. Confirm.
    fn_MarqueÉtape(s, 6, 500, 282);
    étiquette(s, 9, QStringLiteral("Confirmez l'ajout ou la modif."), x, 290, 200, 22);
    Btn_AjouterJoueur = bouton(s, QStringLiteral("Btn_AjouterJoueur"), QStringLiteral("&Ajouter/Modifier"));
    Btn_AjouterJoueur->setGeometry(x + 210, 284, 170, 34);
    QFont gras = Btn_AjouterJoueur->font();
    gras.setBold(true);
    Btn_AjouterJoueur->setFont(gras);
    etiq_enregistré = fn_Étiquette(s, QStringLiteral("etiq_enregistré"), QString(), x, 322, 380, 22);
    fn_Nommé(etiq_enregistré, QStringLiteral("etiq_enregistré"), QStringLiteral("Dernier enregistrement"));
    Règle_Texte(etiq_enregistré, QColor(0, 112, 0));

    // The checks and lists.
    btn_vérifier = bouton(s, QStringLiteral("btn_vérifier"), QStringLiteral("Vérifier la co&hérence"),
                          QStringLiteral(" Vérifie que les numéros saisis correspondent à des cartons existants et "
                                         "qu'un même carton n'est pas attribué à deux joueurs. "));
    btn_vérifier->setGeometry(x, 350, 380, 30);
    Btn_Imprimer = bouton(s, QStringLiteral("Btn_Imprimer"), QStringLiteral("&Voir/Imprimer la liste (txt)"),
                          QStringLiteral(" Affiche et imprime la liste des cartons achetés"));
    Btn_Imprimer->setGeometry(x, 388, 186, 30);
    Btn_ImprimerCSV = bouton(s, QStringLiteral("Btn_ImprimerCSV"), QStringLiteral("&Voir/Imprimer la liste (csv)"),
                             QStringLiteral(" Affiche et imprime la liste des cartons achetés au format tableur"));
    Btn_ImprimerCSV->setGeometry(x + 194, 388, 186, 30);

    setFixedSize(k_Largeur, 160 + 440);

    connect(Liste_Fichiers, &QListWidget::itemClicked, this, &nommer::Choisis_Fichier);
    connect(Liste_Fichiers, &QListWidget::itemActivated, this, &nommer::Choisis_Fichier);
    connect(Liste_joueurs, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* élément) { Choisis_Joueur(élément); });
    connect(Btn_NouveauJoueur, &QPushButton::clicked, this, &nommer::NouveauJoueur);
    connect(Saisie_Cartes, &QLineEdit::textChanged, this, [this] {
        Affiche(etiq_avis,
                m_FichierCartons.isEmpty() ? QString() : fn_TexteAvis(fn_Avis()).replace(CRLF, QStringLiteral(" ")));
    });
    connect(Btn_AjouterJoueur, &QPushButton::clicked, this, &nommer::AjouterJoueur);
    connect(Btn_ImporterCSV, &QPushButton::clicked, this, &nommer::ImporterCSV);
    connect(btn_vérifier, &QPushButton::clicked, this, &nommer::Vérifie);
    connect(Btn_Imprimer, &QPushButton::clicked, this, [this] { Impression(QStringLiteral("txt")); });
    connect(Btn_ImprimerCSV, &QPushButton::clicked, this, [this] { Impression(QStringLiteral("csv")); });

    // Opening: the card files of the card folder.
    Liste_Fichiers->addItems(QDir(G_CheminCartons).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name));
    if (const QScreen* écran = QApplication::primaryScreen())
        move(écran->availableGeometry().center() - rect().center());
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
    NouveauJoueur();
    Saisie_nom->setFocus();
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
        return;
    }
    Montre_Clé(j.clé, true);
    // The cards read back as ranges: a long run of numbers is read at a glance.
    for (const QString& vente : m_Registre.fn_Propriétaires())
        if (vente.left(5) == j.clé) {
            Saisie_Cartes->setText(fn_TexteCartes(fn_LisVente(vente).cartes));
            break;
        }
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
    Montre_Clé(m_Registre.fn_définisClé(), false);
    for (QLineEdit* s : {Saisie_nom, Saisie_rue, Saisie_CP, Saisie_Ville, Saisie_Cartes}) s->clear();
    const QSignalBlocker bloque(Liste_joueurs);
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
            fn_Message(k_Titre,
                       fn_TexteAvis(avis) + CRLF + QStringLiteral("Voulez-vous enregistrer cet achat quand même ?"),
                       Icône::Question, Boutons::OuiNon) != Réponse::Oui)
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
    NouveauJoueur();
    Affiche(etiq_enregistré, QStringLiteral("Enregistré : ") + nom + QStringLiteral(" — ") + fn_NombreCartes(nbCartes));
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
    fn_Message(k_Titre,
               csv ? QStringLiteral("Lors de l'import dans le tableur choisissez 'Texte délimité par des tabulations'. "
                                    "Sauvez ensuite le fichier sous un nom différent si vous souhaitez le conserver "
                                    "car il sera écrasé lors de la prochaine création.")
                   : QStringLiteral("La liste va s'afficher : vous pourrez l'imprimer ou l'ouvrir dans un autre "
                                    "programme. Sauvez-la ensuite sous un nom différent si vous souhaitez la "
                                    "conserver car elle sera écrasée lors de la prochaine création."),
               Icône::Avertissement);
    const QString chemin = G_CheminTemp + (csv ? k_FichierAchatsCsv : k_FichierAchatsTxt);
    QString erreur;
    if (!fn_ÉcrisLignes(chemin, fn_LignesAchats(entrées), &erreur)) {
        fn_Message(k_Titre, erreur, Icône::Erreur);
        return;
    }
    Montre_FichierProduit(chemin, k_Titre);
}
