// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "event_tap.h"
#include "recorder.h"

namespace tamblo::window::web {

// Records the game as it is played, like `tamblo --record`, and on request
// copies it into a whole recording at any moment: what was recorded so far
// and an `end` line with the playfield as it stands. While a message is open
// the game stands inside the handler that opened it, which no replay can
// end in, so then the copy ends just before that handler's event.
class SavingRecorder final : public EventTap {
public:
    // The recorder, or nullptr with the reason in `error`.
    static std::unique_ptr<SavingRecorder> Open(const std::string& path, std::string& error,
                                                std::optional<std::uint32_t> seed);

    // Writes the copy to `copyPath`; false with the reason in `error`.
    bool SaveTo(const std::string& copyPath, const Playfield& pf, std::string& error) const;

    std::optional<std::uint32_t> Seed() override { return recorder_->Seed(); }
    bool Drives() const override { return false; }
    void Reaching(const recording::GameEvent& event, const Playfield& pf) override;
    void NoticeOpening(std::string_view text) override;
    void NoticeClosed() override;

private:
    SavingRecorder(std::string path, std::chrono::steady_clock::time_point start, std::unique_ptr<Recorder> recorder);
    std::int64_t Ms() const;

    // Where a copy ends while a message is open: the recording's lines before
    // the event that opened the outermost message, the playfield as that
    // event found it, and when.
    struct CleanPoint {
        std::size_t lines = 0;
        Playfield pf;
        std::int64_t ms = 0;
    };

    std::string path_;
    std::chrono::steady_clock::time_point start_;  // a little before the recorder's own
    std::unique_ptr<Recorder> recorder_;
    int openNotices_ = 0;
    std::size_t lines_ = 2;  // written so far: the header's two, then one for each call
    CleanPoint clean_;
};

}  // namespace tamblo::window::web
