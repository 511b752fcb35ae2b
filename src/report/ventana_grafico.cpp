/*
 * Shows a control chart request as a window, or writes it straight to a PDF when an output path is
 * configured. The window keeps the request and its read data in datos_; each choice in the combos
 * copies into the request and reads again, and each read rebuilds both charts, the figures, the
 * notes and the rules. Each chart view calls Ajustar after every resize, so the two charts are
 * fitted to each other whenever either view changes size.
 */
#include "report/ventana_grafico.h"

#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "report/lib_reportes.h"
#include "report/trazado_control.h"
#include "services/convenciones.h"
#include "services/guardar_pdf.h"
#include "services/lib_datos.h"
#include "services/operador.h"
#include "services/regional.h"

namespace {

// A chart view that tells its window when it took a new size: the two charts
// are fitted to each other after each has followed its view.
class VistaGrafico : public QChartView {
 public:
  VistaGrafico(QWidget* padre, std::function<void()> alCambiar)
      : QChartView(padre), alCambiar_(std::move(alCambiar)) {}

 protected:
  void resizeEvent(QResizeEvent* evento) override {
    // The base resize gives the chart its new size first; fitting before it would measure the plot
    // areas at the old size.
    QChartView::resizeEvent(evento);
    alCambiar_();
  }

 private:
  std::function<void()> alCambiar_;
};

}  // namespace

GraficoControl::GraficoControl(const PedidoControl& pedido, QWidget* padre) : QDialog(padre) {
  setWindowTitle(QStringLiteral("Gráfico de control"));
  setAttribute(Qt::WA_DeleteOnClose);
  datos_.pedido = pedido;

  cmbColumna = new QComboBox(this);
  cmbColumna->setObjectName(QStringLiteral("cmbColumna"));
  // Only number columns are offered, each keeping its field name as item data, which cambiar
  // copies into the request.
  for (const ColumnaAnalisis& columna : ColumnasAnalisis())
    if (columna.tipo == TipoCampo::Numero)
      cmbColumna->addItem(columna.tituloReporte, columna.campo);
  // findData gives -1 when the request's field is not a number column; the first column is chosen
  // then.
  cmbColumna->setCurrentIndex(std::max(0, cmbColumna->findData(pedido.campo)));
  cmbTipo = new QComboBox(this);
  cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
  // Fills escrituras_ with each listed type's recorded spellings, so a later change of type needs
  // no second read of the list.
  cmbTipo->addItems(LeerTipos(LibDatos::Instancia().Conexion(), pedido.tabla, &escrituras_));
  // The request's type is matched trimmed and case-insensitively; a type not listed is added at
  // the end so it stays the selection.
  int tipo = cmbTipo->findText(pedido.seleccion.tipo.trimmed(), Qt::MatchFixedString);
  if (tipo < 0) {
    cmbTipo->addItem(pedido.seleccion.tipo.trimmed());
    tipo = cmbTipo->count() - 1;
  }
  cmbTipo->setCurrentIndex(tipo);

  auto* etiquetaColumna = new QLabel(QStringLiteral("&Análisis:"), this);
  etiquetaColumna->setBuddy(cmbColumna);
  auto* etiquetaTipo = new QLabel(QStringLiteral("&Tipo de harina:"), this);
  etiquetaTipo->setBuddy(cmbTipo);
  auto* imprimir = new QPushButton(QStringLiteral("Vista &previa (Ctrl+P)"), this);
  imprimir->setAutoDefault(false);
  auto* cerrar = new QPushButton(QStringLiteral("Cerrar (Esc)"), this);
  cerrar->setAutoDefault(false);
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(etiquetaColumna);
  arriba->addWidget(cmbColumna);
  arriba->addSpacing(12);
  arriba->addWidget(etiquetaTipo);
  arriba->addWidget(cmbTipo);
  arriba->addStretch();
  arriba->addWidget(imprimir);
  arriba->addWidget(cerrar);

  subtitulo_ = new QLabel(this);
  // Resizes can reach Ajustar before either chart exists; Ajustar returns early until both views
  // hold one.
  individuos_ = new VistaGrafico(this, [this] { Ajustar(); });
  rangos_ = new VistaGrafico(this, [this] { Ajustar(); });
  individuos_->setRenderHint(QPainter::Antialiasing);
  rangos_->setRenderHint(QPainter::Antialiasing);
  for (QChartView* vista : {individuos_, rangos_}) vista->setFocusPolicy(Qt::NoFocus);
  auto* graficos = new QVBoxLayout;
  // Alike in height: a chart much lower than the other has its dates cut short.
  graficos->addWidget(individuos_, 1);
  graficos->addWidget(rangos_, 1);

  figuras_ = new QFormLayout;
  reglas_ = new QListWidget(this);
  reglas_->setObjectName(QStringLiteral("lstReglas"));
  reglas_->setWordWrap(true);
  reglas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* tituloReglas = new QLabel(QStringLiteral("&Reglas:"), this);
  tituloReglas->setBuddy(reglas_);
  auto* costado = new QVBoxLayout;
  costado->addLayout(figuras_);
  costado->addSpacing(8);
  costado->addWidget(tituloReglas);
  costado->addWidget(reglas_, 1);
  auto* centro = new QHBoxLayout;
  centro->addLayout(graficos, 3);
  centro->addLayout(costado, 1);

  auto* todo = new QVBoxLayout(this);
  todo->addLayout(arriba);
  todo->addWidget(subtitulo_);
  todo->addLayout(centro, 1);
  resize(1100, 720);

  // A shortcut of the window, so that it reaches past a combo, which would
  // take the letter for a search among its items.
  auto* vistaPrevia = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
  connect(vistaPrevia, &QShortcut::activated, imprimir, &QPushButton::click);
  connect(imprimir, &QPushButton::clicked, this,
          [this] { EnFrontera(QStringLiteral("Gráfico de control"), [&] { VistaPrevia(); }); });
  connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
  // A type absent from escrituras_, such as one added above, gets an empty list of spellings.
  const auto cambiar = [this] {
    datos_.pedido.campo = cmbColumna->currentData().toString();
    datos_.pedido.seleccion.tipo = cmbTipo->currentText();
    datos_.pedido.escrituras = escrituras_.value(datos_.pedido.seleccion.tipo);
    EnFrontera(QStringLiteral("Gráfico de control"), [&] { Leer(); });
  };
  // activated fires only on the operator's choice, so the indexes set above trigger no read.
  connect(cmbColumna, &QComboBox::activated, this, cambiar);
  connect(cmbTipo, &QComboBox::activated, this, cambiar);
  datos_.pedido.campo = cmbColumna->currentData().toString();
  datos_.pedido.seleccion.tipo = cmbTipo->currentText();
  datos_.pedido.escrituras = escrituras_.value(datos_.pedido.seleccion.tipo);
  // Unlike a change in the combos, this first read runs outside EnFrontera: a database failure
  // leaves the constructor and reaches the caller.
  Leer();
  cmbColumna->setFocus();
}

GraficoControl::~GraficoControl() = default;

void GraficoControl::Leer() {
  // The whole of datos_ is replaced by the new read, then shown.
  datos_ = LeerGrafico(LibDatos::Instancia().Conexion(), datos_.pedido);
  Mostrar();
}

void GraficoControl::Mostrar() {
  subtitulo_->setText(SubtituloGrafico(datos_));
  // A view lets go of its chart when given another: the old one is deleted here.
  QChart* antes = individuos_->chart();
  individuos_->setChart(GraficoIndividuos(datos_));
  delete antes;
  antes = rangos_->chart();
  rangos_->setChart(GraficoRangos(datos_));
  delete antes;
  // Fits the new charts at once, since a chart starts with only its first labels.
  Ajustar();
  while (figuras_->rowCount() > 0) figuras_->removeRow(0);
  for (const auto& [nombre, valor] : FigurasGrafico(datos_, regional::SeparadorDecimal())) {
    auto* texto = new QLabel(valor, this);
    // This object name is what Figura looks a figure up by.
    texto->setObjectName(QStringLiteral("figura_") + nombre);
    texto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figuras_->addRow(nombre, texto);
  }
  // What Cp and Cpk count, right under them, then the rows the points were under.
  const QString separador = regional::SeparadorDecimal();
  // The note on Cp and Cpk is added only when DescribirCapacidad has something to say.
  if (const QString capacidad = DescribirCapacidad(datos_.control, separador);
      !capacidad.isEmpty()) {
    auto* nota = new QLabel(capacidad, this);
    nota->setObjectName(QStringLiteral("lblCapacidad"));
    nota->setWordWrap(true);
    figuras_->addRow(nota);
  }
  // One wrapped line per specification row, in the order the data holds them.
  for (const Limite& fila : datos_.especificaciones) {
    auto* limite = new QLabel(DescribirLimite(fila, separador), this);
    limite->setWordWrap(true);
    figuras_->addRow(limite);
  }
  reglas_->clear();
  reglas_->addItems(ReglasGrafico(datos_));
}

void GraficoControl::Ajustar() {
  // Not until both views hold a chart: the constructor makes them one by one.
  if (!individuos_ || !rangos_ || !individuos_->chart() || !rangos_->chart()) return;
  AjustarGraficos(datos_, individuos_->chart(), rangos_->chart());
}

QString GraficoControl::Figura(const QString& nombre) const {
  // Old figure labels were deleted by Mostrar, so only the current ones can be found.
  const QLabel* texto = findChild<QLabel*>(QStringLiteral("figura_") + nombre);
  return texto ? texto->text() : QString();
}

QStringList GraficoControl::Reglas() const {
  QStringList reglas;
  for (int i = 0; i < reglas_->count(); ++i) reglas.append(reglas_->item(i)->text());
  return reglas;
}

void GraficoControl::VistaPrevia() {
  // The page painter reads datos_ when the preview paints, so it shows the data of the last read.
  ElOperador().VistaPrevia(QStringLiteral("Gráfico de control"), PaginaGrafico(),
                           [this](QPagedPaintDevice& destino) { PintarGrafico(datos_, destino); });
}

GraficoControl* AbrirGraficoControl(const PedidoControl& pedido, QWidget* padre) {
  const QString salida = LibReportes::Instancia().Salida(ClaveIni::SalidaGrafico);
  // With no output path set, the window opens non-modal and is returned; it deletes itself when
  // closed.
  if (salida.isEmpty()) {
    auto* ventana = new GraficoControl(pedido, padre);
    ventana->show();
    ventana->activateWindow();
    return ventana;
  }
  // Read outside EnFrontera: a database failure passes to the caller and no PDF is written.
  const DatosGrafico datos = LeerGrafico(LibDatos::Instancia().Conexion(), pedido);
  GuardarPdf(salida, PaginaGrafico(), QStringLiteral("Gráfico de control"),
             [&](QPagedPaintDevice& pdf) {
               PintarGrafico(datos, pdf);
               // Returning true lets the single page finish; nothing can interrupt it.
               return true;
             });
  ElOperador().Informar(QStringLiteral("Gráfico de control guardado en %1").arg(salida));
  return nullptr;
}
