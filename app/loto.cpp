#include "app/loto.h"

#include "app/Association.h"
#include "cards/Generer.h"
#include "cards/Retirer_Invendus.h"
#include "cards/Saisie_manuelle.h"
#include "common/controles.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/lanceur.h"
#include "common/messages.h"
#include "common/routines.h"
#include "common/script.h"
#include "game/grillelot.h"
#include "presale/ImprimerRecapitulatif.h"
#include "presale/nommer.h"
#include "printing/ImprimerCartes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int k_Largeur = 800;
constexpr int k_Hauteur = 560;

QString fn_PourÉtiquette(QString texte) { return texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The caption of a wrapped button with its access letter underlined, as a plain button shows it.
QString fn_LégendeSoulignée(const QString& légende) {
    QString html;
    for (qsizetype i = 0; i < légende.size(); ++i) {
        if (légende[i] == u'&' && i + 1 < légende.size()) {
            ++i;
            const QString lettre = QString(légende[i]).toHtmlEscaped();
            html += légende[i] == u'&' ? lettre : QStringLiteral("<u>") + lettre + QStringLiteral("</u>");
        } else {
            html += QString(légende[i]).toHtmlEscaped();
        }
    }
    return html;
}

}  // namespace

loto::loto(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("loto"));
    setWindowTitle(QStringLiteral("Quinola"));
    setFixedSize(k_Largeur, k_Hauteur);

    // Arrangement: logo and explanations on the left with the small buttons at the bottom, the tasks on the
    // right. The creation order of the builders is the keyboard order: the tasks, then the small buttons.
    QVBoxLayout* gauche = Construis_Présentation();
    QVBoxLayout* droite = Construis_Tâches();
    gauche->addStretch();
    gauche->addLayout(Construis_Outils());
    auto* tout = new QHBoxLayout(this);
    tout->setContentsMargins(16, 12, 20, 16);
    tout->setSpacing(16);
    tout->addLayout(gauche);
    tout->addLayout(droite);

    Relie_Boutons();
    // Return on the button that has the focus opens its window, as Space does (outside a dialog a push
    // button takes only Space).
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);

    // Start-up: background, title, about text (the folders were prepared by main).
    m_Fond.load(fn_FichierÀLire(G_CheminRessources + QStringLiteral("fond.jpg")));
    Actualise_Titre();
    Montre_Texte(fn_PourÉtiquette(fn_TexteÀPropos()));
    Centre_SurÉcran(this);
}

// The top left: the logo, and under it the explanation of the button under the mouse or the focus, drawn
// in white over the background picture.
QVBoxLayout* loto::Construis_Présentation() {
    logo_marque = new QLabel(this);
    fn_Nommé(logo_marque, QStringLiteral("logo_marque"), QStringLiteral("Quinola"));
    logo_marque->setFixedSize(220, 150);
    logo_marque->setPixmap(QPixmap(fn_FichierÀLire(G_CheminRessources + QStringLiteral("logo.png"))));
    logo_marque->setMouseTracking(true);
    logo_marque->installEventFilter(this);

    etiqu_explications = new QLabel(this);
    fn_Nommé(etiqu_explications, QStringLiteral("etiqu_explications"), QStringLiteral("Explications"));
    etiqu_explications->setFixedSize(400, 300);
    etiqu_explications->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etiqu_explications->setWordWrap(true);
    etiqu_explications->setAttribute(Qt::WA_TranslucentBackground);
    etiqu_explications->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPointSizeF(9.75);
    etiqu_explications->setFont(police);

    auto* gauche = new QVBoxLayout;
    gauche->setSpacing(0);
    gauche->addWidget(logo_marque, 0, Qt::AlignLeft);
    gauche->addSpacing(14);
    auto* retrait = new QHBoxLayout;
    retrait->addSpacing(8);
    retrait->addWidget(etiqu_explications);
    gauche->addLayout(retrait);
    return gauche;
}

// The right side: one button per task from top to bottom, the game control a little apart and in bold.
QVBoxLayout* loto::Construis_Tâches() {
    auto* droite = new QVBoxLayout;
    droite->setContentsMargins(0, 8, 0, 0);
    droite->setSpacing(8);
    auto tâche = [&](const QString& nom, const QString& légende, const QString& section) {
        QPushButton* b = fn_Bouton(nom, légende, section);
        b->setFixedSize(340, 56);
        droite->addWidget(b);
        return b;
    };
    btn_générer = tâche(QStringLiteral("btn_générer"), QStringLiteral("&Générer ou compléter un fichier de cartes..."),
                        QStringLiteral("[GENERER]"));
    btn_SaisieManuelle = tâche(QStringLiteral("btn_SaisieManuelle"),
                               QStringLiteral("... ou entrer &manuellement les numéros d'une série existante"),
                               QStringLiteral("[MANUEL]"));
    btn_imprimerRécapitulatif = tâche(QStringLiteral("btn_imprimerRécapitulatif"),
                                      QStringLiteral("&Voir/Imprimer le récapitulatif d'un fichier de cartes"),
                                      QStringLiteral("[RECAPITULATIF]"));
    btn_ImprimerCartes =
        tâche(QStringLiteral("btn_ImprimerCartes"),
              QStringLiteral("Voir/Imprimer une &série de cartes à partir d'un fichier"), QStringLiteral("[CARTES]"));
    btn_RetirerInvendus =
        tâche(QStringLiteral("btn_RetirerInvendus"),
              QStringLiteral("&Retirer les invendus avant un contrôle de partie"), QStringLiteral("[INVENDUS]"));
    Btn_Nommer = tâche(QStringLiteral("Btn_Nommer"), QStringLiteral("Saisir les &noms des acheteurs d'une pré-vente"),
                       QStringLiteral("[NOMMER]"));
    droite->addSpacing(8);
    btn_ContrôlerPartie = tâche(QStringLiteral("btn_ContrôlerPartie"), QStringLiteral("&Contrôler une partie"),
                                QStringLiteral("[CONTROLER]"));
    QFont fort = btn_ContrôlerPartie->font();
    fort.setBold(true);
    fort.setPointSizeF(fort.pointSizeF() * 1.15);
    btn_ContrôlerPartie->setFont(fort);
    droite->addStretch();
    return droite;
}

// The bottom left: the update, the documentation and the association's name, small buttons in a row.
QHBoxLayout* loto::Construis_Outils() {
    Btn_MAJ = fn_Bouton(QStringLiteral("Btn_MAJ"), QStringLiteral("MAJ"), QStringLiteral("[MAJ]"));
    Btn_MAJ->setMinimumSize(64, 28);
    Btn_MAJ->setToolTip(QStringLiteral("Mise à jour du programme"));
    Btn_Documentation = fn_Bouton(QStringLiteral("Btn_Documentation"), QStringLiteral("Doc."), QStringLiteral("[DOC]"));
    Btn_Documentation->setMinimumSize(64, 28);
    Btn_Documentation->setToolTip(QStringLiteral("Mode d'emploi"));
    Btn_Association = ::fn_Bouton(this, QStringLiteral("Btn_Association"), QStringLiteral("&Association..."));
    Btn_Association->setToolTip(QStringLiteral("Nom de l'association et ligne de tirage imprimée sur les cartes"));
    Btn_Association->setMinimumSize(110, 28);

    // Each as large as its caption needs in the desktop's font, never smaller than drawn.
    for (QPushButton* b : {Btn_MAJ, Btn_Documentation, Btn_Association})
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* bas = new QHBoxLayout;
    bas->setSpacing(8);
    bas->addWidget(Btn_MAJ);
    bas->addWidget(Btn_Documentation);
    bas->addWidget(Btn_Association);
    bas->addStretch();
    return bas;
}

// Each task button opens its window over the menu, modal; the game control opens the console instead.
void loto::Relie_Boutons() {
    connect(btn_générer, &QPushButton::clicked, this, &loto::Ouvre_Modale<Générer>);
    connect(btn_SaisieManuelle, &QPushButton::clicked, this, &loto::Ouvre_Modale<Saisie_manuelle>);
    connect(btn_imprimerRécapitulatif, &QPushButton::clicked, this, &loto::Ouvre_Modale<ImprimerRécapitulatif>);
    connect(btn_ImprimerCartes, &QPushButton::clicked, this, &loto::Ouvre_Modale<ImprimerCartes>);
    connect(btn_RetirerInvendus, &QPushButton::clicked, this, &loto::Ouvre_Modale<Retirer_Invendus>);
    connect(Btn_Nommer, &QPushButton::clicked, this, &loto::Ouvre_Modale<nommer>);
    connect(btn_ContrôlerPartie, &QPushButton::clicked, this, &loto::Ouvre_Console);
    connect(Btn_MAJ, &QPushButton::clicked, this, &loto::Lance_MiseÀJour);
    connect(Btn_Documentation, &QPushButton::clicked, this, &loto::Ouvre_Documentation);
    connect(Btn_Association, &QPushButton::clicked, this, &loto::Ouvre_Association);
}

QPushButton* loto::fn_Bouton(const QString& nom, const QString& légende, const QString& section) {
    auto* b = fn_Nommé(new QPushButton(légende, this), nom);
    b->setProperty("section", section);
    b->setMouseTracking(true);
    b->installEventFilter(this);
    // The explanation shown under the mouse or the focus is also what a screen reader reads of the button.
    b->setAccessibleDescription(
        fn_PourÉtiquette(fn_LisSection(fn_FichierÀLire(G_CheminRessources + QStringLiteral("loto.txt")), section)));
    // Long captions wrap on two lines inside the button.
    if (légende.size() > 40) {
        b->setText(QString());
        auto* texte = new QLabel(légende, b);
        texte->setTextFormat(Qt::RichText);
        texte->setWordWrap(true);
        texte->setAlignment(Qt::AlignCenter);
        texte->setAttribute(Qt::WA_TransparentForMouseEvents);
        texte->setText(fn_LégendeSoulignée(légende));
        fn_Nommé(texte, nom + QStringLiteral("_texte"));
        b->setProperty("légende", légende);
        b->setShortcut(QKeySequence::mnemonic(légende));
        texte->setGeometry(8, 4, 324, 48);
    }
    return b;
}

void loto::Actualise_Titre() { setWindowTitle(QStringLiteral("Quinola - ") + fn_LibelléAssociation()); }

void loto::Montre_Explication(const QString& section) {
    Montre_Texte(
        fn_PourÉtiquette(fn_LisSection(fn_FichierÀLire(G_CheminRessources + QStringLiteral("loto.txt")), section)));
}

// The explanations label shows the text and gives it to a screen reader as its description.
void loto::Montre_Texte(const QString& texte) {
    etiqu_explications->setText(texte);
    if (etiqu_explications->accessibleDescription() != texte) etiqu_explications->setAccessibleDescription(texte);
}

bool loto::eventFilter(QObject* objet, QEvent* évènement) {
    const QEvent::Type type = évènement->type();
    // Under the mouse, or reached with the keyboard.
    if (type == QEvent::MouseMove || type == QEvent::Enter || type == QEvent::FocusIn) {
        if (objet == logo_marque) {
            Montre_Texte(fn_PourÉtiquette(fn_TexteÀPropos()));
        } else {
            const QString section = objet->property("section").toString();
            if (!section.isEmpty()) Montre_Explication(section);
        }
    }
    return QWidget::eventFilter(objet, évènement);
}

void loto::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_Fond.isNull())
        p.fillRect(rect(), QColor(18, 32, 78));
    else
        p.drawPixmap(rect(), m_Fond);
}

void loto::closeEvent(QCloseEvent* évènement) {
    évènement->accept();
    emit finDemandee();
}

template <class Fenêtre>
void loto::Ouvre_Modale() {
    Fenêtre fenêtre(this);
    fenêtre.exec();
}

void loto::Ouvre_Console() {
    // The console opens without blocking; the menu stays hidden until it closes.
    auto* console = new grillelot();
    console->setAttribute(Qt::WA_DeleteOnClose);
    console->àLaFermeture = [this] { show(); };
    hide();
    console->show();
}

void loto::Ouvre_Documentation() {
    Lance_Document(fn_FichierÀLire(G_CheminProgramme + QStringLiteral("Duze_Dadevovereduv.pdf")));
}

void loto::Ouvre_Association() {
    Association fenêtre(this);
    if (fenêtre.exec() == QDialog::Accepted) Actualise_Titre();
}

void loto::Lance_MiseÀJour() {
    if (fn_Message(windowTitle(), QStringLiteral("Voulez-vous lancer une mise à jour ? Le programme sera fermé."),
                   Icône::Question, Boutons::OuiNon) != Réponse::Oui)
        return;
    const QString ancien = G_CheminExécutables + QStringLiteral("renouvo");
    const QString nouveau = G_CheminExécutables + QStringLiteral("renouvoB");
    if (fn_FichierExiste(ancien) && fn_FichierExiste(nouveau)) {
        // A new updater arrived under its second name: it takes the place of the old one.
        if (!QFile::remove(ancien)) {
            fn_Message(windowTitle(),
                       QStringLiteral("Le programme de mise à jour ") + ancien +
                           QStringLiteral(" ne peut pas être remplacé par sa nouvelle version ") + nouveau +
                           QStringLiteral(" : l'ancienne version va être lancée."),
                       Icône::Avertissement);
        } else if (!QFile::rename(nouveau, ancien)) {
            fn_Message(windowTitle(),
                       QStringLiteral("La nouvelle version du programme de mise à jour ") + nouveau +
                           QStringLiteral(" ne peut pas être renommée en ") + ancien + QStringLiteral("."),
                       Icône::Erreur);
        } else {
            // The replacement is a program: it may be run whatever permissions it arrived with.
            QFile::setPermissions(ancien, QFile::permissions(ancien) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        }
    }
    Lance_Document(ancien);
    emit finDemandee();
}
