#include "platform/json/JsonValue.h"

#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

using Ordered = nlohmann::ordered_json;

/// Moves between our tree and nlohmann's (which keeps member order, like ours).
struct JsonConvert {
    /// False when the document nests deeper than JsonValue::kMaxDepth.
    static bool FromLibrary(const Ordered& from, JsonValue& to, int depth) {
        switch (from.type()) {
        case Ordered::value_t::null:
        case Ordered::value_t::discarded:
            to.m_type = JsonValue::Type::Null;
            return true;
        case Ordered::value_t::boolean:
            to.m_type = JsonValue::Type::Bool;
            to.m_bool = from.get<bool>();
            return true;
        case Ordered::value_t::number_integer:
            to.m_type = JsonValue::Type::Int;
            to.m_int = from.get<int64_t>();
            return true;
        case Ordered::value_t::number_unsigned: {
            // Only integers past int64 arrive here; they are kept as the nearest double.
            uint64_t value = from.get<uint64_t>();
            if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                to.m_type = JsonValue::Type::Int;
                to.m_int = static_cast<int64_t>(value);
            } else {
                to.m_type = JsonValue::Type::Double;
                to.m_double = static_cast<double>(value);
            }
            return true;
        }
        case Ordered::value_t::number_float:
            to.m_type = JsonValue::Type::Double;
            to.m_double = from.get<double>();
            return true;
        case Ordered::value_t::string:
            to.m_type = JsonValue::Type::String;
            to.m_string = from.get_ref<const std::string&>();
            return true;
        case Ordered::value_t::binary:
            return false;
        case Ordered::value_t::array:
            if (depth >= JsonValue::kMaxDepth) return false;
            to.m_type = JsonValue::Type::Array;
            to.m_items.resize(from.size());
            for (size_t i = 0; i < from.size(); ++i) {
                if (!FromLibrary(from[i], to.m_items[i], depth + 1)) return false;
            }
            return true;
        case Ordered::value_t::object:
            if (depth >= JsonValue::kMaxDepth) return false;
            to.m_type = JsonValue::Type::Object;
            to.m_items.reserve(from.size());
            to.m_keys.reserve(from.size());
            for (const auto& [key, value] : from.items()) {
                to.m_keys.push_back(key);
                to.m_items.emplace_back();
                if (!FromLibrary(value, to.m_items.back(), depth + 1)) return false;
            }
            return true;
        }
        return false;
    }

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
            for (size_t i = 0; i < from.m_items.size(); ++i)
                object[from.m_keys[i]] = ToLibrary(from.m_items[i]);
            return object;
        }
        }
        return nullptr;
    }
};

namespace {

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
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (ec == std::errc()) std::from_chars(buffer, end, m_double);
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

std::optional<JsonValue> JsonValue::Parse(std::string_view text) {
    try {
        Ordered parsed = Ordered::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (parsed.is_discarded()) return std::nullopt;
        JsonValue value;
        if (!JsonConvert::FromLibrary(parsed, value, 0)) return std::nullopt;
        return value;
    } catch (...) {
        // Only allocation failure can land here.
        return std::nullopt;
    }
}

std::string JsonValue::Dump(int indent) const {
    try {
        return JsonConvert::ToLibrary(*this).dump(indent, ' ', false, Ordered::error_handler_t::replace);
    } catch (...) {
        return {};
    }
}

bool JsonValue::ReadSelf(int& out) const {
    if (m_type != Type::Int) return false;
    if (m_int < std::numeric_limits<int>::min() || m_int > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(m_int);
    return true;
}

bool JsonValue::ReadSelf(float& out) const {
    double value = 0.0;
    if (!ReadSelf(value)) return false;
    // Past the largest float plus half a step, the value would round to infinity.
    constexpr double kFloatLimit = 0x1.ffffffp+127;
    if (!std::isfinite(value) || std::fabs(value) >= kFloatLimit) return false;
    out = static_cast<float>(value);
    return true;
}

bool JsonValue::ReadSelf(double& out) const {
    if (m_type == Type::Int) {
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
    return index < m_items.size() ? m_items[index] : kNull;
}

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
