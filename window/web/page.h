// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame.h"
#include "page_input.h"

// The page's script as the game calls it (tamblo-page.js holds the other
// half). Every call goes one way, from the game to the page: the page never
// calls into the game, it queues what the player does until TakeInput.
namespace tamblo::window::web::page {

// Milliseconds on the page's clock (performance.now(), moved ahead by a
// test that skips time).
double Now();
// Sleeps up to `ms`, or until the player does something; the page runs
// meanwhile.
void Wait(double ms);
// Moves up to `max` queued inputs into `into`; returns how many.
int TakeInput(PageInput* into, int max);

// Draws the core's frame on the canvas, one drawing primitive of the page's
// a step, where it changed.
void Paint(const Frame& frame);
// Opens a modal box over the game and over any box already open; returns its
// number. An error box carries the error mark.
int OpenBox(const char* text, bool held, bool error);
void CloseInnermostBox();
void ReleaseBoxes();
void ShowPointer(bool shown);
void CapturePointer(bool captured);
bool LeftButtonDown();

// A number from the page's address (?replay-speed=N), or none.
std::optional<double> Option(const char* name);
// A word from the page's address as it was given (?seed=N), or none.
std::optional<std::string> QueryText(const char* name);
// Whether the save button can save the game being played.
void SetSaving(bool possible);
// A line under the game: what the page is doing (a replay) or what went wrong.
void Status(const char* text);

// For the page's tests and its save button.
// The playfield in the recording's words, and how long the game has run.
void PublishState(const char* words, double gameMs);
void PublishReplayEnd(const char* words);
// What one tick cost, on average over a catch-up of `ticks`.
void PublishTickCost(double microseconds, int ticks);
void Download(const char* path);
void ShowFailure(const char* text);

}  // namespace tamblo::window::web::page
