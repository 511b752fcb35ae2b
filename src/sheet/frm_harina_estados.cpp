// frmHarina: the idle and loaded states and the controls each one enables.

#include <QDate>
#include <QLineEdit>
#include <QTabWidget>

#include "controles/util_kor.h"
#include "sheet/barra_estado.h"
#include "sheet/editor_planilla.h"
#include "sheet/frm_harina.h"

void frmHarina::InicializaPantalla() {
  // An entry still open is stored before the sheet goes, and the blank
  // analyses this station left in it go with it.
  hoja_->Vaciar();
  // GRABAR and PLANILLA are never enabled: every cell is stored at once.
  barra_->grabarenabled(false);
  barra_->planillaenabled(false);
  barra_->consultaenabled(true);
  barra_->Habilitar(QStringLiteral("HISTORIAL"), true);
  QLineEdit* fecha = Campo(QStringLiteral("fecha"));
  fecha->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  // The idle window's lookup is the date's calendar, whatever was being
  // edited before.
  controlActivo_ = fecha;
  fecha->setFocus();
}

void frmHarina::EstadoPlanilla() {
  const bool cargada = hoja_->Cargada();
  const bool conAnalisis = hoja_->HayAnalisis();
  // CERRAR while no day is loaded, CANCELAR while one is.
  barra_->cancelarenabled(cargada);
  barra_->cerrarenabled(!cargada);
  barra_->nuevoenabled(cargada);
  barra_->borrarenabled(cargada);
  barra_->reporteenabled(conAnalisis || (!cargada && pestanas_->currentIndex() == 1));
  barra_->Habilitar(QStringLiteral("GRAFICO"), conAnalisis);
  Campo(QStringLiteral("fecha"))->setEnabled(!cargada);
  MostrarPista(this, cargada);
  // The report tab is reachable only while no sheet is loaded.
  pestanas_->setTabEnabled(1, !cargada);
}
