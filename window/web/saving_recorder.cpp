// SPDX-License-Identifier: MIT
#include "saving_recorder.h"

#include <sys/stat.h>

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

// Every line is in the file as soon as it is written, so the file's size is
// where the next line begins.
void SavingRecorder::Reaching(const recording::GameEvent& event, const Playfield& pf)
{
    if (openNotices_ == 0) {
        struct stat status {};
        clean_.bytes = ::stat(path_.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : 0;
        clean_.pf = pf;
        clean_.ms = Ms();
    }
    recorder_->Reaching(event, pf);
}

void SavingRecorder::NoticeOpening(std::string_view text)
{
    ++openNotices_;
    recorder_->NoticeOpening(text);
}

void SavingRecorder::NoticeClosed()
{
    --openNotices_;
    recorder_->NoticeClosed();
}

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
        bytes.resize(static_cast<std::size_t>(clean_.bytes));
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
