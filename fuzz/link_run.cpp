// SPDX-License-Identifier: MIT
#include "link_run.h"

#include "compact_run.h"
#include "error_text.h"
#include "link/game_link.h"
#include "script_run.h"

namespace tamblo::fuzz {

// Takes link text to a compact recording, back to link text and to a recording again, then on to
// the compact checks, stopping at the first stage that finds a fault.
LinkRun RunFuzzLink(std::string_view bytes)
{
    LinkRun run;
    const recording::LinkReading link = recording::ReadLink(bytes);
    if (!link.error.empty()) {
        // A refusal with well-formed error text is a normal outcome: read stays false and fault
        // stays empty.
        if (const std::string fault = ErrorTextFault(link.error, MaxErrorLength); !fault.empty())
            run.fault = "link: " + fault;
        return run;
    }
    run.read = true;
    std::string fragment;
    if (const auto error = recording::LinkFragment(link.compact, fragment)) {
        run.fault = "a game read from a link makes no link: " + *error;
        return run;
    }
    // Compares the recordings, not the fragment with the input bytes.
    if (recording::ReadLink(fragment).compact != link.compact) {
        run.fault = "a game read from a link makes a link that reads otherwise";
        return run;
    }
    run.fault = RunFuzzCompact(link.compact).fault;
    return run;
}

}  // namespace tamblo::fuzz
