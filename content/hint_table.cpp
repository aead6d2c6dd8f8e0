/*
 * Keeps the hints in two arrays that share one index: the constant kHints and the writable
 * HintTable, which adds a shown flag to each entry. BuildHintTable copies the first into the
 * second and has to run before CheckHints can find a hint, since until then the entries hold stage
 * 0 and empty lines. CheckHints sets the flags and ResetHintFlags clears them.
 */
#include "content/hint_table.h"

namespace pokorin {

// CheckHints returns pointers into this array, so they stay valid, but a later BuildHintTable or
// ResetHintFlags writes to the entries they point to.
std::array<HintEntry, kHintCount> HintTable;

namespace {

struct HintSource {
  std::uint8_t stage;
  std::int16_t x;
  std::int16_t y;
  // Stays out of HintTable, and CheckHints ignores it: the cell may hold something else by the
  // time the player stands there.
  CellCode start_cell;
  const char* line1;
  const char* line2;
};

// By index, as the check scans them; not in stage order. Second lines keep
// their leading ideographic spaces (U+3000), which indent them in the panel.
constexpr std::array<HintSource, kHintCount> kHints{{
    {1, 10, 7, Ground, "前方の「ブロック」は上下左右から", "　　　　　押すことができるっす。"},
    {1, 3, 9, Ground, "「鍵」を「扉」に押し込めば", "　　　　　　　面クリっす。"},
    {1, 8, 3, Ground, "左に見えるのが「おじゃま虫」。", "　　　　行く手を阻むヤな奴っす。"},
    {1, 4, 3, Ground, "おじゃま虫はブロックを", "　　　　ぶつけると消えるっす。"},
    {3, 4, 2, Ground, "ブロックにブロックをぶつけると", "　　　　　　両方消えるっす。"},
    {7, 4, 8, Ground, "「回転ブロック」の登場っす。", "　　　押すと右回りに回るっす。"},
    {7, 7, 8, Ground, "回転ブロックの紫色の方向からは", "　　　　　押せないっす。"},
    {2, 7, 4, Ground, "スペースキーか、左のすたーと", "ボタンを押せばやり直せるっす。"},
    {4, 10, 4, Block, "がんばって鍵から扉への道を", "　　　　　　　作るっす。"},
    {7, 3, 2, Ground, "回転ブロックでも、押せば", "　　おじゃま虫を消せるっす。"},
    {8, 3, 4, Ground, "世の中にはいろいろな", "　　回転ブロックがあるっす。"},
    {8, 7, 4, Ground, "回転ブロックに回転ブロック", "　　を当てても消えるっす。"},
    {12, 9, 7, Ground, "「青スイッチ」登場っす。", "　　　　まず踏んでみてっす。"},
    {12, 9, 6, BlueSwitch, "踏むと四方がおじゃま虫に", "　　　　　　なるっす。"},
    {12, 2, 4, Ground, "「木」をおじゃま虫に変えて", "　　　　通る道を作るっす。"},
    {13, 3, 9, Ground, "青スイッチは踏むと何でも", "四方をおじゃま虫にするっす。"},
    {2, 6, 4, Pest, "もし失敗してやり直したい", "ときは、　　　－－＞（続く）"},
    {5, 7, 8, Block, "ここはよく考えた方が", "　　　　　　　　いいっす。"},
    {6, 2, 5, Ground, "ヒントっす。一番右下の", "　ブロックだけ使わないっす。"},
    {17, 2, 3, Ground, "「黄スイッチ」登場っす。", "　　　　まずは踏んでみてっす。"},
    {17, 2, 2, YellowSwitch, "踏むと画面の中の全ての「木」と", "　　　「平地」が入れ変わるっす。"},
    {18, 6, 10, Ground, "４つの黄スイッチのうち", "　　どれを踏めばいいっすか？"},
    {19, 8, 7, Ground, "鍵をどこに置いてから", "黄スイッチを踏めばいいっすか？"},
    {20, 12, 9, Ground, "ここはほとんど迷路っす。", "迷ったらスペースキーっす。"},
    {20, 10, 5, YellowSwitch, "かかったっすね！！！", ""},
    {20, 12, 1, YellowSwitch, "かかったっすね！！！", ""},
    {18, 6, 6, YellowSwitch, "かかったっすね！！！", ""},
    {18, 8, 6, YellowSwitch, "かかったっすね！！！", ""},
    {18, 12, 6, YellowSwitch, "かかったっすね！！！", ""},
    {21, 6, 6, Ground, "鍵をどこに置くのかが", "　　　キーポイントっす。"},
    {9, 9, 6, Ground, "ブロックが２つあれば", "　　　　消えるのでっす。"},
    {10, 9, 5, Ground, "鍵をどうやって扉に", "　　導くか考えましょうっす。"},
    {11, 10, 9, Ground, "どのブロックでどのおじゃま虫を", "　　　　　消せばいいっすか？"},
    {15, 9, 6, Ground, "左下のブロック以外のブロックは", "　　　　　　　全て消えるっす。"},
    {16, 3, 8, Ground, "ここは実は簡単っす。", ""},
    {18, 2, 6, Ground, "このまま上に行くと・・・", ""},
    {22, 3, 1, Ground, "黄スイッチから右下までの", "道をブロックで完成させるっす。"},
    {23, 3, 1, Ground, "さっきの面とは少しだけ", "　　　　　　　　　　違うっす。"},
    {24, 3, 1, Ground, "黄スイッチからの道を", "　　　　　　　想像するっす！"},
    {25, 11, 7, Ground, "３つのブロックのうち２つと、", "　鍵の置き場所を考えるっす。"},
    {26, 9, 8, YellowSwitch, "１／２の確率？", "鍵のすぐ右に注目っす。"},
    {28, 6, 8, Ground, "扉まで鍵とブロックを", "　　　　　　　　並べるっす。"},
    {31, 10, 2, Ground, "１つの鍵を１つの扉に入れれば", "　　　　　　　　Ｏ．Ｋ．っす。"},
    {35, 2, 1, Ground, "これが最後の面っす。", "　　　　　難しいっす－－－－！"},
}};

}  // namespace

// Assigns field by field because replacing a whole entry would also clear its shown flag. Running
// it again writes the same values.
void BuildHintTable() {
  for (int i = 0; i < kHintCount; ++i) {
    const HintSource& source = kHints[static_cast<std::size_t>(i)];
    HintEntry& entry = HintTable[static_cast<std::size_t>(i)];
    entry.stage = source.stage;
    entry.x = source.x;
    entry.y = source.y;
    entry.line1 = source.line1;
    entry.line2 = source.line2;
  }
}

void ResetHintFlags() {
  for (HintEntry& entry : HintTable) entry.shown = kFalse;
}

// Scans from index 0. With hints on, the player at 10, 7 on stage 1 gets entry 0; the next call
// there finds it shown and returns nullptr.
const HintEntry* CheckHints(GameState& state) {
  for (HintEntry& entry : HintTable) {
    // HintsOn is part of the match, so walking over a cell with hints off does not use its hint
    // up.
    if (entry.stage == state.CurrentStage && entry.x == state.PlayerX && entry.y == state.PlayerY &&
        !entry.shown && state.HintsOn) {
      // Set before returning, or the same hint would come up again on the next check while the
      // player stands still.
      entry.shown = kTrue;
      // No two entries share a cell, so nothing further can match.
      return &entry;
    }
  }
  return nullptr;
}

// Needs an index from 0 to 43. Reads kHints, so it works before BuildHintTable; index 8 gives
// Block.
CellCode HintStartCell(int index) { return kHints[static_cast<std::size_t>(index)].start_cell; }

}  // namespace pokorin
