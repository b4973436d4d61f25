// SPDX-License-Identifier: MIT
// Runs tamblo-sim in-process, as the tests see it: its exit status and what it
// wrote to each stream.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "memory_source.h"
#include "recording_reader.h"
#include "recording_replay.h"
#include "simulator_cli.h"
#include "string_sink.h"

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

}  // namespace tamblo::sim
