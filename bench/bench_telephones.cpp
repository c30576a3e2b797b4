// The phones of the hall, on 127.0.0.1 only: from a snapshot handed to the server to the number on 500
// phones (the p95 of every phone's delay); a console draw without and with 500 phones following it; the
// server's memory with 2 000 phones. The phones are plain sockets of this process, 4 per loopback
// address from 127.0.0.2 on, read by a thread of their own.
#include "bench/dossier_bench.h"
#include "bench/messages_bench.h"
#include "cards/generation.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/texte.h"
#include "diffusion/serveur.h"
#include "game/grillelot.h"
#include "tests/support/TableauSimple.h"
#include "tests/support/memoire.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Horloge = std::chrono::steady_clock;

// Phones following the stream of a server: each knows the last sequence it received and when.
class Téléphones {
public:
    Téléphones(int port, int nombre) : m_Reçus(static_cast<std::size_t>(nombre)) {
        m_Epoll = epoll_create1(EPOLL_CLOEXEC);
        for (int i = 0; i < nombre; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in s{};
            s.sin_family = AF_INET;
            s.sin_addr.s_addr = htonl(0x7F000002u + static_cast<uint32_t>(i / 4));
            sockaddr_in d{};
            d.sin_family = AF_INET;
            d.sin_port = htons(static_cast<uint16_t>(port));
            d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&s), sizeof s) != 0 ||
                connect(fd, reinterpret_cast<sockaddr*>(&d), sizeof d) != 0) {
                if (fd >= 0) close(fd);
                continue;
            }
            const char requête[] = "GET /flux HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
            send(fd, requête, sizeof requête - 1, MSG_NOSIGNAL);
            m_Fds.push_back(fd);
            m_Tampons.emplace_back();
            epoll_event e{};
            e.events = EPOLLIN;
            e.data.u32 = static_cast<uint32_t>(m_Fds.size() - 1);
            epoll_ctl(m_Epoll, EPOLL_CTL_ADD, fd, &e);
        }
        m_Lecteur = std::thread([this] { Lis(); });
    }
    ~Téléphones() {
        m_Fin = true;
        m_Lecteur.join();
        for (int fd : m_Fds) close(fd);
        close(m_Epoll);
    }
    int fn_Connectés() const { return static_cast<int>(m_Fds.size()); }
    // Waits (at most 10 s) until every phone has the sequence; the delays since `départ`, in microseconds.
    bool fn_Attends(quint64 séquence, Horloge::time_point départ, std::vector<double>* délais) {
        const auto limite = Horloge::now() + std::chrono::seconds(10);
        for (std::size_t i = 0; i < m_Fds.size(); ++i) {
            while (m_Reçus[i].séquence.load(std::memory_order_acquire) < séquence)
                if (Horloge::now() > limite)
                    return false;
                else
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
            if (délais)
                délais->push_back(std::chrono::duration<double, std::micro>(
                                      Horloge::time_point(Horloge::duration(m_Reçus[i].quand.load())) - départ)
                                      .count());
        }
        return true;
    }

private:
    struct Reçu {
        std::atomic<quint64> séquence{0};
        std::atomic<Horloge::rep> quand{0};
    };
    void Lis() {
        epoll_event évènements[256];
        char tampon[65536];
        while (!m_Fin) {
            const int n = epoll_wait(m_Epoll, évènements, 256, 50);
            for (int k = 0; k < n; ++k) {
                const std::size_t i = évènements[k].data.u32;
                const ssize_t lu = recv(m_Fds[i], tampon, sizeof tampon, MSG_DONTWAIT);
                if (lu <= 0) continue;
                const auto maintenant = Horloge::now().time_since_epoch().count();
                QByteArray& t = m_Tampons[i];
                t.append(tampon, lu);
                qsizetype fin;
                while ((fin = t.indexOf('\n')) >= 0) {
                    const QByteArray ligne = t.left(fin);
                    t.remove(0, fin + 1);
                    if (ligne.startsWith("id: ")) {
                        m_Reçus[i].quand.store(maintenant);
                        m_Reçus[i].séquence.store(ligne.mid(4).toULongLong(), std::memory_order_release);
                    }
                }
            }
        }
    }

    std::vector<int> m_Fds;
    std::vector<QByteArray> m_Tampons;
    std::vector<Reçu> m_Reçus;
    int m_Epoll = -1;
    std::atomic<bool> m_Fin{false};
    std::thread m_Lecteur;
};

void Élargis_Descripteurs() {
    rlimit l{};
    getrlimit(RLIMIT_NOFILE, &l);
    l.rlim_cur = std::min<rlim_t>(l.rlim_max, 8192);
    setrlimit(RLIMIT_NOFILE, &l);
}

ÉtatTirage fn_État(int tirés) {
    ÉtatTirage e;
    e.libellé = QStringLiteral("Coopérative de l'Ecole primaire - 70000 Brunval");
    for (int i = 0; i < tirés; ++i) e.tirés.push_back((i * 37) % 90 + 1);
    return e;
}

double fn_Centile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// A draw handed to the server, until the last of 500 phones has it.
void BM_TirageVers500Téléphones(benchmark::State& état) {
    QString erreur;
    auto serveur = ServeurTéléphones::fn_Démarre(QStringLiteral("127.0.0.1"), 0, &erreur);
    quint64 séquence = 1;
    serveur->Publie(fn_Instantané(fn_État(0), séquence));
    Téléphones téléphones(serveur->fn_Port(), 500);
    if (téléphones.fn_Connectés() != 500 || !téléphones.fn_Attends(séquence, Horloge::now(), nullptr)) {
        état.SkipWithError("les 500 téléphones ne sont pas connectés");
        return;
    }
    std::vector<double> délais;
    for (auto _ : état) {
        ++séquence;
        auto instantané = fn_Instantané(fn_État(static_cast<int>(séquence % 90)), séquence);
        const auto départ = Horloge::now();
        serveur->Publie(std::move(instantané));
        if (!téléphones.fn_Attends(séquence, départ, &délais)) {
            état.SkipWithError("un téléphone n'a pas reçu le numéro en 10 s");
            return;
        }
    }
    état.counters["p50_ms"] = fn_Centile(délais, 0.50) / 1000;
    état.counters["p95_ms"] = fn_Centile(délais, 0.95) / 1000;
    état.counters["max_ms"] = fn_Centile(délais, 1.0) / 1000;
    état.counters["téléphones"] = 500;
}
BENCHMARK(BM_TirageVers500Téléphones)->Iterations(90)->Unit(benchmark::kMillisecond)->UseRealTime();

// A draw in the console (computer mode, 1 000 cards), service off, then on with 500 phones following.
void BM_TirageConsole(benchmark::State& état) {
    const bool avecTéléphones = état.range(0) != 0;
    auto console = std::make_unique<grillelot>();
    console->show();
    console->Choisis_Fichier(QStringLiteral("Salle.dat"));
    console->Commence();
    std::unique_ptr<Téléphones> téléphones;
    if (avecTéléphones) {
        console->Liste_Adresses->setCurrentIndex(console->Liste_Adresses->findData(QStringLiteral("127.0.0.1")));
        console->Saisie_Port->setText(QStringLiteral("18480"));
        console->coche_Téléphones->setChecked(true);
        if (!console->fn_Serveur()) {
            état.SkipWithError("le service n'a pas démarré sur le port 18480");
            return;
        }
        téléphones = std::make_unique<Téléphones>(console->fn_Serveur()->fn_Port(), 500);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (console->fn_Serveur()->fn_NbTéléphones() != 500) {
            état.SkipWithError("les 500 téléphones ne sont pas connectés");
            return;
        }
    }
    for (auto _ : état) {
        if (!console->fn_Partie().fn_ResteÀTirer()) {
            état.PauseTiming();
            console->Nouvelle_Partie();
            état.ResumeTiming();
        }
        console->Tirage();
    }
    état.counters["téléphones"] = téléphones ? téléphones->fn_Connectés() : 0;
    console->coche_Téléphones->setChecked(false);
    téléphones.reset();
    console->close();
}
BENCHMARK(BM_TirageConsole)->Arg(0)->Arg(1)->ArgName("téléphones")->Unit(benchmark::kMicrosecond)->Iterations(450);

// The server's memory, 2 000 phones connected and each given the state.
void BM_Mémoire2000Téléphones(benchmark::State& état) {
    for (auto _ : état) {
        const long avant = fn_MémoireKo();
        LimitesServeur limites;
        limites.connexions = 2100;
        QString erreur;
        auto serveur = ServeurTéléphones::fn_Démarre(QStringLiteral("127.0.0.1"), 0, &erreur, limites);
        serveur->Publie(fn_Instantané(fn_État(45), 1));
        Téléphones téléphones(serveur->fn_Port(), 2000);
        if (téléphones.fn_Connectés() != 2000 || !téléphones.fn_Attends(1, Horloge::now(), nullptr)) {
            état.SkipWithError("les 2 000 téléphones ne sont pas connectés");
            return;
        }
        serveur->Publie(fn_Instantané(fn_État(46), 2));
        téléphones.fn_Attends(2, Horloge::now(), nullptr);
        état.counters["téléphones"] = serveur->fn_NbTéléphones();
        état.counters["Mo"] = static_cast<double>(fn_MémoireKo() - avant) / 1024;
    }
}
BENCHMARK(BM_Mémoire2000Téléphones)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The offscreen platform says at each draw that it cannot raise the board: nothing to report here.
void Filtre(QtMsgType type, const QMessageLogContext&, const QString& texte) {
    if (!texte.startsWith(QStringLiteral("This plugin does not support")))
        std::fprintf(stderr, "%d %s\n", static_cast<int>(type), qPrintable(texte));
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Filtre);
    QApplication application(argc, argv);
    MessagesOui messages;
    Installe_BoîteMessages(&messages);
    Élargis_Descripteurs();
    QTemporaryDir dossier;
    Prépare_DossierBanc(dossier);
    HasardFixe hasard{2026};
    Installe_Hasard(&hasard);
    Installe_FabriqueTableau(fn_NouveauTableauSimple);
    Signatures existantes;
    fn_ÉcrisLignes(G_CheminCartons + QStringLiteral("Salle.dat"), fn_GénèreCartons(0, 999, false, existantes).lignes);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
