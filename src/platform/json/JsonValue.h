#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A JSON document as a small owned tree: parsed from text, read with out-value readers, built with
/// Set/Push and written back with Dump. Objects keep their members in insertion order.
///
/// Numbers: an integer literal (2, -7) is an int; any other number (2.5, 2.0, 1e3) is a double. Reading an
/// int as float or double converts it; reading a double as int is a type mismatch, so 2.5 does not read
/// as an int. Floats are written in their shortest form, so 1.8f is written as 1.8 and reads back as 1.8f.
class JsonValue {
public:
    enum class Type { Null, Bool, Int, Double, String, Array, Object };

    /// Null.
    JsonValue() = default;
    JsonValue(bool value);
    JsonValue(int value);
    JsonValue(int64_t value);
    /// Kept as the double whose shortest text is the float's shortest text (1.8f becomes 1.8).
    JsonValue(float value);
    JsonValue(double value);
    JsonValue(const char* value);
    JsonValue(std::string_view value);
    JsonValue(const std::string& value);
    /// Stops other pointers from turning into a bool.
    JsonValue(const void*) = delete;

    static JsonValue Object();
    static JsonValue Array();

    /// The document in `text`; nullopt on any syntax error, empty text, invalid UTF-8, text longer than
    /// kMaxBytes, nesting deeper than kMaxDepth or more than kMaxValues values, each found while parsing
    /// (nothing past the limit is built). `why`, when given, receives the reason ("parse error at line 2,
    /// column 7: ..."). A member named twice keeps the later value. Never throws.
    static std::optional<JsonValue> Parse(std::string_view text, std::string* why = nullptr);
    /// Compact text for indent < 0, else one member per line indented by `indent` spaces. Non-finite
    /// numbers are written as null and invalid UTF-8 in strings as U+FFFD. Never throws.
    std::string Dump(int indent = -1) const;

    /// Deepest nesting of arrays and objects Parse accepts.
    static constexpr int kMaxDepth = 256;
    /// Longest text Parse reads, and most values (scalars, arrays and objects) a document may hold.
    static constexpr size_t kMaxBytes = 4u << 20;
    static constexpr size_t kMaxValues = 1u << 18;

    Type GetType() const { return m_type; }
    bool IsNull() const { return m_type == Type::Null; }
    bool IsBool() const { return m_type == Type::Bool; }
    /// An integer literal.
    bool IsInt() const { return m_type == Type::Int; }
    /// Any number, int or not.
    bool IsNumber() const { return m_type == Type::Int || m_type == Type::Double; }
    bool IsString() const { return m_type == Type::String; }
    bool IsArray() const { return m_type == Type::Array; }
    bool IsObject() const { return m_type == Type::Object; }

    /// Readers of an object member: set `out` and return true when the member exists and has the type;
    /// otherwise leave `out` untouched and return false. An int member must fit in int; a float member
    /// must fit in float (any int or finite double within range).
    bool Read(std::string_view key, int& out) const;
    bool Read(std::string_view key, float& out) const;
    bool Read(std::string_view key, double& out) const;
    bool Read(std::string_view key, bool& out) const;
    bool Read(std::string_view key, std::string& out) const;

    /// Whether this is an object with member `key`.
    bool Has(std::string_view key) const { return Member(key) != nullptr; }
    /// The member `key`, or nullptr when missing or when this is not an object. The pointer lives until
    /// this value is changed or destroyed.
    const JsonValue* Member(std::string_view key) const;
    /// Member names of an object in order (empty for anything else).
    const std::vector<std::string>& Keys() const { return m_keys; }

    /// Elements of an array or members of an object; 0 for anything else.
    size_t Size() const { return m_items.size(); }
    /// Element `index` of an array (or the value of member `index` of an object); a null value when out
    /// of range.
    const JsonValue& At(size_t index) const;

    /// This value when it has the type (same rules as Read), else `fallback`.
    int AsInt(int fallback = 0) const;
    float AsFloat(float fallback = 0.0f) const;
    double AsDouble(double fallback = 0.0) const;
    bool AsBool(bool fallback = false) const;
    std::string AsString(std::string_view fallback = {}) const;

    /// Sets member `key`, replacing an existing one in place or appending. A null value becomes an object
    /// first; on any other non-object the call is logged and ignored. Returns this value, for chaining.
    JsonValue& Set(std::string_view key, JsonValue value);
    /// Appends an element. A null value becomes an array first; on any other non-array the call is logged
    /// and ignored. Returns this value, for chaining.
    JsonValue& Push(JsonValue value);

private:
    /// This value into `out` when it has the type (the rules of Read); `out` untouched otherwise.
    bool ReadSelf(int& out) const;
    bool ReadSelf(float& out) const;
    bool ReadSelf(double& out) const;
    bool ReadSelf(bool& out) const;
    bool ReadSelf(std::string& out) const;

    Type m_type = Type::Null;
    bool m_bool = false;
    int64_t m_int = 0;
    double m_double = 0.0;
    std::string m_string;
    /// Array elements, or object member values in the order of m_keys.
    std::vector<JsonValue> m_items;
    std::vector<std::string> m_keys;

    friend struct JsonConvert;
    friend class JsonBuilder;
};
