// SPDX-License-Identifier: MIT
#include "web_form.h"

#include <array>
#include <cstdio>
#include <string>

#include "page.h"
#include "replayer.h"
#include "saving_recorder.h"
#include "state_words.h"

namespace tamblo::window::web {
namespace {

// The DOM numbers buttons 0 left, 1 middle, 2 right.
MouseButton ButtonOf(std::int32_t domButton)
{
    switch (domButton) {
    case 0: return MouseButton::Left;
    case 1: return MouseButton::Middle;
    case 2: return MouseButton::Right;
    default: return MouseButton::Other;
    }
}

}  // namespace

WebForm::WebForm(WebLoop& loop, EventTap* tap, SavingRecorder* saver) : loop_(loop), saver_(saver)
{
    boxes_.reserve(16);
    loop_.SetClient(this);
    loop_.BeginGame();
    core_.emplace(*this, tap);
    core_->Start();  // FormCreate may call back already: core_ holds the core by now
    loop_.GameBegun();
}

// The game goes before the timers it drives.
WebForm::~WebForm()
{
    core_.reset();
    loop_.StopAllTimers();
    loop_.SetClient(nullptr);
}

std::optional<int> WebForm::Run()
{
    const bool never = false;
    loop_.RunUntil(never);
    return replayAsked_;
}

void WebForm::Invalidate(Rect)
{
    dirty_ = true;
}

bool WebForm::StartTimer(int n, int intervalMs)
{
    loop_.StartTimer(n, intervalMs);
    return true;
}

void WebForm::StopTimer(int n)
{
    loop_.StopTimer(n);
}

void WebForm::SetPointer(CursorRules::Shape shape)
{
    page::ShowPointer(shape != CursorRules::Shape::Hidden);
}

void WebForm::LetGoOfMouse()
{
    page::CapturePointer(false);
}

void WebForm::HoldMouse()
{
    page::CapturePointer(true);
}

bool WebForm::LeftButtonDown() const
{
    return page::LeftButtonDown();
}

void WebForm::RunNoticeBox(std::string_view text, bool held)
{
    RunBox(text, held, false);
}

void WebForm::ReportError(std::string_view text)
{
    RunBox(text, false, true);
}

// The box's own loop: the timers go on, and a tick may open another box over
// this one. Leaving the game (a replay asked for) closes every box.
void WebForm::RunBox(std::string_view text, bool held, bool error)
{
    Paint();  // the game as it stands when the box opens
    OpenBox box{page::OpenBox(std::string(text).c_str(), held, error), error, false};
    boxes_.push_back(&box);
    loop_.RunUntil(box.closed);
    if (!box.closed)
        page::CloseInnermostBox();
    boxes_.pop_back();
}

void WebForm::DismissInnermostBox()
{
    if (boxes_.empty())
        return;
    page::CloseInnermostBox();
    boxes_.back()->closed = true;
}

void WebForm::ReleaseBoxes()
{
    page::ReleaseBoxes();
}

void WebForm::Tick(int n)
{
    core_->TimerFired(n);
}

void WebForm::ReplayDue()
{
    if (replayer_)
        replayer_->PlayNext();
}

void WebForm::Pump()
{
    std::array<PageInput, 32> inputs;
    int count;
    do {
        count = page::TakeInput(inputs.data(), static_cast<int>(inputs.size()));
        for (int i = 0; i < count && !loop_.Quitting(); ++i)
            Take(inputs[static_cast<std::size_t>(i)]);
    } while (count == static_cast<int>(inputs.size()) && !loop_.Quitting());
    if (dirty_)
        Paint();
    Publish();
}

void WebForm::Take(const PageInput& input)
{
    switch (input.kind) {
    case PageInput::BoxAnswered:
        AnswerBox(input.a, input.b != 0 ? BoxAnswer::Ok : BoxAnswer::Cancel);
        return;
    case PageInput::ActivationLost:
        core_->ActivationLost();
        return;
    case PageInput::Save:
        Save();
        return;
    case PageInput::Replay:
        replayAsked_ = input.a;
        loop_.Quit();
        return;
    default:
        // A box is modal: the game hears no key and no mouse while one is open.
        if (boxes_.empty())
            TakeGameInput(input);
        return;
    }
}

void WebForm::TakeGameInput(const PageInput& input)
{
    switch (input.kind) {
    case PageInput::KeyDown:
        core_->KeyDown(static_cast<std::uint16_t>(input.a));
        return;
    case PageInput::MousePress:
        core_->MousePress(ButtonOf(input.a), input.b, input.c, input.d != 0);
        return;
    case PageInput::MouseMove:
        core_->MouseMove(input.b, input.c, input.d != 0);
        return;
    case PageInput::MouseRelease:
        core_->MouseRelease(ButtonOf(input.a), input.d != 0);
        return;
    default:
        return;
    }
}

// Only the innermost box takes the player's answer (the page's boxes are
// modal); the core says whether a message box closes. An error box always
// does.
void WebForm::AnswerBox(int number, BoxAnswer answer)
{
    if (boxes_.empty() || boxes_.back()->number != number)
        return;
    if (!boxes_.back()->error && !core_->AnswerBox(answer))
        return;
    DismissInnermostBox();
}

void WebForm::Save()
{
    if (!saver_)
        return;
    std::string error;
    if (!saver_->SaveTo(SavePath, core_->Field(), error)) {
        ReportError(error);
        return;
    }
    page::Download(SavePath);
    std::remove(SavePath);  // the page holds the copy now
}

void WebForm::Paint()
{
    page::Paint(core_->NextFrame());
    dirty_ = false;
}

// The playfield in the recording's words, for the page's tests to read.
void WebForm::Publish()
{
    char words[recording::MaxStateWordsLength + 1];
    words[recording::FormatStateWords(words, core_->Field())] = '\0';
    page::PublishState(words, static_cast<double>(loop_.GameMs()));
}

}  // namespace tamblo::window::web
