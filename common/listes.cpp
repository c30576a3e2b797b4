/*
 * Fills a list box from a text file and searches list or combo boxes by text; a null widget is
 * accepted by both.
 */
#include "common/listes.h"

#include "common/texte.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <stdexcept>

void Charge_Liste(const QString& chemin, QListWidget* liste) {
    if (!liste) return;
    liste->clear();
    if (const auto lignes = fn_LisLignes(chemin)) liste->addItems(*lignes);
}

// Passing the last index found as `début` gives the next match: after 2 the scan starts at 3 and
// stops at the last item, without wrapping to the top.
int fn_ChercheDansListe(QWidget* liste, const QString& texte, bool partiel, int début) {
    if (!liste) return -1;
    // The search starts after `début`; anything below -1 still means the whole list from the top.
    const int premier = std::max(début, -1) + 1;
    // An empty `texte` with `partiel` matches the first item scanned.
    auto correspond = [&](const QString& élément) {
        return partiel ? élément.startsWith(texte, Qt::CaseInsensitive)
                       : élément.compare(texte, Qt::CaseInsensitive) == 0;
    };
    if (auto* l = qobject_cast<QListWidget*>(liste)) {
        for (int i = premier; i < l->count(); ++i)
            if (correspond(l->item(i)->text())) return i;
        return -1;
    }
    if (auto* c = qobject_cast<QComboBox*>(liste)) {
        for (int i = premier; i < c->count(); ++i)
            if (correspond(c->itemText(i))) return i;
        return -1;
    }
    throw std::invalid_argument("fn_ChercheDansListe : contrôle qui n'est pas une liste");
}
