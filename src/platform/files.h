// Opening files by std::filesystem::path where the C library's fopen takes no such path
// (Windows: wide-character names), the user's picture folder, and the process id that makes
// a temporary file's name this run's own.
// POSIX: platform/posix/files_posix.cpp; Windows: platform/windows/files_windows.cpp.
#pragma once

#include <cstdio>
#include <filesystem>

namespace hm::platform {

// std::fopen for any path; mode as fopen's ("rb", "wb", ...).
std::FILE* OpenFile(const std::filesystem::path& file, const char* mode);

// Creates the file for binary writing, never opening an existing one: null with errno
// EEXIST when it exists.
std::FILE* CreateNewFile(const std::filesystem::path& file);

// Where a picture goes when the folder asked for cannot be written: the user's Pictures
// folder on Windows; empty where there is no such convention (Linux).
std::filesystem::path PicturesFolder();

// This program's process id: in a temporary file's name, no other running copy picks it.
unsigned long ProcessId();

}  // namespace hm::platform
