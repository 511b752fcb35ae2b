/*
 * Builds, once per process, the table of every INI key: its section, its name and its default. A
 * key is then looked up by its enumerator's value as an index, so the table's order must match the
 * enumeration.
 */
#include "services/claves_ini.h"

#include "services/lib_entorno.h"

const QList<DeclaracionIni>& ClavesIni() {
  // The lambda runs on the first call only. The section names it reads then are kept for the rest
  // of the process.
  static const QList<DeclaracionIni> claves = [] {
    // The program's own section is named after its place among the maker's
    // programs.
    const QString propia = LibEntorno::PrefijoSeccion().toUpper() + QLatin1Char('|') +
                           LibEntorno::SufijoSeccion().toUpper();
    const QString datos = QStringLiteral("Datos");
    const QString reportes = QStringLiteral("Reportes");
    // Each entry must sit at its enumerator's position. An empty default ({}) means the key has no
    // value when no file sets it.
    return QList<DeclaracionIni>{
        {ClaveIni::FlatToolbars, propia, QStringLiteral("FlatToolbars"), QStringLiteral("1")},
        {ClaveIni::IconoDelSistema, QStringLiteral("Iconos"), QStringLiteral("IconoDelSistema"),
         QStringLiteral("DIVEVUVERUDOD")},
        {ClaveIni::Motor, datos, QStringLiteral("Motor"), {}},
        {ClaveIni::Puerto, datos, QStringLiteral("Puerto"), {}},
        {ClaveIni::EsperaBloqueo, datos, QStringLiteral("EsperaBloqueo"), {}},
        {ClaveIni::SslModo, datos, QStringLiteral("SslModo"), {}},
        {ClaveIni::SslRaiz, datos, QStringLiteral("SslRaiz"), {}},
        {ClaveIni::SslCertificado, datos, QStringLiteral("SslCertificado"), {}},
        {ClaveIni::SslClavePrivada, datos, QStringLiteral("SslClavePrivada"), {}},
        {ClaveIni::Salida, reportes, QStringLiteral("Salida"), {}},
        {ClaveIni::SalidaGrafico, reportes, QStringLiteral("SalidaGrafico"), {}},
        {ClaveIni::SalidaCsv, reportes, QStringLiteral("SalidaCsv"), {}},
        {ClaveIni::SalidaXlsx, reportes, QStringLiteral("SalidaXlsx"), {}},
        {ClaveIni::SalidaCertificado, reportes, QStringLiteral("SalidaCertificado"), {}},
        {ClaveIni::ObservacionesEnCertificado, reportes,
         QStringLiteral("ObservacionesEnCertificado"), QStringLiteral("No")},
    };
  }();
  return claves;
}

const DeclaracionIni& Declaracion(ClaveIni clave) {
  // The list is in the enumerators' order; a slip there is caught at once.
  const DeclaracionIni& declaracion = ClavesIni().at(static_cast<int>(clave));
  Q_ASSERT(declaracion.clave == clave);
  return declaracion;
}
