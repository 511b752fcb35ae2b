/*
 * Answers the program's questions in tests. Most methods first append a Pregunta to preguntas,
 * then dequeue the next answer from their own queue. When that queue is empty they increment
 * sinGuion and refuse: kAnular, false or nullopt. ResolverConflicto instead answers Tomar. Each
 * queue is consumed first in, first out, so answers must be queued in the order the program asks.
 * Progress goes through ProgresoGuionado, which writes avanceMaximo and reads cancelarEn on this
 * same object.
 */
#include "soporte/operador_guionado.h"

#include <QDialog>
#include <QPdfWriter>
#include <QTest>

#include "services/guardar_pdf.h"

int OperadorGuionado::ReportarError(const QString& titulo, const QString& texto) {
  // The question is recorded before the answer is chosen, so unscripted questions appear in
  // preguntas too.
  preguntas.append({QStringLiteral("error"), titulo, texto, int(Estilo::Critico)});
  if (respuestasError.isEmpty()) {
    ++sinGuion;
    return kAnular;
  }
  return respuestasError.dequeue();
}

bool OperadorGuionado::Confirmar(const QString& titulo, const QString& texto,
                                 PorDefecto porDefecto) {
  // noPorDefecto is true only when No is the default answer.
  preguntas.append({QStringLiteral("confirmar"), titulo, texto, int(Estilo::Pregunta),
                    porDefecto == PorDefecto::No});
  if (confirmaciones.isEmpty()) {
    ++sinGuion;
    return false;
  }
  return confirmaciones.dequeue();
}

Operador::Resolucion OperadorGuionado::ResolverConflicto(const QString& titulo,
                                                         const QString& texto) {
  preguntas.append({QStringLiteral("conflicto"), titulo, texto, int(Estilo::Exclamacion)});
  if (resoluciones.isEmpty()) {
    ++sinGuion;
    // With nothing queued, a conflict answers Tomar rather than refusing, but still counts as
    // unscripted.
    return Resolucion::Tomar;
  }
  return resoluciones.dequeue();
}

void OperadorGuionado::Avisar(Estilo estilo, const QString& titulo, const QString& texto) {
  preguntas.append({QStringLiteral("avisar"), titulo, texto, int(estilo)});
}

std::optional<QString> OperadorGuionado::PedirTexto(const QString& titulo, const QString& pregunta,
                                                    const QString& /*inicial*/) {
  // The initial text is ignored and the style is recorded as 0.
  preguntas.append({QStringLiteral("texto"), titulo, pregunta, 0});
  if (textos.isEmpty()) {
    ++sinGuion;
    return std::nullopt;
  }
  return textos.dequeue();
}

namespace {

class ProgresoGuionado : public Progreso {
 public:
  explicit ProgresoGuionado(OperadorGuionado& operador) : operador_(operador) {}
  bool Avanzar(qint64 hecho) override {
    // Keeps the highest value reported so far, even when the values go back down.
    operador_.avanceMaximo = std::max(operador_.avanceMaximo, hecho);
    // Continues while cancelarEn is negative or hecho is below it. With cancelarEn 5, a value of 4
    // gives true and 5 gives false.
    return operador_.cancelarEn < 0 || hecho < operador_.cancelarEn;
  }

 private:
  OperadorGuionado& operador_;
};

}  // namespace

std::unique_ptr<Progreso> OperadorGuionado::MostrarProgreso(const QString& /*titulo*/,
                                                            const QString& /*texto*/,
                                                            qint64 /*total*/) {
  ++progresos;
  // The progress object holds a reference to this operator, so it must not outlive it.
  return std::make_unique<ProgresoGuionado>(*this);
}

void OperadorGuionado::VistaPrevia(const QString& titulo, const QPageLayout& pagina,
                                   const std::function<void(QPagedPaintDevice&)>& pintar,
                                   const GuardarVista& guardar) {
  preguntas.append({QStringLiteral("vista previa"), titulo, QString(), 0});
  // The preview PDF is written independently of any save that follows.
  if (!rutaVistaPrevia.isEmpty()) {
    QPdfWriter pdf(rutaVistaPrevia);
    pdf.setPageLayout(pagina);
    pintar(pdf);
  }
  if (rutaGuardarPdf.isEmpty()) return;
  // Uses the caller's guardar when one is given. Otherwise GuardarPdf paints through pintar,
  // wrapped to always report success.
  const bool guardado =
      guardar ? guardar(rutaGuardarPdf, pagina)
              : GuardarPdf(rutaGuardarPdf, pagina, titulo, [&](QPagedPaintDevice& pdf) {
                  pintar(pdf);
                  return true;
                });
  // guardados counts only saves that returned true.
  if (guardado) ++guardados;
}

void OperadorGuionado::MostrarConsulta(QDialog& ventana) {
  preguntas.append({QStringLiteral("consulta"), ventana.windowTitle(), QString(), 0});
  ventana.show();
  ventana.activateWindow();
  // A window that does not become active counts as unscripted, but its script still runs.
  if (!QTest::qWaitForWindowActive(&ventana)) ++sinGuion;
  if (consultas.isEmpty()) {
    ++sinGuion;
  } else {
    // The script drives the live window.
    consultas.dequeue()(ventana);
  }
  // A window still open after the script is closed and counted as unscripted.
  if (ventana.isVisible()) {
    ++sinGuion;
    ventana.close();
  }
}

std::optional<QDate> OperadorGuionado::ElegirFecha(const QString& titulo, const QDate& inicial) {
  // The initial date is recorded as ISO text in the question's texto.
  preguntas.append({QStringLiteral("fecha"), titulo, inicial.toString(Qt::ISODate), 0});
  if (fechas.isEmpty()) {
    ++sinGuion;
    return std::nullopt;
  }
  return fechas.dequeue();
}

std::optional<QString> OperadorGuionado::ElegirArchivo(const QString& titulo,
                                                       const QString& propuesta,
                                                       const QStringList& /*filtros*/) {
  preguntas.append({QStringLiteral("archivo"), titulo, propuesta, 0});
  if (archivos.isEmpty()) {
    ++sinGuion;
    return std::nullopt;
  }
  return archivos.dequeue();
}

std::optional<Operador::Credenciales> OperadorGuionado::PedirIngreso(const QString& titulo,
                                                                     const QString& texto,
                                                                     const QString& usuario) {
  preguntas.append({QStringLiteral("ingreso"), titulo, texto, 0});
  // The offered user is recorded even when no answer is queued.
  usuariosOfrecidos.append(usuario);
  if (ingresos.isEmpty()) {
    ++sinGuion;
    return std::nullopt;
  }
  return ingresos.dequeue();
}

void OperadorGuionado::Informar(const QString& texto) { informes.append(texto); }
