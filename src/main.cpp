#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "services/asignador.h"
#include "services/idioma.h"
#include "services/lib_datos.h"
#include "services/pantalla.h"
#include "session/linea_de_comandos.h"
#include "session/tapar_clave.h"
#include "session/uso.h"
#include "sheet/diario_pendientes.h"
#include "sheet/frm_harina.h"

int main(int argc, char* argv[]) {
  PrepararAsignador();
  QStringList argumentos;
  for (int i = 1; i < argc; ++i) argumentos.append(QString::fromLocal8Bit(argv[i]));
  if (const auto respuesta = ResponderOpcion(argumentos)) {
    std::fputs(respuesta->texto.toLocal8Bit().constData(), respuesta->error ? stderr : stdout);
    return respuesta->estado;
  }
  if (!pantalla::Disponible()) {
    std::fputs(pantalla::Aviso(), stderr);
    return 2;
  }
  QApplication aplicacion(argc, argv);
  QApplication::setApplicationName(QStringLiteral("analisis-harina"));
  QApplication::setApplicationVersion(QStringLiteral(HARINA_VERSION));
  InstalarIdioma(aplicacion);
  // Read once, before the password in the arguments is covered for good.
  FijarParametros(ParametrosDeInicio());
  TaparClave(argc, argv);
  int estado = 1;
  {
    frmHarina ventana;
    if (ventana.Form_Load()) {
      ventana.show();
      estado = QApplication::exec();
    }
  }
  // Closed in order while the program is whole, the window's statements gone
  // first: the embedded engine then folds its journal back into the file and
  // removes it.
  LibDatos::Instancia().Desconectar();
  diario_pendientes::Cerrar();
  return estado;
}
