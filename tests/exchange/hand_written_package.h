/*
 * Supplies a fixed lots package as raw bytes for the reader and importer tests. It holds the four
 * tables RACA, SEXO, CATEGORIA and LOTE in that order, each with one row. The CATEGORIA row refers
 * to SEXO 9, and the LOTE row refers to RACA 70 and CATEGORIA 31, so these references must be
 * resolved inside the package. Tests change these bytes by string replacement, so the exact text
 * here, with its spacing and attribute order, is what their replacements must match.
 */
#pragma once
// A small lots package written by hand in the documented layout.

#include <QByteArray>

namespace ostrelina::testing {

// A lots package as a person or another program could write it: Latin-1
// bytes, LF line ends, spaces for indentation, empty elements self-closed.
inline QByteArray HandWrittenLots() {
  // Accented letters are single Latin-1 bytes written as hex escapes, matching the ISO8859-1
  // declaration. TIPO 3 reads as the lot kind, and the importer test swaps VERSAO for the
  // database's own version. SEXO and CATEGORIA omit the PARAMS element that RACA has, and each
  // table's RELACIONAMENTOS is empty and self-closed.
  return QByteArray(
      "<?xml version=\"1.0\" encoding=\"ISO8859-1\" standalone=\"yes\"?>\n"
      "<EXPORTACAO>\n"
      "  <INFORMACAO><VERSAO>2.0.1</VERSAO><DATA>20261201</DATA><TIPO>3</TIPO></INFORMACAO>\n"
      "  <TABELA Nome=\"RACA\" Gerador=\"GERADOR_RACA\" Tipo=\"0\">\n"
      "    <CAMPO_IDENTIFICADOR><CAMPO>ID_RACA</CAMPO></CAMPO_IDENTIFICADOR>\n"
      "    <CAMPO_VERIFICACAO><CAMPO>NOME_RACA</CAMPO></CAMPO_VERIFICACAO>\n"
      "    <METADATA><FIELDS>\n"
      "      <FIELD attrname=\"ID_RACA\" fieldtype=\"i4\"/>\n"
      "      <FIELD attrname=\"NOME_RACA\" fieldtype=\"string\" WIDTH=\"25\"/>\n"
      "      <FIELD attrname=\"PESO_MATURIDADE\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>\n"
      "      <FIELD attrname=\"COEFICIENTE_MANTENCA\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>\n"
      "      <FIELD attrname=\"COEFICIENTE_IMS\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>\n"
      "      <FIELD attrname=\"COEFICIENTE_PB\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>\n"
      "    </FIELDS><PARAMS/></METADATA>\n"
      "    <ROWDATA><ROW ID_RACA=\"70\" NOME_RACA=\"Caracu mo\xE7o\" PESO_MATURIDADE=\"520.5\" COEFICIENTE_MANTENCA=\"1\" "
      "COEFICIENTE_IMS=\"1\" COEFICIENTE_PB=\"1\"/></ROWDATA>\n"
      "    <RELACIONAMENTOS/>\n"
      "  </TABELA>\n"
      "  <TABELA Nome=\"SEXO\" Gerador=\"GERADOR_SEXO\" Tipo=\"0\">\n"
      "    <CAMPO_IDENTIFICADOR><CAMPO>ID_SEXO</CAMPO></CAMPO_IDENTIFICADOR>\n"
      "    <CAMPO_VERIFICACAO><CAMPO>DESCRICAO_SEXO</CAMPO></CAMPO_VERIFICACAO>\n"
      "    <METADATA><FIELDS><FIELD attrname=\"ID_SEXO\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"DESCRICAO_SEXO\" fieldtype=\"string\" WIDTH=\"25\"/></FIELDS></METADATA>\n"
      "    <ROWDATA><ROW ID_SEXO=\"9\" DESCRICAO_SEXO=\"F\xEAmea\"/></ROWDATA>\n"
      "    <RELACIONAMENTOS/>\n"
      "  </TABELA>\n"
      "  <TABELA Nome=\"CATEGORIA\" Gerador=\"GERADOR_CATEGORIA\" Tipo=\"0\">\n"
      "    <CAMPO_IDENTIFICADOR><CAMPO>ID_CATEGORIA</CAMPO></CAMPO_IDENTIFICADOR>\n"
      "    <CAMPO_VERIFICACAO><CAMPO>NOME_CATEGORIA</CAMPO></CAMPO_VERIFICACAO>\n"
      "    <METADATA><FIELDS><FIELD attrname=\"ID_CATEGORIA\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"NOME_CATEGORIA\" fieldtype=\"string\" WIDTH=\"30\"/>"
      "<FIELD attrname=\"ID_SEXO\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"FATOR_PESO_MATURIDADE\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/></FIELDS></METADATA>\n"
      "    <ROWDATA><ROW ID_CATEGORIA=\"31\" NOME_CATEGORIA=\"Novilha de reposi\xE7\xE3o\" ID_SEXO=\"9\" "
      "FATOR_PESO_MATURIDADE=\"0.8\"/></ROWDATA>\n"
      "    <RELACIONAMENTOS/>\n"
      "  </TABELA>\n"
      "  <TABELA Nome=\"LOTE\" Gerador=\"GERADOR_LOTE\" Tipo=\"0\">\n"
      "    <CAMPO_IDENTIFICADOR><CAMPO>ID_LOTE</CAMPO></CAMPO_IDENTIFICADOR>\n"
      "    <CAMPO_VERIFICACAO><CAMPO>IDENTIFICACAO_LOTE</CAMPO></CAMPO_VERIFICACAO>\n"
      "    <METADATA><FIELDS><FIELD attrname=\"ID_LOTE\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"IDENTIFICACAO_LOTE\" fieldtype=\"string\" WIDTH=\"80\"/>"
      "<FIELD attrname=\"ID_RACA\" fieldtype=\"i4\"/><FIELD attrname=\"ID_CATEGORIA\" fieldtype=\"i4\"/></FIELDS></METADATA>\n"
      "    <ROWDATA>\n"
      "      <ROW ID_LOTE=\"500\" IDENTIFICACAO_LOTE=\"Novilhas Caracu - \xE1gua 2027\" ID_RACA=\"70\" ID_CATEGORIA=\"31\"/>\n"
      "    </ROWDATA>\n"
      "    <RELACIONAMENTOS/>\n"
      "  </TABELA>\n"
      "</EXPORTACAO>\n");
}

}  // namespace ostrelina::testing
