/*
 * Builds a flour lot's analysis certificate from one analysis's cells and the limits in force. The
 * header takes the flour type, time and, when asked, the remarks from their columns; every other
 * column becomes a row with its value, unit, specification and verdict. Each non-blank value is
 * judged against the limit for its flour type, field and date, and a number is rewritten as the
 * sheet shows it. The lot passes only when at least one value was judged and none fell outside;
 * failing values are listed with the bound each crossed.
 */
#include "report/certificado.h"

#include "analisis/columnas.h"
#include "analisis/valores.h"

namespace {

// Columns the certificate's header gives, or that say nothing of the lot's
// quality.
bool FueraDeLaTabla(const ColumnaAnalisis& columna) {
  // Compared without regard to case, so "Horario" or "tipo_HARINA" also stay out of the table.
  for (const char* campo : {"tipo_harina", "HORARIO", "OBSERVACIONES"})
    if (columna.campo.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString Celda(const AnalisisCertificado& analisis, const char* campo) {
  const ColumnaAnalisis* columna = CampoPorNombre(QLatin1String(campo));
  // Cells are held by column index minus one; an unknown field or a cell past the list's end gives
  // an empty text.
  return columna ? analisis.celdas.value(columna->indice - 1).trimmed() : QString();
}

// A number as the sheet shows it, judged: its column's decimals, more when
// those would read onto or inside the bound it crossed.
QString ComoLaPlanilla(const ColumnaAnalisis& columna, const QString& valor, const Juicio& juicio,
                       const QString& separador) {
  if (columna.tipo != TipoCampo::Numero) return valor;
  bool leido = false;
  const double numero = QString(valor).replace(separador, QStringLiteral(".")).toDouble(&leido);
  if (!leido) return valor;
  return MostrarJuzgado(columna, QVariant(numero), juicio, separador).texto;
}

}  // namespace

Certificado ArmarCertificado(const AnalisisCertificado& analisis, const QList<Limite>& limites,
                             const QString& separador) {
  Certificado certificado;
  certificado.titulo = QStringLiteral("Certificado de Análisis");
  certificado.empresa = analisis.empresa.trimmed();
  certificado.tipoHarina = Celda(analisis, "tipo_harina");
  certificado.fecha = analisis.fecha.toString(QStringLiteral("dd/MM/yyyy"));
  certificado.horario = Celda(analisis, "HORARIO");
  certificado.responsable = analisis.responsable.trimmed();
  if (analisis.conObservaciones) certificado.observaciones = Celda(analisis, "OBSERVACIONES");

  QStringList fuera;
  int juzgados = 0;
  for (const ColumnaAnalisis& columna : ColumnasAnalisis()) {
    if (FueraDeLaTabla(columna)) continue;
    RenglonCertificado renglon;
    renglon.analisis = columna.tituloReporte;
    renglon.valor = analisis.celdas.value(columna.indice - 1).trimmed();
    renglon.unidad = columna.unidad;
    // Only numeric columns show a specification; text columns are still judged below, from their
    // text.
    const std::optional<Limite> limite =
        columna.tipo == TipoCampo::Numero
            ? LimiteVigente(limites, certificado.tipoHarina, columna.campo, analisis.fecha)
            : std::nullopt;
    if (limite) renglon.especificacion = DescribirCotas(*limite, separador);
    // A blank value sets no verdict or dictamen here and counts toward nothing.
    if (!renglon.valor.isEmpty()) {
      const Juicio juicio =
          Juzgar(limites, certificado.tipoHarina, columna.campo, analisis.fecha, renglon.valor);
      renglon.veredicto = juicio.veredicto;
      renglon.lado = juicio.lado;
      renglon.valor = ComoLaPlanilla(columna, renglon.valor, juicio, separador);
      switch (juicio.veredicto) {
        case Veredicto::SinJuicio:
          renglon.dictamen = QStringLiteral("Sin especificación");
          break;
        case Veredicto::Fuera:
          renglon.dictamen = QStringLiteral("No conforme");
          fuera << QStringLiteral("%1 %2 (%3)")
                       .arg(NombreColumna(columna), renglon.valor, CotaCruzada(juicio, separador));
          ++juzgados;
          break;
        // A warning still reads as conforming and counts as judged.
        case Veredicto::Dentro:
        case Veredicto::Aviso:
          renglon.dictamen = QStringLiteral("Conforme");
          ++juzgados;
          break;
      }
    }
    certificado.renglones << renglon;
  }
  // With every value blank or without a specification, juzgados stays 0, so the lot does not pass
  // and the verdict names the flour type that has none in force.
  certificado.cumple = juzgados > 0 && fuera.isEmpty();
  if (!fuera.isEmpty())
    certificado.veredicto = QStringLiteral("No cumple: ") + fuera.join(QStringLiteral("; "));
  else if (juzgados > 0)
    certificado.veredicto = QStringLiteral("El lote cumple la especificación");
  else
    certificado.veredicto =
        QStringLiteral("Sin especificación vigente para %1: ningún valor fue juzgado")
            .arg(certificado.tipoHarina);
  return certificado;
}
