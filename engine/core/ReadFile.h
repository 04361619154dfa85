#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Reads a whole file into out, in large blocks sized by the file when its size is known (a file
// that grows or shrinks meanwhile is still read to its end). False when the file cannot be opened
// or a read fails; out then holds what was read before the failure.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out);

}  // namespace eng
