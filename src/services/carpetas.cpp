/*
 * Gives the program's, data and configuration folders and makes private folders and files in them.
 * The program's folder is the executable's unless FijarCarpetaDelPrograma has set another, and
 * Instalado follows whichever is in effect.
 */
#include "services/carpetas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace carpetas {
namespace {

// A function-local static, so the setting lasts for the process; empty means none was set.
QString& Fijada() {
  static QString carpeta;
  return carpeta;
}

}  // namespace

QString DelPrograma() {
  if (!Fijada().isEmpty()) return Fijada();
  return QCoreApplication::applicationDirPath();
}

QString DeDatos() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/analisis-harina");
}

QString DeConfiguracion() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/analisis-harina");
}

bool Instalado() {
  // For example, a program in /usr/bin checks /usr/bin/../share/analisis-harina.
  return QDir(DelPrograma() + QStringLiteral("/../share/analisis-harina")).exists();
}

void FijarCarpetaDelPrograma(const QString& carpeta) { Fijada() = carpeta; }

bool CrearDeDatos() {
  const QString datos = DeDatos();
  if (QFileInfo(datos).isDir()) return true;
  // Parent folders get the default mode; only the last folder is made 0700. A failed mkdir is
  // caught by the isDir check below.
  QDir().mkpath(QFileInfo(datos).absolutePath());
  QDir().mkdir(datos, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return QFileInfo(datos).isDir();
}

bool CrearPrivado(const QString& ruta) {
  QFile nuevo(ruta);
  // NewOnly fails on an existing file, so one already there is never emptied and its mode never
  // changed.
  if (!nuevo.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return false;
  nuevo.close();
  return true;
}

bool SePuedeEscribir(const QString& carpeta) {
  // Permission bits say nothing for root or on a read-only mount: try it.
  if (!QDir(carpeta).exists()) return false;
  QTemporaryFile prueba(carpeta + QStringLiteral("/.escritura-XXXXXX"));
  // The test file is removed when prueba goes out of scope.
  return prueba.open();
}

}  // namespace carpetas
