#include "services/lib_ini.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <optional>

#include "services/carpetas.h"

namespace {

// The encoding of a file saved as UTF-16 or UTF-32: by its byte-order mark
// (Windows Notepad writes one), or, without a mark, by the zero byte beside
// the first character, which in an INI file is always ASCII ("[", ";", a
// letter). Nothing for any other file.
std::optional<QStringConverter::Encoding> Ancha(const QByteArray& bytes) {
  const std::optional<QStringConverter::Encoding> marca = QStringConverter::encodingForData(bytes);
  if (marca && *marca != QStringConverter::Utf8) return marca;
  if (marca || bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
  const bool primero = bytes[0] != 0 && static_cast<unsigned char>(bytes[0]) < 0x80;
  const bool segundo = bytes[1] != 0 && static_cast<unsigned char>(bytes[1]) < 0x80;
  if (primero && bytes[1] == 0) return QStringConverter::Utf16LE;
  if (segundo && bytes[0] == 0) return QStringConverter::Utf16BE;
  return std::nullopt;
}

// The file as text: UTF-16 or UTF-32 as above; UTF-8 when it is valid UTF-8
// (a mark at its start skipped); else the Windows code page the lab's older
// INI files were written in. A NUL is never part of the text: a key or value
// holding one would be compared, or handed on, with a character no one typed.
QString LeerTexto(const QString& ruta) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = archivo.readAll();
  QString texto;
  if (const std::optional<QStringConverter::Encoding> ancha = Ancha(bytes)) {
    QStringDecoder decodificador(*ancha);
    texto = decodificador(bytes);
  } else {
    QStringDecoder utf8(QStringDecoder::Utf8);
    texto = utf8(bytes);
    if (utf8.hasError()) {
      QStringDecoder ansi("windows-1252");
      texto = ansi.isValid() ? ansi(bytes) : QString::fromLatin1(bytes);
    }
  }
  texto.remove(QChar(0));
  return texto;
}

// The file of that name in the folder, its name compared without case (an
// INI copied from Windows may be "ro000za.ini").
QString Ubicar(const QString& carpeta, const QString& nombre) {
  const QDir dir(carpeta);
  if (dir.exists(nombre)) return dir.filePath(nombre);
  const QStringList presentes = dir.entryList(QDir::Files);
  for (const QString& presente : presentes) {
    if (presente.compare(nombre, Qt::CaseInsensitive) == 0) return dir.filePath(presente);
  }
  return {};
}

}  // namespace

LibIni& LibIni::Instancia() {
  static LibIni ini;
  return ini;
}

QString LibIni::LeerValor(const QString& archivo, const QString& seccion, const QString& clave,
                          const QString& porDefecto) const {
  for (const QString& carpeta : {carpetas::DelPrograma(), carpetas::DeConfiguracion()}) {
    const QString ruta = Ubicar(carpeta, archivo);
    if (ruta.isEmpty()) continue;
    if (auto valor = Buscar(LeerTexto(ruta), seccion, clave)) return *valor;
  }
  return porDefecto;
}

QString LibIni::Leer(ClaveIni clave) const {
  const DeclaracionIni& declaracion = Declaracion(clave);
  return LeerValor(kArchivoIni, declaracion.seccion, declaracion.nombre, declaracion.porDefecto);
}

bool LibIni::Afirma(ClaveIni clave) const { return Afirmativo(Leer(clave)); }

bool LibIni::Afirmativo(const QString& texto) {
  const QString valor = texto.trimmed();
  for (const char* si : {"si", "sí", "s", "1", "verdadero", "true", "yes"})
    if (valor.compare(QString::fromUtf8(si), Qt::CaseInsensitive) == 0) return true;
  return false;
}

std::optional<QString> LibIni::Buscar(const QString& contenido, const QString& seccion,
                                      const QString& clave) {
  bool enSeccion = false;
  const QStringList lineas = contenido.split(QLatin1Char('\n'));
  for (const QString& cruda : lineas) {
    const QString linea = cruda.trimmed();
    if (linea.isEmpty() || linea.startsWith(QLatin1Char(';')) || linea.startsWith(QLatin1Char('#')))
      continue;
    if (linea.startsWith(QLatin1Char('['))) {
      const qsizetype cierre = linea.lastIndexOf(QLatin1Char(']'));
      if (cierre < 0) continue;
      enSeccion =
          linea.mid(1, cierre - 1).trimmed().compare(seccion.trimmed(), Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!enSeccion) continue;
    const qsizetype igual = linea.indexOf(QLatin1Char('='));
    if (igual <= 0) continue;
    if (linea.left(igual).trimmed().compare(clave.trimmed(), Qt::CaseInsensitive) != 0) continue;
    QString valor = linea.mid(igual + 1).trimmed();
    if (valor.size() >= 2 && valor.startsWith(QLatin1Char('"')) && valor.endsWith(QLatin1Char('"')))
      valor = valor.mid(1, valor.size() - 2);
    return valor;
  }
  return std::nullopt;
}
