#pragma once
// Throttles the repaint of a progress label during long work: at most one repaint every 50 ms.
#include <QElapsedTimer>

class Progression {
public:
    explicit Progression(int intervalleMs = 50) : m_Intervalle(intervalleMs) { m_Chrono.start(); }
    // True when enough time has passed since the last repaint (and restarts the wait).
    bool fn_ÀRepeindre() {
        if (m_Chrono.elapsed() < m_Intervalle) return false;
        m_Chrono.restart();
        return true;
    }

private:
    int m_Intervalle;
    QElapsedTimer m_Chrono;
};
