#include "common/vocabulary.h"

#include <gtest/gtest.h>

#include <set>

namespace ostrelina::vocab {
namespace {

TEST(Vocabulary, EachUnitAndCaptionIsListedOnceAndLabelsJoinNameAndUnit) {
  const std::set<std::string_view> units(Units().begin(), Units().end());
  EXPECT_EQ(units.size(), Units().size()) << "a unit listed twice";
  const std::set<std::string_view> captions(Captions().begin(), Captions().end());
  EXPECT_EQ(captions.size(), Captions().size()) << "a caption listed twice";
  EXPECT_TRUE(IsUnit("% da MS"));
  EXPECT_FALSE(IsUnit("% na MS"));
  EXPECT_TRUE(IsCaption("Variável"));
  EXPECT_EQ(VariableLabel("Peso Vivo", unit::kKg), "Peso Vivo (kg)");
  EXPECT_EQ(VariableLabel("Data Inicial", ""), "Data Inicial");
  EXPECT_EQ(PeriodCaption(3), "Período 3");
}

}  // namespace
}  // namespace ostrelina::vocab
