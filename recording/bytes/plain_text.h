// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>

#include "bytes/byte_source.h"

namespace tamblo::recording {

// A replay's bytes as editors and shells save text, read as the plain UTF-8
// the readers know: a UTF-8 byte-order mark (Notepad writes one) is left
// out, and text in UTF-16 with its mark (PowerShell 5.1's '>' writes
// little-endian; big-endian too) is made UTF-8, a unit that is no character
// becoming U+FFFD for the reader to refuse. Anything else passes as it is.
// Every program reads what it replays through this: tamblo and tamblo-sim
// their files and standard input, the page the bytes it is given. It hands
// on a line at a time, so that input piped in line by line is answered so.
class PlainTextSource final : public ByteSource {
public:
    explicit PlainTextSource(ByteSource& raw) : raw_(raw) {}

protected:
    bool Fill() override;
    bool Restart() override;

private:
    enum class Form { Unknown, Bytes, Utf16Le, Utf16Be };

    void Judge();
    bool FillBytes();
    bool FillUtf16();
    int NextUnit();
    void Put(char32_t c);
    int Take();

    ByteSource& raw_;
    Form form_ = Form::Unknown;
    std::string held_;  // bytes taken to judge the mark that are text after all
    std::size_t heldAt_ = 0;
    int pending_ = End;  // a unit read after a lone high surrogate
    std::array<char, 4096 + 8> block_{};
    std::size_t filled_ = 0;
};

// `bytes` as PlainTextSource reads them: as they are, unless they begin
// with a mark.
std::string PlainText(std::string bytes);

}  // namespace tamblo::recording
