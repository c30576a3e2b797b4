#include "game/console_grille.h"

#include "common/controles.h"
#include "game/console_piece.h"
#include "game/partie.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>

PièceGrille::PièceGrille(QWidget* parent, QRect où) : QWidget(parent) {
    fn_Nommé(this, QStringLiteral("support"), QStringLiteral("Grille de l'opérateur"));
    setGeometry(où);
    Règle_Fond(this, QColor(0, 128, 128));
    QFont police = font();
    police.setPointSize(12);
    police.setBold(true);
    for (int n = 1; n <= 90; ++n) {
        auto* c =
            fn_Nommé(new QLabel(QString::number(n), this), QStringLiteral("cellule_%1").arg(n), QString::number(n));
        c->setAlignment(Qt::AlignCenter);
        c->setFont(police);
        c->installEventFilter(this);
        // The Tab key reaches one cell of the grid; the arrow keys move from cell to cell.
        c->setFocusPolicy(n == m_CelluleTab ? Qt::StrongFocus : Qt::NoFocus);
        c->setLineWidth(3);
        Colore(c, fn_Couleur(Teinte::Blanc));
        m_Cellules[static_cast<std::size_t>(n)] = c;
    }
}

void PièceGrille::Pointe(int numéro, int bouton) {
    if (àLaPointe) àLaPointe(numéro, bouton);
}

void PièceGrille::Actualise(const Partie& partie) {
    for (int n = 1; n <= 90; ++n) {
        QLabel* c = m_Cellules[static_cast<std::size_t>(n)];
        const Teinte t = partie.fn_Teinte(n);
        Colore(c, fn_Couleur(t));
        if (c->toolTip() != partie.fn_Bulle(n)) c->setToolTip(partie.fn_Bulle(n));
        // A screen reader tells the state of the cell with its number.
        const QString état = t == Teinte::Jaune       ? QStringLiteral(", dernier numéro tiré")
                             : t == Teinte::VertClair ? QStringLiteral(", tiré")
                             : t == Teinte::CyanClair ? QStringLiteral(", annulé")
                                                      : QString();
        if (const QString nom = QString::number(n) + état; c->accessibleName() != nom) c->setAccessibleName(nom);
    }
}

bool PièceGrille::eventFilter(QObject* objet, QEvent* évènement) {
    const QString nom = objet->objectName();
    if (!nom.startsWith(QStringLiteral("cellule_"))) return QWidget::eventFilter(objet, évènement);
    const int numéro = nom.mid(8).toInt();
    auto* c = static_cast<QLabel*>(objet);
    switch (évènement->type()) {
        case QEvent::MouseButtonPress: {
            const auto* souris = static_cast<QMouseEvent*>(évènement);
            const int bouton = souris->button() == Qt::RightButton ? 2 : souris->button() == Qt::LeftButton ? 1 : 0;
            if (bouton) Pointe(numéro, bouton);
            return true;
        }
        case QEvent::KeyPress: return fn_ToucheCellule(numéro, static_cast<QKeyEvent*>(évènement));
        case QEvent::ContextMenu:
            if (static_cast<QContextMenuEvent*>(évènement)->reason() != QContextMenuEvent::Keyboard) return true;
            Pointe(numéro, 2);
            return true;
        case QEvent::FocusIn:
            // The cell with the focus is framed, and becomes the one the Tab key comes back to.
            c->setFrameStyle(QFrame::Box | QFrame::Plain);
            if (m_CelluleTab != numéro) {
                m_Cellules[static_cast<std::size_t>(m_CelluleTab)]->setFocusPolicy(Qt::NoFocus);
                c->setFocusPolicy(Qt::StrongFocus);
                m_CelluleTab = numéro;
            }
            break;
        case QEvent::FocusOut: c->setFrameStyle(QFrame::NoFrame); break;
        default: break;
    }
    return QWidget::eventFilter(objet, évènement);
}

// The keys of a cell of the grid: the arrows move through the grid as it is laid out, Space marks the
// number, the menu key (or Shift+F10) cancels it, as the left and right buttons of the mouse do.
bool PièceGrille::fn_ToucheCellule(int numéro, QKeyEvent* touche) {
    const int k = touche->key();
    if (k == Qt::Key_Space) {
        Pointe(numéro, 1);
        return true;
    }
    if (k == Qt::Key_Menu || (k == Qt::Key_F10 && (touche->modifiers() & Qt::ShiftModifier))) {
        Pointe(numéro, 2);
        return true;
    }
    const bool colonnes = fn_EnColonnes();
    // Place in the grid as shown: by columns, column (n - 1) / 10 and row (n - 1) % 10; by rows the reverse.
    int colonne = colonnes ? (numéro - 1) / 10 : (numéro - 1) % 10;
    int ligne = colonnes ? (numéro - 1) % 10 : (numéro - 1) / 10;
    const int nbColonnes = colonnes ? 9 : 10, nbLignes = colonnes ? 10 : 9;
    switch (k) {
        case Qt::Key_Left: colonne = std::max(0, colonne - 1); break;
        case Qt::Key_Right: colonne = std::min(nbColonnes - 1, colonne + 1); break;
        case Qt::Key_Up: ligne = std::max(0, ligne - 1); break;
        case Qt::Key_Down: ligne = std::min(nbLignes - 1, ligne + 1); break;
        case Qt::Key_Home: colonne = ligne = 0; break;
        case Qt::Key_End:
            colonne = nbColonnes - 1;
            ligne = nbLignes - 1;
            break;
        default: return false;
    }
    const int cible = colonnes ? colonne * 10 + ligne + 1 : ligne * 10 + colonne + 1;
    m_Cellules[static_cast<std::size_t>(cible)]->setFocus(Qt::OtherFocusReason);
    return true;
}

bool PièceGrille::fn_EnColonnes() const { return m_Cellules[1]->x() == m_Cellules[2]->x(); }

void PièceGrille::Dispose(const QString& direction) {
    const int w = width(), h = height();
    const int a = static_cast<int>(std::lround(w / 100.0));
    // Cell sizes stay fractional and each edge is rounded: in pixels, a size rounded up would eat the
    // gap after the last column or row.
    auto place = [&](int n, double gauche, double haut, double d, double e) {
        const int x = static_cast<int>(std::lround(gauche)), y = static_cast<int>(std::lround(haut));
        m_Cellules[static_cast<std::size_t>(n)]->setGeometry(x, y, static_cast<int>(std::lround(gauche + d)) - x,
                                                             static_cast<int>(std::lround(haut + e)) - y);
    };
    if (direction != QStringLiteral("H")) {
        const double d = (w - 10.0 * a) / 9, e = (h - 11.0 * a) / 10;
        for (int i = 1; i <= 9; ++i)
            for (int j = 1; j <= 10; ++j) place(10 * (i - 1) + j, a + (a + d) * (i - 1), a + (a + e) * (j - 1), d, e);
    } else {
        const double d = (w - 11.0 * a) / 10, e = (h - 10.0 * a) / 9;
        for (int i = 1; i <= 9; ++i)
            for (int j = 1; j <= 10; ++j) place(10 * (i - 1) + j, a + (a + d) * (j - 1), a + (a + e) * (i - 1), d, e);
    }
}
