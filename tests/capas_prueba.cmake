cmake_minimum_required(VERSION 3.21)
# The layers' check itself: on a small tree of its own, every form an include
# can take upward is caught and named, and includes that do not run upward
# (the same layer, a lower one, a system header with a folder, a comment) pass.
# Run as
#   cmake -DCAPAS=<capas.cmake> -DARBOL=<empty temporary folder> -P capas_prueba.cmake

# Each case: the file, and the line that includes upward.
set(arriba
  "analisis/corchetes.h|#include <sheet/planilla.h>"
  "analisis/sangria.cpp|  #include \"sheet/grilla.h\""
  "analisis/tabulador.cpp|\t#include \"report/lib_reportes.h\""
  "analisis/almohadilla.cpp|#  include \"session/uso.h\""
  "services/cabecera.hpp|#include \"controles/util_kor.h\""
  "analisis/widgets.cpp|#include \"controles/lib_campos.h\""
  "controles/ventana.cpp|#include <sheet/frm_harina.h>"
  "report/sin_espacio.cpp|#include<lookup/lib_frm_cons3.h>")
# Files whose includes all stay in place.
set(abajo
  "services/sistema.cpp|#include <sys/stat.h>|#include <qpdf/QPDF.hh>|#include <QtCore/QString>"
  "services/propia.hpp|#include \"services/falla.h\"|#include <services/dialecto.h>"
  "sheet/todas.cpp|  #include <controles/util_kor.h>|#include \"report/exportacion.h\"|#include \"lookup/cantidades.h\""
  "controles/abajo.cpp|#include \"services/operador.h\""
  "lookup/consulta.cpp|#include <session/configuracion.h>"
  "analisis/comentario.cpp|// #include \"sheet/planilla.h\"|#include \"services/lib_util.h\"")

function(escribir casos)
  foreach(caso IN LISTS casos)
    string(REPLACE "|" ";" partes "${caso}")
    list(POP_FRONT partes ruta)
    string(REPLACE "\\t" "\t" partes "${partes}")
    list(JOIN partes "\n" texto)
    file(WRITE "${ARBOL}/${ruta}" "${texto}\n")
  endforeach()
endfunction()

function(revisar salida resultado)
  execute_process(COMMAND ${CMAKE_COMMAND} -DRAIZ=${ARBOL} -P ${CAPAS}
    RESULT_VARIABLE codigo OUTPUT_VARIABLE texto ERROR_VARIABLE texto)
  set(${salida} "${texto}" PARENT_SCOPE)
  set(${resultado} "${codigo}" PARENT_SCOPE)
endfunction()

set(faltas "")
file(REMOVE_RECURSE "${ARBOL}")

# Only includes in place: the check passes.
escribir("${abajo}")
revisar(texto codigo)
if(NOT codigo EQUAL 0)
  string(APPEND faltas "\n  un árbol sin inclusiones hacia arriba no pasa:\n${texto}")
endif()

# Every upward form added: the check fails and names each one, and no other.
escribir("${arriba}")
revisar(texto codigo)
if(codigo EQUAL 0)
  string(APPEND faltas "\n  el árbol con inclusiones hacia arriba pasa")
endif()
foreach(caso IN LISTS arriba)
  string(REGEX MATCH "^[^|]+" ruta "${caso}")
  string(FIND "${texto}" "${ruta}: " donde)
  if(donde EQUAL -1)
    string(APPEND faltas "\n  no se nombra ${ruta}")
  endif()
endforeach()
foreach(caso IN LISTS abajo)
  string(REGEX MATCH "^[^|]+" ruta "${caso}")
  string(FIND "${texto}" "${ruta}: " donde)
  if(NOT donde EQUAL -1)
    string(APPEND faltas "\n  se nombra ${ruta}, que no incluye hacia arriba")
  endif()
endforeach()
file(REMOVE_RECURSE "${ARBOL}")

if(faltas)
  message(FATAL_ERROR "La revisión de capas falla:${faltas}\nSu salida:\n${texto}")
endif()
list(LENGTH arriba cuantas)
message(STATUS "las ${cuantas} formas de incluir hacia arriba, señaladas")
