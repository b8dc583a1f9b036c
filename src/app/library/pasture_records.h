#pragma once
// `PastureRecords`: the pastures of a scenario (CULTIVO with its row of the
// scenario in CENARIO_CULTIVO): the forage species on a plot of the
// scenario's farm, the initial herbage split into leaf, stem and dead
// material (PASTAGEM) with the feed that describes each fraction (the
// scenario's FRACAO, else the species' defaults), the twelve monthly
// accumulation rates with their nitrogen doses (CONFIG_AC_FORRAGEM) and the
// magnitude adjustment of the estimator. A save writes all of them in one
// transaction; deleting a pasture takes its rows in every scenario with it,
// and is refused while a feeding plan still grazes it.
//
// The three fraction feeds' contents are shown with the pasture and may be
// edited: on saving, a standard feed is replicated into a user feed that
// then describes the fraction (the person is asked first and names the
// copy), a user feed takes the contents directly; the whole plant is the
// fractions' contents weighted by their shares.
//
// The rates can be estimated from the farm's weather station, the plot's
// soil, the species and the nitrogen plan (`Estimate`); the estimates are
// kept beside the entered rates until the person applies them.

#include <array>
#include <functional>
#include <optional>

#include <QStandardItemModel>

#include "app/library/sql_records.h"
#include "workflow/pasture_fraction_feeds.h"
#include "workflow/pasture_fractions.h"
#include "workflow/pasture_growth_estimate.h"

namespace ostrelina {

class PastureRecords : public SqlRecords {
  Q_OBJECT
public:
  // Columns of `Months()`.
  enum MonthColumn { kMonth, kNitrogen, kRate, kRainFed, kIrrigated, kIsna, kMonthColumns };
  static constexpr double kDefaultMagnitude = 10;
  // `Fractions()`: a row per fraction and the whole plant's below them;
  // the feed's name, then the contents of FractionContentColumns().
  static constexpr int kWholePlantRow = kFractionCount;
  static constexpr int kFirstContentColumn = 1;

  // How the save asks about a standard fraction feed whose contents were
  // edited: whether to replicate it (the question's text given), then the
  // copy's name ("-1" cancels). By default the program's boxes.
  using ReplicateQuestion = std::function<bool(const QString& question)>;
  using FeedNameQuestion = std::function<QString(const QString& proposed)>;

  PastureRecords(Connection& conexao, int scenario, QObject* parent = nullptr);

  int Scenario() const { return scenario_; }
  // The scenario's farm, whose plots the pastures grow on.
  int Farm() const { return farm_; }
  QString ScenarioName() const { return scenario_name_; }

  // The twelve months of the current pasture, January first.
  QStandardItemModel& Months() { return months_; }
  double MonthValue(int month, MonthColumn column) const;
  void SetMonthValue(int month, MonthColumn column, double value);

  // Leaf, stem and dead material of a row.
  FractionValues Masses(int row) const;
  void SetMasses(int row, const FractionValues& masses);
  static QStringList FractionFeedColumns();
  static QStringList MassColumns();

  // The fraction shares (% of the dry matter) and the total mass of a row,
  // kept beside the masses while the person types; masses follow shares.
  FractionValues Shares(int row) const;
  double TotalMass(int row) const;
  static QStringList ShareColumns();
  // The total changes, the shares stay (a blank pasture starts "Média").
  void SetTotalMass(int row, double total);
  // The total becomes the class's mass.
  void SetMassClass(int row, int herbageClass);
  // The shares become the quality's; the total stays.
  void SetQuality(int row, int qualityClass);
  // One mass typed: the total is their sum and the shares follow.
  void SetFractionMass(int row, int fraction, double mass);
  // One share typed: with `redistribute` the other two absorb the
  // difference so that the shares add up to 100; masses follow.
  void SetFractionShare(int row, int fraction, double share, bool redistribute);

  // The fraction feeds of the current pasture with their contents and the
  // whole plant below them.
  QStandardItemModel& Fractions() { return fractions_; }
  const FractionFeed& FeedOf(int fraction) const { return fraction_feeds_[fraction]; }
  // The contents as shown (edited or as read); a text that is no number
  // reads as NaN, for the check to refuse.
  FractionContents Contents(int fraction) const;
  FractionContents WholePlantContents() const;
  void SetContent(int fraction, int content, double value);
  bool FractionChanged(int fraction) const { return changed_[fraction]; }
  // Reads the feeds the current row names again; edits are dropped.
  void ReadFractionFeeds();
  void SetQuestions(ReplicateQuestion replicate, FeedNameQuestion name);

  // Chooses the species of the row: its fraction feeds become the
  // scenario's for that species, else the species' defaults.
  void ChooseSpecies(int row, const QVariant& species);

  // Runs the estimator for the current pasture with its plot, species,
  // magnitude and nitrogen; fills the estimate columns. Refuses (the
  // ERecordRefused of the estimate) when the inputs do not allow it.
  GrowthEstimate Estimate();
  // Replaces the entered rates by the rain-fed or irrigated estimate; Keep
  // changes nothing.
  void ApplyEstimate(const GrowthEstimate& estimate, GrowthEstimateMode mode);

signals:
  // The months of the current pasture were read or changed.
  void MonthsChanged();
  // The fraction feeds or their contents were read or changed.
  void FractionsChanged();

protected:
  void Check(int row) override;
  void AfterNewRow(int row) override;
  void AfterLoadRow(int row) override;
  void AddSaveSteps(std::vector<SaveStage>& steps) override;
  void DescartarAlteracoes() override;

private:
  // A fraction feed's contents to store with the pasture: into a copy
  // (`new_key` set) or into the user feed itself.
  struct FeedEdit {
    int fraction = 0;
    QVariant feed;
    int new_key = -1;
    QString name;
    FractionContents contents{};
  };
  struct Nested {
    QVariant pasture, species;
    bool inserted = false;
    double magnitude = 0;
    FractionValues masses{};
    QVariantList feeds;
    std::array<double, 12> nitrogen{}, rates{};
    QList<FeedEdit> feed_edits;
  };
  void UpdateWholePlant();
  // The fraction edits of the row, after asking about standard feeds.
  QList<FeedEdit> PlanFeedEdits(int row);
  void LoadMonths(const QVariant& pasture);
  void BlankMonths();
  void SetShares(int row, const FractionValues& shares);
  [[noreturn]] void RefuseField(const QString& text, const QString& field, RefusalKind kind = RefusalKind::Warning);

  int scenario_;
  int farm_ = -1;
  QString scenario_name_;
  QStandardItemModel months_;
  QStandardItemModel fractions_;
  std::array<FractionFeed, kFractionCount> fraction_feeds_{};
  std::array<bool, kFractionCount> changed_{};
  bool reading_fractions_ = false;
  ReplicateQuestion ask_replicate_;
  FeedNameQuestion ask_feed_name_;
  std::optional<Nested> pending_;
};

}  // namespace ostrelina
