#include "tests/support/disposition.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QTest>
#include <QTextDocument>
#include <QWidget>
#include <utility>

// Tab follows the focus chain, from the window round to it again.
QStringList fn_OrdreTabulation(QWidget& fenêtre) {
    QStringList ordre;
    for (QWidget* w = fenêtre.nextInFocusChain(); w && w != &fenêtre; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&fenêtre) && !w->focusProxy() &&
            !w->objectName().startsWith("qt_"))
            ordre << w->objectName();
    return ordre;
}

namespace {

// A control drawn on a framed box that holds it whole, as a card's number on its cell.
bool fn_Dessus(const QWidget* boîte, const QRect& sa, const QWidget* contrôle, const QRect& où) {
    const auto* cadre = qobject_cast<const QFrame*>(boîte);
    const bool encadrée =
        cadre && cadre->frameShape() != QFrame::NoFrame &&
        (qobject_cast<const QLabel*>(boîte) || qstrcmp(boîte->metaObject()->className(), "QFrame") == 0);
    return encadrée && contrôle != boîte && sa.contains(où);
}

// Two controls that lie over one another on purpose: a caption drawn on its own control (a child of it),
// or a shadow, the same text drawn a little aside under it.
bool fn_Superposés(const QWidget* un, const QWidget* autre) {
    if (un->isAncestorOf(autre) || autre->isAncestorOf(un)) return true;
    const auto* l1 = qobject_cast<const QLabel*>(un);
    const auto* l2 = qobject_cast<const QLabel*>(autre);
    return l1 && l2 && l1->parentWidget() == l2->parentWidget() && l1->text() == l2->text();
}

// The height a label's text needs, without its margins: lower than that, its text is cut. A line alone
// needs the height of its ink (a large number fills its box), several lines their full height.
int fn_HauteurLignes(const QLabel* l) {
    if (l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())) return 0;
    const QFontMetrics police = l->fontMetrics();
    const qsizetype lignes = l->text().count(u'\n') + 1;
    return lignes == 1 ? police.tightBoundingRect(l->text()).height() : police.height() * static_cast<int>(lignes);
}

// A button that shows neither text nor picture (a colour to pick) has nothing to cut.
bool fn_Nu(const QWidget* w) {
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && b->text().isEmpty() && b->icon().isNull();
}

}  // namespace

// A wrapped label is cut when it is lower than its text needs at its width, another label when it is
// narrower than its text or lower than its lines; a list's viewport and scroll bars are the list's own.
QStringList fn_DéfautsDePlace(QWidget& fenêtre) {
    QStringList défauts;
    QList<std::pair<QWidget*, QRect>> placés;
    for (QWidget* w : fenêtre.findChildren<QWidget*>()) {
        const bool contrôle = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                              qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLabel*>(w);
        if (!contrôle || !w->isVisibleTo(&fenêtre) || w->objectName().startsWith("qt_") ||
            qobject_cast<QAbstractItemView*>(w->parentWidget()))
            continue;
        const QRect où(w->mapTo(&fenêtre, QPoint(0, 0)), w->size());
        const QString nom = w->objectName();
        if (!fenêtre.rect().contains(où)) défauts << nom + QStringLiteral(" dépasse de la fenêtre");
        // A list scrolls: it is never too small for what it holds.
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractItemView*>(w) && !fn_Nu(w) &&
            (où.width() < w->minimumSizeHint().width() || où.height() < w->minimumSizeHint().height()))
            défauts << nom + QStringLiteral(" écrasé");
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            if (l->wordWrap() ? l->height() < l->heightForWidth(l->width())
                              : l->width() < l->sizeHint().width() || l->height() < fn_HauteurLignes(l))
                défauts << nom + QStringLiteral(" coupée");
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !fn_Nu(b) && w->width() < b->sizeHint().width()) {
            défauts << nom + QStringLiteral(" coupé");
        }
        for (const auto& [autre, sa] : placés)
            if (où.intersects(sa) && !fn_Dessus(autre, sa, w, où) && !fn_Dessus(w, où, autre, sa) &&
                !fn_Superposés(w, autre))
                défauts << nom + QStringLiteral(" sur ") + autre->objectName();
        placés.append({w, où});
    }
    return défauts;
}

bool fn_MontreActive(QWidget& fenêtre) {
    fenêtre.show();
    QApplication::setActiveWindow(&fenêtre);
    return QTest::qWaitForWindowActive(&fenêtre);
}
