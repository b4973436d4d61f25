// SPDX-License-Identifier: MIT
// Runs tamblo-sim in-process, as the tests see it: its exit status and what it
// wrote to each stream; and what the tests that compare with it read and
// write: whole files, state words, a folder of their own.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "bytes/memory_source.h"
#include "format/recording_reader.h"
#include "sim/recording_replay.h"
#include "sim/simulator_cli.h"
#include "format/state_words.h"
#include "bytes/string_sink.h"

namespace tamblo::sim {

struct SimRun {
    int status;
    std::string out;
    std::string err;
};

// `input` is what tamblo-sim reads on its standard input.
inline SimRun Simulate(std::vector<std::string_view> args, const std::string& input = "")
{
    recording::MemorySource in(input);
    recording::StringSink out, err;
    const int status = RunSimulator(args, in, out, err);
    return {status, out.Text(), err.Text()};
}

// The playfield at the end of the recording `text` as tamblo-sim replays
// it; throws where tamblo-sim would stop.
inline Playfield ReplayedEnd(const std::string& text)
{
    recording::MemorySource in(text);
    recording::RecordingReader reader(in);
    recording::StringSink trace;
    RecordingReplay replay(reader, trace);
    replay.Run();
    return replay.Field();
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The file at `path`, byte for byte; empty when there is none.
inline std::string Text(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The playfield as an end line and --exit-state write it.
inline std::string StateWords(const Playfield& pf)
{
    char words[recording::MaxStateWordsLength];
    return std::string(words, recording::FormatStateWords(words, pf));
}

// A folder of the test's own under the temporary folder, wherever that is,
// and gone afterwards; its name is new to every run, so that tests run at
// once never share one.
// Text as editors and shells save it: with a UTF-8 byte-order mark
// (Notepad), or in UTF-16 with its mark (PowerShell 5.1's '>' writes it
// little-endian). `text` is ASCII, as every recording and link is.
struct SavedText {
    const char* how;
    std::string (*save)(const std::string& text);
};

inline std::string Utf16(const std::string& text, bool little)
{
    std::string units = little ? "\xff\xfe" : "\xfe\xff";
    for (const char c : text) {
        units += little ? c : '\0';
        units += little ? '\0' : c;
    }
    return units;
}

inline const std::vector<SavedText> SavedTexts = {
    {"with a UTF-8 mark", [](const std::string& text) { return "\xef\xbb\xbf" + text; }},
    {"in UTF-16 little-endian", [](const std::string& text) { return Utf16(text, true); }},
    {"in UTF-16 big-endian", [](const std::string& text) { return Utf16(text, false); }},
};

class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view name)
        : path_(std::filesystem::temp_directory_path()
                / ("tamblo-" + std::string(name) + "-" + std::to_string(std::random_device()())))
    {
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The file or folder `name` inside it.
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file that outlives the test, for whoever reads its failure: in the
// temporary folder, its name this process's own, so that suites run at once
// never write each other's.
inline std::string KeptTemporaryFile(std::string_view name)
{
    return (std::filesystem::temp_directory_path()
            / ("tamblo-" + std::to_string(getpid()) + "-" + std::string(name)))
        .string();
}

}  // namespace tamblo::sim
