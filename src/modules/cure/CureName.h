#pragma once
#include <string>
#include <vector>

namespace tc {

// An editor instance name as the treatment engine reads it: the key up to the first "$", then
// "$"-separated flag fields numbered from 1, each on only when it is exactly "1".
struct CureName {
    std::string key;
    std::vector<std::string> fields;

    static CureName parse(const std::string& instanceName);
    bool field(std::size_t number) const;
    // The flags of the given bits whose fields (1, 2, ...) are on, in field order.
    int flags(const std::vector<int>& bitsByField) const;

    // What a tool key cleans: the key with its first "tool" (any letter case) made "dirty", and "_".
    static std::string targetPrefix(const std::string& toolKey);
};

}  // namespace tc
