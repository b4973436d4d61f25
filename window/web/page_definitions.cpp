// SPDX-License-Identifier: MIT
// Writes the page's script: the window core's definitions that the page
// needs, as a JavaScript object TambloDefinition, then the page's own
// script after it, so that the page holds no number of the game's own.
//
//   page_definitions OUT.js PAGE.js
//
// The build runs it under node, as it runs every program built here.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "draw_step.h"
#include "page_input.h"
#include "window_definition.h"

namespace {

using namespace tamblo::window;
using tamblo::window::web::PageInput;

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

std::string Definitions()
{
    std::ostringstream js;
    js << "// SPDX-License-Identifier: MIT\n"
       << "// Written by the build from the window core's definitions "
          "(window/common/window_definition.h, window/web/page_input.h).\n"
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
       << ", Save: " << PageInput::Save << ", Replay: " << PageInput::Replay << " }),\n"
       << "  replayFilePrefix: " << Quoted(web::ReplayFilePrefix) << ",\n"
       << "  replayFileSuffix: " << Quoted(web::ReplayFileSuffix) << ",\n"
       << "});\n\n";
    return js.str();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: page_definitions OUT.js PAGE.js\n";
        return 2;
    }
    std::ifstream page(argv[2], std::ios::binary);
    std::ostringstream script;
    script << page.rdbuf();
    if (!page) {
        std::cerr << "page_definitions: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << Definitions() << script.str();
    out.close();
    if (!out) {
        std::cerr << "page_definitions: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
