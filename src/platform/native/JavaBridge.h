#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

/// An object living on the Java side; what it holds is the bridge's business.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    virtual const std::string& ClassName() const = 0;
};

using JavaObjectRef = std::shared_ptr<JavaObject>;
/// A value passed to or returned from Java.
using JavaValue = std::variant<std::monostate, int, std::string, JavaObjectRef>;

/// The outcome of one bridge call: a value, or what went wrong (a missing class, field or method,
/// or an exception on the Java side). Callers must look at `ok`.
struct [[nodiscard]] JavaResult {
    bool ok = false;
    JavaValue value;
    std::string error;

    static JavaResult Value(JavaValue v) { return {true, std::move(v), {}}; }
    static JavaResult Failure(std::string why) { return {false, {}, std::move(why)}; }
    const JavaObjectRef* Object() const { return std::get_if<JavaObjectRef>(&value); }
};

/// The platform's Java bridge: classes by name, static fields, static and instance calls.
/// Main thread only.
class JavaBridge {
public:
    /// The engine's host class; its static field "currentActivity" is the game's activity.
    static constexpr const char* kHostClass = "org.wickmaw.GameActivity";

    virtual ~JavaBridge() = default;
    virtual JavaResult GetStaticField(const std::string& className, const std::string& field) = 0;
    virtual JavaResult CallStatic(const std::string& className, const std::string& method,
                                  const std::vector<JavaValue>& args) = 0;
    virtual JavaResult Call(const JavaObjectRef& object, const std::string& method,
                            const std::vector<JavaValue>& args) = 0;
    virtual JavaResult NewObject(const std::string& className, const std::vector<JavaValue>& args) = 0;
};

/// Where the running game finds its bridge (an engine asset); empty on platforms without one.
struct NativePlatform {
    std::unique_ptr<JavaBridge> java;
};
