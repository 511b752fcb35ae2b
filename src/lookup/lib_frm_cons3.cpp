/*
 * Builds and loads the lookup dialog: a panel with one editable search box per result column above
 * the list, a horizontal bar that slides that panel, and three buttons. Form_Load runs its steps
 * through PasosReportados and returns as soon as one reports false; it opens the statement into
 * rsConsulta_, which Encolumnar and then Leer read before it is closed. Encolumnar stores each
 * column's capped declared width, or -1, in tamanos_, and Dimensionar sizes the -1 columns from
 * what Leer loaded, so the three run in that order.
 */
#include "lookup/lib_frm_cons3.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "controles/ventanas.h"
#include "lookup/color_stock.h"
#include "lookup/lista_consulta.h"
#include "services/convenciones.h"
#include "services/distintos.h"
#include "services/lib_datos.h"
#include "services/lib_util.h"
#include "services/operador.h"
#include "services/regional.h"
#include "services/twips.h"
#include "session/configuracion.h"

namespace {

int Px(double twips) { return twips::APixeles(static_cast<int>(std::lround(twips))); }
int PxAlto(double twips) {
  return twips::APixeles(static_cast<int>(std::lround(twips)), Qt::Vertical);
}
int Tw(int pixeles) { return twips::DePixeles(pixeles); }

// The design's client area and the parts the layout rules read.
constexpr int kAnchoDiseno = 7260;
constexpr int kAltoDiseno = 4530;
constexpr int kAltoBotonera = 255;
constexpr int kAnchoBotonera = 7215;
constexpr int kAltoDesplazamiento = 255;
constexpr int kPasoDesplazamiento = 480;
// The widest column, in capital X's.
constexpr int kMaximoLetras = 60;

}  // namespace

// Controls are made before the first resize because resizeEvent calls Redistribuir, which reads
// panel_, lista_, botonera_ and desplazamiento_.
Lib_FrmCons3::Lib_FrmCons3(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("Lib_FrmCons3"));
  setWindowTitle(QStringLiteral("Consulta..."));
  CrearControles();
  resize(Px(kAnchoDiseno), PxAlto(kAltoDiseno));
}

Lib_FrmCons3::~Lib_FrmCons3() {
  // The list's signals must not reach this window while its controls are
  // being destroyed (the boxes are gone by then).
  lista_->horizontalHeader()->disconnect(this);
  lista_->horizontalScrollBar()->disconnect(this);
  // The key callback captures this, so it is cleared before the members it reaches are destroyed.
  lista_->AlTeclear = nullptr;
}

// Only the first search box is made here; Encolumnar adds one per further column, and Dimensionar
// and Redistribuir later resize and move everything.
void Lib_FrmCons3::CrearControles() {
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("panelConsulta"));
  panel_->setGeometry(0, 0, Px(7200), PxAlto(4215));
  cajas_.append(CrearCaja(0));
  lista_ = new ListaConsulta(panel_);
  lista_->setObjectName(QStringLiteral("lista"));
  lista_->setAccessibleName(QStringLiteral("Valores ya cargados"));
  lista_->setAccessibleDescription(
      QStringLiteral("Enter toma la fila seleccionada; Esc no toma nada"));
  lista_->setGeometry(0, PxAlto(360), Px(7335), PxAlto(3495));
  // Each key the list receives goes to TeclaEnLista inside EnFrontera; the answer tells the list
  // whether the key was used, and stays false when the step does not run.
  lista_->AlTeclear = [this](int codigo, int shift, const QString& texto) {
    bool usada = false;
    EnFrontera(kTeclaEnLista, [&] { usada = TeclaEnLista(codigo, shift, texto); });
    return usada;
  };
  connect(lista_, &QAbstractItemView::doubleClicked, this,
          [this] { EnFrontera(kAceptar, [this] { Aceptar(); }); });
  connect(lista_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int seccion) { OrdenarPorColumna(seccion); });
  // The boxes stay over their columns however the list scrolls sideways.
  connect(lista_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { ColocarCajas(); });
  connect(lista_->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this] { ColocarCajas(); });
  connect(lista_->horizontalHeader(), &QHeaderView::geometriesChanged, this,
          [this] { ColocarCajas(); });

  desplazamiento_ = new QScrollBar(Qt::Horizontal, this);
  desplazamiento_->setObjectName(QStringLiteral("desplazamiento"));
  desplazamiento_->setGeometry(0, PxAlto(3840), Px(7215), PxAlto(kAltoDesplazamiento));
  desplazamiento_->setSingleStep(kPasoDesplazamiento);
  desplazamiento_->setPageStep(kPasoDesplazamiento);
  desplazamiento_->setFocusPolicy(Qt::NoFocus);
  // The search boxes and the list slide left together.
  connect(desplazamiento_, &QScrollBar::valueChanged, this,
          [this](int valor) { panel_->move(-Px(valor), panel_->y()); });

  botonera_ = new QFrame(this);
  botonera_->setObjectName(QStringLiteral("botonera"));
  botonera_->setGeometry(0, PxAlto(4200), Px(kAnchoBotonera), PxAlto(kAltoBotonera));
  const auto boton = [this](const char* nombre, const QString& texto, int izquierda) {
    auto* b = new QPushButton(texto, botonera_);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(Px(izquierda), 0, Px(1695), PxAlto(kAltoBotonera));
    return b;
  };
  QPushButton* aceptar = boton("botonAceptar", QStringLiteral("&Aceptar"), 323);
  QPushButton* cancelar = boton("botonCancelar", QStringLiteral("&Cancelar"), 2723);
  QPushButton* nuevaBusqueda = boton("botonNuevaBusqueda", QStringLiteral("&Nueva Busqueda"), 5243);
  aceptar->setDefault(true);
  connect(aceptar, &QPushButton::clicked, this,
          [this] { EnFrontera(kAceptar, [this] { Aceptar(); }); });
  connect(cancelar, &QPushButton::clicked, this, [this] { reject(); });
  connect(nuevaBusqueda, &QPushButton::clicked, this,
          [this] { EnFrontera(kNuevaBusqueda, [this] { NuevaBusqueda(); }); });
}

// Boxes accept typing but never add the text to their own items; this window's eventFilter sees
// their events first, and both an edit and a chosen entry search column indice, captured by value.
QComboBox* Lib_FrmCons3::CrearCaja(int indice) {
  auto* caja = new QComboBox(panel_);
  caja->setObjectName(QStringLiteral("cajaBusqueda%1").arg(indice));
  caja->setEditable(true);
  caja->setInsertPolicy(QComboBox::NoInsert);
  caja->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
  caja->setAccessibleDescription(
      QStringLiteral("Escriba para ir a la primera fila que empieza así; F5 busca de nuevo en la "
                     "base; Abajo pasa a la lista"));
  caja->setGeometry(0, 0, Px(1815), PxAlto(315));
  caja->installEventFilter(this);
  connect(caja, &QComboBox::editTextChanged, this, [this, indice] { BuscarTecleado(indice); });
  connect(caja, &QComboBox::textActivated, this, [this, indice] { BuscarTecleado(indice); });
  return caja;
}

void Lib_FrmCons3::Form_Load() {
  PasosReportados pasos(QStringLiteral("FORM_LOAD"));
  LibDatos& datos = LibDatos::Instancia();
  if (!pasos.Paso([&] {
        mostrarStock_ = ValorConfiguracion(QStringLiteral("MostrarStockenConsultas"));
        coloresStock_.clear();
        for (int nivel = 1; nivel <= 4; ++nivel)
          coloresStock_.append(ValorConfiguracion(QStringLiteral("Stk_Nivel%1").arg(nivel)));
      }))
    return;
  // Any statement containing "articulos" in any case, even within a longer name, counts as an
  // article statement; only those can colour rows by stock.
  if (!pasos.Paso(
          [&] { esArticulos_ = Sql.contains(QLatin1String("articulos"), Qt::CaseInsensitive); }))
    return;
  if (!pasos.Paso([&] {
        Valores = QStringList();
        Cantidades = QStringList();
      }))
    return;
  if (!pasos.Paso([&] { lista_->Modelo().Vaciar(); })) return;
  if (!pasos.Paso([&] {
        if (sqlInicial_.isEmpty()) sqlInicial_ = Sql;
      }))
    return;
  if (!pasos.Paso([&] {
        // The statement is first rewritten for the connection by SentenciaParaElMotor; the
        // recordset stays open until the closing step below.
        datos.AbrirConsulta(SentenciaParaElMotor(datos.Conexion(), Sql), rsConsulta_, 0, 1, true);
      }))
    return;
  if (!pasos.Paso([&] { lista_->SetCheckboxes(CheckBoxes); })) return;
  if (!pasos.Paso([&] { Encolumnar(); })) return;
  if (!pasos.Paso([&] { Leer(); })) return;
  if (!pasos.Paso([&] { Dimensionar(); })) return;
  // The sizes above follow the columns; the window's layout rules then give
  // the list the window's whole width, on every load and not only when the
  // window's own size changes.
  if (!pasos.Paso([&] { Redistribuir(); })) return;
  if (!pasos.Paso([&] {
        if (OrdenarPorLwv) lista_->SetSorted(true);
      }))
    return;
  // Every load leaves the first row shown selected and current, so that
  // Enter, a double click or "&Aceptar" take it at once.
  if (!pasos.Paso([&] { lista_->SetSelectedItem(0); })) return;
  if (!pasos.Paso([&] { ventanas::Posicionar(this); })) return;
  if (!pasos.Paso([&] {
        // The initial text goes in after the rows are loaded and selected, so the edit it fires
        // searches the filled list and moves the selection.
        if (!FiltroInicial.trimmed().isEmpty()) cajas_[0]->setEditText(FiltroInicial);
      }))
    return;
  if (!pasos.Paso([&] { datos.CerrarConsulta(rsConsulta_); })) return;
  // Focus returns to the box last active, or to the first when that index is beyond the boxes
  // made.
  cajas_[cajaActiva_ < cajas_.size() ? cajaActiva_ : 0]->setFocus();
}

// A failure here is shown as a warning and leaves the headers and widths as far as they got; since
// nothing is thrown on, Form_Load goes on to Leer.
void Lib_FrmCons3::Encolumnar() {
  try {
    QStringList nombres;
    tamanos_.clear();
    const int campos = rsConsulta_.FieldCount();
    for (int i = 0; i < campos; ++i) {
      const Campo campo = rsConsulta_.Fields(i);
      // A box made for an earlier load of this lookup is used again.
      if (i >= cajas_.size()) cajas_.append(CrearCaja(i));
      cajas_[i]->setProperty("Campo", campo.Name);
      cajas_[i]->setVisible(true);
      // Example: a field declared 10 wide gets the width of ten X's, one of 200 is capped at 60,
      // and a negative size leaves the width to Dimensionar.
      tamanos_.append(campo.DefinedSize < 0 ? -1 : std::min(campo.DefinedSize, kMaximoLetras));
      nombres.append(campo.Name);
    }
    // Boxes beyond this result's columns are hidden, not destroyed, so a later load can show them
    // again.
    for (int i = campos; i < cajas_.size(); ++i) cajas_[i]->setVisible(false);
    lista_->Modelo().Encabezados(nombres);
    const QFontMetrics letras = fontMetrics();
    for (int i = 0; i < campos; ++i)
      if (tamanos_[i] >= 0)
        lista_->setColumnWidth(i, letras.horizontalAdvance(QString(tamanos_[i], QLatin1Char('X'))));
  } catch (const Falla& falla) {
    ElOperador().Avisar(Operador::Estilo::Exclamacion, QStringLiteral("Aviso al operador"),
                        falla.Mensaje());
  }
}

// Reads every row into per-column text lists, the first trimmed and the others formatted with the
// regional decimal separator, and gives them to the model in one replacement. A failed row or
// MoveNext ends the reading; on Bof the list stays as Vaciar left it.
void Lib_FrmCons3::Leer() {
  PasosReportados pasos(QStringLiteral("FORM_LOAD"));
  if (rsConsulta_.Bof()) return;
  const int campos = rsConsulta_.FieldCount();
  FilasLeidas filas;
  filas.columnas.resize(static_cast<size_t>(campos));

  // The stock columns of an article statement, found once; a statement
  // without them lists its rows uncoloured.
  int pedido = -1;
  int stock = -1;
  for (int i = 0; esArticulos_ && i < campos; ++i) {
    const QString nombre = rsConsulta_.Fields(i).Name;
    if (nombre.compare(QLatin1String("PUNTOPEDIDO"), Qt::CaseInsensitive) == 0 && pedido < 0)
      pedido = i;
    if (nombre.compare(QLatin1String("Stock"), Qt::CaseInsensitive) == 0 && stock < 0) stock = i;
  }
  // Colouring needs an article statement, both columns (the first of each name is used) and
  // MostrarStockenConsultas equal to SI, ignoring case and surrounding spaces.
  const bool colorear =
      esArticulos_ && pedido >= 0 && stock >= 0 &&
      mostrarStock_.trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;

  const QString separador = regional::SeparadorDecimal();
  while (!rsConsulta_.Eof()) {
    if (!pasos.Paso([&] {
          const QString primero = LibUtil::SinNulo(rsConsulta_.Valor(0)).trimmed();
          filas.columnas[0].Agregar(primero);
          for (int i = 1; i < campos; ++i)
            filas.columnas[i].Agregar(
                LibUtil::FormatearValor(LibUtil::SinNulo(rsConsulta_.Valor(i)), separador));
          if (!colorear) return;
          const int nivel = color_stock::Nivel(
              LibUtil::NumeroInicial(LibUtil::SinNulo(rsConsulta_.Valor(pedido))),
              LibUtil::NumeroInicial(LibUtil::SinNulo(rsConsulta_.Valor(stock))));
          // coloresStock_ holds Stk_Nivel1 to Stk_Nivel4 at indices 0 to 3; a level outside them,
          // or an empty setting, leaves the row plain. A colour text ColorDeWindows cannot read
          // still makes the row bold.
          const QString color = coloresStock_.value(nivel).trimmed();
          filas.negritas.push_back(color.isEmpty() ? 0 : 1);
          filas.colores.push_back(
              color.isEmpty() ? QColor() : color_stock::ColorDeWindows(color).value_or(QColor()));
        }))
      break;
    // A row that cannot be passed would be read for ever.
    if (!pasos.Paso([&] { rsConsulta_.MoveNext(); })) break;
  }
  // A row given up half read leaves its columns uneven: they are cut to the
  // rows every column holds.
  for (const ColumnaTextos& columna : filas.columnas)
    if (columna.Filas() != filas.columnas.front().Filas()) return;
  lista_->Modelo().Reemplazar(std::move(filas));
}

// Widens the columns without a declared size, then fits list, panel and scroll bar to the columns'
// total width and the window to the list within the screen's width.
void Lib_FrmCons3::Dimensionar() {
  ModeloConsulta& modelo = lista_->Modelo();
  const QFontMetrics letras = fontMetrics();
  int total = 0;
  for (int i = 0; i < tamanos_.size(); ++i) {
    if (tamanos_[i] < 0) {
      // No declared size: as wide as the widest value read, or the header.
      const qsizetype letrasColumna = std::max<qsizetype>(
          {modelo.Mayor(i), modelo.Encabezados().value(i).size(), qsizetype(1)});
      lista_->setColumnWidth(
          i, letras.horizontalAdvance(
                 QString(std::min<qsizetype>(letrasColumna, kMaximoLetras), QLatin1Char('X'))));
    }
    total += lista_->columnWidth(i);
  }
  ColocarCajas();
  lista_->resize(total + Px(360), lista_->height());
  panel_->resize(total + Px(360), panel_->height());
  desplazamiento_->resize(total, desplazamiento_->height());
  const int anchoFields = Tw(panel_->width());
  // The scroll range follows the panel's width in twips: a panel of 7000 twips gives (7000 + 480)
  // * 0.6 = 4488; beyond 32700 twips the range is 32700.
  desplazamiento_->setMaximum(
      anchoFields > 32700 ? 32700 : static_cast<int>(std::lround((anchoFields + 480) * 0.6)));
  const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
  const int anchoPantalla = pantalla ? pantalla->geometry().width() : Px(kAnchoDiseno) * 2;
  // When the list plus Px(360) fits the screen the window is the list plus Px(280); otherwise it
  // is the screen width less Px(480).
  int ancho = lista_->width() + Px(360) < anchoPantalla ? lista_->width() + Px(280)
                                                        : anchoPantalla - Px(480);
  // Never narrower than designed: the buttons must fit.
  ancho = std::max(ancho, std::min(Px(kAnchoDiseno), anchoPantalla));
  resize(ancho, height());
}

// Each box takes its header section's left edge mapped into the panel, so it follows sideways
// scrolling, and the section's width less Px(50), never negative; boxes without a section keep
// their place.
void Lib_FrmCons3::ColocarCajas() {
  QHeaderView* cabecera = lista_->horizontalHeader();
  for (int i = 0; i < cajas_.size() && i < cabecera->count(); ++i) {
    const int izquierda =
        cabecera->mapTo(panel_, QPoint(cabecera->sectionViewportPosition(i), 0)).x();
    cajas_[i]->setGeometry(izquierda, 0, std::max(0, cabecera->sectionSize(i) - Px(50)),
                           PxAlto(315));
    // A screen reader names each box after the column it searches.
    const QString columna = lista_->model()->headerData(i, Qt::Horizontal).toString();
    cajas_[i]->setAccessibleName(QStringLiteral("Buscar en %1").arg(columna));
  }
}

void Lib_FrmCons3::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  Redistribuir();
}

void Lib_FrmCons3::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // The list's header finds its place inside the list's frame only now.
  ColocarCajas();
}

// Heights come first because the list's height is taken from the panel's new height: the panel is
// the window's height less the button bar's and 480 twips, the list the panel's less the bar's and
// 600 twips. Widths then follow the window.
void Lib_FrmCons3::Redistribuir() {
  // A window made very small asks for negative sizes, which the widgets take
  // as none.
  const int alto = height();
  const int ancho = width();
  panel_->resize(panel_->width(), alto - PxAlto(kAltoBotonera) - PxAlto(480));
  lista_->resize(lista_->width(), panel_->height() - PxAlto(kAltoBotonera) - PxAlto(600));
  panel_->resize(ancho - Px(120), panel_->height());
  lista_->resize(panel_->width() - Px(20), lista_->height());
  // The buttons centred at the bottom.
  botonera_->move(ancho / 2 - botonera_->width() / 2, alto - PxAlto(kAltoBotonera) - PxAlto(420));
  desplazamiento_->setGeometry(desplazamiento_->x(),
                               panel_->height() - PxAlto(kAltoDesplazamiento) - PxAlto(120),
                               ancho - Px(120), desplazamiento_->height());
  ColocarCajas();
}

// Only the model is emptied; the controls stay until the window itself is destroyed.
void Lib_FrmCons3::Form_Unload() { lista_->Modelo().Vaciar(); }
