// SPDX-License-Identifier: MIT
#include "link/raw_deflate.h"

#include <zlib.h>

#include <array>
#include <climits>

namespace tamblo::recording {
namespace {

// Raw: negative window bits leave out the zlib header and its check.
constexpr int RawWindowBits = -15;
constexpr int MemoryLevel = 8;

// zlib counts in unsigned int; a link is far below that, but a file given
// to pack may not be.
constexpr std::size_t MaxPackable = UINT_MAX / 2;

// The damage a link takes when it is cut or mistyped, as a person sees it.
constexpr std::string_view Damaged = "the link is damaged or cut short";

Bytef* In(std::string_view bytes)
{
    // zlib's input is const in fact; its interface predates const.
    return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

// Reads the stream into `bytes` a block at a time until it ends: Z_OK while
// it goes on, Z_STREAM_END at its end, an error, or Z_BUF_ERROR when the input
// ran out first. `tooLarge` is set on passing `limit`.
int InflateInto(z_stream& stream, std::size_t limit, std::string& bytes, bool& tooLarge)
{
    std::array<Bytef, 65536> block;
    for (;;) {
        stream.next_out = block.data();
        stream.avail_out = block.size();
        const int result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t got = block.size() - stream.avail_out;
        if (bytes.size() + got > limit) {
            tooLarge = true;
            return Z_DATA_ERROR;
        }
        bytes.append(reinterpret_cast<const char*>(block.data()), got);
        if (result != Z_OK)
            return result;
        if (got == 0 && stream.avail_in == 0)
            return Z_BUF_ERROR;
    }
}

}  // namespace

std::optional<std::string> RawDeflated(std::string_view bytes, std::string& packed)
{
    if (bytes.size() > MaxPackable)
        return "the game is too long to go in a link";
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, RawWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return "not enough memory to pack the game";
    packed.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = In(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return "the game could not be packed into a link";
    return std::nullopt;
}

std::optional<std::string> RawInflated(std::string_view packed, std::size_t limit, std::string& bytes)
{
    if (packed.size() > MaxPackable)
        return std::string(Damaged) + " (it is longer than any link)";
    z_stream stream{};
    if (inflateInit2(&stream, RawWindowBits) != Z_OK)
        return "not enough memory to read the link";
    stream.next_in = In(packed);
    stream.avail_in = static_cast<uInt>(packed.size());
    bool tooLarge = false;
    const int result = InflateInto(stream, limit, bytes, tooLarge);
    const bool trailing = stream.avail_in != 0;
    inflateEnd(&stream);
    if (tooLarge)
        return "the game in the link unpacks to more than " + std::to_string(limit >> 20)
            + " MiB, more than any game holds";
    if (result == Z_BUF_ERROR)
        return std::string(Damaged) + " (its game stops partway)";
    if (result == Z_MEM_ERROR)
        return "not enough memory to read the link";
    if (result != Z_STREAM_END)
        return std::string(Damaged) + " (its game does not unpack)";
    if (trailing)
        return std::string(Damaged) + " (something follows its game)";
    return std::nullopt;
}

}  // namespace tamblo::recording
