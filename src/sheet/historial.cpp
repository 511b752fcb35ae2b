/*
 * Builds the audit-trail dialog and answers its keys. DeAnalisis and DelDia choose the mode
 * through id_ (a key for one analysis, 0 for the day), and the constructor reads the trail with
 * Recargar before it makes any widget. ModeloHistorial holds the rows, and a case-insensitive
 * proxy driven by the filter box narrows them. Recargar, Rotular, eventFilter and Restaurar all
 * branch on id_, and F7 sets it to 0 to widen the view to the day. Restoring a deleted analysis
 * reloads the rows and emits Restaurado with the day and the new key.
 */
#include "sheet/historial.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "services/anclas_registro.h"
#include "services/convenciones.h"
#include "services/dialecto.h"
#include "services/lib_datos.h"
#include "services/operador.h"
#include "services/recordset.h"
#include "sheet/modelo_historial.h"
#include "sheet/planilla.h"

namespace {

// Serves as the dialog's object name and as the label that EnFrontera and the warnings show.
const QString kTitulo = QStringLiteral("Historial");

// The analyses the rows name, as the operator tells them apart: those of
// tabla that still exist as they are now, the deleted ones as their deletion
// recorded them.
QHash<qint64, SenasAnalisis> Senas(Conexion& conexion, const QString& tabla,
                                   const QList<auditoria::Fila>& filas) {
  // The deleted analyses' marks come first, from their deletion records. Any key still found in
  // tabla is then overwritten with its current time and flour type, and its day is left empty.
  QHash<qint64, SenasAnalisis> senas = vista_historial::SenasDeBorrados(filas);
  // Keeps each key once in the IN list: rows for ids 7, 7 and 9 give "7,9".
  QSet<qint64> vistas;
  QStringList claves;
  for (const auditoria::Fila& f : filas)
    if (!vistas.contains(f.asiento.idFila)) {
      vistas.insert(f.asiento.idFila);
      claves << QString::number(f.asiento.idFila);
    }
  // Without rows there is no query to run, since an IN list needs at least one key.
  if (claves.isEmpty()) return senas;
  // The two column names go through the connection's dialect, while tabla is inserted as given.
  const Dialecto& d = conexion.dialecto();
  Recordset existentes = conexion.Execute(
      QStringLiteral("SELECT ID, %1, %2 FROM %3 WHERE ID IN (%4)")
          .arg(d.Columna(QStringLiteral("HORARIO")), d.Columna(QStringLiteral("tipo_harina")),
               tabla, claves.join(QLatin1Char(','))));
  for (; !existentes.Eof(); existentes.MoveNext())
    senas[existentes.Valor(0).toLongLong()] = {{},
                                               auditoria::TextoDeValor(existentes.Valor(1)),
                                               auditoria::TextoDeValor(existentes.Valor(2))};
  existentes.Close();
  return senas;
}

}  // namespace

// Builds the analysis's label from the day, time and flour type and keeps it in analisis_ for the
// title.
Historial* Historial::DeAnalisis(QWidget* padre, const QString& tabla, qint64 id, const QDate& dia,
                                 const QString& horario, const QString& tipoHarina) {
  return new Historial(padre, tabla, id, dia, vista_historial::Analisis(dia, horario, tipoHarina));
}

// An id of 0 selects the day's history, which has no analysis label.
Historial* Historial::DelDia(QWidget* padre, const QString& tabla, const QDate& dia) {
  return new Historial(padre, tabla, 0, dia, {});
}

Historial::Historial(QWidget* padre, QString tabla, qint64 id, QDate dia, QString analisis)
    : QDialog(padre), tabla_(std::move(tabla)), id_(id), dia_(dia), analisis_(std::move(analisis)) {
  setObjectName(kTitulo);
  // Closing deletes the dialog, so a caller must not use the returned pointer once the window is
  // closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::WindowModal);
  // The model must exist before Recargar fills it. cabeza_ is still null at this point, which is
  // why Recargar checks it.
  modelo_ = new ModeloHistorial(this);
  // Read before anything is shown: a failure makes no window.
  Recargar();

  filtro_ = new QSortFilterProxyModel(this);
  filtro_->setSourceModel(modelo_);
  // A key column of -1 makes the filter search every column of a row.
  filtro_->setFilterKeyColumn(-1);
  filtro_->setFilterCaseSensitivity(Qt::CaseInsensitive);

  auto* etiqueta = new QLabel(QStringLiteral("&Filtro:"), this);
  caja_ = new QLineEdit(this);
  caja_->setObjectName(QStringLiteral("filtro"));
  caja_->setClearButtonEnabled(true);
  etiqueta->setBuddy(caja_);
  // Each keystroke filters the rows again and updates the count below the list.
  connect(caja_, &QLineEdit::textChanged, this, [this](const QString& texto) {
    filtro_->setFilterFixedString(texto);
    Contar();
  });

  lista_ = new QTableView(this);
  lista_->setObjectName(QStringLiteral("lista"));
  lista_->setModel(filtro_);
  lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lista_->setSelectionMode(QAbstractItemView::SingleSelection);
  lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the list instead of moving between its cells.
  lista_->setTabKeyNavigation(false);
  lista_->verticalHeader()->hide();
  lista_->horizontalHeader()->setStretchLastSection(true);
  lista_->setAccessibleName(QStringLiteral("Cambios registrados"));

  estado_ = new QLabel(this);
  estado_->setObjectName(QStringLiteral("resultado"));
  estado_->setWordWrap(true);
  cabeza_ = new QLabel(this);
  cabeza_->setObjectName(QStringLiteral("cabezaRegistro"));
  cabeza_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // The keys are the window's own (eventFilter), not the buttons' mnemonics,
  // which would take the focus from the list and click a moment later.
  auto* copiar = new QPushButton(QStringLiteral("Copiar (Ctrl+C)"), this);
  auto* verificar = new QPushButton(QStringLiteral("Verificar registro (Alt+V)"), this);
  verificar->setObjectName(QStringLiteral("verificar"));
  restaurar_ = new QPushButton(QStringLiteral("Restaurar (Alt+R)"), this);
  restaurar_->setObjectName(QStringLiteral("restaurar"));
  restaurar_->setToolTip(QStringLiteral("Volver a crear el análisis borrado de la fila elegida"));
  auto* cerrar = new QPushButton(QStringLiteral("Cerrar (Esc)"), this);
  // With no focus and no auto-default, Enter in the filter box never clicks a button, and the
  // focus stays in the box or the list.
  for (QPushButton* boton : {copiar, verificar, restaurar_, cerrar}) {
    boton->setAutoDefault(false);
    boton->setFocusPolicy(Qt::NoFocus);
  }
  connect(copiar, &QPushButton::clicked, this, [this] { Copiar(); });
  connect(verificar, &QPushButton::clicked, this, [this] { VerificarRegistro(); });
  connect(restaurar_, &QPushButton::clicked, this, [this] { RestaurarActual(); });
  // reject closes the dialog, and WA_DeleteOnClose then deletes it.
  connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);

  auto* arriba = new QHBoxLayout;
  arriba->addWidget(etiqueta);
  arriba->addWidget(caja_, 1);
  auto* abajo = new QHBoxLayout;
  for (QPushButton* boton : {copiar, verificar, restaurar_}) abajo->addWidget(boton);
  abajo->addStretch();
  abajo->addWidget(cerrar);
  auto* todo = new QVBoxLayout(this);
  todo->addLayout(arriba);
  todo->addWidget(lista_, 1);
  todo->addWidget(estado_);
  todo->addWidget(cabeza_);
  todo->addLayout(abajo);
  resize(900, 420);

  // Rotular uses lista_ and restaurar_, so it runs only after both exist. The head read earlier by
  // Recargar goes into cabeza_ now that it has been created.
  Rotular();
  cabeza_->setText(cabezaLeida_);
  caja_->installEventFilter(this);
  lista_->installEventFilter(this);
  // Selecting the first row gives Copy and Restore a current row from the start.
  if (filtro_->rowCount() > 0) lista_->selectRow(0);
  Contar();
  caja_->setFocus();
}

void Historial::Contar() {
  estado_->setText(vista_historial::Cuenta(filtro_->rowCount(), modelo_->rowCount()));
}

// Runs from the constructor, from F7 and after a restore. It reads the trail's head first and then
// the rows of the current mode.
void Historial::Recargar() {
  Conexion& conexion = LibDatos::Instancia().Conexion();
  cabezaLeida_ = anclas::TextoCabeza(anclas::CabezaDelRegistro(conexion));
  if (cabeza_) cabeza_->setText(cabezaLeida_);
  if (id_ > 0) {
    // One analysis, named in the title: its column is hidden, and left empty
    // so that the filter finds nothing in it.
    modelo_->Poner(auditoria::DeFila(conexion, tabla_, id_));
    return;
  }
  // The day's rows are chosen by the "Fecha" column, and Senas adds each analysis's label to them.
  QList<auditoria::Fila> filas = auditoria::DelDia(conexion, tabla_, QStringLiteral("Fecha"), dia_);
  QHash<qint64, SenasAnalisis> senas = Senas(conexion, tabla_, filas);
  modelo_->Poner(std::move(filas), std::move(senas));
}

void Historial::Rotular() {
  setWindowTitle(id_ > 0 ? QStringLiteral("Historial del análisis ") + analisis_
                         : QStringLiteral("Historial del día %1")
                               .arg(dia_.toString(QStringLiteral("dd/MM/yyyy"))));
  // In one analysis's history the analysis column is hidden and Restore is not offered. In a day's
  // history both are present.
  lista_->setColumnHidden(ModeloHistorial::kAnalisis, id_ > 0);
  restaurar_->setVisible(id_ == 0);
}

void Historial::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // The filter box takes the focus each time the window is shown.
  caja_->setFocus(Qt::ActiveWindowFocusReason);
}

bool Historial::eventFilter(QObject* objeto, QEvent* evento) {
  // Only key presses are handled here; every other event goes on to QDialog.
  if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
  auto* tecla = static_cast<QKeyEvent*>(evento);
  // In the filter box with text selected, Ctrl+C is left to the line edit's own copy. Otherwise it
  // copies the whole list as shown.
  if (tecla->matches(QKeySequence::Copy) && !(objeto == caja_ && caja_->hasSelectedText())) {
    Copiar();
    return true;
  }
  // id_ is set to 0 before Recargar because Recargar branches on it. If the read fails, the key is
  // put back so the window stays in the analysis's history, and the exception goes on to
  // EnFrontera.
  if (tecla->key() == Qt::Key_F7 && id_ > 0 && dia_.isValid()) {
    // From one analysis to its whole day, where a deletion can be undone.
    EnFrontera(kTitulo, [this] {
      const qint64 analisis = id_;
      id_ = 0;
      try {
        Recargar();
      } catch (...) {
        id_ = analisis;
        throw;
      }
      Rotular();
      if (filtro_->rowCount() > 0) lista_->selectRow(0);
      Contar();
    });
    return true;
  }
  if (tecla->modifiers() == Qt::AltModifier && tecla->key() == Qt::Key_V) {
    VerificarRegistro();
    return true;
  }
  // Restore answers only in a day's history, the same rule that Rotular applies to the button.
  if (tecla->modifiers() == Qt::AltModifier && tecla->key() == Qt::Key_R && id_ == 0) {
    RestaurarActual();
    return true;
  }
  // Down or PageDown in the box moves to the list, selecting its first row if there is no current
  // one.
  if (objeto == caja_ && (tecla->key() == Qt::Key_Down || tecla->key() == Qt::Key_PageDown)) {
    lista_->setFocus();
    if (!lista_->currentIndex().isValid() && filtro_->rowCount() > 0) lista_->selectRow(0);
    return true;
  }
  return QDialog::eventFilter(objeto, evento);
}

// Reads through the proxy, so only the filtered rows and the visible columns are copied. For
// example, 2 visible columns and 3 shown rows give 4 lines, each ending in a newline.
QString Historial::TextoMostrado() const {
  QStringList lineas;
  QStringList titulos;
  QList<int> columnas;
  for (int c = 0; c < filtro_->columnCount(); ++c) {
    if (lista_->isColumnHidden(c)) continue;
    columnas << c;
    titulos << filtro_->headerData(c, Qt::Horizontal).toString();
  }
  lineas << titulos.join(QLatin1Char('\t'));
  for (int f = 0; f < filtro_->rowCount(); ++f) {
    QStringList celdas;
    for (const int c : columnas) {
      // A tab or a line break inside a value would split its cell.
      QString texto = filtro_->index(f, c).data().toString();
      texto.replace(QLatin1Char('\t'), QLatin1Char(' '))
          .replace(QLatin1Char('\n'), QLatin1Char(' '));
      celdas << texto;
    }
    lineas << celdas.join(QLatin1Char('\t'));
  }
  return lineas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void Historial::Copiar() {
  QApplication::clipboard()->setText(TextoMostrado());
  // This message replaces the count until the filter text changes again.
  estado_->setText(QStringLiteral("%1 filas copiadas.").arg(filtro_->rowCount()));
}

void Historial::VerificarRegistro() {
  const QString titulo = QStringLiteral("Verificar registro");
  EnFrontera(titulo, [&] {
    const std::optional<QString> texto = ElOperador().PedirTexto(
        titulo,
        QStringLiteral("Cabeza del registro anotada en un papel (la fila y sus cifras, como "
                       "las imprime un certificado: «18.432 · 3f9a0c1d2e3b4a5f»).\nDéjela "
                       "vacía para verificar con las anclas del archivo."),
        {});
    // A cancelled prompt does nothing.
    if (!texto) return;
    std::optional<anclas::Punto> tecleada;
    // A blank answer leaves tecleada empty, so the check uses the anchor file. A non-blank answer
    // that cannot be read is warned about, and no check runs.
    if (!texto->trimmed().isEmpty()) {
      tecleada = anclas::LeerCabezaTecleada(*texto);
      if (!tecleada) {
        ElOperador().Avisar(Operador::Estilo::Exclamacion, titulo,
                            QStringLiteral("«%1» no es la cabeza de un registro: escriba el "
                                           "número de fila y, después, al menos 8 de sus "
                                           "cifras, como «18.432 · 3f9a0c1d».")
                                .arg(texto->trimmed()));
        return;
      }
    }
    // The verdict goes both to the status line and to a message, shown as critical when the trail
    // is not intact.
    const auditoria::Verificacion v = anclas::Verificar(LibDatos::Instancia().Conexion(), tecleada);
    estado_->setText(v.texto);
    ElOperador().Avisar(v.intacto ? Operador::Estilo::Informacion : Operador::Estilo::Critico,
                        QStringLiteral("Verificar registro"), v.texto);
  });
}

void Historial::RestaurarActual() {
  EnFrontera(QStringLiteral("Restaurar"), [this] { Restaurar(); });
}

void Historial::Restaurar() {
  // The current index is mapped to the model because the filter hides rows: row 2 of the view need
  // not be row 2 of the model.
  const QModelIndex actual = filtro_->mapToSource(lista_->currentIndex());
  if (id_ > 0 || !actual.isValid() ||
      modelo_->FilaEn(actual.row()).asiento.accion != auditoria::kBaja) {
    ElOperador().Avisar(Operador::Estilo::Exclamacion, kTitulo,
                        QStringLiteral("Elija en la lista una fila de un análisis borrado "
                                       "(acción «baja») y vuelva a pulsar Restaurar."));
    return;
  }
  // A deleted analysis has no day in its marks when its key still exists in the table. In that
  // case the label falls back on the day of the window.
  const qint64 borrado = modelo_->FilaEn(actual.row()).asiento.idFila;
  const SenasAnalisis senas = modelo_->SenasDe(borrado);
  const QString analisis = vista_historial::Analisis(senas.dia.isValid() ? senas.dia : dia_,
                                                     senas.horario, senas.tipoHarina);
  // Returns the day and key under which the analysis was created again. The list is then reloaded
  // so the new rows appear.
  const Planilla::Restaurado hecho = Planilla::Restaurar(tabla_, borrado, analisis);
  Recargar();
  if (filtro_->rowCount() > 0) lista_->selectRow(0);
  estado_->setText(QStringLiteral("Se restauró el análisis %1.").arg(analisis));
  // frmHarina listens for this and reloads its sheet when the day loaded there is the restored
  // analysis's day.
  emit Restaurado(hecho.dia, hecho.id);
}
