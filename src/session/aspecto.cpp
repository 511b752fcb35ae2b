#include "session/aspecto.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QWidget>

#include "controles/util_kor.h"
#include "controles/ventanas.h"
#include "services/lib_datos.h"
#include "services/lib_ini.h"
#include "session/estado_sesion.h"

void AplicarAspecto(QWidget* ventana) {
  const QString nombre = LibIni::Instancia().Leer(ClaveIni::IconoDelSistema).trimmed();
  const QString recurso = QStringLiteral(":/iconos/%1.png").arg(nombre.toUpper());
  if (!nombre.isEmpty() && QFile::exists(recurso)) ventana->setWindowIcon(QIcon(recurso));
  // windowIcon() falls back to the application's icon; only a window that
  // has none of its own, and an application with none, is without one.
  if (ventana->windowIcon().isNull() && QFile::exists(QStringLiteral("quorvex.ico")))
    ventana->setWindowIcon(QIcon(QStringLiteral("quorvex.ico")));
  ventanas::AplicarEstilo(ventana);
  // The operator must know before typing that nothing will be stored.
  const QString marca = QStringLiteral(" (solo lectura: no se guardan cambios)");
  if (LibDatos::Instancia().SoloLectura() && !ventana->windowTitle().endsWith(marca))
    ventana->setWindowTitle(ventana->windowTitle() + marca);
  if (auto* barra = ventana->findChild<UtilKor*>(QStringLiteral("barraComandos")))
    barra->StyleBar(gFlatToolbars);
  QApplication::processEvents();
}
