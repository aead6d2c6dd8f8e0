/*
 * Checks two small parts without a window or a game: the key memory that ticks poll, and the
 * reading of a stage number from the selector's text. A key answers nonzero while it is down or
 * once after a press, so the order of presses, releases and queries is what these tests vary. For
 * the selector, a table fixes known texts and a seeded random run looks for a stage outside 1 to
 * 35.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/key_state.h"
#include "game/stage_selector.h"

namespace pokorin {
namespace {

TEST(KeyState, RemembersAPressUntilItIsAskedAbout) {
  KeyState keys;
  EXPECT_EQ(keys.Query(38), 0);
  keys.Press(38);
  keys.Release(38);
  EXPECT_NE(keys.Query(38), 0);  // a tap, through its memory
  EXPECT_EQ(keys.Query(38), 0);  // the query emptied it

  keys.Press(39);
  EXPECT_NE(keys.Query(39), 0);
  EXPECT_NE(keys.Query(39), 0);  // held: down now
  // The queries above already used up this press's memory, so letting go leaves nothing to report.
  keys.Release(39);
  EXPECT_EQ(keys.Query(39), 0);
}

TEST(KeyState, MemoryIsPerKey) {
  KeyState keys;
  keys.Press(32);
  keys.Press(9);
  keys.Release(32);
  keys.Release(9);
  EXPECT_NE(keys.Query(32), 0);
  EXPECT_NE(keys.Query(9), 0);
}

TEST(KeyState, ReleaseAllForgetsDownAndRemembered) {
  KeyState keys;
  // Key 37 stays down and 27 is merely remembered, so both kinds of state are there to be
  // forgotten.
  keys.Press(37);
  keys.Press(27);
  keys.Release(27);
  keys.ReleaseAll();
  EXPECT_EQ(keys.Query(37), 0);
  EXPECT_EQ(keys.Query(27), 0);
}

TEST(KeyState, IgnoresCodesOutsideTheKeyboard) {
  KeyState keys;
  keys.Press(-1);
  keys.Press(100000);
  EXPECT_EQ(keys.Query(-1), 0);
  EXPECT_EQ(keys.Query(100000), 0);
}

struct SelectorCase {
  std::u16string text;
  bool passes;
  // Zero is free for this because stages start at 1.
  int stage;  // 0: names no stage
};

// The two answers differ: "36" passes the test yet names no stage. The passing texts are those
// strictly between "0" and "99" in character order: "100" passes since '1' sorts before '9', while
// "9:" fails since ':' sorts after '9'.
TEST(StageSelector, TestAndStageForEachText) {
  const SelectorCase cases[] = {
      {u"1", true, 1},        {u"35", true, 35},     {u"12", true, 12},
      {u"05", true, 5},       {u"0005", true, 5},    {u"9", true, 9},
      {u"", false, 0},        {u"0", false, 0},      {u" 5", false, 0},
      {u"a", false, 0},       {u"+5", false, 0},     {u"-1", false, 0},
      {u"99", false, 0},      {u"990", false, 0},    {u"00", true, 0},
      {u"36", true, 0},       {u"98", true, 0},      {u"100", true, 0},
      {u"5x", true, 0},       {u"5 ", true, 0},      {u"0123456789", true, 0},
      {u"9:", false, 0},      {u"9/", true, 0},      {u"95", true, 0},
      {u"1\u0661", true, 0},  // Arabic-Indic one
      {u"12345678901234567890123456789", true, 0},
      {u"\uff11", false, 0},  // full-width one
  };
  for (const SelectorCase& c : cases) {
    const std::string shown(c.text.begin(), c.text.end());
    EXPECT_EQ(PassesSelectorTest(c.text), c.passes) << shown;
    const auto stage = SelectorStage(c.text);
    EXPECT_EQ(stage.value_or(0), c.stage) << shown;
  }
}

TEST(StageSelector, RandomTextsNeverNameAStageOutsideTheSet) {
  // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    std::u16string text(random() % 6, u'0');
    for (char16_t& c : text) {
      // A quarter of the characters are digits and a quarter ASCII; the other half can be any
      // 16-bit unit, lone surrogates included.
      const unsigned kind = random() % 4;
      c = kind == 0 ? static_cast<char16_t>(u'0' + random() % 10)
          : kind == 1 ? static_cast<char16_t>(random() % 128)
                      : static_cast<char16_t>(random() % 0x10000);
    }
    const auto stage = SelectorStage(text);
    if (stage) {
      EXPECT_GE(*stage, 1);
      EXPECT_LE(*stage, 35);
    }
  }
}

}  // namespace
}  // namespace pokorin
