#!/usr/bin/env bash
# Essai du paquet comme l'installe un organisateur (en root, sur la machine de CI) : construit le paquet,
# l'installe avec apt-get, puis sous l'utilisateur ordinaire quinola-ci, avec un dossier personnel neuf :
# « quinola » démarre hors écran et fait ~/Quinola/ avec ses dossiers ; sous un serveur X virtuel, une série
# de cartes est générée au clavier par le programme installé et son fichier arrive dans ~/Quinola/cartons/ ;
# dpkg -L liste l'entrée de menu, les icônes et les métadonnées. Enfin le paquet est retiré et ~/Quinola/
# reste. Sort en erreur au premier échec.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "essayer-paquet.sh s'exécute en root (il installe le paquet)" >&2; exit 1; }
UTILISATEUR=quinola-ci
echec() { echo "ÉCHEC du paquet : $*" >&2; exit 1; }

PAQUET=$(./scripts/paquet.sh | tail -n 1)
echo "Paquet construit : $PAQUET"
DEBIAN_FRONTEND=noninteractive apt-get install -y "./$PAQUET"
trap 'DEBIAN_FRONTEND=noninteractive apt-get remove -y quinola >/dev/null 2>&1 || true' EXIT

id -u "$UTILISATEUR" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$UTILISATEUR"
# Un dossier personnel neuf pour l'essai : rien de ce que l'utilisateur avait déjà n'est touché.
PERSO=$(mktemp -d /tmp/quinola-paquet.XXXXXX)
chmod 755 "$PERSO"
chown "$UTILISATEUR:" "$PERSO"
en_utilisateur() { su "$UTILISATEUR" -s /bin/bash -c "cd && $1" </dev/null; }
ENV="HOME='$PERSO'"
INSTALLES=$(find /usr/lib/quinola /usr/share/quinola | sort)

[ "$(en_utilisateur "env $ENV sh -c 'command -v quinola'")" = /usr/bin/quinola ] || echec "la commande quinola n'est pas sur le PATH"

# 1. Premier démarrage hors écran : le programme tourne jusqu'à ce qu'on l'arrête (code 124 de timeout).
code=0
en_utilisateur "env $ENV QT_QPA_PLATFORM=offscreen timeout 10 quinola" || code=$?
[ "$code" -eq 124 ] || echec "quinola s'est arrêté tout seul (code $code) au lieu de montrer son menu"
for d in cartons gabarits ressources historiques temp joueurs ligne2; do
  [ -d "$PERSO/Quinola/$d" ] || echec "~/Quinola/$d n'a pas été créé"
done
[ -f "$PERSO/Quinola/ressources/association.txt" ] || echec "~/Quinola/ressources n'a pas été rempli"
[ "$(stat -c %U "$PERSO/Quinola/ressources/association.txt")" = "$UTILISATEUR" ] || echec "~/Quinola n'appartient pas à l'utilisateur"
[ "$(find /usr/lib/quinola /usr/share/quinola | sort)" = "$INSTALLES" ] || echec "le programme a écrit dans ses dossiers installés"

# 2. Une série de cartes générée au clavier par le programme installé, sous Xvfb.
cat > "$PERSO/generer.sh" <<'FIN'
#!/usr/bin/env bash
set -euo pipefail
quinola &
PID=$!
trap 'kill $PID 2>/dev/null || true' EXIT
menu=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quinola - ' | head -n 1)
xdotool windowfocus --sync "$menu"
xdotool key --clearmodifiers alt+g
fenetre=$(timeout 30 xdotool search --sync --onlyvisible --name 'Générer ou compléter' | head -n 1)
xdotool windowfocus --sync "$fenetre"
sleep 1
# Le nom du fichier (la saisie a le focus à l'ouverture), puis Entrée sur le bouton par défaut « Générer ».
xdotool type --delay 50 'Paquet'
xdotool key Return
# « Etes-vous sûr de vouloir générer moins de 10 cartes ? » : la réponse par défaut est Oui.
for i in $(seq 1 60); do
  question=$(xdotool search --onlyvisible --name 'Générer ou compléter' | grep -vx "$fenetre" | head -n 1 || true)
  if [ -n "$question" ]; then
    xdotool windowfocus --sync "$question"
    xdotool key Return
    break
  fi
  [ -s "$HOME/Quinola/cartons/Paquet.dat" ] && break
  sleep 0.5
done
for i in $(seq 1 60); do
  [ -s "$HOME/Quinola/cartons/Paquet.dat" ] && exit 0
  sleep 0.5
done
exit 1
FIN
chmod 755 "$PERSO/generer.sh"
chown "$UTILISATEUR:" "$PERSO/generer.sh"
en_utilisateur "env $ENV timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' '$PERSO/generer.sh'" ||
  echec "la génération au clavier par le programme installé n'a pas produit ~/Quinola/cartons/Paquet.dat"
lignes=$(grep -c . "$PERSO/Quinola/cartons/Paquet.dat")
[ "$lignes" -eq 9 ] || echec "le fichier de cartes généré a $lignes lignes au lieu de 9"
echo "Fichier de cartes généré : $PERSO/Quinola/cartons/Paquet.dat ($lignes cartes)"

# 3. Ce que le paquet installe.
LISTE=$(dpkg -L quinola)
for f in /usr/bin/quinola /usr/lib/quinola/quinola /usr/lib/quinola/renouvo \
         /usr/share/applications/fr.quinola.Quinola.desktop /usr/share/metainfo/fr.quinola.Quinola.metainfo.xml \
         /usr/share/icons/hicolor/48x48/apps/quinola.png /usr/share/icons/hicolor/256x256/apps/quinola.png \
         /usr/share/quinola/ressources/loto.txt /usr/share/quinola/Duze_Dadevovereduv.pdf; do
  grep -qx "$f" <<<"$LISTE" || echec "dpkg -L quinola ne liste pas $f"
done
desktop-file-validate /usr/share/applications/fr.quinola.Quinola.desktop
appstreamcli validate --no-net /usr/share/metainfo/fr.quinola.Quinola.metainfo.xml

# 4. Le paquet retiré, les fichiers de l'organisateur restent.
DEBIAN_FRONTEND=noninteractive apt-get remove -y quinola
trap - EXIT
[ ! -e /usr/lib/quinola/quinola ] || echec "le programme est resté après le retrait du paquet"
[ -d "$PERSO/Quinola/cartons" ] || echec "~/Quinola/ a disparu avec le paquet"
[ -s "$PERSO/Quinola/cartons/Paquet.dat" ] || echec "~/Quinola/ a disparu avec le paquet"
echo "Paquet essayé : installé, démarré, une série générée dans ~/Quinola/cartons/, retiré ; ~/Quinola/ reste ($PERSO)."
