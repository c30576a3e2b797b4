/*
 * Lets the operator mix one colour, starting from the text in G_Transfert and leaving the result
 * there. The three scroll bars hold the colour being edited: the palette buttons move them, their
 * valueChanged signal refreshes the sample and the figures, and Ok reads them back. The caller
 * must fill G_Transfert before constructing the dialog, since the constructor parses it, and read
 * it once the dialog has closed.
 */
#include "board/GestionApparence.h"

#include "board/apparence.h"
#include "common/controles.h"
#include "common/installation.h"
#include "common/palette.h"
#include "common/script.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Shared by the sample and the palette buttons. The grey border keeps the square visible when its
// colour is close to the window's own.
QString fn_Fond(const QColor& c) {
    return QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid #606060;")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue());
}

}  // namespace

// The two builders create widgets that Dispose places, so they and the buttons must come before
// it; Dispose would otherwise lay out pointers not yet set.
GestionApparence::GestionApparence(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GestionApparence"));
    setWindowTitle(QStringLiteral("Quinola - Apparence des compteurs"));
    setModal(true);

    QGridLayout* barres = Construis_Barres();
    QGridLayout* palette = Construis_Palette();
    Btn_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    fn_Nommé(Btn_Ok, QStringLiteral("Btn_Ok"), QStringLiteral("Ok"));
    Btn_Ok->setDefault(true);
    Btn_Annuler = new QPushButton(QStringLiteral("&Annuler"), this);
    fn_Nommé(Btn_Annuler, QStringLiteral("Btn_Annuler"), QStringLiteral("Annuler"));
    Btn_Annuler->setAutoDefault(false);
    Dispose(barres, palette);

    for (QScrollBar* b : {Défile_Rouge, Défile_Vert, Défile_Bleu})
        connect(b, &QScrollBar::valueChanged, this, [this] { AffecteCouleurs(); });
    connect(Btn_Ok, &QPushButton::clicked, this, &GestionApparence::Valide);
    connect(Btn_Annuler, &QPushButton::clicked, this, &GestionApparence::reject);

    // Load: the colour handed in.
    const Couleur c = fn_LisTexteCouleur(G_Transfert);
    // A scroll bar clamps to its range, so a component of 300, which fn_LisTexteCouleur lets
    // through, becomes 255 here.
    Défile_Rouge->setValue(c.r);
    Défile_Vert->setValue(c.v);
    Défile_Bleu->setValue(c.b);
    // The bars start at 0 and signal only a change, so black would leave the sample unpainted
    // without this direct call.
    AffecteCouleurs();
    setFixedSize(sizeHint());
}

// The three scroll bars under their heading, each value below its bar; the sample, placed by Dispose.
QGridLayout* GestionApparence::Construis_Barres() {
    auto* entête = new QLabel(QStringLiteral("Rouge Vert   Bleu"), this);
    fn_Nommé(entête, QStringLiteral("Etiq_Entête"));

    auto barre = [this](const QString& nom, const QString& accessible) {
        auto* b = new QScrollBar(Qt::Vertical, this);
        fn_Nommé(b, nom, accessible);
        // On a vertical bar 0 is at the top, so dragging down raises the component.
        b->setRange(0, 255);
        b->setSingleStep(1);
        b->setPageStep(10);
        b->setFixedSize(22, 160);
        return b;
    };
    Défile_Rouge = barre(QStringLiteral("Défile_Rouge"), QStringLiteral("Rouge"));
    Défile_Vert = barre(QStringLiteral("Défile_Vert"), QStringLiteral("Vert"));
    Défile_Bleu = barre(QStringLiteral("Défile_Bleu"), QStringLiteral("Bleu"));
    auto valeur = [this](const QString& nom, const QString& accessible) {
        auto* l = new QLabel(QStringLiteral("000"), this);
        fn_Nommé(l, nom, accessible);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    Etiq_R = valeur(QStringLiteral("Etiq_R"), QStringLiteral("Valeur du rouge"));
    Etiq_V = valeur(QStringLiteral("Etiq_V"), QStringLiteral("Valeur du vert"));
    Etiq_B = valeur(QStringLiteral("Etiq_B"), QStringLiteral("Valeur du bleu"));

    Etiq_Echantillon = new QLabel(this);
    fn_Nommé(Etiq_Echantillon, QStringLiteral("Etiq_Echantillon"), QStringLiteral("Echantillon"));
    Etiq_Echantillon->setFixedSize(120, 120);

    auto* barres = new QGridLayout;
    barres->addWidget(entête, 0, 0, 1, 3);
    barres->addWidget(Défile_Rouge, 1, 0, Qt::AlignHCenter);
    barres->addWidget(Défile_Vert, 1, 1, Qt::AlignHCenter);
    barres->addWidget(Défile_Bleu, 1, 2, Qt::AlignHCenter);
    barres->addWidget(Etiq_R, 2, 0);
    barres->addWidget(Etiq_V, 2, 1);
    barres->addWidget(Etiq_B, 2, 2);
    return barres;
}

// The 16 colours in two rows of eight; a click sets the three bars to its colour.
QGridLayout* GestionApparence::Construis_Palette() {
    auto* palette = new QGridLayout;
    palette->setSpacing(4);
    for (int i = 0; i < 16; ++i) {
        auto* p = new QPushButton(this);
        fn_Nommé(p, QStringLiteral("Palet_%1").arg(i));
        const QColor c = fn_CouleurPalette(i);
        p->setAccessibleName(QStringLiteral("Couleur %1, %2, %3").arg(c.red()).arg(c.green()).arg(c.blue()));
        p->setFixedSize(26, 26);
        p->setStyleSheet(fn_Fond(c));
        // A focused push button of a dialog takes the Enter key unless this is off; after a click
        // on a colour, Enter still means Ok.
        p->setAutoDefault(false);
        // c is captured by value because the loop's variable is gone when the click comes. The
        // bars' own signals then refresh the sample, up to three times for one click.
        connect(p, &QPushButton::clicked, this, [this, c] {
            Défile_Rouge->setValue(c.red());
            Défile_Vert->setValue(c.green());
            Défile_Bleu->setValue(c.blue());
        });
        // Palet_10, for example, lands in row 10 / 8 = 1, column 10 % 8 = 2.
        palette->addWidget(p, i / 8, i % 8);
        Palet[i] = p;
    }
    return palette;
}

// Bars, sample and buttons side by side, the palette below.
void GestionApparence::Dispose(QGridLayout* barres, QGridLayout* palette) {
    auto* droite = new QVBoxLayout;
    droite->addWidget(Etiq_Echantillon, 0, Qt::AlignHCenter);
    droite->addStretch();
    auto* boutons = new QVBoxLayout;
    boutons->addWidget(Btn_Ok);
    boutons->addWidget(Btn_Annuler);
    boutons->addStretch();
    auto* haut = new QHBoxLayout;
    haut->addLayout(barres);
    haut->addSpacing(12);
    haut->addLayout(droite);
    haut->addSpacing(12);
    haut->addLayout(boutons);
    // Given the dialog as parent, this layout becomes the dialog's own; the others have no owner
    // until an addLayout takes them.
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(haut);
    tout->addLayout(palette);
}

// Reads the bars alone, so it can be called at any time once they exist. Fixed three-digit figures
// keep the labels from changing width while a bar is dragged.
void GestionApparence::AffecteCouleurs() {
    Etiq_Echantillon->setStyleSheet(fn_Fond(QColor(Défile_Rouge->value(), Défile_Vert->value(), Défile_Bleu->value())));
    Etiq_R->setText(fn_TroisChiffres(Défile_Rouge->value()));
    Etiq_V->setText(fn_TroisChiffres(Défile_Vert->value()));
    Etiq_B->setText(fn_TroisChiffres(Défile_Bleu->value()));
}

// Each call starts from the text returned by the one before, so the three keys add up in
// G_Transfert. accept() does not pass through reject(), which would empty it.
void GestionApparence::Valide() {
    G_Transfert = fn_ÉcrisClé(QStringLiteral("[R]"), G_Transfert, fn_TroisChiffres(Défile_Rouge->value()));
    G_Transfert = fn_ÉcrisClé(QStringLiteral("[V]"), G_Transfert, fn_TroisChiffres(Défile_Vert->value()));
    G_Transfert = fn_ÉcrisClé(QStringLiteral("[B]"), G_Transfert, fn_TroisChiffres(Défile_Bleu->value()));
    accept();
}

// QDialog also routes the Escape key and the window's close button here, so these ways out empty
// G_Transfert just as Annuler does.
void GestionApparence::reject() {
    G_Transfert.clear();
    QDialog::reject();
}
