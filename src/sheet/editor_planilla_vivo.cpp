// EditorPlanilla: the loaded day follows what other stations change in it,
// and the database out of reach. Entries confirmed while it is gone stay on
// screen marked as not stored and reach the database, in order, once it is
// back; closing asks before dropping any.

#include <QApplication>
#include <QPoint>
#include <QTimer>

#include "services/convenciones.h"
#include "services/falla.h"
#include "services/operador.h"
#include "sheet/editor_planilla.h"
#include "sheet/grilla.h"

namespace {

// The editor open over a cell holds back the stores of waiting entries: the
// sheet looks again this often.
constexpr int kEsperaEditorMs = 500;

}  // namespace

void EditorPlanilla::VerCambiosDeOtros() {
  if (!Cargada()) return;
  // An open entry keeps its row where it is: a deleted analysis is only
  // marked until the entry is closed.
  const bool editando = Editando();
  const int fijas = grilla_->FixedRows();
  const int filaCursor = grilla_->Row() - fijas;
  const qint64 idCursor =
      filaCursor >= 0 && filaCursor < planilla_.Filas() ? planilla_.FilaEn(filaCursor).id : 0;
  Planilla::Novedades novedades;
  try {
    novedades = editando ? planilla_.Refrescar(true, filaEditor_ - fijas, columnaEditor_)
                         : planilla_.Refrescar(false);
  } catch (const Falla&) {
    // The watcher says so again at its next change; the operator hears of the
    // database through his own actions.
    return;
  }
  if (novedades.Vacias()) return;
  MostrarFilas();
  for (int fila = 0; fila < planilla_.Filas(); ++fila)
    grilla_->SetBorrada(fila + fijas, planilla_.FilaEn(fila).borrada);
  if (!editando && idCursor != 0) {
    const int fila = planilla_.FilaDe(idCursor);
    if (fila >= 0 && fila != filaCursor) grilla_->SetRow(fila + fijas);
  }
  if (!novedades.linea.isEmpty()) emit Linea(novedades.linea);
}

void EditorPlanilla::QuitarBorradas() {
  if (Cargada() && !Editando() && planilla_.HayBorradas()) VerCambiosDeOtros();
}

void EditorPlanilla::MarcarPendientes() {
  QList<QPoint> celdas;
  for (const Planilla::Pendiente& pendiente : planilla_.Pendientes()) {
    const int fila = planilla_.FilaDe(pendiente.id);
    if (fila >= 0) celdas.append(QPoint(pendiente.indice, fila + grilla_->FixedRows()));
  }
  grilla_->SetPendientes(celdas);
  const qsizetype cuantas = planilla_.Pendientes().size();
  if (reconexion_.Activa() || cuantas > 0)
    emit Conexion(cuantas == 0 ? QStringLiteral("Sin conexión con la base de datos: reintentando")
                               : QStringLiteral("Sin conexión: %1 sin guardar, reintentando")
                                     .arg(Planilla::Entradas(cuantas)));
  else
    emit Conexion({});
}

void EditorPlanilla::ConexionPerdida() {
  if (reconexion_.Activa()) return;
  reconexion_.Empezar();
  MarcarPendientes();
  emit Linea(
      QStringLiteral("Se perdió la conexión con la base de datos: lo que confirme "
                     "queda en pantalla y se guarda al volver la conexión"));
}

void EditorPlanilla::ConexionRecuperada() {
  EnFrontera(QStringLiteral("Conexión"), [this] {
    if (planilla_.Pendientes().isEmpty()) {
      MarcarPendientes();
      emit Linea(QStringLiteral("Conexión con la base de datos recuperada"));
      VerCambiosDeOtros();
      return;
    }
    // An open entry is the operator's: its cell and the questions a store may
    // ask wait until it is closed, as they wait for a dialog the operator is
    // answering (a lookup, a message).
    if (Editando() || QApplication::activeModalWidget()) {
      QTimer::singleShot(kEsperaEditorMs, this, &EditorPlanilla::ConexionRecuperada);
      return;
    }
    const Planilla::Reenvio reenvio = planilla_.Reenviar();
    MostrarFilas();
    if (!reenvio.completo) {
      // Lost again on the way: the rest wait for the next try.
      reconexion_.Empezar();
      MarcarPendientes();
      return;
    }
    MarcarPendientes();
    emit Linea(QStringLiteral("Conexión recuperada: %1")
                   .arg(reenvio.guardadas == 1
                            ? QStringLiteral("1 entrada guardada")
                            : QStringLiteral("%1 entradas guardadas").arg(reenvio.guardadas)));
    VerCambiosDeOtros();
  });
}

void EditorPlanilla::AlDia() { planilla_.AlDia(); }

std::optional<bool> EditorPlanilla::CerrarConPendientes(bool preguntar) {
  if (planilla_.Pendientes().isEmpty()) return false;
  // One last try before asking: the connection may be back already. A
  // failure here is the question that follows.
  bool guardadas = false;
  Intentar([&] {
    planilla_.AlDia();
    guardadas = true;
  });
  if (guardadas) return false;
  // Those the station's disk refused to keep exist only on screen.
  bool soloEnPantalla = false;
  for (const Planilla::Pendiente& pendiente : planilla_.Pendientes())
    soloEnPantalla = soloEnPantalla || pendiente.anotada == 0;
  const QString texto =
      QStringLiteral(
          "No hay conexión con la base de datos y estas entradas no se guardaron:\n%1\n\n%2 "
          "Con «No», la ventana sigue abierta y se guardan solas cuando vuelva la conexión."
          "\n\n¿Cerrar igual?")
          .arg(planilla_.DescribirPendientes().join(QLatin1Char('\n')),
               soloEnPantalla
                   ? QStringLiteral("Si cierra ahora, se pierden.")
                   : QStringLiteral("Si cierra ahora, quedan anotadas en este equipo y se "
                                    "guardan la próxima vez que abra el programa con esta base "
                                    "de datos."));
  if (preguntar && !ElOperador().Confirmar(QStringLiteral("Entradas sin guardar"), texto,
                                           Operador::PorDefecto::No)) {
    MarcarPendientes();
    return std::nullopt;
  }
  planilla_.SoltarPendientes();
  return true;
}

bool EditorPlanilla::Cerrar(bool preguntar) {
  // Every cell was stored when it was confirmed; an entry still open in the
  // editor is stored now, and the blank analyses this station left go.
  // Entries that wait for the database are never dropped unasked.
  EnFrontera(QStringLiteral("Cerrar"), [this] { GuardarEditorAbierto(); });
  const std::optional<bool> sinConexion = CerrarConPendientes(preguntar);
  if (!sinConexion) return false;
  reconexion_.Detener();
  // Out of reach, the blank analyses stay: the operator has heard enough.
  if (*sinConexion)
    Intentar([this] { planilla_.Dejar(); });
  else
    EnFrontera(QStringLiteral("Cerrar"), [this] { planilla_.Dejar(); });
  return true;
}

void EditorPlanilla::Recobrar(const QList<diario_pendientes::Anotada>& anotadas) {
  const int recobradas = planilla_.Recobrar(anotadas);
  if (recobradas == 0) return;
  MostrarFilas();
  MarcarPendientes();
  const Planilla::Reenvio reenvio = planilla_.Reenviar();
  MostrarFilas();
  if (!reenvio.completo) reconexion_.Empezar();
  MarcarPendientes();
  QString texto = QStringLiteral(
                      "La última vez el programa se cerró con %1 sin guardar en la base de "
                      "datos, anotadas en este equipo.\n\nGuardadas ahora: %2.")
                      .arg(Planilla::Entradas(recobradas), QString::number(reenvio.guardadas));
  if (!reenvio.perdidas.isEmpty())
    texto += QStringLiteral("\nNo guardadas: %1 (se mostraron en el aviso anterior).")
                 .arg(reenvio.perdidas.size());
  if (!reenvio.completo)
    texto += QStringLiteral("\nEsperan todavía la conexión: %1; se guardan solas cuando vuelva.")
                 .arg(planilla_.Pendientes().size());
  ElOperador().Avisar(Operador::Estilo::Informacion, QStringLiteral("Entradas recuperadas"), texto);
}
