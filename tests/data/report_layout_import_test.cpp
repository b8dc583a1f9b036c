// Importing the report layouts delivered as "Modelo.xml" next to the
// program into MODELO, on real embedded Firebird files.

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "data/database_update.h"
#include "data/database_error.h"
#include "data/database_startup.h"
#include "database_fixture.h"

namespace ostrelina::testing {
namespace {

// A data packet as client datasets save it: the binary layouts are base64
// ("grade nova", "relatorio novo", "filtro novo", "grade 9"); a missing
// attribute is a null value.
constexpr const char* kPacote = R"(<?xml version="1.0" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS>
<FIELD attrname="ID_FORMULARIO" fieldtype="i4" required="true"/>
<FIELD attrname="ID_MODELO" fieldtype="i4" required="true"/>
<FIELD attrname="NOME_MODELO" fieldtype="string" WIDTH="80"/>
<FIELD attrname="CONFIG_RELATORIO" fieldtype="bin.hex" SUBTYPE="Binary"/>
<FIELD attrname="CONFIG_FILTRO" fieldtype="bin.hex" SUBTYPE="Binary"/>
<FIELD attrname="CONFIG_GRID" fieldtype="bin.hex" SUBTYPE="Binary"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
<ROW ID_FORMULARIO="3" ID_MODELO="10" NOME_MODELO="Resumo &amp; custos" CONFIG_RELATORIO="cmVsYXRvcmlvIG5vdm8=" CONFIG_GRID="Z3JhZGUgbm92YQ=="/>
<ROW ID_FORMULARIO="4" ID_MODELO="11" NOME_MODELO="Desempenho d'água" CONFIG_FILTRO="ZmlsdHJvIG5vdm8="/>
<ROW ID_FORMULARIO="4" ID_MODELO="11" NOME_MODELO="Desempenho final" CONFIG_GRID="Z3JhZGUgOQ=="/>
</ROWDATA></DATAPACKET>
)";

class ReportLayoutImport : public SeededDatabase {
protected:
  void SetUp() override {
    SeededDatabase::SetUp();
    ASSERT_TRUE(QDir().mkpath(ProgramFolder()));
    ASSERT_FALSE(PrepararBanco(*module_, ProgramFolder()).ModelosImportados);
    // The forms the layouts belong to (form 1, the results analysis, comes
    // with a new database), and a layout already in the database, of form
    // 1, with every column set.
    for (int form : {3, 4, 5}) {
      module_->ExecutarComando("INSERT INTO FORMULARIO (ID_FORMULARIO, NOME_FORM) VALUES (?, ?)",
                               {form, QStringLiteral("Formulário %1").arg(form)});
    }
    module_->ExecutarComando("INSERT INTO MODELO VALUES (1, 10, 'Antigo', ?, ?, ?)",
                             {QByteArray("relatorio velho"), QByteArray("filtro velho"), QByteArray("grade velha")});
  }

  QString ProgramFolder() const { return Path("programa"); }
  QString LayoutFile() const { return QDir(ProgramFolder()).filePath("Modelo.xml"); }
  void WriteLayoutFile(const QByteArray& content) {
    QFile file(LayoutFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  // Every MODELO row as "form/layout/name/report/filter/grid", nulls as "-",
  // leaving out the analysis layouts a new database is shipped with (1 to 8).
  QStringList Layouts() {
    QSqlQuery query(module_->Conexao());
    QStringList rows;
    if (!query.exec("SELECT * FROM MODELO WHERE ID_MODELO > 8 ORDER BY ID_FORMULARIO, ID_MODELO"))
      return {query.lastError().text()};
    while (query.next()) {
      QStringList columns;
      for (int i = 0; i < 6; ++i) columns << (query.isNull(i) ? QStringLiteral("-") : query.value(i).toString());
      rows << columns.join('/');
    }
    return rows;
  }

};

TEST_F(ReportLayoutImport, EditsByLayoutKeyAppendsTheRestAndDeletesTheFile) {
  WriteLayoutFile(kPacote);
  EXPECT_TRUE(DatabaseUpdate(*module_).AtualizarModelo(ProgramFolder()));
  EXPECT_EQ(Layouts(), QStringList({
                           // Found by ID_MODELO 10: keeps its form 1; name, report and grid from the
                           // file; the file has no filter, so the old one stays.
                           "1/10/Resumo & custos/relatorio novo/filtro velho/grade nova",
                           // Appended with the file's form, then edited by the file's next row: the
                           // grid is set, the null grid of the first row did not clear the filter.
                           "4/11/Desempenho final/-/filtro novo/grade 9",
                       }));
  EXPECT_FALSE(QFile::exists(LayoutFile())) << "imported once";
  EXPECT_FALSE(DatabaseUpdate(*module_).AtualizarModelo(ProgramFolder()));
}

TEST_F(ReportLayoutImport, GridMissingFromTheFileIsCleared) {
  WriteLayoutFile(R"(<DATAPACKET Version="2.0"><METADATA><FIELDS>
<FIELD attrname="CONFIG_GRID" fieldtype="bin.hex"/></FIELDS></METADATA>
<ROWDATA><ROW ID_FORMULARIO="1" ID_MODELO="10" NOME_MODELO="Sem grade"/></ROWDATA></DATAPACKET>)");
  EXPECT_TRUE(DatabaseUpdate(*module_).AtualizarModelo(ProgramFolder()));
  EXPECT_EQ(Layouts(), QStringList({"1/10/Sem grade/relatorio velho/filtro velho/-"}));
}

TEST_F(ReportLayoutImport, BadFileSavesNothingAndIsKept) {
  struct Case { const char* why; const char* content; };
  const Case cases[] = {
      {"not well-formed", "<DATAPACKET><ROWDATA><ROW ID_FORMULARIO=\"5\" ID_MODELO=\"50\" NOME_MODELO=\"x\"/>"},
      {"row without its key", "<DATAPACKET><ROWDATA><ROW ID_FORMULARIO=\"5\" ID_MODELO=\"50\" NOME_MODELO=\"a\"/>"
                              "<ROW ID_FORMULARIO=\"5\" NOME_MODELO=\"b\"/></ROWDATA></DATAPACKET>"},
      {"row without its name", "<DATAPACKET><ROWDATA><ROW ID_FORMULARIO=\"5\" ID_MODELO=\"51\"/></ROWDATA></DATAPACKET>"},
      // Form 99 does not exist: the database refuses the second row after
      // the first was written in the same transaction.
      {"row refused by the database", "<DATAPACKET><ROWDATA><ROW ID_FORMULARIO=\"5\" ID_MODELO=\"50\" NOME_MODELO=\"a\"/>"
                                      "<ROW ID_FORMULARIO=\"99\" ID_MODELO=\"52\" NOME_MODELO=\"b\"/></ROWDATA></DATAPACKET>"},
  };
  const QStringList before = Layouts();
  for (const Case& c : cases) {
    WriteLayoutFile(c.content);
    EXPECT_THROW(DatabaseUpdate(*module_).AtualizarModelo(ProgramFolder()), EDatabaseError) << c.why;
    EXPECT_EQ(Layouts(), before) << c.why;
    EXPECT_TRUE(QFile::exists(LayoutFile())) << c.why;
  }
}

TEST_F(ReportLayoutImport, StartUpImportsTheFileNextToTheProgram) {
  WriteLayoutFile(kPacote);
  module_.reset();
  module_ = NewModule();
  EXPECT_TRUE(PrepararBanco(*module_, ProgramFolder()).ModelosImportados);
  EXPECT_EQ(Layouts().size(), 2);
  EXPECT_FALSE(QFile::exists(LayoutFile()));
}

}  // namespace
}  // namespace ostrelina::testing
