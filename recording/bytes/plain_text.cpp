// SPDX-License-Identifier: MIT
#include "bytes/plain_text.h"

#include <utility>

#include "bytes/memory_source.h"

namespace tamblo::recording {
namespace {

// Turns a raw source into UTF-8, at most one line per Fill. The first Fill has Judge settle the
// form; then FillBytes passes bytes through, or FillUtf16 joins units from NextUnit and has Put
// encode them into block_. Bytes that Judge read but found to be text wait in held_, which Take
// empties before it goes back to the raw source.
constexpr std::string_view Utf8Mark = "\xef\xbb\xbf";
constexpr char32_t Replacement = 0xfffd;

bool StartsWithMark(std::string_view bytes)
{
    return bytes.starts_with(Utf8Mark) || bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff");
}

}  // namespace

// The first bytes say the form; those that are no mark are text, kept.
void PlainTextSource::Judge()
{
    constexpr std::string_view Le = "\xff\xfe", Be = "\xfe\xff";
    form_ = Form::Bytes;
    // Reads on while held_ could still grow into a mark. EF BB 41 stops matching at its third
    // byte, and all three stay in held_ as text.
    while (Utf8Mark.starts_with(held_) || Le.starts_with(held_) || Be.starts_with(held_)) {
        if (held_ == Utf8Mark || held_ == Le || held_ == Be) {
            form_ = held_ == Le ? Form::Utf16Le : held_ == Be ? Form::Utf16Be : Form::Bytes;
            held_.clear();
            return;
        }
        const int c = raw_.Get();
        // The input ended inside a possible mark: the form stays Bytes and held_ is text.
        if (c == End)
            return;
        held_ += static_cast<char>(c);
    }
}

int PlainTextSource::Take()
{
    if (heldAt_ < held_.size())
        return static_cast<unsigned char>(held_[heldAt_++]);
    return raw_.Get();
}

bool PlainTextSource::Fill()
{
    if (form_ == Form::Unknown)
        Judge();
    filled_ = 0;
    const bool more = form_ == Form::Bytes ? FillBytes() : FillUtf16();
    // Passed on even when bytes came before the error; those are still shown below.
    if (raw_.Failed())
        Fail();
    if (!more)
        return false;
    Window(block_.data(), block_.data() + filled_);
    return true;
}

bool PlainTextSource::FillBytes()
{
    while (filled_ < block_.size()) {
        const int c = Take();
        if (c == End)
            break;
        block_[filled_++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    return filled_ != 0;
}

// One UTF-16 unit, or End; a byte left alone at the end is no character.
int PlainTextSource::NextUnit()
{
    // End doubles as "no unit held", so the exchange both takes the unit and empties the slot.
    if (pending_ != End)
        return std::exchange(pending_, End);
    const int first = raw_.Get();
    if (first == End)
        return End;
    const int second = raw_.Get();
    if (second == End)
        return static_cast<int>(Replacement);
    // The bytes 41 00 in little-endian, or 00 41 in big-endian, give 0x41.
    return form_ == Form::Utf16Le ? first | second << 8 : first << 8 | second;
}

bool PlainTextSource::FillUtf16()
{
    // A character takes up to 4 bytes, so the last may start at 4096 and still fit the 4104-byte
    // block.
    while (filled_ + 4 <= block_.size() - 4) {
        int unit = NextUnit();
        if (unit == End)
            break;
        char32_t c = static_cast<char32_t>(unit);
        if (c >= 0xd800 && c < 0xdc00) {
            const int low = NextUnit();
            const bool paired = low >= 0xdc00 && low < 0xe000;
            // D83D DE00 gives 0x10000 + (0x3d << 10) + 0x200 = 0x1f600.
            c = paired ? 0x10000 + ((c - 0xd800) << 10) + static_cast<char32_t>(low - 0xdc00) : Replacement;
            if (!paired)
                pending_ = low;  // a character of its own, or the end
        } else if (c >= 0xdc00 && c < 0xe000) {
            c = Replacement;
        }
        Put(c);
        if (c == '\n')
            break;
    }
    return filled_ != 0;
}

void PlainTextSource::Put(char32_t c)
{
    // Shifts bind tighter than |, so each lead byte is its marker bits plus the top bits of c:
    // U+20AC becomes E2 82 AC.
    const auto put = [this](char32_t byte) { block_[filled_++] = static_cast<char>(byte); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xc0 | c >> 6);
        put(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        put(0xe0 | c >> 12);
        put(0x80 | (c >> 6 & 0x3f));
        put(0x80 | (c & 0x3f));
    } else {
        put(0xf0 | c >> 18);
        put(0x80 | (c >> 12 & 0x3f));
        put(0x80 | (c >> 6 & 0x3f));
        put(0x80 | (c & 0x3f));
    }
}

bool PlainTextSource::Restart()
{
    // The form is judged afresh from the first byte; text left in held_ would otherwise be read a
    // second time after the rewind.
    form_ = Form::Unknown;
    pending_ = End;
    held_.clear();
    heldAt_ = 0;
    return raw_.Rewind();
}

std::string PlainText(std::string bytes)
{
    if (!StartsWithMark(bytes))
        return bytes;
    MemorySource raw(std::move(bytes));
    PlainTextSource text(raw);
    std::string plain;
    // With npos as the limit nothing is too long, and a memory source reports no read error, so
    // the result needs no check.
    ReadAtMost(text, std::string::npos, plain);
    return plain;
}

}  // namespace tamblo::recording
