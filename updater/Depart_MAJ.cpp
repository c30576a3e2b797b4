/*
 * Shows the updater's window and drives one run from it: the search button starts the download,
 * then the installation, and the window ends on a Quit button. Everything runs on the interface
 * thread inside Rechercher, which hands the installer a set of callbacks for the state text, the
 * bar, passwords and the question whether to continue. The window stays alive because these
 * callbacks process events. Cancel, Escape and the close box therefore only set flags: m_Annulé is
 * read by the installer between two pieces of work, and m_FermerAprès closes the window once the
 * installer has returned.
 */
#include "updater/Depart_MAJ.h"

#include "common/annonce.h"
#include "common/controles.h"
#include "common/installation.h"
#include "common/progression.h"
#include "updater/WebImport.h"
#include "updater/chemins_maj.h"
#include "updater/mot_de_passe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {
constexpr int k_Largeur = 560;
constexpr int k_HauteurBarre = 22;
// The state of the installation keeps room for its longest text, the end with updates left for the next
// run and refused ones: four lines in bold.
constexpr int k_LignesÉtat = 4;
}  // namespace

// CustomizeWindowHint removes the default title bar buttons, and the hints after it bring back the
// title, the system menu and the close box, so there is none to minimise or maximise. The settings
// are read once here and serve both the download and the installation.
Depart_MAJ::Depart_MAJ(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_Réglages(fn_LisRéglagesMAJ()) {
    setObjectName(QStringLiteral("Depart_MAJ"));
    setWindowTitle(QStringLiteral("Programmes Soravel - Mises à jour"));
    setWindowIcon(QIcon(fn_FichierÀLire(G_CheminRessources + QStringLiteral("logo.png"))));

    // Arrangement, top to bottom: what the window shows at opening, then the installation. The buttons and
    // the bar keep their place while hidden: the window never moves under the mouse.
    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(24, 16, 24, 16);
    tout->setSpacing(12);
    tout->addLayout(Construis_Recherche());
    tout->addLayout(Construis_Installation());
    // The labels wrap, so their height depends on the width. The larger of the two heights keeps
    // the text from being cut at 560 pixels.
    setFixedSize(k_Largeur, std::max(sizeHint().height(), heightForWidth(k_Largeur)));

    // The buttons exist only after the two construction calls above. Quit goes through close, and
    // so through closeEvent.
    connect(Btn_Rechercher, &QPushButton::clicked, this, &Depart_MAJ::Rechercher);
    connect(Btn_Quitter, &QPushButton::clicked, this, &QWidget::close);
    connect(Btn_Annuler, &QPushButton::clicked, this, &Depart_MAJ::Annule);
    Centre_SurÉcran(this);
}

// The notice about the connection and the button that starts the search.
QVBoxLayout* Depart_MAJ::Construis_Recherche() {
    Etiq_Commentaire =
        fn_Nommé(new QLabel(QStringLiteral("Le programme va se connecter au serveur FTP. Une connexion "
                                           "internet doit être disponible. La connexion peut échouer pour "
                                           "diverses raisons (par exemple un pare-feu)."),
                            this),
                 QStringLiteral("Etiq_Commentaire"));
    Etiq_Commentaire->setAlignment(Qt::AlignCenter);
    Etiq_Commentaire->setWordWrap(true);

    Btn_Rechercher = fn_Bouton(this, QStringLiteral("Btn_Rechercher"), QStringLiteral("&Rechercher les mises à jour"));
    Btn_Rechercher->setMinimumSize(260, 36);
    Btn_Rechercher->setDefault(true);
    Garde_PlaceCachée(Btn_Rechercher);

    auto* recherche = new QVBoxLayout;
    recherche->addWidget(Etiq_Commentaire);
    recherche->addWidget(Btn_Rechercher, 0, Qt::AlignHCenter);
    return recherche;
}

// The state of the installation, its progress bar and the button that ends the updater.
QVBoxLayout* Depart_MAJ::Construis_Installation() {
    Etiq = fn_ÉtiquetteAnnonce(this, QStringLiteral("Etiq"), QStringLiteral("État de l'installation"));
    Etiq->setFont(fn_Gras(Etiq));
    Etiq->setAlignment(Qt::AlignCenter);
    Etiq->setWordWrap(true);
    Etiq->setMinimumHeight(Etiq->fontMetrics().lineSpacing() * k_LignesÉtat);

    // The bar fills its outline from the left edge, one step per archive.
    Barre_Max = fn_Nommé(new QFrame(this), QStringLiteral("Barre_Max"), QStringLiteral("Avancement de l'installation"));
    Barre_Max->setFrameShape(QFrame::Box);
    Barre_Max->setFixedHeight(k_HauteurBarre);
    Garde_PlaceCachée(Barre_Max);
    Barre_Max->hide();
    // A child of the outline and in no layout: Avance sets its width by hand, which a layout would
    // undo.
    Barre_Progression =
        fn_Nommé(new QFrame(Barre_Max), QStringLiteral("Barre_Progression"), QStringLiteral("Progression"));
    Barre_Progression->setStyleSheet(QStringLiteral("background-color: rgb(0, 192, 0);"));
    Barre_Progression->setGeometry(0, 0, 0, k_HauteurBarre);
    Barre_Progression->hide();

    Btn_Quitter = fn_Bouton(this, QStringLiteral("Btn_Quitter"), QStringLiteral("&Quitter"));
    Btn_Quitter->setMinimumSize(140, 36);
    Garde_PlaceCachée(Btn_Quitter);
    Btn_Quitter->hide();
    Btn_Annuler = fn_Bouton(this, QStringLiteral("Btn_Annuler"), QStringLiteral("&Annuler"));
    Btn_Annuler->setMinimumSize(140, 36);
    // Needs no reserved place of its own, since Btn_Quitter already keeps the shared cell open
    // while hidden.
    Btn_Annuler->hide();
    // Both buttons take turns at one place.
    auto* boutons = new QGridLayout;
    boutons->addWidget(Btn_Quitter, 0, 0, Qt::AlignHCenter);
    boutons->addWidget(Btn_Annuler, 0, 0, Qt::AlignHCenter);

    auto* installation = new QVBoxLayout;
    installation->addWidget(Etiq);
    installation->addWidget(Barre_Max);
    installation->addSpacing(8);
    installation->addLayout(boutons);
    return installation;
}

// The call with faites at 0 must come first, as it computes the step the later ones use. The
// outline is 560 - 2 × 24 = 512 pixels wide: with 4 archives the step is 128, and after 3 of them
// the bar measures 384.
void Depart_MAJ::Avance(int faites, int total) {
    // Tested first because the next branch divides by total.
    if (total == 0) {
        Barre_Progression->resize(1, Barre_Progression->height());
    } else if (faites == 0) {
        m_Pas = Barre_Max->width() / total;
        Barre_Max->show();
        Barre_Progression->resize(0, Barre_Progression->height());
        Barre_Progression->show();
        Barre_Progression->raise();
    } else {
        Barre_Progression->resize(m_Pas * faites, Barre_Progression->height());
    }
    QCoreApplication::processEvents();
}

// Only records the request; the work stops when the installer next asks whether to continue.
// Outside an installation, or on a second request, it does nothing.
void Depart_MAJ::Annule() {
    if (!m_EnCours || m_Annulé) return;
    m_Annulé = true;
    Btn_Annuler->setEnabled(false);
    Affiche_EtDis(Etiq, QStringLiteral("Annulation demandée : la mise à jour en cours est remise comme avant."));
}

// While the installer runs, its callbacks use this window, so the close is refused and turned into
// a cancel. Rechercher closes the window at the end.
void Depart_MAJ::closeEvent(QCloseEvent* évènement) {
    if (!m_EnCours) return QWidget::closeEvent(évènement);
    m_FermerAprès = true;
    Annule();
    évènement->ignore();
}

void Depart_MAJ::keyPressEvent(QKeyEvent* évènement) {
    if (évènement->key() == Qt::Key_Escape && m_EnCours) return Annule();
    QWidget::keyPressEvent(évènement);
}

// With no update in the list, the last state text stays. Otherwise, 2 not installed and 1 refused
// give the unfinished message with 2, then a second line with 1.
void Depart_MAJ::Affiche_Fin() {
    if (Listes.Liste_MAJ.isEmpty()) return;
    QString fin;
    if (Listes.nonInstallées.isEmpty())
        fin = QStringLiteral("Installation des mises à jour terminée.");
    else
        fin = QStringLiteral(
                  "Installation des mises à jour inachevée : %1 mise(s) à jour non installée(s), voir "
                  "l'historique. Elles le seront au prochain passage.")
                  .arg(Listes.nonInstallées.size());
    if (!Listes.refusées.isEmpty())
        fin += QStringLiteral("\n%1 mise(s) à jour refusée(s) : voir l'historique.").arg(Listes.refusées.size());
    Affiche_EtDis(Etiq, fin);
}

void Depart_MAJ::Rechercher() {
    Btn_Rechercher->hide();
    QCoreApplication::processEvents();
    Etiq_Commentaire->clear();
    Prepare_Telechargement(this, m_Réglages);
    m_EnCours = true;
    Btn_Annuler->show();
    // Back from the download, the focus is on a control of this window: the search button is gone.
    Btn_Annuler->setFocus();
    // Override cursors form a stack, so each one set needs one restore. The password callback
    // removes the wait cursor for its dialog and puts it back afterwards, which leaves one for the
    // restore at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RetoursInstallation retours;
    retours.état = [this](const QString& texte) {
        Affiche_EtDis(Etiq, texte);
        QCoreApplication::processEvents();
    };
    retours.avancement = [this](int faites, int total) { Avance(faites, total); };
    retours.motDePasse = [this](const QString& entrée) {
        QApplication::restoreOverrideCursor();
        const QString mdp = fn_DemandeMotDePasse(this, entrée);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return mdp;
    };
    // The window answers Annuler and the close box between two pieces of the work.
    auto repeint = std::make_shared<Progression>();
    retours.continuer = [this, repeint] {
        if (repeint->fn_ÀRepeindre()) QCoreApplication::processEvents();
        return !m_Annulé;
    };
    Listes = Installe_MisesAJour(G_CheminMAJ, m_Réglages, retours);
    // Must come before the close below, which closeEvent would otherwise refuse again.
    m_EnCours = false;
    Affiche_Fin();
    QApplication::restoreOverrideCursor();
    Btn_Annuler->hide();
    QCoreApplication::processEvents();
    Btn_Quitter->show();
    Btn_Quitter->setFocus();
    if (m_FermerAprès) close();
}
