/*
 * Starts the subscriber processes of a benchmark and talks to them over their standard input and
 * output, one text line at a time. The constructor launches them, fn_Prête waits for their ready
 * lines, then a measured snapshot takes one Attends before it is published and one fn_Délais
 * after. The calls block on QProcess waits instead of relying on an event loop, and a failed wait
 * leaves its reason in erreur.
 */
#include "bench/foule.h"

#include <sys/resource.h>
#include <algorithm>

using Horloge = std::chrono::steady_clock;

FouleMQTT::FouleMQTT(int port, const QByteArray& sujet, int nombre, std::chrono::seconds duréeMax) {
    for (int début = 0, k = 0; début < nombre; début += k_ParProcessus, ++k) {
        const int n = std::min(k_ParProcessus, nombre - début);
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // 127.0.0.2, 127.0.0.3, ...: each crowd its own range of local ports.
        const QString source = QStringLiteral("127.0.0.%1").arg(2 + k);
        p->start(QStringLiteral(QUINOLA_FOULE_MQTT), {QString::number(port), QString::fromUtf8(sujet),
                                                      QString::number(n), source, QString::number(duréeMax.count())});
        m_Foules.push_back(std::move(p));
        m_Nombres.push_back(n);
    }
}

FouleMQTT::~FouleMQTT() {
    // The inputs are all closed before the first wait, so the crowds wind down side by side rather
    // than one after the other.
    for (auto& p : m_Foules) p->closeWriteChannel();
    for (auto& p : m_Foules)
        if (!p->waitForFinished(10000)) {
            p->kill();
            p->waitForFinished(5000);
        }
}

namespace {

// The next line of a crowd, waiting for it until `fin`; empty when none came.
QByteArray fn_Ligne(QProcess& p, Horloge::time_point fin) {
    // Buffered output is looked at before the process state, so the last line of a crowd that has
    // exited is still returned.
    while (!p.canReadLine()) {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - Horloge::now()).count();
        if (reste <= 0 || p.state() == QProcess::NotRunning) return {};
        p.waitForReadyRead(static_cast<int>(std::min<long long>(reste, 1000)));
    }
    return p.readLine().trimmed();
}

}  // namespace

bool FouleMQTT::fn_Prête(std::chrono::milliseconds attente) {
    // One deadline serves all the crowds: time spent waiting for the first one's line is taken
    // from the others.
    const auto fin = Horloge::now() + attente;
    for (std::size_t i = 0; i < m_Foules.size(); ++i) {
        QProcess& p = *m_Foules[i];
        if (!p.waitForStarted(5000)) {
            erreur = QStringLiteral("la foule d'abonnés ne démarre pas : ") + p.errorString();
            return false;
        }
        const QByteArray ligne = fn_Ligne(p, fin);
        if (!ligne.startsWith("prêts")) {
            erreur = QStringLiteral("foule %1 (%2 abonnés) : %3")
                         .arg(i + 1)
                         .arg(m_Nombres[i])
                         .arg(ligne.isEmpty() ? QStringLiteral("pas prête à temps") : QString::fromUtf8(ligne));
            return false;
        }
    }
    return true;
}

void FouleMQTT::Attends(quint64 séquence) {
    const QByteArray commande = "attends " + QByteArray::number(séquence) + '\n';
    for (auto& p : m_Foules) {
        p->write(commande);
        p->waitForBytesWritten(1000);
    }
}

std::vector<double> FouleMQTT::fn_Délais(Horloge::time_point départ, std::chrono::milliseconds attente) {
    const auto fin = Horloge::now() + attente;
    std::vector<double> délais;
    plusHauteSéquence = 0;
    for (std::size_t i = 0; i < m_Foules.size(); ++i) {
        QList<QByteArray> champs;
        do {
            const QByteArray ligne = fn_Ligne(*m_Foules[i], fin);
            if (ligne.isEmpty()) {
                erreur =
                    QStringLiteral("foule %1 : le tirage n'est pas arrivé chez tous ses abonnés à temps").arg(i + 1);
                return {};
            }
            champs = ligne.split(' ');
        } while (champs.size() < 2 || champs[0] != "tirage");
        plusHauteSéquence = std::max<quint64>(plusHauteSéquence, champs[1].toULongLong());
        for (qsizetype j = 2; j < champs.size(); ++j) {
            // The times are absolute steady-clock nanoseconds, comparable between processes of one
            // machine: with départ at 5 000 000 000, an arrival at 5 012 500 000 gives 12.5 ms.
            const Horloge::time_point t{std::chrono::nanoseconds(champs[j].toLongLong())};
            délais.push_back(std::chrono::duration<double, std::milli>(t - départ).count());
        }
    }
    return délais;
}

double fn_Centile(std::vector<double> délais, double c) {
    if (délais.empty()) return 0;
    std::sort(délais.begin(), délais.end());
    // Of 10 sorted delays, c = 0.5 takes index 5; c = 1 would give index 10 and is brought back to
    // 9, the last.
    return délais[std::min(délais.size() - 1, static_cast<std::size_t>(c * static_cast<double>(délais.size())))];
}

void Lève_LimiteDescripteurs() {
    rlimit l{};
    if (getrlimit(RLIMIT_NOFILE, &l) != 0) return;
    // Raising the soft limit as far as the hard one needs no privilege.
    l.rlim_cur = l.rlim_max;
    setrlimit(RLIMIT_NOFILE, &l);
}
