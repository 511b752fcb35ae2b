// The session start: parameter reading, the INI setting, the connection, the
// lookup definitions file, the configuration values and window dressing.

#include <sys/stat.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include "controles/util_kor.h"
#include "lookup/lib_cls_cons3.h"
#include "lookup/mascaras_consultas.h"
#include "report/lib_reportes.h"
#include "services/carpetas.h"
#include "services/lib_datos.h"
#include "session/aspecto.h"
#include "session/configuracion.h"
#include "session/estado_sesion.h"
#include "session/iniciar_sesion.h"
#include "session/linea_de_comandos.h"
#include "session/parametros_inicio.h"
#include "sheet/diario_pendientes.h"
#include "soporte/entorno_prueba.h"

// Qt Test suite for the start of a session: reading the "@Key=value;" start parameters, the INI
// settings, opening the database, writing the lookup definitions file, reading configuration
// values and styling a window. Most slots build an EntornoPrueba, pass a parameter string to
// FijarParametros, then run IniciarSesion or entorno.Iniciar. They then check shared program
// state: the LibDatos singleton's connection, gUsuarioLogeado, gFlatToolbars, gTablaConfiguracion,
// gConsulta() and the messages that entorno.operador() recorded. Data-driven slots pair an "_data"
// table with a slot of the same name that fetches one row per run. Because these globals outlive a
// slot, tests that depend on them set them again rather than relying on an earlier slot.
class PruebaSesion : public QObject {
  Q_OBJECT

 private slots:
  void leerParametro_data();
  void leerParametro();
  void parametrosIlegiblesSeRechazan_data();
  void parametrosIlegiblesSeRechazan();
  void ultimoElementoAbreSuBase();
  void nombreDelOperador_data();
  void nombreDelOperador();
  void archivosSoloDelUsuario_data();
  void archivosSoloDelUsuario();
  void quitarPrefijoServidor();
  void iniciarSesion();
  void flatToolbars_data();
  void flatToolbars();
  void sinConexionElProgramaTermina();
  void parametrosVaciosUsanLaBaseIncorporada();
  void conexionAbiertaNoLeeParametros();
  void mascarasNuevasByteAByte();
  void mascarasExistentesNoSeTocan();
  void carpetaSinEscrituraUsaLaDeDatos_data();
  void carpetaSinEscrituraUsaLaDeDatos();
  void valorConfiguracion();
  void valorConfiguracionSinTablaElegida();
  void valorConfiguracionFallaReportaCfg();
  void aspecto();
};

// Each row is a parameter string, a key and the value LeerParametro must return. Keys match
// whatever their letter case, and blanks around keys and values are trimmed. A key that is absent,
// or that has no "=", reads as an empty string.
void PruebaSesion::leerParametro_data() {
  QTest::addColumn<QString>("parametros");
  QTest::addColumn<QString>("clave");
  QTest::addColumn<QString>("esperado");
  // This string feeds the first five rows. It has no "@Password" item, so that key reads empty.
  const QString completo =
      QStringLiteral("@Server=PC1/SQL1;@DbName=PLANTA;@Usuario=lab;@UsuarioLogeado=ana;");
  QTest::newRow("server") << completo << "@Server"
                          << "PC1/SQL1";
  QTest::newRow("dbname") << completo << "@DbName"
                          << "PLANTA";
  QTest::newRow("usuario") << completo << "@Usuario"
                           << "lab";
  QTest::newRow("logeado") << completo << "@UsuarioLogeado"
                           << "ana";
  QTest::newRow("password ausente") << completo << "@Password"
                                    << "";
  // The lowercase "@dbname" still answers "@DbName", and " PLANTA " is trimmed to "PLANTA".
  QTest::newRow("blancos") << "@dbname= PLANTA ;"
                           << "@DbName"
                           << "PLANTA";
  QTest::newRow("sin valor") << "@Server;"
                             << "@Server"
                             << "";
  // A value keeps every "=" after its key's: a path or a password may hold one.
  QTest::newRow("igual en el valor") << "@DbName=PLANTA=2;"
                                     << "@DbName"
                                     << "PLANTA=2";
  QTest::newRow("igual en la ruta") << "@DbName=/ruta/a=b.sqlite;@Usuario=lab;"
                                    << "@DbName"
                                    << "/ruta/a=b.sqlite";
  QTest::newRow("igual en la contraseña") << "@Usuario=lab;@Password=ab=cd;"
                                          << "@Password"
                                          << "ab=cd";
  QTest::newRow("mayusculas") << "@USUARIO=lab;"
                              << "@Usuario"
                              << "lab";
  // The last item is read without its ";".
  QTest::newRow("sin punto y coma final") << "@DbName=PLANTA;@Usuario=lab"
                                          << "@Usuario"
                                          << "lab";
  QTest::newRow("ruta sola sin punto y coma") << "@DbName=/ruta/lab.sqlite"
                                              << "@DbName"
                                              << "/ruta/lab.sqlite";
  QTest::newRow("clave sin igual") << "@Server"
                                   << "@Server"
                                   << "";
  // The same key given twice is accepted when both values are equal once trimmed ("a" and " a ").
  // Differing values are refused instead; see "repetida distinta".
  QTest::newRow("repetida igual") << "@DbName=a;@DBNAME= a ;"
                                  << "@DbName"
                                  << "a";
  // Empty items and blank-only items between the ";" separators are skipped.
  QTest::newRow("elementos vacíos") << ";; @DbName=a ;; ;"
                                    << "@DbName"
                                    << "a";
  QTest::newRow("vacio") << ""
                         << "@Server"
                         << "";
  QTest::newRow("barra sola") << "@Server=/;"
                              << "@Server"
                              << "/";
  // A key is matched only as a whole item key: "@Usuario" is not read out of
  // "@UsuarioLogeado", whatever their order.
  QTest::newRow("logeado primero: usuario") << "@UsuarioLogeado=ana;@Usuario=lab;"
                                            << "@Usuario"
                                            << "lab";
  QTest::newRow("logeado primero: logeado") << "@UsuarioLogeado=ana;@Usuario=lab;"
                                            << "@UsuarioLogeado"
                                            << "ana";
  QTest::newRow("solo logeado") << "@UsuarioLogeado=ana;"
                                << "@Usuario"
                                << "";
  QTest::newRow("clave con blancos") << "@DbName=X; @Usuario = lab ;"
                                     << "@Usuario"
                                     << "lab";
  // "@Server=x" here is only the value of "@ParametroAdicional", not an item of its own, so
  // "@Server" reads empty.
  QTest::newRow("extra ignorado") << "@Menu=3;@Caja=1;@ParametroAdicional=@Server=x;"
                                  << "@Server"
                                  << "";
  QTest::newRow("otra clave con iguales") << "@Menu=a=b;@DbName=c;"
                                          << "@DbName"
                                          << "c";
}

// Each row is a parameter string that must be refused, plus the substrings the refusal text must
// contain. "n.º N " is the item's place counting from 1. «key» is the key of the item before it,
// when one exists.
void PruebaSesion::parametrosIlegiblesSeRechazan_data() {
  QTest::addColumn<QString>("parametros");
  // What the refusal must name: the item's place and the key before it.
  QTest::addColumn<QStringList>("nombra");
  // The empty items are not counted, so "==" is item n.º 1 and nothing comes before it.
  QTest::newRow("basura") << ";;==;@;" << QStringList{"n.º 1 "};
  QTest::newRow("palabra suelta") << "@DbName=lab;laboratorio"
                                  << QStringList{"n.º 2 ", "«@DbName»"};
  QTest::newRow("sin arroba") << "DbName=/ruta/lab.sqlite;" << QStringList{"n.º 1 "};
  QTest::newRow("clave con blanco") << "@Server=;@Db Name=x;" << QStringList{"n.º 2 ", "«@Server»"};
  // A ";" inside the password: the rest is not shown, not even in part.
  QTest::newRow("punto y coma en la contraseña")
      << "@Usuario=lab;@Password=s3cr;XqZ9;@DbName=x;" << QStringList{"n.º 3 ", "«@Password»"};
  // The same key in another letter case with another value is refused, and the message names the
  // key.
  QTest::newRow("repetida distinta") << "@DbName=a;@dbname=b;" << QStringList{"«@DbName»"};
  QTest::newRow("contraseña repetida")
      << "@Password=XqZ9;@Password=XqZ8;" << QStringList{"«@Password»"};
}

// Parses the row directly, then runs a full start with the same string, so both the parser and the
// start path are checked to refuse it.
void PruebaSesion::parametrosIlegiblesSeRechazan() {
  QFETCH(QString, parametros);
  QFETCH(QStringList, nombra);
  const ParametrosInicio leidos(parametros);
  // On refusal every known key reads empty (checked below), so no half-read parameter can reach
  // the connection.
  QVERIFY(!leidos.Problema().isEmpty());
  for (const QString& parte : nombra)
    QVERIFY2(leidos.Problema().contains(parte), qPrintable(parte));
  QVERIFY(!leidos.Problema().contains(QStringLiteral("XqZ")));
  for (const char* clave : {"@Server", "@DbName", "@Usuario", "@Password", "@UsuarioLogeado"})
    QVERIFY(leidos.Valor(QLatin1String(clave)).isEmpty());

  // At start the program says so and ends, before any database is opened.
  EntornoPrueba entorno;
  FijarParametros(parametros);
  QVERIFY(!IniciarSesion());
  QVERIFY(!LibDatos::Instancia().Conectado());
  QCOMPARE(entorno.operador().preguntas.size(), 1);
  // Only the first 60 characters of the shown message and of Problema() are compared.
  QCOMPARE(entorno.operador().preguntas.first().texto.left(60), leidos.Problema().left(60));
  QVERIFY(!entorno.operador().preguntas.first().texto.contains(QStringLiteral("XqZ")));
  // The default SQLite file must not exist, which shows the start stopped before opening any
  // database.
  QVERIFY(!QFile::exists(entorno.Carpeta() + "/datos/analisis-harina/laboratorio.sqlite"));
}

// Compares LeerParametro against the expected value of one row of leerParametro_data.
void PruebaSesion::leerParametro() {
  QFETCH(QString, parametros);
  QFETCH(QString, clave);
  QFETCH(QString, esperado);
  QCOMPARE(LeerParametro(clave, parametros), esperado);
}

void PruebaSesion::ultimoElementoAbreSuBase() {
  EntornoPrueba entorno;
  // Skipped on PostgreSQL because the checks are about an SQLite file on disk.
  if (entorno.EsPostgresql()) QSKIP("the embedded database is the SQLite run's");
  // A path with "=" as the last item, without its ";": that very file opens,
  // never the station's default database.
  const QString ruta = entorno.Carpeta() + QStringLiteral("/lab=2.sqlite");
  FijarParametros(QStringLiteral("@UsuarioLogeado=ana;@DbName=") + ruta);
  QVERIFY(IniciarSesion());
  QVERIFY(LibDatos::Instancia().Conectado());
  // BaseDeDatos keeps the full path exactly as given, including the "=".
  QCOMPARE(LibDatos::Instancia().BaseDeDatos, ruta);
  QCOMPARE(gUsuarioLogeado, QStringLiteral("ana"));
  QVERIFY(QFile::exists(ruta));
  QVERIFY(!QFile::exists(entorno.Carpeta() + "/datos/analisis-harina/laboratorio.sqlite"));
}

// The limit is 50 characters. "ñ" is 2 UTF-8 bytes, and "𝔸" is 4 UTF-8 bytes and 2 UTF-16 units,
// so 50 of them is 100 QString units and must still pass.
void PruebaSesion::nombreDelOperador_data() {
  QTest::addColumn<QString>("nombre");
  QTest::addColumn<bool>("aceptado");
  QTest::newRow("50 letras") << QString(50, QLatin1Char('a')) << true;
  // Characters, not bytes nor UTF-16 units: PostgreSQL counts so.
  QTest::newRow("50 con acentos") << QString::fromUtf8("ñ").repeated(50) << true;
  QTest::newRow("50 fuera del plano básico") << QString::fromUtf8("𝔸").repeated(50) << true;
  QTest::newRow("51 letras") << QString(51, QLatin1Char('a')) << false;
  QTest::newRow("300 letras") << QString(300, QLatin1Char('m')) << false;
}

// An accepted name must become gUsuarioLogeado and fit in a column. A refused name must stop the
// start with one message.
void PruebaSesion::nombreDelOperador() {
  QFETCH(QString, nombre);
  QFETCH(bool, aceptado);
  EntornoPrueba entorno;
  REQUIERE_ENTORNO(entorno);
  FijarParametros(entorno.Parametros(nombre));
  QCOMPARE(IniciarSesion(), aceptado);
  LibDatos& datos = LibDatos::Instancia();
  if (!aceptado) {
    // Refused the same on both engines, before any connection, in Spanish.
    QVERIFY(!datos.Conectado());
    QCOMPARE(entorno.operador().preguntas.size(), 1);
    QVERIFY(entorno.operador().preguntas.first().texto.contains(
        QStringLiteral("%1 caracteres").arg(nombre.size())));
    return;
  }
  QCOMPARE(gUsuarioLogeado, nombre);
  QCOMPARE(entorno.operador().preguntas.size(), 0);
  // The engine takes it as the responsible person of a new day.
  datos.Ejecutar(QStringLiteral("INSERT INTO v_mv_zentalia (responsable) VALUES (%1)")
                     .arg(Dialecto::Texto(nombre)));
  // Reads back the newest row (highest ID) to check that the stored name is unchanged.
  Recordset fila = datos.Conexion().Execute(
      QStringLiteral("SELECT responsable FROM v_mv_zentalia ORDER BY ID DESC"));
  QCOMPARE(fila.Fields(0).Value.toString(), nombre);
}

// The database is named either by a bare name, which resolves into the data folder, or by an
// absolute path in a folder the test makes.
void PruebaSesion::archivosSoloDelUsuario_data() {
  QTest::addColumn<bool>("enLaCarpetaDeDatos");
  QTest::newRow("carpeta de datos") << true;
  QTest::newRow("ruta absoluta") << false;
}

void PruebaSesion::archivosSoloDelUsuario() {
  QFETCH(bool, enLaCarpetaDeDatos);
  EntornoPrueba entorno;
  if (entorno.EsPostgresql()) QSKIP("the embedded database is the SQLite run's");
  // The usual umask, which would leave every new file readable by all.
  const mode_t umaskAnterior = umask(022);
  const QString carpeta = enLaCarpetaDeDatos ? entorno.Carpeta() + "/datos/analisis-harina"
                                             : entorno.Carpeta() + "/otra/carpeta";
  const QString ruta = carpeta + "/lab.sqlite";
  // A bare "lab" resolves to lab.sqlite in the data folder, the same path stored in ruta.
  FijarParametros(enLaCarpetaDeDatos ? QStringLiteral("@DbName=lab;")
                                     : QStringLiteral("@DbName=%1;").arg(ruta));
  const bool iniciada = IniciarSesion();
  LibDatos& datos = LibDatos::Instancia();
  // Writing a row makes the "-wal" and "-shm" companions checked below exist.
  if (iniciada) datos.Ejecutar("INSERT INTO v_mv_zentalia (responsable) VALUES ('ana')");
  // The journal of waiting entries, opened as the sheet opens it at start.
  if (iniciada) diario_pendientes::Recoger();
  umask(umaskAnterior);
  QVERIFY(iniciada);
  // Returns the permission bits, or -1 when stat fails, so a missing file fails the comparison
  // instead of matching.
  const auto modo = [](const QString& archivo) {
    struct stat estado {};
    if (stat(QFile::encodeName(archivo).constData(), &estado) != 0) return -1;
    return int(estado.st_mode & 0777);
  };
  // With umask 022 a plain new file would be 0644, so 0600 shows the mode is set explicitly.
  QCOMPARE(modo(ruta), 0600);
  QCOMPARE(modo(ruta + "-wal"), 0600);
  QCOMPARE(modo(ruta + "-shm"), 0600);
  // The data folder is the program's own; a folder the lab names keeps the
  // umask, as any folder the user makes.
  QCOMPARE(modo(carpeta), enLaCarpetaDeDatos ? 0700 : 0755);
  QCOMPARE(modo(carpetas::DeDatos()), 0700);
  QCOMPARE(modo(diario_pendientes::Archivo()), 0600);
}

// Drops everything up to and including the first "/": "a/b/c" gives "b/c", a value without "/" is
// unchanged, and "PC1/" gives an empty string.
void PruebaSesion::quitarPrefijoServidor() {
  QCOMPARE(QuitarPrefijoServidor("PC1/SQL1"), QStringLiteral("SQL1"));
  QCOMPARE(QuitarPrefijoServidor("SQL1"), QStringLiteral("SQL1"));
  QCOMPARE(QuitarPrefijoServidor("PC1/"), QString());
  QCOMPARE(QuitarPrefijoServidor("a/b/c"), QStringLiteral("b/c"));
}

void PruebaSesion::iniciarSesion() {
  EntornoPrueba entorno;
  REQUIERE_ENTORNO(entorno);
  QVERIFY(entorno.Iniciar(QStringLiteral("Marta Giménez")));
  LibDatos& datos = LibDatos::Instancia();
  QVERIFY(datos.Conectado());
  // The connection's command timeout must be 360 after start.
  QCOMPARE(datos.Conexion().CommandTimeout(), 360);
  QCOMPARE(gUsuarioLogeado, QStringLiteral("Marta Giménez"));
  QCOMPARE(gFlatToolbars, 1.0);
  const QString aplicacion = entorno.CarpetaPrograma() + QLatin1Char('/');
  QCOMPARE(LibReportes::Instancia().RutaAplicacion, aplicacion);
  QVERIFY(gConsulta().gUsarMascarasConsultas);
  QCOMPARE(gConsulta().gRutaMascaraConsultas, aplicacion + QStringLiteral("consultas.qvx"));
  // 8414 bytes is 7 records of 1202 bytes, the layout mascarasNuevasByteAByte checks.
  QCOMPARE(QFileInfo(gConsulta().gRutaMascaraConsultas).size(), qint64(8414));
  QCOMPARE(gTablaConfiguracion, QStringLiteral("ta_configuracion"));
  QCOMPARE(ValorConfiguracion(QStringLiteral("NOMBRE")), QStringLiteral("Laboratorio de Calidad"));
  QCOMPARE(entorno.operador().preguntas.size(), 0);
}

// Section and key names match whatever their letter case. A non-numeric value reads as 0. With no
// INI, or with a section header lacking its closing "]", the value stays 1.0.
void PruebaSesion::flatToolbars_data() {
  QTest::addColumn<QString>("ini");
  QTest::addColumn<double>("esperado");
  QTest::newRow("ausente") << "" << 1.0;
  QTest::newRow("cero") << "[LABORATORIO|HARINA]\nFlatToolbars=0\n" << 0.0;
  QTest::newRow("otra letra") << "[laboratorio|harina]\nflattoolbars=0\n" << 0.0;
  QTest::newRow("texto") << "[LABORATORIO|HARINA]\nFlatToolbars=plano\n" << 0.0;
  QTest::newRow("basura alrededor") << "\x01\x02 ruido\n[LABORATORIO|HARINA\nFlatToolbars=0\n"
                                    << 1.0;
}

void PruebaSesion::flatToolbars() {
  QFETCH(QString, ini);
  QFETCH(double, esperado);
  EntornoPrueba entorno;
  REQUIERE_ENTORNO(entorno);
  entorno.EscribirIni(ini);
  QVERIFY(entorno.Iniciar());
  QCOMPARE(gFlatToolbars, esperado);
}

// The INI port 1 points the server at a port where nothing listens, so the connection fails.
void PruebaSesion::sinConexionElProgramaTermina() {
  EntornoPrueba entorno;
  // The server item names a host and port where nothing answers.
  entorno.EscribirIni("[Datos]\nPuerto=1\n");
  FijarParametros(
      QStringLiteral("@Server=PC1/127.0.0.1;@DbName=PLANTA;@Usuario=lab;@Password=clave-secreta;"
                     "@UsuarioLogeado=ana;"));
  QVERIFY(!IniciarSesion());
  QVERIFY(!LibDatos::Instancia().Conectado());
  // The "PC1/" prefix is stripped before the server name is stored, as in QuitarPrefijoServidor.
  QCOMPARE(LibDatos::Instancia().Servidor, QStringLiteral("127.0.0.1"));
  QCOMPARE(entorno.operador().preguntas.size(), 1);
  // The single error message must not echo the password.
  QVERIFY(!entorno.operador().preguntas.first().texto.contains(QStringLiteral("clave-secreta")));
  // Nothing after the connection ran.
  QVERIFY(!QFile::exists(entorno.CarpetaPrograma() + "/consultas.qvx"));
}

// With no parameters at all, the start falls back to the built-in SQLite database "laboratorio" in
// the data folder and sets no operator name.
void PruebaSesion::parametrosVaciosUsanLaBaseIncorporada() {
  EntornoPrueba entorno;
  if (entorno.EsPostgresql()) QSKIP("the embedded database is the SQLite run's");
  FijarParametros(QString());
  QVERIFY(IniciarSesion());
  LibDatos& datos = LibDatos::Instancia();
  QVERIFY(datos.Conectado());
  QCOMPARE(datos.BaseDeDatos, QStringLiteral("laboratorio"));
  QVERIFY(QFile::exists(entorno.Carpeta() + "/datos/analisis-harina/laboratorio.sqlite"));
  QCOMPARE(gTablaConfiguracion, QStringLiteral("ta_configuracion"));
  // A confirmed edit must survive a crash: write-ahead log, synchronous writes.
  Recordset modo = datos.Conexion().Execute("PRAGMA journal_mode");
  QCOMPARE(modo.Fields(0).Value.toString(), QStringLiteral("wal"));
  Recordset sincronia = datos.Conexion().Execute("PRAGMA synchronous");
  QCOMPARE(sincronia.Fields(0).Value.toInt(), 2);  // FULL
  QVERIFY(gUsuarioLogeado.isEmpty());
}

// With a connection already open, a second start keeps it and ignores the new parameters. It still
// re-runs the later steps, so the globals are cleared first to show which ones were set again.
void PruebaSesion::conexionAbiertaNoLeeParametros() {
  EntornoPrueba entorno;
  REQUIERE_ENTORNO(entorno);
  QVERIFY(entorno.Iniciar(QStringLiteral("ana")));
  gUsuarioLogeado.clear();
  gTablaConfiguracion.clear();
  FijarParametros(QStringLiteral("@DbName=otra;@UsuarioLogeado=luis;"));
  QVERIFY(IniciarSesion());
  QVERIFY(gUsuarioLogeado.isEmpty());
  QVERIFY(LibDatos::Instancia().BaseDeDatos != QStringLiteral("otra"));
  // The steps after the connection still ran.
  QCOMPARE(gTablaConfiguracion, QStringLiteral("ta_configuracion"));
}

// Each record is 100 bytes of name, 100 of view, 500 of field list and 500 of blanks, all
// space-padded, plus "\r\n": 1202 bytes. Seven records give 8414.
void PruebaSesion::mascarasNuevasByteAByte() {
  EntornoPrueba entorno;
  gConsulta().gRutaMascaraConsultas = entorno.Carpeta() + "/consultas.qvx";
  CrearMascarasConsultas(gConsulta().gRutaMascaraConsultas);
  QFile archivo(gConsulta().gRutaMascaraConsultas);
  QVERIFY(archivo.open(QIODevice::ReadOnly));
  const QByteArray bytes = archivo.readAll();
  QCOMPARE(bytes.size(), 8414);

  // leftJustified pads with spaces up to the width and does not cut a longer text.
  const auto campo = [](const char* texto, int ancho) {
    return QByteArray(texto).leftJustified(ancho, ' ');
  };
  const QByteArray primero = campo("ARTICULOS", 100) + campo("V_MA_ARTICULOS", 100) +
                             campo("|DESCRIPCION|IDARTICULO|", 500) + campo("", 500) + "\r\n";
  QCOMPARE(bytes.left(1202), primero);
  const char* esperados[][3] = {
      {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
      {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
      {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
      {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
      {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
      {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
      {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
  };
  for (int n = 0; n < 7; ++n) {
    const QByteArray registro = bytes.mid(n * 1202, 1202);
    QCOMPARE(registro.mid(0, 100), campo(esperados[n][0], 100));
    QCOMPARE(registro.mid(100, 100), campo(esperados[n][1], 100));
    QCOMPARE(registro.mid(200, 500), campo(esperados[n][2], 500));
    QCOMPARE(registro.mid(700, 500), campo("", 500));
    QCOMPARE(registro.right(2), QByteArray("\r\n"));
  }
}

void PruebaSesion::mascarasExistentesNoSeTocan() {
  EntornoPrueba entorno;
  REQUIERE_ENTORNO(entorno);
  QFile propio(entorno.CarpetaPrograma() + "/consultas.qvx");
  // The explicit length keeps the NUL and 0xFF bytes. The start must leave this short, odd file
  // byte for byte as it was.
  QVERIFY(EntornoPrueba::EscribirArchivo(propio.fileName(), QByteArray("corto\0\xFF", 7)));
  QVERIFY(entorno.Iniciar());
  QVERIFY(propio.open(QIODevice::ReadOnly));
  QCOMPARE(propio.readAll(), QByteArray("corto\0\xFF", 7));
}

void PruebaSesion::carpetaSinEscrituraUsaLaDeDatos_data() {
  QTest::addColumn<bool>("instalado");
  // A program folder that cannot hold a new file (here: it is not a folder).
  QTest::newRow("solo lectura") << false;
  // An installed program's folder (/usr/bin beside /usr/share/analisis-harina),
  // which root could write to.
  QTest::newRow("instalado") << true;
}

// In both rows the lookup file and the reports path must move to the data folder. In the installed
// case the program folder stays empty.
void PruebaSesion::carpetaSinEscrituraUsaLaDeDatos() {
  QFETCH(bool, instalado);
  EntornoPrueba entorno;
  REQUIERE_ENTORNO(entorno);
  QString programa = entorno.Carpeta() + "/programa-de-solo-lectura";
  if (instalado) {
    programa = entorno.Carpeta() + "/raiz/usr/bin";
    QVERIFY(QDir().mkpath(programa));
    QVERIFY(QDir().mkpath(entorno.Carpeta() + "/raiz/usr/share/analisis-harina"));
    // The installed folder is writable, so the data folder is chosen for the installed layout, not
    // because writing failed.
    QVERIFY(carpetas::SePuedeEscribir(programa));
  } else {
    // A plain file stands where the program folder should be, so no file can be created inside it.
    QVERIFY(EntornoPrueba::EscribirArchivo(programa, QByteArray()));
  }
  carpetas::FijarCarpetaDelPrograma(programa);
  QVERIFY(entorno.Iniciar());
  const QString datos = entorno.Carpeta() + "/datos/analisis-harina/";
  QCOMPARE(gConsulta().gRutaMascaraConsultas, datos + "consultas.qvx");
  QVERIFY(QFile::exists(gConsulta().gRutaMascaraConsultas));
  QCOMPARE(LibReportes::Instancia().RutaAplicacion, datos);
  QCOMPARE(gTablaConfiguracion, QStringLiteral("ta_configuracion"));
  if (instalado) QCOMPARE(QDir(programa).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), {});
}

// The key is trimmed (" NOMBRE "), the value is not ("  500 " stays). A missing key yields a
// single space, while a NULL value yields a null QString.
void PruebaSesion::valorConfiguracion() {
  EntornoPrueba entorno;
  REQUIERE_ENTORNO(entorno);
  QVERIFY(entorno.Iniciar());
  entorno.Ejecutar("INSERT INTO ta_configuracion (CLAVE, VALOR) VALUES ('TopConsArt', '  500 ')");
  entorno.Ejecutar("INSERT INTO ta_configuracion (CLAVE, VALOR) VALUES ('Stk_Nivel1', NULL)");
  entorno.Ejecutar("INSERT INTO ta_configuracion (CLAVE, VALOR) VALUES ('Doble', 'primero')");
  QCOMPARE(ValorConfiguracion("NOMBRE"), QStringLiteral("Laboratorio de Calidad"));
  QCOMPARE(ValorConfiguracion(" NOMBRE "), QStringLiteral("Laboratorio de Calidad"));
  QCOMPARE(ValorConfiguracion("NoExiste"), QStringLiteral(" "));
  QCOMPARE(ValorConfiguracion("Stk_Nivel1"), QString());
  QCOMPARE(ValorConfiguracion("TopConsArt"), QStringLiteral("  500 "));
  QCOMPARE(ValorConfiguracion("Doble"), QStringLiteral("primero"));
  QCOMPARE(entorno.operador().preguntas.size(), 0);
}

void PruebaSesion::valorConfiguracionSinTablaElegida() {
  EntornoPrueba entorno;
  REQUIERE_ENTORNO(entorno);
  QVERIFY(entorno.Iniciar());
  // A blank table name is replaced by "TA_CONFIGURACION" on the next read, and the lookup still
  // finds the value.
  gTablaConfiguracion = QStringLiteral("  ");
  QCOMPARE(ValorConfiguracion("NOMBRE"), QStringLiteral("Laboratorio de Calidad"));
  QCOMPARE(gTablaConfiguracion, QStringLiteral("TA_CONFIGURACION"));
}

// Each queued number answers one error message in order. Answer 4 stops after one message; answer
// 5 continues, so both the open and the read fail and ask, giving 1 + 2 = 3 messages.
void PruebaSesion::valorConfiguracionFallaReportaCfg() {
  EntornoPrueba entorno;
  REQUIERE_ENTORNO(entorno);
  QVERIFY(entorno.Iniciar());
  gTablaConfiguracion = QStringLiteral("tabla_que_no_existe");
  // 4 is not a retry here: the read gives up at once, with an empty text.
  entorno.operador().respuestasError.enqueue(4);
  QCOMPARE(ValorConfiguracion("NOMBRE"), QString());
  QCOMPARE(entorno.operador().preguntas.size(), 1);
  QVERIFY(entorno.operador().preguntas.first().texto.contains(QStringLiteral("Cfg")));
  // 5 goes on with a recordset that never opened: reading it fails too, and
  // the value not read stays empty.
  entorno.operador().respuestasError.enqueue(5);
  entorno.operador().respuestasError.enqueue(5);
  QCOMPARE(ValorConfiguracion("NOMBRE"), QString());
  QCOMPARE(entorno.operador().preguntas.size(), 3);
  QCOMPARE(entorno.operador().sinGuion, 0);
}

void PruebaSesion::aspecto() {
  EntornoPrueba entorno;
  QWidget ventana;
  auto* barra = new UtilKor(&ventana);
  barra->setObjectName("barraComandos");
  // Looks up the "NUEVO" button each time it is called, after AplicarAspecto has run.
  const auto boton = [&] { return barra->findChild<QToolButton*>("NUEVO"); };

  // No icon of that name: the window keeps none of its own, and no
  // quorvex.ico in the working folder: it stays so, without a message.
  entorno.EscribirIni("[Iconos]\nIconoDelSistema=NOEXISTE\n");
  gFlatToolbars = 0;
  AplicarAspecto(&ventana);
  QVERIFY(ventana.windowIcon().isNull());
  // autoRaise follows gFlatToolbars: off when it is 0, on when it is 1.
  QVERIFY(!boton()->autoRaise());

  entorno.EscribirIni("[Iconos]\nIconoDelSistema=harina\n");
  gFlatToolbars = 1;
  AplicarAspecto(&ventana);
  // A known icon name in the INI gives the window an icon, and neither call shows a message.
  QVERIFY(!ventana.windowIcon().isNull());
  QVERIFY(boton()->autoRaise());
  QCOMPARE(entorno.operador().preguntas.size(), 0);
}

QTEST_MAIN(PruebaSesion)
#include "test_sesion.moc"
