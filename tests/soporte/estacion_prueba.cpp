/*
 * Starts the test executable again as a child process with no arguments. The child's role reaches
 * it only through its environment: PRUEBA_ESTACION carries the station number and
 * PRUEBA_PARAMETROS the session parameters. EsOtraEstacion, NumeroDeEstacion and IniciarEstacion
 * read these variables back inside the child.
 */
#include "soporte/estacion_prueba.h"

#include <QCoreApplication>
#include <QProcess>
#include <memory>

#include "session/iniciar_sesion.h"
#include "session/linea_de_comandos.h"
#include "soporte/operador_guionado.h"

namespace {

const char* const kEstacion = "PRUEBA_ESTACION";
const char* const kParametros = "PRUEBA_PARAMETROS";

}  // namespace

QProcess* LanzarEstacion(int numero, const QString& parametros, const QMap<QString, QString>& extra,
                         QObject* padre) {
  auto* estacion = new QProcess(padre);
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QString::fromLatin1(kEstacion), QString::number(numero));
  entorno.insert(QString::fromLatin1(kParametros), parametros);
  for (auto variable = extra.cbegin(); variable != extra.cend(); ++variable)
    entorno.insert(variable.key(), variable.value());
  estacion->setProcessEnvironment(entorno);
  // Only standard error is forwarded to the test's own; standard output stays readable from the
  // QProcess.
  estacion->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  estacion->start(QCoreApplication::applicationFilePath(), {});
  return estacion;
}

bool EsOtraEstacion() { return qEnvironmentVariableIsSet(kEstacion); }

int NumeroDeEstacion() { return qEnvironmentVariableIntValue(kEstacion); }

bool IniciarEstacion(OperadorGuionado** operador) {
  auto propio = std::make_unique<OperadorGuionado>();
  // The pointer is taken while the unique_ptr still holds the object, before it is moved into
  // InstalarOperador.
  if (operador) *operador = propio.get();
  InstalarOperador(std::move(propio));
  // The parameters are set before IniciarSesion runs.
  FijarParametros(qEnvironmentVariable(kParametros));
  return IniciarSesion();
}
