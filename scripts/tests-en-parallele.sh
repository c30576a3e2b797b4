#!/bin/sh
# Combien de tests passent à la fois. La plupart attendent (serveurs, fenêtres, minuteries) bien plus qu'ils
# ne calculent : sur deux cœurs, deux tests à la fois laissaient 40 % du temps de calcul inutilisé. Trois
# tests par cœur sur une petite machine, quatre de plus que de cœurs sur une grande (les tests qui comparent
# des fenêtres sous un gestionnaire de fenêtres passent seuls de toute façon).
n=$(nproc)
echo $((n * 3 < n + 4 ? n * 3 : n + 4))
