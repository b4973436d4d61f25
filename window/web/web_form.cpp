// SPDX-License-Identifier: MIT
#include "web/web_form.h"

#include <algorithm>
#include <array>
#include <string>

#include "web/compact_copy.h"
#include "web/page.h"
#include "core/replay_controls.h"
#include "replay/replayer.h"
#include "web/saving_recorder.h"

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

WebForm::WebForm(WebLoop& loop, EventTap* tap, SavingRecorder& saver) : loop_(loop), saver_(saver)
{
    loop_.SetClient(this);
    core_.emplace(*this, tap, LateTicks::CatchUp);
    core_->Clock().SetReplayRate(loop_.ReplaySpeed());
    core_->Clock().WhenReplayDue([this] {
        if (replayer_)
            replayer_->PlayNext();
    });
    core_->Start();  // FormCreate may call back already: core_ holds the core by now
}

// The game goes before the alarm it sets, and its boxes with it.
WebForm::~WebForm()
{
    core_.reset();
    loop_.CancelAlarm();
    loop_.SetClient(nullptr);
    page::CloseEveryBox();
}

void WebForm::Invalidate(Rect)
{
    dirty_ = true;
}

bool WebForm::SetAlarm(std::int64_t atMs)
{
    loop_.SetAlarm(atMs);
    return true;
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

void WebForm::OpenBox(BoxId id, BoxKind kind, std::string_view text, bool held)
{
    page::OpenBox(id, kind, text, held);
}

void WebForm::CloseBox(BoxId id)
{
    page::CloseBox(id);
}

void WebForm::SetBoxHeld(BoxId id, bool held)
{
    page::SetBoxHeld(id, held);
}

void WebForm::ShowReplay(const ReplayView& view)
{
    page::ShowReplay(view);
}

void WebForm::Pump()
{
    std::array<PageInput, 32> inputs;
    int count;
    do {
        count = page::TakeInput(inputs.data(), static_cast<int>(inputs.size()));
        for (int i = 0; i < count; ++i)
            Take(inputs[static_cast<std::size_t>(i)]);
    } while (count == static_cast<int>(inputs.size()) && !replayAsked_);
    if (dirty_)
        Paint();
    TellStrength();
    const recording::StringSink& recorded = saver_.Recorded();
    page::PublishState(core_->Field(), static_cast<double>(core_->Clock().GameMs()), static_cast<double>(recorded.Text().size()),
                       static_cast<double>(recorded.Held()));
}

// The bar's width is the skull's strength: the page's words for those who
// cannot see the canvas follow it, once a change.
void WebForm::TellStrength()
{
    const int strength = core_->Field().Panel2.Width;
    if (strength == shownStrength_)
        return;
    shownStrength_ = strength;
    page::ShowStrength(strength, FullStrength);
}

// The page hands over no input after a recording until the game has taken
// it (TambloInput.take): once the player has given one, this game hears
// nothing more until the recording is refused.
void WebForm::Take(const PageInput& input)
{
    if (replayAsked_)
        return;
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
    case PageInput::ActivationLost:
        core_->ActivationLost();
        return;
    case PageInput::BoxAnswered:
        core_->AnswerBox(static_cast<BoxId>(input.a), input.b != 0 ? BoxAnswer::Ok : BoxAnswer::Cancel);
        return;
    case PageInput::Save:
        Save();
        return;
    case PageInput::Replay:
        replayAsked_ = true;
        return;
    case PageInput::Share:
        Share();
        return;
    case PageInput::ReplayCommand:
    case PageInput::ReplaySeek:
    case PageInput::ReplaySpeed:
        SteerReplay(input);
        return;
    default:
        return;
    }
}

void WebForm::Save()
{
    SavingRecorder::Copy copy;
    std::string error;
    if (!saver_.CopyNow(core_->Field(), copy, error)) {
        core_->ReportError(error);
        return;
    }
    page::Download(copy.recorded, copy.end);
}

// What Save would save, in its compact form; the page makes the link.
void WebForm::Share()
{
    SavingRecorder::Copy copy;
    std::string error;
    std::string compact;
    if (!saver_.CopyNow(core_->Field(), copy, error)
        || CompactCopy(std::string(copy.recorded) + copy.end, compact).has_value()) {
        page::Status("This game cannot be shared: its recording could not be made.");
        return;
    }
    page::Share(compact);
}

// The bar's controls, heard only while a replay drives the game: one that
// ended meanwhile has no controls left.
void WebForm::SteerReplay(const PageInput& input)
{
    ReplayControls* replay = core_->Replay();
    if (!replay)
        return;
    if (input.kind == PageInput::ReplaySeek) {
        const double start = page::Now();
        replay->SeekTo(input.a);
        Paint();
        page::PublishSeekCost(page::Now() - start);
    } else if (input.kind == PageInput::ReplaySpeed)
        replay->SetSpeed(std::clamp(input.a, SlowestSpeed, FastestSpeed));
    else if (input.a >= 0 && input.a <= static_cast<int>(ReplayCommand::TakeOver))
        replay->Command(static_cast<ReplayCommand>(input.a));
}

void WebForm::Paint()
{
    page::Paint(core_->NextFrame());
    dirty_ = false;
}

}  // namespace tamblo::window::web
