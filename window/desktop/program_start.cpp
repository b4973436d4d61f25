// SPDX-License-Identifier: MIT
#include "desktop/program_start.h"

#include <new>

#include "core/form_core.h"
#include "link/game_link.h"
#include "desktop/state_file.h"

namespace tamblo::window {

std::optional<int> ProgramStart::Open(std::span<const std::string> arguments, std::span<const PlatformOption> platform)
{
    options_ = ProgramOptions::Parse(arguments, platform);
    if (!options_.play) {
        if (!options_.standardOutput.empty())
            console_.Print(options_.standardOutput);
        if (!options_.errorLine.empty())
            console_.Complain(options_.errorLine);
        return options_.exitStatus;
    }
    std::string note;
    session_.ReadLinksWith(&recording::ReadLink);
    session_.ReplaceExisting(options_.overwrite);
    session_.WhenNoted([this](const std::string& late) { console_.Remark("tamblo: " + late + "\n"); });
    try {
        if (const auto error = session_.Open(options_.recordPath, options_.replayPath, note, options_.seed)) {
            console_.Complain("tamblo: " + *error + "\n");
            return 2;
        }
    } catch (const std::bad_alloc&) {  // a recording piped in, too large to hold
        console_.Complain("tamblo: not enough memory for the recording\n");
        return 2;
    }
    if (!note.empty())
        console_.Remark("tamblo: " + note + "\n");
    return std::nullopt;
}

void ProgramStart::PlayNext()
{
    if (Replayer* replay = session_.Replay())
        replay->PlayNext();
}

void ProgramStart::Started(FormCore& core, ReplayTimer& timer, std::function<void()> leave)
{
    Replayer* replay = session_.Replay();
    if (replay && !options_.exitStatePath.empty())
        replay->WhenLive([this, &core, leave = std::move(leave)] {
            if (const auto error = WriteStateLine(options_.exitStatePath, core.Field())) {
                console_.Complain("tamblo: " + *error + "\n");
                exitStateFailed_ = true;
            }
            leave();
        });
    session_.Started(core, timer);
}

void ProgramStart::Started(FormCore& core, std::function<void()> leave)
{
    core.Clock().WhenReplayDue([this] { PlayNext(); });
    Started(core, core.Clock(), std::move(leave));
}

void ProgramStart::Finish(FormCore& core)
{
    session_.Ending();
    core.CloseEveryBox();
    session_.Finished(core.Field());
}

int ProgramStart::Failed(std::string_view why)
{
    console_.Complain("tamblo: " + std::string(why) + "\n");
    return 1;
}

}  // namespace tamblo::window
