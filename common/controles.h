#pragma once
// Naming the controls of a window and the small helpers every window uses: each control carries the name
// the program gives it (tests find it by that name) and an accessible name, its caption as a person reads
// it; background and text colours through the palette; the wait cursor for the length of a scope; the
// window's state during a long job.
#include "common/progression.h"
#include "common/texte.h"
#include "common/zone_travail.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QShortcut>
#include <QSizePolicy>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

// A caption without its access-key marks: "&Générer" reads "Générer", "&&" stays one "&".
inline QString fn_SansEsperluette(QString texte) {
    return texte.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// Sets the control's object name and accessible name; without an accessible name given, its caption
// (the "text" property) stands for it.
template <class W>
W* fn_Nommé(W* contrôle, const QString& nom, const QString& accessible = {}) {
    contrôle->setObjectName(nom);
    contrôle->setAccessibleName(accessible.isEmpty() ? fn_SansEsperluette(contrôle->property("text").toString())
                                                     : accessible);
    return contrôle;
}

// A named push button; placed at `où` when a rectangle is given.
inline QPushButton* fn_Bouton(QWidget* parent, const QString& nom, const QString& légende, QRect où = {}) {
    auto* b = fn_Nommé(new QPushButton(légende, parent), nom);
    if (!où.isNull()) b->setGeometry(où);
    return b;
}

// A named push button that Return does not press unless it has the focus (in a dialog every button would
// otherwise take Return for itself); with its tooltip when `bulle` is given, its accessible name when its
// caption is a picture.
inline QPushButton* fn_BoutonSansDéfaut(QWidget* parent, const QString& nom, const QString& légende,
                                        const QString& bulle = {}, const QString& accessible = {}) {
    auto* b = fn_Nommé(new QPushButton(légende, parent), nom, accessible);
    if (!bulle.isEmpty()) b->setToolTip(bulle);
    b->setAutoDefault(false);
    return b;
}

// A named label showing `texte`; its accessible name is `accessible`, or the text itself.
inline QLabel* fn_Étiquette(QWidget* parent, const QString& nom, const QString& texte, const QString& accessible = {}) {
    return fn_Nommé(new QLabel(texte, parent), nom, accessible.isEmpty() ? texte : accessible);
}

// An instruction or a notice: a named label, its text wrapped to the width its layout gives it.
inline QLabel* fn_Consigne(QWidget* parent, const QString& nom, const QString& texte) {
    auto* l = fn_Étiquette(parent, nom, texte);
    l->setWordWrap(true);
    return l;
}

// A named box to tick, ticked or not.
inline QCheckBox* fn_Coche(QWidget* parent, const QString& nom, const QString& légende, bool cochée = false) {
    auto* c = fn_Nommé(new QCheckBox(légende, parent), nom);
    c->setChecked(cochée);
    return c;
}

// A named label placed at `où`, its text wrapped.
inline QLabel* fn_ÉtiquettePlacée(QWidget* parent, const QString& nom, const QString& texte, QRect où,
                                  const QString& accessible = {}) {
    auto* l = fn_Étiquette(parent, nom, texte, accessible);
    l->setGeometry(où);
    l->setWordWrap(true);
    return l;
}

// The control's font, in bold.
inline QFont fn_Gras(const QWidget* w) {
    QFont gras = w->font();
    gras.setBold(true);
    return gras;
}

// A row of controls, left to right in the keyboard's order, the rest of the width empty.
inline QHBoxLayout* fn_Rangée(std::initializer_list<QWidget*> contrôles) {
    auto* rangée = new QHBoxLayout;
    for (QWidget* w : contrôles) rangée->addWidget(w);
    rangée->addStretch();
    return rangée;
}

// The same row, added to `colonne`.
inline QHBoxLayout* fn_Rangée(QBoxLayout* colonne, std::initializer_list<QWidget*> contrôles) {
    QHBoxLayout* rangée = fn_Rangée(contrôles);
    colonne->addLayout(rangée);
    return rangée;
}

// The control keeps its place in its layout while it is hidden, so that nothing around it moves when it
// appears or goes.
inline void Garde_PlaceCachée(QWidget* w) {
    QSizePolicy place = w->sizePolicy();
    place.setRetainSizeWhenHidden(true);
    w->setSizePolicy(place);
}

// The window in the middle of the work area of the main screen (what the desktop's panels leave).
inline void Centre_SurÉcran(QWidget* fenêtre) {
    if (const QScreen* écran = QApplication::primaryScreen())
        fenêtre->move(fn_ZoneDeTravail(écran).center() - fenêtre->rect().center());
}

// Changes what a label shows, and its accessible name with it: the label's role (its accessible name when
// first shown) followed by its current text, so that a screen reader reads what the screen shows.
inline void Affiche(QLabel* l, const QString& texte) {
    l->setText(texte);
    QVariant rôle = l->property("rôle");
    if (!rôle.isValid()) {
        rôle = l->accessibleName();
        l->setProperty("rôle", rôle);
    }
    const QString r = rôle.toString();
    const QString nom = r.isEmpty() ? texte : texte.isEmpty() ? r : r + QStringLiteral(" : ") + texte;
    if (l->accessibleName() != nom) l->setAccessibleName(nom);
}

// Changes a button's caption and its accessible name with it.
inline void Règle_Légende(QAbstractButton* b, const QString& légende) {
    b->setText(légende);
    b->setAccessibleName(fn_SansEsperluette(légende));
}

// The place of an entry in its list, as a screen reader tells it (the entry's description): "3 sur 12".
inline QString fn_PlaceDansListe(int ligne, int nombre) {
    return QStringLiteral("%1 sur %2").arg(ligne + 1).arg(nombre);
}

// A list tells a screen reader its current entry each time it gets the focus, not only the first time (the
// view itself tells it only when it makes an entry current), and also the first time, when the view makes its
// first entry current as it takes the focus, which it tells no one.
class EntréeAuFocus final : public QObject {
public:
    explicit EntréeAuFocus(QAbstractItemView* vue) : QObject(vue), m_Vue(vue) { vue->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objet, QEvent* évènement) override {
        if (objet == m_Vue && évènement->type() == QEvent::FocusIn && QAccessible::isActive())
            QMetaObject::invokeMethod(
                this, [this] { Annonce(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void Annonce() {
        const QModelIndex i = m_Vue->currentIndex();
        if (!m_Vue->hasFocus() || !i.isValid()) return;
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(m_Vue);
        if (!liste || !liste->tableInterface()) return;
        QAccessibleInterface* entrée = liste->tableInterface()->cellAt(i.row(), i.column());
        if (!entrée) return;
        QAccessibleEvent focus(m_Vue, QAccessible::Focus);
        focus.setChild(liste->indexOfChild(entrée));
        QAccessible::updateAccessibility(&focus);
    }
    QAbstractItemView* m_Vue;
};

// Return or Enter on a list chooses its current entry, as a click on it does, for the keyboard alone; the
// key goes no further (not to the window's default button, and the list does not activate the entry too).
inline void Choisis_AuClavier(QListWidget* liste, const std::function<void(QListWidgetItem*)>& choix) {
    for (const int touche : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* raccourci = new QShortcut(QKeySequence(touche), liste, nullptr, nullptr, Qt::WidgetShortcut);
        QObject::connect(raccourci, &QShortcut::activated, liste, [liste, choix] {
            if (QListWidgetItem* entrée = liste->currentItem()) choix(entrée);
        });
    }
}

// Gives every entry of a list widget its place in the list; called after the list changed.
inline void Numérote_Entrées(QListWidget* liste) {
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setData(Qt::AccessibleDescriptionRole, fn_PlaceDansListe(i, liste->count()));
}

// A text pasted with line breaks stays on one line: each break (and TAB) becomes a space.
inline void Garde_SurUneLigne(QLineEdit* saisie) {
    QObject::connect(saisie, &QLineEdit::textChanged, saisie, [saisie](const QString& texte) {
        const QString uneLigne = fn_SurUneLigne(texte);
        if (uneLigne == texte) return;
        const int curseur = saisie->cursorPosition();
        saisie->setText(uneLigne);
        saisie->setCursorPosition(std::min<int>(curseur, static_cast<int>(uneLigne.size())));
    });
}

// Background and text colours of a control, through its palette.
inline void Règle_Fond(QWidget* w, const QColor& couleur) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, couleur);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

inline void Règle_Texte(QWidget* w, const QColor& couleur) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, couleur);
    w->setPalette(p);
}

// The wait cursor from here to Termine() or the end of the scope, whatever way the scope is left.
class CurseurAttente {
public:
    // With `montréAussitôt`, the window paints once, so that the cursor and what was just changed show
    // before the work starts.
    explicit CurseurAttente(bool montréAussitôt = false) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (montréAussitôt) QCoreApplication::processEvents();
    }
    ~CurseurAttente() { Termine(); }
    CurseurAttente(const CurseurAttente&) = delete;
    CurseurAttente& operator=(const CurseurAttente&) = delete;

    // The usual cursor back before the end of the scope, for a message that follows the work; done once.
    void Termine() {
        if (m_Fini) return;
        m_Fini = true;
        QApplication::restoreOverrideCursor();
    }

private:
    bool m_Fini = false;
};

// The direct children of a window but those left out (the progress labels, which stay readable).
inline QList<QWidget*> fn_ContrôlesDe(QWidget* fenêtre, std::initializer_list<QWidget*> sauf = {}) {
    QList<QWidget*> contrôles;
    for (QWidget* w : fenêtre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (std::find(sauf.begin(), sauf.end(), w) == sauf.end()) contrôles.append(w);
    return contrôles;
}

// A window during a long job (a generation, a print run), from its start to Termine() or the end of the
// scope: the controls that could start the job again or change it wait, disabled, and each gets back its own
// state after; the wait cursor shows; `enCours` is true, so that closing the window waits too. The progress
// label shows the first step at once, then at most one repaint every 50 ms, letting the window repaint.
class TravailEnCours {
public:
    TravailEnCours(const QList<QWidget*>& contrôles, bool& enCours, QLabel* avancement,
                   std::function<QString(int)> texte, int intervalleMs = 50)
        : m_EnCours(enCours), m_Avancement(avancement), m_Texte(std::move(texte)), m_Repeint(intervalleMs) {
        for (QWidget* w : contrôles) {
            m_Contrôles.append({w, w->isEnabled()});
            w->setEnabled(false);
        }
        m_EnCours = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TravailEnCours() { Termine(); }
    TravailEnCours(const TravailEnCours&) = delete;
    TravailEnCours& operator=(const TravailEnCours&) = delete;

    // A step of the job (the card being made or printed).
    void Avance(int étape) {
        m_Dernière = étape;
        m_Montrée = false;
        if (!m_Premier && !m_Repeint.fn_ÀRepeindre()) return;
        m_Premier = false;
        Montre();
        QCoreApplication::processEvents();
    }
    // The last step stays shown, whatever the repaints skipped.
    void MontreDernière() {
        if (!m_Montrée) Montre();
    }
    // The window as it was before the job; done once.
    void Termine() {
        if (m_Fini) return;
        m_Fini = true;
        QApplication::restoreOverrideCursor();
        m_EnCours = false;
        for (const auto& [w, actif] : m_Contrôles)
            if (w) w->setEnabled(actif);
    }

private:
    void Montre() {
        m_Avancement->setText(m_Texte(m_Dernière));
        m_Montrée = true;
    }

    QList<std::pair<QPointer<QWidget>, bool>> m_Contrôles;
    bool& m_EnCours;
    QLabel* m_Avancement;
    std::function<QString(int)> m_Texte;
    Progression m_Repeint;
    bool m_Premier = true;
    int m_Dernière = 0;
    bool m_Montrée = true;  // nothing to show before the first step
    bool m_Fini = false;
};
