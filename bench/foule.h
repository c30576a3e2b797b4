#pragma once
// Ten thousand players' pages on one broker, for the benchmarks: crowds of subscribers of our own
// (bench/foule_mqtt.cpp), each a process of at most `k_ParProcessus` clients connecting from its own
// address of 127.0.0.0/8, all subscribed to one topic on 127.0.0.1. Bounded: each crowd stops by itself
// after `duréeMax`, and when this object goes (its input is closed, then it is killed if it lingers).
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

class FouleMQTT {
public:
    static constexpr int k_ParProcessus = 2000;

    FouleMQTT(int port, const QByteArray& sujet, int nombre, std::chrono::seconds duréeMax = std::chrono::seconds(900));
    ~FouleMQTT();
    FouleMQTT(const FouleMQTT&) = delete;
    FouleMQTT& operator=(const FouleMQTT&) = delete;

    // Until every subscriber has its subscription granted; false with `erreur` said otherwise.
    bool fn_Prête(std::chrono::milliseconds attente);
    // Said before the snapshot is published: the crowds note the first one of sequence `séquence` or later.
    void Attends(quint64 séquence);
    // Until every subscriber has received it; then each one's time of arrival in milliseconds after
    // `départ`. Empty with `erreur` said otherwise.
    std::vector<double> fn_Délais(std::chrono::steady_clock::time_point départ, std::chrono::milliseconds attente);

    QString erreur;
    quint64 plusHauteSéquence = 0;  // the highest any subscriber had received at the last fn_Délais

private:
    std::vector<std::unique_ptr<QProcess>> m_Foules;
    std::vector<int> m_Nombres;
};

// The soft limit of open files raised to the hard one, for this process and what it starts: the broker holds
// one descriptor per page, and a limit of 1 024 would stop it near a thousand.
void Lève_LimiteDescripteurs();

// The value below which the fraction `c` of the delays lies.
double fn_Centile(std::vector<double> délais, double c);
