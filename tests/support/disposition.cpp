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

}  // namespace

// A wrapped label is cut when it is lower than its text needs at its width; a list's viewport and scroll
// bars are the list's own.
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
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractItemView*>(w) &&
            (où.width() < w->minimumSizeHint().width() || où.height() < w->minimumSizeHint().height()))
            défauts << nom + QStringLiteral(" écrasé");
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            if (l->wordWrap() ? l->height() < l->heightForWidth(l->width()) : l->width() < l->sizeHint().width())
                défauts << nom + QStringLiteral(" coupée");
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && w->width() < b->sizeHint().width()) {
            défauts << nom + QStringLiteral(" coupé");
        }
        for (const auto& [autre, sa] : placés)
            if (où.intersects(sa) && !fn_Dessus(autre, sa, w, où) && !fn_Dessus(w, où, autre, sa))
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
