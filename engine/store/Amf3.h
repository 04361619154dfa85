#pragma once
#include "engine/core/Value.h"

namespace eng {

// AMF 3 object serialisation. Encoding writes none as null, ints in the 29-bit range as
// integers (others as doubles), texts with the string table, lists as dense arrays, records as
// anonymous dynamic objects and bytes as byte arrays; callbacks cannot be written.
// A list, record or byte array that appears twice in a value is written once and referred to
// after, so shared values stay shared; a value that contains itself cannot be written.
// Decoding reads one value from the start of the bytes and ignores what follows; it reads
// every marker of the format (dates as milliseconds, XML as text, vectors as lists,
// dictionaries as records) and throws StoreError on bytes that do not form a value.
// Both directions refuse a value whose size, every reference expanded, passes
// MAX_EXPANDED_SIZE (one per value and per text, one per TEXT_UNIT bytes of text or bytes):
// a few bytes of references to references must not stand for millions of values.
class Amf3 {
public:
    static Bytes encode(const Value& value);
    static Value decode(const Bytes& bytes);
    static Value decode(const std::uint8_t* data, std::size_t size);

    static constexpr int MAX_DEPTH = 200;
    static constexpr std::uint64_t MAX_EXPANDED_SIZE = 1u << 20;
    static constexpr std::size_t TEXT_UNIT = 16;
};

}  // namespace eng
