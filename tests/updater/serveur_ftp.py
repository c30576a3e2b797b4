#!/usr/bin/env python3
"""A small FTP server for the updater's tests: one read-only account over a folder, on a free port of
127.0.0.1 (printed as "PORT n" once it listens). Options make it speak TLS with a certificate of its
own, or cut some files in the middle of their transfer."""
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

ap = argparse.ArgumentParser()
ap.add_argument("--racine", required=True)
ap.add_argument("--utilisateur", required=True)
ap.add_argument("--mot-de-passe", required=True)
ap.add_argument("--tls", help="folder where the server writes its certificate (cert.pem)")
ap.add_argument("--coupe", default="", help="files whose name holds this text stop in the middle")
ap.add_argument("--sans-mlsd", action="store_true")
ap.add_argument("--debit", type=int, default=0, help="bytes per second sent on the data connections")
ap.add_argument("--ment", default="", help="files whose name holds this text are announced with --annonce bytes "
                "and send 300 MB")
ap.add_argument("--annonce", type=int, default=1000)
ap.add_argument("--sans-taille", action="store_true", help="MLSD without the size fact")
ap.add_argument("--liste-sans-fin", action="store_true", help="listings that never end (cut after 200 MB)")
a = ap.parse_args()
logging.basicConfig(level=logging.CRITICAL)


class Coupé:
    """Gives the first half of the file, then fails: the server drops the data connection."""

    def __init__(self, f):
        self.f = f
        self.name = f.name
        self.reste = os.fstat(f.fileno()).st_size // 2

    def read(self, n):
        if self.reste <= 0:
            raise OSError("transfert coupé")
        d = self.f.read(min(n, self.reste))
        self.reste -= len(d)
        return d

    def seek(self, *x):
        return self.f.seek(*x)

    def close(self):
        self.f.close()

    @property
    def closed(self):
        return self.f.closed


class SansFin:
    """Sends far more than announced: 300 MB of "x", then ends."""

    def __init__(self, f):
        self.f = f
        self.name = f.name
        self.reste = 300 * 1024 * 1024

    def read(self, n):
        n = min(n, self.reste)
        self.reste -= n
        return b"x" * n

    def seek(self, *x):
        return 0

    def close(self):
        self.f.close()

    @property
    def closed(self):
        return self.f.closed


def liste_sans_fin():
    for i in range(10000000):
        yield ("type=file;size=1;perm=r; E-%09d.zip\r\n" % i).encode()


class Système(AbstractedFS):
    def open(self, filename, mode):
        f = super().open(filename, mode)
        if a.coupe and a.coupe in os.path.basename(filename) and "r" in mode:
            return Coupé(f)
        if a.ment and a.ment in os.path.basename(filename) and "r" in mode:
            return SansFin(f)
        return f

    def stat(self, path):
        st = super().stat(path)
        if a.ment and a.ment in os.path.basename(path):
            champs = list(st)
            champs[6] = a.annonce
            st = os.stat_result(champs)
        return st

    def format_mlsx(self, *args, **kw):
        if a.liste_sans_fin:
            return liste_sans_fin()
        return super().format_mlsx(*args, **kw)

    def format_list(self, *args, **kw):
        if a.liste_sans_fin:
            return liste_sans_fin()
        return super().format_list(*args, **kw)


base = FTPHandler
if a.tls:
    from OpenSSL import crypto
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    clé = crypto.PKey()
    clé.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(86400)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(clé)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(clé, "sha256")
    chemin_cert = os.path.join(a.tls, "cert.pem")
    chemin_clé = os.path.join(a.tls, "key.pem")
    with open(chemin_cert, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    with open(chemin_clé, "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, clé))
    base = TLS_FTPHandler


class Gestion(base):
    def __init__(self, *args, **kw):
        super().__init__(*args, **kw)
        if a.sans_taille:
            self._current_facts = [f for f in self._current_facts if f != "size"]
            self._available_facts = [f for f in self._available_facts if f != "size"]


autorisations = DummyAuthorizer()
autorisations.add_user(a.utilisateur, a.mot_de_passe, a.racine, perm="elr")
Gestion.authorizer = autorisations
Gestion.abstracted_fs = Système
Gestion.use_sendfile = False
Gestion.timeout = 30
if a.tls:
    from OpenSSL import SSL

    # The data connections resume the control connection's TLS session, as libcurl asks: the context
    # needs a session id for that.
    contexte = SSL.Context(SSL.TLS_SERVER_METHOD)
    contexte.use_certificate_chain_file(chemin_cert)
    contexte.use_privatekey_file(chemin_clé)
    contexte.set_session_id(b"quinola-essai")
    Gestion.certfile = chemin_cert
    Gestion.keyfile = chemin_clé
    Gestion.ssl_context = contexte

    class DonnéesTLS(TLS_DTPHandler):
        # libcurl opens the data connection's TLS before it sends the command: the handshake has to be
        # read even though the channel does not receive yet.
        def readable(self):
            if self._ssl_accepting or self._ssl_want_read:
                return True
            return super().readable()

    Gestion.dtp_handler = DonnéesTLS
if a.debit and not a.tls:
    from pyftpdlib.handlers import ThrottledDTPHandler

    class Lent(ThrottledDTPHandler):
        write_limit = a.debit

    Gestion.dtp_handler = Lent
if a.sans_mlsd:
    Gestion.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k != "MLSD"}

serveur = FTPServer(("127.0.0.1", 0), Gestion)
print("PORT", serveur.socket.getsockname()[1], flush=True)
# Ends with the test that started it.
try:
    serveur.serve_forever(timeout=1)
except KeyboardInterrupt:
    pass
