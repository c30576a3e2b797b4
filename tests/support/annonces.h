#pragma once
// What a screen reader says of itself, wherever the focus is: each notification that appears, with its name.
// While an Écoute_Annonces lives, the accessibility events come here instead of the bus. They are sent only
// when the toolkit's bridge is on, as under scripts/avec-lecteur-ecran.sh (fn_PontActif).
#include <QAccessible>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QTest>

class Écoute_Annonces {
public:
    Écoute_Annonces() {
        fn_Dites().clear();
        QAccessible::installUpdateHandler(&Entend);
        QAccessible::setActive(true);
    }
    ~Écoute_Annonces() {
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::setActive(false);
    }
    Écoute_Annonces(const Écoute_Annonces&) = delete;
    Écoute_Annonces& operator=(const Écoute_Annonces&) = delete;

    // The bridge comes up once the application has found the accessibility bus, after a few turns of the
    // event loop; never offscreen.
    static bool fn_PontActif() {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
        return QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
    }
    // The words said since the listener began, or since the last call.
    QStringList fn_Entendues() {
        QStringList dites;
        dites.swap(fn_Dites());
        return dites;
    }

private:
    static QStringList& fn_Dites() {
        static QStringList dites;
        return dites;
    }
    static void Entend(QAccessibleEvent* e) {
        if (e->type() != QAccessible::ObjectShow) return;
        QAccessibleInterface* i = e->accessibleInterface();
        if (i && i->role() == QAccessible::Notification) fn_Dites() << i->text(QAccessible::Name);
    }
};
