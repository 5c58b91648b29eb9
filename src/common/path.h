// The name of a file. It stands apart from types.h because <filesystem> is slow to compile.
#pragma once

#include <filesystem>

using Path = std::filesystem::path;
