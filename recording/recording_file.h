// SPDX-License-Identifier: MIT
#pragma once

#include <fstream>
#include <optional>
#include <string>

namespace tamblo::recording {

// Opens a file to read (a script or a recording) or to write (a recording),
// in binary. Returns the one-line reason when it cannot, naming the file:
// "cannot open 'PATH': is a directory", "cannot write 'PATH': Permission
// denied" ...
std::optional<std::string> OpenToRead(const std::string& path, std::ifstream& file);
std::optional<std::string> OpenToWrite(const std::string& path, std::ofstream& file);

}  // namespace tamblo::recording
