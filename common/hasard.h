#pragma once
// The process-wide pseudo-random generator and the clock, behind ports so that tests fix them.
#include <QDateTime>
#include <cstdint>
#include <random>

class Hasard {
public:
    virtual ~Hasard() = default;
    // Uniform in [0, 1).
    virtual double fn_Tire() = 0;
    // Stirs the time of day into the state; never restarts the sequence.
    virtual void Remue() = 0;
};

// One generator for the whole process, seeded once; a stir advances it by a time-dependent amount.
class HasardSystème final : public Hasard {
public:
    HasardSystème();
    double fn_Tire() override;
    void Remue() override;

private:
    std::mt19937_64 m_Moteur;
};

// Reproducible generator for tests and benchmarks: a stir only advances by one step.
class HasardFixe final : public Hasard {
public:
    explicit HasardFixe(std::uint64_t graine = 1) : m_Moteur(graine) {}
    double fn_Tire() override;
    void Remue() override { m_Moteur.discard(1); }

private:
    std::mt19937_64 m_Moteur;
};

void Installe_Hasard(Hasard* hasard);
Hasard& G_Hasard();
inline double fn_Aléatoire() { return G_Hasard().fn_Tire(); }
inline void Remue_Hasard() { G_Hasard().Remue(); }
// Integer in 0..n-1.
inline int fn_Entier(int n) { return static_cast<int>(fn_Aléatoire() * n); }

class Horloge {
public:
    virtual ~Horloge() = default;
    virtual QDateTime fn_Maintenant() const = 0;
};

class HorlogeFixe final : public Horloge {
public:
    explicit HorlogeFixe(QDateTime t) : m_Instant(std::move(t)) {}
    QDateTime fn_Maintenant() const override { return m_Instant; }
    void Règle(QDateTime t) { m_Instant = std::move(t); }

private:
    QDateTime m_Instant;
};

void Installe_Horloge(Horloge* horloge);
QDateTime fn_Maintenant();
