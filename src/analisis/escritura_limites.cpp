#include "analisis/escritura_limites.h"
#include "analisis/tipo_harina.h"

#include <QMap>
#include <QMultiMap>

#include "analisis/especificacion.h"
#include "analisis/lector_limites.h"
#include "services/auditoria.h"
#include "services/conexion.h"
#include "services/distintos.h"
#include "services/falla.h"
#include "services/recordset.h"

namespace {

QString TextoDeCota(const std::optional<Limite>& limite, std::optional<double> Limite::*cota) {
  return limite && (*limite).*cota ? auditoria::TextoDeValor(*((*limite).*cota)) : QString();
}

// What the save does inside its transaction, the trail of who changed what
// included, so that it stands or falls with it.
void EscribirLimites(Conexion& conexion, const QString& operador, const QString& tipo,
                     const QDate& vigente, const QList<Limite>& filas) {
  const Dialecto& dialecto = conexion.dialecto();
  // What held from that date before the save, and the rows of that very date
  // with their keys, which the save changes in place.
  const QList<Limite> antes = LeerLimites(conexion);
  const PlanDeLimites plan = PlanearLimites(
      DelTipo(LeerLimitesGuardados(conexion, CondicionDeFecha(dialecto, vigente)), tipo), filas);
  QList<Limite> anteriores;
  for (const Limite& limite : antes)
    if (limite.vigenteDesde != vigente) anteriores.append(limite);

  // Each field's row once the save is done, and the rows taken away. The
  // statements of one field run together, field after field in order, and
  // its record follows them: the trail's rows come in the same order whether
  // the program writes them or the server's triggers write them from the
  // statements.
  QMap<QString, std::pair<qint64, Limite>> escritas;
  QMultiMap<QString, qint64> quitadas;
  const auto clave = [](const Limite& limite) { return limite.campo.trimmed().toUpper(); };
  QMultiMap<QString, const LimiteGuardado*> cambiadas;
  QMultiMap<QString, const LimiteGuardado*> bajas;
  QMultiMap<QString, const Limite*> nuevas;
  for (const LimiteGuardado& igual : plan.iguales)
    escritas.insert(clave(igual.limite), {igual.id, igual.limite});
  for (const LimiteGuardado& cambiada : plan.cambiadas)
    cambiadas.insert(clave(cambiada.limite), &cambiada);
  for (const LimiteGuardado& quitada : plan.quitadas) bajas.insert(clave(quitada.limite), &quitada);
  for (const Limite& nueva : plan.nuevas) nuevas.insert(clave(nueva), &nueva);

  QStringList campos = escritas.keys() + cambiadas.keys() + bajas.keys() + nuevas.keys();
  campos.removeDuplicates();
  campos.sort();
  const std::pair<const char*, std::optional<double> Limite::*> cotas[] = {
      {"minimo", &Limite::minimo},
      {"maximo", &Limite::maximo},
      {"aviso_minimo", &Limite::avisoMinimo},
      {"aviso_maximo", &Limite::avisoMaximo}};
  const QString desde = auditoria::TextoDeValor(vigente);
  for (const QString& campo : campos) {
    for (const LimiteGuardado* cambiada : cambiadas.values(campo)) {
      conexion.Execute(SentenciaCambioDeLimite(*cambiada));
      escritas.insert(campo, {cambiada->id, cambiada->limite});
    }
    for (const Limite* nueva : nuevas.values(campo)) {
      conexion.Execute(SentenciaAltaDeLimite(dialecto, tipo, vigente, *nueva));
      Recordset insertada = conexion.Execute(dialecto.ClaveInsertada());
      escritas.insert(campo, {insertada.Valor(0).toLongLong(), *nueva});
    }
    for (const LimiteGuardado* quitada : bajas.values(campo)) {
      conexion.Execute(SentenciaBajaDeLimite(dialecto, quitada->id));
      quitadas.insert(campo, quitada->id);
    }
    const std::optional<Limite> previo = LimiteVigente(antes, tipo, campo, vigente);
    const auto escrita = escritas.constFind(campo);
    // A field whose row of that date only went: what holds now is the row
    // before it, if any.
    const std::optional<Limite> nuevo = escrita != escritas.cend()
                                            ? std::optional<Limite>(escrita->second)
                                            : LimiteVigente(anteriores, tipo, campo, vigente);
    const qint64 id = escrita != escritas.cend() ? escrita->first : quitadas.value(campo);
    QList<auditoria::CampoCambiado> cambios;
    for (const auto& [nombre, cota] : cotas)
      cambios.append({CampoDeRegistro(tipo, campo, QLatin1String(nombre), vigente),
                      TextoDeCota(previo, cota), TextoDeCota(nuevo, cota)});
    auditoria::AnotarEspecificacion(conexion, operador, id, cambios);
    // A row taken away says so itself: the trail's rows naming its key name
    // a row that is gone.
    for (const qint64 quitada : quitadas.values(campo))
      auditoria::AnotarEspecificacion(conexion, operador, quitada,
                                      {{CampoDeBaja(tipo, campo), desde, QString()}});
  }
}

}  // namespace

QStringList LeerTiposRegistrados(Conexion& conexion, const QString& tabla) {
  // The lookups' shape: over the column's index each type is one seek.
  Recordset filas = conexion.Execute(SentenciaParaElMotor(
      conexion,
      QStringLiteral("SELECT tipo_harina FROM %1 WHERE tipo_harina <> '' GROUP BY tipo_harina")
          .arg(tabla)));
  QStringList tipos;
  for (; !filas.Eof(); filas.MoveNext()) tipos << filas.Valor(0).toString();
  return tipos;
}

void GuardarLimites(Conexion& conexion, const QString& operador, const QString& tipo,
                    const QDate& vigente, const QList<Limite>& filas) {
  const Dialecto& dialecto = conexion.dialecto();
  try {
    for (const QString& sentencia : dialecto.EmpezarCambioDeLimites()) conexion.Execute(sentencia);
    auditoria::Firmar(conexion, operador, auditoria::kEspecificacion);
    EscribirLimites(conexion, operador, tipo, vigente, filas);
    conexion.Execute(dialecto.Confirmar());
  } catch (const Falla& falla) {
    try {
      conexion.Execute(dialecto.Deshacer());
    } catch (const Falla&) {
      // The connection is gone, and the transaction with it.
    }
    if (falla.Avisada()) throw;
    throw Falla(falla.Codigo(),
                falla.Mensaje() + QStringLiteral("\nNo se guardó ningún límite: la tabla de "
                                                 "límites quedó como estaba."));
  }
}

qint64 ContarAnalisisDesde(Conexion& conexion, const QString& tabla, const QString& tipo,
                           const QDate& desde) {
  Recordset cuentas = conexion.Execute(SentenciaAnalisisDesde(conexion.dialecto(), tabla, desde));
  qint64 analisis = 0;
  for (; !cuentas.Eof(); cuentas.MoveNext())
    if (MismoTipo(cuentas.Valor(0).toString(), tipo)) analisis += cuentas.Valor(1).toLongLong();
  return analisis;
}
