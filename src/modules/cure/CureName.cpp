/*
 * Splits an instance name at its "$" signs into a key and flag fields, turns fields into bits, and
 * derives the prefix of the spots a tool key cleans.
 */
#include "modules/cure/CureName.h"

#include <cctype>

namespace tc {

CureName CureName::parse(const std::string& instanceName) {
    CureName n;
    std::size_t cut = instanceName.find('$');
    n.key = instanceName.substr(0, cut);
    // Empty fields are kept so that the numbering holds: "toolA$1$$1" gives "1", "" and "1".
    while (cut != std::string::npos) {
        std::size_t next = instanceName.find('$', cut + 1);
        n.fields.push_back(instanceName.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1));
        cut = next;
    }
    return n;
}

bool CureName::field(std::size_t number) const { return number >= 1 && number <= fields.size() && fields[number - 1] == "1"; }

int CureName::flags(const std::vector<int>& bitsByField) const {
    int f = 0;
    for (std::size_t i = 0; i < bitsByField.size(); ++i)
        if (field(i + 1)) f |= bitsByField[i];
    return f;
}

std::string CureName::targetPrefix(const std::string& toolKey) {
    std::string lower = toolKey;
    // The cast matters because tolower is undefined for negative values other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t at = lower.find("tool");
    std::string prefix = toolKey;
    if (at != std::string::npos) prefix.replace(at, 4, "dirty");
    return prefix + "_";
}

}  // namespace tc
