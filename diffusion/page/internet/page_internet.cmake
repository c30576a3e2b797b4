# The page for the players at home: the phone page with its transport (this server's stream) replaced by
# the MQTT one, beside the vendored MQTT.js bundle and its licence.
#   cmake -DPAGE=telephone.html -DTRANSPORT=transport.html -DSORTIE=<folder> -P page_internet.cmake
file(READ "${PAGE}" page)
file(READ "${TRANSPORT}" transport)
string(FIND "${page}" "<!-- transport -->" debut)
string(FIND "${page}" "<!-- /transport -->" fin)
if(debut LESS 0 OR fin LESS debut)
  message(FATAL_ERROR "${PAGE} : le transport de la page n'est pas marqué (<!-- transport --> ... <!-- /transport -->)")
endif()
string(LENGTH "<!-- /transport -->\n" longueur_fin)
math(EXPR apres "${fin} + ${longueur_fin}")
string(SUBSTRING "${page}" 0 ${debut} avant)
string(SUBSTRING "${page}" ${apres} -1 reste)
get_filename_component(dossier "${TRANSPORT}" DIRECTORY)
file(MAKE_DIRECTORY "${SORTIE}")
file(WRITE "${SORTIE}/index.html.tmp" "${avant}${transport}${reste}")
file(RENAME "${SORTIE}/index.html.tmp" "${SORTIE}/index.html")
file(COPY "${dossier}/mqtt.min.js" "${dossier}/LICENCE-mqtt.txt" DESTINATION "${SORTIE}")
