#include "common/francais.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void Parle_Français(QApplication& application) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* traductionQt = new QTranslator(&application);
    if (traductionQt->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(traductionQt);
}
