/*
 * Holds the recorded series of a simulation. A VariableVector keeps the samples of one variable,
 * either one it is bound to or one it owns. A DataStore keeps vectors in the order added, and each
 * Update appends one sample to every vector. DynDataStore adds a time vector fed from the clock
 * and kept outside the list, which it uses for time lookups and the time column of its output.
 * ImportColumns builds new vectors from a comma-separated file: names on the first line, units on
 * the second, values after that.
 */
#include "kernel/data_store.h"

#include <algorithm>
#include <stdexcept>

#include "common/number_format.h"
#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "kernel/sim_object.h"
#include "kernel/text_file.h"

namespace ostrelina {
namespace {

// Resolves the index conventions shared by the range statistics: an end of 0
// means the last value, and the end never passes the last value.
int ResolveEnd(int endIdx, int count) {
  // With ten values, an end of 0 or of 15 both resolve to 9.
  if (endIdx == 0) endIdx = count - 1;
  return std::min(endIdx, count - 1);
}

// Fields of a comma-separated line; a field only counts when a comma
// follows it, so text after the last comma is ignored.
std::vector<std::string> CommaFields(const std::string& line) {
  // "a,b,c" gives {"a","b"}, while "a,b,c," gives all three, so an imported line needs a trailing
  // comma to keep its last column.
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', start)) {
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  return fields;
}

std::string BaseName(const std::string& fileName) {
  const auto slash = fileName.find_last_of("/\\");
  std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  // The name is cut at its first dot: "dir/run.1.csv" gives "run".
  return base.substr(0, base.find('.'));
}

void SaveText(const std::string& fileName, const std::string& text) {
  try {
    WriteTextFile(fileName, text);
  } catch (const std::exception& e) {
    // Any failure to write is rethrown as Exception with the underlying reason appended.
    throw Exception(std::string("Arquivo não pode ser gravado\n\r") + e.what());
  }
}

}  // namespace

VariableVector::VariableVector(DataStore* dataStore, SimObject* simObject,
                                 ExternalVariable* modelVariable)
    : sim_object_(simObject), model_variable_(modelVariable), data_store_(dataStore) {
  // A vector bound to another's variable samples it on each Update, with save and chart flags left
  // at their defaults until the store sets them.
  Reserve(kInitialCapacity);
}

VariableVector::VariableVector(DataStore* dataStore, std::string name, std::string unit,
                                 Extended* varAddress)
    : owned_variable_(std::make_unique<ModelVariable>(std::move(name), std::move(unit), varAddress)),
      model_variable_(owned_variable_.get()),
      data_store_(dataStore),
      chart_show_(false),
      save_(false),
      samples_value_(varAddress != nullptr) {
  // A vector that owns its variable is neither saved nor charted. It samples only when given an
  // address; otherwise its values are filled with AddNextValue.
  Reserve(kInitialCapacity);
}

void VariableVector::Update() {
  try {
    // Both this refusal and any failure inside GetValue reach the caller as the same Exception
    // naming the vector.
    if (!samples_value_) throw std::logic_error("série preenchida à mão");
    values_.push_back(model_variable_->GetValue());
  } catch (const std::exception&) {
    throw Exception("Erro gravando dados no vetor da variável " + Name());
  }
}

double VariableVector::Accumulated(int startIdx, int endIdx) const {
  endIdx = ResolveEnd(endIdx, Count());
  double sum = 0;
  // A negative start is raised to 0 and missing values are skipped: for {2, missing, 4},
  // Accumulated(0, 0) sums indices 0 to 2 and gives 6.
  for (int i = std::max(startIdx, 0); i <= endIdx; ++i) {
    const double v = values_[static_cast<std::size_t>(i)];
    if (v != kMissingValue) sum += v;
  }
  return sum;
}

int VariableVector::CountValid() const { return CountValid(0, Count() - 1); }

int VariableVector::CountValid(int startIdx, int endIdx) const {
  endIdx = ResolveEnd(endIdx, Count());
  int n = 0;
  for (int i = std::max(startIdx, 0); i <= endIdx; ++i) {
    if (values_[static_cast<std::size_t>(i)] != kMissingValue) ++n;
  }
  return n;
}

double VariableVector::Average() const {
  const int valid = CountValid();
  // With no valid values the whole-series average is -1; for {2, missing, 4} it is 6 / 2 = 3.
  return valid == 0 ? -1 : Accumulated(0, Count() - 1) / valid;
}

double VariableVector::Average(int startIdx, int endIdx) const {
  const int valid = CountValid(startIdx, endIdx);
  // With no valid values in the range this average is 0.
  return valid == 0 ? 0 : Accumulated(startIdx, endIdx) / valid;
}

double VariableVector::AverageByTime(double startTime, double endTime) const {
  // Only a DynDataStore has times to turn into indices; both ends are taken without rounding up.
  const auto* store = dynamic_cast<const DynDataStore*>(data_store_);
  if (!store) {
    throw Exception("Erro: Tentando calcular média de um período em uma datastore estática");
  }
  return Average(store->GetTimeIdx(startTime, false), store->GetTimeIdx(endTime, false));
}

std::vector<std::string> VariableVector::Strings() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(Count()) + 1);
  lines.push_back(Name());
  // The name comes first, then one line per value in the current number format.
  for (int i = 0; i < Count(); ++i) lines.push_back(NumberFormat::Current().General(ValueAt(i)));
  return lines;
}

std::string VariableVector::PrintName() const {
  const auto* output = dynamic_cast<const OutputVariable*>(model_variable_);
  // Empty when the variable is not an OutputVariable.
  return output ? output->PrintName() : std::string();
}

PeriodResult::PeriodResult(const VariableRecord& record) : OutputVariable(record) {
  values_.reserve(VariableVector::kInitialCapacity);
}

int DataStore::Add(SimObject* simObject, ExternalVariable* variable, bool save, bool chartShow) {
  auto vector = std::make_unique<VariableVector>(this, simObject, variable);
  // The flags are set on the vector before the store takes ownership of it.
  vector->SetSave(save);
  vector->SetChartShow(chartShow);
  return AddVector(std::move(vector));
}

int DataStore::AddVector(std::unique_ptr<VariableVector> vector) {
  vectors_.push_back(std::move(vector));
  return Count() - 1;
}

void DataStore::AddAllOutputs(SimObject& simObject) {
  for (int i = 0; i < simObject.OutputCount(); ++i) {
    // Every output of the object is recorded, saved and charted.
    Add(&simObject, &simObject.OutputVar(i), true, true);
  }
}

// Record counts come from the first vector; an empty store has none.
int DataStore::RecordCount() const { return vectors_.empty() ? 0 : vectors_.front()->Count(); }

void DataStore::ResetDS() {
  for (auto& v : vectors_) v->Reset();
}

void DataStore::Update() {
  for (auto& v : vectors_) v->Update();
}

void DataStore::ReserveRecords(int records) {
  for (auto& v : vectors_) v->Reserve(records);
}

void DataStore::SaveToFile(const std::string& fileName) const {
  // Same layout as a clock-bound store, without the time column.
  const NumberFormat& f = NumberFormat::Current();
  std::string names, units;
  for (const auto& v : vectors_) {
    names += v->Name() + ";";
    units += v->VarUnit() + ";";
  }
  std::string text = names + "\r\n" + units + "\r\n";
  // Rows run to the first vector's count, and a shorter vector leaves an empty field in the rows
  // it lacks.
  for (int r = 0; r < RecordCount(); ++r) {
    for (size_t i = 0; i < vectors_.size(); ++i) {
      if (i > 0) text += ";";
      text += r < vectors_[i]->Count() ? f.General(vectors_[i]->ValueAt(r)) : "";
    }
    text += "\r\n";
  }
  SaveText(fileName, text);
}

void DataStore::ImportFile(const std::string& fileName) { ImportColumns(fileName, nullptr); }

void DataStore::ImportColumns(const std::string& fileName, VariableVector* timeVector) {
  const std::vector<std::string> lines = ReadTextLines(fileName);
  const std::string base = BaseName(fileName);
  const size_t first = vectors_.size();
  // With a time vector the first column is the time of each record.
  const size_t skip = timeVector ? 1 : 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    const auto fields = CommaFields(lines[l]);
    for (size_t i = 0; i < fields.size(); ++i) {
      const bool timeColumn = i < skip;
      // For "t,A,B," with a time vector, column 0 feeds the time vector, A goes to index first,
      // and B to first + 1. The target is used only for non-time columns.
      const size_t target = first + i - skip;
      if (l == 0) {
        if (!timeColumn) {
          // New vectors are named after the file, as "run - A", and own a variable with no
          // address, so they do not sample on Update.
          AddVector(std::make_unique<VariableVector>(this, base + " - " + fields[i], "", nullptr));
        }
      } else if (l == 1) {
        // Units and values only reach the vectors this import created; a column beyond the header
        // is dropped.
        if (!timeColumn && target < vectors_.size()) vectors_[target]->SetVarUnit(fields[i]);
      } else {
        const double value = NumberFormat::Current().Parse(fields[i]);
        if (timeColumn) timeVector->AddNextValue(value);
        else if (target < vectors_.size()) vectors_[target]->AddNextValue(value);
      }
    }
  }
}

std::vector<std::string> DataStore::VarNames() const {
  std::vector<std::string> names;
  for (const auto& v : vectors_) names.push_back(v->Name());
  return names;
}

std::vector<std::string> DataStore::VectorNames() const {
  std::vector<std::string> names;
  for (size_t i = 0; i < vectors_.size(); ++i) {
    names.push_back(std::to_string(i) + ". " + vectors_[i]->Name());
  }
  return names;
}

DynDataStore::DynDataStore(SimulationControl& simControl)
    : sim_control_(&simControl),
      time_vector_(std::make_unique<VariableVector>(this, nullptr, &simControl.ClockVar())) {}

const std::string& DynDataStore::TimeUnit() const { return sim_control_->TimeUnit(); }

void DynDataStore::ResetDS() {
  DataStore::ResetDS();
  // Reset, Update and ReserveRecords also reach the time vector, keeping it as long as the data
  // vectors.
  time_vector_->Reset();
}

void DynDataStore::Update() {
  DataStore::Update();
  time_vector_->Update();
}

void DynDataStore::ReserveRecords(int records) {
  DataStore::ReserveRecords(records);
  time_vector_->Reserve(records);
}

int DynDataStore::GetTimeIdx(double time, bool roundUp) const {
  const int last = time_vector_->Count() - 1;
  int index = last;
  // Gives the first index whose time is at least the given time; with times {0,1,2,3}, 1.5 gives 2
  // and 5 gives the last index, 3.
  for (int i = 0; i <= last; ++i) {
    if (time_vector_->ValueAt(i) >= time) {
      index = i;
      break;
    }
  }
  // Rounding up moves one step further unless already at the last index: 1.5 gives 3, and an exact
  // 1 gives 2.
  if (roundUp && index < last) ++index;
  return index;
}

VariableVector& DynDataStore::VectorOf(const ExternalVariable& variable) const {
  for (const auto& v : vectors_) {
    // Vectors are matched by the variable's address, not by its name.
    if (v->Variable() == &variable) return *v;
  }
  throw Exception("Erro recuperando variável " + variable.Name());
}

std::string DynDataStore::OutputStr() const {
  const NumberFormat& f = NumberFormat::Current();
  std::string text = "Tempo;";
  for (const auto& v : vectors_) text += v->Name() + ";";
  // The units row starts with the clock's time unit, under "Tempo".
  text += "\r\n" + TimeUnit() + ";";
  for (const auto& v : vectors_) text += v->VarUnit() + ";";
  text += "\r\n";
  for (int r = 0; r < RecordCount(); ++r) {
    text += f.General(time_vector_->ValueAt(r));
    for (const auto& v : vectors_) {
      text += ";";
      text += f.General(v->ValueAt(r));
    }
    text += "\r\n";
  }
  return text;
}

void DynDataStore::SaveToFile(const std::string& fileName) const { SaveText(fileName, OutputStr()); }

void DynDataStore::ImportFile(const std::string& fileName) {
  // The file's first column is read into the time vector.
  ImportColumns(fileName, time_vector_.get());
}

}  // namespace ostrelina
