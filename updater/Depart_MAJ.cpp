#include "updater/Depart_MAJ.h"

#include "common/controles.h"
#include "common/installation.h"
#include "updater/WebImport.h"
#include "updater/chemins_maj.h"
#include "updater/mot_de_passe.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int k_Largeur = 560;
constexpr int k_Hauteur = 300;
}  // namespace

Depart_MAJ::Depart_MAJ(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_Réglages(fn_LisRéglagesMAJ()) {
    setObjectName(QStringLiteral("Depart_MAJ"));
    setWindowTitle(QStringLiteral("Programmes Soravel - Mises à jour"));
    setFixedSize(k_Largeur, k_Hauteur);
    setWindowIcon(QIcon(fn_FichierÀLire(G_CheminRessources + QStringLiteral("logo.png"))));

    Etiq_Commentaire =
        fn_Nommé(new QLabel(QStringLiteral("Le programme va se connecter au serveur FTP. Une connexion "
                                           "internet doit être disponible. La connexion peut échouer pour "
                                           "diverses raisons (par exemple un pare-feu)."),
                            this),
                 QStringLiteral("Etiq_Commentaire"));
    Etiq_Commentaire->setAlignment(Qt::AlignCenter);
    Etiq_Commentaire->setWordWrap(true);
    Etiq_Commentaire->setGeometry(24, 16, k_Largeur - 48, 80);

    Btn_Rechercher = fn_Nommé(new QPushButton(QStringLiteral("&Rechercher les mises à jour"), this),
                              QStringLiteral("Btn_Rechercher"));
    Btn_Rechercher->setGeometry(k_Largeur / 2 - 130, 110, 260, 36);
    Btn_Rechercher->setDefault(true);
    Btn_Quitter = fn_Nommé(new QPushButton(QStringLiteral("&Quitter"), this), QStringLiteral("Btn_Quitter"));
    Btn_Quitter->setGeometry(k_Largeur / 2 - 70, 240, 140, 36);
    Btn_Quitter->hide();

    Etiq = fn_Nommé(new QLabel(this), QStringLiteral("Etiq"), QStringLiteral("État de l'installation"));
    QFont gras = Etiq->font();
    gras.setBold(true);
    Etiq->setFont(gras);
    Etiq->setAlignment(Qt::AlignCenter);
    Etiq->setGeometry(24, 152, k_Largeur - 48, 40);
    Etiq->setWordWrap(true);

    Barre_Max = fn_Nommé(new QFrame(this), QStringLiteral("Barre_Max"), QStringLiteral("Avancement de l'installation"));
    Barre_Max->setFrameShape(QFrame::Box);
    Barre_Max->setGeometry(24, 198, k_Largeur - 48, 22);
    Barre_Max->hide();
    Barre_Progression = fn_Nommé(new QFrame(this), QStringLiteral("Barre_Progression"), QStringLiteral("Progression"));
    Barre_Progression->setStyleSheet(QStringLiteral("background-color: rgb(0, 192, 0);"));
    Barre_Progression->setGeometry(24, 198, 0, 22);
    Barre_Progression->hide();

    connect(Btn_Rechercher, &QPushButton::clicked, this, &Depart_MAJ::Rechercher);
    connect(Btn_Quitter, &QPushButton::clicked, this, &QWidget::close);
    if (const QScreen* écran = QApplication::primaryScreen())
        move(écran->availableGeometry().center() - rect().center());
}

void Depart_MAJ::Avance(int faites, int total) {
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

void Depart_MAJ::Rechercher() {
    Btn_Rechercher->hide();
    QCoreApplication::processEvents();
    Etiq_Commentaire->clear();
    Prepare_Telechargement(this, m_Réglages);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RetoursInstallation retours;
    retours.état = [this](const QString& texte) {
        Etiq->setText(texte);
        QCoreApplication::processEvents();
    };
    retours.avancement = [this](int faites, int total) { Avance(faites, total); };
    retours.motDePasse = [this](const QString& entrée) {
        QApplication::restoreOverrideCursor();
        const QString mdp = fn_DemandeMotDePasse(this, entrée);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return mdp;
    };
    Listes = Installe_MisesAJour(G_CheminMAJ, m_Réglages, retours);
    if (!Listes.Liste_MAJ.isEmpty()) {
        QString fin = QStringLiteral("Installation des mises à jour terminée.");
        if (!Listes.refusées.isEmpty())
            fin += QStringLiteral("\n%1 mise(s) à jour refusée(s) faute de signature valide : voir l'historique.")
                       .arg(Listes.refusées.size());
        Etiq->setText(fin);
    }
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
    Btn_Quitter->show();
}
