#!/usr/bin/env python3
"""An FTP server that misbehaves as slow or hostile servers do, for the updater's tests, on a free port
of 127.0.0.1 (printed as "PORT n" once it listens). It accepts any login and serves one listing:
  --muet          accepts the connection and never says a word;
  --goutte        sends the listing 20 bytes every 2 seconds, for ever;
  --liste FICHIER sends the bytes of that file as the listing, at once.
Files cannot be fetched. It ends when its standard input closes or after --duree seconds."""
import argparse
import socket
import sys
import threading
import time

ap = argparse.ArgumentParser()
ap.add_argument("--muet", action="store_true")
ap.add_argument("--goutte", action="store_true")
ap.add_argument("--liste", default="")
ap.add_argument("--duree", type=int, default=300)
a = ap.parse_args()

liste = b"type=file;size=1; E-1.zip\r\n"
if a.liste:
    with open(a.liste, "rb") as f:
        liste = f.read()


def envoie_liste(donnees):
    try:
        if a.goutte:
            ligne = b"type=file;size=1; E-goutte.zip\r\n" * 1000000
            for i in range(0, len(ligne), 20):
                donnees.sendall(ligne[i:i + 20])
                time.sleep(2)
        else:
            donnees.sendall(liste)
    except OSError:
        pass
    finally:
        donnees.close()


def session(controle):
    f = controle.makefile("rb")
    dire = lambda t: controle.sendall(t.encode() + b"\r\n")
    if a.muet:
        f.read()  # until the client leaves
        controle.close()
        return
    dire("220 pret")
    passif = None
    try:
        for brut in f:
            commande = brut.decode("latin-1").strip().split(" ")[0].upper()
            if commande in ("USER",):
                dire("331 mot de passe")
            elif commande == "PASS":
                dire("230 entre")
            elif commande == "PWD":
                dire('257 "/"')
            elif commande in ("CWD", "TYPE"):
                dire("250 fait" if commande == "CWD" else "200 fait")
            elif commande == "EPSV":
                passif = socket.socket()
                passif.bind(("127.0.0.1", 0))
                passif.listen(1)
                dire("229 Entering Extended Passive Mode (|||%d|)" % passif.getsockname()[1])
            elif commande in ("MLSD", "LIST", "NLST") and passif:
                dire("150 liste")
                donnees, _ = passif.accept()
                passif.close()
                passif = None
                envoie_liste(donnees)
                dire("226 fin")
            elif commande == "QUIT":
                dire("221 au revoir")
                break
            else:
                dire("550 non")
    except OSError:
        pass
    controle.close()


serveur = socket.socket()
serveur.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
serveur.bind(("127.0.0.1", 0))
serveur.listen(8)
print("PORT", serveur.getsockname()[1], flush=True)


def accueille():
    while True:
        c, _ = serveur.accept()
        threading.Thread(target=session, args=(c,), daemon=True).start()


threading.Thread(target=accueille, daemon=True).start()
# Ends with the test that started it (its standard input closes), or after --duree seconds.
fin = threading.Thread(target=sys.stdin.read, daemon=True)
fin.start()
fin.join(a.duree)
