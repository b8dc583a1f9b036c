/*
 * Builds schedule entries, each appended in call order and never sorted by time. A budget event
 * wraps its code, description, unit price and quantity in a TBudgetItem whose description also
 * names the entry. A non-cost event keeps its own name and kind.
 */
#include "kernel/schedule.h"

namespace ostrelina {

void TSchedule::AddBudgetSchEvent(double aTime, int aItemCode, std::string aDescription,
                                  Currency aUnitaryPrice, double aQuantity,
                                  TNotifyEvent anAction) {
  TBudgetItem item{aItemCode, std::move(aDescription), aUnitaryPrice, aQuantity};
  items_.push_back(std::make_unique<TScheduledBudgetItem>(aTime, std::move(item), std::move(anAction)));
}

void TSchedule::AddNonCostSchEvent(double aTime, TScItems anItemType, std::string aName,
                                   TNotifyEvent anAction) {
  items_.push_back(std::make_unique<TScheduledItem>(std::move(aName), aTime, anItemType, std::move(anAction)));
}

}  // namespace ostrelina
