// The phones of the hall, on 127.0.0.1 only: from a snapshot handed to the server to the number on 500
// to 4 000 phones (the p95 of every phone's delay, none turned away); a console draw without and with
// 500 phones following it; the server's memory with 2 000 phones. The phones are plain sockets of this
// process, 4 per loopback address from 127.0.0.2 on, read by a thread of their own. Then 500 phones each
// following 6 cards, some of them real chromium pages: from the draw to the marks painted in the page,
// and the card lookups while they all stream.
#include "bench/dossier_bench.h"
#include "bench/messages_bench.h"
#include "cards/generation.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/texte.h"
#include "diffusion/serveur.h"
#include "game/grillelot.h"
#include "tests/diffusion/client_http.h"
#include "tests/support/TableauSimple.h"
#include "tests/support/cartes_test.h"
#include "tests/support/memoire.h"
#include "tests/support/pieces_console.h"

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
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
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
    l.rlim_cur = std::min<rlim_t>(l.rlim_max, 16384);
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

// A draw handed to the server, until the last of range(0) phones has it, with the server's own bounds:
// none may be turned away.
void BM_TirageVersTéléphones(benchmark::State& état) {
    const int nombre = static_cast<int>(état.range(0));
    QString erreur;
    auto serveur = ServeurTéléphones::fn_Démarre(QStringLiteral("127.0.0.1"), 0, &erreur);
    quint64 séquence = 1;
    serveur->Publie(fn_Instantané(fn_État(0), séquence));
    Téléphones téléphones(serveur->fn_Port(), nombre);
    if (téléphones.fn_Connectés() != nombre || !téléphones.fn_Attends(séquence, Horloge::now(), nullptr)) {
        état.SkipWithError("les téléphones ne sont pas tous connectés");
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
    état.counters["téléphones"] = serveur->fn_NbTéléphones();
    état.counters["refusés"] = static_cast<double>(serveur->fn_NbRefusés());
    état.counters["connexions_max"] = serveur->fn_Connexions();
}
BENCHMARK(BM_TirageVersTéléphones)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(3000)
    ->Arg(4000)
    ->ArgName("téléphones")
    ->Iterations(90)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A draw in the console (computer mode, 1 000 cards), service off, then on with 500 phones following.
void BM_TirageConsole(benchmark::State& état) {
    const bool avecTéléphones = état.range(0) != 0;
    auto console = std::make_unique<grillelot>();
    console->show();
    console->Choisis_Fichier(QStringLiteral("Salle.dat"));
    console->Commence();
    std::unique_ptr<Téléphones> téléphones;
    if (avecTéléphones) {
        fn_Pièces(*console).Liste_Adresses->setCurrentIndex(
            fn_Pièces(*console).Liste_Adresses->findData(QStringLiteral("127.0.0.1")));
        fn_Pièces(*console).Saisie_Port->setText(QStringLiteral("18480"));
        fn_Pièces(*console).coche_Téléphones->setChecked(true);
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
    fn_Pièces(*console).coche_Téléphones->setChecked(false);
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

// The cards of a hall of 1 000, as the console hands them.
std::shared_ptr<const CartesPartie> fn_CartesSalle() {
    QList<QPair<int, CasesCarte>> cartes;
    for (const QString& ligne : fn_CartesAuHasard(1000, 34)) {
        const Carton c = *fn_LisLigneCarton(ligne);
        CasesCarte cases{};
        for (int k = 1; k <= k_NbCases; ++k)
            cases[static_cast<std::size_t>((fn_LigneDeCase(k) - 1) * 9 + fn_ColonneDeCase(k) - 1)] = c.fn_Case(k);
        cartes.append({c.numéro, cases});
    }
    return fn_CartesPartie(cartes, QStringLiteral("soirée"));
}

double fn_MsDepuisÉpoque() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// One card looked up on a new connection, as a phone that just typed it: its time in ms, -1 on failure.
double fn_DuréeCarte(int port, const char* source, int numéro) {
    const auto départ = Horloge::now();
    const QByteArray r = fn_Requête(
        port, "GET /carte/" + QByteArray::number(numéro) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n",
        source);
    if (fn_Statut(r) != 200) return -1;
    return std::chrono::duration<double, std::milli>(Horloge::now() - départ).count();
}

// The driver of the chromium pages, stopped whatever happens.
class Pages {
public:
    Pages(const QString& url, int nombre, const QString& groupes) {
        m_P.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_P.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(QUINOLA_PAGES_TELEPHONES), url, QString::number(nombre), groupes});
    }
    ~Pages() {
        if (m_P.state() == QProcess::NotRunning) return;
        m_P.write("FIN\n");
        m_P.closeWriteChannel();
        if (!m_P.waitForFinished(30000)) {
            m_P.kill();
            m_P.waitForFinished(5000);
        }
    }
    QByteArray fn_Ligne(int ms) {
        QElapsedTimer t;
        t.start();
        while (!m_Reçu.contains('\n') && t.elapsed() < ms && m_P.state() != QProcess::NotRunning) {
            m_P.waitForReadyRead(200);
            m_Reçu += m_P.readAllStandardOutput();
        }
        const qsizetype i = m_Reçu.indexOf('\n');
        const QByteArray ligne = i < 0 ? m_Reçu : m_Reçu.left(i);
        m_Reçu = i < 0 ? QByteArray() : m_Reçu.mid(i + 1);
        return ligne.trimmed();
    }
    void Demande(const QByteArray& ordre) {
        m_P.write(ordre + "\n");
        m_P.waitForBytesWritten(2000);
    }

private:
    QProcess m_P;
    QByteArray m_Reçu;
};

// 500 phones following 6 cards each: range(0) of them are real chromium pages (their cards typed in
// "Mes cartes"), the others plain streams that first looked their 6 cards up. Each iteration is a draw
// handed to the server; the pages time, with performance.now(), the snapshot's arrival and the next
// animation frame after their marks were painted, against the draw's time. Meanwhile a phone looks a
// card up every few milliseconds on a new connection. The pages all come from 127.0.0.1, so the bound
// per address is raised here; the hall's phones each have their own.
void BM_MesCartesSur500Téléphones(benchmark::State& état) {
    // QUINOLA_PAGES gives another count of pages, to see what this machine bears.
    const int nbPages = qEnvironmentVariableIsSet("QUINOLA_PAGES") ? qEnvironmentVariableIntValue("QUINOLA_PAGES")
                                                                   : static_cast<int>(état.range(0));
    LimitesServeur limites;
    limites.connexions = 1200;
    limites.parAdresse = 1000;
    limites.cartesParMinute = 1000000;
    QString erreur;
    auto serveur = ServeurTéléphones::fn_Démarre(QStringLiteral("127.0.0.1"), 0, &erreur, limites);
    const auto cartes = fn_CartesSalle();
    serveur->Règle_Cartes(cartes);
    quint64 séquence = 1;
    auto état0 = fn_État(0);
    état0.partie = cartes->idPartie;
    état0.cartes = cartes->idCartes;
    serveur->Publie(fn_Instantané(état0, séquence));
    const int port = serveur->fn_Port();
    QStringList groupes;
    for (int p = 0; p < std::max(nbPages, 1); ++p) {
        QStringList g;
        for (int k = 0; k < 6; ++k) g << QString::number((p * 6 + k) % 1000 + 1);
        groupes << g.join(u' ');
    }
    Pages pages(QStringLiteral("http://127.0.0.1:%1/").arg(port), nbPages, groupes.join(u';'));
    const QByteArray prêt = nbPages ? pages.fn_Ligne(400000) : QByteArray("PRET");
    if (prêt != "PRET") {
        état.SkipWithError(("les pages ne sont pas prêtes : " + prêt).constData());
        return;
    }
    // The other phones look their cards up, then follow the draw.
    const int nbFlux = 500 - nbPages;
    for (int i = 0; i < nbFlux * 6; ++i) {
        const QByteArray source = "127.0.0." + QByteArray::number(2 + i / 24);
        fn_DuréeCarte(port, source.constData(), i % 1000 + 1);
    }
    Téléphones flux(port, nbFlux);
    if (!flux.fn_Attends(séquence, Horloge::now(), nullptr) || serveur->fn_NbTéléphones() < 500) {
        état.SkipWithError("les 500 téléphones ne suivent pas le tirage");
        return;
    }
    std::vector<double> duréesCartes;
    std::atomic<bool> fin{false};
    std::thread chercheur([&] {
        int k = 0;
        while (!fin) {
            duréesCartes.push_back(fn_DuréeCarte(port, "127.0.1.1", ++k % 1000 + 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    QHash<quint64, double> tirages;  // sequence -> time of the draw, ms since the epoch
    std::vector<double> délaisFlux;
    for (auto _ : état) {
        ++séquence;
        auto e = fn_État(static_cast<int>((séquence - 1) % 90));
        e.partie = cartes->idPartie;
        e.cartes = cartes->idCartes;
        auto instantané = fn_Instantané(e, séquence);
        tirages.insert(séquence, fn_MsDepuisÉpoque());
        const auto départ = Horloge::now();
        serveur->Publie(std::move(instantané));
        if (!flux.fn_Attends(séquence, départ, &délaisFlux)) {
            état.SkipWithError("un téléphone n'a pas reçu le numéro en 10 s");
            break;
        }
        // The hall between two numbers: the pages paint at their pace.
        état.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        état.ResumeTiming();
    }
    fin = true;
    chercheur.join();
    std::vector<double> peints, arrivées;
    int manquées = 0;
    if (nbPages) {
        pages.Demande("MESURES");
        const QJsonArray liste = QJsonDocument::fromJson(pages.fn_Ligne(120000)).array();
        for (const QJsonValue& page : liste) {
            QSet<quint64> vues;
            for (const QJsonValue& m : page.toObject().value(QStringLiteral("mesures")).toArray()) {
                const QJsonArray a = m.toArray();
                const auto seq = static_cast<quint64>(a[0].toInteger());
                if (!tirages.contains(seq)) continue;
                vues.insert(seq);
                arrivées.push_back(a[1].toDouble() - tirages.value(seq));
                peints.push_back(a[2].toDouble() - tirages.value(seq));
            }
            manquées += static_cast<int>(tirages.size() - vues.size());
        }
        if (liste.size() != nbPages) état.SkipWithError("les mesures des pages manquent");
    }
    const auto échecs = std::count(duréesCartes.begin(), duréesCartes.end(), -1.0);
    std::erase(duréesCartes, -1.0);
    état.counters["pages"] = nbPages;
    état.counters["flux"] = nbFlux;
    état.counters["page_peint_p50_ms"] = fn_Centile(peints, 0.50);
    état.counters["page_peint_p95_ms"] = fn_Centile(peints, 0.95);
    état.counters["page_arrivee_p95_ms"] = fn_Centile(arrivées, 0.95);
    état.counters["page_manquees"] = manquées;
    état.counters["flux_p95_ms"] = fn_Centile(délaisFlux, 0.95) / 1000;
    état.counters["carte_p50_ms"] = fn_Centile(duréesCartes, 0.50);
    état.counters["carte_p95_ms"] = fn_Centile(duréesCartes, 0.95);
    état.counters["cartes_demandees"] = static_cast<double>(duréesCartes.size());
    état.counters["cartes_echouees"] = static_cast<double>(échecs);
}
BENCHMARK(BM_MesCartesSur500Téléphones)
    ->Arg(40)
    ->ArgName("pages")
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
