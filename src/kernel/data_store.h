#pragma once
// Results of a run: daily series of selected model outputs sampled at each
// stored step together with the simulated time, statistics over a series or
// a time window, and the ";"-separated text form of a stored run.

#include <memory>
#include <string>
#include <vector>

#include "kernel/variables.h"

namespace ostrelina {

class SimObject;
class SimulationControl;
class DataStore;
class DynDataStore;

// Values equal to this mark "missing" and are skipped by counts and sums.
inline constexpr double kMissingValue = -1;

// The series of one variable.
class VariableVector {
public:
  // Samples an existing variable; offered for saving and charts.
  VariableVector(DataStore* dataStore, SimObject* simObject, ExternalVariable* modelVariable);
  // Owns a view named `name` of the value at `varAddress` (which may be null
  // for a vector filled by hand); not offered for saving or charts.
  VariableVector(DataStore* dataStore, std::string name, std::string unit, Extended* varAddress);
  VariableVector(const VariableVector&) = delete;
  VariableVector& operator=(const VariableVector&) = delete;

  // Drops the values; the room already made stays.
  void Reset() { values_.clear(); }
  void Reserve(int capacity) { values_.reserve(static_cast<std::size_t>(capacity)); }
  void AddNextValue(double value) { values_.push_back(value); }
  // Appends the sampled variable's current value.
  void Update();

  double ValueAt(int index) const { return values_[static_cast<std::size_t>(index)]; }
  double FirstValue() const { return values_.front(); }
  double LastValue() const { return values_.back(); }
  int Count() const { return static_cast<int>(values_.size()); }
  int Capacity() const { return static_cast<int>(values_.capacity()); }

  // Sum of the non-missing values from startIdx to endIdx inclusive; an
  // endIdx of 0 means "to the last value", and endIdx is clamped to the last
  // index; 0 when endIdx < startIdx.
  double Accumulated(int startIdx, int endIdx) const;
  int CountValid() const;
  // Same index conventions as Accumulated.
  int CountValid(int startIdx, int endIdx) const;
  // Mean of the non-missing values; -1 when there are none.
  double Average() const;
  // Mean over an index range; 0 when no value in it is valid.
  double Average(int startIdx, int endIdx) const;
  // Mean over a window of simulated time; only for series of a store bound
  // to a clock.
  double AverageByTime(double startTime, double endTime) const;

  // The name, then every value, one per line (for data grids).
  std::vector<std::string> Strings() const;

  const std::string& Name() const { return model_variable_->Name(); }
  void SetName(std::string name) { model_variable_->SetName(std::move(name)); }
  const std::string& VarUnit() const { return model_variable_->VarUnit(); }
  void SetVarUnit(std::string unit) { model_variable_->SetVarUnit(std::move(unit)); }
  // The sampled variable's print name when it is a model output, else "".
  std::string PrintName() const;

  DataStore* Store() const { return data_store_; }
  ExternalVariable* Variable() const { return model_variable_; }
  SimObject* Source() const { return sim_object_; }
  bool ChartShow() const { return chart_show_; }
  void SetChartShow(bool show) { chart_show_ = show; }
  bool Save() const { return save_; }
  void SetSave(bool save) { save_ = save; }

  // Room every series starts with, so that a run's first values are stored
  // without allocating.
  static constexpr int kInitialCapacity = 64;

private:
  std::vector<double> values_;
  SimObject* sim_object_ = nullptr;
  std::unique_ptr<ExternalVariable> owned_variable_;
  ExternalVariable* model_variable_;
  DataStore* data_store_;
  bool chart_show_ = true;
  bool save_ = true;
  // False for a series filled by hand, which has no value to sample.
  bool samples_value_ = true;
};

// An output variable that also keeps one value per feeding period.
class PeriodResult : public OutputVariable {
public:
  explicit PeriodResult(const VariableRecord& record);

  void AddNextValue(double value) { values_.push_back(value); }
  double ValueAt(int index) const { return values_[static_cast<std::size_t>(index)]; }
  int Count() const { return static_cast<int>(values_.size()); }
  int Capacity() const { return static_cast<int>(values_.capacity()); }
  // Drops the per-period values; the room already made stays.
  void ClearData() { values_.clear(); }

private:
  std::vector<double> values_;
};

// An owning list of series.
class DataStore {
public:
  DataStore() = default;
  virtual ~DataStore() = default;
  DataStore(const DataStore&) = delete;
  DataStore& operator=(const DataStore&) = delete;

  int Add(SimObject* simObject, ExternalVariable* variable, bool save, bool chartShow);
  int AddVector(std::unique_ptr<VariableVector> vector);
  // Adds every output of the object, in output order.
  void AddAllOutputs(SimObject& simObject);

  int Count() const { return static_cast<int>(vectors_.size()); }
  VariableVector& Vector(int index) const { return *vectors_[static_cast<size_t>(index)]; }
  // Count of the first series (0 when the store is empty).
  virtual int RecordCount() const;

  virtual void ResetDS();
  // Appends one record: every series samples its variable.
  virtual void Update();
  // Makes room for `records` values in every series, so a run of known
  // length stores without reallocating.
  virtual void ReserveRecords(int records);
  virtual void SaveToFile(const std::string& fileName) const;
  virtual void ImportFile(const std::string& fileName);

  std::vector<std::string> VarNames() const;
  // "<index>. <name>" lines, index from 0.
  std::vector<std::string> VectorNames() const;

protected:
  // Reads the comma-separated text layout into new series appended to the
  // store; with a time vector, the first column goes into it.
  void ImportColumns(const std::string& fileName, VariableVector* timeVector);

  std::vector<std::unique_ptr<VariableVector>> vectors_;
};

// A store bound to a clock: every record also stores the simulated time.
class DynDataStore : public DataStore {
public:
  explicit DynDataStore(SimulationControl& simControl);

  SimulationControl& SimControl() const { return *sim_control_; }
  int RecordCount() const override { return time_vector_->Count(); }
  const std::string& TimeUnit() const;

  void ResetDS() override;
  void Update() override;
  void ReserveRecords(int records) override;

  VariableVector& GetTimeVector() const { return *time_vector_; }
  std::vector<std::string> TimeStrings() const { return time_vector_->Strings(); }
  // Last stored time.
  double EndTime() const { return time_vector_->LastValue(); }
  // First index whose stored time is >= time, or the last index when none
  // is; with roundUp, one more unless that is already the last index.
  int GetTimeIdx(double time, bool roundUp) const;
  // The series that samples this output; throws when none does.
  VariableVector& VectorOf(const ExternalVariable& variable) const;

  // "Tempo;" header of names, a line of units, then one line per record.
  std::string OutputStr() const;
  void SaveToFile(const std::string& fileName) const override;
  // Reads the comma-separated variant of the same layout into new series
  // named "<file base name> - <column>".
  void ImportFile(const std::string& fileName) override;

private:
  SimulationControl* sim_control_;
  std::unique_ptr<VariableVector> time_vector_;
};

}  // namespace ostrelina
