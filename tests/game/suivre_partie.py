#!/usr/bin/env python3
"""A phone following the draw: headless chromium at a phone's size on the page of the console's service.

Argument: the page's address. The page is reached through a relay of this script on 127.0.0.1, which can
play a Wi-Fi that drops. Prints PRET once the page shows an empty game. Then reads orders, one per line on
its input, and answers each with OK or ECHEC and the reason:
  ETAT {"dernier": "07", "nombre": "3 numéros tirés", "marques": [..], "carte": "Carte n°0001" or null}
      waits until the page shows that;
  COUPURE  waits until the page says it is reconnecting and marks its numbers as the last received;
  ARRET    the same, the page saying that the service was stopped;
  ANNONCE texte   waits until the page's live region says that (a cancellation also shown);
  CONTRASTE #rrggbb  once the page's background is that colour: OK when every text of the draw reads at 4.5:1 at least on what is behind it, and the drawn
      cells are bold and underlined, not only coloured;
  TAPE 42 117   types the numbers in "Mes cartes" and presses Enter; OK once the lookups are done, with
      the page's message;
  MES {"cartes": [{"numero", "compte", "etat", "marques": [cells 0..26 row by row]}], "alerte", "avis",
      "vibrations"}   waits until "Mes cartes" shows that;
  CLIQUE id     clicks the control of that id (a card's Retirer: "retirer-0042");
  WIFI n        the relay holds every byte and every new connection for n seconds, then lets them go;
  RECHARGE      opens the page again;
  TAILLE w h z  a screen of w x h CSS pixels at zoom z (2: 200 %): OK when no card leaves the screen;
  FIN      checks that the page sends nothing but its lookups and keeps no cookie, and stops.
Stops by itself after 300 seconds. Whatever ends it (FIN, the end of its input, SIGTERM, SIGHUP, the
alarm, its parent's death), the browser and its driver are stopped with it: they run in this helper's own
process group, which the test kills as a last resort."""
import ctypes
import json
import os
import shutil
import signal
import socket
import sys
import tempfile
import threading
import time
from urllib.parse import urlsplit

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
signal.alarm(300)


def reponse(texte):
    print(texte, flush=True)


# What the page must show comes within seconds; under a loaded machine a broker restarted mid-game is found
# again only after the console's own retries (2 s, then 5 s) and the bridge's, so the wait is long enough for
# those, well within the minute the test gives each answer.
def attend(pilote, condition, delai=30.0):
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


class Relais:
    """A TCP relay from 127.0.0.1:<port> to the server; coupe(n) plays a Wi-Fi gone for n seconds: nothing
    passes either way, new connections wait, and everything resumes afterwards."""

    def __init__(self, hote, port):
        self.cible = (hote, port)
        self.ouvert = threading.Event()
        self.ouvert.set()
        self.ecoute = socket.socket()
        self.ecoute.bind(("127.0.0.1", 0))
        self.ecoute.listen(64)
        self.port = self.ecoute.getsockname()[1]
        self.fin = False
        threading.Thread(target=self.accepte, daemon=True).start()

    def accepte(self):
        while not self.fin:
            try:
                client, _ = self.ecoute.accept()
            except OSError:
                return
            threading.Thread(target=self.relie, args=(client,), daemon=True).start()

    def relie(self, client):
        if not self.ouvert.is_set():
            self.ouvert.wait()
            # A connection the browser gave up during the cut goes no further.
            if client.getsockopt(socket.IPPROTO_TCP, socket.TCP_INFO, 1)[0] == 8:  # TCP_CLOSE_WAIT
                client.close()
                return
        try:
            serveur = socket.create_connection(self.cible, timeout=5)
            serveur.settimeout(None)
        except OSError:
            client.close()
            return
        for a, b in ((client, serveur), (serveur, client)):
            threading.Thread(target=self.pompe, args=(a, b), daemon=True).start()

    def pompe(self, de, vers):
        try:
            while True:
                donnees = de.recv(65536)
                if not donnees:
                    break
                self.ouvert.wait()
                vers.sendall(donnees)
        except OSError:
            pass
        for s in (de, vers):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def coupe(self, secondes):
        self.ouvert.clear()
        time.sleep(secondes)
        self.ouvert.set()

    def ferme(self):
        self.fin = True
        self.ecoute.close()


MES_CARTES = """
    var cartes = [].map.call(document.querySelectorAll('#liste-cartes .ma-carte'), function (a) {
      var m = [], cs = a.querySelectorAll('.cases-carte > div');
      for (var j = 0; j < cs.length; j++) {
        var marque = cs[j].classList.contains('marque'), dit = / tiré$/.test(cs[j].getAttribute('aria-label') || '');
        // The mark is a disc, and a screen reader says it too.
        if (marque !== dit || (marque && getComputedStyle(cs[j].firstChild).borderRadius !== '50%')) return 'case ' + j + ' mal marquée';
        if (marque) m.push(j);
      }
      return {numero: a.querySelector('h3').textContent.replace('Carte ', ''),
              compte: a.querySelector('.compte').textContent, etat: a.querySelector('.etat').textContent,
              marques: m};
    });
    var avis = document.getElementById('avis-partie');
    return {cartes: cartes, alerte: document.getElementById('alerte').textContent,
            avis: avis.hidden ? null : document.getElementById('texte-avis').textContent,
            vibrations: window.__vibrations || 0, lien: document.getElementById('lien').textContent,
            message: document.getElementById('message-cartes').textContent};
"""

# Counts the page's vibrations, whether or not this browser has navigator.vibrate.
VIBRATIONS = "window.__vibrations = 0; navigator.vibrate = function () { window.__vibrations++; return true; };"

# Every card whole on the screen, every number whole in its cell, nothing wider than the screen.
DEBORDE = """
    var vue = document.documentElement.clientWidth, fautes = [];
    if (document.documentElement.scrollWidth > vue) fautes.push('page ' + document.documentElement.scrollWidth + ' > ' + vue);
    [].forEach.call(document.querySelectorAll('.ma-carte'), function (a) {
      var r = a.getBoundingClientRect();
      if (r.left < 0 || r.right > vue + 0.5) fautes.push(a.getAttribute('aria-label') + ' ' + r.left + '..' + r.right);
      [].forEach.call(a.querySelectorAll('.cases-carte span'), function (s) {
        if (s.parentNode.scrollWidth > s.parentNode.clientWidth + 1) fautes.push(a.getAttribute('aria-label') + ' case ' + s.textContent);
      });
    });
    return fautes.join('; ');
"""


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
                perime: document.body.classList.contains('perime'),
                annonce: document.getElementById('annonce').textContent,
                annule: document.getElementById('annonce').classList.contains('annule'),
                marques: marques,
                carte: carte.hidden ? null : document.getElementById('titre-carte').textContent,
                largeur: document.documentElement.scrollWidth, vue: window.innerWidth};
        """
    )


CONTRASTE = """
    function rvb(t) { var m = t.match(/[0-9.]+/g); return m.slice(0, 3).map(Number); }
    function lum(c) {
      var l = c.map(function (v) { v /= 255; return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); });
      return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    }
    function fond(e) {
      for (; e; e = e.parentElement) {
        var b = getComputedStyle(e).backgroundColor;
        if (!/rgba\(.*, 0\)$/.test(b) && b !== 'transparent') return rvb(b);
      }
      return [255, 255, 255];
    }
    var fautes = [], textes = ['libelle', 'dernier', 'nombre', 'derniers', 'lien'].map(function (i) {
      return document.getElementById(i);
    });
    for (var n = 1; n <= 90; n++) textes.push(document.getElementById('c' + n));
    textes.forEach(function (e) {
      if (!e.textContent) return;
      var a = lum(rvb(getComputedStyle(e).color)), b = lum(fond(e));
      var r = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
      if (r < 4.5) fautes.push(e.id + ' ' + r.toFixed(2));
    });
    for (var k = 1; k <= 90; k++) {
      var c = document.getElementById('c' + k), s = getComputedStyle(c);
      var tire = c.classList.contains('tire') || c.classList.contains('dernier');
      var marque = Number(s.fontWeight) >= 700 && s.textDecorationLine.indexOf('underline') >= 0;
      if (tire !== marque) fautes.push('c' + k + (tire ? ' tiré sans marque' : ' marqué sans être tiré'));
    }
    return fautes.join(', ');
"""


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
    cible = urlsplit(sys.argv[1])
    relais = Relais(cible.hostname, cible.port)
    # The page's own path and address line (the broker and the root of a page served by a broker) are kept.
    adresse = "http://127.0.0.1:%d%s" % (relais.port, (cible.path or "/") + ("?" + cible.query if cible.query else ""))
    try:
        pilote = webdriver.Chrome(service=service, options=options)
        pilote.set_page_load_timeout(20)
        pilote.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": VIBRATIONS})
        pilote.get(adresse)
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
            elif ligne in ("COUPURE", "ARRET"):
                texte = "(reconnexion…)" if ligne == "COUPURE" else "La diffusion du tirage est arrêtée dans la salle."
                ok, raison = attend(pilote, lambda p: (etat_page(p)["lien"] == texte and etat_page(p)["perime"])
                                    or etat_page(p))
                reponse("OK" if ok else "ECHEC " + raison)
            elif ligne.startswith("ANNONCE "):
                texte = ligne[8:]
                ok, raison = attend(pilote, lambda p: (etat_page(p)["annonce"] == texte
                                                       and etat_page(p)["annule"] == texte.endswith("annulé"))
                                    or etat_page(p))
                reponse("OK" if ok else "ECHEC " + raison)
            elif ligne.startswith("CONTRASTE "):
                fond = "rgb(%d, %d, %d)" % tuple(int(ligne[11 + 2 * i:13 + 2 * i], 16) for i in range(3))
                ok, raison = attend(pilote, lambda p: p.execute_script(
                    "return getComputedStyle(document.body).backgroundColor") == fond or "fond pas encore reçu")
                fautes = pilote.execute_script(CONTRASTE) if ok else raison
                reponse("OK" if not fautes else "ECHEC " + fautes)
            elif ligne.startswith("TAPE "):
                champ = pilote.find_element(By.ID, "saisie-cartes")
                champ.clear()
                champ.send_keys(ligne[5:] + "\n")
                ok, raison = attend(pilote, lambda p: p.execute_script(MES_CARTES)["message"] != "Recherche des cartes…"
                                    or "en cours")
                reponse(("OK " if ok else "ECHEC ") + (pilote.execute_script(MES_CARTES)["message"] if ok else raison))
            elif ligne.startswith("MES "):
                attendu = json.loads(ligne[4:])

                def pareil(p):
                    e = p.execute_script(MES_CARTES)
                    vu = {k: e[k] for k in attendu}
                    return True if vu == attendu and e["lien"] == "" else dict(vu, lien=e["lien"])

                ok, raison = attend(pilote, pareil)
                reponse("OK" if ok else "ECHEC " + raison)
            elif ligne.startswith("CLIQUE "):
                pilote.find_element(By.CSS_SELECTOR, "[id='%s'], [aria-label='%s']" % (ligne[7:], ligne[7:])).click()
                reponse("OK")
            elif ligne.startswith("WIFI "):
                relais.coupe(float(ligne[5:]))
                reponse("OK")
            elif ligne == "RECHARGE":
                pilote.get(adresse)
                reponse("OK")
            elif ligne.startswith("TAILLE "):
                l, h, z = (float(x) for x in ligne[7:].split())
                pilote.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": int(l / z), "height": int(h / z), "deviceScaleFactor": z,
                                        "mobile": True})
                time.sleep(0.5)
                captures = os.environ.get("QUINOLA_CAPTURES")
                if captures:
                    pilote.save_screenshot(os.path.join(captures, "mes_cartes_%dx%d_%d.png" % (l, h, z * 100)))
                fautes = pilote.execute_script(DEBORDE)
                reponse("OK" if not fautes else "ECHEC " + fautes)
            elif ligne == "FIN":
                captures = os.environ.get("QUINOLA_CAPTURES")
                if captures:
                    pilote.save_screenshot(os.path.join(captures, "telephone_portrait.png"))
                    pilote.set_window_size(844, 390)
                    time.sleep(0.5)
                    pilote.save_screenshot(os.path.join(captures, "telephone_paysage.png"))
                # The only controls are those of "Mes cartes", and none of them sends a form or leads away.
                controles = pilote.execute_script(
                    "return document.querySelectorAll('form, select, textarea, a, [onclick], "
                    "input:not(#mes-cartes input), button:not(#mes-cartes button)').length")
                vivant = pilote.find_element(By.ID, "annonce").get_attribute("aria-live")
                alerte = pilote.find_element(By.ID, "alerte").get_attribute("role")
                cookies = pilote.get_cookies()
                gardes = pilote.execute_script("return Object.keys(localStorage)")
                if controles or vivant not in ("polite", "assertive") or alerte != "alert" or cookies or \
                        [k for k in gardes if k != "quinola-mes-cartes"]:
                    reponse("ECHEC controles=%s aria-live=%s alerte=%s cookies=%s stockage=%s"
                            % (controles, vivant, alerte, cookies, gardes))
                else:
                    reponse("OK")
                return 0
        return 0
    finally:
        relais.ferme()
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
