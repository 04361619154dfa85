/*
 * Turns a Value tree into AMF 3 bytes and back. Each encode or decode call builds its own Writer
 * or Reader, whose value method writes or reads one marker and its body and calls itself for
 * nested values, with depth and a Budget bounding the work. Strings and objects are numbered in
 * the order they first appear, and later uses may be written as those numbers, so both sides must
 * add to their tables at the same points. Failures leave as a StoreError, so a caller gets a whole
 * result or none.
 */
#include "engine/store/Amf3.h"

#include <bit>
#include <cstring>
#include <map>
#include <optional>

#include "engine/store/StoreError.h"

namespace eng {

namespace {

enum Marker : std::uint8_t {
    UNDEFINED = 0x00,
    NULL_VALUE = 0x01,
    FALSE_VALUE = 0x02,
    TRUE_VALUE = 0x03,
    INTEGER = 0x04,
    DOUBLE = 0x05,
    STRING = 0x06,
    XML_DOC = 0x07,
    DATE = 0x08,
    ARRAY = 0x09,
    OBJECT = 0x0A,
    XML = 0x0B,
    BYTE_ARRAY = 0x0C,
    VECTOR_INT = 0x0D,
    VECTOR_UINT = 0x0E,
    VECTOR_DOUBLE = 0x0F,
    VECTOR_OBJECT = 0x10,
    DICTIONARY = 0x11,
};

// The range of a signed 29-bit integer, -268435456 to 268435455; Writer sends integers outside it
// as doubles.
constexpr std::int64_t INT_MIN_29 = -(1 << 28);
constexpr std::int64_t INT_MAX_29 = (1 << 28) - 1;
constexpr std::uint32_t U29_LIMIT = 1u << 29;

std::uint64_t doubleBits(double d) { return std::bit_cast<std::uint64_t>(d); }

// Both directions count what a value costs once every reference in it is expanded: one per
// value, one per text read or written (keys and end markers included) and one per TEXT_UNIT
// bytes of text and byte arrays. A reference costs what its target cost, so a few hundred
// bytes of references to references cannot stand for a value of millions of parts.
class Budget {
public:
    std::uint64_t spent() const { return _spent; }
    // Throws as soon as the total passes the limit; writing only picks the message.
    void spend(std::uint64_t n, bool writing) {
        _spent += n;
        if (_spent > Amf3::MAX_EXPANDED_SIZE) {
            if (writing) throw StoreError("value too large to serialise");
            throw StoreError("bad AMF 3 data: expands past the size budget");
        }
    }
    // Whole units only, so a text shorter than TEXT_UNIT adds nothing here and is covered by the
    // flat charge its caller makes.
    static std::uint64_t payload(std::size_t bytes) { return bytes / Amf3::TEXT_UNIT; }

private:
    std::uint64_t _spent = 0;
};

// Appends to out as it walks the tree. If it throws, out holds a partial encoding that must not be
// used.
class Writer {
public:
    Bytes out;

    void value(const Value& v, int depth) {
        // The root has depth 0. The limit bounds the recursion, and with it the stack.
        if (depth > Amf3::MAX_DEPTH) throw StoreError("value nested too deeply to serialise");
        _budget.spend(1, true);
        switch (v.type()) {
            case Value::Type::None: out.push_back(NULL_VALUE); break;
            case Value::Type::Bool: out.push_back(v.asBool() ? TRUE_VALUE : FALSE_VALUE); break;
            case Value::Type::Int: {
                std::int64_t i = v.asInt();
                if (i >= INT_MIN_29 && i <= INT_MAX_29) {
                    out.push_back(INTEGER);
                    // The mask keeps the low 29 bits of the two's complement form: -1 becomes
                    // 0x1FFFFFFF and is written as four bytes of 0xFF.
                    u29(static_cast<std::uint32_t>(i) & (U29_LIMIT - 1));
                } else {
                    number(static_cast<double>(i));
                }
                break;
            }
            case Value::Type::Double: number(v.asNumber()); break;
            case Value::Type::Text:
                out.push_back(STRING);
                string(v.asText());
                break;
            case Value::Type::List: {
                out.push_back(ARRAY);
                // The marker comes first even for a reference, because the reader needs it to know
                // which kind of header follows.
                if (reference(v)) break;
                const auto& items = v.asList();
                auto started = begin(v);
                // The low bit tells an inline value from a reference, so a list of 3 items has the
                // header 3 << 1 | 1 = 7. The list [1, 2] comes out as 09 05 01 04 01 04 02.
                u29(length(items.size()) << 1 | 1);
                string({});  // no named entries
                for (const auto& item : items) value(item, depth + 1);
                end(v, started);
                break;
            }
            case Value::Type::Record: {
                out.push_back(OBJECT);
                if (reference(v)) break;
                auto started = begin(v);
                // In binary 1011: bits 0 and 1 mark object and traits as inline, bit 2 is clear
                // for not externalizable, bit 3 means dynamic, and the sealed count above them is
                // 0. Each inline record carries this in full, so no traits table is needed here.
                out.push_back(0x0B);  // inline object, inline traits, dynamic, no sealed members
                string({});           // anonymous class
                for (const auto& [key, field] : v.asRecord().fields()) {
                    // The empty name ends the member list, so such a field cannot be written.
                    if (key.empty()) throw StoreError("a field without a name cannot be serialised");
                    string(key);
                    value(field, depth + 1);
                }
                string({});
                end(v, started);
                break;
            }
            case Value::Type::Bytes: {
                out.push_back(BYTE_ARRAY);
                if (reference(v)) break;
                const auto& b = v.asBytes();
                auto started = begin(v);
                u29(length(b.size()) << 1 | 1);
                out.insert(out.end(), b.begin(), b.end());
                _budget.spend(Budget::payload(b.size()), true);
                end(v, started);
                break;
            }
            case Value::Type::Callback: throw StoreError("a function cannot be serialised");
        }
    }

private:
    // Stands for one object from begin to end. While done is false its contents are still being
    // written, and meeting it again means it contains itself.
    struct Written {
        std::uint32_t index;
        std::uint64_t cost = 0;
        bool done = false;
    };
    // Each non-empty string with its number in order of first writing.
    std::map<std::string, std::uint32_t> _strings;
    // A list, record or byte array met again is written as a reference to its first writing,
    // in the reader's object numbering, so shared values stay shared instead of multiplying.
    std::map<const void*, Written> _objects;
    Budget _budget;

    // Writes a reference and returns true if v was written before; otherwise writes nothing, and
    // the caller goes on to write it inline. The stored cost is charged again, so repeats count at
    // their expanded size.
    bool reference(const Value& v) {
        auto it = _objects.find(v.identity());
        if (it == _objects.end()) return false;
        if (!it->second.done) throw StoreError("a value that contains itself cannot be serialised");
        u29(it->second.index << 1);
        _budget.spend(it->second.cost, true);
        return true;
    }

    // Must run before any nested value is written, so that a container gets a lower number than
    // its contents, as in Reader::reserve. The returned total is what end needs to work out the
    // cost.
    std::uint64_t begin(const Value& v) {
        auto index = static_cast<std::uint32_t>(_objects.size());
        if (index >= (U29_LIMIT >> 1)) throw StoreError("too many values to serialise");
        _objects.emplace(v.identity(), Written{index});
        return _budget.spent();
    }

    void end(const Value& v, std::uint64_t started) {
        auto& w = _objects.at(v.identity());
        // The charge for the value itself was made before begin, so it is left out here. For [1,
        // 2] the cost is 3, one for the empty key and one per item; a reference pays its own 1 and
        // then these 3.
        w.cost = _budget.spent() - started;
        w.done = true;
    }

    static std::uint32_t length(std::size_t n) {
        // A length is shifted left by one to make room for the inline bit, so it must fit in 28
        // bits to leave a 29-bit header.
        if (n >= (U29_LIMIT >> 1)) throw StoreError("value too long to serialise");
        return static_cast<std::uint32_t>(n);
    }

    // Writes 7 bits per byte, highest first, with the top bit set while more follow; a fourth byte
    // carries 8 bits, which makes 29. For example 300 becomes 82 2C. v must be below U29_LIMIT.
    void u29(std::uint32_t v) {
        if (v < 0x80) {
            out.push_back(static_cast<std::uint8_t>(v));
        } else if (v < 0x4000) {
            out.push_back(static_cast<std::uint8_t>(v >> 7 | 0x80));
            out.push_back(static_cast<std::uint8_t>(v & 0x7F));
        } else if (v < 0x200000) {
            out.push_back(static_cast<std::uint8_t>(v >> 14 | 0x80));
            out.push_back(static_cast<std::uint8_t>((v >> 7 & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>(v & 0x7F));
        } else {
            out.push_back(static_cast<std::uint8_t>(v >> 22 | 0x80));
            out.push_back(static_cast<std::uint8_t>((v >> 15 & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>((v >> 8 & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        }
    }

    void number(double d) {
        out.push_back(DOUBLE);
        std::uint64_t bits = doubleBits(d);
        // The highest byte goes first, whatever the byte order of the machine.
        for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }

    void string(const std::string& s) {
        _budget.spend(1 + Budget::payload(s.size()), true);
        // The empty string is written inline as length 0 and stays out of the table. Reader skips
        // it too; if only one side did, the later string numbers would shift.
        if (s.empty()) {
            out.push_back(0x01);
            return;
        }
        if (auto it = _strings.find(s); it != _strings.end()) {
            u29(it->second << 1);
            return;
        }
        u29(length(s.size()) << 1 | 1);
        out.insert(out.end(), s.begin(), s.end());
        auto index = static_cast<std::uint32_t>(_strings.size());
        // A number past this bound would not fit in a reference, so such strings are simply
        // written inline each time.
        if (index < (U29_LIMIT >> 1)) _strings.emplace(s, index);
    }
};

// Walks the input once from front to back. It keeps the pointer without copying the bytes, so they
// must stay alive and unchanged while it reads.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}

    Value value(int depth) {
        if (depth > Amf3::MAX_DEPTH) fail("nested too deeply");
        _budget.spend(1, false);
        std::uint8_t marker = u8();
        switch (marker) {
            case UNDEFINED:
            case NULL_VALUE: return {};
            case FALSE_VALUE: return false;
            case TRUE_VALUE: return true;
            case INTEGER: {
                std::uint32_t v = u29();
                // Bit 28 is the sign, so a set bit means subtracting 2^29: 0x1FFFFFFF gives -1.
                std::int64_t i = v & 0x10000000 ? static_cast<std::int64_t>(v) - U29_LIMIT : v;
                return i;
            }
            case DOUBLE: return number();
            case STRING: return string();
            case XML_DOC:
            case XML: {
                // XML comes back as plain text, but it is numbered among the objects and not the
                // strings, so it goes to keep and not through string.
                std::uint32_t u = u29();
                if (!(u & 1)) return reference(u >> 1);
                std::size_t n = u >> 1;
                need(n);
                std::string s(reinterpret_cast<const char*>(_data + _pos), n);
                _pos += n;
                _budget.spend(Budget::payload(n), false);
                keep(Value(s), Budget::payload(n));
                return s;
            }
            case DATE: {
                std::uint32_t u = u29();
                if (!(u & 1)) return reference(u >> 1);
                double ms = number();
                // A date becomes its bare number, yet it still takes an object number; without
                // this entry later references would point one object off.
                keep(Value(ms), 0);
                return ms;
            }
            case ARRAY: return array(depth);
            case OBJECT: return object(depth);
            case BYTE_ARRAY: {
                std::uint32_t u = u29();
                if (!(u & 1)) return reference(u >> 1);
                std::size_t n = u >> 1;
                need(n);
                Value b(Bytes(_data + _pos, _data + _pos + n));
                _pos += n;
                _budget.spend(Budget::payload(n), false);
                keep(b, Budget::payload(n));
                return b;
            }
            case VECTOR_INT:
            case VECTOR_UINT:
            case VECTOR_DOUBLE: return numberVector(marker);
            case VECTOR_OBJECT: return objectVector(depth);
            case DICTIONARY: return dictionary(depth);
            default: fail("unknown marker");
        }
        return {};
    }

private:
    // The member names of a class, which later objects can refer to by number instead of repeating
    // them.
    struct Traits {
        bool dynamic = false;
        std::vector<std::string> members;
    };

    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _pos = 0;
    std::vector<std::string> _strings;
    struct Kept {
        std::optional<Value> value;  // empty while the object is still being read
        std::uint64_t started = 0;   // what was spent when its reading began
        std::uint64_t cost = 0;      // what reading it cost, and what each reference to it costs
    };
    std::vector<Kept> _objects;
    std::vector<Traits> _traits;
    Budget _budget;

    [[noreturn]] static void fail(const char* why) { throw StoreError(std::string("bad AMF 3 data: ") + why); }

    std::size_t remaining() const { return _size - _pos; }
    // Compares with what is left rather than adding to _pos, so a huge n cannot wrap round. It
    // runs before each read of _data.
    void need(std::size_t n) const {
        if (n > remaining()) fail("truncated");
    }

    std::uint8_t u8() {
        need(1);
        return _data[_pos++];
    }

    // The first three bytes give 7 bits each and stop at a clear top bit; a fourth gives all 8.
    // The bytes 82 2C read as 2 << 7 | 0x2C = 300.
    std::uint32_t u29() {
        std::uint32_t v = 0;
        for (int i = 0; i < 3; ++i) {
            std::uint8_t b = u8();
            v = v << 7 | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        return v << 8 | u8();
    }

    double number() {
        need(8);
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = bits << 8 | _data[_pos++];
        return std::bit_cast<double>(bits);
    }

    std::string string() {
        std::uint32_t u = u29();
        if (!(u & 1)) {
            std::size_t index = u >> 1;
            if (index >= _strings.size()) fail("string reference out of range");
            return _strings[index];
        }
        std::size_t n = u >> 1;
        // The length is checked before the string is built, so a false one cannot cause a large
        // allocation or a read past the end.
        need(n);
        std::string s(reinterpret_cast<const char*>(_data + _pos), n);
        _pos += n;
        _budget.spend(1 + Budget::payload(n), false);
        if (!s.empty()) _strings.push_back(s);
        return s;
    }

    Value reference(std::size_t index) {
        if (index >= _objects.size()) fail("object reference out of range");
        // Values cannot hold cycles, so a reference to an object still being read is refused.
        if (!_objects[index].value) fail("cyclic reference");
        _budget.spend(_objects[index].cost, false);
        return *_objects[index].value;
    }

    // Takes the object's number before its contents are read, since nested objects take the next
    // ones. The result is an index, not a pointer, because nested reads grow _objects and may move
    // its elements.
    std::size_t reserve() {
        _objects.push_back(Kept{std::nullopt, _budget.spent(), 0});
        return _objects.size() - 1;
    }

    void finish(std::size_t slot, const Value& v) {
        auto& kept = _objects[slot];
        // From here on references to this slot are accepted, at the cost of all that was spent
        // since reserve.
        kept.value = v;
        kept.cost = _budget.spent() - kept.started;
    }

    // An object read whole at once, with no values inside it.
    void keep(const Value& v, std::uint64_t cost) { _objects.push_back(Kept{v, 0, cost}); }

    Value array(int depth) {
        std::uint32_t u = u29();
        if (!(u & 1)) return reference(u >> 1);
        std::size_t count = u >> 1;
        std::size_t slot = reserve();
        Record named;
        for (;;) {
            // Named entries come first and end with an empty key, which is there even when there
            // are none.
            std::string key = string();
            if (key.empty()) break;
            named.set(key, value(depth + 1));
        }
        need(count);  // every element takes at least one byte
        ValueList items;
        // The check above comes first so that a false count cannot reserve memory for items the
        // input has no room for.
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) items.push_back(value(depth + 1));
        Value result;
        // Without named entries the result is a list. Otherwise the items join the record under
        // their positions: a named entry a with items 5 and 6 gives the fields a, 0 and 1.
        if (named.size() == 0) {
            result = Value(std::move(items));
        } else {
            for (std::size_t i = 0; i < items.size(); ++i) named.set(std::to_string(i), std::move(items[i]));
            result = Value(std::move(named));
        }
        finish(slot, result);
        return result;
    }

    Value object(int depth) {
        std::uint32_t u = u29();
        if (!(u & 1)) return reference(u >> 1);
        std::size_t slot = reserve();
        // This is a copy, not a reference into _traits, because reading the members below can add
        // traits and move the table's elements.
        Traits traits;
        if (!(u & 2)) {
            // With bit 1 clear, the bits above it are the number of traits read earlier: a header
            // of 1 means the first.
            std::size_t index = u >> 2;
            if (index >= _traits.size()) fail("traits reference out of range");
            traits = _traits[index];
        } else {
            if (u & 4) fail("externalizable objects cannot be read");
            traits.dynamic = (u & 8) != 0;
            std::size_t sealed = u >> 4;
            string();  // class name; every object reads back as a plain record
            need(sealed);
            for (std::size_t i = 0; i < sealed; ++i) traits.members.push_back(string());
            // Stored before any member value is read, so that objects nested in this one number
            // their own traits after it.
            _traits.push_back(traits);
        }
        Record r;
        // Each member value takes at least one byte, so traits reused from the table cannot
        // promise more members than the input can hold.
        need(traits.members.size());
        // Sealed values come without names, in the order the traits list them; dynamic ones follow
        // as key and value pairs up to an empty key.
        for (const auto& member : traits.members) r.set(member, value(depth + 1));
        if (traits.dynamic) {
            for (;;) {
                std::string key = string();
                if (key.empty()) break;
                r.set(key, value(depth + 1));
            }
        }
        Value result(std::move(r));
        finish(slot, result);
        return result;
    }

    Value numberVector(std::uint8_t marker) {
        std::uint32_t u = u29();
        if (!(u & 1)) return reference(u >> 1);
        std::size_t count = u >> 1;
        u8();  // fixed-length flag
        std::size_t width = marker == VECTOR_DOUBLE ? 8 : 4;
        // Covers all the elements at once, which lets the four-byte loop below read _data without
        // a check of its own.
        if (count > remaining() / width) fail("truncated");
        ValueList items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (marker == VECTOR_DOUBLE) {
                items.emplace_back(number());
                continue;
            }
            std::uint32_t w = 0;
            for (int b = 0; b < 4; ++b) w = w << 8 | _data[_pos++];
            // The same four bytes differ by marker: FF FF FF FF is -1 in a signed vector and
            // 4294967295 in an unsigned one.
            if (marker == VECTOR_INT) items.emplace_back(static_cast<std::int64_t>(static_cast<std::int32_t>(w)));
            else items.emplace_back(static_cast<std::int64_t>(w));
        }
        _budget.spend(count, false);
        Value result(std::move(items));
        // Numbers hold no objects, so taking the object number after reading them gives the same
        // numbering as reserve would.
        keep(result, count);
        return result;
    }

    Value objectVector(int depth) {
        std::uint32_t u = u29();
        if (!(u & 1)) return reference(u >> 1);
        std::size_t count = u >> 1;
        u8();
        string();  // element type name
        // Must come before the elements, which may be objects with numbers of their own.
        std::size_t slot = reserve();
        need(count);
        ValueList items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) items.push_back(value(depth + 1));
        Value result(std::move(items));
        finish(slot, result);
        return result;
    }

    Value dictionary(int depth) {
        std::uint32_t u = u29();
        if (!(u & 1)) return reference(u >> 1);
        std::size_t count = u >> 1;
        u8();  // weak-keys flag
        std::size_t slot = reserve();
        // Each pair takes at least two bytes, one for the key and one for the value.
        if (count > remaining() / 2) fail("truncated");
        Record r;
        for (std::size_t i = 0; i < count; ++i) {
            // Key and value are read in separate statements because both move _pos and the key
            // comes first in the input. Record fields are named by text, so other keys are
            // converted.
            Value key = value(depth + 1);
            Value v = value(depth + 1);
            r.set(key.isText() ? key.asText() : key.toText(), std::move(v));
        }
        Value result(std::move(r));
        finish(slot, result);
        return result;
    }
};

}  // namespace

Bytes Amf3::encode(const Value& value) {
    Writer w;
    w.value(value, 0);
    return std::move(w.out);
}

Value Amf3::decode(const Bytes& bytes) { return decode(bytes.data(), bytes.size()); }

Value Amf3::decode(const std::uint8_t* data, std::size_t size) {
    // Gives empty input its own message and keeps a null pointer from reaching Reader.
    if (!data || size == 0) throw StoreError("bad AMF 3 data: empty");
    Reader r(data, size);
    return r.value(0);
}

}  // namespace eng
