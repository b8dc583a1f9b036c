/*
 * Builds the window of each library registry and runs it in one of three ways: modal browsing,
 * creating one record, or editing one record. Lots, technologies and clients are described as data
 * (`SimpleRegistry`: table, key, generator, fields, listing select, unique column) and shown by
 * the generic `SimpleRegistryWindow`; the other registries have windows of their own. Each of the
 * three entry points gets a fresh window from `MakeLibraryRegistry`, runs it modally and destroys
 * it on return, so nothing carries over from one call to the next.
 */
#include "app/library/library_registries.h"

#include <QAbstractItemModel>
#include <QAction>

#include "ui/forms/registry_data.h"

#include "app/library/farm_registry_window.h"
#include "app/library/feed_registry_window.h"
#include "app/library/quotation_group_registry_window.h"
#include "app/library/quotation_registry_window.h"
#include "app/library/simple_registry_window.h"
#include "app/library/station_registry_window.h"

namespace ostrelina {

// The listing joins the breed and category names beside their keys, and each Choice field ends
// with the name of that joined column. The LEFT JOINs keep a lot listed even when its breed or
// category is empty.
SimpleRegistry LotRegistry() {
  using Kind = RegistryField::Kind;
  SimpleRegistry lots;
  lots.title = QStringLiteral("Lotes");
  lots.table = QStringLiteral("LOTE");
  lots.key = QStringLiteral("ID_LOTE");
  lots.generator = QStringLiteral("GERADOR_LOTE");
  lots.fields = {
      {QStringLiteral("IDENTIFICACAO_LOTE"), QStringLiteral("Nome do Lote"), Kind::Text, true, 80},
      {QStringLiteral("ID_RACA"), QStringLiteral("Raça"), Kind::Choice, true, 0, 0, 0, 0,
       QStringLiteral("SELECT ID_RACA, NOME_RACA FROM RACA ORDER BY NOME_RACA"), QStringLiteral("NOME_RACA")},
      {QStringLiteral("ID_CATEGORIA"), QStringLiteral("Categoria"), Kind::Choice, true, 0, 0, 0, 0,
       QStringLiteral("SELECT ID_CATEGORIA, NOME_CATEGORIA FROM CATEGORIA ORDER BY NOME_CATEGORIA"),
       QStringLiteral("NOME_CATEGORIA")}};
  lots.select = QStringLiteral(
      "SELECT L.ID_LOTE, L.IDENTIFICACAO_LOTE, L.ID_RACA, R.NOME_RACA, L.ID_CATEGORIA, C.NOME_CATEGORIA FROM LOTE L "
      "LEFT JOIN RACA R ON R.ID_RACA = L.ID_RACA LEFT JOIN CATEGORIA C ON C.ID_CATEGORIA = L.ID_CATEGORIA "
      "ORDER BY L.IDENTIFICACAO_LOTE");
  // A new or changed lot whose name is already taken is refused with `duplicate_message`.
  lots.unique_column = QStringLiteral("IDENTIFICACAO_LOTE");
  lots.duplicate_message = QStringLiteral("Já existe um lote cadastrado com o nome informado.");
  return lots;
}

SimpleRegistry TechnologyRegistry() {
  using Kind = RegistryField::Kind;
  SimpleRegistry technologies;
  technologies.title = QStringLiteral("Tecnologias");
  technologies.table = QStringLiteral("TECNOLOGIA");
  technologies.key = QStringLiteral("ID_TECNOLOGIA");
  technologies.generator = QStringLiteral("GERADOR_TECNOLOGIA");
  technologies.fields = {{QStringLiteral("NOME_TECNOLOGIA"), QStringLiteral("Nome da tecnologia"), Kind::Text, true, 80}};
  // Percentages of the animal model's own value: 100 changes nothing.
  const struct {
    const char* column;
    const char* label;
    int decimals;
  } factors[] = {{"FATOR_MANTENCA", "Fator Mantença (%)", 3},
                 {"FATOR_IMS", "Fator IMS (%)", 3},
                 {"FATOR_GANHO_MAGRO", "Fator Ganho Magro (%)", 1},
                 {"FATOR_PESO_ADULTO", "Fator Peso Adulto (%)", 1},
                 {"FATOR_EFICIENCIA_RUMINAL", "Fator Eficiência Ruminal (%)", 1}};
  // Each factor becomes a required Number field with its own decimals, and it defaults to 100, so
  // a new technology starts out changing nothing in the animal model.
  for (const auto& f : factors) {
    technologies.fields.append({QString::fromLatin1(f.column), QString::fromUtf8(f.label), Kind::Number, true, 0,
                                f.decimals, 1, 1000});
    technologies.defaults.insert(QString::fromLatin1(f.column), 100.0);
  }
  technologies.select = QStringLiteral(
      "SELECT ID_TECNOLOGIA, NOME_TECNOLOGIA, FATOR_MANTENCA, FATOR_IMS, FATOR_GANHO_MAGRO, FATOR_PESO_ADULTO, "
      "FATOR_EFICIENCIA_RUMINAL FROM TECNOLOGIA ORDER BY NOME_TECNOLOGIA");
  technologies.unique_column = QStringLiteral("NOME_TECNOLOGIA");
  technologies.duplicate_message = QStringLiteral("Já existe uma tecnologia cadastrada com o nome informado.");
  return technologies;
}

SimpleRegistry ClientRegistry() {
  using Kind = RegistryField::Kind;
  SimpleRegistry clients;
  clients.title = QStringLiteral("Clientes");
  clients.table = QStringLiteral("CLIENTE");
  clients.key = QStringLiteral("ID_CLIENTE");
  clients.generator = QStringLiteral("GERADOR_CLIENTE");
  // The city is built as municipality, " - " and state both in the choice's query and in the
  // listing (under the alias CIDADE), so the list and the combo show the same text.
  clients.fields = {
      {QStringLiteral("NOME_CLIENTE"), QStringLiteral("Nome"), Kind::Text, true, 80},
      {QStringLiteral("NOME_PRODUTOR"), QStringLiteral("Produtor"), Kind::Text, false, 100},
      {QStringLiteral("ID_MUNICIPIO"), QStringLiteral("Cidade"), Kind::Choice, false, 0, 0, 0, 0,
       QStringLiteral("SELECT ID_MUNICIPIO, MUNICIPIO || ' - ' || SIGLA_ESTADO FROM MUNICIPIO ORDER BY MUNICIPIO, "
                      "SIGLA_ESTADO"),
       QStringLiteral("CIDADE")}};
  clients.select = QStringLiteral(
      "SELECT C.ID_CLIENTE, C.NOME_CLIENTE, C.NOME_PRODUTOR, C.ID_MUNICIPIO, M.MUNICIPIO || ' - ' || M.SIGLA_ESTADO "
      "AS CIDADE FROM CLIENTE C LEFT JOIN MUNICIPIO M ON M.ID_MUNICIPIO = C.ID_MUNICIPIO ORDER BY C.NOME_CLIENTE");
  // Scenarios name their client: two of one name could not be told apart.
  clients.unique_column = QStringLiteral("NOME_CLIENTE");
  clients.duplicate_message = QStringLiteral("Já existe um cliente cadastrado com o nome informado.");
  return clients;
}

// Only the farm window receives `activeFarm`. Null comes back only for a value outside the listed
// registries.
std::unique_ptr<StandardWindow> MakeLibraryRegistry(LibraryRegistry registry, Connection& conexao,
                                                ActiveFarm* activeFarm, QWidget* parent) {
  switch (registry) {
    case LibraryRegistry::Farm:
      return std::make_unique<FarmRegistryWindow>(conexao, activeFarm, parent);
    case LibraryRegistry::Station:
      return std::make_unique<StationRegistryWindow>(conexao, parent);
    case LibraryRegistry::Lot:
      return std::make_unique<SimpleRegistryWindow>(conexao, LotRegistry(), parent);
    case LibraryRegistry::Technology:
      return std::make_unique<SimpleRegistryWindow>(conexao, TechnologyRegistry(), parent);
    case LibraryRegistry::Client:
      return std::make_unique<SimpleRegistryWindow>(conexao, ClientRegistry(), parent);
    case LibraryRegistry::PriceSeries:
      return std::make_unique<QuotationRegistryWindow>(conexao, parent);
    case LibraryRegistry::Feed:
      return std::make_unique<FeedRegistryWindow>(conexao, parent);
    case LibraryRegistry::QuotationGroup:
      return std::make_unique<QuotationGroupRegistryWindow>(conexao, parent);
  }
  return nullptr;
}

void OpenLibraryRegistry(LibraryRegistry registry, Connection& conexao, ActiveFarm* activeFarm,
                         QWidget* parent) {
  // `exec` blocks until the person closes the window, and the window is destroyed when this
  // function returns.
  const std::unique_ptr<StandardWindow> window = MakeLibraryRegistry(registry, conexao, activeFarm, parent);
  window->exec();
}

int CreateLibraryRecord(LibraryRegistry registry, Connection& conexao, ActiveFarm* activeFarm,
                        QWidget* parent) {
  const std::unique_ptr<StandardWindow> window = MakeLibraryRegistry(registry, conexao, activeFarm, parent);
  // The key, or -1, comes straight from `AbrirCadastroParaNovoRegistro`.
  return AbrirCadastroParaNovoRegistro(*window);
}

bool EditLibraryRecord(LibraryRegistry registry, Connection& conexao, ActiveFarm* activeFarm, const QVariant& key,
                       QWidget* parent) {
  const std::unique_ptr<StandardWindow> window = MakeLibraryRegistry(registry, conexao, activeFarm, parent);
  RegistryData* records = window->Dados();
  if (!records) return false;
  // Keys are compared as text, so an integer key 7 matches a stored "7". The loop stops at the
  // first match.
  int row = -1;
  for (int r = 0; r < records->QuantidadeRegistros() && row < 0; ++r)
    if (records->Modelo()->index(r, records->ColunaChave()).data(Qt::EditRole).toString() == key.toString()) row = r;
  if (row < 0) return false;
  // The row must be current before `Alterar`, so that editing starts on this record. If `Alterar`
  // does not enter editing, the window is never shown.
  records->SetRegistroAtual(row);
  window->Alterar();
  if (!records->EmEdicao()) return false;
  // The edit settled (saved, or cancelled) ends the window.
  bool saved = false;
  // Qt runs slots in the order they were connected, so this one runs after any save handler the
  // window connected when it was built. A record that is still in editing means the save did not
  // go through, and the window stays open so the person can correct it.
  QObject::connect(window->SaveRecordAction(), &QAction::triggered, window.get(), [&saved, records, w = window.get()] {
    if (records->EmEdicao()) return;
    saved = true;
    w->close();
  });
  // Cancelling closes at once and leaves `saved` false.
  QObject::connect(window->CancelRecordAction(), &QAction::triggered, window.get(), [w = window.get()] { w->close(); });
  // The lambdas hold `saved` by reference. That is sound because they only fire during `exec`, and
  // they are disconnected when the window (their context object) is destroyed at the end of this
  // function.
  window->exec();
  return saved;
}

}  // namespace ostrelina
