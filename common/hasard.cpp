/*
 * Draws and time readings go to the installed port, or to the system one while the pointer is
 * null.
 */
#include "common/hasard.h"

#include <QTime>

namespace {

double fn_Unité(std::mt19937_64& moteur) {
    // 53 random bits mapped onto [0, 1).
    return static_cast<double>(moteur() >> 11) * (1.0 / 9007199254740992.0);
}

class HorlogeSystème final : public Horloge {
public:
    QDateTime fn_Maintenant() const override { return QDateTime::currentDateTime(); }
};

Hasard* g_Hasard = nullptr;
Horloge* g_Horloge = nullptr;

}  // namespace

HasardSystème::HasardSystème() {
    std::random_device source;
    std::seed_seq graine{source(), source(), source(), source()};
    m_Moteur.seed(graine);
}

double HasardSystème::fn_Tire() { return fn_Unité(m_Moteur); }

void HasardSystème::Remue() {
    // Between 1 and 61 steps: at 1000 ms after midnight, 1000 % 61 = 24, so 25.
    m_Moteur.discard(1 + static_cast<unsigned>(QTime::currentTime().msecsSinceStartOfDay()) % 61u);
}

double HasardFixe::fn_Tire() { return fn_Unité(m_Moteur); }

// Not owned: the object must stay alive while installed.
void Installe_Hasard(Hasard* hasard) { g_Hasard = hasard; }

Hasard& G_Hasard() {
    // Built and seeded at the first call, even when another generator is installed.
    static HasardSystème système;
    return g_Hasard ? *g_Hasard : système;
}

void Installe_Horloge(Horloge* horloge) { g_Horloge = horloge; }

QDateTime fn_Maintenant() {
    static HorlogeSystème système;
    return (g_Horloge ? *g_Horloge : static_cast<Horloge&>(système)).fn_Maintenant();
}
