#include "kernel/future_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace ostrelina {
namespace {

TEST(FutureEvents, EmptyQueue) {
  FutureEvents queue;
  EXPECT_EQ(queue.Count(), 0);
  EXPECT_EQ(queue.NextEventTime(), -1);
  EXPECT_EQ(queue.NextEvent().EventTime(), -1e32) << "the sentinel";
  EXPECT_EQ(queue.Pull(), nullptr);
}

TEST(FutureEvents, PullsInTimeOrder) {
  FutureEvents queue;
  EXPECT_TRUE(queue.Push(std::make_unique<SimEvent>(5)));
  queue.Push(std::make_unique<SimEvent>(1));
  queue.Push(std::make_unique<SimEvent>(3));
  EXPECT_EQ(queue.NextEventTime(), 1);
  std::vector<double> pulled;
  while (auto e = queue.Pull()) pulled.push_back(e->EventTime());
  EXPECT_EQ(pulled, (std::vector<double>{1, 3, 5}));
  EXPECT_EQ(queue.NextEventTime(), -1);
  EXPECT_FALSE(queue.Push(std::make_unique<SimEvent>(-2))) << "a negative earliest time";
}

TEST(FutureEvents, HeapStaysOrderedUnderMixedPushesAndPulls) {
  std::mt19937 random(42);
  std::uniform_int_distribution<int> day(0, 60);
  FutureEvents queue;
  std::vector<double> expected;
  for (int round = 0; round < 200; ++round) {
    if (round % 3 == 2) {
      auto e = queue.Pull();
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(e->EventTime(), expected.front());
      expected.erase(expected.begin());
    } else {
      const double t = day(random);
      queue.Push(std::make_unique<SimEvent>(t));
      expected.push_back(t);
    }
    ASSERT_EQ(queue.Count(), static_cast<int>(expected.size()));
  }
}

TEST(FutureEvents, ExecuteCallsTheHandlerWithTheEvent) {
  FeedlotEvent event(10, 3, 9.5, 5, 1.2);
  int ration = 0;
  event.SetExecuteProc([&](Object& sender) { ration = dynamic_cast<FeedlotEvent&>(sender).RationCode; });
  event.Execute();
  EXPECT_EQ(ration, 3);
  GrazingSupplementEvent suppl(0, 7, 0.6, 1500, 2, 1.0, 5, 80, 0.5);
  EXPECT_EQ(suppl.PaddockCode, 7);
  EXPECT_EQ(suppl.RationCode, 2);
  EXPECT_EQ(suppl.ResidualMass, 1500);
  EXPECT_EQ(suppl.QtyOffered, 1.0);
}

}  // namespace
}  // namespace ostrelina
