#pragma once
// What the pre-sale windows share: the large orange step markers beside the controls of each step, and
// the labels that carry a text of the window.
#include "common/controles.h"
#include "presale/joueurs.h"

#include <QFont>
#include <QLabel>
#include <QString>
#include <algorithm>

// The marker ❶ to ❾ of a pre-sale step, a square of `k_TailleMarque` pixels, or larger when the desktop's
// font needs it.
constexpr int k_TailleMarque = 36;
inline QLabel* fn_MarquePrévente(QWidget* parent, int numéro) {
    auto* l = fn_Nommé(new QLabel(QString(QChar(0x2775 + numéro)), parent), QStringLiteral("Etape_%1").arg(numéro),
                       QStringLiteral("Étape %1").arg(numéro));
    l->setStyleSheet(QStringLiteral("QLabel { color: #e07000; }"));
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 2.2);
    l->setFont(f);
    const QSize texte = l->sizeHint();
    const int côté = std::max({k_TailleMarque, texte.width(), texte.height()});
    l->setFixedSize(côté, côté);
    return l;
}

// A label named `nom`, its text as its accessible name, `largeur` pixels wide, its lines wrapped.
inline QLabel* fn_ÉtiquetteRepliée(QWidget* parent, const QString& nom, const QString& texte, int largeur) {
    auto* e = fn_Consigne(parent, nom, texte);
    e->setFixedWidth(largeur);
    return e;
}

// How a player line reads in a list: its fields without the TABs and the key.
inline QString fn_TexteJoueur(const QString& ligne) {
    const Joueur j = fn_LisJoueur(ligne);
    QStringList parties{j.nom};
    if (!j.rue.trimmed().isEmpty()) parties << j.rue;
    const QString ville = (j.cp.trimmed() + u' ' + j.ville.trimmed()).trimmed();
    if (!ville.isEmpty()) parties << ville;
    return parties.join(QStringLiteral("  –  "));
}
