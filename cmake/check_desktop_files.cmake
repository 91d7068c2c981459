# Validates the desktop entry and the AppStream metadata.
#   cmake -DDESKTOP_FILE_VALIDATE=... -DAPPSTREAMCLI=... -DDESKTOP_FILE=... -DMETAINFO_FILE=... -P this
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${DESKTOP_FILE}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
# desktop-file-validate exits 0 after hints too; anything it prints is a finding.
if(NOT code EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${DESKTOP_FILE}:\n${out}")
endif()

# "Open with" in a file manager hands the program the notebook: the entry takes one file, offers
# itself for notebooks and not for every text file, and TryExec names the program alone (desktops
# look for an executable of exactly that name and hide the entry when there is none).
file(STRINGS ${DESKTOP_FILE} exec REGEX "^Exec=")
file(STRINGS ${DESKTOP_FILE} tryexec REGEX "^TryExec=")
file(STRINGS ${DESKTOP_FILE} mime REGEX "^MimeType=")
if(NOT exec STREQUAL "Exec=pricotta %f" OR NOT tryexec STREQUAL "TryExec=pricotta"
   OR mime MATCHES "[=;]text/plain" OR NOT mime MATCHES "[=;]application/x-pricotta-notebook")
  message(FATAL_ERROR "${DESKTOP_FILE}: the entry must open one file (%f) of the notebook type and "
    "try the program alone: ${exec} ${tryexec} ${mime}")
endif()

execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${METAINFO_FILE}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate ${METAINFO_FILE}:\n${out}")
endif()
