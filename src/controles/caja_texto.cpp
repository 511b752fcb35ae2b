/*
 * Builds the line edit; its Tag and DataField start empty.
 */
#include "controles/caja_texto.h"

CajaTexto::CajaTexto(QWidget* padre) : QLineEdit(padre) {}
