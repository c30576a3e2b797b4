// The draw followed from home through Debian's mosquitto on 127.0.0.1 (the guide's configuration): the
// console's publisher hands over a snapshot, and `abonnés` subscribers of our own over libmosquitto (one
// process, one thread, every socket in one poll) receive it. The figure is the time from the hand-over to
// each subscriber's message: p50 and p95 as counters, over several draws. pont:1 puts the subscribers on
// a second broker bridged to the first, where the console publishes. Bounded: the subscribers connect
// once, each draw waits at most 20 s, everything stops with the benchmark.
#include "diffusion/internet.h"
#include "tests/support/courtier_mqtt.h"

#include <benchmark/benchmark.h>
#include <mosquitto.h>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <poll.h>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Abonné {
    mosquitto* m = nullptr;
    bool connecté = false;
    bool abonné = false;
    quint64 vu = 0;  // the sequence of the last snapshot received
    Horloge::time_point quand{};
};

// Many subscribers driven by one loop: connect, subscribe to <root>/etat, note each snapshot's arrival.
class Foule {
public:
    Foule(int port, int n) : m_A(static_cast<std::size_t>(n)) {
        for (Abonné& a : m_A) {
            a.m = mosquitto_new(nullptr, true, &a);
            mosquitto_connect_callback_set(a.m, [](mosquitto* m, void* p, int rc) {
                auto* a = static_cast<Abonné*>(p);
                a->connecté = rc == 0;
                if (rc != 0) mosquitto_disconnect(m);
                if (rc == 0)
                    mosquitto_subscribe(m, nullptr, (CourtierMQTT::k_Racine + "/etat").toUtf8().constData(), 0);
            });
            mosquitto_subscribe_callback_set(
                a.m, [](mosquitto*, void* p, int, int, const int*) { static_cast<Abonné*>(p)->abonné = true; });
            mosquitto_message_callback_set(a.m, [](mosquitto*, void* p, const mosquitto_message* m) {
                auto* a = static_cast<Abonné*>(p);
                const QByteArray json(static_cast<const char*>(m->payload), m->payloadlen);
                a->vu = static_cast<quint64>(
                    QJsonDocument::fromJson(json).object().value(QStringLiteral("sequence")).toInteger());
                a->quand = Horloge::now();
            });
        }
        m_Port = port;
    }
    ~Foule() {
        for (Abonné& a : m_A) mosquitto_destroy(a.m);
    }
    // Runs the loop until every subscriber satisfies the test, or the time is out; false then.
    // Connections are opened 200 at a time, and one the broker's backlog refused is opened again: ten
    // thousand at once would overflow the listening queue.
    template <class Test>
    bool fn_Tourne(Test test, std::chrono::milliseconds attente) {
        const auto fin = Horloge::now() + attente;
        std::vector<pollfd> f(m_A.size());
        while (Horloge::now() < fin) {
            int ouvertures = 0;
            for (Abonné& a : m_A)
                if (!a.connecté && mosquitto_socket(a.m) < 0 && ouvertures < 200) {
                    mosquitto_connect_async(a.m, "127.0.0.1", m_Port, 60);
                    ++ouvertures;
                }
            bool tous = true;
            for (std::size_t i = 0; i < m_A.size(); ++i) {
                tous = tous && test(m_A[i]);
                f[i] = {mosquitto_socket(m_A[i].m),
                        static_cast<short>(POLLIN | (mosquitto_want_write(m_A[i].m) ? POLLOUT : 0)), 0};
            }
            if (tous) return true;
            ::poll(f.data(), f.size(), 20);
            for (std::size_t i = 0; i < m_A.size(); ++i) {
                if (f[i].revents & (POLLIN | POLLHUP | POLLERR)) mosquitto_loop_read(m_A[i].m, 1);
                if (f[i].revents & POLLOUT) mosquitto_loop_write(m_A[i].m, 1);
                mosquitto_loop_misc(m_A[i].m);
            }
        }
        return false;
    }
    const std::vector<Abonné>& fn_Abonnés() const { return m_A; }

private:
    std::vector<Abonné> m_A;
    int m_Port = 0;
};

std::shared_ptr<const Instantané> fn_Tirage(quint64 séquence) {
    ÉtatTirage e;
    for (quint64 n = 1; n <= séquence && n <= 90; ++n) e.tirés.push_back(static_cast<int>(n));
    e.libellé = QStringLiteral("Amicale de Brunval");
    return fn_Instantané(e, séquence);
}

double fn_Centile(std::vector<double> v, double c) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(c * static_cast<double>(v.size())))];
}

void BM_TirageChezLesAbonnés(benchmark::State& état) {
    const int n = static_cast<int>(état.range(0));
    const bool pont = état.range(1) != 0;
    CourtierMQTT origine;
    std::unique_ptr<CourtierMQTT> relais;
    if (pont) relais = std::make_unique<CourtierMQTT>(&origine);
    if (!origine.erreur.isEmpty() || (relais && !relais->erreur.isEmpty())) {
        état.SkipWithError("mosquitto ne démarre pas");
        return;
    }
    RéglagesInternet r = origine.fn_RéglagesConsole();
    auto diffuseur = DiffuseurInternet::fn_Démarre(r);
    Foule foule(pont ? relais->portClair : origine.portClair, n);
    if (!foule.fn_Tourne([](const Abonné& a) { return a.abonné; }, 120s)) {
        état.SkipWithError("les abonnés ne sont pas tous connectés");
        return;
    }
    std::vector<double> délais;
    quint64 séquence = 0;
    for (auto _ : état) {
        const quint64 s = ++séquence;
        const auto départ = Horloge::now();
        diffuseur->Publie(fn_Tirage(s));
        if (!foule.fn_Tourne([s](const Abonné& a) { return a.vu >= s; }, 20s)) {
            état.SkipWithError("un tirage n'est pas arrivé chez tous les abonnés en 20 s");
            break;
        }
        for (const Abonné& a : foule.fn_Abonnés())
            délais.push_back(std::chrono::duration<double, std::milli>(a.quand - départ).count());
    }
    état.counters["p50_ms"] = fn_Centile(délais, 0.50);
    état.counters["p95_ms"] = fn_Centile(délais, 0.95);
    état.counters["max_ms"] = fn_Centile(délais, 1.0);
}
BENCHMARK(BM_TirageChezLesAbonnés)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->ArgNames({"abonnés", "pont"})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    mosquitto_lib_init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mosquitto_lib_cleanup();
    return 0;
}
