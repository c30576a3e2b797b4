#pragma once
// A window seen whole: every control shown lies inside it, and no caption is squeezed (a button, a box to
// tick or a one-line label at least as wide as its text needs).
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

inline void Vérifie_FenêtreEntière(QWidget& fenêtre) {
    for (QWidget* w : fenêtre.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisibleTo(&fenêtre)) continue;
        const std::string nom = w->objectName().toStdString();
        EXPECT_TRUE(fenêtre.rect().contains(w->geometry())) << nom;
        const auto* étiquette = qobject_cast<QLabel*>(w);
        const bool texte =
            qobject_cast<QAbstractButton*>(w) ||
            (étiquette && !étiquette->wordWrap() && !étiquette->text().isEmpty() && étiquette->pixmap().isNull());
        if (texte) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << nom;
        }
    }
}
