#include "lookup/lib_cls_cons3.h"

#include <QFile>
#include <memory>

#include "lookup/lector_mascaras.h"
#include "lookup/lib_frm_cons3.h"
#include "lookup/sentencias_consulta.h"
#include "services/convenciones.h"
#include "services/lib_datos.h"
#include "services/operador.h"
#include "session/configuracion.h"

Lib_ClsCons3& gConsulta() {
  static Lib_ClsCons3 consulta;
  return consulta;
}

void Lib_ClsCons3::ConsultaSearch(QString Sql, std::optional<QStringList>& CmpsDevueltos,
                                  QString& Clave, QString& CampoBusqueda, QString& Where) {
  int limite = 1000;
  // A configuration table out of reach leaves the default limit: the lookup
  // still opens.
  Intentar([&] {
    limite = sentencias_consulta::LimiteFilas(ValorConfiguracion(QStringLiteral("TopConsArt")));
  });
  // Without a connection there is no engine to spell a registered table's
  // statement for: the name goes on as it is, and the window reports the
  // statement that cannot run.
  Intentar([&] {
    if (sentencias_consulta::EsSentencia(Sql) || !gUsarMascarasConsultas ||
        !QFile::exists(gRutaMascaraConsultas))
      return;
    const std::optional<RegistroMascara> registro =
        lector_mascaras::BuscarEnArchivo(gRutaMascaraConsultas, Sql);
    if (!registro) return;
    registro_ = *registro;
    Sql = sentencias_consulta::Registrada(LibDatos::Instancia().Conexion().dialecto(), limite,
                                          registro_, CampoBusqueda, Where);
  });

  // The window lives for this one lookup. It is a window of its own, modal
  // over the whole program and centred on the screen.
  auto ventana = std::make_unique<Lib_FrmCons3>();
  ventana->OrdenarPorLwv = !sentencias_consulta::TieneOrden(Sql);
  ventana->FiltroInicial = Clave;
  ventana->Sql = Sql;
  ventana->CampoDevuelto = CampoDevuelto;
  ventana->UsaCantidades = UsaCantidades;
  ventana->CheckBoxes = Checks;
  Valores.reset();
  Cantidades.reset();
  ventana->CmpsDevueltos = CmpsDevueltos;
  // The load reports its own failures to the operator.
  ventana->Form_Load();
  ElOperador().MostrarConsulta(*ventana);

  Checks = false;
  Valores = ventana->Valores;
  Cantidades = ventana->Cantidades;
  ValorDevuelto = ventana->ValorDevuelto;
  CampoDevuelto.clear();
  CmpsDevueltos.reset();
  ventana->Form_Unload();
}
