#pragma once
#include "engine/core/Value.h"

namespace eng {

// AMF 3 object serialisation. Encoding writes none as null, ints in the 29-bit range as
// integers (others as doubles), texts with the string table, lists as dense arrays, records as
// anonymous dynamic objects and bytes as byte arrays; callbacks cannot be written.
// Decoding reads one value from the start of the bytes and ignores what follows; it reads
// every marker of the format (dates as milliseconds, XML as text, vectors as lists,
// dictionaries as records) and throws StoreError on bytes that do not form a value.
class Amf3 {
public:
    static Bytes encode(const Value& value);
    static Value decode(const Bytes& bytes);
    static Value decode(const std::uint8_t* data, std::size_t size);

    static constexpr int MAX_DEPTH = 200;
};

}  // namespace eng
