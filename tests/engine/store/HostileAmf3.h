#pragma once
#include "engine/core/Value.h"

namespace test {

// AMF 3 bytes of a record whose fields "a" and "b" are both the same record one level down,
// `levels` times over: a few hundred bytes that stand for 2^levels records once expanded.
// "a" is written in full and "b" refers back to it.
inline eng::Bytes doublingChain(int levels) {
    eng::Bytes b;
    for (int k = 0; k < levels; ++k) {
        b.insert(b.end(), {0x0A, 0x0B, 0x01});  // an anonymous dynamic object
        if (k == 0) b.insert(b.end(), {0x03, 'a'});
        else b.push_back(0x00);  // "a" again, from the string table
    }
    b.insert(b.end(), {0x0A, 0x0B, 0x01, 0x01});  // the empty record at the bottom
    for (int k = levels - 1; k >= 0; --k) {
        if (k == levels - 1) b.insert(b.end(), {0x03, 'b'});
        else b.push_back(0x02);
        // A reference to object k + 1 (the one written as "a" just before).
        b.push_back(0x0A);
        b.push_back(static_cast<std::uint8_t>((k + 1) << 1));
        b.push_back(0x01);  // end of the dynamic members
    }
    return b;
}

}  // namespace test
