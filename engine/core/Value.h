#pragma once
// Dynamic value used by the host protocol, the stores and the art data: none, bool, int, double,
// text, list, record (ordered named fields), bytes and callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class Value;
using ValueList = std::vector<Value>;
using Bytes = std::vector<std::uint8_t>;
using Callback = std::function<Value(const ValueList&)>;

// Ordered named fields; lookups are linear, records here are small.
class Record {
public:
    using Field = std::pair<std::string, Value>;

    bool has(const std::string& key) const;
    const Value* find(const std::string& key) const;
    Value* find(const std::string& key);
    const Value& get(const std::string& key) const;  // none when absent
    void set(const std::string& key, Value v);
    bool remove(const std::string& key);
    std::size_t size() const;
    const std::vector<Field>& fields() const { return _fields; }

private:
    std::vector<Field> _fields;
};

class Value {
public:
    enum class Type { None, Bool, Int, Double, Text, List, Record, Bytes, Callback };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : _v(b) {}
    Value(int i) : _v(static_cast<std::int64_t>(i)) {}
    Value(std::int64_t i) : _v(i) {}
    Value(long long i) : _v(static_cast<std::int64_t>(i)) {}
    Value(unsigned i) : _v(static_cast<std::int64_t>(i)) {}
    // Counts above the int range are kept as doubles.
    Value(unsigned long i);
    Value(unsigned long long i) : Value(static_cast<unsigned long>(i)) {}
    Value(double d) : _v(d) {}
    Value(const char* s) : _v(std::string(s)) {}
    Value(std::string s) : _v(std::move(s)) {}
    Value(ValueList l) : _v(std::make_shared<ValueList>(std::move(l))) {}
    Value(Record r) : _v(std::make_shared<Record>(std::move(r))) {}
    Value(Bytes b) : _v(std::make_shared<Bytes>(std::move(b))) {}
    Value(Callback c) : _v(std::make_shared<Callback>(std::move(c))) {}

    static Value record(std::initializer_list<Record::Field> fields);
    static Value list(std::initializer_list<Value> items);

    Type type() const { return static_cast<Type>(_v.index()); }
    bool isNone() const { return type() == Type::None; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Int || type() == Type::Double; }
    bool isInt() const { return type() == Type::Int; }
    bool isText() const { return type() == Type::Text; }
    bool isList() const { return type() == Type::List; }
    bool isRecord() const { return type() == Type::Record; }
    bool isBytes() const { return type() == Type::Bytes; }
    bool isCallback() const { return type() == Type::Callback; }

    // Lenient readers: a value of another type answers the given default.
    bool asBool(bool def = false) const;
    std::int64_t asInt(std::int64_t def = 0) const;
    double asNumber(double def = 0) const;
    const std::string& asText() const;  // empty text when not text
    std::string toText() const;          // any value as readable text
    const ValueList& asList() const;     // empty list when not a list
    const Record& asRecord() const;      // empty record when not a record
    const Bytes& asBytes() const;
    ValueList* listPtr();
    Record* recordPtr();
    // Lists, records, bytes and callbacks are shared by their copies: the address of what they
    // share, so two values can be told to be the same one. Null for the other types.
    const void* identity() const;

    // Field of a record (none when this is not a record or the field is missing).
    const Value& operator[](const std::string& key) const;
    const Value& at(std::size_t i) const;

    // Calls a callback value; none when this is not a callback.
    Value call(const ValueList& args = {}) const;

    // Deep equality for data; callbacks compare by identity.
    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<ValueList>,
                 std::shared_ptr<Record>, std::shared_ptr<Bytes>, std::shared_ptr<Callback>>
        _v;
};

// Here, where Value is complete: the size of a vector of fields needs the whole field type.
inline std::size_t Record::size() const { return _fields.size(); }

}  // namespace eng
