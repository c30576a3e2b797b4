// The start-up every program shares: French numbers and dates, and Qt's own texts in French.
#include "common/francais.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QTranslator>

#include <langinfo.h>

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

// Qt's own dialogs read the desktop's locale, which cannot be changed once read: a program of its own,
// started under an English desktop, reads the sizes, dates and words of its file dialog in French.
TEST(Démarrage, LaLocaleDuBureauEstFrançaiseAvantQueLApplicationNaisse) {
    if (qEnvironmentVariableIsSet("QUINOLA_ESSAI_LOCALE")) {
        EXPECT_EQ(QLocale::system().language(), QLocale::French);
        EXPECT_EQ(QLocale::system().formattedDataSize(2191), QStringLiteral("2,14 Kio"));
        EXPECT_EQ(QLocale::system().toString(QDate(2026, 12, 18), QLocale::ShortFormat), QStringLiteral("18/12/2026"));
        // The French parts may name a locale this machine lacks: the character set stays UTF-8 all the same, or
        // Xlib would write the windows' titles as Latin-1 read from UTF-8 bytes.
        Règle_JeuDeCaractères();
        EXPECT_STRCASEEQ(nl_langinfo(CODESET), "UTF-8");
        return;
    }
    for (const char* bureau : {"LANG=C.UTF-8", "LC_ALL=en_US.UTF-8", "LANG="}) {
        SCOPED_TRACE(bureau);
        QProcess essai;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"LANG", "LC_ALL", "LANGUAGE", "LC_NUMERIC", "LC_TIME", "LC_MESSAGES", "LC_CTYPE"})
            env.remove(QString::fromLatin1(v));
        const QString réglage = QString::fromLatin1(bureau);
        env.insert(réglage.section(u'=', 0, 0), réglage.section(u'=', 1));
        env.insert(QStringLiteral("QUINOLA_ESSAI_LOCALE"), QStringLiteral("1"));
        env.insert(QStringLiteral("QUINOLA_PREPARE_LOCALE"), QStringLiteral("1"));
        essai.setProcessEnvironment(env);
        essai.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=Démarrage.LaLocaleDuBureauEstFrançaiseAvantQueLApplicationNaisse")});
        ASSERT_TRUE(essai.waitForFinished(60000));
        EXPECT_EQ(essai.exitCode(), 0) << essai.readAll().toStdString();
    }
}
