#include "services/archivo_anclas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "services/carpetas.h"
#include "services/lib_ini.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace anclas {

namespace {

// The end of the file read to learn whether today is anchored: many days of
// every station's lines.
constexpr qint64 kCola = 64 * 1024;

}  // namespace

QString RutaArchivo() {
  const QString ruta = LibIni::Instancia().Leer(ClaveIni::Anclas).trimmed();
  if (ruta.isEmpty() || !QFileInfo(ruta).isRelative()) return ruta;
  return QDir(carpetas::DeDatos()).absoluteFilePath(ruta);
}

QString Anotar(const QString& ruta, const Ancla& ancla) {
  if (ruta.isEmpty()) return QStringLiteral("la clave Anclas de [Auditoria] está vacía");
  const QFileInfo destino(ruta);
  if (destino.absolutePath() == QDir(carpetas::DeDatos()).absolutePath())
    carpetas::CrearDeDatos();
  else if (!QDir().mkpath(destino.absolutePath()))
    return QStringLiteral("no se pudo crear la carpeta «%1»")
        .arg(QDir::toNativeSeparators(destino.absolutePath()));
  const QByteArray linea = (LineaDeAncla(ancla) + QLatin1Char('\n')).toUtf8();
#ifdef Q_OS_WIN
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::Append)) return archivo.errorString();
  if (archivo.write(linea) != linea.size() || !archivo.flush()) return archivo.errorString();
  _commit(archivo.handle());
  return {};
#else
  // One write in append mode: two stations sharing the file never mix their
  // lines. Non-blocking, so that a printer's pipe nobody reads refuses at
  // once instead of holding the window. Mode 0666 under the user's umask.
  const int fd = ::open(QFile::encodeName(ruta).constData(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return QString::fromLocal8Bit(std::strerror(errno));
  const auto razon = [fd] {
    const QString texto = QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return texto;
  };
  if (::write(fd, linea.constData(), linea.size()) != linea.size()) return razon();
  // A device or a pipe has no disk to flush to.
  struct stat estado {};
  if (::fstat(fd, &estado) == 0 && S_ISREG(estado.st_mode) && ::fsync(fd) != 0) return razon();
  if (::close(fd) != 0) return QString::fromLocal8Bit(std::strerror(errno));
  return {};
#endif
}

Contenido LeerArchivo(const QString& ruta) {
  Contenido contenido;
  QFile archivo(ruta);
  contenido.existe = archivo.exists();
  if (!contenido.existe) return contenido;
  if (!QFileInfo(ruta).isFile() || !archivo.open(QIODevice::ReadOnly)) {
    contenido.falla = archivo.errorString().isEmpty() ? QStringLiteral("no es un archivo")
                                                      : archivo.errorString();
    return contenido;
  }
  contenido.texto = archivo.readAll();
  return contenido;
}

bool AncladaElDia(const QString& ruta, const QString& base, const QDate& dia) {
  QFile archivo(ruta);
  if (!QFileInfo(ruta).isFile() || !archivo.open(QIODevice::ReadOnly)) return false;
  const qint64 desde = std::max<qint64>(0, archivo.size() - kCola);
  archivo.seek(desde);
  QByteArray cola = archivo.readAll();
  // A line cut by the start of the tail is not read.
  if (desde > 0) cola.remove(0, cola.indexOf('\n') + 1);
  // From the newest line back, while they are of that day: every start of
  // the program reads this, so no line is read whole but the day's.
  const QByteArray fecha = dia.toString(QStringLiteral("yyyy-MM-dd ")).toLatin1();
  const QList<QByteArray> lineas = cola.split('\n');
  for (auto linea = lineas.crbegin(); linea != lineas.crend(); ++linea) {
    if (linea->trimmed().isEmpty()) continue;
    if (!linea->startsWith(fecha)) return false;
    const std::optional<Ancla> ancla = LeerLinea(QString::fromUtf8(*linea));
    if (ancla && MismaBase(ancla->base, base)) return true;
  }
  return false;
}

}  // namespace anclas
