// SPDX-License-Identifier: MIT
#include "core/replay_words.h"

namespace tamblo::window {
namespace {

bool Says(std::string_view technical, std::string_view words)
{
    return technical.find(words) != std::string_view::npos;
}

// What the player is given, named as their system names it.
std::string Given(std::string_view fileName)
{
    return fileName.empty() ? "This link" : "The file " + std::string(fileName);
}

}  // namespace

// The reader words each fault once; the player needs to know only which of
// these it is.
std::string PlainReason(std::string_view technical)
{
    if (Says(technical, "replay diverged"))
        return "this Tamblo plays its game another way: it may come from another version of Tamblo, or have been "
               "edited";
    if (Says(technical, "version"))
        return "it comes from another version of Tamblo";
    if (Says(technical, "not a Tamblo recording") || Says(technical, "is empty"))
        return "it is not a Tamblo recording";
    if (Says(technical, "MiB") || Says(technical, "longer than"))
        return std::string(LinkTooLong);
    return std::string(LinkDamaged);
}

std::string ReplayRefusal(std::string_view fileName, std::string_view technical)
{
    return Given(fileName) + " cannot be replayed: " + PlainReason(technical) + ".";
}

std::string ReplayingStatus(std::string_view fileName, std::string_view note)
{
    if (note.empty())
        return "Replaying the game.";
    return "Replaying the game up to where " + (fileName.empty() ? std::string("the link") : std::string(fileName))
        + " stops (" + PlainReason(note) + "); then it goes on live.";
}

}  // namespace tamblo::window
