#!/usr/bin/env bash
# Refuse un #include qui remonte l'ordre des couches (README, « Organisation ») : chaque dossier du produit
# n'inclut que lui-même et les dossiers qui sont sous lui. Les tests et les mesures incluent ce qu'ils
# veulent. Regarde aussi les fichiers pas encore ajoutés à git.
#   common/                                 le bas : les deux programmes
#   diffusion/                              le service des téléphones (sur common)
#   cards/ -> presale/                      les cartes, puis la pré-vente
#   board/, printing/                       le tableau, l'impression : sur cards/ et presale/, jamais l'un l'autre
#   updater/                                Renouvo : sur common/ seul
#   game/                                   la console et la partie : sur tout ce qui précède sauf updater/
#   resources/                              les outils qui fabriquent les données livrées
#   app/                                    le sommet : rien ne l'inclut
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A PERMIS=(
  [common]="common"
  [diffusion]="common diffusion"
  [cards]="common cards"
  [presale]="common cards presale"
  [board]="common cards presale diffusion board"
  [printing]="common cards presale printing"
  [updater]="common updater"
  [game]="common cards presale diffusion board printing game"
  [resources]="common cards presale printing resources"
  [app]="common cards presale diffusion board printing updater game resources app"
)
echec=0
while IFS= read -r -d '' f; do
  dossier=${f%%/*}
  [ -n "${PERMIS[$dossier]+x}" ] || continue
  [ -f "$f" ] || continue  # effacé mais pas encore retiré de git
  while IFS=: read -r ligne inclus; do
    cible=${inclus%%/*}
    [ -n "${PERMIS[$cible]+x}" ] || continue  # un dossier hors du produit (tests/, build/...)
    case " ${PERMIS[$dossier]} " in
      *" $cible "*) ;;
      *) echo "$f:$ligne : $dossier/ n'inclut pas $cible/ (#include \"$inclus\")" >&2; echec=1 ;;
    esac
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "$f" |
           sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
if [ "$echec" -ne 0 ]; then
  echo "Couches : un dossier n'inclut que ceux qui sont sous lui (README, « Organisation ») ; ce qu'il faut aux deux va plus bas." >&2
  exit 1
fi
echo "Couches : aucun #include ne remonte l'ordre des dossiers."
