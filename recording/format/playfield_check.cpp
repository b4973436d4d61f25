// SPDX-License-Identifier: MIT
#include "format/playfield_check.h"

namespace tamblo::recording {
namespace {

// Folds a playfield into one 64-bit number, so that a recording and its replay can be compared by
// a single value. PlayfieldCheck feeds the fields one after another into a hash whose state
// carries over from call to call, so their order and width are part of the result.
class Fnv1a {
public:
    void Bytes(std::uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            // Lowest byte first, whatever the machine's byte order: 0x1234 with a count of 4 feeds
            // 0x34, 0x12, 0, 0.
            hash_ ^= (value >> (8 * i)) & 0xffu;
            hash_ *= 0x100000001b3u;
        }
    }

    void Int32(std::int32_t value) { Bytes(static_cast<std::uint32_t>(value), 4); }
    void Int64(std::int64_t value) { Bytes(static_cast<std::uint64_t>(value), 8); }
    void Flag(bool value) { Bytes(value ? 1u : 0u, 1); }

    void Of(const Sprite& s)
    {
        Int32(s.Left);
        Int32(s.Top);
        Int32(s.Width);
        Int32(s.Height);
        Flag(s.Visible);
    }

    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

}  // namespace

std::uint64_t PlayfieldCheck(const Playfield& pf)
{
    Fnv1a h;
    for (const Sprite* s : {&pf.Board, &pf.Ball, &pf.Image1, &pf.Image2, &pf.Panel2})
        h.Of(*s);
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        h.Flag(pf.TimerAt(n).Enabled());
    h.Int64(pf.BallAngle);
    h.Int64(pf.BallTicks);
    h.Int32(pf.BallOriginX);
    h.Int32(pf.BallOriginY);
    h.Bytes(pf.TargetHeading, 1);
    return h.Value();
}

}  // namespace tamblo::recording
