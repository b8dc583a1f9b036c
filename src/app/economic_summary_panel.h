#pragma once
// The economic summary at the top of the "Resultados" page: a few labelled
// figures of the run in three columns (revenue and costs, gross margins,
// the arroba's cost and prices with NPV and IRR), and under them the
// warnings of what the run missed, when it missed something. A figure the
// run does not give reads "—".

#include <QFrame>
#include <QString>

#include <array>

#include "workflow/economic_summary.h"

class QLabel;

namespace ostrelina {

class EconomicSummaryPanel : public QFrame {
  Q_OBJECT
public:
  enum Figure {
    Revenue,
    TotalCost,
    Purchase,
    RunCosts,
    MarginPerHead,
    MarginPerHectare,
    MarginPerMonth,
    Npv,
    CostPerArroba,
    SalePrice,
    BreakEvenPrice,
    Irr,
    FigureCount
  };

  explicit EconomicSummaryPanel(QWidget* parent = nullptr);

  void SetSummary(const EconomicSummary& summary);
  // Every figure "—", no warnings.
  void Clear();

  // The caption and the value shown for a figure.
  QString Caption(Figure figure) const;
  QString Value(Figure figure) const;
  // The warnings as shown, one per line; empty (and hidden) when none.
  QLabel* Warnings() const { return warnings_; }

protected:
  // The warnings' red follows the theme, so it reads on light and dark.
  void changeEvent(QEvent* event) override;

private:
  void ColourWarnings();
  std::array<QLabel*, FigureCount> captions_{};
  std::array<QLabel*, FigureCount> values_{};
  QLabel* warnings_ = nullptr;
};

}  // namespace ostrelina
