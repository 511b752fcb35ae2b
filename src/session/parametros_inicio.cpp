/*
 * Parses the start-up string in one pass, cutting it at each ";" and each item at its first "=".
 * EsClave checks a key's form, Indice maps it to one of the five slots of kClaves, and the
 * constructor keeps the first value for each slot. It stops at the first unreadable item or
 * conflicting repeat and then clears every value, so a refused string yields none. Valor looks
 * keys up through the same Indice, so a lookup also ignores case.
 */
#include "session/parametros_inicio.h"

#include <QStringView>

namespace {

// "@" alone is refused; "@Db_2" is accepted.
bool EsClave(QStringView clave) {
  if (clave.size() < 2 || clave.front() != QLatin1Char('@')) return false;
  for (qsizetype i = 1; i < clave.size(); ++i) {
    const QChar c = clave[i];
    // ASCII only: a key is one the launcher writes, never a translated word.
    const bool letra = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                       (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    const bool cifra = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!letra && !cifra && c != QLatin1Char('_')) return false;
  }
  return true;
}

constexpr QLatin1StringView kClaves[] = {
    QLatin1StringView("@Server"), QLatin1StringView("@DbName"), QLatin1StringView("@Usuario"),
    QLatin1StringView("@Password"), QLatin1StringView("@UsuarioLogeado")};

// The place of a key among kClaves, or -1 for a key the program does not read.
int Indice(QStringView clave) {
  // The bound 5 must match kClaves, valores_ and dadas.
  for (int i = 0; i < 5; ++i)
    if (clave.compare(kClaves[i], Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString QueHacer() {
  return QStringLiteral(
      "Corrija el acceso directo (o la orden) que abre el programa: cada elemento se escribe "
      "@Clave=valor; y un valor no puede llevar «;».");
}

}  // namespace

ParametrosInicio::ParametrosInicio(const QString& parametros) {
  // Which of the five keys were given, to tell a repeated key from a first one
  // whose value is empty.
  bool dadas[5] = {};
  QStringView anterior;  // the last key read, to name the item after it
  qsizetype numero = 0;
  qsizetype desde = 0;
  const QStringView texto(parametros);
  // For "@DbName=lab;;@Usuario=ana" the pieces are "@DbName=lab", "" and "@Usuario=ana"; a
  // trailing ";" sets desde to the size and ends the loop.
  while (desde < texto.size()) {
    qsizetype fin = texto.indexOf(QLatin1Char(';'), desde);
    if (fin < 0) fin = texto.size();
    const QStringView item = texto.mid(desde, fin - desde);
    desde = fin + 1;
    // Blank items are not counted, so in that example "@Usuario=ana" is item n.º 2, as the
    // operator sees the items.
    if (item.trimmed().isEmpty()) continue;
    ++numero;
    const qsizetype igual = item.indexOf(QLatin1Char('='));
    const QStringView clave = (igual < 0 ? item : item.left(igual)).trimmed();
    // An item with no "=" counts as its key given with an empty value, so a later "@DbName=x"
    // conflicts with a bare "@DbName".
    const QStringView valor = igual < 0 ? QStringView() : item.mid(igual + 1).trimmed();
    // A password holding ";" splits into a piece without "@", which stops here; the message never
    // quotes that piece.
    if (!EsClave(clave)) {
      problema_ = anterior.isEmpty()
                      ? QStringLiteral(
                            "El elemento n.º %1 de los parámetros de inicio no se "
                            "puede leer: no empieza por una clave como @DbName.")
                            .arg(numero)
                      : QStringLiteral(
                            "El elemento n.º %1 de los parámetros de inicio, el que "
                            "sigue a «%2», no se puede leer: no empieza por una clave "
                            "como @DbName.")
                            .arg(numero)
                            .arg(anterior.toString());
      problema_ += QLatin1Char(' ') + QueHacer();
      break;
    }
    // Updated for unread keys too, so the message names the nearest key before the bad item.
    anterior = clave;
    const int indice = Indice(clave);
    // Well-formed keys the program does not read are skipped, even when repeated.
    if (indice < 0) continue;
    if (dadas[indice]) {
      // Values are compared after trimming and with case: "@Usuario= ana" and "@usuario=ana"
      // agree, while "Ana" and "ana" conflict.
      if (valores_[indice] != valor) {
        problema_ = QStringLiteral(
                        "La clave «%1» aparece más de una vez en los parámetros de "
                        "inicio, con valores distintos. Deje una sola.")
                        .arg(kClaves[indice]);
        break;
      }
      continue;
    }
    dadas[indice] = true;
    valores_[indice] = valor.toString();
  }
  // Values stored before the bad item must not reach a caller.
  if (!problema_.isEmpty())
    for (QString& valor : valores_) valor.clear();
}

QString ParametrosInicio::Valor(const QString& clave) const {
  const int indice = Indice(clave);
  return indice < 0 ? QString() : valores_[indice];
}

// Parses the whole string again on every call.
QString LeerParametro(const QString& clave, const QString& parametros) {
  return ParametrosInicio(parametros).Valor(clave);
}

// Only the first "/" splits: "a/b/c" gives "b/c".
QString QuitarPrefijoServidor(const QString& servidor) {
  const qsizetype barra = servidor.indexOf(QLatin1Char('/'));
  return barra < 0 ? servidor : servidor.mid(barra + 1);
}
