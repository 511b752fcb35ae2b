/*
 * Reads a report's selection formula into a Condicion tree. Fichas first splits the text into
 * tokens ending with Fin. Lector then parses them by recursive descent: OR binds loosest, then
 * AND, then NOT, then a comparison or a parenthesis. Each comparison is checked against the
 * table's fields and turned so that a field stands on the left. Inside, every error is a Tropiezo
 * carrying a 0-based position, and LeerFormula turns it into a Falla with a 1-based character
 * number. LeerAsignacion separately splits a "name = value" text.
 */
#include "report/formula_reporte.h"

#include <QTime>

#include "analisis/columnas.h"
#include "services/tabla_analisis.h"
#include "services/falla.h"
#include "services/fechas.h"

namespace formula {

namespace {

// The class a formula gives a field of v_mv_zentalia, by what it holds.
Clase ClaseDe(TipoCampo tipo) {
  // Clave counts as a number; Texto, Desconocido and any other kind fall through to Texto.
  switch (tipo) {
    case TipoCampo::Clave:
    case TipoCampo::Numero:
      return Clase::Numero;
    case TipoCampo::Momento:
      return Clase::Fecha;
    case TipoCampo::Hora:
      return Clase::Hora;
    case TipoCampo::Texto:
    case TipoCampo::Desconocido:
      break;
  }
  return Clase::Texto;
}

// Fichas always ends the list with exactly one Fin, whose position is the formula's length.
enum class Ficha { Campo, Numero, Texto, Palabra, Comparador, Abre, Cierra, Coma, Menos, Fin };

struct Token {
  Ficha ficha;
  QString texto;       // Campo: between the braces; Texto: unquoted; Comparador: as written
  qsizetype posicion;  // 0-based, in the formula
};

// A reading failure at a position of the formula.
struct Tropiezo {
  qsizetype posicion;
  QString porque;
};

// The engines read ASCII digits only: a "٣" or a "１" taken for a digit would
// reach them as the name of an unknown column.
bool Cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Example: "{T.Fecha} >= Date(2004,3,1)" gives Campo "T.Fecha", Comparador ">=", Palabra "Date",
// Abre, Numero "2004", Coma, Numero "3", Coma, Numero "1", Cierra, Fin. An unclosed brace or
// quote, a badly written number or a foreign character throws a Tropiezo at its position.
std::vector<Token> Fichas(const QString& f) {
  std::vector<Token> fichas;
  qsizetype i = 0;
  const qsizetype n = f.size();
  while (i < n) {
    const QChar c = f.at(i);
    if (c.isSpace()) {
      ++i;
      continue;
    }
    const qsizetype inicio = i;
    if (c == QLatin1Char('{')) {
      // A field ends at the first closing brace; braces do not nest, and the inner text is kept
      // untrimmed for Campo to trim.
      const qsizetype cierre = f.indexOf(QLatin1Char('}'), i + 1);
      if (cierre < 0) throw Tropiezo{i, QStringLiteral("falta la llave que cierra el campo")};
      fichas.push_back({Ficha::Campo, f.mid(i + 1, cierre - i - 1), inicio});
      i = cierre + 1;
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      QString texto;
      ++i;
      for (;;) {
        if (i >= n) throw Tropiezo{inicio, QStringLiteral("falta la comilla que cierra el texto")};
        // Either quote opens a text, and only the same quote closes it; a doubled quote stands for
        // one, so 'it''s' reads as it's.
        if (f.at(i) == c) {
          if (i + 1 < n && f.at(i + 1) == c) {
            texto += c;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        texto += f.at(i++);
      }
      fichas.push_back({Ficha::Texto, texto, inicio});
    } else if (Cifra(c) || (c == QLatin1Char('.') && i + 1 < n && Cifra(f.at(i + 1)))) {
      while (i < n && Cifra(f.at(i))) ++i;
      // A dot must be followed by a digit: "3.5" is kept, while "3." throws. A minus sign is never
      // part of the number; it is its own token.
      if (i < n && f.at(i) == QLatin1Char('.')) {
        ++i;
        if (i >= n || !Cifra(f.at(i))) throw Tropiezo{inicio, QStringLiteral("número mal escrito")};
        while (i < n && Cifra(f.at(i))) ++i;
      }
      QString numero = f.mid(inicio, i - inicio);
      // ".5" becomes "0.5".
      if (numero.startsWith(QLatin1Char('.'))) numero.prepend(QLatin1Char('0'));
      fichas.push_back({Ficha::Numero, numero, inicio});
    } else if (c.isLetter() || c == QLatin1Char('_')) {
      while (i < n && (f.at(i).isLetter() || Cifra(f.at(i)) || f.at(i) == QLatin1Char('_'))) ++i;
      // A word keeps letters, ASCII digits and underscores; AND, OR, NOT, cdate and Date are
      // recognised later, ignoring case.
      fichas.push_back({Ficha::Palabra, f.mid(inicio, i - inicio), inicio});
    } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
      // The longest match wins: "<=", "<>" and ">=" are single tokens. "=" is never followed by
      // anything, so "=>" gives "=" and then ">".
      QString comparador(c);
      ++i;
      if (c == QLatin1Char('<') && i < n &&
          (f.at(i) == QLatin1Char('=') || f.at(i) == QLatin1Char('>')))
        comparador += f.at(i++);
      else if (c == QLatin1Char('>') && i < n && f.at(i) == QLatin1Char('='))
        comparador += f.at(i++);
      fichas.push_back({Ficha::Comparador, comparador, inicio});
    } else if (c == QLatin1Char('(')) {
      // The post-increment records the token's own position before moving past it.
      fichas.push_back({Ficha::Abre, QString(c), i++});
    } else if (c == QLatin1Char(')')) {
      fichas.push_back({Ficha::Cierra, QString(c), i++});
    } else if (c == QLatin1Char(',')) {
      fichas.push_back({Ficha::Coma, QString(c), i++});
    } else if (c == QLatin1Char('-')) {
      fichas.push_back({Ficha::Menos, QString(c), i++});
    } else {
      throw Tropiezo{i, QStringLiteral("el carácter «%1» no pertenece a una fórmula").arg(c)};
    }
  }
  // A Fin error reports one character past the end of the formula.
  fichas.push_back({Ficha::Fin, QString(), n});
  return fichas;
}

// Fichas produces only the six comparator texts, so whatever is not one of the first five is ">=".
Comparador DeTexto(const QString& t) {
  if (t == QLatin1String("=")) return Comparador::Igual;
  if (t == QLatin1String("<>")) return Comparador::Distinto;
  if (t == QLatin1String("<")) return Comparador::Menor;
  if (t == QLatin1String("<=")) return Comparador::MenorIgual;
  if (t == QLatin1String(">")) return Comparador::Mayor;
  return Comparador::MayorIgual;
}

// The comparator seen from the other side: a < b is b > a.
Comparador Girado(Comparador c) {
  switch (c) {
    case Comparador::Menor:
      return Comparador::Mayor;
    case Comparador::MenorIgual:
      return Comparador::MayorIgual;
    case Comparador::Mayor:
      return Comparador::Menor;
    case Comparador::MayorIgual:
      return Comparador::MenorIgual;
    case Comparador::Igual:
    case Comparador::Distinto:
      break;
  }
  return c;
}

// Ignoring case, so "and", "And" and "AND" are read alike.
bool EsPalabra(const Token& t, const char* palabra) {
  return t.ficha == Ficha::Palabra &&
         t.texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

// The reader goes one call deeper for each parenthesis and each NOT; past this
// many levels open at once a formula is refused before the stack runs out. No
// formula a person writes comes near it.
constexpr int kNivelesMaximos = 100;

// i_ indexes fichas_ and never passes Fin. niveles_ counts the parentheses and NOTs open at once,
// against kNivelesMaximos.
class Lector {
 public:
  explicit Lector(std::vector<Token> fichas) : fichas_(std::move(fichas)) {}

  // The whole list must be consumed: "{T.a} = 1 2" parses a comparison and then throws "sobra
  // texto" at the "2".
  Condicion Todo() {
    Condicion condicion = O();
    if (Actual().ficha != Ficha::Fin)
      throw Tropiezo{Actual().posicion, QStringLiteral("sobra texto")};
    return condicion;
  }

 private:
  const Token& Actual() const { return fichas_[i_]; }
  // Once at Fin, Tomar keeps returning Fin without advancing, so a reader that goes on never
  // indexes past the end.
  Token Tomar() { return fichas_[i_ < fichas_.size() - 1 ? i_++ : i_]; }
  void Esperar(Ficha ficha, const QString& que) {
    if (Actual().ficha != ficha)
      throw Tropiezo{Actual().posicion, QStringLiteral("se esperaba ") + que};
    Tomar();
  }

  // A chain "a AND b AND c" becomes one node with three children; a lone operand is returned as
  // is, with no wrapping node.
  Condicion Unir(Condicion::Tipo tipo, Condicion primera, Condicion (Lector::*siguiente)(),
                 const char* palabra) {
    if (!EsPalabra(Actual(), palabra)) return primera;
    Condicion union_;
    union_.tipo = tipo;
    union_.hijos.push_back(std::move(primera));
    while (EsPalabra(Actual(), palabra)) {
      Tomar();
      union_.hijos.push_back((this->*siguiente)());
    }
    return union_;
  }

  // One more level for as long as it lives.
  class Nivel {
   public:
    // The limit is checked before the count is raised. A throwing constructor runs no destructor,
    // so the count stays balanced either way.
    Nivel(Lector& lector, qsizetype posicion) : lector_(lector) {
      if (lector_.niveles_ == kNivelesMaximos)
        throw Tropiezo{posicion,
                       QStringLiteral("anida más de %1 paréntesis o NOT").arg(kNivelesMaximos)};
      ++lector_.niveles_;
    }
    ~Nivel() { --lector_.niveles_; }
    Nivel(const Nivel&) = delete;
    Nivel& operator=(const Nivel&) = delete;

   private:
    Lector& lector_;
  };

  // Precedence follows from the nesting: "a OR b AND c" reads as a OR (b AND c).
  Condicion O() { return Unir(Condicion::Tipo::O, Y(), &Lector::Y, "OR"); }
  Condicion Y() { return Unir(Condicion::Tipo::Y, No(), &Lector::No, "AND"); }

  // "NOT NOT x" nests two No nodes, each taking one level.
  Condicion No() {
    if (!EsPalabra(Actual(), "NOT")) return Comparacion();
    const Nivel nivel(*this, Tomar().posicion);
    Condicion no;
    no.tipo = Condicion::Tipo::No;
    no.hijos.push_back(No());
    return no;
  }

  Condicion Comparacion() {
    // A parenthesis yields its inner condition directly, adding no node to the tree.
    if (Actual().ficha == Ficha::Abre) {
      const Nivel nivel(*this, Tomar().posicion);
      Condicion dentro = O();
      Esperar(Ficha::Cierra, QStringLiteral("«)»"));
      return dentro;
    }
    const qsizetype inicio = Actual().posicion;
    Operando izquierdo = LeerOperando();
    if (Actual().ficha != Ficha::Comparador)
      throw Tropiezo{Actual().posicion,
                     QStringLiteral("se esperaba una comparación (=, <>, <, <=, >, >=)")};
    Comparador comparador = DeTexto(Tomar().texto);
    Operando derecho = LeerOperando();
    // A constant on the left is swapped to the right with the comparator turned: Date(2004,3,1) <=
    // {T.Fecha} becomes Fecha >= that date. Two constants, with no field between them, are
    // refused.
    if (izquierdo.tipo != Operando::Tipo::Campo) {
      if (derecho.tipo != Operando::Tipo::Campo)
        throw Tropiezo{inicio, QStringLiteral("la comparación no nombra ningún campo")};
      std::swap(izquierdo, derecho);
      comparador = Girado(comparador);
    }
    Comprobar(izquierdo, derecho, inicio);
    Condicion comparacion;
    comparacion.izquierdo = std::move(izquierdo);
    comparacion.comparador = comparador;
    comparacion.derecho = std::move(derecho);
    return comparacion;
  }

  // The kinds must agree; a time is normalised to hh:mm:ss.
  static void Comprobar(const Operando& campo, Operando& otro, qsizetype posicion) {
    const auto distinta = [&](const QString& que) {
      return Tropiezo{posicion,
                      QStringLiteral("el campo %1 no se compara con %2").arg(campo.campo, que)};
    };
    // A field compares only with a field of the same class. A date needs a Fecha-class field, and
    // a number a Numero-class field. A text goes with a Texto-class field, or with an Hora-class
    // field when it reads as a time: '7:05' is stored as "07:05:00".
    switch (otro.tipo) {
      case Operando::Tipo::Campo:
        if (otro.clase != campo.clase) throw distinta(QStringLiteral("el campo ") + otro.campo);
        return;
      case Operando::Tipo::Fecha:
        if (campo.clase != Clase::Fecha) throw distinta(QStringLiteral("una fecha"));
        return;
      case Operando::Tipo::Numero:
        if (campo.clase != Clase::Numero) throw distinta(QStringLiteral("un número"));
        return;
      case Operando::Tipo::Texto:
        if (campo.clase == Clase::Texto) return;
        if (campo.clase == Clase::Hora) {
          const QString hora = otro.valor.trimmed();
          QTime tiempo = QTime::fromString(hora, QStringLiteral("H:mm:ss"));
          if (!tiempo.isValid()) tiempo = QTime::fromString(hora, QStringLiteral("H:mm"));
          if (!tiempo.isValid())
            throw distinta(QStringLiteral("«%1», que no es una hora").arg(otro.valor));
          otro.valor = tiempo.toString(QStringLiteral("HH:mm:ss"));
          return;
        }
        throw distinta(QStringLiteral("un texto"));
    }
  }

  // A minus is accepted only directly before a number token: "- 3" gives "-3", while "- -3" is
  // refused.
  Operando LeerOperando() {
    const Token t = Tomar();
    Operando operando;
    switch (t.ficha) {
      case Ficha::Campo:
        return Campo(t);
      case Ficha::Numero:
        operando.tipo = Operando::Tipo::Numero;
        operando.valor = t.texto;
        return operando;
      case Ficha::Menos:
        if (Actual().ficha != Ficha::Numero)
          throw Tropiezo{t.posicion, QStringLiteral("el signo menos va delante de un número")};
        operando.tipo = Operando::Tipo::Numero;
        operando.valor = QLatin1Char('-') + Tomar().texto;
        return operando;
      case Ficha::Texto:
        operando.tipo = Operando::Tipo::Texto;
        operando.valor = t.texto;
        return operando;
      case Ficha::Palabra:
        // cdate and Date are the only words that may stand as values.
        if (EsPalabra(t, "cdate") || EsPalabra(t, "date")) return Fecha(t);
        throw Tropiezo{t.posicion, QStringLiteral("«%1» no es un campo ni un valor").arg(t.texto)};
      default:
        break;
    }
    throw Tropiezo{t.posicion, t.ficha == Ficha::Fin
                                   ? QStringLiteral("la fórmula termina antes de tiempo")
                                   : QStringLiteral("se esperaba un campo o un valor")};
  }

  static Operando Campo(const Token& t) {
    // Exactly one dot is allowed; both parts are trimmed and compared ignoring case.
    const QStringList partes = t.texto.split(QLatin1Char('.'));
    if (partes.size() != 2)
      throw Tropiezo{t.posicion, QStringLiteral("el campo {%1} no es {TABLA.CAMPO}").arg(t.texto)};
    if (partes[0].trimmed().compare(kTablaAnalisis, Qt::CaseInsensitive) != 0)
      throw Tropiezo{t.posicion,
                     QStringLiteral("la tabla «%1» no es la del reporte").arg(partes[0])};
    // Any field of the record, spelled as the report spells it.
    for (const ColumnaAnalisis& columna : CamposAnalisis()) {
      if (partes[1].trimmed().compare(columna.campo, Qt::CaseInsensitive) == 0) {
        Operando operando;
        operando.tipo = Operando::Tipo::Campo;
        // The operand carries the column's own spelling, not the formula's.
        operando.campo = columna.campo;
        operando.clase = ClaseDe(columna.tipo);
        return operando;
      }
    }
    throw Tropiezo{t.posicion, QStringLiteral("la tabla no tiene el campo «%1»").arg(partes[1])};
  }

  // cdate('d/m/y'), cdate(y, m, d), Date(y, m, d), Date('d/m/y').
  Operando Fecha(const Token& nombre) {
    // A quoted argument is read by fechas::LeerFecha; otherwise three integers, year, month and
    // day, are expected, separated by commas.
    Esperar(Ficha::Abre, QStringLiteral("«(» después de ") + nombre.texto);
    std::optional<QDate> fecha;
    if (Actual().ficha == Ficha::Texto) {
      const Token texto = Tomar();
      fecha = fechas::LeerFecha(texto.texto);
      if (!fecha)
        throw Tropiezo{texto.posicion, QStringLiteral("«%1» no es una fecha").arg(texto.texto)};
    } else {
      // Each part is read whole (with at most five digits, as 2004 or 03 is
      // written), so that no long number is cut down to another date.
      QString partes[3];
      int numeros[3] = {0, 0, 0};
      bool leidas = true;
      for (int k = 0; k < 3; ++k) {
        if (k > 0) Esperar(Ficha::Coma, QStringLiteral("«,» entre el año, el mes y el día"));
        // A number with a decimal point, such as "3.0", is refused even though it is a Numero
        // token.
        if (Actual().ficha != Ficha::Numero || Actual().texto.contains(QLatin1Char('.')))
          throw Tropiezo{Actual().posicion, QStringLiteral("se esperaba un número entero")};
        partes[k] = Tomar().texto;
        if (partes[k].size() > 5) leidas = false;
        if (leidas) numeros[k] = partes[k].toInt();
      }
      // Numbers that make no calendar day, such as Date(2004,2,30), give an invalid QDate; it goes
      // to the EnRango check along with over-long parts.
      const QDate dia = leidas ? QDate(numeros[0], numeros[1], numeros[2]) : QDate();
      if (!fechas::EnRango(dia))
        throw Tropiezo{nombre.posicion,
                       QStringLiteral("%1(%2,%3,%4) no es una fecha entre el %5 y el %6")
                           .arg(nombre.texto, partes[0], partes[1], partes[2],
                                fechas::kPrimerDia.toString(fechas::kFormaCorta),
                                fechas::kUltimoDia.toString(fechas::kFormaCorta))};
      fecha = dia;
    }
    Esperar(Ficha::Cierra, QStringLiteral("«)»"));
    Operando operando;
    operando.tipo = Operando::Tipo::Fecha;
    operando.fecha = *fecha;
    return operando;
  }

  std::vector<Token> fichas_;
  std::size_t i_ = 0;
  int niveles_ = 0;
};

}  // namespace

std::optional<Condicion> LeerFormula(const QString& formula) {
  // A blank or all-whitespace formula means no condition at all, rather than an error.
  if (formula.trimmed().isEmpty()) return std::nullopt;
  try {
    return Lector(Fichas(formula)).Todo();
  } catch (const Tropiezo& tropiezo) {
    // The position is reported 1-based: a failure at index 0 reads "carácter 1".
    throw Falla(Falla::kArgumentoInvalido,
                QStringLiteral("La fórmula de selección «%1» no se puede leer: %2 (carácter %3).")
                    .arg(formula, tropiezo.porque, QString::number(tropiezo.posicion + 1)));
  }
}

// The split is at the first '=': "a = b=c" gives the name "a" and the value "b=c". A text with no
// '=', or an empty name, gives nothing.
std::optional<Asignacion> LeerAsignacion(const QString& texto) {
  const qsizetype igual = texto.indexOf(QLatin1Char('='));
  if (igual < 0) return std::nullopt;
  Asignacion asignacion{texto.left(igual).trimmed(), texto.mid(igual + 1).trimmed()};
  if (asignacion.nombre.isEmpty()) return std::nullopt;
  QString& valor = asignacion.valor;
  // The text goes into the assignment as it is: a quote inside it is not
  // doubled, so only the outer pair is taken off.
  for (const QChar comilla : {QLatin1Char('\''), QLatin1Char('"')}) {
    // Only one matching pair is removed, and only when the value is at least two characters long:
    // "'x'" gives x, and "\"'x'\"" gives 'x'.
    if (valor.size() >= 2 && valor.startsWith(comilla) && valor.endsWith(comilla)) {
      valor = valor.mid(1, valor.size() - 2);
      break;
    }
  }
  return asignacion;
}

}  // namespace formula
