#!/usr/bin/env bash
# The publisher's document (updater/LISEZMOI-editeur.md) followed step by step, command for command, on a
# fresh copy of the installation: a new key, an archive, its signature, its deposit on the FTP server,
# the credentials file and the server's pinned certificate. The test that calls it then runs Renouvo.
#   essai_editeur.sh INSTALLATION TRAVAIL RACINE_FTP HOTE:PORT CERTIFICAT_SERVEUR
# The password of the FTP account comes on the standard input, as the document says.
set -euo pipefail
installation=$1 travail=$2 racine_ftp=$3 hote=$4 certificat=$5
IFS= read -r mot_de_passe

cp -a "$installation" "$travail/Quinola"
cd "$travail/Quinola"
# The installation is fresh: nothing downloaded or installed yet (whatever a developer's runs left in
# the build's folder), and the folder of the credentials may be missing, the tool creates it.
rm -rf MAJ doc ressources/FTP

# The publisher's own folder, outside the installation ("~/editeur-quinola" of the document).
editeur="$travail/editeur-quinola"

# 1. Clés ("-W": no passphrase, so that the run needs nobody at the keyboard).
mkdir -p "$editeur" && chmod 700 "$editeur"
minisign -G -W -p "$editeur/editeur.pub" -s "$editeur/editeur.key"
cle=$(sed -n 2p "$editeur/editeur.pub")
sed -i "s|^\[CLE_PUBLIQUE\].*|[CLE_PUBLIQUE]${cle}\r|" ressources/renouvo.txt

# 2. Archive, with the date computed as the document says, also on a computer set to French.
date_version=$(echo $(( $(date -u -d '2024-03-01 12:00' +%s) - $(date -u -d '1899-12-30' +%s) )) |
  LC_NUMERIC=fr_FR.UTF-8 LC_ALL=C awk '{printf "%.5f\n", $1 / 86400}')
[ "$date_version" = "45352.50000" ]
mkdir -p "$editeur/maj-2024-03" && cd "$editeur/maj-2024-03"
printf 'Aide de mars\n' > aide.txt
printf '[DATE]Mars 2024¬[NOMBRE]1¬[COMMENTAIRE]Aide corrigée\r\n[FICHIER]aide.txt¬[CHEMIN]doc\\¬[DATE]45352.5\r\n' \
  | iconv -f UTF-8 -t WINDOWS-1252 > Script_Installation.txt
zip -q -X ../E-2024-03.zip Script_Installation.txt aide.txt
cd ..

# 3. Signature.
minisign -S -s "$editeur/editeur.key" -m E-2024-03.zip

# 4. Dépôt.
mkdir -p "$racine_ftp/maj"
cp E-2024-03.zip E-2024-03.zip.minisig "$racine_ftp/maj/"
cd "$travail/Quinola"
# Nothing of the publisher's keys or work lies in the installation that organisers copy.
[ -z "$(find . -name 'editeur.*' -o -name 'maj-2024-03' -o -name '*.minisig')" ]

# 5. Identifiants FTP.
printf '%s\n' "$mot_de_passe" | ./ecris_identifiants --reglages ressources/renouvo.txt --hote "$hote" \
  --utilisateur lecteur --dossier maj ressources/FTP/rw_ftp.dat

# 6. FTPS: the server's own certificate, pinned.
cp "$certificat" ressources/FTP/serveur.pem
sed -i 's|^\[TLS_OBLIGATOIRE\].*|[TLS_OBLIGATOIRE]OUI\r|; s|^\[CERTIFICATS\].*|[CERTIFICATS]ressources/FTP/serveur.pem\r|' ressources/renouvo.txt
