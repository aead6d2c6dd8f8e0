// The message panel under the board (Picture2), the cross that marks hints
// as off, the pulsing two-line message, and the two hint toggles.
#pragma once

#include <QColor>
#include <string_view>

#include "core/game_state.h"
#include "platform/platform.h"
#include "ui/message_panel_view.h"

namespace pokorin {

inline constexpr QColor kPanelBlue(0, 0, 255);
inline constexpr QColor kPanelFill(192, 220, 192);
inline constexpr QColor kMessageShadow(159, 63, 63);
inline constexpr QColor kMessageText(255, 63, 63);

constexpr int kMessageFrames = 7;
constexpr int kMessageFrameMs = 200;
constexpr double kMessagePoints = 10;

// The bare frame, with the cross when hints are off; wipes any message.
void DrawPanelFrame(const MessagePanelView& panel, const GameState& state);
void DrawHintsOffCross(Surface& panel);

// Seven frames of the two lines pulsing in opposite phase, each held 200 ms
// by `platform`'s wait, then the lines at 10 points, left for the panel's
// next ordinary repaint. Lines are UTF-8; either may be empty.
void ShowMessage(const MessagePanelView& panel, const GameState& state, Platform& platform,
                 std::string_view line1, std::string_view line2);

// Hints off / hints on, with the matching toggle shown.
void commentON_Click(const MessagePanelView& panel, GameState& state);
void commentOFF_Click(const MessagePanelView& panel, GameState& state);

}  // namespace pokorin
