#!/usr/bin/env bash
# Lance une commande avec une vraie imprimante : un cupsd privé, dans un dossier temporaire, qui n'écoute
# que sur une prise Unix de ce dossier (jamais le cupsd du système, ni un port réseau).
#   scripts/cups-prive.sh commande [arguments...]
# L'imprimante « Quinola_PDF » (pilote de printer-driver-cups-pdf, imprimante par défaut) et une seconde,
# « Atelier », passent chaque travail par la chaîne de filtres de CUPS puis par Ghostscript, comme cups-pdf :
# chaque travail devient un PDF dans $QUINOLA_SORTIE_CUPS. La commande reçoit CUPS_SERVER (la prise).
# Marche en root comme en utilisateur ordinaire. Sort avec 77 (test sauté) et la raison quand il manque
# cupsd, lpadmin, Ghostscript ou le pilote.
set -euo pipefail
PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
manque() { echo "Test sauté : $1 (paquets cups-daemon, cups-client, printer-driver-cups-pdf)."; exit 77; }
command -v cupsd >/dev/null 2>&1 || [ -x /usr/sbin/cupsd ] || manque "cupsd n'est pas installé"
command -v lpadmin >/dev/null 2>&1 || manque "lpadmin n'est pas installé"
command -v gs >/dev/null 2>&1 || manque "Ghostscript n'est pas installé"
[ -r "$PPD" ] || manque "le pilote $PPD manque"
[ -d /usr/lib/cups/filter ] || manque "les filtres de CUPS manquent"
[ $# -ge 1 ] || { echo "usage : $0 commande [arguments...]" >&2; exit 2; }
CUPSD=$(command -v cupsd || echo /usr/sbin/cupsd)

base=$(mktemp -d "${TMPDIR:-/tmp}/cups-prive.XXXXXX")
chmod 755 "$base"
serveur=
fin() {
  if [ -n "$serveur" ]; then kill "$serveur" 2>/dev/null || true; wait "$serveur" 2>/dev/null || true; fi
  rm -rf "$base"
}
trap fin EXIT

mkdir -p "$base/bin/backend" "$base/spool/temp" "$base/log" "$base/cache" "$base/sortie" "$base/ppd"
# Les filtres tournent sous l'utilisateur lp quand cupsd est root : ils écrivent dans le spool et la sortie.
chmod 1777 "$base/spool" "$base/spool/temp" "$base/sortie"
for d in filter daemon cgi-bin driver monitor notifier; do
  [ -e "/usr/lib/cups/$d" ] && ln -s "/usr/lib/cups/$d" "$base/bin/$d"
done
# Le dispositif : ce que reçoit l'imprimante (du PostScript) est écrit en PDF par Ghostscript.
cat >"$base/bin/backend/quinola-pdf" <<FIN
#!/bin/sh
if [ \$# -eq 0 ]; then echo 'file quinola-pdf "Quinola PDF" "Sortie PDF des tests"'; exit 0; fi
sortie="$base/sortie"
entree="\${6:--}"
gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile="\$sortie/.travail-\$1.pdf" "\$entree" >&2 || exit 1
chmod 644 "\$sortie/.travail-\$1.pdf"
mv "\$sortie/.travail-\$1.pdf" "\$sortie/travail-\$1.pdf"
FIN
chmod 755 "$base/bin/backend/quinola-pdf"

utilisateur=$(id -un)
groupe=$(id -gn)
cat >"$base/cups-files.conf" <<FIN
ServerRoot $base
StateDir $base
CacheDir $base/cache
DataDir /usr/share/cups
ServerBin $base/bin
RequestRoot $base/spool
TempDir $base/spool/temp
AccessLog $base/log/access_log
ErrorLog $base/log/error_log
PageLog $base/log/page_log
SystemGroup $groupe
Sandboxing Relaxed
FIN
if [ "$(id -u)" -ne 0 ]; then echo "User $utilisateur" >>"$base/cups-files.conf"; fi
cat >"$base/cupsd.conf" <<FIN
Listen $base/cups.sock
Browsing Off
LogLevel warn
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
FIN
"$CUPSD" -f -c "$base/cupsd.conf" -s "$base/cups-files.conf" >"$base/log/cupsd.out" 2>&1 &
serveur=$!
export CUPS_SERVER="$base/cups.sock"
for _ in $(seq 1 100); do
  [ -S "$CUPS_SERVER" ] && lpstat -r >/dev/null 2>&1 && break
  kill -0 "$serveur" 2>/dev/null || { cat "$base/log/cupsd.out" "$base/log/error_log" >&2 2>/dev/null; exit 1; }
  sleep 0.1
done
lpstat -r >/dev/null 2>&1 || { echo "cupsd n'a pas démarré" >&2; cat "$base/log/error_log" >&2 2>/dev/null; exit 1; }
# (lpadmin avertit que les pilotes sont dépréciés : son avis va au journal.)
lpadmin -p Atelier -E -v quinola-pdf:/atelier -P "$PPD" -o PageSize=A4 2>>"$base/log/lpadmin.log"
lpadmin -p Quinola_PDF -E -v quinola-pdf:/salle -P "$PPD" -o PageSize=A4 2>>"$base/log/lpadmin.log"
lpadmin -d Quinola_PDF
export QUINOLA_SORTIE_CUPS="$base/sortie"
set +e
"$@"
code=$?
set -e
if [ "$code" -ne 0 ] && [ -s "$base/log/error_log" ]; then
  echo "--- journal du cupsd privé" >&2
  tail -n 40 "$base/log/error_log" >&2
fi
exit "$code"
