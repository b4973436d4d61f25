// SPDX-License-Identifier: MIT
// A build without zlib (TAMBLO_LINKS=OFF): the programs still run, and say
// plainly that links are what they cannot read or make.
#include "link/raw_deflate.h"

namespace tamblo::recording {
namespace {

constexpr std::string_view NoLinks = "this build of Tamblo cannot read or make links (it was built without zlib)";

}  // namespace

std::optional<std::string> RawDeflated(std::string_view, std::string&)
{
    return std::string(NoLinks);
}

std::optional<std::string> RawInflated(std::string_view, std::size_t, std::string&)
{
    return std::string(NoLinks);
}

}  // namespace tamblo::recording
