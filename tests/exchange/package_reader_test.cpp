// Reading a package: one written by hand in the documented layout (Latin-1
// accents, self-closing empty elements, any whitespace) reads; hostile or
// broken files are refused with a reason before anything else happens.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/sim_exceptions.h"
#include "exchange/package_reader.h"
#include "hand_written_package.h"

namespace ostrelina::testing {
namespace {

TEST(PackageReader, ReadsAHandWrittenPackageWithLatin1Accents) {
  const PackageContents p = ReadPackage(HandWrittenLots());
  EXPECT_EQ(p.Kind, PackageKind::Lot);
  EXPECT_EQ(p.Version, QStringLiteral("2.0.1"));
  EXPECT_EQ(p.Date, QDate(2026, 12, 1));
  // Four tables, in file order.
  ASSERT_EQ(p.Tables.size(), 4u);
  const PackageTable* lote = p.Table(QStringLiteral("LOTE"));
  ASSERT_NE(lote, nullptr);
  ASSERT_EQ(lote->Rows.size(), 1u);
  EXPECT_EQ(lote->Rows[0].value(QStringLiteral("IDENTIFICACAO_LOTE")), QStringLiteral("Novilhas Caracu - água 2027"));
  EXPECT_EQ(p.Table(QStringLiteral("SEXO"))->Rows[0].value(QStringLiteral("DESCRICAO_SEXO")), QStringLiteral("Fêmea"));
  // Roles and generators come from the kind's own list.
  EXPECT_EQ(lote->Generator, QStringLiteral("GERADOR_LOTE"));
  EXPECT_EQ(lote->Role, TableRole::Independent);
}

TEST(PackageReader, GeneratorAndRoleOfTheFileAreNotTrusted) {
  QByteArray bytes = HandWrittenLots();
  // Puts SQL text into LOTE's generator attribute and a different role number into Tipo.
  bytes.replace("Gerador=\"GERADOR_LOTE\" Tipo=\"0\"", "Gerador=\"GERADOR_LOTE, 1) FROM RDB$DATABASE; --\" Tipo=\"2\"");
  const PackageContents p = ReadPackage(bytes);
  // Both values come from the kind's own table list, not from the file.
  EXPECT_EQ(p.Table(QStringLiteral("LOTE"))->Generator, QStringLiteral("GERADOR_LOTE"));
  EXPECT_EQ(p.Table(QStringLiteral("LOTE"))->Role, TableRole::Independent);
}

// A broken file: a name for the trace, its bytes, and a substring the refusal message must
// contain.
struct Hostile {
  const char* name;
  QByteArray bytes;
  const char* reason;
};

std::vector<Hostile> HostileFiles() {
  const QByteArray good = HandWrittenLots();
  // Copies good before replacing, because QByteArray::replace changes its object in place.
  auto with = [&](const char* from, const char* to) { return QByteArray(good).replace(from, to); };
  // The package from the root element on, so a case can put its own declaration and DOCTYPE in
  // front of it.
  const QByteArray body = good.mid(good.indexOf("<EXPORTACAO>"));
  return {
      {"malformed", good.left(good.size() - 40), "não é um XML válido"},
      {"unclosed tag", with("</RELACIONAMENTOS>", "").replace("<RELACIONAMENTOS/>", "<RELACIONAMENTOS>"),
       "não é um XML válido"},
      {"billion laughs",
       "<?xml version=\"1.0\" encoding=\"ISO8859-1\"?>\n<!DOCTYPE EXPORTACAO [\n <!ENTITY a \"aaaaaaaaaa\">\n"
       " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n" +
           QByteArray(body).replace("Caracu mo\xE7o", "&c;"),
       "DTD"},
      {"external entity",
       "<?xml version=\"1.0\" encoding=\"ISO8859-1\"?>\n<!DOCTYPE EXPORTACAO [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n" +
           QByteArray(body).replace("Caracu mo\xE7o", "&x;"),
       "DTD"},
      {"undeclared entity", with("Caracu mo\xE7o", "&x;"), "não é um XML válido"},
      {"unknown table", with("Nome=\"SEXO\"", "Nome=\"USUARIOS\""), "não faz parte de um pacote"},
      {"table name with symbols", with("Nome=\"SEXO\"", "Nome=\"RDB$USERS\""), "nome de tabela inválido"},
      {"table of another kind", with("Nome=\"SEXO\"", "Nome=\"CENARIO\""), "não faz parte de um pacote"},
      {"field name with SQL", with("attrname=\"NOME_RACA\"", "attrname=\"NOME_RACA) VALUES (1); --\""),
       "nome de campo inválido"},
      {"undeclared field in a row", with("ID_SEXO=\"9\" DESCRICAO", "ID_SEXO=\"9\" SENHA=\"x\" DESCRICAO"),
       "não declarado SENHA"},
      {"key points nowhere", with("ID_RACA=\"70\" ID_CATEGORIA", "ID_RACA=\"71\" ID_CATEGORIA"),
       "campo ID_RACA (71) não corresponde a nenhum registro de RACA"},
      {"unknown kind", with("<TIPO>3</TIPO>", "<TIPO>1</TIPO>"), "tipo de exportação \"1\""},
      {"value of the wrong type", with("PESO_MATURIDADE=\"520.5\"", "PESO_MATURIDADE=\"muito\""), "não é do tipo fixed"},
      {"key given twice", with("</ROWDATA>\n    <RELACIONAMENTOS/>\n  </TABELA>\n</EXPORTACAO>",
                               "<ROW ID_LOTE=\"500\" IDENTIFICACAO_LOTE=\"outro\" ID_RACA=\"70\" ID_CATEGORIA=\"31\"/>"
                               "</ROWDATA>\n    <RELACIONAMENTOS/>\n  </TABELA>\n</EXPORTACAO>"),
       "dois registros com a chave 500"},
      {"wrong root", with("EXPORTACAO>", "IMPORTACAO>"), "EXPORTACAO"},
      {"unknown encoding", with("ISO8859-1", "EBCDIC-CP-US"), "codificação"},
      {"invalid UTF-8", with("ISO8859-1", "UTF-8"), "UTF-8 válido"},
  };
}

TEST(PackageReader, RefusesHostileAndBrokenFilesWithAReason) {
  for (const Hostile& h : HostileFiles()) {
    SCOPED_TRACE(h.name);
    try {
      // Every file must throw an Exception; reaching ADD_FAILURE means it was read.
      ReadPackage(h.bytes);
      ADD_FAILURE() << "read";
    } catch (const Exception& e) {
      EXPECT_NE(std::string(e.what()).find(h.reason), std::string::npos) << e.what();
    }
  }
}

TEST(PackageReader, RefusesAnOversizedFileBeforeReadingIt) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("grande.ost"));
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(100LL * 1024 * 1024));  // sparse: nothing to parse would be valid anyway
  file.close();
  try {
    // The file is larger than the 64 MB the message names, so it must be refused by size before
    // any parsing.
    ReadPackageFile(name);
    ADD_FAILURE() << "read";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("mais de 64 MB"), std::string::npos) << e.what();
  }
}

TEST(PackageReader, VersionsCompareByTheirDigits) {
  // The digits are joined in order: "2.0.1" gives 201, and any text around them is ignored.
  EXPECT_EQ(VersionNumber(QStringLiteral("2.0.1")), 201);
  EXPECT_EQ(VersionNumber(QStringLiteral(" v2.0.1 ")), 201);
  // Different digit orders give different numbers.
  EXPECT_NE(VersionNumber(QStringLiteral("2.0.1")), VersionNumber(QStringLiteral("2.1.0")));
  // Text without any digit gives -1.
  EXPECT_EQ(VersionNumber(QStringLiteral("sem número")), -1);
}

}  // namespace
}  // namespace ostrelina::testing
