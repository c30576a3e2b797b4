#pragma once
// The programs speak French whatever the desktop's language: numbers and dates in the French form, and Qt's
// own texts (context menus of the text boxes, buttons of the standard dialogs) translated.
#include <QApplication>

// Called once, right after the application is made; the translation lives as long as the application.
void Parle_Français(QApplication& application);

// Called before the application is made: the desktop's own locale, which Qt's file and printer dialogs
// read for sizes, dates and their words, is French as well (the character set is left as it is).
void Prépare_LocaleFrançaise();

// Called by Parle_Français: the C library's character set is the desktop's, and UTF-8 whatever happens, even
// when a part of the locale names one this machine does not have.
void Règle_JeuDeCaractères();
