cmake_minimum_required(VERSION 3.21)
# The layers of src/ and the folders each may include; an include that runs
# upward fails this test, naming the file and the line. Run as
#   cmake -DRAIZ=<src folder> -P capas.cmake
# An include is any line that begins, after blanks, with "#" and "include"
# (blanks allowed between them), in quotes or in angle brackets; one in
# angle brackets counts when its first folder is a folder of src/, so that
# <qpdf/QPDF.hh> or <sys/stat.h> are not taken for the project's.
set(permitidas_services services)
set(permitidas_analisis analisis services)
# The widgets every window shares: the command bar, the fields, the dialogs.
set(permitidas_controles controles services)
set(permitidas_session session controles analisis services)
set(permitidas_report report controles analisis services)
# A lookup reads its configuration from the session.
set(permitidas_lookup lookup session controles analisis services)
set(permitidas_sheet sheet lookup report session controles analisis services)

file(GLOB carpetas LIST_DIRECTORIES true RELATIVE "${RAIZ}" "${RAIZ}/*")
set(propias "")
foreach(carpeta IN LISTS carpetas)
  if(IS_DIRECTORY "${RAIZ}/${carpeta}")
    list(APPEND propias "${carpeta}")
  endif()
endforeach()

file(GLOB_RECURSE fuentes RELATIVE "${RAIZ}" "${RAIZ}/*/*.h" "${RAIZ}/*/*.hpp" "${RAIZ}/*/*.cpp")
set(inclusion "^[ \t]*#[ \t]*include[ \t]*([\"<])([^/\">]+)/")
set(faltas "")
foreach(fuente IN LISTS fuentes)
  string(REGEX MATCH "^[^/]+" capa "${fuente}")
  if(NOT DEFINED permitidas_${capa})
    string(APPEND faltas "\n  ${fuente}: la carpeta «${capa}» no es una capa conocida")
    continue()
  endif()
  file(STRINGS "${RAIZ}/${fuente}" lineas REGEX "${inclusion}")
  foreach(linea IN LISTS lineas)
    string(REGEX MATCH "${inclusion}" _ "${linea}")
    set(comilla "${CMAKE_MATCH_1}")
    set(incluida "${CMAKE_MATCH_2}")
    if(comilla STREQUAL "<" AND NOT incluida IN_LIST propias)
      continue()
    endif()
    if(NOT incluida IN_LIST permitidas_${capa})
      string(STRIP "${linea}" linea)
      string(APPEND faltas "\n  ${fuente}: ${linea} (${capa} no usa ${incluida})")
    endif()
  endforeach()
endforeach()
if(faltas)
  message(FATAL_ERROR "Inclusiones hacia arriba:${faltas}")
endif()
list(LENGTH fuentes cuantas)
message(STATUS "${cuantas} archivos, ninguna inclusión hacia arriba")
