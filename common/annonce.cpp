#include "common/annonce.h"

#include "common/controles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace {

const char* const k_Propriété = "annonce";
const char* const k_Rôle = "rôleAnnonce";
const char* const k_CachéeVide = "cachéeVide";

// The label as a screen reader sees it: a notification whose name is the words shown.
class AccessibleAnnonce final : public QAccessibleWidget {
public:
    explicit AccessibleAnnonce(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* fn_InterfaceAnnonce(const QString& classe, QObject* objet) {
    if (classe != QLatin1String("QLabel") || !objet->property(k_Propriété).toBool()) return nullptr;
    return new AccessibleAnnonce(static_cast<QWidget*>(objet));
}

// Has a screen reader say what the label shows now, without moving the focus.
void Fais_Dire(QLabel* étiquette) {
    // Hidden and shown again in the same turn of the event loop: nothing moves on the screen, and a screen
    // reader is told that the notification appeared. A notice hidden while empty only appears.
    if (étiquette->isVisible()) {
        étiquette->hide();
        étiquette->show();
    } else if (étiquette->property(k_CachéeVide).toBool()) {
        étiquette->show();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent annonce(étiquette, étiquette->text());
    annonce.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&annonce);
#endif
}

// The label's timer that waits for the text to settle before it is said.
QTimer* fn_AttenteDeDire(QLabel* étiquette, int délai) {
    auto* attente = étiquette->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!attente) {
        attente = new QTimer(étiquette);
        attente->setSingleShot(true);
        QObject::connect(attente, &QTimer::timeout, étiquette, [étiquette] {
            if (!étiquette->text().isEmpty()) Fais_Dire(étiquette);
        });
    }
    attente->setInterval(délai);
    return attente;
}

}  // namespace

QLabel* fn_ÉtiquetteAnnonce(QWidget* parent, const QString& nom, const QString& accessible, QRect où) {
    static const bool installée = [] {
        QAccessible::installFactory(&fn_InterfaceAnnonce);
        return true;
    }();
    Q_UNUSED(installée);
    auto* l = new QLabel(parent);
    // Before anything asks the label for its accessible side, which is made once.
    l->setProperty(k_Propriété, true);
    fn_Nommé(l, nom, accessible);
    l->setProperty(k_Rôle, accessible);
    if (!où.isNull()) l->setGeometry(où);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

void Annonce(QLabel* étiquette, const QString& texte) {
    étiquette->setText(texte);
    étiquette->setAccessibleName(texte);
    Fais_Dire(étiquette);
}

void Efface_Annonce(QLabel* étiquette) {
    étiquette->clear();
    étiquette->setAccessibleName(étiquette->property(k_Rôle).toString());
}

void Dis_Seulement(QLabel* étiquette, const QString& texte) {
    étiquette->setAccessibleName(texte);
    Fais_Dire(étiquette);
}

QLabel* fn_ÉtiquetteAvis(QWidget* parent, const QString& nom, const QString& rôle) {
    QLabel* l = fn_ÉtiquetteAnnonce(parent, nom, rôle);
    l->setProperty(k_CachéeVide, true);
    Garde_PlaceCachée(l);
    l->hide();
    return l;
}

void Affiche_EtDis(QLabel* étiquette, const QString& texte, int délai) {
    const bool nouveau = étiquette->text() != texte;
    Affiche(étiquette, texte);
    if (texte.isEmpty() && étiquette->property(k_CachéeVide).toBool()) étiquette->hide();
    if (!nouveau) return;
    if (délai > 0) {
        fn_AttenteDeDire(étiquette, délai)->start();
    } else if (!texte.isEmpty()) {
        Fais_Dire(étiquette);
    }
}
