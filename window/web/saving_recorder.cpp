// SPDX-License-Identifier: MIT
#include "saving_recorder.h"

#include <fstream>

#include "quoted.h"
#include "recording_file.h"
#include "recording_writer.h"

namespace tamblo::window::web {

std::unique_ptr<SavingRecorder> SavingRecorder::Open(const std::string& path, std::string& error,
                                                     std::optional<std::uint32_t> seed)
{
    // The copy's clock starts first, so its `end` never comes before a line
    // the recorder wrote.
    const auto start = std::chrono::steady_clock::now();
    auto recorder = Recorder::Open(path, error, seed);
    if (!recorder)
        return nullptr;
    return std::unique_ptr<SavingRecorder>(new SavingRecorder(path, start, std::move(recorder)));
}

SavingRecorder::SavingRecorder(std::string path, std::chrono::steady_clock::time_point start,
                               std::unique_ptr<Recorder> recorder)
    : path_(std::move(path)), start_(start), recorder_(std::move(recorder))
{
}

// The recorder writes one line for each call.
void SavingRecorder::Reaching(const recording::GameEvent& event, const Playfield& pf)
{
    if (openNotices_ == 0) {
        clean_.lines = lines_;
        clean_.pf = pf;
        clean_.ms = Ms();
    }
    recorder_->Reaching(event, pf);
    ++lines_;
}

void SavingRecorder::NoticeOpening(std::string_view text)
{
    ++openNotices_;
    recorder_->NoticeOpening(text);
    ++lines_;
}

void SavingRecorder::NoticeClosed()
{
    --openNotices_;
    recorder_->NoticeClosed();
    ++lines_;
}

namespace {

// The length of the first `lines` lines of `bytes`.
std::size_t LinesLength(const std::string& bytes, std::size_t lines)
{
    std::size_t end = 0;
    for (std::size_t i = 0; i < lines && end < bytes.size(); ++i) {
        const std::size_t newline = bytes.find('\n', end);
        end = newline == std::string::npos ? bytes.size() : newline + 1;
    }
    return end;
}

}  // namespace

bool SavingRecorder::SaveTo(const std::string& copyPath, const Playfield& pf, std::string& error) const
{
    std::ifstream in;
    if (auto reason = recording::OpenToRead(path_, in)) {
        error = *reason;
        return false;
    }
    std::ofstream out;
    if (auto reason = recording::OpenToWrite(copyPath, out)) {
        error = *reason;
        return false;
    }
    const bool inside = openNotices_ > 0;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (inside)
        bytes.resize(LinesLength(bytes, clean_.lines));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    recording::RecordingWriter writer(out);
    writer.End(inside ? clean_.ms : Ms(), inside ? clean_.pf : pf);
    if (!writer.Good()) {
        error = "cannot write " + recording::Quoted(copyPath);
        return false;
    }
    return true;
}

std::int64_t SavingRecorder::Ms() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace tamblo::window::web
