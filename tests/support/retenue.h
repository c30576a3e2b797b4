#pragma once
// A disk that does not answer yet: a thread that calls Attends() waits there until the test opens it.
#include <condition_variable>
#include <mutex>

class Retenue {
public:
    void Attends() {
        std::unique_lock v(m_Verrou);
        ++m_Passages;
        m_Changé.notify_all();
        m_Changé.wait(v, [this] { return m_Ouverte; });
    }
    void AttendsPassage() {
        std::unique_lock v(m_Verrou);
        m_Changé.wait(v, [this] { return m_Passages > 0; });
    }
    void Ouvre() {
        std::lock_guard v(m_Verrou);
        m_Ouverte = true;
        m_Changé.notify_all();
    }

private:
    std::mutex m_Verrou;
    std::condition_variable m_Changé;
    bool m_Ouverte = false;
    int m_Passages = 0;
};
