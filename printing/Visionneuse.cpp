/*
 * Shows the lines of a produced file in a modal window and, from there, prints them or hands the
 * file to another program. AfficheurQt reads the file once and passes the lines to Visionneuse,
 * which keeps them: the text shown and the pages printed both come from that copy, while opening
 * elsewhere goes back to the path. Printing works on the shared surface given by G_Imprimante, so
 * its orientation is saved first and put back afterwards.
 */
#include "printing/Visionneuse.h"

#include "common/controles.h"
#include "common/messages.h"
#include "common/texte.h"
#include "common/zone_travail.h"
#include "printing/choix_imprimante.h"
#include "printing/impression.h"
#include "printing/liste_imprimee.h"
#include "printing/suivi_impression.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Visionneuse::Visionneuse(const QString& chemin, const QStringList& lignes, const QString& titre,
                         Présentation présentation, QWidget* parent, const QString& entête)
    : QDialog(parent),
      m_Chemin(chemin),
      m_Lignes(lignes),
      m_TitreAppelant(titre),
      m_Présentation(présentation),
      m_Entête(entête) {
    const QString nom = QFileInfo(chemin).fileName();
    setObjectName(QStringLiteral("Visionneuse"));
    setWindowTitle(QStringLiteral("Quinola - ") + nom);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto* chemin_ = fn_Étiquette(this, QStringLiteral("etiq_chemin"), QFileInfo(chemin).absoluteFilePath(),
                                 QStringLiteral("Fichier : ") + QFileInfo(chemin).absoluteFilePath());
    chemin_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Texte_Fichier = fn_Nommé(new QPlainTextEdit(this), QStringLiteral("Texte_Fichier"), nom);
    Texte_Fichier->setReadOnly(true);
    Texte_Fichier->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Columns line up only when all characters have the same width and no line folds, so this one
    // flag governs the fixed font, the unwrapped view and the aligned text.
    const bool colonnes = présentation == Présentation::Colonnes;
    // A little larger than the controls' font: the list is read at arm's length.
    QFont police = colonnes ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : Texte_Fichier->font();
    police.setPointSizeF(police.pointSizeF() * 1.2);
    Texte_Fichier->setFont(police);
    if (colonnes) Texte_Fichier->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The alignment serves the display only: m_Lignes keeps the lines as received, and
    // Imprime_Liste gets those together with the presentation.
    Texte_Fichier->setPlainText((colonnes ? fn_LignesAlignées(lignes) : lignes).join(u'\n'));

    btn_imprimer = fn_Bouton(this, QStringLiteral("btn_imprimer"), QStringLiteral("&Imprimer"));
    btn_ouvrir = fn_Bouton(this, QStringLiteral("btn_ouvrir"), QStringLiteral("&Ouvrir dans un autre programme"));
    btn_fermer = fn_Bouton(this, QStringLiteral("btn_fermer"), QStringLiteral("&Fermer"));
    // Buttons of a QDialog are auto-default, so Return would press the one with the focus. With
    // that turned off here, Return goes to the default button, which closes the window.
    for (QPushButton* b : {btn_imprimer, btn_ouvrir}) b->setAutoDefault(false);
    btn_fermer->setDefault(true);

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(btn_imprimer);
    boutons->addWidget(btn_ouvrir);
    boutons->addStretch(1);
    boutons->addWidget(btn_fermer);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(chemin_);
    disposition->addWidget(Texte_Fichier, 1);
    disposition->addLayout(boutons);

    connect(btn_imprimer, &QPushButton::clicked, this, &Visionneuse::Imprime);
    connect(btn_ouvrir, &QPushButton::clicked, this, &Visionneuse::Ouvre_Ailleurs);
    connect(btn_fermer, &QPushButton::clicked, this, &QDialog::accept);

    // Wide enough for the card lines of a summary, within the screen.
    QSize taille(900, 640);
    // Width and height are limited separately: a work area of 800 by 600 gives a window of 720 by
    // 540. Without a screen the size stays 900 by 640.
    if (const QScreen* écran = QApplication::primaryScreen())
        taille = taille.boundedTo(fn_ZoneDeTravail(écran).size() * 0.9);
    resize(taille);
    Texte_Fichier->setFocus();
}

void Visionneuse::Imprime() {
    const QString titre = m_Entête.isEmpty() ? QFileInfo(m_Chemin).fileName() : m_Entête;
    const QStringList lignes = m_Lignes;
    const Présentation présentation = m_Présentation;
    // The same closure draws the preview and the final pages, so both show the same content. It
    // holds its own copies and does not reach back into the window.
    const auto dessin = [titre, lignes, présentation](Imprimante& surface) {
        Imprime_Liste(surface, titre, lignes, présentation);
    };
    Imprimante& imprimante = G_Imprimante();
    // A list reads down the page, whatever the last card printing left.
    const Orientation avant = imprimante.fn_Orientation();
    // This must come before the setup step, because the dialog is preset from the surface.
    imprimante.Règle_Orientation(Orientation::Portrait);
    // The document is known by its file's name ("Récapitulatif"), whatever heads its pages.
    if (Choisis_Imprimante(this, QFileInfo(m_Chemin).completeBaseName(), k_OptionsMiseEnPage, dessin)) {
        CurseurAttente attente;
        dessin(imprimante);
        fn_TermineEtRegarde(imprimante, windowTitle());
    }
    // Reached after a cancel too. An orientation chosen in the dialog therefore holds for this
    // list only.
    imprimante.Règle_Orientation(avant);
}

void Visionneuse::Ouvre_Ailleurs() { Ouvre_DansAutreProgramme(m_Chemin, windowTitle()); }

void AfficheurQt::Montre(const QString& chemin, const QString& titre, Présentation présentation,
                         const QString& entête) {
    const auto lignes = fn_LisLignes(chemin);
    if (!lignes) {
        fn_Message(titre,
                   QStringLiteral("Le fichier ") + QFileInfo(chemin).absoluteFilePath() +
                       QStringLiteral(" a été écrit mais ne peut pas être relu pour l'afficher."),
                   Icône::Erreur);
        return;
    }
    // The modal dialog comes first, so that the viewer opens over it and not behind it. With
    // neither window active the parent stays null.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    Visionneuse fenêtre(chemin, *lignes, titre, présentation, parent, entête);
    fenêtre.exec();
}
