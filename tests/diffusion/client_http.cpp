/*
 * Blocking IPv4 sockets driven by hand, so that a test picks the source address, the exact bytes
 * sent and the time it waits. Reads share one poll-then-recv step, and each loop turns its result
 * (bytes, closed, nothing yet) into its own stop condition under a deadline in milliseconds. A
 * descriptor from fn_Connecte belongs to the caller, while fn_Requête opens and closes its own.
 * The last functions only cut up an answer already in memory.
 */
#include "client_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <cerrno>

int fn_Connecte(int port, const char* source, int rcvbuf) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // Set before connect, because TCP settles the window scale during the handshake.
    if (rcvbuf > 0) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf);
    sockaddr_in s{};
    s.sin_family = AF_INET;
    inet_pton(AF_INET, source, &s.sin_addr);
    sockaddr_in d{};
    d.sin_family = AF_INET;
    d.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &d.sin_addr);
    // The source port stays 0, so the kernel picks a free one and only the address is imposed.
    if (bind(fd, reinterpret_cast<sockaddr*>(&s), sizeof s) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&d), sizeof d) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void Ferme(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

bool fn_Envoie(int fd, const QByteArray& octets) {
    qsizetype fait = 0;
    while (fait < octets.size()) {
        // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a closed peer
        // into an error instead of a SIGPIPE that would end the process.
        const ssize_t n = send(fd, octets.constData() + fait, static_cast<size_t>(octets.size() - fait), MSG_NOSIGNAL);
        if (n <= 0) return false;
        fait += n;
    }
    return true;
}

namespace {

// One read within the time left: >0 bytes, 0 closed, -1 nothing came.
int fn_LisUneFois(int fd, QByteArray& reçu, int ms) {
    pollfd p{fd, POLLIN, 0};
    // A negative timeout would make poll wait forever, and the deadline can pass between the
    // caller's test and its subtraction.
    if (poll(&p, 1, std::max(ms, 0)) <= 0) return -1;
    char tampon[65536];
    const ssize_t n = recv(fd, tampon, sizeof tampon, 0);
    if (n <= 0) return 0;
    reçu.append(tampon, n);
    return static_cast<int>(n);
}

}  // namespace

QByteArray fn_Lis(int fd, int ms) {
    QByteArray reçu;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        if (fn_LisUneFois(fd, reçu, ms - static_cast<int>(t.elapsed())) == 0) break;
    return reçu;
}

QByteArray fn_LisJusquà(int fd, const QByteArray& attendu, int ms) {
    QByteArray reçu;
    QElapsedTimer t;
    t.start();
    // The search covers all that came so far, so a marker split between two reads is still found.
    while (t.elapsed() < ms && !reçu.contains(attendu))
        if (fn_LisUneFois(fd, reçu, ms - static_cast<int>(t.elapsed())) == 0) break;
    return reçu;
}

bool fn_FerméeDans(int fd, int ms) {
    QElapsedTimer t;
    t.start();
    QByteArray perdu;
    while (t.elapsed() < ms) {
        if (fn_LisUneFois(fd, perdu, ms - static_cast<int>(t.elapsed())) == 0) return true;
        perdu.clear();
    }
    return false;
}

QByteArray fn_Requête(int port, const QByteArray& requête, const char* source) {
    int fd = fn_Connecte(port, source);
    if (fd < 0) return {};
    fn_Envoie(fd, requête);
    const QByteArray r = fn_Lis(fd, 5000);
    Ferme(fd);
    return r;
}

QByteArray fn_Get(int port, const QByteArray& chemin, const QByteArray& méthode) {
    return fn_Requête(port, méthode + " " + chemin + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

int fn_Statut(const QByteArray& r) {
    if (!r.startsWith("HTTP/1.")) return 0;
    // In "HTTP/1.1 404", the code starts at index 9, after eight characters and a space.
    return r.mid(9, 3).toInt();
}

QByteArray fn_Corps(const QByteArray& r) {
    const qsizetype i = r.indexOf("\r\n\r\n");
    return i < 0 ? QByteArray() : r.mid(i + 4);
}

QByteArray fn_Entête(const QByteArray& r, const QByteArray& nom) {
    const qsizetype fin = r.indexOf("\r\n\r\n");
    // Splitting at '\n' leaves a '\r' that trimmed() removes; the colon keeps "Content" from
    // matching "Content-Length".
    for (const QByteArray& ligne : r.left(fin).split('\n'))
        if (ligne.toLower().startsWith(nom.toLower() + ":")) return ligne.mid(nom.size() + 1).trimmed();
    return {};
}
