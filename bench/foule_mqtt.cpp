// A crowd of players' pages for the benchmarks: `nombre` subscribers of our own over libmosquitto, in this
// one process and one thread, every socket in one epoll, connecting from `source` (an address of
// 127.0.0.0/8) to a broker on 127.0.0.1. A libmosquitto client holds three descriptors (its socket and a
// pair of its own to wake its loop), so a process holds a few thousand of them at most: the benchmark
// starts several crowds (bench/foule.h) for ten thousand.
//
//   foule_mqtt <port> <sujet> <nombre> <source> <durée maximale en s>
//
// It says on its output "prêts <nombre>" once every subscriber has its subscription granted, or
// "échec ..." with what it reached and why (and stops). Then it reads "attends <s>" lines: once every
// subscriber has received a snapshot of sequence s or later, it says "tirage <plus haute séquence reçue>
// <t1> ... <tn>", the steady clock's nanoseconds at which each received its first such snapshot. Connections are opened a few at a time (the broker's
// listening queue is short) and a refused one is opened again, at most a few times. Bounded: it stops at
// the end of its input (the benchmark is done or gone) or after its maximum duration.
#include <mosquitto.h>

#include <sys/epoll.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int k_EnCoursMax = 24;  // connections opened and not yet subscribed, at once
constexpr int k_EssaisMax = 5;  // openings of one subscriber before the crowd gives up
constexpr auto k_AttenteConnexions = 120s;
constexpr int k_DescripteursParClient = 3;

struct Abonné {
    mosquitto* m = nullptr;
    int essais = 0;
    bool connecté = false;
    bool abonné = false;
    bool marqué = false;  // has received the awaited snapshot
    unsigned long long vu = 0;  // the highest sequence received
    Horloge::time_point quand{};
    int masque = 0;  // the events asked of epoll for its socket, 0 when not registered
    int socket = -1;
};

// The sequence awaited, shared by every client's callback (one thread).
unsigned long long g_Seuil = ~0ULL;

struct Foule {
    std::vector<Abonné> abonnés;
    std::string sujet, source;
    int port = 0;
    int epoll = -1;
    int enCours = 0, connectés = 0, prêts = 0;
    std::string dernièreErreur;
};

void fn_Message(mosquitto*, void* p, const mosquitto_message* message) {
    auto* a = static_cast<Abonné*>(p);
    const std::string json(static_cast<const char*>(message->payload), static_cast<std::size_t>(message->payloadlen));
    const auto clé = json.find("\"sequence\":");
    if (clé == std::string::npos) return;
    const unsigned long long s = std::strtoull(json.c_str() + clé + 11, nullptr, 10);
    if (s <= a->vu) return;
    a->vu = s;
    if (s >= g_Seuil && !a->marqué) {
        a->marqué = true;
        a->quand = Horloge::now();
    }
}

// Registers, changes or forgets the socket of `a` in epoll after libmosquitto has worked on it.
void Suis(Foule& f, Abonné& a, std::size_t indice) {
    const int s = mosquitto_socket(a.m);
    if (s != a.socket) {
        if (a.socket >= 0 && a.masque) epoll_ctl(f.epoll, EPOLL_CTL_DEL, a.socket, nullptr);
        a.socket = s;
        a.masque = 0;
    }
    if (s < 0) return;
    const int voulu = EPOLLIN | (mosquitto_want_write(a.m) ? static_cast<int>(EPOLLOUT) : 0);
    if (voulu == a.masque) return;
    epoll_event e{};
    e.events = static_cast<uint32_t>(voulu);
    e.data.u64 = indice;
    epoll_ctl(f.epoll, a.masque ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, s, &e);
    a.masque = voulu;
}

// A subscriber whose connection is gone before its subscription: opened again later, or given up.
void Perdu(Foule& f, Abonné& a) {
    if (a.connecté) --f.connectés;
    a.connecté = false;
    if (!a.abonné) --f.enCours;
    if (a.abonné) --f.prêts;
    a.abonné = false;
}

void Installe(Foule& f) {
    for (Abonné& a : f.abonnés) {
        a.m = mosquitto_new(nullptr, true, &a);
        mosquitto_connect_callback_set(
            a.m, [](mosquitto*, void* p, int rc) { static_cast<Abonné*>(p)->connecté = rc == 0; });
        mosquitto_message_callback_set(a.m, fn_Message);
        mosquitto_subscribe_callback_set(a.m, [](mosquitto*, void* p, int, int n, const int* qos) {
            auto* a = static_cast<Abonné*>(p);
            a->abonné = n > 0 && qos[0] < 128;
        });
    }
}

// Opens connections while fewer than k_EnCoursMax are under way.
void Ouvre(Foule& f, std::size_t& prochain) {
    while (f.enCours < k_EnCoursMax && prochain < f.abonnés.size()) {
        Abonné& a = f.abonnés[prochain];
        ++a.essais;
        const int rc = mosquitto_connect_bind_async(a.m, "127.0.0.1", f.port, 600, f.source.c_str());
        if (rc == MOSQ_ERR_SUCCESS) {
            ++f.enCours;
            Suis(f, a, prochain);
        } else {  // opened again with those whose connection was lost
            f.dernièreErreur = std::string("connexion : ") + mosquitto_strerror(rc) + " (" + std::strerror(errno) + ")";
        }
        ++prochain;
    }
}

// One turn of the loop: the sockets that are ready, then the state of each one they concern.
void Tourne(Foule& f, int attenteMs) {
    std::vector<epoll_event> prêts(512);
    const int n = epoll_wait(f.epoll, prêts.data(), static_cast<int>(prêts.size()), attenteMs);
    for (int i = 0; i < n; ++i) {
        const std::size_t indice = prêts[static_cast<std::size_t>(i)].data.u64;
        Abonné& a = f.abonnés[indice];
        const uint32_t ev = prêts[static_cast<std::size_t>(i)].events;
        const bool connectéAvant = a.connecté, abonnéAvant = a.abonné;
        int rc = MOSQ_ERR_SUCCESS;
        if (ev & (EPOLLIN | EPOLLHUP | EPOLLERR)) rc = mosquitto_loop_read(a.m, 1);
        if (rc == MOSQ_ERR_SUCCESS && (ev & EPOLLOUT)) rc = mosquitto_loop_write(a.m, 1);
        if (a.connecté && !connectéAvant) {
            ++f.connectés;
            mosquitto_subscribe(a.m, nullptr, f.sujet.c_str(), 0);
        }
        if (a.abonné && !abonnéAvant) {
            --f.enCours;
            ++f.prêts;
        }
        if (rc != MOSQ_ERR_SUCCESS || mosquitto_socket(a.m) < 0) {
            f.dernièreErreur = std::string("abonné perdu : ") + mosquitto_strerror(rc);
            Perdu(f, a);
            mosquitto_disconnect(a.m);
        }
        Suis(f, a, indice);
    }
}

// Subscribers whose connection was lost before their subscription are opened again, a few times.
bool Reprends(Foule& f) {
    for (std::size_t i = 0; i < f.abonnés.size() && f.enCours < k_EnCoursMax; ++i) {
        Abonné& a = f.abonnés[i];
        if (a.abonné || a.connecté || a.socket >= 0 || a.essais == 0) continue;
        if (a.essais >= k_EssaisMax) {
            f.dernièreErreur += " ; un abonné a échoué " + std::to_string(k_EssaisMax) + " fois";
            return false;
        }
        ++a.essais;
        const int rc = mosquitto_connect_bind_async(a.m, "127.0.0.1", f.port, 600, f.source.c_str());
        if (rc == MOSQ_ERR_SUCCESS) {
            ++f.enCours;
            Suis(f, a, i);
        } else {
            f.dernièreErreur = std::string("connexion : ") + mosquitto_strerror(rc) + " (" + std::strerror(errno) + ")";
        }
    }
    return true;
}

bool fn_Connecte(Foule& f) {
    const auto fin = Horloge::now() + k_AttenteConnexions;
    std::size_t prochain = 0;
    auto reprise = Horloge::now();
    while (f.prêts < static_cast<int>(f.abonnés.size())) {
        if (Horloge::now() > fin) {
            f.dernièreErreur += " ; délai de " + std::to_string(k_AttenteConnexions.count()) + " s dépassé";
            return false;
        }
        Ouvre(f, prochain);
        Tourne(f, 10);
        if (prochain == f.abonnés.size() && Horloge::now() > reprise) {
            if (!Reprends(f)) return false;
            reprise = Horloge::now() + 200ms;
        }
    }
    return true;
}

// Every subscriber has received the awaited snapshot: the times, on one line.
void Rapporte(Foule& f) {
    unsigned long long plusHaut = 0;
    std::string ligne;
    ligne.reserve(f.abonnés.size() * 21 + 32);
    for (Abonné& a : f.abonnés) {
        plusHaut = std::max(plusHaut, a.vu);
        ligne += ' ';
        ligne +=
            std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(a.quand.time_since_epoch()).count());
        a.marqué = false;
    }
    std::printf("tirage %llu%s\n", plusHaut, ligne.c_str());
    std::fflush(stdout);
    g_Seuil = ~0ULL;
}

// The commands read so far: each "attends <s>" sets the awaited sequence. False at the end of the input.
bool fn_LisCommandes(Foule& f, std::string& reçu) {
    char tampon[256];
    const ssize_t n = ::read(STDIN_FILENO, tampon, sizeof tampon);
    if (n <= 0) return false;
    reçu.append(tampon, static_cast<std::size_t>(n));
    for (auto fin = reçu.find('\n'); fin != std::string::npos; fin = reçu.find('\n')) {
        const std::string ligne = reçu.substr(0, fin);
        reçu.erase(0, fin + 1);
        if (ligne.rfind("attends ", 0) != 0) continue;
        g_Seuil = std::strtoull(ligne.c_str() + 8, nullptr, 10);
        for (Abonné& a : f.abonnés) a.marqué = a.vu >= g_Seuil;
    }
    return true;
}

// Until the end of the input or the maximum duration: reports each awaited snapshot once all have it.
void Écoute(Foule& f, std::chrono::seconds duréeMax) {
    const auto fin = Horloge::now() + duréeMax;
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.u64 = ~0ULL;
    epoll_ctl(f.epoll, EPOLL_CTL_ADD, STDIN_FILENO, &e);
    std::vector<epoll_event> prêts(512);
    std::string reçu;
    while (Horloge::now() < fin) {
        const int n = epoll_wait(f.epoll, prêts.data(), static_cast<int>(prêts.size()), 100);
        for (int i = 0; i < n; ++i) {
            const epoll_event& ev = prêts[static_cast<std::size_t>(i)];
            if (ev.data.u64 == ~0ULL) {
                if (!fn_LisCommandes(f, reçu)) return;
                continue;
            }
            Abonné& a = f.abonnés[ev.data.u64];
            if (ev.events & (EPOLLIN | EPOLLHUP | EPOLLERR)) mosquitto_loop_read(a.m, 1);
            if (ev.events & EPOLLOUT) mosquitto_loop_write(a.m, 1);
            Suis(f, a, ev.data.u64);
        }
        if (g_Seuil != ~0ULL &&
            std::all_of(f.abonnés.begin(), f.abonnés.end(), [](const Abonné& a) { return a.marqué; }))
            Rapporte(f);
    }
}

// The soft limit of descriptors raised to the hard one; false when that is still too few for the crowd.
bool fn_AssezDeDescripteurs(std::size_t nombre) {
    rlimit l{};
    getrlimit(RLIMIT_NOFILE, &l);
    l.rlim_cur = l.rlim_max;
    setrlimit(RLIMIT_NOFILE, &l);
    getrlimit(RLIMIT_NOFILE, &l);
    const rlim_t besoin = nombre * k_DescripteursParClient + 64;
    if (l.rlim_cur >= besoin) return true;
    std::printf("échec limite de descripteurs %llu, il en faut %llu\n", static_cast<unsigned long long>(l.rlim_cur),
                static_cast<unsigned long long>(besoin));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage : foule_mqtt <port> <sujet> <nombre> <source> <durée maximale en s>\n");
        return 2;
    }
    Foule f;
    f.port = std::atoi(argv[1]);
    f.sujet = argv[2];
    f.abonnés.resize(static_cast<std::size_t>(std::max(1, std::atoi(argv[3]))));
    f.source = argv[4];
    const std::chrono::seconds duréeMax(std::max(1, std::atoi(argv[5])));
    if (!fn_AssezDeDescripteurs(f.abonnés.size())) return 1;
    mosquitto_lib_init();
    f.epoll = epoll_create1(EPOLL_CLOEXEC);
    Installe(f);
    const bool prêts = fn_Connecte(f);
    if (prêts) {
        std::printf("prêts %zu\n", f.abonnés.size());
    } else {
        std::printf("échec %d connectés, %d abonnés sur %zu : %s\n", f.connectés, f.prêts, f.abonnés.size(),
                    f.dernièreErreur.c_str());
    }
    std::fflush(stdout);
    if (prêts) Écoute(f, duréeMax);
    for (Abonné& a : f.abonnés) {
        mosquitto_disconnect(a.m);
        mosquitto_destroy(a.m);
    }
    ::close(f.epoll);
    mosquitto_lib_cleanup();
    return prêts ? 0 : 1;
}
