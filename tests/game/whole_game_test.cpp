// Every stage, 1 to 35 and back to 1, played through the window with the
// stage checker's shortest clears fed as held arrow keys.
#include <map>
#include <set>

#include "content/hint_table.h"
#include "content/stage_store.h"
#include "core/rules.h"
#include "tests/game/game_fixture.h"
#include "tools/checks/stage_grid.h"
#include "tools/search/solver.h"

namespace pokorin::testing {
namespace {

int ArrowKey(char move) {
  switch (move) {
    case 'U': return kKeyUp;
    case 'D': return kKeyDown;
    case 'L': return kKeyLeft;
    default: return kKeyRight;
  }
}

struct StagePlan {
  std::string moves;
  std::vector<std::string> cues;
  std::vector<int> hints;  // indices, in the order they show
};

StagePlan PlanStage(int stage) {
  StagePlan plan;
  const tools::SearchResult result = tools::Search(tools::StateFromGrid(tools::StoredStage(stage)));
  EXPECT_EQ(result.outcome, tools::SearchOutcome::kFound) << "stage " << stage;
  plan.moves = result.moves;
  // What the rules make of the moves, without a window: the cues they call
  // for and the hints whose cells the player reaches, in order.
  GameState state = tools::StateFromGrid(tools::StoredStage(stage));
  std::set<int> shown;
  for (const char move : plan.moves) {
    AimMove(state, tools::LetterDirection(move));
    const StepReport report = ResolveMove(state);
    if (!report.cue.empty()) plan.cues.emplace_back(report.cue);
    if (report.key_into_door) {
      plan.cues.insert(plan.cues.end(), {"se1", "se2"});
      break;
    }
    for (int i = 0; i < kHintCount; ++i) {
      const HintEntry& hint = HintTable[static_cast<std::size_t>(i)];
      if (hint.stage == stage && hint.x == state.PlayerX && hint.y == state.PlayerY && !shown.count(i)) {
        shown.insert(i);
        plan.hints.push_back(i);
        plan.cues.emplace_back(kHintCue);
      }
    }
  }
  return plan;
}

class WholeGameTest : public GameTest {};

TEST_F(WholeGameTest, PlaysEveryStageAndComesBackToTheFirst) {
  std::vector<StagePlan> plans(kStageCount + 1);
  std::vector<std::string> expected_cues{"se2"};  // the intro
  for (int stage = 1; stage <= kStageCount; ++stage) {
    plans[static_cast<std::size_t>(stage)] = PlanStage(stage);
    for (const std::string& cue : plans[static_cast<std::size_t>(stage)].cues) expected_cues.push_back(cue);
  }

  int stage = 1;
  std::size_t move = 0;
  int held = -1;
  int step_tick = -1;  // the tick that made the last step
  std::vector<int> hints_seen;
  std::map<int, int> hint_tick;  // hint index -> tick it showed at
  std::map<int, int> hint_step_tick;
  std::size_t cues_seen = 1;
  auto press_next = [&] {
    if (held >= 0) platform.Release(held);
    held = ArrowKey(plans[static_cast<std::size_t>(stage)].moves[move]);
    platform.Press(held);
  };
  PlayFromStartButton([&] {
    // Hints shown since the last pass, with the tick they showed at.
    for (; cues_seen < cues.cues.size(); ++cues_seen) {
      if (cues.cues[cues_seen].name != "se4") continue;
      for (int i = 0; i < kHintCount; ++i) {
        if (HintTable[static_cast<std::size_t>(i)].shown && !hint_tick.count(i)) {
          hint_tick[i] = cues.cues[cues_seen].tick;
          hints_seen.push_back(i);
        }
      }
    }
    if (held < 0) {
      press_next();
      return;
    }
    if (!state().SkipTick) return;  // the held key has not stepped yet
    step_tick = platform.ticks;
    for (int i = 0; i < kHintCount; ++i) {
      const HintEntry& hint = HintTable[static_cast<std::size_t>(i)];
      if (hint.stage == stage && hint.x == state().PlayerX && hint.y == state().PlayerY &&
          !hint_step_tick.count(i)) {
        hint_step_tick[i] = step_tick;
      }
    }
    ++move;
    if (move < plans[static_cast<std::size_t>(stage)].moves.size()) {
      press_next();
      return;
    }
    // That was the clearing move: the next stage is on the board.
    const int next = stage == kStageCount ? 1 : stage + 1;
    EXPECT_EQ(state().CurrentStage, next);
    EXPECT_EQ(Selector(), QString::number(next));
    EXPECT_EQ(Target(), XY(0, 0));
    EXPECT_EQ(Beyond(), XY(0, 0));
    EXPECT_EQ(state().Board(state().PlayerX, state().PlayerY), PlayerCell);
    if (stage == kStageCount) {
      platform.Release(held);
      EndRun();
      return;
    }
    stage = next;
    move = 0;
    press_next();
  });

  EXPECT_EQ(stage, kStageCount);
  EXPECT_EQ(state().CurrentStage, 1);
  EXPECT_TRUE(platform.Timer1Enabled());
  EXPECT_EQ(cues.Names(), expected_cues);
  std::vector<int> expected_hints;
  for (int s = 1; s <= kStageCount; ++s) {
    for (int i : plans[static_cast<std::size_t>(s)].hints) expected_hints.push_back(i);
  }
  EXPECT_EQ(hints_seen, expected_hints);
  // Each hint showed once, at the tick after the step onto its cell.
  for (const auto& [index, tick] : hint_tick) {
    ASSERT_TRUE(hint_step_tick.count(index)) << index;
    EXPECT_EQ(tick, hint_step_tick[index] + 1) << "hint " << index;
  }
}

}  // namespace
}  // namespace pokorin::testing
