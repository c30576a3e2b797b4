#pragma once
// The board's colours as Qt draws them; the settings keep them as three integers.
#include "board/apparence.h"

#include <QColor>
#include <algorithm>

inline QColor fn_QColor(const Couleur& c) {
    auto borne = [](int x) { return std::clamp(x, 0, 255); };
    return QColor(borne(c.r), borne(c.v), borne(c.b));
}

// White on a dark background (sum of its parts at most 384), black otherwise.
inline QColor fn_CouleurTexteSur(const Couleur& fond) {
    return fond.r + fond.v + fond.b <= 384 ? QColor(Qt::white) : QColor(Qt::black);
}
