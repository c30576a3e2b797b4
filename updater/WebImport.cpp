#include "updater/WebImport.h"

#include "common/annonce.h"
#include "common/controles.h"
#include "common/installation.h"
#include "common/progression.h"
#include "updater/chemins_maj.h"
#include "updater/identifiants.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int k_Largeur = 640;
// The status box shows twenty-two lines of the history before it scrolls.
constexpr int k_LignesÉtat = 22;
constexpr int k_HauteurBarre = 14;
}  // namespace

WebImport::WebImport(const Script& réglages, const RéglagesMAJ& réglagesMAJ, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_Téléchargement(réglages, réglagesMAJ) {
    setObjectName(QStringLiteral("WebImport"));
    setWindowTitle(QStringLiteral("Download FTP"));
    if (parent) setWindowIcon(parent->windowIcon());

    // Arrangement, top to bottom: the history and the file's progress, the notice, the button.
    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(8, 8, 8, 8);
    tout->addLayout(Construis_Historique());
    tout->addLayout(Construis_Boutons());
    setFixedSize(k_Largeur, std::max(sizeHint().height(), heightForWidth(k_Largeur)));

    connect(Btn_Connecter, &QPushButton::clicked, this, &WebImport::Telecharge_MisesAJour);
    connect(Btn_Fermer, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Annuler, &QPushButton::clicked, this, [this] {
        m_Annulé = true;
        Btn_Annuler->setEnabled(false);
        ActualiseEtat(QStringLiteral("> Annulation demandée ;"), true);
    });

    m_Téléchargement.Annonce([this](const QString& m, bool) { ActualiseEtat(m, false); });
    Centre_SurÉcran(this);
}

// The status box, where every step of the download is written, and the progress of the file received.
QVBoxLayout* WebImport::Construis_Historique() {
    Saisie_état =
        fn_Nommé(new QPlainTextEdit(this), QStringLiteral("Saisie_état"), QStringLiteral("État du téléchargement"));
    Saisie_état->setReadOnly(true);
    // A caret that the arrows move: the history is read line by line, by eye or by a screen reader.
    Saisie_état->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Saisie_état->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Saisie_état->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Saisie_état->setStyleSheet(QStringLiteral("color: rgb(128, 0, 128);"));
    Saisie_état->setMinimumHeight(Saisie_état->fontMetrics().lineSpacing() * k_LignesÉtat +
                                  2 * Saisie_état->frameWidth());

    Barre_Téléchargement = fn_Nommé(new QProgressBar(this), QStringLiteral("Barre_Téléchargement"),
                                    QStringLiteral("Avancement du fichier"));
    Barre_Téléchargement->setRange(0, 1000);
    Barre_Téléchargement->setValue(0);
    Barre_Téléchargement->setTextVisible(false);
    Barre_Téléchargement->setFixedHeight(k_HauteurBarre);
    // The last step, which a screen reader says as it comes; the box shows it, the label nothing.
    etiq_étape =
        fn_ÉtiquetteAnnonce(this, QStringLiteral("etiq_étape"), QStringLiteral("Dernière étape"), QRect(0, 0, 1, 1));

    auto* historique = new QVBoxLayout;
    historique->addWidget(Saisie_état, 1);
    historique->addWidget(Barre_Téléchargement);
    return historique;
}

// The notice shown until the download ends, and under it the buttons "&Connecter", "&Annuler" while the
// download runs, "&Retour" after it, one at a time at the same place.
QVBoxLayout* WebImport::Construis_Boutons() {
    etiq = fn_Nommé(
        new QLabel(QStringLiteral("Attention : le téléchargement s'effectue en mode synchrone. Le logiciel sera "
                                  "bloqué jusqu'à la fin de l'opération."),
                   this),
        QStringLiteral("etiq"));
    etiq->setWordWrap(true);
    Garde_PlaceCachée(etiq);

    Btn_Connecter = fn_Bouton(this, QStringLiteral("Btn_Connecter"), QStringLiteral("&Connecter"));
    Btn_Fermer = fn_Bouton(this, QStringLiteral("Btn_Fermer"), QStringLiteral("&Retour"));
    Btn_Fermer->hide();
    Btn_Annuler = fn_Bouton(this, QStringLiteral("Btn_Annuler"), QStringLiteral("&Annuler"));
    Btn_Annuler->hide();
    Btn_Connecter->setDefault(true);
    auto* rangée = new QHBoxLayout;
    rangée->addStretch();
    for (QPushButton* b : {Btn_Connecter, Btn_Fermer, Btn_Annuler}) {
        b->setMinimumSize(120, 32);
        rangée->addWidget(b);
    }
    rangée->addStretch();

    auto* bas = new QVBoxLayout;
    bas->addWidget(etiq);
    bas->addLayout(rangée);
    return bas;
}

WebImport::~WebImport() {
    m_Annulé = true;
    if (m_Travail.joinable()) m_Travail.join();
}

void WebImport::ActualiseEtat(const QString& message, bool journal) {
    if (journal) Ajoute_JournalTéléchargement(message);
    const QString lignes = QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor fin(Saisie_état->document());
    fin.movePosition(QTextCursor::End);
    fin.insertText(QStringLiteral("\n") + lignes);
    // The caret of an operator reading the history stays where it is; otherwise the box follows the end.
    if (!Saisie_état->hasFocus()) {
        Saisie_état->moveCursor(QTextCursor::End);
        Saisie_état->verticalScrollBar()->setValue(Saisie_état->verticalScrollBar()->maximum());
    }
    Dis_Seulement(etiq_étape, QString(lignes).replace(u'\n', u' ').trimmed());
}

void WebImport::Telecharge_MisesAJour() {
    if (m_EnCours || m_Travail.joinable()) return;
    m_EnCours = true;
    Btn_Connecter->hide();
    Btn_Annuler->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The thread only reports through queued calls: the window is touched on its own thread alone.
    m_Travail = std::thread([this] {
        Progression repeint;
        const bool résultat = m_Téléchargement.Télécharge(
            [this](const QString& m, bool) {
                QMetaObject::invokeMethod(
                    this, [this, m] { ActualiseEtat(m, false); }, Qt::QueuedConnection);
            },
            [this, &repeint](qint64 reçus, qint64 total) {
                if (!repeint.fn_ÀRepeindre() && reçus != total) return;
                const int valeur = total > 0 ? static_cast<int>(reçus * 1000 / total) : 0;
                QMetaObject::invokeMethod(
                    this, [this, valeur] { Barre_Téléchargement->setValue(valeur); }, Qt::QueuedConnection);
            },
            &m_Annulé);
        QMetaObject::invokeMethod(
            this, [this, résultat] { Termine(résultat); }, Qt::QueuedConnection);
    });
}

void WebImport::Termine(bool résultat) {
    if (m_Travail.joinable()) m_Travail.join();
    m_EnCours = false;
    m_Résultat = résultat;
    QApplication::restoreOverrideCursor();
    Btn_Annuler->hide();
    Btn_Fermer->show();
    Btn_Fermer->setFocus();
    etiq->hide();
    ActualiseEtat(Téléchargement::fn_MessageFinal(résultat), false);
    if (m_FermerAprès) done(QDialog::Rejected);
}

void WebImport::done(int résultat) {
    // While the download runs the window stays; closing it (close box, Escape) stops the work, whatever
    // its phase, and the window closes once it has stopped.
    if (m_EnCours) {
        m_FermerAprès = true;
        if (!m_Annulé) Btn_Annuler->click();
        return;
    }
    if (!m_Fermée) {
        m_Fermée = true;
        Ajoute_JournalTéléchargement(QString(25, u'-'));
    }
    QDialog::done(résultat);
}

void Prepare_Telechargement(QWidget* parent, const RéglagesMAJ& réglages) {
    QCoreApplication::processEvents();
    const QString identifiants =
        fn_LisIdentifiants(fn_FichierÀLire(G_CheminFTP + QStringLiteral("rw_ftp.dat")), réglages);
    WebImport fenêtre(fn_RéglagesTéléchargement(identifiants), réglages, parent);
    fenêtre.exec();
}
