// SPDX-License-Identifier: MIT
#include "bytes/byte_source.h"

#include <algorithm>
#include <cstring>

namespace tamblo::recording {

// Serves bytes from the window between next_ and end_, and asks the subclass for more only when
// that is empty. Read and Get share Refill, so the end is remembered in one place until Rewind
// forgets it.
std::size_t ByteSource::Read(char* into, std::size_t most)
{
    std::size_t got = 0;
    while (got < most && (next_ != end_ || Refill())) {
        const std::size_t count = std::min(most - got, static_cast<std::size_t>(end_ - next_));
        std::memcpy(into + got, next_, count);
        next_ += count;
        got += count;
    }
    return got;
}

bool ByteSource::Rewind()
{
    next_ = end_ = nullptr;
    ended_ = failed_ = false;
    return Restart();
}

// A source is not asked again once it has ended: a terminal would wait for
// more.
bool ByteSource::Refill()
{
    if (ended_)
        return false;
    next_ = end_ = nullptr;
    // A Fill that succeeds with an empty window counts as the end, so Get has a byte to take
    // whenever this is true.
    if (Fill() && next_ != end_)
        return true;
    ended_ = true;
    return false;
}

bool ReadAtMost(ByteSource& in, std::size_t limit, std::string& bytes)
{
    char block[65536];
    while (const std::size_t got = in.Read(block, sizeof block)) {
        // Tested before appending, so bytes stays within the limit, which counts what it held on
        // entry.
        if (bytes.size() + got > limit)
            return false;
        bytes.append(block, got);
    }
    // Also reached after a read error; in.Failed() tells the two apart.
    return true;
}

}  // namespace tamblo::recording
