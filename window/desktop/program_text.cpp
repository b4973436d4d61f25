// SPDX-License-Identifier: MIT
#include "desktop/program_text.h"

#include <cstddef>

namespace tamblo::window {
namespace {

constexpr std::string_view ProgramPrefix = "tamblo: ";
constexpr std::string_view TryHelp = " (try --help)";
constexpr std::string_view SeeOptions = "Start tamblo with /? to see its options.";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The byte of a "\xNN" at `at`, or -1.
int EscapedByte(std::string_view text, std::size_t at)
{
    if (at + 4 > text.size() || text[at] != '\\' || text[at + 1] != 'x')
        return -1;
    const int high = HexDigit(text[at + 2]), low = HexDigit(text[at + 3]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Whether `bytes` are whole UTF-8 letters past ASCII, and nothing else.
bool WholeLetters(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead >= 0xf0 && lead < 0xf5 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
        if (length == 0 || lead >= 0xf5 || i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xc0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// recording::Quoted's escapes undone: "\\" is a backslash; a run of "\xNN"
// that spells whole letters becomes them, any other stays as it is written.
std::string Unescaped(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, 2) == "\\\\") {
            out += '\\';
            i += 2;
            continue;
        }
        std::string run;
        std::size_t end = i;
        for (int byte; (byte = EscapedByte(text, end)) >= 0; end += 4)
            run += static_cast<char>(byte);
        if (run.empty()) {
            out += text[i++];
            continue;
        }
        out += WholeLetters(run) ? run : std::string(text.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string Sentence(std::string text)
{
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?')
        text += '.';
    return text;
}

std::string_view Trimmed(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

}  // namespace

ProgramText Said(std::string_view line)
{
    return {std::string(line), BoxText(line)};
}

std::string BoxText(std::string_view line)
{
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    if (line.starts_with(ProgramPrefix))
        line.remove_prefix(ProgramPrefix.size());
    const bool usage = line.ends_with(TryHelp);
    if (usage)
        line.remove_suffix(TryHelp.size());
    std::string text;
    // "'FILE': REASON": the file on a line of its own, then the reason; not
    // "'--seed' does not go with '--replay': ...", whose first word is no file.
    if (const std::size_t named = line.find('\'', 1);
        line.starts_with('\'') && named != std::string_view::npos && line.substr(named).starts_with("': ")) {
        text = Unescaped(line.substr(1, named - 1)) + "\n\n";
        line.remove_prefix(named + 3);
    }
    text += Sentence(Unescaped(line));
    if (usage)
        text += "\n\n" + std::string(SeeOptions);
    return text;
}

// The help's rows: "  --seed <n>           Seed the game's ..." with the
// lines indented under its text; every other line is prose, a full line
// (the help wraps at 80 columns) going on into the next. An option's text
// starts a line of its own, not indented: the box wraps a long text back to
// its left edge, where an indent would make its second line look like the
// next option's.
std::string BoxHelp(std::string_view help)
{
    std::string out, paragraph;
    bool option = false;
    const auto close = [&] {
        if (paragraph.empty())
            return;
        out += out.empty() ? "" : "\n\n";
        out += paragraph;
        paragraph.clear();
    };
    while (!help.empty()) {
        const std::size_t end = help.find('\n');
        const std::string_view line = help.substr(0, end);
        help.remove_prefix(end == std::string_view::npos ? help.size() : end + 1);
        const std::string_view text = Trimmed(line);
        const std::size_t gap = text.find("  ");
        if (text.empty()) {
            close();
        } else if (!option && paragraph.empty() && !out.empty() && line.starts_with("       ")) {
            out += "\n" + std::string(text);  // a second form of the usage, under the first
        } else if (line.starts_with("  ") && !line.starts_with("   ") && gap != std::string_view::npos) {
            close();
            option = true;
            paragraph = std::string(text.substr(0, gap)) + "\n" + std::string(Trimmed(text.substr(gap)));
        } else if (option && !paragraph.empty() && line.starts_with("   ")) {
            paragraph += " " + std::string(text);
        } else {
            if (option)
                close();
            option = false;
            paragraph += (paragraph.empty() ? "" : " ") + std::string(text);
            if (line.size() <= 60)
                close();
        }
    }
    close();
    return out + "\n";
}

}  // namespace tamblo::window
