/*
 * Parses JSON text into a tree of JsonValue nodes, reads and edits that tree, and writes it back
 * as text. For reading, nlohmann's SAX parser calls JsonBuilder once per token, and the builder
 * hangs each value on the tree through a stack of open containers. For writing, JsonConvert copies
 * the tree into an ordered_json, whose dump makes the text. An object is two parallel vectors,
 * m_keys and m_items, which must grow together. Type and range rules for reading sit in the
 * ReadSelf overloads, which the Read overloads call on the member they find.
 */
#include "platform/json/JsonValue.h"

#include "platform/log/Log.h"
#include "platform/math/FloatChars.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

using Ordered = nlohmann::ordered_json;

/// Builds our tree straight from the parser's events, holding the limits while it parses: a document
/// that nests too deep or holds too many values stops the parse where it crosses the line.
class JsonBuilder {
public:
    // Holds a view and two references, so the text, root and error string must outlive the
    // builder.
    JsonBuilder(std::string_view text, JsonValue& root, std::string& error)
        : m_text(text), m_root(root), m_error(error) {}

    // sax_parse calls these methods by name, so their signatures are fixed; returning false from
    // one stops the parse.
    bool null() { return Add(JsonValue()); }
    bool boolean(bool value) { return Add(JsonValue(value)); }
    bool number_integer(int64_t value) { return Add(JsonValue(value)); }
    bool number_unsigned(uint64_t value) {
        // Only integers past int64 arrive here; they are kept as the nearest double.
        if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return Add(JsonValue(static_cast<int64_t>(value)));
        // For example 9223372036854775808, one past the int64 maximum, becomes a Double, so
        // reading it as int fails.
        return Add(JsonValue(static_cast<double>(value)));
    }
    bool number_float(double value, const std::string&) { return Add(JsonValue(value)); }
    // The parser passes its own buffer by mutable reference, so the text can be moved out instead
    // of copied.
    bool string(std::string& value) {
        JsonValue text;
        text.m_type = JsonValue::Type::String;
        text.m_string = std::move(value);
        return Add(std::move(text));
    }
    // Comes only from binary formats such as CBOR, not from JSON text.
    bool binary(std::vector<uint8_t>&) { return false; }
    bool start_object(size_t) { return Open(JsonValue::Object()); }
    bool start_array(size_t) { return Open(JsonValue::Array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // Notes the name for the value that follows and whether the object already has it; Place acts
    // on both. With {"a":1,"b":2,"a":3} the third key sets replace to 0, so the result is a=3, b=2
    // in that order. The reset to npos keeps one repeated name from redirecting the members after
    // it.
    bool key(std::string& name) {
        Frame& frame = m_open.back();
        m_pendingKey = std::move(name);
        frame.replace = std::string::npos;
        if (!frame.index.empty()) {
            auto found = frame.index.find(m_pendingKey);
            if (found != frame.index.end()) frame.replace = found->second;
            return true;
        }
        const std::vector<std::string>& keys = frame.value->m_keys;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == m_pendingKey) frame.replace = i;
        return true;
    }
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        // The library's text reads "[json.exception.parse_error.101] parse error at line 2, column 7: ...";
        // only syntax errors say where.
        std::string what = ex.what();
        // Cuts the bracketed tag by skipping past "] "; a text without one is kept whole.
        size_t tag = what.find("] ");
        m_error = tag == std::string::npos ? what : what.substr(tag + 2);
        if (m_error.find(" at line ") == std::string::npos) m_error = Where(position) + ": " + m_error;
        return false;
    }

private:
    /// Objects with more members than this get an index of their names while they are parsed.
    static constexpr size_t kScannedMembers = 16;

    struct Frame {
        // Points into the parent's m_items (or at the root). It stays valid because nothing is
        // added to the parent until this container is closed.
        JsonValue* value;
        /// Member positions by name, once an object has too many members for a scan.
        std::unordered_map<std::string, size_t> index;
        /// Position of a member the pending key names again (the later one wins); npos for a new one.
        size_t replace = std::string::npos;
    };

    // Counts values as they are parsed, so one that a repeated name later replaces still counts.
    // The limit is 262144; the next value fails.
    bool Counted() {
        if (++m_values <= JsonValue::kMaxValues) return true;
        m_error = "more than " + std::to_string(JsonValue::kMaxValues) + " values";
        return false;
    }
    bool Add(JsonValue value) {
        if (!Counted()) return false;
        Place(std::move(value));
        return true;
    }
    /// Puts a value where the parse stands: the root, the next element of an array or the pending member.
    JsonValue* Place(JsonValue value) {
        // No open container means this is the document's single top-level value.
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Frame& frame = m_open.back();
        JsonValue& parent = *frame.value;
        if (parent.m_type == JsonValue::Type::Array) {
            parent.m_items.push_back(std::move(value));
            return &parent.m_items.back();
        }
        if (frame.replace != std::string::npos) {
            parent.m_items[frame.replace] = std::move(value);
            return &parent.m_items[frame.replace];
        }
        // The index is built when the 17th member arrives: m_keys then holds 16 names, which get
        // positions 0 to 15, and the next line adds the new one as 16. That must happen before the
        // push, while the size is still the new position and the pending key has not been moved
        // away.
        if (frame.index.empty() && parent.m_keys.size() >= kScannedMembers)
            for (size_t i = 0; i < parent.m_keys.size(); ++i) frame.index.emplace(parent.m_keys[i], i);
        if (!frame.index.empty()) frame.index.emplace(m_pendingKey, parent.m_keys.size());
        parent.m_keys.push_back(std::move(m_pendingKey));
        parent.m_items.push_back(std::move(value));
        return &parent.m_items.back();
    }
    // With 256 containers open, the next one is refused before it is counted or placed.
    bool Open(JsonValue container) {
        if (m_open.size() >= static_cast<size_t>(JsonValue::kMaxDepth)) {
            m_error = "nested deeper than " + std::to_string(JsonValue::kMaxDepth) + " levels";
            return false;
        }
        if (!Counted()) return false;
        // Place runs before the new frame is pushed, so it still finds the parent at the back of
        // the stack.
        m_open.push_back({Place(std::move(container)), {}, std::string::npos});
        return true;
    }
    bool Close() {
        m_open.pop_back();
        return true;
    }

    /// "at line L, column C" of the byte before `position` (the parser counts bytes read).
    std::string Where(size_t position) const {
        size_t end = std::min(position, m_text.size());
        size_t line = 1, column = 0;
        for (size_t i = 0; i < end; ++i) {
            column = m_text[i] == '\n' ? 0 : column + 1;
            line += m_text[i] == '\n';
        }
        return "at line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    std::string_view m_text;
    JsonValue& m_root;
    std::string& m_error;
    std::vector<Frame> m_open;
    // One name serves all levels, because Place uses a container's name before any key inside it
    // arrives.
    std::string m_pendingKey;
    size_t m_values = 0;
};

/// Moves our tree into nlohmann's (which keeps member order, like ours) for writing.
struct JsonConvert {
    // Recurses once per level of nesting and copies strings, since the source is const.
    static Ordered ToLibrary(const JsonValue& from) {
        switch (from.m_type) {
        case JsonValue::Type::Null:
            return nullptr;
        case JsonValue::Type::Bool:
            return from.m_bool;
        case JsonValue::Type::Int:
            return from.m_int;
        case JsonValue::Type::Double:
            return from.m_double;
        case JsonValue::Type::String:
            return from.m_string;
        case JsonValue::Type::Array: {
            Ordered array = Ordered::array();
            for (const JsonValue& item : from.m_items)
                array.push_back(ToLibrary(item));
            return array;
        }
        case JsonValue::Type::Object: {
            Ordered object = Ordered::object();
            // Names are unique in our tree, as Place and Set both replace a repeated one, so each
            // assignment appends a member.
            for (size_t i = 0; i < from.m_items.size(); ++i)
                object[from.m_keys[i]] = ToLibrary(from.m_items[i]);
            return object;
        }
        }
        return nullptr;
    }
};

namespace {

// At returns a reference to this for a bad index, so it has to outlive the call.
const JsonValue kNull;

} // namespace

JsonValue::JsonValue(bool value) : m_type(Type::Bool), m_bool(value) {}
JsonValue::JsonValue(int value) : m_type(Type::Int), m_int(value) {}
JsonValue::JsonValue(int64_t value) : m_type(Type::Int), m_int(value) {}
JsonValue::JsonValue(double value) : m_type(Type::Double), m_double(value) {}
JsonValue::JsonValue(const char* value) : m_type(Type::String), m_string(value ? value : "") {}
JsonValue::JsonValue(std::string_view value) : m_type(Type::String), m_string(value) {}
JsonValue::JsonValue(const std::string& value) : m_type(Type::String), m_string(value) {}

JsonValue::JsonValue(float value) : m_type(Type::Double), m_double(value) {
    // The double nearest to the float's shortest decimal, so the writer prints that decimal.
    const std::string text = FloatChars::Shortest(value);
    // Widening 1.8f gives about 1.79999995; parsing its shortest text gives 1.8. The widened value
    // stays if there is no text.
    if (!text.empty()) FloatChars::Parse(text.data(), text.data() + text.size(), m_double);
}

JsonValue JsonValue::Object() {
    JsonValue value;
    value.m_type = Type::Object;
    return value;
}

JsonValue JsonValue::Array() {
    JsonValue value;
    value.m_type = Type::Array;
    return value;
}

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* why) {
    std::string error;
    JsonValue value;
    // Checked before parsing, so an oversized text costs no work; exactly 4194304 bytes still
    // pass.
    if (text.size() > kMaxBytes) {
        error = "longer than " + std::to_string(kMaxBytes) + " bytes";
    } else {
        try {
            JsonBuilder builder(text, value, error);
            // Text after the first complete value also fails. An empty error string is the sign of
            // success below, so a failure without a reason must be given one here.
            if (!Ordered::sax_parse(text.begin(), text.end(), &builder) && error.empty()) error = "not JSON";
        } catch (...) {
            // Only allocation failure can land here.
            error = "out of memory";
        }
    }
    if (error.empty()) return value;
    if (why) *why = std::move(error);
    return std::nullopt;
}

std::string JsonValue::Dump(int indent) const {
    try {
        // The replace handler keeps invalid UTF-8 from throwing. An empty result means the dump
        // failed, since even a null value gives text.
        return JsonConvert::ToLibrary(*this).dump(indent, ' ', false, Ordered::error_handler_t::replace);
    } catch (...) {
        return {};
    }
}

bool JsonValue::ReadSelf(int& out) const {
    if (m_type != Type::Int) return false;
    // 3000000000 is a valid Int here but does not fit, so it is refused rather than wrapped.
    if (m_int < std::numeric_limits<int>::min() || m_int > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(m_int);
    return true;
}

bool JsonValue::ReadSelf(float& out) const {
    double value = 0.0;
    // Going through the double reader lets Int values be read as float too.
    if (!ReadSelf(value)) return false;
    // Past the largest float plus half a step, the value would round to infinity.
    constexpr double kFloatLimit = 0x1.ffffffp+127;
    // The limit itself is refused because a tie there rounds to infinity.
    if (!std::isfinite(value) || std::fabs(value) >= kFloatLimit) return false;
    out = static_cast<float>(value);
    return true;
}

bool JsonValue::ReadSelf(double& out) const {
    if (m_type == Type::Int) {
        // Beyond 2^53 this can round: 9007199254740993 reads as 9007199254740992.
        out = static_cast<double>(m_int);
        return true;
    }
    if (m_type != Type::Double) return false;
    out = m_double;
    return true;
}

bool JsonValue::ReadSelf(bool& out) const {
    if (m_type != Type::Bool) return false;
    out = m_bool;
    return true;
}

bool JsonValue::ReadSelf(std::string& out) const {
    if (m_type != Type::String) return false;
    out = m_string;
    return true;
}

// A missing member and a wrong type both return false with `out` untouched, so a caller can preset
// its default. The other overloads work alike.
bool JsonValue::Read(std::string_view key, int& out) const {
    const JsonValue* member = Member(key);
    return member && member->ReadSelf(out);
}

bool JsonValue::Read(std::string_view key, float& out) const {
    const JsonValue* member = Member(key);
    return member && member->ReadSelf(out);
}

bool JsonValue::Read(std::string_view key, double& out) const {
    const JsonValue* member = Member(key);
    return member && member->ReadSelf(out);
}

bool JsonValue::Read(std::string_view key, bool& out) const {
    const JsonValue* member = Member(key);
    return member && member->ReadSelf(out);
}

bool JsonValue::Read(std::string_view key, std::string& out) const {
    const JsonValue* member = Member(key);
    return member && member->ReadSelf(out);
}

int JsonValue::AsInt(int fallback) const {
    // The result can be ignored: on a mismatch ReadSelf leaves the parameter, and so the fallback,
    // as it was.
    ReadSelf(fallback);
    return fallback;
}

float JsonValue::AsFloat(float fallback) const {
    ReadSelf(fallback);
    return fallback;
}

double JsonValue::AsDouble(double fallback) const {
    ReadSelf(fallback);
    return fallback;
}

bool JsonValue::AsBool(bool fallback) const {
    ReadSelf(fallback);
    return fallback;
}

std::string JsonValue::AsString(std::string_view fallback) const {
    return m_type == Type::String ? m_string : std::string(fallback);
}

const JsonValue* JsonValue::Member(std::string_view key) const {
    if (m_type != Type::Object) return nullptr;
    // Objects in settings and content files are small: a scan beats a map here.
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) return &m_items[i];
    }
    return nullptr;
}

const JsonValue& JsonValue::At(size_t index) const {
    // Scalars have no items, so any index on them gives the null value.
    return index < m_items.size() ? m_items[index] : kNull;
}

// `value` is taken by value, so passing a part of this same tree is fine: the copy exists before
// m_items can reallocate.
JsonValue& JsonValue::Set(std::string_view key, JsonValue value) {
    if (m_type == Type::Null) m_type = Type::Object;
    if (m_type != Type::Object) {
        Log::Warning("Json: Set(\"" + std::string(key) + "\") on a value that is not an object; ignored");
        return *this;
    }
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            m_items[i] = std::move(value);
            return *this;
        }
    }
    // Name and value are appended as a pair to keep positions equal in both vectors.
    m_keys.emplace_back(key);
    m_items.push_back(std::move(value));
    return *this;
}

JsonValue& JsonValue::Push(JsonValue value) {
    if (m_type == Type::Null) m_type = Type::Array;
    if (m_type != Type::Array) {
        Log::Warning("Json: Push on a value that is not an array; ignored");
        return *this;
    }
    m_items.push_back(std::move(value));
    return *this;
}
