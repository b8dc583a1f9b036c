#include "models/variable_catalogue.h"

#include <iterator>

namespace ostrelina {

namespace {

// The rows, from the catalogue's lines (see variable_catalogue.def).
constexpr VariableRecord kCatalogue[] = {
#define OSTRELINA_CATALOGUE_ROW(id, row, name, print, unit, initial, order, group) \
  {id, name, print, unit, initial, order, group},
#include "models/variable_catalogue.def"
#undef OSTRELINA_CATALOGUE_ROW
};

static_assert(std::size(kCatalogue) == vr::kRowCount,
              "every catalogue row needs its vr::Row name and vice versa");
static_assert(vr::TAF_7200 + 1 == vr::kRowCount);

}  // namespace

const char* VariableGroupCaption(std::uint8_t varType) {
  switch (static_cast<VariableGroup>(varType)) {
    case VariableGroup::Geral: return "Geral";
    case VariableGroup::Animal: return "Animal";
    case VariableGroup::Economia: return "Economia";
    case VariableGroup::Pastagem: return "Pastagem";
    case VariableGroup::Nutricao: return "Nutrição";
    case VariableGroup::Confinamento: return "Confinamento";
  }
  return "";
}

std::span<const VariableRecord> VariableCatalogue() { return kCatalogue; }

const VariableRecord& CatalogueRow(vr::Row row) { return kCatalogue[row]; }

std::optional<std::size_t> FindFirstRowById(int id) {
  for (std::size_t i = 0; i < std::size(kCatalogue); ++i) {
    if (kCatalogue[i].Id == id) return i;
  }
  return std::nullopt;
}

}  // namespace ostrelina
