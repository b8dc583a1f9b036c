#pragma once
// Writes a data package (.ost): XML 1.0 declared ISO8859-1 and standalone,
// CR LF line ends, one tab per level of indentation, an empty element in the
// "<NAME />" form. The root EXPORTACAO holds INFORMACAO (VERSAO, DATA, TIPO)
// and one TABELA per table extract (attributes Nome, Gerador, Tipo; children
// CAMPO_IDENTIFICADOR, CAMPO_VERIFICACAO, METADATA, ROWDATA, RELACIONAMENTOS),
// the rows in the client-dataset data-packet layout of version 2.0.
//
// A text with a character outside Latin-1 (or a control character XML
// cannot carry) is refused with the record named, never written as "?".

#include <QByteArray>

#include "exchange/package_contents.h"

namespace ostrelina {

// The package's bytes. Throws Exception ("O registro ... da tabela ...")
// when a value cannot be written in ISO-8859-1.
QByteArray WritePackage(const PackageContents& contents);

}  // namespace ostrelina
