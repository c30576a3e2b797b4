#!/usr/bin/env python3
"""Phones of the hall for the speed measures: N pages of headless chromium on the phones' page, each with
its cards typed in "Mes cartes", in windows of browsers of 5 windows each (each window is painted, as a
phone's screen; a browser holds at most 6 connections to one server, and each page keeps one open).

Arguments: the page's address, the number of pages, the cards of each page as "3 7 12 18 25 30;4 8 ..."
(one group a page, taken in turn). Prints PRET once every page shows its cards. Then reads orders:
  MESURES  prints one line of JSON: for each page, [sequence, arrival, frame] of every snapshot, in ms
           since the epoch (the page's performance.timeOrigin + performance.now()), and its cards' counts;
  FIN      stops.
Stops by itself after 600 seconds. Whatever ends it (FIN, the end of its input, SIGTERM, the alarm, its
parent's death), the browsers and their drivers stop with it: they run in this script's process group."""
import ctypes
import json
import os
import shutil
import signal
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service



class Arret(Exception):
    pass


def arrete(numero, _cadre):
    raise Arret(signal.Signals(numero).name)


for s in (signal.SIGTERM, signal.SIGHUP, signal.SIGALRM):
    signal.signal(s, arrete)
os.setpgrp()
ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG: the benchmark died
if os.getppid() == 1:
    sys.exit(1)
signal.alarm(600)

# Before the page's own script: the arrival of each snapshot, then the animation frame after the page
# handled it (the page's handler runs after this listener, in the same task).
MESURE = """
window.__mesures = [];
(function () {
  var Source = window.EventSource;
  if (!Source) return;
  function Mesuree(url, options) {
    var s = new Source(url, options);
    s.addEventListener('message', function (ev) {
      var arrivee = performance.now(), seq = -1;
      try { seq = JSON.parse(ev.data).sequence; } catch (x) {}
      requestAnimationFrame(function () {
        window.__mesures.push([seq, performance.timeOrigin + arrivee, performance.timeOrigin + performance.now()]);
      });
    });
    return s;
  }
  Mesuree.prototype = Source.prototype;
  Mesuree.CONNECTING = 0; Mesuree.OPEN = 1; Mesuree.CLOSED = 2;
  window.EventSource = Mesuree;
})();
"""

COMPTES = "return [].map.call(document.querySelectorAll('.ma-carte .compte'), function (c) { return c.textContent; })"


PAR_NAVIGATEUR = 5


def navigateur(dossier):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for a in ["--headless=new", "--window-size=360,740", "--disable-gpu", "--disable-dev-shm-usage",
              "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--no-first-run", "--disable-quic", "--disable-renderer-backgrounding",
              "--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
              "--renderer-process-limit=2", "--user-data-dir=" + dossier]:
        options.add_argument(a)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
    pilote = webdriver.Chrome(service=service, options=options)
    pilote.set_page_load_timeout(60)
    return pilote


def principal():
    url, nombre, groupes = sys.argv[1], int(sys.argv[2]), sys.argv[3].split(";")
    dossier = tempfile.mkdtemp(prefix="quinola-pages-")
    pilotes, fenetres = [], []  # fenetres: (driver, window) of each page
    try:
        for i in range(nombre):
            if i % PAR_NAVIGATEUR == 0:
                pilotes.append(navigateur(os.path.join(dossier, str(len(pilotes)))))
            else:
                pilotes[-1].switch_to.new_window("window")
            pilote = pilotes[-1]
            pilote.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": MESURE})
            pilote.get(url)
            pilote.execute_script(
                "var s = document.getElementById('saisie-cartes'); s.value = arguments[0];"
                "document.getElementById('ajouter-cartes').click();", groupes[i % len(groupes)])
            fenetres.append((pilote, pilote.current_window_handle))
            if (i + 1) % 10 == 0:
                print("%d pages ouvertes" % (i + 1), file=sys.stderr, flush=True)
        fin = time.time() + 120
        for i, (pilote, f) in enumerate(fenetres):
            pilote.switch_to.window(f)
            attendu = len(groupes[i % len(groupes)].split())
            while len(pilote.execute_script(COMPTES)) < attendu:
                if time.time() > fin:
                    print("ECHEC page %d sans ses cartes : %s" % (i, pilote.execute_script(
                        "return document.getElementById('message-cartes').textContent")), flush=True)
                    return 1
                time.sleep(0.1)
        print("PRET", flush=True)
        for ligne in sys.stdin:
            if ligne.strip() == "MESURES":
                pages = []
                for pilote, f in fenetres:
                    pilote.switch_to.window(f)
                    pages.append({"mesures": pilote.execute_script("return window.__mesures"),
                                  "comptes": pilote.execute_script(COMPTES)})
                print(json.dumps(pages), flush=True)
            elif ligne.strip() == "FIN":
                break
        return 0
    finally:
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        signal.alarm(0)
        for pilote in pilotes:
            try:
                pilote.quit()
            except Exception:  # noqa: BLE001 - a browser already gone
                pass
        shutil.rmtree(dossier, ignore_errors=True)
        os.killpg(0, signal.SIGTERM)  # whatever a driver left in this group


sys.exit(principal())
