// The package text, byte for byte: declaration, CR LF line ends, tab
// indentation, self-closing empty elements, the data-packet rows with
// nulls left out and markup characters escaped; and a character that
// Latin-1 cannot carry refused with the record named.

#include <gtest/gtest.h>

#include "common/sim_exceptions.h"
#include "exchange/package_reader.h"
#include "exchange/package_writer.h"

namespace ostrelina::testing {
namespace {

// Builds a two-table quotation package. COTACAO is independent, with a generator and two rows.
// PRECO is dependent, with a two-field key and no generator.
PackageContents SmallQuotationPackage() {
  PackageContents p;
  p.Version = QStringLiteral("2.0.1");
  p.Date = QDate(2026, 12, 13);
  p.Kind = PackageKind::Quotation;
  PackageTable cotacao;
  cotacao.Name = QStringLiteral("COTACAO");
  cotacao.Generator = QStringLiteral("GERADOR_COTACAO");
  cotacao.Role = TableRole::Independent;
  cotacao.IdentifierFields = {QStringLiteral("ID_COTACAO")};
  cotacao.VerificationFields = {QStringLiteral("NOME_COTACAO")};
  // Each field is given as name, type, width, decimals and required, as the expected output shows:
  // NOME_COTACAO with 100 writes WIDTH="100".
  cotacao.Fields = {{QStringLiteral("ID_COTACAO"), QStringLiteral("i4"), 0, 0, true},
                    {QStringLiteral("NOME_COTACAO"), QStringLiteral("string"), 100, 0, false},
                    {QStringLiteral("TIPO_COTACAO"), QStringLiteral("i4"), 0, 0, false}};
  cotacao.Rows = {{{QStringLiteral("ID_COTACAO"), QStringLiteral("1")},
                   {QStringLiteral("NOME_COTACAO"), QStringLiteral("Boi gordo - São Paulo")},
                   {QStringLiteral("TIPO_COTACAO"), QStringLiteral("1")}},
                  {{QStringLiteral("ID_COTACAO"), QStringLiteral("2")},
                   {QStringLiteral("NOME_COTACAO"), QStringLiteral("Vaca \"magra\" & <cia>")}}};
  // The related table, then its fields, then the master table's fields, in the same order as
  // RELACIONAMENTO is written.
  cotacao.Relationships = {{QStringLiteral("PRECO"), {QStringLiteral("ID_COTACAO")}, {QStringLiteral("ID_COTACAO")}}};
  PackageTable preco;
  preco.Name = QStringLiteral("PRECO");
  preco.Role = TableRole::Dependent;
  preco.IdentifierFields = {QStringLiteral("ID_COTACAO"), QStringLiteral("DATA_COTACAO")};
  preco.VerificationFields = preco.IdentifierFields;
  preco.Fields = {{QStringLiteral("ID_COTACAO"), QStringLiteral("i4"), 0, 0, true},
                  {QStringLiteral("DATA_COTACAO"), QStringLiteral("date"), 0, 0, true},
                  {QStringLiteral("PRECO_VENDA"), QStringLiteral("fixed"), 15, 2, true}};
  preco.Rows = {{{QStringLiteral("ID_COTACAO"), QStringLiteral("1")},
                 {QStringLiteral("DATA_COTACAO"), QStringLiteral("20250101")},
                 {QStringLiteral("PRECO_VENDA"), QStringLiteral("321.18")}}};
  p.Tables = {cotacao, preco};
  return p;
}

TEST(PackageWriter, WritesTheDocumentedLayoutByteForByte) {
  // Shows tab indentation, CR LF after every element, a space before "/>", the single Latin-1 byte
  // for the accent, the four escapes, an empty Gerador with Tipo 1 for the dependent table, and
  // required written before DECIMALS and WIDTH.
  const QByteArray expected =
      "<?xml version=\"1.0\" encoding=\"ISO8859-1\" standalone=\"yes\"?>\r\n"
      "<EXPORTACAO>\r\n"
      "\t<INFORMACAO>\r\n"
      "\t\t<VERSAO>2.0.1</VERSAO>\r\n"
      "\t\t<DATA>20261213</DATA>\r\n"
      "\t\t<TIPO>5</TIPO>\r\n"
      "\t</INFORMACAO>\r\n"
      "\t<TABELA Nome=\"COTACAO\" Gerador=\"GERADOR_COTACAO\" Tipo=\"0\">\r\n"
      "\t\t<CAMPO_IDENTIFICADOR>\r\n"
      "\t\t\t<CAMPO>ID_COTACAO</CAMPO>\r\n"
      "\t\t</CAMPO_IDENTIFICADOR>\r\n"
      "\t\t<CAMPO_VERIFICACAO>\r\n"
      "\t\t\t<CAMPO>NOME_COTACAO</CAMPO>\r\n"
      "\t\t</CAMPO_VERIFICACAO>\r\n"
      "\t\t<METADATA>\r\n"
      "\t\t\t<FIELDS>\r\n"
      "\t\t\t\t<FIELD attrname=\"ID_COTACAO\" fieldtype=\"i4\" required=\"true\" />\r\n"
      "\t\t\t\t<FIELD attrname=\"NOME_COTACAO\" fieldtype=\"string\" WIDTH=\"100\" />\r\n"
      "\t\t\t\t<FIELD attrname=\"TIPO_COTACAO\" fieldtype=\"i4\" />\r\n"
      "\t\t\t</FIELDS>\r\n"
      "\t\t\t<PARAMS />\r\n"
      "\t\t</METADATA>\r\n"
      "\t\t<ROWDATA>\r\n"
      "\t\t\t<ROW ID_COTACAO=\"1\" NOME_COTACAO=\"Boi gordo - S\xE3o Paulo\" TIPO_COTACAO=\"1\" />\r\n"
      "\t\t\t<ROW ID_COTACAO=\"2\" NOME_COTACAO=\"Vaca &quot;magra&quot; &amp; &lt;cia&gt;\" />\r\n"
      "\t\t</ROWDATA>\r\n"
      "\t\t<RELACIONAMENTOS>\r\n"
      "\t\t\t<RELACIONAMENTO>\r\n"
      "\t\t\t\t<TABELA_ASSOCIADA>PRECO</TABELA_ASSOCIADA>\r\n"
      "\t\t\t\t<CAMPO_TABELA_ASSOCIADA>\r\n"
      "\t\t\t\t\t<CAMPO>ID_COTACAO</CAMPO>\r\n"
      "\t\t\t\t</CAMPO_TABELA_ASSOCIADA>\r\n"
      "\t\t\t\t<CAMPO_TABELA_MESTRE>\r\n"
      "\t\t\t\t\t<CAMPO>ID_COTACAO</CAMPO>\r\n"
      "\t\t\t\t</CAMPO_TABELA_MESTRE>\r\n"
      "\t\t\t</RELACIONAMENTO>\r\n"
      "\t\t</RELACIONAMENTOS>\r\n"
      "\t</TABELA>\r\n"
      "\t<TABELA Nome=\"PRECO\" Gerador=\"\" Tipo=\"1\">\r\n"
      "\t\t<CAMPO_IDENTIFICADOR>\r\n"
      "\t\t\t<CAMPO>ID_COTACAO</CAMPO>\r\n"
      "\t\t\t<CAMPO>DATA_COTACAO</CAMPO>\r\n"
      "\t\t</CAMPO_IDENTIFICADOR>\r\n"
      "\t\t<CAMPO_VERIFICACAO>\r\n"
      "\t\t\t<CAMPO>ID_COTACAO</CAMPO>\r\n"
      "\t\t\t<CAMPO>DATA_COTACAO</CAMPO>\r\n"
      "\t\t</CAMPO_VERIFICACAO>\r\n"
      "\t\t<METADATA>\r\n"
      "\t\t\t<FIELDS>\r\n"
      "\t\t\t\t<FIELD attrname=\"ID_COTACAO\" fieldtype=\"i4\" required=\"true\" />\r\n"
      "\t\t\t\t<FIELD attrname=\"DATA_COTACAO\" fieldtype=\"date\" required=\"true\" />\r\n"
      "\t\t\t\t<FIELD attrname=\"PRECO_VENDA\" fieldtype=\"fixed\" required=\"true\" DECIMALS=\"2\" WIDTH=\"15\" />\r\n"
      "\t\t\t</FIELDS>\r\n"
      "\t\t\t<PARAMS />\r\n"
      "\t\t</METADATA>\r\n"
      "\t\t<ROWDATA>\r\n"
      "\t\t\t<ROW ID_COTACAO=\"1\" DATA_COTACAO=\"20250101\" PRECO_VENDA=\"321.18\" />\r\n"
      "\t\t</ROWDATA>\r\n"
      "\t\t<RELACIONAMENTOS />\r\n"
      "\t</TABELA>\r\n"
      "</EXPORTACAO>\r\n";
  const QByteArray written = WritePackage(SmallQuotationPackage());
  // Compared as std::string so that a mismatch prints both texts.
  EXPECT_EQ(written.toStdString(), expected.toStdString());

  // And what is written reads back as it was.
  const PackageContents back = ReadPackage(written);
  ASSERT_EQ(back.Tables.size(), 2u);
  // Escapes are undone on reading, and the field the second row left out stays absent.
  EXPECT_EQ(back.Tables[0].Rows, SmallQuotationPackage().Tables[0].Rows);
  EXPECT_EQ(back.Tables[1].Rows, SmallQuotationPackage().Tables[1].Rows);
}

TEST(PackageWriter, ValuesWithLineBreaksAndTabsComeBackUnchanged) {
  PackageContents p = SmallQuotationPackage();
  const QString text = QStringLiteral("linha 1\r\nlinha 2\tcom tabulação");
  p.Tables[0].Rows[0][QStringLiteral("NOME_COTACAO")] = text;
  const QByteArray written = WritePackage(p);
  // A parser turns literal line breaks and tabs in an attribute value into spaces, so they must be
  // written as character references to survive.
  EXPECT_FALSE(written.contains("linha 1\r\nlinha 2")) << "a line break inside a value must be a character reference";
  EXPECT_EQ(ReadPackage(written).Tables[0].Rows[0].value(QStringLiteral("NOME_COTACAO")), text);
}

TEST(PackageWriter, RefusesCharactersOutsideLatin1NamingTheRecord) {
  // A sign that Latin-1 lacks, a character beyond 16 bits, and a control character that XML 1.0
  // cannot carry.
  for (const QString& bad : {QStringLiteral("Boi \u20AC gordo"), QStringLiteral("Boi \U0001F402"), QStringLiteral("Boi\x01")}) {
    PackageContents p = SmallQuotationPackage();
    p.Tables[0].Rows[1][QStringLiteral("NOME_COTACAO")] = bad;
    try {
      WritePackage(p);
      ADD_FAILURE() << "written: " << bad.toStdString();
    } catch (const Exception& e) {
      const std::string message = e.what();
      // The message must name the table and field of the value, here the second COTACAO row.
      EXPECT_NE(message.find("da tabela COTACAO (campo NOME_COTACAO)"), std::string::npos) << message;
      EXPECT_NE(message.find("ISO-8859-1"), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace ostrelina::testing
