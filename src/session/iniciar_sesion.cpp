#include "session/iniciar_sesion.h"

#include <QDir>
#include <QFile>

#include "analisis/columnas.h"
#include "services/carpetas.h"
#include "services/falla.h"
#include "services/lib_datos.h"
#include "services/lib_ini.h"
#include "services/lib_util.h"
#include "services/operador.h"
#include "session/configuracion.h"
#include "session/estado_sesion.h"
#include "session/linea_de_comandos.h"
#include "session/parametros_inicio.h"

namespace {

// Runs one step of the session start. True: go on with the next step (it
// worked, or it failed only for an invalid argument). False: the session start
// ends here.
template <class Cuerpo>
bool Paso(Cuerpo&& cuerpo) {
  try {
    cuerpo();
    return true;
  } catch (const Falla& falla) {
    return falla.Codigo() == Falla::kArgumentoInvalido;
  } catch (...) {
    return false;
  }
}

// Why the operator's name cannot be the responsible person of an analysis, or
// empty. Checked once here, in characters as PostgreSQL counts them, so that no
// engine refuses every new day later (SQLite would take any length).
QString ProblemaDelOperador(const QString& nombre) {
  qsizetype maximo = 0;
  for (const ColumnaAnalisis& campo : CamposAnalisis())
    if (campo.campo == QLatin1String("responsable")) maximo = campo.maximo;
  const qsizetype largo = nombre.toUcs4().size();
  if (maximo <= 0 || largo <= maximo) return {};
  return QStringLiteral(
             "El nombre del operador (@UsuarioLogeado) tiene %1 caracteres y la base de "
             "datos guarda como responsable hasta %2. Escriba un nombre más corto en "
             "el acceso directo (o la orden) que abre el programa.")
      .arg(largo)
      .arg(maximo);
}

// Opens the session's connection. A server that wants a password the
// parameters did not give (and libpq found in none of its own places: the
// password file, a service file, Kerberos), or that refuses the one given, is
// signed into from the sign-in dialog, three tries at most. Until the server
// has let the operator in there is no connection, so nothing is written.
bool Ingresar(LibDatos& datos, bool sinServidor) {
  constexpr int kIntentos = 3;
  const QString titulo = QStringLiteral("Ingreso a la base de datos");
  for (int intento = 0;; ++intento) {
    const LibDatos::Ingreso ingreso = datos.Ingresar(sinServidor);
    if (ingreso == LibDatos::Ingreso::kConectado) return true;
    if (ingreso == LibDatos::Ingreso::kFallo) return false;
    const QString usuario = datos.Usuario.isEmpty() ? qEnvironmentVariable("USER") : datos.Usuario;
    if (intento == kIntentos) {
      ElOperador().Avisar(
          Operador::Estilo::Critico, titulo,
          QStringLiteral("El servidor %1 no aceptó el usuario «%2» con la contraseña escrita en "
                         "%3 intentos. Pida al responsable de la base de datos que revise su "
                         "usuario y su contraseña.\n\nEl programa se cerrará.")
              .arg(datos.Servidor, usuario)
              .arg(kIntentos));
      return false;
    }
    QString aviso;
    if (intento > 0 || !datos.Password.isEmpty()) {
      const int quedan = kIntentos - intento;
      aviso = QStringLiteral(
                  "El servidor no aceptó el usuario «%1» con esa contraseña. Revise el usuario y "
                  "la contraseña (las mayúsculas cuentan) y escríbalos de nuevo. %2")
                  .arg(usuario, quedan == 1 ? QStringLiteral("Es el último intento.")
                                            : QStringLiteral("Quedan %1 intentos.").arg(quedan));
    }
    const std::optional<Operador::Credenciales> credenciales =
        ElOperador().PedirIngreso(titulo, aviso, usuario);
    if (!credenciales) return false;
    datos.Usuario = credenciales->usuario;
    datos.Password = credenciales->clave;
  }
}

}  // namespace

QString CarpetaDeAplicacion() {
  const QString programa = carpetas::DelPrograma();
  if (!carpetas::Instalado() && carpetas::SePuedeEscribir(programa))
    return LibUtil::RutaConBarra(programa);
  const QString datos = carpetas::DeDatos();
  carpetas::CrearDeDatos();
  return LibUtil::RutaConBarra(datos);
}

bool IniciarSesion() {
  LibDatos& datos = LibDatos::Instancia();
  QString parametros;

  if (!Paso([&] { parametros = ParametrosDeInicio(); })) return true;
  if (!Paso([&] {
        const QString valor = LibIni::Instancia().Leer(ClaveIni::FlatToolbars);
        gFlatToolbars = LibUtil::NumeroInicial(valor);
      }))
    return true;

  if (!datos.Conectado()) {
    QString servidor;
    QString base;
    QString usuario;
    QString clave;
    const ParametrosInicio leidos(parametros);
    QString problema = leidos.Problema();
    if (problema.isEmpty())
      problema = ProblemaDelOperador(leidos.Valor(QStringLiteral("@UsuarioLogeado")));
    if (!problema.isEmpty()) {
      // A string read by guess would open another database, or send another
      // password: the program ends, as it does without a connection.
      ElOperador().Avisar(Operador::Estilo::Critico, QStringLiteral("Parámetros de inicio"),
                          problema + QStringLiteral("\n\nEl programa se cerrará."));
      return false;
    }
    if (!Paso([&] {
          servidor = leidos.Valor(QStringLiteral("@Server"));
          base = leidos.Valor(QStringLiteral("@DbName"));
          usuario = leidos.Valor(QStringLiteral("@Usuario"));
          clave = leidos.Valor(QStringLiteral("@Password"));
          gUsuarioLogeado = leidos.Valor(QStringLiteral("@UsuarioLogeado"));
        }))
      return true;
    if (!Paso([&] {
          datos.Usuario = usuario;
          datos.BaseDeDatos = base;
          datos.Password = clave;
          datos.Servidor = QuitarPrefijoServidor(servidor);
        }))
      return true;
    if (!Ingresar(datos, servidor.trimmed().isEmpty())) return false;
    if (!Paso([&] { datos.Conexion().SetCommandTimeout(360); })) return true;
  }

  Paso([&] {
    if (!datos.BaseDeDatos.isEmpty()) CargarConfiguracion();
  });
  return true;
}
