// SPDX-License-Identifier: MIT
#include "web/page.h"

#include <emscripten.h>

#include <cmath>
#include <cstdint>

#include "format/state_words.h"
#include "web/text_place.h"

// The JavaScript half of each call is in the page's script (window/web/script/),
// one module a job: TambloLoop, TambloInput, TambloDrawing, TambloDialogs,
// TambloFiles, TambloDescription, TambloStart, and TambloTest for what only
// the tests read.

EM_JS(double, tamblo_page_now, (), { return TambloLoop.now(); });

// A pointer reaches JavaScript as a byte address, while HEAP32 is indexed in 32-bit numbers, hence
// the shift: byte 4096 is index 1024.
EM_JS(int, tamblo_page_take_input, (std::int32_t* into, int max), {
    return TambloInput.take(HEAP32, into >> 2, max);
});

// A frame reaches the page as a call a changed rectangle, then a call a step.
EM_JS(void, tamblo_page_begin_frame, (), { TambloDrawing.beginFrame(); });
EM_JS(void, tamblo_page_changed, (int left, int top, int width, int height), {
    TambloDrawing.changed(left, top, width, height);
});
// The three colour numbers are packed into an array here, the same [red, green, blue] shape that
// page_definitions.cpp writes into the first frame's calls.
EM_JS(void, tamblo_page_fill, (int left, int top, int width, int height, int red, int green, int blue), {
    TambloDrawing.fill(left, top, width, height, [red, green, blue]);
});
EM_JS(void, tamblo_page_picture, (int picture, int left, int top), { TambloDrawing.picture(picture, left, top); });
// Array.from copies the numbers out of the game's memory into a plain array. A bare subarray would
// be a view of it, and `place` points at a local of Paint that is gone after the step.
EM_JS(void, tamblo_page_text, (const char* text, const char* fontFamily, int fontPixelHeight, int red, int green,
                               int blue, const std::int32_t* place), {
    const at = place >> 2;
    TambloDrawing.text(UTF8ToString(text), UTF8ToString(fontFamily), fontPixelHeight, [red, green, blue],
                       Array.from(HEAP32.subarray(at, at + TambloDefinition.textPlaceNumbers)));
});
EM_JS(void, tamblo_page_end_frame, (), { TambloDrawing.endFrame(); });

// The text comes from a string_view, which need not end in a zero byte, so its length bounds the
// decoding. The flags cross as ints and `!!` makes them booleans again.
EM_JS(void, tamblo_page_open_box, (std::uint32_t id, int error, const char* text, int length, int held), {
    TambloDialogs.open(id, !!error, UTF8ToString(text, length), !!held);
});
EM_JS(void, tamblo_page_close_box, (std::uint32_t id), { TambloDialogs.close(id); });
EM_JS(void, tamblo_page_set_box_held, (std::uint32_t id, int held), { TambloDialogs.setHeld(id, !!held); });
EM_JS(void, tamblo_page_close_every_box, (), { TambloDialogs.closeAll(); });

EM_JS(void, tamblo_page_show_pointer, (int shown), { TambloInput.showPointer(!!shown); });
EM_JS(void, tamblo_page_capture_pointer, (int captured), { TambloInput.capturePointer(!!captured); });
EM_JS(int, tamblo_page_left_button_down, (), { return TambloInput.leftButtonDown() ? 1 : 0; });

EM_JS(double, tamblo_page_option, (const char* name), { return TambloStart.option(UTF8ToString(name)); });
// A missing word gives -1, which keeps it apart from a word given but empty, whose length is 0.
// The length is in UTF-8 bytes, not characters, and leaves out the terminating zero.
EM_JS(int, tamblo_page_query_text_length, (const char* name), {
    const text = TambloStart.queryText(UTF8ToString(name));
    return text === null ? -1 : lengthBytesUTF8(text);
});
// Call it only after the length call has returned 0 or more, since a missing word is null here and
// cannot be encoded. `size` counts the terminating zero.
EM_JS(void, tamblo_page_query_text, (const char* name, char* into, int size), {
    stringToUTF8(TambloStart.queryText(UTF8ToString(name)), into, size);
});
EM_JS(void, tamblo_page_set_saving, (int possible, const char* whyNot), {
    TambloFiles.setSaving(!!possible, UTF8ToString(whyNot));
});
EM_JS(void, tamblo_page_show_strength, (int strength, int full), { TambloDescription.strength(strength, full); });
EM_JS(void, tamblo_page_status, (const char* text), { TambloStart.status(UTF8ToString(text)); });
EM_JS(void, tamblo_page_log, (const char* text), { console.warn('Tamblo: ' + UTF8ToString(text)); });
// Looks without taking: the recording stays with the page until tamblo_page_take_given. With
// nothing given, `sizes` is left unwritten.
EM_JS(int, tamblo_page_given_sizes, (std::int32_t* sizes), {
    const given = TambloFiles.given;
    if (!given)
        return 0;
    HEAP32[sizes >> 2] = given.bytes.length;
    HEAP32[(sizes >> 2) + 1] = lengthBytesUTF8(given.name);
    return 1;
});
// Both buffers must already have the sizes that tamblo_page_given_sizes reported. The recording is
// copied as raw bytes with no zero after it; the name is written as a string with one.
EM_JS(void, tamblo_page_take_given, (char* bytes, char* name, int nameSize), {
    const given = TambloFiles.take();
    HEAPU8.set(given.bytes, bytes);
    stringToUTF8(given.name, name, nameSize);
});
// The page's Blob copies the bytes as it is made: nothing is copied here.
EM_JS(void, tamblo_page_download, (const char* recorded, int recordedLength, const char* end, int endLength), {
    TambloFiles.download([HEAPU8.subarray(recorded, recorded + recordedLength), HEAPU8.subarray(end, end + endLength)]);
});
// Unlike subarray, slice copies the bytes, so the script may keep them after the call has returned
// and the game's string is gone.
EM_JS(void, tamblo_page_share, (const char* bytes, int length), {
    TambloLink.share(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, tamblo_page_show_replay, (int replaying, double atMs, double lengthMs, int speed, int paused,
                                      const char* timeText, const char* barText, const char* checkText), {
    TambloReplayBar.show({ replaying: !!replaying, atMs, lengthMs, speed, paused: !!paused,
                           timeText: UTF8ToString(timeText), barText: UTF8ToString(barText),
                           checkText: UTF8ToString(checkText) });
});
EM_JS(void, tamblo_page_show_failure, (const char* text), { TambloStart.fail(UTF8ToString(text)); });

EM_JS(void, tamblo_page_publish_state, (const char* words, int length, double ms, double recorded, double held), {
    TambloTest.state = UTF8ToString(words, length);
    TambloTest.stateMs = ms;
    TambloTest.recordingBytes = [recorded, held];
});
EM_JS(void, tamblo_page_publish_replay_end, (const char* words, int length), {
    TambloTest.replayEnd = UTF8ToString(words, length);
});
EM_JS(void, tamblo_page_publish_tick_cost, (double us, int ticks), { TambloTest.tickCost(us, ticks); });
// Costs are added to a list, whereas the published state and replay end overwrite the previous
// ones.
EM_JS(void, tamblo_page_publish_seek_cost, (double ms), { TambloTest.seekCosts.push(ms); });

namespace tamblo::window::web::page {
namespace {

// The state words go to the page with their length: no terminating zero.
template <typename Publish> void WithStateWords(const Playfield& pf, Publish&& publish)
{
    char words[recording::MaxStateWordsLength];
    // The words lie in a local buffer, so `publish` must finish with them before it returns. Both
    // callers do, as the script decodes them into a JavaScript string within the call.
    publish(words, static_cast<int>(recording::FormatStateWords(words, pf)));
}

}  // namespace

double Now()
{
    return tamblo_page_now();
}

int TakeInput(PageInput* into, int max)
{
    // The script fills the array as a run of 32-bit numbers from the first input's kind on, so the
    // layout of PageInput in memory is part of the agreement with the script. `max` counts inputs,
    // not numbers.
    return tamblo_page_take_input(&into->kind, max);
}

void Paint(const Frame& frame)
{
    // A frame with no changes and no steps still makes the begin and end calls.
    tamblo_page_begin_frame();
    for (const Rect& rect : frame.changed)
        tamblo_page_changed(rect.left, rect.top, rect.width, rect.height);
    for (const DrawStep& step : frame) {
        const Rgb c = step.colour;
        // StepCall in page_definitions.cpp writes these same calls as text for the first frame. A
        // new kind of step, or a change in the arguments, has to be made in both places.
        switch (step.kind) {
        case DrawStep::Fill:
            tamblo_page_fill(step.rect.left, step.rect.top, step.rect.width, step.rect.height, c.red, c.green, c.blue);
            break;
        case DrawStep::Image:
            tamblo_page_picture(static_cast<int>(step.picture), step.rect.left, step.rect.top);
            break;
        case DrawStep::Text: {
            // The box and its clip travel as one block of numbers, passed by the address of its
            // first, `left`. The script reads textPlaceNumbers of them, a count the build takes
            // from the C++ definitions.
            const TextPlace place = TextPlace::Of(step.rect, step.clip);
            tamblo_page_text(step.text, step.fontFamily, step.fontPixelHeight, c.red, c.green, c.blue, &place.left);
            break;
        }
        }
    }
    tamblo_page_end_frame();
}

void OpenBox(BoxId id, BoxKind kind, std::string_view text, bool held)
{
    tamblo_page_open_box(id, kind == BoxKind::Error, text.data(), static_cast<int>(text.size()), held);
}

void CloseBox(BoxId id)
{
    tamblo_page_close_box(id);
}

void SetBoxHeld(BoxId id, bool held)
{
    tamblo_page_set_box_held(id, held);
}

void CloseEveryBox()
{
    tamblo_page_close_every_box();
}

void ShowPointer(bool shown)
{
    tamblo_page_show_pointer(shown);
}

void CapturePointer(bool captured)
{
    tamblo_page_capture_pointer(captured);
}

bool LeftButtonDown()
{
    return tamblo_page_left_button_down() != 0;
}

std::optional<double> Option(const char* name)
{
    const double value = tamblo_page_option(name);
    // A double has no null, so NaN stands for an option that is not there, and 0 remains a value
    // like any other.
    if (std::isnan(value))
        return std::nullopt;
    return value;
}

std::optional<std::string> QueryText(const char* name)
{
    // Two calls are needed because the buffer must exist before the script can write into it. For
    // ?seed=42 the length is 2, the buffer gets 3 bytes, the script writes "42" and a zero, and
    // the resize drops that zero.
    const int length = tamblo_page_query_text_length(name);
    if (length < 0)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');  // room for the page's terminating zero
    tamblo_page_query_text(name, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void SetSaving(bool possible, const char* whyNot)
{
    tamblo_page_set_saving(possible, whyNot);
}

void ShowStrength(int strength, int full)
{
    tamblo_page_show_strength(strength, full);
}

void Status(const char* text)
{
    tamblo_page_status(text);
}

void Log(const char* text)
{
    tamblo_page_log(text);
}

bool TakeGivenRecording(std::string& bytes, std::string& fileName)
{
    // When nothing is waiting, both strings keep what they held. Otherwise their contents are
    // replaced: a name of 5 bytes gets a buffer of 6 and is cut back to 5, and a link's empty name
    // gets 1 and ends at 0.
    std::int32_t sizes[2];
    if (!tamblo_page_given_sizes(sizes))
        return false;
    bytes.resize(static_cast<std::size_t>(sizes[0]));
    fileName.assign(static_cast<std::size_t>(sizes[1]) + 1, '\0');  // room for the page's terminating zero
    tamblo_page_take_given(bytes.data(), fileName.data(), sizes[1] + 1);
    fileName.resize(static_cast<std::size_t>(sizes[1]));
    return true;
}

void Download(std::string_view recorded, std::string_view end)
{
    // The two pieces cross as separate address and length pairs, so the game need not join them in
    // its own memory first. Both must stay alive until the call returns.
    tamblo_page_download(recorded.data(), static_cast<int>(recorded.size()), end.data(), static_cast<int>(end.size()));
}

void Share(const std::string& compact)
{
    tamblo_page_share(compact.data(), static_cast<int>(compact.size()));
}

void ShowReplay(const ReplayView& view)
{
    // The strings behind the three c_str() calls are temporaries that live until the end of this
    // statement, which is long enough because the script decodes them during the call.
    tamblo_page_show_replay(view.replaying, static_cast<double>(view.atMs), static_cast<double>(view.lengthMs),
                            view.speed, view.paused, ReplayTimeText(view).c_str(), ReplayBarText(view).c_str(),
                            ReplayCheckText(view).c_str());
}

void ShowFailure(const char* text)
{
    tamblo_page_show_failure(text);
}

void PublishState(const Playfield& pf, double gameMs, double recordedBytes, double heldBytes)
{
    // Capturing by reference is sound here because WithStateWords runs the lambda before it
    // returns and does not keep it.
    WithStateWords(pf, [&](const char* words, int length) {
        tamblo_page_publish_state(words, length, gameMs, recordedBytes, heldBytes);
    });
}

void PublishReplayEnd(const Playfield& pf)
{
    WithStateWords(pf, [](const char* words, int length) { tamblo_page_publish_replay_end(words, length); });
}

void PublishTickCost(double microseconds, int ticks)
{
    tamblo_page_publish_tick_cost(microseconds, ticks);
}

void PublishSeekCost(double ms)
{
    tamblo_page_publish_seek_cost(ms);
}

}  // namespace tamblo::window::web::page
