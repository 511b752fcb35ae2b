/*
 * Reads the audit trail's head from the session's database, appends it to the anchor file as an
 * anchor, and checks the trail against anchors. CabezaDelRegistro gives the point that Anclar
 * writes down with the session's connection description. AnclarDelDia does so only when the file's
 * tail holds no anchor of this database for the day. Verificar runs the chain's own check first,
 * then feeds a Comprobacion every row from its Desde on. It joins the chain's text, the findings
 * and notes on the file into one text, one part per line.
 */
#include "services/anclas_registro.h"

#include <QDateTime>
#include <QDir>

#include "services/archivo_anclas.h"
#include "services/conexion.h"
#include "services/lib_datos.h"
#include "services/recordset.h"

namespace anclas {

namespace {

// The trail's moments as texts in one form, whatever type the engine gives.
QString Momento(const QVariant& valor) {
  // A QDateTime becomes "yyyy-MM-dd HH:mm:ss.zzz", the form that Comprobacion::Fila compares as
  // text and reads by position; any other type passes as its own text.
  if (valor.typeId() == QMetaType::QDateTime)
    return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  return valor.toString();
}

QString Archivo(const QString& ruta) {
  return QStringLiteral("«%1»").arg(QDir::toNativeSeparators(ruta));
}

}  // namespace

Punto CabezaDelRegistro(Conexion& conexion) {
  // The key's index answers MAX at once, however long the trail.
  Recordset ultima = conexion.Execute(QStringLiteral(
      "SELECT ID, huella FROM ta_auditoria WHERE ID = (SELECT MAX(ID) FROM ta_auditoria)"));
  // An empty trail leaves fila 0, the empty point, which an anchor line writes as "-".
  Punto punto;
  if (!ultima.Eof()) punto = PuntoDe(ultima.Valor(0).toLongLong(), ultima.Valor(1).toString());
  ultima.Close();
  return punto;
}

QString Anclar(const Punto& cabeza, const QString& motivo) {
  Ancla ancla;
  ancla.momento = QDateTime::currentDateTime();
  ancla.punto = cabeza;
  ancla.motivo = motivo;
  ancla.base = LibDatos::Instancia().CadenaConexion();
  const QString ruta = RutaArchivo();
  const QString falla = Anotar(ruta, ancla);
  // Anotar's reason, when there is one, is wrapped in a sentence that names the file.
  if (falla.isEmpty()) return {};
  return QStringLiteral(
             "No se pudo anotar la cabeza del registro de cambios en el archivo de anclas %1: "
             "%2. Revise la clave Anclas de [Auditoria] en RO000za.INI.")
      .arg(Archivo(ruta), falla);
}

QString AnclarDelDia(Conexion& conexion, const QDate& dia) {
  // AncladaElDia is false for a path that is not a readable regular file, such as a device, so
  // such a file gets a new line on every call.
  if (AncladaElDia(RutaArchivo(), LibDatos::Instancia().CadenaConexion(), dia)) return {};
  return Anclar(CabezaDelRegistro(conexion), QStringLiteral("apertura del día"));
}

auditoria::Verificacion Verificar(Conexion& conexion, const std::optional<Punto>& tecleada) {
  auditoria::Verificacion v = auditoria::Verificar(conexion);
  const QString ruta = RutaArchivo();
  const Contenido archivo = LeerArchivo(ruta);
  const Lectura leidas = LeerAnclas(archivo.texto, LibDatos::Instancia().CadenaConexion());
  QList<Ancla> anclas = leidas.anclas;
  // The typed head goes last with an invalid moment: Nombre calls it the typed head, Comprobacion
  // skips it in the moment check, and the summary below takes it as anclas.back().
  if (tecleada) anclas.append(Ancla{QDateTime(), *tecleada, {}, {}, 0});
  Comprobacion comprobacion(anclas);
  // Desde is 0 only when there are no anchors, and then no rows are read.
  if (const qint64 desde = comprobacion.Desde(); desde > 0) {
    Recordset filas = conexion.Execute(
        QStringLiteral("SELECT ID, huella, momento FROM ta_auditoria WHERE ID >= %1 ORDER BY ID")
            .arg(desde));
    // Comprobacion walks its anchors, sorted by row, with indices that only move forward, so rows
    // must come in ascending key order.
    for (; !filas.Eof(); filas.MoveNext())
      comprobacion.Fila(filas.Valor(0).toLongLong(), filas.Valor(1).toString(),
                        Momento(filas.Valor(2)));
    filas.Close();
  }

  QStringList partes{v.texto};
  const QStringList hallazgos = comprobacion.Hallazgos();
  partes << hallazgos;
  if (!archivo.falla.isEmpty())
    partes << QStringLiteral("No se pudo leer el archivo de anclas %1: %2.")
                  .arg(Archivo(ruta), archivo.falla);
  if (leidas.ilegibles > 0)
    partes << (leidas.ilegibles == 1
                   ? QStringLiteral("1 línea del archivo de anclas %1 no es un ancla: fue "
                                    "cambiada, y lo que decía no se pudo comprobar.")
                         .arg(Archivo(ruta))
                   : QStringLiteral("%1 líneas del archivo de anclas %2 no son anclas: fueron "
                                    "cambiadas, y lo que decían no se pudo comprobar.")
                         .arg(leidas.ilegibles)
                         .arg(Archivo(ruta)));
  // anclas includes the typed head, so a typed head alone avoids this note.
  if (anclas.isEmpty()) {
    partes << QStringLiteral(
                  "No hay anclas de esta base en %1: sin ellas no se puede saber si se quitaron "
                  "filas del final del registro ni si se lo reescribió entero.")
                  .arg(Archivo(ruta));
  } else if (hallazgos.isEmpty()) {
    // Counts the file's anchors only; with 3 of them and a typed head the sentence reads "El
    // registro pasa por 3 anclas del archivo «…», la última … y por la cabeza tecleada (…)."
    const qsizetype delArchivo = leidas.anclas.size();
    QString pasa = QStringLiteral("El registro pasa por ");
    // The file's last anchor is the newest: the one that vouches for most.
    if (delArchivo > 0)
      pasa += QStringLiteral("%1 %2 del archivo %3, la última %4")
                  .arg(delArchivo)
                  .arg(delArchivo == 1 ? QStringLiteral("ancla") : QStringLiteral("anclas"),
                       Archivo(ruta), leidas.anclas.constLast().Nombre());
    if (delArchivo > 0 && tecleada) pasa += QStringLiteral(" y ");
    if (tecleada) pasa += QStringLiteral("por ") + anclas.back().Nombre();
    partes << pasa + QLatin1Char('.');
  }
  // A missing file leaves falla empty, so it alone does not clear intacto.
  v.intacto = v.intacto && hallazgos.isEmpty() && archivo.falla.isEmpty() && leidas.ilegibles == 0;
  v.texto = partes.join(QLatin1Char('\n'));
  return v;
}

}  // namespace anclas
