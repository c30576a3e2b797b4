#include "common/annonce.h"

#include "common/controles.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

const char* const k_Propriété = "annonce";
const char* const k_Rôle = "rôleAnnonce";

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
    // Hidden and shown again in the same turn of the event loop: nothing moves on the screen, and a screen
    // reader is told that the notification appeared.
    if (étiquette->isVisible()) {
        étiquette->hide();
        étiquette->show();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent annonce(étiquette, texte);
    annonce.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&annonce);
#endif
}

void Efface_Annonce(QLabel* étiquette) {
    étiquette->clear();
    étiquette->setAccessibleName(étiquette->property(k_Rôle).toString());
}
