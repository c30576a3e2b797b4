/*
 * Paints the picture of a card from the ImageCarte it is handed and keeps no copy of it: the
 * labels and the button's caption are the state, and the reading methods take their answers from
 * them. Montre_Image fills the cells, the number and the owner, and Oublie brings them back to
 * blank. Neither touches the button, so the caller sets its caption and whether it can be pressed
 * separately. A press is only passed on through àLaBascule.
 */
#include "game/console_carte.h"

#include "cards/Carton.h"
#include "common/controles.h"
#include "game/console_piece.h"
#include "game/partie.h"

#include <QLabel>
#include <QPushButton>

PièceCarte::PièceCarte(QWidget* parent, QRect où) : QWidget(parent) {
    fn_Nommé(this, QStringLiteral("pièce_carte"), QStringLiteral("Carte choisie"));
    setGeometry(où);
    // Created before the cells: later siblings are stacked above it, so the frame does not cover
    // them.
    auto* cadre = fn_Nommé(new QLabel(this), QStringLiteral("cadre_carte"), QStringLiteral("Carte affichée"));
    cadre->setGeometry(92, 0, 384, 110);
    cadre->setFrameStyle(QFrame::Box);
    QFont policeCase = font();
    policeCase.setPointSize(12);
    policeCase.setBold(true);
    for (int k = 1; k <= 27; ++k) {
        const int r = fn_LigneDeCase(k), c = fn_ColonneDeCase(k);
        auto* l = fn_Nommé(new QLabel(this), QStringLiteral("etiqu_case_%1").arg(k), QStringLiteral("Case %1").arg(k));
        // Cells of 40 by 32 at steps of 42 and 34 leave gaps of 2. Column 9 begins at 98 + 8 * 42
        // = 434 and ends at 474, row 3 ends at 6 + 2 * 34 + 32 = 106, both inside the frame.
        l->setGeometry(98 + (c - 1) * 42, 6 + (r - 1) * 34, 40, 32);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(policeCase);
        Colore(l, fn_Couleur(Teinte::Gris));
        m_Cases[static_cast<std::size_t>(k)] = l;
    }
    m_Numéro = fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_numCarte"), QString(), QRect(0, 4, 86, 28),
                                  QStringLiteral("N° de la carte affichée"));
    m_Numéro->setAlignment(Qt::AlignCenter);
    m_Numéro->setFont(policeCase);
    m_Numéro->setToolTip(QStringLiteral("N° de la carte affichée"));
    m_Afficher = fn_Bouton(this, QStringLiteral("Btn_Afficher"), QStringLiteral("Afficher"), QRect(0, 38, 86, 30));
    m_Afficher->setToolTip(QStringLiteral("Montre la carte sur la grille du public"));
    connect(m_Afficher, &QPushButton::clicked, this, [this] {
        // The caption does not change here; with no callback set, the press does nothing.
        if (àLaBascule) àLaBascule();
    });
    m_Joueur = fn_ÉtiquettePlacée(this, QStringLiteral("etiq_NomJoueur"), QString(), QRect(0, 114, 476, 36),
                                  QStringLiteral("Joueur"));
}

void PièceCarte::Montre_Image(const ImageCarte& image) {
    Affiche(m_Numéro, image.numéro);
    for (int k = 1; k <= 27; ++k) {
        // Labels are counted from 1 and the image's arrays from 0: cell 7 shows textes[6] in the
        // colour teintes[6].
        QLabel* l = m_Cases[static_cast<std::size_t>(k)];
        const Teinte t = image.teintes[static_cast<std::size_t>(k - 1)];
        const QString& texte = image.textes[static_cast<std::size_t>(k - 1)];
        l->setText(texte);
        Colore(l, fn_Couleur(t));
        // "Case 7 : 22, tiré": its place, what it shows and whether the number is drawn, which the picture
        // shows by its colour; told once.
        const QString nom = QStringLiteral("Case %1").arg(k) +
                            (texte.isEmpty() ? QString() : QStringLiteral(" : ") + texte) +
                            (image.trouvée && t == Teinte::VertClair ? QStringLiteral(", tiré") : QString());
        if (l->accessibleName() != nom) l->setAccessibleName(nom);
    }
    // A card not found still shows its number, but the owner's line is emptied.
    Affiche(m_Joueur, image.trouvée ? image.propriétaire : QString());
}

void PièceCarte::Oublie() {
    Affiche(m_Numéro, QString());
    for (int k = 1; k <= 27; ++k) {
        QLabel* l = m_Cases[static_cast<std::size_t>(k)];
        l->clear();
        // The name loses the number and ", tiré" too, or a screen reader would go on telling the
        // former card.
        if (const QString place = QStringLiteral("Case %1").arg(k); l->accessibleName() != place)
            l->setAccessibleName(place);
        Colore(l, fn_Couleur(Teinte::Gris));
    }
    Affiche(m_Joueur, QString());
}

// The caption is the only record of this state, so the word compared here must stay the same as
// the one Dis_Montrée writes.
bool PièceCarte::fn_Montrée() const { return m_Afficher->text() == QStringLiteral("Masquer"); }

void PièceCarte::Dis_Montrée(bool montrée) {
    Règle_Légende(m_Afficher, montrée ? QStringLiteral("Masquer") : QStringLiteral("Afficher"));
}

void PièceCarte::Permets_Affichage(bool oui) { m_Afficher->setEnabled(oui); }

// Outside 1..27 the text is empty; slot 0 of the array holds no label and must not be followed.
QString PièceCarte::fn_TexteCase(int k) const {
    return k >= 1 && k <= 27 ? m_Cases[static_cast<std::size_t>(k)]->text() : QString();
}

// Outside 1..27 the colour is an invalid QColor, which a caller can tell with isValid.
QColor PièceCarte::fn_CouleurCase(int k) const {
    return k >= 1 && k <= 27 ? m_Cases[static_cast<std::size_t>(k)]->palette().color(QPalette::Window) : QColor();
}
