/*
 * Turns the text of a promise into a Promise, and a Promise back into text for reports, both by
 * way of the table kForms. ParsePromise finds the form by the first word, checks how many values
 * follow and then reads them; the first thing wrong ends it with a message instead of a promise.
 * Cells are checked only for being on the board, not for what the stage holds there.
 */
#include "tools/checks/promises.h"

#include <array>
#include <charconv>

#include "content/shown_bytes.h"
#include "core/board.h"
#include "tools/search/step.h"

namespace pokorin::tools {

namespace {

// What follows a promise's name. A new shape needs its text in Usage and its count in
// ParsePromise, where a shape not listed by name is taken to have three values.
enum class Arguments { kNone, kCell, kCellAndDirection, kCount, kTwoCells };

struct PromiseForm {
  std::string_view name;
  PromiseKind kind;
  Arguments arguments;
};

// One row for each kind, in the order KnownNames lists them. The size is written out, so adding a
// row means raising it, and a kind without a row would be described with no name.
constexpr std::array<PromiseForm, 18> kForms{{
    {"trap", PromiseKind::kTrap, Arguments::kCell},
    {"needs-switch", PromiseKind::kNeedsSwitch, Arguments::kCell},
    {"needs-switches", PromiseKind::kNeedsSwitches, Arguments::kNone},
    {"decisive-switch", PromiseKind::kDecisiveSwitch, Arguments::kCell},
    {"needs-block-collision", PromiseKind::kNeedsBlockCollision, Arguments::kNone},
    {"needs-pest-cleared", PromiseKind::kNeedsPestCleared, Arguments::kNone},
    {"unused-block", PromiseKind::kUnusedBlock, Arguments::kCell},
    {"survivor-block", PromiseKind::kSurvivorBlock, Arguments::kCell},
    {"fatal-first-push", PromiseKind::kFatalFirstPush, Arguments::kCell},
    {"fatal-collision", PromiseKind::kFatalCollision, Arguments::kNone},
    {"fatal-move", PromiseKind::kFatalMove, Arguments::kCellAndDirection},
    {"min-moves", PromiseKind::kMinMoves, Arguments::kCount},
    {"max-moves", PromiseKind::kMaxMoves, Arguments::kCount},
    {"needed-block", PromiseKind::kNeededBlock, Arguments::kCell},
    {"decoy-block", PromiseKind::kDecoyBlock, Arguments::kCell},
    {"decoy-wall", PromiseKind::kDecoyWall, Arguments::kCell},
    {"unreviewed-blocks", PromiseKind::kUnreviewedBlocks, Arguments::kNone},
    {"hint-before-decision", PromiseKind::kHintBeforeDecision, Arguments::kTwoCells},
}};

// The words are views into `text`, which must outlive them. Runs of spaces and tabs count as one
// gap, so " trap  6 6" gives "trap", "6" and "6" and no empty words.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == ' ' || text[pos] == '\t') {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    words.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

std::optional<int> WholeNumber(std::string_view word) {
  int value = 0;
  // Nine digits at most, up to 999999999, fit an int of 32 bits. The first character must be a
  // digit because from_chars would accept a minus sign.
  if (word.empty() || word.size() > 9 || word[0] < '0' || word[0] > '9') return std::nullopt;
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Reading stops at the first character that is no digit, so "12a" is refused here for not being
  // used up to its end.
  if (ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
  return value;
}

std::string Quoted(std::string_view word) { return "\"" + ShowBytes(word) + "\""; }

// The name is used twice, once for the sentence and once for the pattern: "trap takes a cell (trap
// X Y)".
std::string Usage(const PromiseForm& form) {
  std::string usage(form.name);
  switch (form.arguments) {
    case Arguments::kNone: return usage + " takes nothing after its name";
    case Arguments::kCell: return usage + " takes a cell (" + usage + " X Y)";
    case Arguments::kCellAndDirection: return usage + " takes a cell and a direction (" + usage + " X Y D)";
    case Arguments::kCount: return usage + " takes a number of moves (" + usage + " N)";
    case Arguments::kTwoCells: return usage + " takes two cells (" + usage + " X Y DX DY)";
  }
  return usage;
}

std::string KnownNames() {
  std::string names;
  for (const PromiseForm& form : kForms) {
    if (!names.empty()) names += ", ";
    names += form.name;
  }
  return names;
}

// Returns what is wrong, or nothing when the cell is good. `promise` is written only after both
// numbers pass, so a failed call leaves it as it was.
std::optional<std::string> ReadCell(std::string_view x_text, std::string_view y_text, Promise& promise) {
  const auto x = WholeNumber(x_text);
  const auto y = WholeNumber(y_text);
  if (!x) return Quoted(x_text) + " is not a column number";
  if (!y) return Quoted(y_text) + " is not a row number";
  if (!Board::IsVisible(*x, *y)) {
    return "(" + std::to_string(*x) + ", " + std::to_string(*y) +
           ") is off the board (x 1..12, y 1..10)";
  }
  promise.x = *x;
  promise.y = *y;
  return std::nullopt;
}

}  // namespace

std::variant<Promise, std::string> ParsePromise(std::string_view text, int line) {
  const std::vector<std::string_view> words = SplitWords(text);
  if (words.empty()) return std::string("empty promise after #!");
  const PromiseForm* form = nullptr;
  for (const PromiseForm& known : kForms) {
    // The names in the table differ, so at most one row matches and the loop can run on to the
    // end.
    if (known.name == words[0]) form = &known;
  }
  if (!form) return "unknown promise " + Quoted(words[0]) + " (known: " + KnownNames() + ")";

  // Fields the form does not use keep their defaults, so they do not make two equal promises
  // compare as different.
  Promise promise;
  promise.kind = form->kind;
  promise.line = line;
  const std::size_t given = words.size() - 1;
  const std::size_t wanted = form->arguments == Arguments::kNone      ? 0
                             : form->arguments == Arguments::kCell    ? 2
                             : form->arguments == Arguments::kCount   ? 1
                             : form->arguments == Arguments::kTwoCells ? 4
                                                                       : 3;
  // Must come before any value is read: the lookups in `words` below rely on this count and are
  // not checked again.
  if (given != wanted) return Usage(*form) + ", but " + std::to_string(given) + " value(s) follow";
  if (form->arguments != Arguments::kNone && form->arguments != Arguments::kCount) {
    if (auto error = ReadCell(words[1], words[2], promise)) return *error;
  }
  if (form->arguments == Arguments::kTwoCells) {
    // A scratch promise, so that ReadCell can read the second cell without overwriting the first
    // one in `promise`.
    Promise decision;
    if (auto error = ReadCell(words[3], words[4], decision)) return *error;
    promise.decision_x = decision.x;
    promise.decision_y = decision.y;
  }
  if (form->arguments == Arguments::kCellAndDirection) {
    const std::string_view letter = words[3];
    // Only a single capital letter is passed on to LetterDirection; anything else becomes 0, which
    // stands for no direction.
    promise.direction = letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z' ? LetterDirection(letter[0]) : 0;
    if (promise.direction == 0) return Quoted(letter) + " is not a direction (U, D, L or R)";
  }
  if (form->arguments == Arguments::kCount) {
    const auto moves = WholeNumber(words[1]);
    // WholeNumber accepts 0, so the lower bound of 1 is checked here.
    if (!moves || *moves < 1) return Usage(*form) + ", and " + Quoted(words[1]) + " is not a whole number of at least 1";
    promise.moves = *moves;
  }
  return promise;
}

std::string DescribePromise(const Promise& promise) {
  std::string text;
  for (const PromiseForm& form : kForms) {
    if (form.kind == promise.kind) text = form.name;
  }
  const std::string cell = " (" + std::to_string(promise.x) + ", " + std::to_string(promise.y) + ")";
  switch (promise.kind) {
    case PromiseKind::kNeedsSwitches:
    case PromiseKind::kNeedsBlockCollision:
    case PromiseKind::kNeedsPestCleared:
    case PromiseKind::kFatalCollision:
    case PromiseKind::kUnreviewedBlocks:
      return text;
    case PromiseKind::kFatalMove:
      return text + cell + " " + DirectionLetter(promise.direction);
    case PromiseKind::kMinMoves:
    case PromiseKind::kMaxMoves:
      return text + " " + std::to_string(promise.moves);
    case PromiseKind::kHintBeforeDecision:
      return text + cell + " (" + std::to_string(promise.decision_x) + ", " + std::to_string(promise.decision_y) + ")";
    // The remaining kinds name just one cell.
    default:
      return text + cell;
  }
}

}  // namespace pokorin::tools
