// SPDX-License-Identifier: MIT
#include "page.h"

#include <emscripten.h>

#include <cmath>

// The JavaScript half of each call is TambloPage's, in tamblo-page.js.

EM_JS(double, tamblo_page_now, (), { return performance.now() + TambloPage.clockAhead; });

// Asyncify unwinds the game's stack here and rewinds it when the page wakes it.
EM_JS(void, tamblo_page_wait, (double ms), {
    Asyncify.handleSleep(function(wakeUp) { TambloPage.wait(ms, wakeUp); });
});

EM_JS(int, tamblo_page_take_input, (std::int32_t* into, int max), {
    return TambloPage.takeInput(HEAP32, into >> 2, max);
});

// A frame reaches the page as a call a changed rectangle, then a call a step.
EM_JS(void, tamblo_page_begin_frame, (), { TambloPage.beginFrame(); });
EM_JS(void, tamblo_page_changed, (int left, int top, int width, int height), {
    TambloPage.changed(left, top, width, height);
});
EM_JS(void, tamblo_page_fill, (int left, int top, int width, int height, int red, int green, int blue), {
    TambloPage.fill(left, top, width, height, [red, green, blue]);
});
EM_JS(void, tamblo_page_picture, (int picture, int left, int top), { TambloPage.picture(picture, left, top); });
EM_JS(void, tamblo_page_text, (const char* text, const char* fontFamily, int fontPixelHeight, int red, int green,
                               int blue, const std::int32_t* boxAndClip), {
    const at = boxAndClip >> 2;
    TambloPage.text(UTF8ToString(text), UTF8ToString(fontFamily), fontPixelHeight, [red, green, blue],
                    Array.from(HEAP32.subarray(at, at + 8)));
});
EM_JS(void, tamblo_page_end_frame, (), { TambloPage.endFrame(); });

EM_JS(int, tamblo_page_open_box, (const char* text, int held, int error), {
    return TambloPage.openBox(UTF8ToString(text), !!held, !!error);
});

EM_JS(void, tamblo_page_close_innermost_box, (), { TambloPage.closeInnermostBox(); });
EM_JS(void, tamblo_page_release_boxes, (), { TambloPage.releaseBoxes(); });
EM_JS(void, tamblo_page_show_pointer, (int shown), { TambloPage.showPointer(!!shown); });
EM_JS(void, tamblo_page_capture_pointer, (int captured), { TambloPage.capturePointer(!!captured); });
EM_JS(int, tamblo_page_left_button_down, (), { return TambloPage.leftButtonDown() ? 1 : 0; });
EM_JS(void, tamblo_page_publish_state, (const char* words, double ms), {
    TambloPage.state = UTF8ToString(words);
    TambloPage.stateMs = ms;
});
EM_JS(void, tamblo_page_publish_replay_end, (const char* words), {
    TambloPage.replayEnd = UTF8ToString(words);
});
EM_JS(void, tamblo_page_publish_tick_cost, (double us, int ticks), {
    TambloPage.tickCosts.push([us, ticks]);
    if (TambloPage.tickCosts.length > 1000)
        TambloPage.tickCosts.shift();
});
EM_JS(void, tamblo_page_download, (const char* path), {
    TambloPage.download(FS.readFile(UTF8ToString(path)));
});
EM_JS(double, tamblo_page_option, (const char* name), { return TambloPage.option(UTF8ToString(name)); });
EM_JS(int, tamblo_page_query_text_length, (const char* name), {
    const text = TambloPage.queryText(UTF8ToString(name));
    return text === null ? -1 : lengthBytesUTF8(text);
});
EM_JS(void, tamblo_page_query_text, (const char* name, char* into, int size), {
    stringToUTF8(TambloPage.queryText(UTF8ToString(name)), into, size);
});
EM_JS(void, tamblo_page_set_saving, (int possible), { TambloPage.setSaving(!!possible); });
EM_JS(void, tamblo_page_status, (const char* text), { TambloPage.status(UTF8ToString(text)); });
EM_JS(void, tamblo_page_show_failure, (const char* text), { TambloPage.fail(UTF8ToString(text)); });

namespace tamblo::window::web::page {

double Now()
{
    return tamblo_page_now();
}

void Wait(double ms)
{
    tamblo_page_wait(ms);
}

int TakeInput(PageInput* into, int max)
{
    static_assert(sizeof(PageInput) == 5 * sizeof(std::int32_t));
    return tamblo_page_take_input(&into->kind, max);
}

void Paint(const Frame& frame)
{
    tamblo_page_begin_frame();
    for (const Rect& box : frame.changed)
        tamblo_page_changed(box.left, box.top, box.width, box.height);
    for (const DrawStep& step : frame) {
        const Rgb c = step.colour;
        switch (step.kind) {
        case DrawStep::Fill:
            tamblo_page_fill(step.rect.left, step.rect.top, step.rect.width, step.rect.height, c.red, c.green, c.blue);
            break;
        case DrawStep::Image:
            tamblo_page_picture(static_cast<int>(step.picture), step.rect.left, step.rect.top);
            break;
        case DrawStep::Text: {
            const std::int32_t boxAndClip[8] = {step.rect.left,  step.rect.top,  step.rect.width,  step.rect.height,
                                                step.clip.left, step.clip.top, step.clip.width, step.clip.height};
            tamblo_page_text(step.text, step.fontFamily, step.fontPixelHeight, c.red, c.green, c.blue, boxAndClip);
            break;
        }
        }
    }
    tamblo_page_end_frame();
}

int OpenBox(const char* text, bool held, bool error)
{
    return tamblo_page_open_box(text, held, error);
}

void CloseInnermostBox()
{
    tamblo_page_close_innermost_box();
}

void ReleaseBoxes()
{
    tamblo_page_release_boxes();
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

void PublishState(const char* words, double gameMs)
{
    tamblo_page_publish_state(words, gameMs);
}

void PublishReplayEnd(const char* words)
{
    tamblo_page_publish_replay_end(words);
}

void PublishTickCost(double microseconds, int ticks)
{
    tamblo_page_publish_tick_cost(microseconds, ticks);
}

void Download(const char* path)
{
    tamblo_page_download(path);
}

std::optional<double> Option(const char* name)
{
    const double value = tamblo_page_option(name);
    if (std::isnan(value))
        return std::nullopt;
    return value;
}

std::optional<std::string> QueryText(const char* name)
{
    const int length = tamblo_page_query_text_length(name);
    if (length < 0)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');  // room for the page's terminating zero
    tamblo_page_query_text(name, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void SetSaving(bool possible)
{
    tamblo_page_set_saving(possible);
}

void Status(const char* text)
{
    tamblo_page_status(text);
}

void ShowFailure(const char* text)
{
    tamblo_page_show_failure(text);
}

}  // namespace tamblo::window::web::page
