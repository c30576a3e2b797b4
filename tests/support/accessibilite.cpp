/*
 * Walks the descendants of a window and reports on them in two independent ways: controls left
 * without an accessible name, and keys that more than one of them answers to. Both passes set
 * aside what is hidden and what Qt builds inside its own controls. Visibility is judged relative
 * to the window, so the window itself need not be on screen.
 */
#include "tests/support/accessibilite.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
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
    // The walk starts at the widget itself and stops below the window, whose own name therefore
    // has no effect.
    for (const QWidget* p = w; p && p != &fenêtre; p = p->parentWidget()) {
        if (p->objectName().startsWith(QStringLiteral("qt_"))) return true;
        // The field of an editable combo box is a piece because the combo is above it; the combo
        // itself is not, hence p != w.
        if (p != w && (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))) return true;
    }
    return false;
}

}  // namespace

QStringList fn_ContrôlesSansNom(const QWidget& fenêtre, int& vérifiés) {
    QStringList sansNom;
    for (QWidget* w : fenêtre.findChildren<QWidget*>()) {
        if (!fn_Contrôle(w) || !w->isVisibleTo(&fenêtre) || fn_PièceDeQt(w, fenêtre)) continue;
        // Added to the caller's count and not reset, so one counter can run over several windows;
        // unnamed controls count too.
        ++vérifiés;
        if (!w->accessibleName().isEmpty()) continue;
        const QString nom =
            w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        sansNom << fenêtre.objectName() + QStringLiteral(" : ") + nom;
    }
    return sansNom;
}

namespace {

// Shown in the window, enabled or not yet: a control disabled at the opening is enabled by a later step.
bool fn_Utilisable(const QWidget* w, const QWidget& fenêtre) { return w && w->isVisibleTo(&fenêtre); }

QString fn_Nom(const QObject* o) {
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

}  // namespace

QStringList fn_TouchesPartagées(const QWidget& fenêtre) {
    QMap<QString, QStringList> parTouche;
    auto ajoute = [&](const QKeySequence& touche, const QString& nom) {
        // A caption without an access letter gives an empty sequence and is left out; "&Retour"
        // gives "Alt+R".
        if (!touche.isEmpty()) parTouche[touche.toString(QKeySequence::PortableText)] << nom;
    };
    for (QWidget* w : fenêtre.findChildren<QWidget*>()) {
        if (!fn_Utilisable(w, fenêtre) || fn_PièceDeQt(w, fenêtre)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) ajoute(b->shortcut(), fn_Nom(b));
        // A label's letter acts through its buddy, so a label without a visible one claims no key.
        if (auto* l = qobject_cast<QLabel*>(w); l && fn_Utilisable(l->buddy(), fenêtre))
            ajoute(QKeySequence::mnemonic(l->text()), fn_Nom(l));
        if (auto* g = qobject_cast<QGroupBox*>(w); g && g->isCheckable())
            ajoute(QKeySequence::mnemonic(g->title()), fn_Nom(g));
        // Two tabs with the same letter list the bar's name twice. Disabled tabs are left out,
        // unlike disabled controls.
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabEnabled(i)) ajoute(QKeySequence::mnemonic(t->tabText(i)), fn_Nom(t));
    }
    for (QShortcut* r : fenêtre.findChildren<QShortcut*>()) {
        auto* où = qobject_cast<QWidget*>(r->parent());
        const bool deLaFenêtre = r->context() == Qt::WindowShortcut || r->context() == Qt::ApplicationShortcut;
        // Shortcuts limited to a focused widget cannot clash window-wide. The window is accepted
        // as parent even while hidden.
        if (!deLaFenêtre || !r->isEnabled() || (où != &fenêtre && !fn_Utilisable(où, fenêtre))) continue;
        for (const QKeySequence& touche : r->keys()) ajoute(touche, fn_Nom(r) + QStringLiteral(" (raccourci)"));
    }
    QStringList partagées;
    for (auto it = parTouche.cbegin(); it != parTouche.cend(); ++it)
        if (it.value().size() > 1)
            partagées << it.key() + QStringLiteral(" : ") + it.value().join(QStringLiteral(", "));
    return partagées;
}
