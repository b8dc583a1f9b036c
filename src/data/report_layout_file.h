#pragma once
// Reading the report-layout file "Modelo.xml": an XML data packet (the
// format client datasets save) holding rows of MODELO. Column values are
// attributes of each ROW element; a missing attribute is a null value;
// binary columns ("bin.hex") are base64 text.

#include <vector>

#include <QString>
#include <QVariant>

namespace ostrelina {

struct ReportLayout {
  QVariant IdFormulario;
  QVariant IdModelo;
  QVariant NomeModelo;
  QVariant ConfigRelatorio;  // QByteArray, or null
  QVariant ConfigFiltro;
  QVariant ConfigGrid;
};

// The rows of the packet in file order. Throws EDatabaseError when the file
// cannot be read, is not well-formed, or a row lacks ID_FORMULARIO,
// ID_MODELO or NOME_MODELO.
std::vector<ReportLayout> LerModelosRelatorio(const QString& fileName);

}  // namespace ostrelina
