/*
 * Implements a variant value for script-like data and the record type it can hold. Reading is
 * lenient: a wrong type, missing key or index past the end gives the caller's default or a shared
 * empty constant instead of an exception, so lookups can be chained without checks. Lists,
 * records, bytes and callbacks sit behind shared pointers, which identity() exposes and the
 * accessors look through. A Record keeps its fields in insertion order and searches them one by
 * one.
 */
#include "engine/core/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace eng {

namespace {
// Accessors return references to these when there is nothing to return, so they must have static
// lifetime.
const Value kNone{};
const std::string kEmptyText;
const ValueList kEmptyList;
const Record kEmptyRecord;
const Bytes kEmptyBytes;
}  // namespace

bool Record::has(const std::string& key) const { return find(key) != nullptr; }

const Value* Record::find(const std::string& key) const {
    for (const auto& f : _fields)
        if (f.first == key) return &f.second;
    return nullptr;
}

// Adding or removing a field may move the others, so the pointer should not be kept across set()
// or remove().
Value* Record::find(const std::string& key) {
    for (auto& f : _fields)
        if (f.first == key) return &f.second;
    return nullptr;
}

const Value& Record::get(const std::string& key) const {
    const Value* v = find(key);
    return v ? *v : kNone;
}

// An existing key keeps its position and only its value changes. Because v is taken by value, it
// may be copied from a field of this same record, even if adding the new field moves the storage.
void Record::set(const std::string& key, Value v) {
    if (Value* cur = find(key)) {
        *cur = std::move(v);
        return;
    }
    _fields.emplace_back(key, std::move(v));
}

bool Record::remove(const std::string& key) {
    for (auto it = _fields.begin(); it != _fields.end(); ++it) {
        if (it->first == key) {
            // Erasing invalidates the iterator, so the loop must be left at once. Keys are unique
            // as set() adds them, so there is no second match to look for.
            _fields.erase(it);
            return true;
        }
    }
    return false;
}

// A number too large for a signed 64-bit integer is kept as a double instead of wrapping to a
// negative one: 2^63 becomes 9223372036854775808.0.
Value::Value(unsigned long i) {
    if (i <= static_cast<unsigned long>(std::numeric_limits<std::int64_t>::max())) _v = static_cast<std::int64_t>(i);
    else _v = static_cast<double>(i);
}

Value Value::record(std::initializer_list<Record::Field> fields) {
    Record r;
    // Going through set() means a repeated key keeps its first place but takes the last value:
    // a=1, b=2, a=3 gives a=3, b=2.
    for (const auto& f : fields) r.set(f.first, f.second);
    return Value(std::move(r));
}

Value Value::list(std::initializer_list<Value> items) { return Value(ValueList(items)); }

bool Value::asBool(bool def) const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(_v);
        case Type::Int: return std::get<std::int64_t>(_v) != 0;
        // NaN needs its own test, since NaN != 0 is true.
        case Type::Double: return std::get<double>(_v) != 0 && !std::isnan(std::get<double>(_v));
        default: return def;
    }
}

std::int64_t Value::asInt(std::int64_t def) const {
    switch (type()) {
        case Type::Int: return std::get<std::int64_t>(_v);
        case Type::Double: {
            double d = std::get<double>(_v);
            // The fraction is cut off toward zero: 2.9 gives 2 and -2.9 gives -2. NaN and the
            // infinities give the default.
            return std::isfinite(d) ? static_cast<std::int64_t>(d) : def;
        }
        case Type::Bool: return std::get<bool>(_v) ? 1 : 0;
        default: return def;
    }
}

// Text is not parsed, so "5" gives the default. A NaN that is held is passed through and not
// replaced by it.
double Value::asNumber(double def) const {
    switch (type()) {
        case Type::Int: return static_cast<double>(std::get<std::int64_t>(_v));
        case Type::Double: return std::get<double>(_v);
        case Type::Bool: return std::get<bool>(_v) ? 1 : 0;
        default: return def;
    }
}

const std::string& Value::asText() const { return isText() ? std::get<std::string>(_v) : kEmptyText; }

std::string Value::toText() const {
    switch (type()) {
        case Type::None: return "null";
        case Type::Bool: return std::get<bool>(_v) ? "true" : "false";
        case Type::Int: return std::to_string(std::get<std::int64_t>(_v));
        case Type::Double: {
            // The shortest text that reads back as the same number, as script runtimes print it.
            double d = std::get<double>(_v);
            if (std::isnan(d)) return "NaN";
            if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
            // The shortest form of a double takes at most 24 characters, so the buffer cannot run
            // out.
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf, d);
            return std::string(buf, res.ptr);
        }
        case Type::Text: return std::get<std::string>(_v);
        case Type::List: {
            std::string s;
            for (const auto& v : asList()) {
                if (!s.empty()) s += ",";
                s += v.toText();
            }
            return s;
        }
        case Type::Record: return "[object Object]";
        case Type::Bytes: return "[bytes]";
        case Type::Callback: return "[function]";
    }
    return {};
}

const ValueList& Value::asList() const { return isList() ? *std::get<std::shared_ptr<ValueList>>(_v) : kEmptyList; }
const Record& Value::asRecord() const { return isRecord() ? *std::get<std::shared_ptr<Record>>(_v) : kEmptyRecord; }
const Bytes& Value::asBytes() const { return isBytes() ? *std::get<std::shared_ptr<Bytes>>(_v) : kEmptyBytes; }
// Unlike asList(), gives null for another type, so that a caller cannot write into the shared
// empty list.
ValueList* Value::listPtr() { return isList() ? std::get<std::shared_ptr<ValueList>>(_v).get() : nullptr; }
Record* Value::recordPtr() { return isRecord() ? std::get<std::shared_ptr<Record>>(_v).get() : nullptr; }

// Gives the address of the held list, record, bytes or callback, and null for the kinds stored
// directly, such as numbers and text. Two live values with the same non-null identity hold the
// same object.
const void* Value::identity() const {
    return std::visit(
        [](const auto& held) -> const void* {
            if constexpr (requires { held.get(); }) return held.get();
            else return nullptr;
        },
        _v);
}

// On anything but a record this searches the empty one, so v["a"]["b"] gives a None value when "a"
// is missing.
const Value& Value::operator[](const std::string& key) const { return asRecord().get(key); }

const Value& Value::at(std::size_t i) const {
    const auto& l = asList();
    return i < l.size() ? l[i] : kNone;
}

// Calling a value that is no callback, or a callback with no function in it, does nothing and
// returns None.
Value Value::call(const ValueList& args) const {
    if (!isCallback()) return {};
    const auto& fn = *std::get<std::shared_ptr<Callback>>(_v);
    return fn ? fn(args) : Value{};
}

bool operator==(const Value& a, const Value& b) {
    // Comes before the type test so that an integer 1 equals a double 1.0.
    if (a.isNumber() && b.isNumber()) return a.asNumber() == b.asNumber();
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Value::Type::None: return true;
        case Value::Type::Bool: return a.asBool() == b.asBool();
        case Value::Type::Text: return a.asText() == b.asText();
        case Value::Type::List: return a.asList() == b.asList();
        case Value::Type::Record: {
            // Fields are compared pairwise in stored order, so a=1, b=2 differs from b=2, a=1.
            const auto& fa = a.asRecord().fields();
            const auto& fb = b.asRecord().fields();
            if (fa.size() != fb.size()) return false;
            for (std::size_t i = 0; i < fa.size(); ++i)
                if (fa[i].first != fb[i].first || !(fa[i].second == fb[i].second)) return false;
            return true;
        }
        case Value::Type::Bytes: return a.asBytes() == b.asBytes();
        case Value::Type::Callback:
            // Functions cannot be compared by content, so two callbacks are equal only when they
            // share one held object.
            return std::get<std::shared_ptr<Callback>>(a._v) == std::get<std::shared_ptr<Callback>>(b._v);
        default: return false;
    }
}

}  // namespace eng
