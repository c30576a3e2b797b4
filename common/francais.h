#pragma once
// The programs speak French whatever the desktop's language: numbers and dates in the French form, and Qt's
// own texts (context menus of the text boxes, buttons of the standard dialogs) translated.
#include <QApplication>

// Called once, right after the application is made; the translation lives as long as the application.
void Parle_Français(QApplication& application);
