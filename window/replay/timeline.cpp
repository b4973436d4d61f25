// SPDX-License-Identifier: MIT
#include "replay/timeline.h"

#include <algorithm>
#include <cstdint>

namespace tamblo::window {
namespace {

using recording::EventKind;

// Past this many different texts (a file made by hand: the game has three)
// a text is not kept; its line goes otherwise than the game.
constexpr std::uint16_t UnknownText = UINT16_MAX;

bool HasText(EventKind kind)
{
    return kind == EventKind::Notice || kind == EventKind::End;
}

}  // namespace

void Timeline::Add(recording::RecordedEvent& event)
{
    Stored stored;
    stored.ms = event.ms;
    stored.check = event.check;
    stored.line = static_cast<std::int32_t>(std::min<long long>(event.line, INT32_MAX));
    stored.kind = event.event.kind;
    stored.x = static_cast<std::int16_t>(event.event.x);
    stored.y = static_cast<std::int16_t>(event.event.y);
    stored.number = HasText(stored.kind) ? TextNumber(event.text) : static_cast<std::uint16_t>(event.event.number);
    if (entries_.empty())
        originMs_ = stored.ms;
    entries_.push_back(stored);
}

// The game opens three messages, and a recording ends once: the texts are
// few, however long the recording.
std::uint16_t Timeline::TextNumber(std::string& text)
{
    const auto known = std::find(texts_.begin(), texts_.end(), text);
    if (known != texts_.end())
        return static_cast<std::uint16_t>(known - texts_.begin());
    if (texts_.size() >= UnknownText)
        return UnknownText;
    texts_.push_back(std::move(text));
    return static_cast<std::uint16_t>(texts_.size() - 1);
}

const recording::RecordedEvent& Timeline::Read(std::int64_t index, recording::RecordedEvent& event) const
{
    const Stored& stored = Entry(index);
    event.event = recording::GameEvent{};
    event.text.clear();
    event.ms = stored.ms;
    event.event.kind = stored.kind;
    event.event.x = stored.x;
    event.event.y = stored.y;
    event.check = stored.check;
    event.line = stored.line;
    if (HasText(stored.kind) && stored.number < texts_.size())
        event.text = texts_[stored.number];
    else if (HasText(stored.kind))
        event.text = "(one text too many)";
    else
        event.event.number = stored.number;
    return event;
}

std::int64_t Timeline::CountUpTo(std::int64_t offset) const
{
    const auto after = std::upper_bound(entries_.begin(), entries_.end(), originMs_ + offset,
                                        [](std::int64_t ms, const Stored& stored) { return ms < stored.ms; });
    return after - entries_.begin();
}

std::size_t Timeline::Bytes() const
{
    std::size_t bytes = entries_.capacity() * sizeof(Stored);
    for (const std::string& text : texts_)
        bytes += sizeof text + text.capacity();
    return bytes;
}

}  // namespace tamblo::window
