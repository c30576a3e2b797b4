#!/usr/bin/env python3
"""A phone following the draw: headless chromium at a phone's size on the page of the console's service.

Argument: the page's address. Prints PRET once the page shows an empty game. Then reads orders, one per
line on its input, and answers each with OK or ECHEC and the reason:
  ETAT {"dernier": "07", "nombre": "3 numéros tirés", "marques": [..], "carte": "Carte n°0001" or null}
      waits until the page shows that;
  COUPURE  waits until the page says it is reconnecting;
  FIN      checks that the page holds no control that sends anything, and stops.
Stops by itself after 120 seconds. Whatever ends it (FIN, the end of its input, SIGTERM, SIGHUP, the
alarm, its parent's death), the browser and its driver are stopped with it: they run in this helper's own
process group, which the test kills as a last resort."""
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
from selenium.webdriver.common.by import By



class Arret(Exception):
    pass


def arrete(numero, _cadre):
    raise Arret(signal.Signals(numero).name)


for s in (signal.SIGTERM, signal.SIGHUP, signal.SIGALRM):
    signal.signal(s, arrete)
os.setpgrp()
# SIGTERM when the test that started this helper dies, whatever the way.
ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
if os.getppid() == 1:
    sys.exit(1)
signal.alarm(120)


def reponse(texte):
    print(texte, flush=True)


def attend(pilote, condition, delai=10.0):
    fin = time.time() + delai
    dernier = None
    while time.time() < fin:
        try:
            dernier = condition(pilote)
            if dernier is True:
                return True, ""
        except Exception as x:  # noqa: BLE001 - the page may be re-rendering
            dernier = repr(x)
        time.sleep(0.1)
    return False, str(dernier)


def etat_page(pilote):
    return pilote.execute_script(
        """
        var marques = [];
        for (var n = 1; n <= 90; n++) {
          var c = document.getElementById('c' + n);
          if (c.classList.contains('tire') || c.classList.contains('dernier')) marques.push(n);
        }
        var carte = document.getElementById('carte');
        return {dernier: document.getElementById('dernier').textContent,
                nombre: document.getElementById('nombre').textContent,
                lien: document.getElementById('lien').textContent,
                marques: marques,
                carte: carte.hidden ? null : document.getElementById('titre-carte').textContent,
                largeur: document.documentElement.scrollWidth, vue: window.innerWidth};
        """
    )


def principal():
    dossier = tempfile.mkdtemp(prefix="quinola-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for a in ["--headless=new", "--window-size=390,844", "--disable-gpu", "--disable-dev-shm-usage",
              "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--no-first-run", "--disable-quic", "--user-data-dir=" + dossier]:
        options.add_argument(a)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
    pilote = None
    try:
        pilote = webdriver.Chrome(service=service, options=options)
        pilote.set_page_load_timeout(20)
        pilote.get(sys.argv[1])
        ok, raison = attend(pilote, lambda p: etat_page(p)["nombre"] == "Aucun numéro tiré" or etat_page(p))
        if not ok:
            reponse("ECHEC page vide " + raison)
            return 1
        reponse("PRET")
        for ligne in sys.stdin:
            ligne = ligne.strip()
            if ligne.startswith("ETAT "):
                attendu = json.loads(ligne[5:])

                def conforme(p):
                    e = etat_page(p)
                    vu = {k: e[k] for k in ("dernier", "nombre", "marques", "carte")}
                    if e["lien"] != "":
                        return e
                    if e["largeur"] > e["vue"]:
                        return "la page déborde de l'écran : %s > %s" % (e["largeur"], e["vue"])
                    return True if vu == attendu else vu

                ok, raison = attend(pilote, conforme)
                reponse("OK" if ok else "ECHEC " + raison)
            elif ligne == "COUPURE":
                ok, raison = attend(pilote, lambda p: etat_page(p)["lien"] == "(reconnexion…)" or etat_page(p))
                reponse("OK" if ok else "ECHEC " + raison)
            elif ligne == "FIN":
                captures = os.environ.get("QUINOLA_CAPTURES")
                if captures:
                    pilote.save_screenshot(os.path.join(captures, "telephone_portrait.png"))
                    pilote.set_window_size(844, 390)
                    time.sleep(0.5)
                    pilote.save_screenshot(os.path.join(captures, "telephone_paysage.png"))
                controles = pilote.execute_script(
                    "return document.querySelectorAll('form, input, button, select, textarea, a, [onclick]').length")
                vivant = pilote.find_element(By.ID, "dernier").get_attribute("aria-live")
                cookies = pilote.get_cookies()
                if controles or vivant not in ("polite", "assertive") or cookies:
                    reponse("ECHEC controles=%s aria-live=%s cookies=%s" % (controles, vivant, cookies))
                else:
                    reponse("OK")
                return 0
        return 0
    finally:
        ferme(pilote, service)
        shutil.rmtree(dossier, ignore_errors=True)


def ferme(pilote, service):
    """Stops the browser, then its driver, even when the session or the driver no longer answers."""
    signal.signal(signal.SIGTERM, signal.SIG_IGN)  # a second request to stop does not cut this short
    signal.alarm(0)
    try:
        if pilote is not None:
            pilote.quit()
    except Exception:  # noqa: BLE001 - the driver may be gone already
        pass
    processus = getattr(service, "process", None)
    if processus is not None and processus.poll() is None:
        processus.kill()
        processus.wait(5)
    # Whatever the driver left in this group (a browser whose driver died first) gets the same order.
    os.killpg(0, signal.SIGTERM)


try:
    sys.exit(principal())
except Arret as a:
    print("ECHEC arrêté par " + str(a), flush=True)
    sys.exit(1)
