# The updater's settings shipped by the package: the file of the sources, with the publisher's public key
# (the second line of a minisign .pub file) and, with a pinned certificate, TLS required and that
# certificate; the credentials file and the certificate go beside it, in ressources/FTP/.
#   cmake -DSOURCE=renouvo.txt -DLIVRE=<shipped folder> [-DCLE_PUBLIQUE=editeur.pub]
#         [-DIDENTIFIANTS=rw_ftp.dat] [-DCERTIFICAT=serveur.pem] -P renouvo_livre.cmake
file(READ "${SOURCE}" texte)
set(ftp "${LIVRE}/ressources/FTP")
file(REMOVE_RECURSE "${ftp}")
if(CLE_PUBLIQUE)
  file(STRINGS "${CLE_PUBLIQUE}" lignes)
  list(LENGTH lignes n)
  if(n LESS 2)
    message(FATAL_ERROR "${CLE_PUBLIQUE} n'est pas une clé publique minisign (deux lignes attendues)")
  endif()
  list(GET lignes 1 cle)
  string(STRIP "${cle}" cle)
  string(REGEX REPLACE "\\[CLE_PUBLIQUE\\][^\r\n]*" "[CLE_PUBLIQUE]${cle}" texte "${texte}")
endif()
if(IDENTIFIANTS)
  file(MAKE_DIRECTORY "${ftp}")
  file(COPY_FILE "${IDENTIFIANTS}" "${ftp}/rw_ftp.dat")
endif()
if(CERTIFICAT)
  file(MAKE_DIRECTORY "${ftp}")
  file(COPY_FILE "${CERTIFICAT}" "${ftp}/serveur.pem")
  string(REGEX REPLACE "\\[TLS_OBLIGATOIRE\\][^\r\n]*" "[TLS_OBLIGATOIRE]OUI" texte "${texte}")
  string(REGEX REPLACE "\\[CERTIFICATS\\][^\r\n]*" "[CERTIFICATS]ressources/FTP/serveur.pem" texte "${texte}")
endif()
file(WRITE "${LIVRE}/ressources/renouvo.txt" "${texte}")
