// SPDX-License-Identifier: MIT
// Writes the page's script: the window core's definitions that the page
// needs, as a JavaScript object TambloDefinition, then the page's own
// modules after it in the order given, so that the page holds no number of
// the game's own. The definitions include the game's first frame, the same
// at every start, so that the page can show it before the game's code has
// loaded.
//
//   page_definitions OUT.js MODULE.js...
//
// The build runs it under node (window/web/CMakeLists.txt).
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/device_pixels.h"
#include "core/draw_step.h"
#include "core/form_core.h"
#include "core/form_host.h"
#include "compact/link_text.h"
#include "core/still_host.h"
#include "web/page_input.h"
#include "core/replay_command.h"
#include "core/replay_view.h"
#include "web/text_place.h"
#include "core/window_definition.h"
#include "core/replay_words.h"

namespace {

using namespace tamblo::window;
using tamblo::window::web::PageInput;
using tamblo::window::web::PageInputNumbers;
using tamblo::window::web::TextPlaceNumbers;

std::string Quoted(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}


std::string Numbers(std::initializer_list<int> numbers)
{
    std::string list;
    for (const int n : numbers)
        list += (list.empty() ? "" : ", ") + std::to_string(n);
    return list;
}

std::string Colour(Rgb c)
{
    return "[" + Numbers({c.red, c.green, c.blue}) + "]";
}

// Each step as the page's call that draws it: its name, then its arguments,
// as the game's code passes them frame by frame (window/web/page.cpp).
std::string StepCall(const DrawStep& step)
{
    const Rect& b = step.rect;
    switch (step.kind) {
    case DrawStep::Fill:
        return "['fill', " + Numbers({b.left, b.top, b.width, b.height}) + ", " + Colour(step.colour) + "]";
    case DrawStep::Image:
        return "['picture', " + Numbers({static_cast<int>(step.picture), b.left, b.top}) + "]";
    case DrawStep::Text: {
        const Rect& c = step.clip;
        return "['text', " + Quoted(step.text) + ", " + Quoted(step.fontFamily) + ", "
               + std::to_string(step.fontPixelHeight) + ", " + Colour(step.colour) + ", ["
               + Numbers({b.left, b.top, b.width, b.height, c.left, c.top, c.width, c.height}) + "]]";
    }
    }
    return "";
}

// A new game's window as the core first draws it.
std::string FirstFrame()
{
    StillHost host;
    FormCore core(host, nullptr);
    core.Start();
    const Frame frame = core.NextFrame();
    std::string calls;
    for (const Rect& b : frame.changed)
        calls += "    ['changed', " + Numbers({b.left, b.top, b.width, b.height}) + "],\n";
    for (const DrawStep& step : frame)
        calls += "    " + StepCall(step) + ",\n";
    return calls;
}

// The speeds' labels as the core writes them, in the order of their index.
std::string SpeedLabels()
{
    std::string list;
    for (const ReplaySpeed& speed : ReplaySpeeds)
        list += (list.empty() ? "" : ", ") + Quoted(speed.label);
    return list;
}

std::string Definitions()
{
    std::ostringstream js;
    js << "// SPDX-License-Identifier: MIT\n"
       << "// Written by the build from the window core's definitions "
          "(window/core/window_definition.h, device_pixels.h, replay_view.h,\n"
          "// recording/compact/link_text.h, window/web/page_input.h, text_place.h)\n"
       << "// and the first frame of every game (window/core/frame_builder.cpp).\n"
       << "const TambloDefinition = Object.freeze({\n"
       << "  title: " << Quoted(ApplicationTitle) << ",\n"
       << "  clientWidth: " << ClientWidth << ",\n"
       << "  clientHeight: " << ClientHeight << ",\n"
       << "  touchSteeringRow: " << TouchSteeringRow << ",\n"
       << "  pictures: Object.freeze([";
    for (std::size_t i = 0; i < PictureNames.size(); ++i)
        js << (i ? ", " : "") << Quoted(PictureNames[i]);
    js << "]),\n"
       << "  input: Object.freeze({ KeyDown: " << PageInput::KeyDown << ", MousePress: " << PageInput::MousePress
       << ", MouseMove: " << PageInput::MouseMove << ", MouseRelease: " << PageInput::MouseRelease
       << ", ActivationLost: " << PageInput::ActivationLost << ", BoxAnswered: " << PageInput::BoxAnswered
       << ", Save: " << PageInput::Save << ", Replay: " << PageInput::Replay << ", Share: " << PageInput::Share
       << ", ReplayCommand: " << PageInput::ReplayCommand << ", ReplaySeek: " << PageInput::ReplaySeek
       << ", ReplaySpeed: " << PageInput::ReplaySpeed << " }),\n"
       << "  replayCommand: Object.freeze({ PlayPause: " << static_cast<int>(ReplayCommand::PlayPause)
       << ", TakeOver: " << static_cast<int>(ReplayCommand::TakeOver) << " }),\n"
       << "  replaySpeeds: Object.freeze([" << SpeedLabels() << "]),\n"
       << "  replayStepMs: " << ShownStepMs << ",\n"
       << "  linkMark: " << Quoted(tamblo::recording::LinkMark) << ",\n"
       << "  words: Object.freeze({ linkRefused: " << Quoted(LinkRefused) << ", linkDamaged: " << Quoted(LinkDamaged)
       << ", linkTooLong: " << Quoted(LinkTooLong) << ", fileUnreadable: " << Quoted(FileUnreadable)
       << ", linkCopied: " << Quoted(LinkCopied) << ", linkUnmade: " << Quoted(LinkUnmade)
       << ", replayKeys: " << Quoted(ReplayKeysLine) << " }),\n"
       << "  maxLinkBytes: " << tamblo::recording::MaxLinkedGameBytes << ",\n"
       << "  devicePixelTolerance: " << DevicePixels::Tolerance << ",\n"
       << "  inputNumbers: " << PageInputNumbers << ",\n"
       << "  textPlaceNumbers: " << TextPlaceNumbers << ",\n"
       << "  firstFrame: [\n" << FirstFrame() << "  ],\n"
       << "});\n\n";
    return js.str();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::cerr << "usage: page_definitions OUT.js MODULE.js...\n";
        return 2;
    }
    std::ostringstream script;
    script << Definitions();
    for (int i = 2; i < argc; ++i) {
        std::ifstream module(argv[i], std::ios::binary);
        std::ostringstream text;
        if (module)
            text << module.rdbuf();
        if (!module || text.str().empty()) {
            std::cerr << "page_definitions: cannot read " << argv[i] << "\n";
            return 1;
        }
        script << text.str() << "\n";
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << script.str();
    out.close();
    if (!out) {
        std::cerr << "page_definitions: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
