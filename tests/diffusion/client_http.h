#pragma once
// A plain HTTP client over a socket, bound to the loopback address chosen, for talking to the phones'
// server as a phone (or a hostile client) would.
#include <QByteArray>
#include <QList>
#include <QString>

#include "tests/support/memoire.h"

// A connected socket to 127.0.0.1:port from `source` (127.0.0.x); -1 on failure. rcvbuf > 0 sets a
// small receive buffer before connecting.
int fn_Connecte(int port, const char* source = "127.0.0.1", int rcvbuf = 0);
void Ferme(int& fd);
bool fn_Envoie(int fd, const QByteArray& octets);
// Reads what comes within `ms` or until the peer closes.
QByteArray fn_Lis(int fd, int ms);
// Reads until `attendu` is in what came, or `ms` passed.
QByteArray fn_LisJusquà(int fd, const QByteArray& attendu, int ms);
// True when the peer closed (or reset) the connection within `ms`; data that comes is read and dropped.
bool fn_FerméeDans(int fd, int ms);
// Sends a whole request and reads the whole answer (the server closes after "Connection: close").
QByteArray fn_Requête(int port, const QByteArray& requête, const char* source = "127.0.0.1");
QByteArray fn_Get(int port, const QByteArray& chemin, const QByteArray& méthode = "GET");
// "HTTP/1.1 404 Not Found..." -> 404; 0 when there is no status line.
int fn_Statut(const QByteArray& réponse);
QByteArray fn_Corps(const QByteArray& réponse);
QByteArray fn_Entête(const QByteArray& réponse, const QByteArray& nom);
