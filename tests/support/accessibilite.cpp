#include "tests/support/accessibilite.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>

namespace {

bool fn_Contrôle(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSlider*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QProgressBar*>(w);
}

// A piece that Qt builds inside one of its controls: named "qt_...", inside a combo or spin box, or a
// scroll bar of a scrolled view (held in the view's "qt_scrollarea_..." containers).
bool fn_PièceDeQt(const QWidget* w, const QWidget& fenêtre) {
    for (const QWidget* p = w; p && p != &fenêtre; p = p->parentWidget()) {
        if (p->objectName().startsWith(QStringLiteral("qt_"))) return true;
        if (p != w && (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))) return true;
    }
    return false;
}

}  // namespace

QStringList fn_ContrôlesSansNom(const QWidget& fenêtre, int& vérifiés) {
    QStringList sansNom;
    for (QWidget* w : fenêtre.findChildren<QWidget*>()) {
        if (!fn_Contrôle(w) || !w->isVisibleTo(&fenêtre) || fn_PièceDeQt(w, fenêtre)) continue;
        ++vérifiés;
        if (!w->accessibleName().isEmpty()) continue;
        const QString nom =
            w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        sansNom << fenêtre.objectName() + QStringLiteral(" : ") + nom;
    }
    return sansNom;
}
