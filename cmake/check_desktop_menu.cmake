# Installs the build into a scratch prefix and reads the installed desktop entries and the
# notebook's MIME type the way a desktop does, through GLib (gio): a notebook file gets the
# notebook type and a plain text file keeps text/plain; both entries are offered for notebooks and
# not for text files (GLib drops an entry whose TryExec names no program); launching the main
# entry with a notebook starts the installed program, which opens it.
#   cmake -DBUILD_DIR=... -DSTAGE=... -DBINDIR=... -DDATADIR=... -DGIO=... -DUPDATE_MIME_DATABASE=...
#         -DUPDATE_DESKTOP_DATABASE=... -DPGREP=... -DDESKTOP_ID=... -P this
set(scratch ${STAGE}-home)
file(REMOVE_RECURSE ${STAGE} ${scratch})
file(MAKE_DIRECTORY ${scratch}/data ${scratch}/config)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()
set(bin ${STAGE}/${BINDIR})
set(share ${STAGE}/${DATADIR})
# As the package's install triggers do: the MIME database, and the cache of which entry opens
# which type.
foreach(update "${UPDATE_MIME_DATABASE};${share}/mime" "${UPDATE_DESKTOP_DATABASE};${share}/applications")
  execute_process(COMMAND ${update} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${update}: ${out}")
  endif()
endforeach()

# A desktop session that knows only the installed tree and the system's own data; the user's
# folders are empty ones.
set(session env -i HOME=${scratch} XDG_DATA_HOME=${scratch}/data XDG_CONFIG_HOME=${scratch}/config
  XDG_DATA_DIRS=${share}:/usr/share PATH=${bin}:/usr/bin:/bin LANG=C.UTF-8
  "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}")

set(failures "")
function(gio_text result)
  execute_process(COMMAND ${session} ${GIO} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
    ERROR_VARIABLE err TIMEOUT 20)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "gio ${ARGN}: ${code} ${out}${err}")
  endif()
  set(${result} "${out}" PARENT_SCOPE)
endfunction()
function(content_type result file)
  gio_text(out info -a standard::content-type ${file})
  string(REGEX MATCH "standard::content-type: ([^\n]*)" found "${out}")
  set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# Notebooks as the program writes them (code page 932, CR LF) and as another editor may leave
# them (LF, a UTF-8 byte-order mark); text files that only look like one.
# The name has a space, which the launch must hand over as one argument.
set(notebook "${scratch}/shopping notes.txt")
file(WRITE "${notebook}" "zorvandata\r\n")
file(WRITE ${scratch}/lf.txt "zorvandata\n")
execute_process(COMMAND printf "\\357\\273\\277zorvandata\\r\\n" OUTPUT_FILE ${scratch}/bom.txt)
file(WRITE ${scratch}/plain.txt "買い物メモ\n")
file(WRITE ${scratch}/spaced.txt "zorvandata \r\n")
file(WRITE ${scratch}/upper.txt "ZORVANDATA\r\n")
file(WRITE ${scratch}/empty.txt "")

content_type(notebook_type "${notebook}")
if(notebook_type STREQUAL "" OR notebook_type STREQUAL "text/plain")
  message(FATAL_ERROR "a notebook has the type \"${notebook_type}\", not a type of its own")
endif()
foreach(name lf.txt bom.txt)
  content_type(type ${scratch}/${name})
  if(NOT type STREQUAL notebook_type)
    list(APPEND failures "${name}: ${type}, expected ${notebook_type}")
  endif()
endforeach()
foreach(name plain.txt spaced.txt upper.txt empty.txt)
  content_type(type ${scratch}/${name})
  if(NOT type STREQUAL "text/plain")
    list(APPEND failures "${name}: ${type}, expected text/plain")
  endif()
endforeach()

# Both entries are offered for notebooks and neither for every text file.
file(GLOB entries RELATIVE ${share}/applications ${share}/applications/*.desktop)
list(LENGTH entries count)
if(NOT count EQUAL 2)
  list(APPEND failures "installed entries: ${entries}")
endif()
gio_text(for_notebooks mime ${notebook_type})
gio_text(for_text mime text/plain)
foreach(entry IN LISTS entries)
  string(FIND "${for_notebooks}" "${entry}" at)
  if(at EQUAL -1)
    list(APPEND failures "${entry} is not offered for ${notebook_type}:\n${for_notebooks}")
  endif()
  string(FIND "${for_text}" "${entry}" at)
  if(NOT at EQUAL -1)
    list(APPEND failures "${entry} is offered for every text file:\n${for_text}")
  endif()
endforeach()

# The main entry opens the notebook in the installed program. Without a display the window is
# drawn offscreen; the notebook at the top of the program's history shows that it was opened.
execute_process(COMMAND ${session} QT_QPA_PLATFORM=offscreen ${GIO} launch
  ${share}/applications/${DESKTOP_ID}.desktop "${notebook}"
  RESULT_VARIABLE code OUTPUT_FILE ${scratch}/launch.log ERROR_FILE ${scratch}/launch.log TIMEOUT 20)
# (Into a file: the program inherits gio's output and outlives it.)
if(NOT code EQUAL 0)
  file(READ ${scratch}/launch.log out)
  list(APPEND failures "gio launch ${DESKTOP_ID}.desktop: ${code} ${out}")
else()
  set(settings ${scratch}/config/pricotta/zorvan.ini)
  set(opened FALSE)
  foreach(attempt RANGE 100)
    if(EXISTS ${settings})
      file(READ ${settings} text)
      string(FIND "${text}" "0=${notebook}" at)
      if(NOT at EQUAL -1)
        set(opened TRUE)
        break()
      endif()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.2)
  endforeach()
  # GLib runs the program by the name the entry gives, found on PATH: the one installed here.
  # No other process has this command line, the notebook being this test's.
  execute_process(COMMAND ${PGREP} -x -f "pricotta ${notebook}" OUTPUT_VARIABLE pids)
  string(REGEX MATCHALL "[0-9]+" pids "${pids}")
  foreach(pid IN LISTS pids)
    file(READ_SYMLINK /proc/${pid}/exe program)
    if(NOT program STREQUAL "${bin}/pricotta")
      list(APPEND failures "gio launch ${DESKTOP_ID}.desktop ran ${program}")
    endif()
  endforeach()
  if(pids)
    execute_process(COMMAND kill ${pids})
  endif()
  if(NOT opened OR NOT pids)
    file(READ ${scratch}/launch.log out)
    list(APPEND failures "gio launch ${DESKTOP_ID}.desktop \"${notebook}\": the program (${pids}) did not open it: ${out}")
  endif()
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
