/*
 * Test helpers for the Lib_FrmCons3 lookup window. They find its controls by object name through
 * HallarControl and seed a ta_deposito table, building its statement for the session's dialect.
 * They also load and show the window over a statement, play an operator's steps on it and read its
 * list back. Mostrar loads and shows the window, and the step and reading helpers then work on
 * what it holds.
 */
#include "soporte/consulta_prueba.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include "lookup/lista_consulta.h"
#include "services/lib_datos.h"
#include "sheet/consultas_planilla.h"
#include "soporte/ventana_prueba.h"

ListaConsulta* ListaDe(const Lib_FrmCons3& w) {
  return HallarControl<ListaConsulta>(w, QStringLiteral("lista"));
}

QComboBox* CajaDe(const Lib_FrmCons3& w, int i) {
  return HallarControl<QComboBox>(w, QStringLiteral("cajaBusqueda%1").arg(i));
}

int CajasDe(const Lib_FrmCons3& w) {
  // The anchored pattern counts only cajaBusqueda followed by digits, such as cajaBusqueda12 but
  // not cajaBusquedaTexto.
  static const QRegularExpression nombre(QStringLiteral("^cajaBusqueda\\d+$"));
  return static_cast<int>(w.findChildren<QComboBox*>(nombre).size());
}

QPushButton* BotonDe(const Lib_FrmCons3& w, const char* boton) {
  return HallarControl<QPushButton>(w, QStringLiteral("boton") + QString::fromLatin1(boton));
}

QWidget* PanelDe(const Lib_FrmCons3& w) {
  return HallarControl<QWidget>(w, QStringLiteral("panelConsulta"));
}

QScrollBar* DesplazamientoDe(const Lib_FrmCons3& w) {
  return HallarControl<QScrollBar>(w, QStringLiteral("desplazamiento"));
}

QFrame* BotoneraDe(const Lib_FrmCons3& w) {
  return HallarControl<QFrame>(w, QStringLiteral("botonera"));
}

QString Texto(const std::optional<QString>& valor) { return valor ? *valor : kSinValor; }

QString Lista(const std::optional<QStringList>& valores) {
  // A missing list reads as kNinguna, so it differs from an empty list, which joins to an empty
  // string.
  return valores ? valores->join('|') : kNinguna;
}

void Depositos(EntornoPrueba& e) {
  e.Ejecutar("CREATE TABLE ta_deposito (iddeposito INTEGER, descripcion VARCHAR(40))");
  // The keys go in as 3, 1, 5, 2, out of key order, so a list showing 1, 2, 3, 5 was sorted.
  e.Ejecutar(
      "INSERT INTO ta_deposito VALUES (3, 'Sur'), (1, 'Central'), (5, 'Puerto'), (2, 'Norte')");
}

QString SqlDepositos() {
  const Dialecto& d = LibDatos::Instancia().Conexion().dialecto();
  return "SELECT iddeposito AS " + d.Alias("Depósito") + ", descripcion AS " +
         d.Alias("Descripción") + " FROM ta_deposito";
}

QString ConsultaDeColumnaPrueba(const QString& tag) {
  return ConsultaDeColumna(LibDatos::Instancia().Conexion().dialecto(), tag)->sql;
}

bool Mostrar(Lib_FrmCons3& w, const QString& sql) {
  w.Sql = sql;
  // A statement with its own ORDER BY, in any case, keeps that order; any other statement is
  // sorted by the list.
  w.OrdenarPorLwv = !sql.contains("ORDER BY", Qt::CaseInsensitive);
  w.Form_Load();
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

void Hacer(Lib_FrmCons3& w, const QString& pasos) {
  // Steps split on blanks, so a typed word cannot hold a space; empty words from double blanks are
  // skipped.
  for (const QString& paso : pasos.split(' ', Qt::SkipEmptyParts)) {
    if (paso == "enter") {
      Tecla(Qt::Key_Return);
    } else if (paso == "esc") {
      Tecla(Qt::Key_Escape);
    } else if (paso == "abajo") {
      Tecla(Qt::Key_Down);
    } else if (paso == "f5") {
      Tecla(Qt::Key_F5);
    } else if (paso == "aceptar") {
      QTest::mouseClick(BotonDe(w, "Aceptar"), Qt::LeftButton);
    } else if (paso == "cancelar") {
      QTest::mouseClick(BotonDe(w, "Cancelar"), Qt::LeftButton);
    } else if (paso == "nueva") {
      QTest::mouseClick(BotonDe(w, "NuevaBusqueda"), Qt::LeftButton);
    } else if (paso == "cerrar") {
      w.close();
    } else if (paso.startsWith("caja")) {
      // caja3 focuses box 3; text after caja that is no number gives box 0.
      CajaDe(w, paso.mid(4).toInt())->setFocus();
    } else if (paso.startsWith("clic")) {
      QHeaderView* cabecera = ListaDe(w)->horizontalHeader();
      const int seccion = paso.mid(4).toInt();
      // The click lands 5 pixels inside the section's left edge, halfway down the header, so it
      // hits section N rather than a border.
      QTest::mouseClick(
          cabecera->viewport(), Qt::LeftButton, {},
          QPoint(cabecera->sectionViewportPosition(seccion) + 5, cabecera->height() / 2));
    } else if (paso == "doble") {
      QAbstractItemView* lista = ListaDe(w);
      const QRect celda = lista->visualRect(lista->currentIndex());
      // A real double click: press and release, then the second press.
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
      QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
    } else if (paso.startsWith("marcar:")) {
      // marcar:0,2 checks rows 0 and 2 in column 0 through the model, not by clicking.
      for (const QString& fila : paso.mid(7).split(','))
        ListaDe(w)->model()->setData(ListaDe(w)->model()->index(fila.toInt(), 0), Qt::Checked,
                                     Qt::CheckStateRole);
    } else {
      Teclear(paso);
    }
  }
}

QString Seleccionado(const Lib_FrmCons3& w) {
  const int item = ListaDe(w)->SelectedItem();
  // A SelectedItem below 0 means nothing is selected.
  return item < 0 ? kSinValor : ListaDe(w)->Text(item);
}

QStringList Primeros(const Lib_FrmCons3& w) {
  QStringList textos;
  const ListaConsulta* lista = ListaDe(w);
  for (int i = 0; i < lista->ListItemsCount(); ++i) textos << lista->Text(i);
  return textos;
}
