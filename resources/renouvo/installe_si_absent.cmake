# Installs a settings file with CR LF line ends, unless the organiser already has one: the installed
# file is theirs from then on.
if(NOT EXISTS "${CIBLE}")
  file(READ "${SOURCE}" texte)
  string(REPLACE "\r\n" "\n" texte "${texte}")
  string(REPLACE "\n" "\r\n" texte "${texte}")
  file(WRITE "${CIBLE}.provisoire" "${texte}")
  file(RENAME "${CIBLE}.provisoire" "${CIBLE}")
endif()
file(TOUCH "${TEMOIN}")
