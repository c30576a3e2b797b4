#include "common/francais.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <langinfo.h>
#include <clocale>

void Prépare_LocaleFrançaise() {
    const QByteArray tout = qgetenv("LC_ALL");
    if (!tout.isEmpty() && !tout.startsWith("fr")) {
        // LC_ALL overrides each part: the character set it gave stays, the rest becomes French.
        qputenv("LC_CTYPE", tout);
        qunsetenv("LC_ALL");
    }
    for (const char* partie : {"LC_NUMERIC", "LC_TIME", "LC_MESSAGES", "LC_COLLATE", "LC_MONETARY"})
        if (!qgetenv(partie).startsWith("fr") && !qgetenv("LC_ALL").startsWith("fr")) qputenv(partie, "fr_FR.UTF-8");
    if (!qgetenv("LANGUAGE").startsWith("fr")) qputenv("LANGUAGE", "fr");
    if (!qgetenv("LANG").startsWith("fr") && qgetenv("LC_ALL").isEmpty()) {
        // LANG stands for every part not set: the character set it gives is kept by LC_CTYPE.
        if (qgetenv("LC_CTYPE").isEmpty())
            qputenv("LC_CTYPE", qEnvironmentVariableIsEmpty("LANG") ? QByteArray("C.UTF-8") : qgetenv("LANG"));
        qputenv("LANG", "fr_FR.UTF-8");
    }
}

// The C library takes its locale whole or not at all: one part naming a locale this machine lacks
// (fr_FR.UTF-8 without Debian's "locales" package) makes setlocale(LC_ALL, "") fail and leaves every part in
// "C". Xlib then writes each window's title byte by byte (WM_NAME read as Latin-1: "GÃ©nÃ©rer"), which
// window lists and xdotool show as such. The character set is set on its own, and is UTF-8 in any case.
void Règle_JeuDeCaractères() {
    if (std::setlocale(LC_ALL, "") != nullptr) return;
    std::setlocale(LC_CTYPE, "");
    const QByteArray jeu = QByteArray(nl_langinfo(CODESET)).toLower();
    if (jeu != "utf-8" && jeu != "utf8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

void Parle_Français(QApplication& application) {
    Règle_JeuDeCaractères();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* traductionQt = new QTranslator(&application);
    if (traductionQt->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(traductionQt);
}
