#pragma once
// The operator's regional conventions the program writes numbers with, read
// from the default locale so that a test can set them for itself. Widget-free:
// the statement builders, the report's data and the export writers use them
// as well as the windows.

#include <QString>

namespace regional {

// The operator's decimal separator, one character.
QString SeparadorDecimal();

}  // namespace regional
