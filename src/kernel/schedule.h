#pragma once
// Scheduled items of a scenario: dated actions, some of them with a cost
// (a budget line). The scenario fills the schedule; the run loop does not
// read it.

#include <memory>
#include <string>
#include <vector>

#include "common/currency.h"
#include "kernel/object.h"

namespace ostrelina {

enum class TScItems { siDietAdptInit, siDietAdptEnd, siChangeDiet, siSellAllAnimals };

struct TBudgetItem {
  int Code = 0;
  std::string Description;
  Currency UnitaryPrice;
  double Quantity = 0;
  // Unit price times quantity, rounded to currency.
  Currency SubTotal() const { return UnitaryPrice * Quantity; }
};

class TScheduledItem : public TObject {
public:
  TScheduledItem(std::string name, double time, TScItems itemType, TNotifyEvent action)
      : Name(std::move(name)), Time(time), ItemType(itemType), Action(std::move(action)) {}

  std::string Name;
  double Time;
  TScItems ItemType;
  TNotifyEvent Action;
};

class TScheduledBudgetItem : public TScheduledItem {
public:
  // A budget line has no kind of its own and reads as the first kind.
  TScheduledBudgetItem(double time, TBudgetItem item, TNotifyEvent action)
      : TScheduledItem(item.Description, time, TScItems::siDietAdptInit, std::move(action)),
        Budget(std::move(item)) {}

  TBudgetItem Budget;
};

class TSchedule {
public:
  void AddBudgetSchEvent(double aTime, int aItemCode, std::string aDescription,
                         Currency aUnitaryPrice, double aQuantity, TNotifyEvent anAction);
  void AddNonCostSchEvent(double aTime, TScItems anItemType, std::string aName,
                          TNotifyEvent anAction);

  int Count() const { return static_cast<int>(items_.size()); }
  const TScheduledItem& Item(int index) const { return *items_[static_cast<size_t>(index)]; }
  void Clear() { items_.clear(); }

private:
  std::vector<std::unique_ptr<TScheduledItem>> items_;
};

}  // namespace ostrelina
