// Signing in to the server: the sign-in dialog and its three tries, the
// password covered in the program's command line, and the connection's TLS.

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <vector>

#include "controles/dialogo_ingreso.h"
#include "services/lib_datos.h"
#include "services/opciones_tls.h"
#include "session/iniciar_sesion.h"
#include "session/linea_de_comandos.h"
#include "session/tapar_clave.h"
#include "soporte/entorno_prueba.h"
#include "soporte/planilla_prueba.h"
#include "soporte/rol_laboratorio.h"

namespace {

// The parameters that reach the test database as the role, with that password.
QString ParametrosDelRol(const EntornoPrueba& e, const RolDelLaboratorio& rol,
                         const QString& clave) {
  // Starts from the test database's parameters and swaps in the role's name and password; each
  // replace only acts if the exact pattern is present, otherwise the string is left as it was.
  // With clave "correcta" the password piece becomes "@Password=correcta;", and with an empty
  // clave it stays "@Password=;", so sign-in has no password to start with.
  QString parametros = e.Parametros();
  parametros.replace(QStringLiteral("@Usuario=postgres;"),
                     QStringLiteral("@Usuario=%1;").arg(rol.Nombre()));
  parametros.replace(QStringLiteral("@Password=;"), QStringLiteral("@Password=%1;").arg(clave));
  return parametros;
}

// Asks the server which user the open connection signed in as; returns an empty string when the
// query fails or gives no row.
QString UsuarioDeLaSesion() {
  QSqlQuery consulta(LibDatos::Instancia().Conexion().Base());
  if (!consulta.exec(QStringLiteral("SELECT session_user")) || !consulta.next()) return {};
  return consulta.value(0).toString();
}

}  // namespace

class PruebaIngreso : public QObject {
  Q_OBJECT

 private slots:
  void taparClave_data();
  void taparClave();
  void opcionesTls_data();
  void opcionesTls();
  void dialogoConTeclas();
  void ingresoConElDialogo_data();
  void ingresoConElDialogo();
  void tlsVerificado_data();
  void tlsVerificado();
  void programaSinClaveALaVista();
};

// Each row pairs the arguments with what they must read after covering: the password's value
// becomes asterisks of the same length, so "s3cr=eto" (eight characters) becomes eight asterisks,
// and the key matches whatever its case.
void PruebaIngreso::taparClave_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<QStringList>("tapados");
  // The "=" inside the value is part of the password, not a new key.
  QTest::newRow("una pieza") << QStringList{"@Usuario=lab;@Password=s3cr=eto;@UsuarioLogeado=ana;"}
                             << QStringList{"@Usuario=lab;@Password=********;@UsuarioLogeado=ana;"};
  // A launcher that split the string at its blanks: the value runs on.
  QTest::newRow("partida en blancos")
      << QStringList{"@Usuario=lab;", "@PASSWORD", "=", "dos", "partes;@DbName=x"}
      << QStringList{"@Usuario=lab;", "@PASSWORD", "=", "***", "******;@DbName=x"};
  // A value with no closing ";" runs to the end of the argument: "abc" becomes "***".
  QTest::newRow("último sin punto y coma")
      << QStringList{"@DbName=x;@password=abc"} << QStringList{"@DbName=x;@password=***"};
  // Only the whole key matches; a longer key that begins with the same letters is left alone.
  QTest::newRow("otra clave que empieza igual") << QStringList{"@PasswordViejo=abc;@Usuario=lab;"}
                                                << QStringList{"@PasswordViejo=abc;@Usuario=lab;"};
  QTest::newRow("sin contraseña") << QStringList{"@DbName=x;"} << QStringList{"@DbName=x;"};
}

void PruebaIngreso::taparClave() {
  QFETCH(QStringList, argumentos);
  QFETCH(QStringList, tapados);
  // Builds an argv as main receives it, with a program name first; TaparClave writes into these
  // bytes in place, so argv must point into buffers that outlive the call. It returns true exactly
  // when some argument changed.
  std::vector<QByteArray> bytes{"programa"};
  for (const QString& argumento : argumentos) bytes.push_back(argumento.toUtf8());
  std::vector<char*> argv;
  for (QByteArray& b : bytes) argv.push_back(b.data());
  QCOMPARE(TaparClave(static_cast<int>(argv.size()), argv.data()), argumentos != tapados);
  QStringList resultado;
  // Reads back from index 1, past the program name.
  for (size_t i = 1; i < argv.size(); ++i) resultado << QString::fromUtf8(argv[i]);
  QCOMPARE(resultado, tapados);
}

// The four keys are, in order, the mode, the root authority, the client certificate and the client
// key, as the expected option string shows.
void PruebaIngreso::opcionesTls_data() {
  QTest::addColumn<QStringList>("claves");
  QTest::addColumn<QString>("opciones");
  QTest::addColumn<QString>("problema");
  QTest::newRow("nada") << QStringList{"", "", "", ""} << ""
                        << "";
  // The mode is trimmed and lowercased (" Verify-Full " gives "verify-full"), each path goes in
  // single quotes, and an apostrophe inside a path is escaped with a backslash.
  QTest::newRow("completo") << QStringList{" Verify-Full ", "/etc/lab/ca.crt", "/a b/c.crt",
                                           "/a b/it's.key"}
                            << "sslmode=verify-full;sslrootcert='/etc/lab/ca.crt';"
                               "sslcert='/a b/c.crt';sslkey='/a b/it\\'s.key'"
                            << "";
  // An unknown mode gives no options at all, and the problem names the value.
  QTest::newRow("modo desconocido") << QStringList{"siempre", "", "", ""} << ""
                                    << "El modo «siempre» de la clave SslModo";
  // A ";" in a path is refused, because ";" separates the options.
  QTest::newRow("punto y coma") << QStringList{"require", "/x;y/ca.crt", "", ""} << ""
                                << "La ruta de la clave SslRaiz";
}

void PruebaIngreso::opcionesTls() {
  QFETCH(QStringList, claves);
  QFETCH(QString, opciones);
  QFETCH(QString, problema);
  // The file name is only carried into the problem text, which is checked below.
  const OpcionesTlsLeidas leidas =
      LeerOpcionesTls({claves[0], claves[1], claves[2], claves[3]}, QStringLiteral("RO000za.INI"));
  QCOMPARE(leidas.opciones, opciones);
  // Only the start of the problem is fixed; the rest may vary.
  QVERIFY2(problema.isEmpty() ? leidas.problema.isEmpty() : leidas.problema.startsWith(problema),
           qPrintable(leidas.problema));
  if (!problema.isEmpty()) QVERIFY(leidas.problema.contains(QStringLiteral("RO000za.INI")));
}

// The dialog as an operator meets it: the user offered, the password typed,
// Enter; Enter with no password does nothing; Esc cancels and clears it.
void PruebaIngreso::dialogoConTeclas() {
  {
    // With a user given, focus opens on the password field; with none, it opens on the user field.
    DialogoIngreso dialogo(QStringLiteral("Ingreso"), QString(), QStringLiteral("ana"));
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    auto* clave = dialogo.findChild<QLineEdit*>(QStringLiteral("clave"));
    QCOMPARE(QApplication::focusWidget(), clave);
    QCOMPARE(clave->echoMode(), QLineEdit::Password);
    // Enter with an empty password leaves the dialog open.
    QTest::keyClick(clave, Qt::Key_Return);
    QVERIFY(dialogo.isVisible());
    QTest::keyClicks(clave, QStringLiteral("Trigo 7!"));
    QTest::keyClick(clave, Qt::Key_Return);
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QCOMPARE(dialogo.Credenciales().usuario, QStringLiteral("ana"));
    QCOMPARE(dialogo.Credenciales().clave, QStringLiteral("Trigo 7!"));
    // After acceptance the field is emptied, while Credenciales still holds what was typed.
    QVERIFY(clave->text().isEmpty());
  }
  {
    DialogoIngreso dialogo(QStringLiteral("Ingreso"), QStringLiteral("No aceptó"), QString());
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("usuario"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("luis"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    // Escape rejects, and both the credentials and the field are left empty.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    QVERIFY(dialogo.Credenciales().clave.isEmpty());
    QVERIFY(dialogo.findChild<QLineEdit*>(QStringLiteral("clave"))->text().isEmpty());
  }
}

// The typed passwords answer successive dialogs in order. For example, "una equivocada" answers
// "mala" and then "correcta", which takes two dialogs, and "la de los parámetros equivocada" needs
// one dialog after the parameters' password is refused.
void PruebaIngreso::ingresoConElDialogo_data() {
  QTest::addColumn<QString>("claveEnParametros");
  QTest::addColumn<QStringList>("tecleadas");  // "-" cancels
  QTest::addColumn<bool>("conectado");
  QTest::addColumn<int>("dialogos");
  QTest::newRow("clave en los parámetros") << "correcta" << QStringList{} << true << 0;
  QTest::newRow("sin clave: el diálogo") << "" << QStringList{"correcta"} << true << 1;
  QTest::newRow("una equivocada") << "" << QStringList{"mala", "correcta"} << true << 2;
  QTest::newRow("la de los parámetros equivocada")
      << "mala" << QStringList{"correcta"} << true << 1;
  QTest::newRow("tres equivocadas") << "" << QStringList{"a", "b", "c"} << false << 3;
  QTest::newRow("cancelado") << "" << QStringList{"mala", "-"} << false << 2;
}

void PruebaIngreso::ingresoConElDialogo() {
  QFETCH(QString, claveEnParametros);
  QFETCH(QStringList, tecleadas);
  QFETCH(bool, conectado);
  QFETCH(int, dialogos);
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  // Only PostgreSQL checks passwords.
  if (!e.EsPostgresql()) QSKIP("the embedded database has no sign-in");
  const RolDelLaboratorio rol(e, QStringLiteral("correcta"));
  // Every answer is queued before sign-in starts; nullopt answers a dialog with Cancel.
  for (const QString& clave : tecleadas) {
    if (clave == QLatin1String("-")) {
      e.operador().ingresos.enqueue(std::nullopt);
    } else {
      e.operador().ingresos.enqueue(Operador::Credenciales{rol.Nombre(), clave});
    }
  }
  FijarParametros(ParametrosDelRol(e, rol, claveEnParametros));
  // The parameters must be set before IniciarSesion reads them.
  QCOMPARE(IniciarSesion(), conectado);
  QCOMPARE(LibDatos::Instancia().Conectado(), conectado);
  // Each dialog shown leaves one notice here, so the count equals the dialogs shown.
  const QStringList avisos = Avisos(e.operador(), QStringLiteral("ingreso"));
  QCOMPARE(avisos.size(), dialogos);
  for (int i = 0; i < avisos.size(); ++i) {
    // The first dialog without a password given says nothing went wrong; every
    // later one says the password was refused, never what it was.
    const bool rechazo = i > 0 || !claveEnParametros.isEmpty();
    QCOMPARE(avisos[i].contains(QStringLiteral("no aceptó")), rechazo);
    QCOMPARE(e.operador().usuariosOfrecidos[i], rol.Nombre());
    // One-character passwords are skipped, because "a", "b" or "c" appear in almost any text.
    for (const QString& clave : tecleadas + QStringList{claveEnParametros})
      if (clave.size() > 1) QVERIFY(!avisos[i].contains(clave));
  }
  const QStringList criticos = Avisos(e.operador(), QStringLiteral("avisar"));
  if (conectado) {
    QCOMPARE(UsuarioDeLaSesion(), rol.Nombre());
    QVERIFY(criticos.isEmpty());
  } else if (tecleadas.last() != QLatin1String("-")) {
    QCOMPARE(criticos.size(), 1);
    QVERIFY2(criticos[0].contains(QStringLiteral("3 intentos")), qPrintable(criticos[0]));
  }
}

void PruebaIngreso::tlsVerificado_data() {
  QTest::addColumn<QString>("servidor");
  QTest::addColumn<QString>("modo");
  QTest::addColumn<bool>("conectado");
  QTest::newRow("verify-full") << "127.0.0.1"
                               << "verify-full" << true;
  // The certificate names 127.0.0.1 only: another name for the same server
  // fails the verification of the host.
  QTest::newRow("otro nombre") << "localhost"
                               << "verify-full" << false;
  QTest::newRow("verify-ca con otro nombre") << "localhost"
                                             << "verify-ca" << true;
}

void PruebaIngreso::tlsVerificado() {
  QFETCH(QString, servidor);
  QFETCH(QString, modo);
  QFETCH(bool, conectado);
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  if (!e.EsPostgresql()) QSKIP("a server connection");
  // Path to the authority that signed the test server's certificate.
  const QString autoridad = qEnvironmentVariable("PRUEBA_PG_CA");
  QVERIFY2(QFile::exists(autoridad), "PRUEBA_PG_CA: the test server's authority");
  // Writes the [Datos] section from which sign-in reads the TLS keys, as opcionesTls shows.
  e.EscribirIni(QStringLiteral("[Datos]\nSslModo=%1\nSslRaiz=%2\n").arg(modo, autoridad));
  // Changes only the host name; it relies on the parameters naming 127.0.0.1.
  FijarParametros(e.Parametros().replace(QStringLiteral("@Server=127.0.0.1;"),
                                         QStringLiteral("@Server=%1;").arg(servidor)));
  QCOMPARE(IniciarSesion(), conectado);
  if (!conectado) {
    const QStringList avisos = Avisos(e.operador(), QStringLiteral("avisar"));
    QCOMPARE(avisos.size(), 1);
    QVERIFY2(avisos[0].contains(QStringLiteral("No se pudo conectar")), qPrintable(avisos[0]));
    return;
  }
  QSqlQuery consulta(LibDatos::Instancia().Conexion().Base());
  // pg_stat_ssl for this backend's own pid shows whether this very connection uses TLS.
  QVERIFY(
      consulta.exec(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")));
  QVERIFY(consulta.next());
  QVERIFY(consulta.value(0).toBool());
}

// The program itself: the password of its parameter string is gone from what
// other users read of its command line once it has started.
void PruebaIngreso::programaSinClaveALaVista() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  // Skipped on PostgreSQL, so it only runs with the SQLite file.
  if (e.EsPostgresql()) QSKIP("the same on every engine");
  const QByteArray clave = "no-la-vea-nadie-42";
  QProcess programa;
  // The program's output goes straight to the test's output.
  programa.setProcessChannelMode(QProcess::ForwardedChannels);
  programa.start(QStringLiteral(PROGRAMA),
                 {QStringLiteral("@DbName=%1/lab.sqlite;@Password=%2;@UsuarioLogeado=ana;")
                      .arg(e.Carpeta(), QString::fromLatin1(clave))});
  QVERIFY(programa.waitForStarted());
  // /proc/<pid>/cmdline is what other users of the machine can read of the command line.
  QFile lineaDeOrden(QStringLiteral("/proc/%1/cmdline").arg(programa.processId()));
  // The file is reopened on each call so that every read sees the current content.
  const auto leer = [&] {
    lineaDeOrden.open(QIODevice::ReadOnly);
    const QByteArray texto = lineaDeOrden.readAll();
    lineaDeOrden.close();
    return texto;
  };
  // Right after the start the kernel may show nothing yet; then the covered
  // value, in the place of the password.
  QTRY_VERIFY_WITH_TIMEOUT(leer().contains("@Password=" + QByteArray(clave.size(), '*')), 60000);
  QVERIFY(!leer().contains(clave));
  // And it still opened its database: the parameters were read before.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(e.Carpeta() + QStringLiteral("/lab.sqlite-wal")), 60000);
  QTest::qWait(500);
  programa.terminate();
  // Waits up to 60 s for the program to end after the request to terminate.
  QVERIFY(programa.waitForFinished(60000));
  QCOMPARE(programa.exitCode(), 0);
}

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
QTEST_MAIN(PruebaIngreso)
#include "test_ingreso.moc"
