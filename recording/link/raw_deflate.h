// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tamblo::recording {

// A raw deflate stream (RFC 1951, no zlib header or check): what a browser's
// CompressionStream('deflate-raw') makes and DecompressionStream reads.

// `bytes` packed at the best compression; the reason when it cannot be.
std::optional<std::string> RawDeflated(std::string_view bytes, std::string& packed);

// `packed` unpacked into `bytes`, never past `limit` bytes (a small stream
// may stand for gigabytes); the one-line reason when the stream is damaged,
// ends early, goes on after its end or unpacks to more than `limit`.
std::optional<std::string> RawInflated(std::string_view packed, std::size_t limit, std::string& bytes);

}  // namespace tamblo::recording
