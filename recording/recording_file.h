// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace tamblo::recording {

// Opens a file to read (a script or a recording) or to write (a recording),
// in binary. Returns the one-line reason when it cannot, naming the file:
// "cannot open 'PATH': is a directory", "cannot write 'PATH': Permission
// denied" ...
// A file name given as UTF-8, as the program keeps them all: on Windows it
// becomes the UTF-16 name the system takes, so that any letter works.
std::filesystem::path PathFromUtf8(const std::string& utf8);

std::optional<std::string> OpenToRead(const std::string& path, std::ifstream& file);
std::optional<std::string> OpenToWrite(const std::string& path, std::ofstream& file);

}  // namespace tamblo::recording
