#pragma once
// Named groups of scenarios to compare (tables GRUPO_COMPARACAO and
// GRUPO_COMP_CENARIO): a person keeps the set of scenarios he compares
// often under a name and reopens it later in the comparison window. The
// tables keep no order of the members: a group lists them by key. A
// scenario deleted since simply drops out of it.

#include <QString>

#include <optional>
#include <vector>

namespace ostrelina {

class Connection;

struct ComparisonGroup {
  int id = 0;
  QString name;  // DESCR_GRUPO, up to kMaxNameLength characters
};

class ComparisonGroups {
public:
  static constexpr int kMaxNameLength = 100;

  explicit ComparisonGroups(Connection& connection);

  // Every group, by name.
  std::vector<ComparisonGroup> List() const;
  // The group of that name (letter case aside), if any.
  std::optional<ComparisonGroup> FindByName(const QString& name) const;
  // The scenarios of a group, by key.
  std::vector<int> Members(int groupId) const;

  // Keeps `scenarios` under `name`: a group of that name (letter case
  // aside) is replaced, otherwise a new one is made; all in one
  // transaction. Returns the group's key. Throws Exception for an empty or
  // too long name or an empty set, EDatabaseError when the save fails.
  int Save(const QString& name, const std::vector<int>& scenarios);
  // Deletes a group and its list of scenarios (the scenarios stay).
  void Remove(int groupId);

private:
  Connection& connection_;
};

}  // namespace ostrelina
