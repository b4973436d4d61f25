// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/box_stack.h"
#include "core/frame.h"
#include "web/page_input.h"
#include "game/playfield.h"
#include "core/replay_view.h"

// The page's script as the game calls it (window/web/script/ holds the other
// half). Every call goes from the game to the page; the page calls the game
// only to let its loop run a step (tamblo_step), and queues what the player
// does meanwhile until TakeInput.
namespace tamblo::window::web::page {

// Milliseconds on the page's clock (performance.now(), moved ahead by a
// test that skips time).
double Now();
// Moves up to `max` queued inputs into `into`; returns how many.
int TakeInput(PageInput* into, int max);

// Draws the core's frame on the canvas, one drawing primitive of the page's
// a step, where it changed.
void Paint(const Frame& frame);
// A <dialog> over the game and over every one opened before it; what the
// player does to it is queued as a BoxAnswered input. It stays until
// CloseBox.
void OpenBox(BoxId id, BoxKind kind, std::string_view text, bool held);
void CloseBox(BoxId id);
void SetBoxHeld(BoxId id, bool held);
// The game that opened them is gone.
void CloseEveryBox();
void ShowPointer(bool shown);
void CapturePointer(bool captured);
bool LeftButtonDown();

// A number from the page's address (?replay-speed=N), or none.
std::optional<double> Option(const char* name);
// A word from the page's address as it was given (?seed=N), or none.
std::optional<std::string> QueryText(const char* name);
// Whether the save button can save the game being played, and if not, why
// not in the player's words (the page shows it beside the button).
void SetSaving(bool possible, const char* whyNot = "");
// The skull's strength as the bar shows it, for the canvas's description;
// called when it changes.
void ShowStrength(int strength, int full);
// A line under the game: what the page is doing (a replay) or what went wrong.
void Status(const char* text);
// A line for whoever looks into the page (the browser's console): the
// reader's technical line behind a refusal the status line words plainly.
void Log(const char* text);
// The recording the player gave the page last (a file's bytes, or a link's)
// and the file's name as the player's system gave it (empty for a link),
// moved out of the page; false when there is none, it being taken already.
bool TakeGivenRecording(std::string& bytes, std::string& fileName);
// Offers the player `recorded`, then `end`, as one file to keep.
void Download(std::string_view recorded, std::string_view end);
// The compact form of the game so far: the page makes a link of it and
// shares it, or copies it and says so.
void Share(const std::string& compact);
// The bar under the game during a replay, in the core's words; hidden once
// view.replaying is false.
void ShowReplay(const ReplayView& view);
void ShowFailure(const char* text);

// For the page's tests: the playfield in the recording's words, how long
// the game has run, and the bytes of its recording and those held for it;
// where a replay ended; what one tick cost, on average over
// a catch-up of `ticks`.
void PublishState(const Playfield& pf, double gameMs, double recordedBytes, double heldBytes);
void PublishReplayEnd(const Playfield& pf);
void PublishTickCost(double microseconds, int ticks);
// What a seek cost, to its frame on the canvas.
void PublishSeekCost(double ms);

}  // namespace tamblo::window::web::page
