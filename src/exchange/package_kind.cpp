/*
 * Builds, once per kind, the list of table definitions that a data package carries, in
 * parent-before-child order, and answers lookups on it. Small builders fill a
 * PackageTableDefinition. Independent tables get one verification field and a generator named
 * after the table. Dependent ones reuse their key fields as verification fields and have no
 * generator. Ref records which package table and key field a column points at. PackageTables
 * builds every kind's list on first use and keeps it in a function-local static, so the references
 * and pointers it hands out stay valid for the rest of the program. The remaining functions
 * translate between kinds, their TIPO codes, command-line words and captions.
 */
#include "exchange/package_kind.h"

#include <map>

namespace ostrelina {
namespace {

using Role = TableRole;

// A table with its own generated key. Its identity is the single verification field, and the
// generator name is derived from the table name, so LOTE gets GERADOR_LOTE. References default to
// none.
PackageTableDefinition Independent(const QString& name, const QStringList& ids, const QString& verification,
                                   std::vector<TableReference> references = {}) {
  return {name, Role::Independent, ids, {verification}, QStringLiteral("GERADOR_") + name, std::move(references)};
}

// A table keyed by other tables' keys. Its key fields double as its verification fields, and the
// generator stays empty because it has no key of its own to generate.
PackageTableDefinition Dependent(const QString& name, const QStringList& ids,
                                 std::vector<TableReference> references) {
  return {name, Role::Dependent, ids, ids, QString(), std::move(references)};
}

// An empty key field means the referenced key has the same name as the column, so Ref("ID_LOTE",
// "LOTE") points at LOTE.ID_LOTE. A differently named column such as ID_RACA_TOURO must pass
// ID_RACA explicitly.
TableReference Ref(const QString& column, const QString& table, const QString& keyField = {}) {
  return {column, table, keyField.isEmpty() ? column : keyField};
}

const TableReference kScenario = Ref(QStringLiteral("ID_CENARIO"), QStringLiteral("CENARIO"));
const TableReference kLot = Ref(QStringLiteral("ID_LOTE"), QStringLiteral("LOTE"));
const TableReference kCultivation = Ref(QStringLiteral("ID_CULTIVO"), QStringLiteral("CULTIVO"));
const TableReference kFeed = Ref(QStringLiteral("ID_ALIMENTO"), QStringLiteral("ALIMENTO"));
const TableReference kFarm = Ref(QStringLiteral("ID_FAZENDA"), QStringLiteral("FAZENDA"));

// A row per scenario keyed by ID_CENARIO alone. The scenario reference always comes first,
// followed by any extra references the caller adds.
PackageTableDefinition PerScenario(const QString& name, std::vector<TableReference> more = {}) {
  std::vector<TableReference> references{kScenario};
  references.insert(references.end(), more.begin(), more.end());
  return Dependent(name, {QStringLiteral("ID_CENARIO")}, std::move(references));
}

// Built by hand rather than through Independent because its role is Farm. It still names a
// generator and uses NOME_FAZENDA as its identity.
PackageTableDefinition Farm() {
  return {QStringLiteral("FAZENDA"), Role::Farm, {QStringLiteral("ID_FAZENDA")}, {QStringLiteral("NOME_FAZENDA")},
          QStringLiteral("GERADOR_FAZENDA"), {}};
}

PackageTableDefinition QuotationGroup() {
  return Independent(QStringLiteral("GRUPO_COTACAO"), {QStringLiteral("ID_GRUPO_COTACAO")},
                     QStringLiteral("NOME_GRUPO_COTACAO"));
}

// Independent supplies the generator and identity, and the role is then raised to Main. It refers
// to the farm and the quotation group, which both come earlier in a scenario package.
PackageTableDefinition ScenarioTable() {
  PackageTableDefinition t = Independent(QStringLiteral("CENARIO"), {QStringLiteral("ID_CENARIO")},
                                         QStringLiteral("NOME_CENARIO"),
                                         {kFarm, Ref(QStringLiteral("ID_GRUPO_COTACAO"), QStringLiteral("GRUPO_COTACAO"))});
  t.Role = Role::Main;
  return t;
}

PackageTableDefinition Sex() {
  return Independent(QStringLiteral("SEXO"), {QStringLiteral("ID_SEXO")}, QStringLiteral("DESCRICAO_SEXO"));
}
// Refers to SEXO, so every list that holds categories puts Sex() before Category().
PackageTableDefinition Category() {
  return Independent(QStringLiteral("CATEGORIA"), {QStringLiteral("ID_CATEGORIA")}, QStringLiteral("NOME_CATEGORIA"),
                     {Ref(QStringLiteral("ID_SEXO"), QStringLiteral("SEXO"))});
}
PackageTableDefinition Breed() {
  return Independent(QStringLiteral("RACA"), {QStringLiteral("ID_RACA")}, QStringLiteral("NOME_RACA"));
}
PackageTableDefinition Lot() {
  return Independent(QStringLiteral("LOTE"), {QStringLiteral("ID_LOTE")}, QStringLiteral("IDENTIFICACAO_LOTE"),
                     {Ref(QStringLiteral("ID_RACA"), QStringLiteral("RACA")),
                      Ref(QStringLiteral("ID_CATEGORIA"), QStringLiteral("CATEGORIA"))});
}
PackageTableDefinition Technology() {
  return Independent(QStringLiteral("TECNOLOGIA"), {QStringLiteral("ID_TECNOLOGIA")}, QStringLiteral("NOME_TECNOLOGIA"));
}
PackageTableDefinition FeedTable() {
  return Independent(QStringLiteral("ALIMENTO"), {QStringLiteral("ID_ALIMENTO")}, QStringLiteral("NOME_ALIMENTO"));
}
// The caller picks the role: Main in a diet package, where the diet is the package's main record,
// and Independent in a scenario package.
PackageTableDefinition DietTable(Role role) {
  PackageTableDefinition t =
      Independent(QStringLiteral("DIETA"), {QStringLiteral("ID_DIETA")}, QStringLiteral("NOME_DIETA"));
  t.Role = role;
  return t;
}
PackageTableDefinition Quotation() {
  return Independent(QStringLiteral("COTACAO"), {QStringLiteral("ID_COTACAO")}, QStringLiteral("NOME_COTACAO"));
}
PackageTableDefinition Price() {
  return Dependent(QStringLiteral("PRECO"), {QStringLiteral("ID_COTACAO"), QStringLiteral("DATA_COTACAO")},
                   {Ref(QStringLiteral("ID_COTACAO"), QStringLiteral("COTACAO"))});
}

// Technology sits between the animal performance rows and TECNOLOGIA_USADA, so the technologies
// come before the rows that use them.
std::vector<PackageTableDefinition> ScenarioLotTables() {
  return {
      Dependent(QStringLiteral("CENARIO_LOTE"), {QStringLiteral("ID_CENARIO"), QStringLiteral("ID_LOTE")},
                {kScenario, kLot}),
      Dependent(QStringLiteral("DESEMPENHO_ANIMAL"),
                {QStringLiteral("ID_CENARIO"), QStringLiteral("ID_LOTE"), QStringLiteral("DATA_DESEMPENHO")},
                {kScenario, kLot}),
      Technology(),
      Dependent(QStringLiteral("TECNOLOGIA_USADA"),
                {QStringLiteral("ID_TECNOLOGIA"), QStringLiteral("ID_CENARIO"), QStringLiteral("ID_LOTE")},
                {Ref(QStringLiteral("ID_TECNOLOGIA"), QStringLiteral("TECNOLOGIA")), kScenario, kLot}),
  };
}

// Lists the tables of a scenario package, or of a diet package when diet is true. The diet variant
// drops the farm, the land tables (SOLO, GLEBA, CULTIVO) and every table from MA_PASTEJO on, and
// makes DIETA its main record. CENARIO keeps its farm reference either way, but the diet list has
// no FAZENDA for it to point at. Each table follows every table it references.
std::vector<PackageTableDefinition> BuildScenario(bool diet) {
  std::vector<PackageTableDefinition> tables;
  if (!diet) tables.push_back(Farm());
  tables.push_back(QuotationGroup());
  tables.push_back(ScenarioTable());
  tables.push_back(PerScenario(QStringLiteral("CONFIG_SIMULACAO")));
  tables.push_back(PerScenario(QStringLiteral("CONFIG_CENARIO")));
  tables.push_back(PerScenario(QStringLiteral("EPOCA")));
  tables.push_back(Sex());
  tables.push_back(Category());
  tables.push_back(Breed());
  // After the breeds: the bull's breed is one of them.
  tables.push_back(PerScenario(QStringLiteral("CONFIG_REPRODUCAO"),
                               {Ref(QStringLiteral("ID_RACA_TOURO"), QStringLiteral("RACA"), QStringLiteral("ID_RACA"))}));
  // Keyed by scenario and ID_RESTRICAO_VARIAVEL, but only ID_CENARIO is declared as a reference to
  // a package table.
  tables.push_back(Dependent(QStringLiteral("RESTRICAO"), {QStringLiteral("ID_CENARIO"), QStringLiteral("ID_RESTRICAO_VARIAVEL")},
                             {kScenario}));
  tables.push_back(Lot());
  // The lot tables are appended in the order ScenarioLotTables gives, after LOTE, which they
  // reference.
  for (auto& t : ScenarioLotTables()) tables.push_back(std::move(t));
  tables.push_back(FeedTable());
  // DIETA comes after ALIMENTO and before INGREDIENTE, which refers to both.
  tables.push_back(DietTable(diet ? Role::Main : Role::Independent));
  tables.push_back(Dependent(QStringLiteral("INGREDIENTE"), {QStringLiteral("ID_DIETA"), QStringLiteral("ID_ALIMENTO")},
                             {Ref(QStringLiteral("ID_DIETA"), QStringLiteral("DIETA")), kFeed}));
  const QStringList period{QStringLiteral("ID_CENARIO"), QStringLiteral("ID_LOTE"), QStringLiteral("DATA_INICIO")};
  if (!diet) {
    // Land before the feeding periods: a grazing period names its pasture.
    tables.push_back(Independent(QStringLiteral("SOLO"), {QStringLiteral("ID_SOLO")}, QStringLiteral("NOME_SOLO")));
    // A paddock is identified within its farm, so both ID_GLEBA and ID_FAZENDA are identifier
    // fields. It refers to the farm and its soil, which is why SOLO comes just before.
    tables.push_back(Independent(QStringLiteral("GLEBA"), {QStringLiteral("ID_GLEBA"), QStringLiteral("ID_FAZENDA")},
                                 QStringLiteral("NOME_GLEBA"),
                                 {kFarm, Ref(QStringLiteral("ID_SOLO"), QStringLiteral("SOLO"))}));
    // A cultivation refers to the farm and to the paddock it grows on, so it follows GLEBA.
    tables.push_back(Independent(QStringLiteral("CULTIVO"), {QStringLiteral("ID_CULTIVO")}, QStringLiteral("NOME_CULTIVO"),
                                 {kFarm, Ref(QStringLiteral("ID_GLEBA"), QStringLiteral("GLEBA"))}));
  }
  // The feeding period rows share the key of scenario, lot and start date. MA_DIETA also points at
  // a diet, which is already in the list.
  tables.push_back(Dependent(QStringLiteral("MANEJO_ALIMENTAR"), period, {kScenario, kLot}));
  tables.push_back(Dependent(QStringLiteral("MA_DIETA"), period,
                             {kScenario, kLot, Ref(QStringLiteral("ID_DIETA"), QStringLiteral("DIETA"))}));
  if (diet) return tables;
  tables.push_back(Dependent(QStringLiteral("MA_PASTEJO"), period, {kScenario, kLot, kCultivation}));
  const QStringList crop{QStringLiteral("ID_CENARIO"), QStringLiteral("ID_CULTURA")};
  // The leaf, stem and dead-material columns each point at an ALIMENTO row under ID_ALIMENTO, so
  // each needs the explicit key field.
  tables.push_back(Dependent(QStringLiteral("FRACAO"), crop,
                             {kScenario, Ref(QStringLiteral("ID_FOLHA"), QStringLiteral("ALIMENTO"), QStringLiteral("ID_ALIMENTO")),
                              Ref(QStringLiteral("ID_COLMO"), QStringLiteral("ALIMENTO"), QStringLiteral("ID_ALIMENTO")),
                              Ref(QStringLiteral("ID_MATERIAL_MORTO"), QStringLiteral("ALIMENTO"), QStringLiteral("ID_ALIMENTO"))}));
  tables.push_back(Dependent(QStringLiteral("FORRAGEM"), crop,
                             {kScenario, Ref(QStringLiteral("ID_PLANTA_SECA"), QStringLiteral("ALIMENTO"), QStringLiteral("ID_ALIMENTO")),
                              Ref(QStringLiteral("ID_PLANTA_AGUA"), QStringLiteral("ALIMENTO"), QStringLiteral("ID_ALIMENTO"))}));
  const QStringList pasture{QStringLiteral("ID_CENARIO"), QStringLiteral("ID_CULTIVO")};
  for (const char* name : {"CENARIO_CULTIVO", "CONFIG_LAVOURA", "PASTAGEM"}) {
    tables.push_back(Dependent(QString::fromLatin1(name), pasture, {kScenario, kCultivation}));
  }
  tables.push_back(Dependent(QStringLiteral("CONFIG_AC_FORRAGEM"),
                             {QStringLiteral("ID_CENARIO"), QStringLiteral("ID_CULTIVO"), QStringLiteral("DATA_CONF")},
                             {kScenario, kCultivation}));
  // The quotations before the group's categories that name them.
  tables.push_back(Quotation());
  tables.push_back(Price());
  // Comes last because it refers to the quotation group, a category and a quotation, all placed
  // earlier.
  tables.push_back(Dependent(QStringLiteral("GRUPO_CATEGORIA"),
                             {QStringLiteral("ID_GRUPO_COTACAO"), QStringLiteral("ID_CATEGORIA")},
                             {Ref(QStringLiteral("ID_GRUPO_COTACAO"), QStringLiteral("GRUPO_COTACAO")),
                              Ref(QStringLiteral("ID_CATEGORIA"), QStringLiteral("CATEGORIA")),
                              Ref(QStringLiteral("ID_COTACAO"), QStringLiteral("COTACAO"))}));
  return tables;
}

// Maps each kind to a freshly built list. A value outside the enumerators falls through to an
// empty list.
std::vector<PackageTableDefinition> BuildTables(PackageKind kind) {
  switch (kind) {
    case PackageKind::Scenario: return BuildScenario(false);
    case PackageKind::Diet: return BuildScenario(true);
    // Parents come first: breeds and sexes, then categories that refer to sexes, then lots that
    // refer to breeds and categories.
    case PackageKind::Lot: return {Breed(), Sex(), Category(), Lot()};
    case PackageKind::Technology: return {Technology()};
    case PackageKind::Quotation: return {Quotation(), Price()};
    case PackageKind::Feed: return {FeedTable()};
    case PackageKind::Station:
      return {Independent(QStringLiteral("ESTACAO"), {QStringLiteral("ID_ESTACAO")}, QStringLiteral("NOME_ESTACAO")),
              Dependent(QStringLiteral("CLIMA"), {QStringLiteral("ID_ESTACAO"), QStringLiteral("DATA_CLIMA")},
                        {Ref(QStringLiteral("ID_ESTACAO"), QStringLiteral("ESTACAO"))})};
  }
  return {};
}

}  // namespace

// Matches against the listed kinds only, so 1, the farm code, and any other unlisted number give
// nothing.
std::optional<PackageKind> PackageKindFromCode(int code) {
  for (PackageKind kind : AllPackageKinds()) {
    if (static_cast<int>(kind) == code) return kind;
  }
  return std::nullopt;
}

// This order is the iteration order for PackageKindFromCode, PackageKindFromWord and the table
// cache.
const std::vector<PackageKind>& AllPackageKinds() {
  static const std::vector<PackageKind> kinds{PackageKind::Scenario,  PackageKind::Diet,      PackageKind::Lot,
                                              PackageKind::Technology, PackageKind::Quotation, PackageKind::Feed,
                                              PackageKind::Station};
  return kinds;
}

QString PackageKindCaption(PackageKind kind) {
  switch (kind) {
    case PackageKind::Scenario: return QStringLiteral("Cenário");
    case PackageKind::Diet: return QStringLiteral("Dieta");
    case PackageKind::Lot: return QStringLiteral("Lote");
    case PackageKind::Technology: return QStringLiteral("Tecnologia");
    case PackageKind::Quotation: return QStringLiteral("Cotação");
    case PackageKind::Feed: return QStringLiteral("Alimento");
    case PackageKind::Station: return QStringLiteral("Dados Climáticos");
  }
  return {};
}

QString PackageKindWord(PackageKind kind) {
  switch (kind) {
    case PackageKind::Scenario: return QStringLiteral("scenario");
    case PackageKind::Diet: return QStringLiteral("diet");
    case PackageKind::Lot: return QStringLiteral("lot");
    case PackageKind::Technology: return QStringLiteral("technology");
    case PackageKind::Quotation: return QStringLiteral("quotation");
    case PackageKind::Feed: return QStringLiteral("feed");
    case PackageKind::Station: return QStringLiteral("station");
  }
  return {};
}

// Uses exact, case-sensitive comparison, so "Lot" does not match.
std::optional<PackageKind> PackageKindFromWord(const QString& word) {
  for (PackageKind kind : AllPackageKinds()) {
    if (PackageKindWord(kind) == word) return kind;
  }
  return std::nullopt;
}

const std::vector<PackageTableDefinition>& PackageTables(PackageKind kind) {
  // Built once, on the first call, for every kind in AllPackageKinds; the language guarantees a
  // local static is initialised only once.
  static const std::map<PackageKind, std::vector<PackageTableDefinition>> all = [] {
    std::map<PackageKind, std::vector<PackageTableDefinition>> m;
    for (PackageKind k : AllPackageKinds()) m[k] = BuildTables(k);
    return m;
  }();
  // at() throws std::out_of_range for a kind not built above, such as one cast from code 1.
  return all.at(kind);
}

// Searches linearly by exact table name. The returned pointer points into the static cache, which
// is never modified after it is built.
const PackageTableDefinition* FindPackageTable(PackageKind kind, const QString& table) {
  for (const auto& t : PackageTables(kind)) {
    if (t.Name == table) return &t;
  }
  return nullptr;
}

// Only lot, quotation and station packages write relationships; every other kind gets the shared
// empty list.
const std::vector<PackageRelationshipDefinition>& PackageRelationships(PackageKind kind) {
  static const std::vector<PackageRelationshipDefinition> none;
  static const std::vector<PackageRelationshipDefinition> lots{
      {QStringLiteral("SEXO"), QStringLiteral("CATEGORIA"), QStringLiteral("ID_SEXO")},
      {QStringLiteral("CATEGORIA"), QStringLiteral("LOTE"), QStringLiteral("ID_CATEGORIA")},
      {QStringLiteral("RACA"), QStringLiteral("LOTE"), QStringLiteral("ID_RACA")}};
  static const std::vector<PackageRelationshipDefinition> quotations{
      {QStringLiteral("COTACAO"), QStringLiteral("PRECO"), QStringLiteral("ID_COTACAO")}};
  static const std::vector<PackageRelationshipDefinition> stations{
      {QStringLiteral("ESTACAO"), QStringLiteral("CLIMA"), QStringLiteral("ID_ESTACAO")}};
  switch (kind) {
    case PackageKind::Lot: return lots;
    case PackageKind::Quotation: return quotations;
    case PackageKind::Station: return stations;
    default: return none;
  }
}

// Tables without a caption, such as PRECO, come back under their own name.
QString PackageTableCaption(const QString& table) {
  static const std::map<QString, QString> captions{
      {QStringLiteral("CENARIO"), QStringLiteral("Cenário")},   {QStringLiteral("LOTE"), QStringLiteral("Lote")},
      {QStringLiteral("DIETA"), QStringLiteral("Dieta")},       {QStringLiteral("ALIMENTO"), QStringLiteral("Alimento")},
      {QStringLiteral("SEXO"), QStringLiteral("Sexo")},         {QStringLiteral("CATEGORIA"), QStringLiteral("Categoria")},
      {QStringLiteral("RACA"), QStringLiteral("Raça")},         {QStringLiteral("TECNOLOGIA"), QStringLiteral("Tecnologia")},
      {QStringLiteral("CULTIVO"), QStringLiteral("Cultivo")},   {QStringLiteral("SOLO"), QStringLiteral("Solo")},
      {QStringLiteral("GLEBA"), QStringLiteral("Gleba")},       {QStringLiteral("GRUPO_COTACAO"), QStringLiteral("Grupo de Cotação")},
      {QStringLiteral("COTACAO"), QStringLiteral("Cotação")},   {QStringLiteral("ESTACAO"), QStringLiteral("Estação")},
      {QStringLiteral("FAZENDA"), QStringLiteral("Fazenda")}};
  const auto found = captions.find(table);
  return found == captions.end() ? table : found->second;
}

}  // namespace ostrelina
