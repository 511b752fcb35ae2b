#include "sheet/frm_harina.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "controles/caja_texto.h"
#include "controles/lib_campos.h"
#include "controles/util_kor.h"
#include "controles/ventanas.h"
#include "services/anclas_registro.h"
#include "services/convenciones.h"
#include "services/fin_pedido.h"
#include "services/lib_datos.h"
#include "services/operador.h"
#include "services/teclas.h"
#include "session/aspecto.h"
#include "session/estado_sesion.h"
#include "session/iniciar_sesion.h"
#include "sheet/accesibilidad.h"
#include "sheet/ayuda.h"
#include "sheet/barra_estado.h"
#include "sheet/diario_pendientes.h"
#include "sheet/editor_planilla.h"
#include "sheet/inicio_planilla.h"

namespace {

struct DefinicionCampo {
  const char* objeto;
  const char* dataField;
  const char* tag;
  int maximo;  // 0: no limit
};

// Object name, data field, tag and maximum length of the header fields.
constexpr DefinicionCampo kCampos[] = {
    {"campoFecha", "Fecha", "Fecha", 10},
    {"campoResponsable", "Responsable", "", 0},
    {"campoDesde", "FechaDesde", "Fecha", 10},
    {"campoHasta", "FechaHasta", "Fecha", 10},
};

}  // namespace

frmHarina::frmHarina(QWidget* padre) : QWidget(padre), disposicion_(DisposicionDeDiseno()) {
  setObjectName(QStringLiteral("frmHarina"));
  setWindowTitle(QStringLiteral("ANÁLISIS DE HARINA"));
  setWindowIcon(QIcon(QStringLiteral(":/iconos/HARINA.png")));
  CrearControles();
  ConectarHoja();
  // Key preview: the window sees every key before the focused control does.
  qApp->installEventFilter(this);
}

frmHarina::~frmHarina() { qApp->removeEventFilter(this); }

void frmHarina::CrearControles() {
  encabezado_ = new QFrame(this);
  encabezado_->setObjectName(QStringLiteral("encabezado"));
  encabezado_->setFrameShape(QFrame::StyledPanel);
  barra_ = new UtilKor(encabezado_);
  barra_->setObjectName(QStringLiteral("barraComandos"));
  connect(barra_, &UtilKor::BotonPulsado, this,
          [this](QString& Boton) { EnFrontera(Boton, [&] { EjecutarComando(Boton); }); });
  etiquetaFecha_ = new QLabel(QStringLiteral("Fecha:"), encabezado_);
  etiquetaFecha_->setObjectName(QStringLiteral("etiquetaFecha"));
  etiquetaResponsable_ = new QLabel(QStringLiteral("Responsable:"), encabezado_);
  etiquetaResponsable_->setObjectName(QStringLiteral("etiquetaResponsable"));
  CrearCamposEncabezado();
  CrearPestanas();

  // Tab order: the header fields, then the tabs and the sheet. The frames and
  // the command bar take no focus; the cell editor is outside the tab order.
  setTabOrder(campos_[0], campos_[1]);
  setTabOrder(campos_[1], campos_[2]);
  setTabOrder(campos_[2], campos_[3]);
  setTabOrder(campos_[3], pestanas_);
  setTabOrder(pestanas_, hoja_);
  InstalarBarraDeEstado(this);
  InstalarAyuda(this);
  NombrarControles(this);
  AplicarDisposicion();
}

void frmHarina::CrearCamposEncabezado() {
  for (const DefinicionCampo& definicion : kCampos) {
    auto* campo = new CajaTexto;
    campo->setObjectName(QString::fromLatin1(definicion.objeto));
    campo->SetDataField(QString::fromLatin1(definicion.dataField));
    campo->SetTag(QString::fromLatin1(definicion.tag));
    if (definicion.maximo > 0) campo->setMaxLength(definicion.maximo);
    campos_.append(campo);
  }
  campos_[0]->setParent(encabezado_);
  campos_[1]->setParent(encabezado_);
  // The responsible person only shows the logged-in operator.
  campos_[1]->setEnabled(false);
}

void frmHarina::CrearPestanas() {
  pestanas_ = new QTabWidget(this);
  pestanas_->setObjectName(QStringLiteral("pestanas"));
  pestanas_->setTabPosition(QTabWidget::South);
  auto* pagina = new QWidget;
  auto* reporte = new QWidget;
  pestanas_->addTab(pagina, QStringLiteral("Análisis de Harina"));
  pestanas_->addTab(reporte, QStringLiteral("Reporte de Análisis de Harina"));
  hoja_ = new EditorPlanilla(pagina);

  connect(pestanas_, &QTabWidget::currentChanged, this, [this](int pestana) {
    // The report tab's picture is read the first time the tab is shown: the
    // window starts on the sheet, and reading it took its share of the start.
    if (pestana == 1 && imagenReporte_->pixmap().isNull())
      imagenReporte_->setPixmap(QPixmap(QStringLiteral(":/imagenes/reporte.png")));
    EnFrontera(QStringLiteral("Pestañas"), [this] { PestanaElegida(); });
  });

  panelReporte_ = new QFrame(reporte);
  panelReporte_->setObjectName(QStringLiteral("panelReporte"));
  imagenReporte_ = new QLabel(panelReporte_);
  imagenReporte_->setObjectName(QStringLiteral("imagenReporte"));
  imagenReporte_->setScaledContents(true);
  etiquetaDesde_ = new QLabel(QStringLiteral("Fecha Desde:"), panelReporte_);
  etiquetaDesde_->setObjectName(QStringLiteral("etiquetaDesde"));
  etiquetaHasta_ = new QLabel(QStringLiteral("Fecha Hasta:"), panelReporte_);
  etiquetaHasta_->setObjectName(QStringLiteral("etiquetaHasta"));
  for (QLabel* etiqueta : {etiquetaDesde_, etiquetaHasta_}) {
    QFont negrita = etiqueta->font();
    negrita.setBold(true);
    etiqueta->setFont(negrita);
  }
  campos_[2]->setParent(panelReporte_);
  campos_[3]->setParent(panelReporte_);
}

void frmHarina::ConectarHoja() {
  connect(hoja_, &EditorPlanilla::EstadoCambiado, this,
          [this] { EnFrontera(QStringLiteral("Planilla"), [this] { EstadoPlanilla(); }); });
  connect(hoja_, &EditorPlanilla::CeldaActiva, this, [this] {
    controlActivo_ = hoja_;
    barra_->consultaenabled(hoja_->Consultable());
  });
  connect(hoja_, &EditorPlanilla::Comando, this,
          [this](const QString& boton) { EnFrontera(boton, [&] { EjecutarComando(boton); }); });
  connect(hoja_, &EditorPlanilla::Linea, this,
          [this](const QString& linea) { MostrarLinea(this, linea); });
  connect(hoja_, &EditorPlanilla::Pista, this, [this] { MostrarPista(this, hoja_->Cargada()); });
  connect(hoja_, &EditorPlanilla::Conexion, this,
          [this](const QString& texto) { MostrarConexion(this, texto); });
}

bool frmHarina::Form_Load() {
  if (!IniciarSesion()) return false;
  // A shutdown, a logout or a SIGTERM ends the program as closing it does,
  // without a question: entries still waiting for the database stay in the
  // station's journal.
  connect(new FinPedido(this), &FinPedido::Pedido, this, &frmHarina::Terminar);
  connect(qApp, &QGuiApplication::commitDataRequest, this, &frmHarina::Terminar);
  PrepararConsultasYReportes();
  // The steps after the session start have no recovery of their own: a failure
  // stops the start-up there; the operator is told and the window opens as far
  // as it got.
  EnFrontera(QStringLiteral("Inicio"), [this] {
    ventanas::Posicionar(this);
    AplicarAspecto(this);
    InicializaPantalla();
    Campo(QStringLiteral("responsable"))->setText(gUsuarioLogeado);
    pestanas_->setCurrentIndex(0);
  });
  EnFrontera(QStringLiteral("Registro de cambios"), [this] { AnclarDelDia(); });
  EnFrontera(QStringLiteral("Entradas recuperadas"), [this] { RecobrarPendientes(); });
  hoja_->Vigilar();
  return true;
}

void frmHarina::AnclarDelDia() {
  // The trail's head written down outside the database, the first time
  // this database is opened each day. A failure is told and the window
  // works on: the entries are stored all the same.
  if (!LibDatos::Instancia().HayConexion()) return;
  const QString falla =
      anclas::AnclarDelDia(LibDatos::Instancia().Conexion(), QDate::currentDate());
  if (falla.isEmpty()) return;
  MostrarLinea(this, falla);
  ElOperador().Avisar(Operador::Estilo::Exclamacion, QStringLiteral("Registro de cambios"), falla);
}

void frmHarina::RecobrarPendientes() {
  const QList<diario_pendientes::Anotada> anotadas = diario_pendientes::Recoger();
  if (anotadas.isEmpty()) return;
  // A sheet never changes day while entries wait: they are all of one day,
  // which opens as if the operator had typed it.
  Campo(QStringLiteral("fecha"))
      ->setText(anotadas.constFirst().dia.toString(QStringLiteral("dd/MM/yyyy")));
  CmdCargar_Click();
  hoja_->Recobrar(anotadas);
}

void frmHarina::Terminar() {
  terminando_ = true;
  hoja_->Cerrar(false);
  close();
}

QLineEdit* frmHarina::Campo(const QString& nombre) const {
  return campos_[LibCampos::PrepararCampo(nombre, campos_)];
}

bool frmHarina::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && objeto->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(objeto);
    // A key the focused control ignores travels on to its parents; forward it
    // once, on its first delivery.
    QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (widget == destino && widget->window() == this) {
      const auto* tecla = static_cast<QKeyEvent*>(evento);
      const int codigo = teclas::CodigoVirtual(tecla->key());
      const int shift = teclas::Modificadores(tecla->modifiers());
      bool pestanaCambiada = false;
      EnFrontera(QStringLiteral("Pestañas"),
                 [&] { pestanaCambiada = CambiarPestana(codigo, shift); });
      if (pestanaCambiada) return true;
      Form_KeyDown(codigo, shift);
      // A command that took the focus elsewhere (CANCELAR back to the date
      // field) used the key up: it no longer belongs to the control.
      if (QApplication::focusWidget() != widget) return true;
    }
  }
  // Then a header field's own handling, which may use the event up; the
  // sheet handles its own controls' events.
  const qsizetype indice = campos_.indexOf(qobject_cast<QLineEdit*>(objeto));
  if (indice < 0) return false;
  bool usado = false;
  EnFrontera(QStringLiteral("Teclado"),
             [&] { usado = FiltrarCampo(static_cast<int>(indice), evento); });
  return usado;
}

bool frmHarina::CambiarPestana(int KeyCode, int Shift) {
  if ((Shift & (teclas::kCtrl | teclas::kAlt)) != teclas::kCtrl) return false;
  int paso = 0;
  if (KeyCode == teclas::kTab) paso = (Shift & teclas::kShift) ? -1 : 1;
  if (KeyCode == teclas::kAvPag) paso = 1;
  if (KeyCode == teclas::kRePag) paso = -1;
  if (paso == 0) return false;
  // The next tab that can be shown, as a click on it would show it: a
  // disabled tab is passed over.
  const int cuantas = pestanas_->count();
  for (int i = 1; i < cuantas; ++i) {
    const int pestana = ((pestanas_->currentIndex() + paso * i) % cuantas + cuantas) % cuantas;
    if (!pestanas_->isTabEnabled(pestana)) continue;
    // The open entry is stored first, as a click elsewhere would store it.
    if (!hoja_->GuardarEntrada(0)) return true;
    pestanas_->setCurrentIndex(pestana);
    return true;
  }
  return true;
}

void frmHarina::Form_KeyDown(int KeyCode, int Shift) {
  // The command bar knows keys without modifiers: Shift+F6 is the
  // certificate's, and must not print the report as F6 does.
  if (KeyCode == teclas::kF6 && Shift == teclas::kShift) {
    EnFrontera(QStringLiteral("Certificado"), [&] { ImprimeCertificado(); });
    return;
  }
  EnFrontera(QStringLiteral("Teclado"), [&] { barra_->ProcesaTecla(KeyCode); });
}

void frmHarina::closeEvent(QCloseEvent* evento) {
  if (!terminando_ && !hoja_->Cerrar()) {
    evento->ignore();
    return;
  }
  evento->accept();
  QCoreApplication::quit();
}
