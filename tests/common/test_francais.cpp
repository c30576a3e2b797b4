// The start-up every program shares: French numbers and dates, and Qt's own texts in French.
#include "common/francais.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QTranslator>

TEST(Démarrage, LeProgrammeParleFrançaisQuelleQueSoitLaLangueDuBureau) {
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Parle_Français(*qApp);
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1),
              QStringLiteral("1\u202f234,5"));  // a narrow no-break space between thousands
    EXPECT_EQ(QLocale().toString(QDate(2026, 3, 14), QStringLiteral("dddd d MMMM")), QStringLiteral("samedi 14 mars"));
    // The button of Qt's standard dialogs, as Debian's Qt translations give it.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));

    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    QLocale::setDefault(avant);
}
