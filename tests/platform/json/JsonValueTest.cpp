/*
 * Pins down how JsonValue parses, reads, builds and writes JSON. Parse returns an optional that is
 * empty for bad text or a broken limit, with the reason in an optional string. Typed reads return
 * false on a mismatch and leave the caller's variable alone. Set and Push chain to build a
 * document, and Dump writes text that parses back to the same content. An allocation counter
 * checks the cost of refused input, and a log recorder counts the messages of refused writes.
 */
#include "AllocationCounter.h"
#include "platform/json/JsonValue.h"
#include "platform/log/LogRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonValue, BadTextGivesNothing) {
    // Besides broken syntax, the rows cover trailing commas, text after a complete value, bytes
    // that are not UTF-8, a leading zero and a bare NaN.
    const char* cases[] = {"",    "   ",  "{",        "nul",        "[1,]",         "{\"a\":}", "{\"a\" 1}",
                           "1 2", "{} x", "'single'", "{\"a\":1,}", "\"\xff\xfe\"", "[01]",     "NaN"};
    for (const char* text : cases)
        EXPECT_FALSE(JsonValue::Parse(text).has_value()) << "'" << text << "'";

    // The brackets balance, so depth is the only thing wrong with this text. The limit itself is
    // still allowed: kMaxDepth levels parse and one more does not.
    std::string deep(JsonValue::kMaxDepth + 1, '[');
    deep += std::string(JsonValue::kMaxDepth + 1, ']');
    EXPECT_FALSE(JsonValue::Parse(deep).has_value());
    std::string fits(JsonValue::kMaxDepth, '[');
    fits += std::string(JsonValue::kMaxDepth, ']');
    EXPECT_TRUE(JsonValue::Parse(fits).has_value());
}

TEST(JsonValue, LimitsHoldWhileParsingNotAfter) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
        size_t mostAllocated;
    };
    std::string manyValues = "[";
    // The loop runs once more than kMaxValues and a last 0 follows, so the array is over the limit
    // while its syntax stays valid.
    for (size_t i = 0; i <= JsonValue::kMaxValues; ++i) manyValues += "0,";
    manyValues += "0]";
    // The nesting rows may allocate 256u << 10, or 262144 bytes, far less than their 4 MB of text.
    // A parser that built the tree first and checked it later would go past that.
    const Case cases[] = {
        {"4 MB of [", std::string(JsonValue::kMaxBytes, '['), "nested deeper than 256 levels", 256u << 10},
        {"4 MB of {\"a\":", [] {
             // Each piece is five characters and the text stays shorter than kMaxBytes, so the
             // length check cannot be what refuses it.
             std::string t;
             while (t.size() + 5 < JsonValue::kMaxBytes) t += "{\"a\":";
             return t;
         }(), "nested deeper than 256 levels", 256u << 10},
        {"one value too many", manyValues, "more than 262144 values", JsonValue::kMaxValues * 3 * sizeof(JsonValue)},
        {"a byte too long", std::string(JsonValue::kMaxBytes + 1, ' '), "longer than", 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        std::optional<JsonValue> parsed;
        // The text already exists before counting starts, so only what Parse itself allocates is
        // measured.
        size_t allocated = BytesAllocatedBy([&] { parsed = JsonValue::Parse(c.text, &why); });
        EXPECT_FALSE(parsed.has_value());
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_LT(allocated, c.mostAllocated) << "built past the limit before giving up";
    }
}

TEST(JsonValue, SyntaxErrorsSayWhere) {
    std::string why;
    // The comma promises another value, so the error is at the bracket: third line, after two
    // spaces. Lines and columns count from 1.
    EXPECT_FALSE(JsonValue::Parse("{\n  \"steps\": [1,\n  ]\n}", &why).has_value());
    EXPECT_NE(why.find("line 3, column 3"), std::string::npos) << why;
}

TEST(JsonValue, AMemberNamedTwiceKeepsTheLaterValue) {
    std::string text = "{";
    // Members k0 to k39 come first, then k3 and k30 again. The size must stay 40, and a repeat
    // must be found both early and late in the object.
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k3\":\"small\",\"k30\":\"large\"}";
    auto doc = JsonValue::Parse(text);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->Size(), 40u);
    EXPECT_EQ(doc->Member("k3")->AsString(), "small");
    EXPECT_EQ(doc->Member("k30")->AsString(), "large");
    EXPECT_EQ(doc->Member("k39")->AsInt(), 39);
}

TEST(JsonValue, ScalarDocumentsParse) {
    EXPECT_TRUE(JsonValue::Parse("null")->IsNull());
    // The fallback is false, so a true result can only come from the text.
    EXPECT_EQ(JsonValue::Parse(" true ")->AsBool(false), true);
    EXPECT_EQ(JsonValue::Parse("-7")->AsInt(), -7);
    EXPECT_EQ(JsonValue::Parse("\"hi\"")->AsString(), "hi");
}

TEST(JsonValue, ReadsTakeOnlyMatchingTypes) {
    auto doc = JsonValue::Parse(R"({"Int": 2, "Frac": 2.5, "Whole": 2.0, "Big": 3000000000, "Flag": true,
                                    "Name": "Lantern", "Nothing": null, "List": [1], "Tiny": 1e-3,
                                    "Huge": 1e300, "Unicode": "caf\u00e9"})");
    ASSERT_TRUE(doc.has_value());

    struct Case {
        const char* key;
        bool readsInt;
        int intValue;
        bool readsFloat;
        float floatValue;
    };
    // An integer can be read as a float, but a number written with a fraction or exponent is never
    // read as an int, not even 2.0.
    const Case cases[] = {
        {"Int", true, 2, true, 2.0f},       {"Frac", false, 0, true, 2.5f},
        {"Whole", false, 0, true, 2.0f},                                     // a float literal, not an int
        {"Big", false, 0, true, 3e9f},                                       // past int
        {"Tiny", false, 0, true, 1e-3f},    {"Huge", false, 0, false, 0.0f}, // past float
        {"Flag", false, 0, false, 0.0f},    {"Name", false, 0, false, 0.0f},
        {"Nothing", false, 0, false, 0.0f}, {"List", false, 0, false, 0.0f},
        {"Missing", false, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // No row holds -99, so any write to the variables on a mismatch would show.
        int i = -99;
        float f = -99.0f;
        EXPECT_EQ(doc->Read(c.key, i), c.readsInt);
        EXPECT_EQ(i, c.readsInt ? c.intValue : -99) << "out value must stay untouched on a mismatch";
        EXPECT_EQ(doc->Read(c.key, f), c.readsFloat);
        EXPECT_EQ(f, c.readsFloat ? c.floatValue : -99.0f);
    }

    double d = 0.0;
    // The value that was too large for a float fits a double.
    EXPECT_TRUE(doc->Read("Huge", d));
    EXPECT_EQ(d, 1e300);
    bool flag = false;
    EXPECT_TRUE(doc->Read("Flag", flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(doc->Read("Int", flag));
    std::string name = "unchanged";
    EXPECT_FALSE(doc->Read("Int", name));
    EXPECT_EQ(name, "unchanged");
    EXPECT_TRUE(doc->Read("Unicode", name));
    EXPECT_EQ(name, "caf\xc3\xa9");

    EXPECT_TRUE(doc->Member("Nothing")->IsNull());
    // A missing member gives a null pointer, while a member that is present with the value null
    // gives a JsonValue. Asking a number for a member also gives a null pointer.
    EXPECT_EQ(doc->Member("Missing"), nullptr);
    EXPECT_EQ(doc->Member("Int")->Member("x"), nullptr);
    // On a type mismatch the fallback comes back; 2.5 is not cut to 2.
    EXPECT_EQ(doc->Member("Frac")->AsInt(5), 5);
    EXPECT_EQ(doc->Member("Name")->AsFloat(0.5f), 0.5f);
    EXPECT_EQ(doc->Member("Flag")->AsString("none"), "none");
}

TEST(JsonValue, ReadingAStructIgnoresExtraMembers) {
    auto doc = JsonValue::Parse(R"({"Version": 3, "Extra": {"deep": [1, {"x": 2}]}, "Sensitivity": 1.25,
                                    "Invert": false, "Levels": [{"Name": "Mill"}, {"Name": "Crypt"}], "Z": 0})");
    ASSERT_TRUE(doc.has_value());
    // Each variable starts with a value other than the document's, so the checks below prove that
    // it was written.
    int version = 0;
    float sensitivity = 0.0f;
    bool invert = true;
    EXPECT_TRUE(doc->Read("Version", version) && doc->Read("Sensitivity", sensitivity) &&
                doc->Read("Invert", invert));
    EXPECT_EQ(version, 3);
    EXPECT_EQ(sensitivity, 1.25f);
    EXPECT_FALSE(invert);

    const JsonValue* levels = doc->Member("Levels");
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->Size(), 2u);
    EXPECT_EQ(levels->At(1).Member("Name")->AsString(), "Crypt");
    EXPECT_TRUE(levels->At(2).IsNull()) << "out of range reads as null";
    // Keys come in the order of the text, not sorted.
    EXPECT_EQ(doc->Keys(),
              (std::vector<std::string>{"Version", "Extra", "Sensitivity", "Invert", "Levels", "Z"}));
}

TEST(JsonValue, FloatsRoundTripInShortestForm) {
    const float values[] = {1.8f, 0.1f, -3.4028235e38f, 1e-7f, 16777216.0f, 0.3f};
    for (float value : values) {
        JsonValue doc = JsonValue::Object().Set("v", value);
        auto back = JsonValue::Parse(doc.Dump());
        ASSERT_TRUE(back.has_value());
        float read = 0.0f;
        EXPECT_TRUE(back->Read("v", read));
        EXPECT_EQ(read, value) << doc.Dump();
    }
    // 1.8f widened to a double is about 1.79999995, so the writer has to pick the shortest digits
    // that still read back as the same float.
    EXPECT_EQ(JsonValue::Object().Set("Sensitivity", 1.8f).Dump(), R"({"Sensitivity":1.8})");
}

TEST(JsonValue, WritersBuildAndDump) {
    JsonValue doc = JsonValue::Object();
    doc.Set("Name", "Lantern")
        .Set("Count", 3)
        .Set("Lit", true)
        .Set("Weight", 0.5)
        .Set("Nothing", JsonValue());
    doc.Set("Tags", JsonValue::Array().Push("a").Push(std::string("b")).Push(JsonValue::Object()));
    doc.Set("Count", 4); // replaced in place
    EXPECT_EQ(doc.Dump(),
              R"({"Name":"Lantern","Count":4,"Lit":true,"Weight":0.5,"Nothing":null,"Tags":["a","b",{}]})");
    EXPECT_EQ(JsonValue::Object().Set("a", 1).Dump(2), "{\n  \"a\": 1\n}");

    // Indentation must not change content, so the indented text is parsed and compared in compact
    // form.
    auto back = JsonValue::Parse(doc.Dump(4));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Dump(), doc.Dump());

    JsonValue fromNull;
    // A null value turns into an array on the first Push.
    fromNull.Push(1);
    EXPECT_EQ(fromNull.Dump(), "[1]");
}

TEST(JsonValue, WritingNeverThrows) {
    Log::SetConsoleEnabled(false);
    LogRecorder log;
    JsonValue number(5);
    // A number has neither members nor elements, so both calls leave the 5 as it is and log one
    // message each.
    number.Set("a", 1);
    number.Push(2);
    EXPECT_EQ(number.Dump(), "5");
    EXPECT_EQ(log.Count("Json: "), 2);

    // Bytes that are not UTF-8 and numbers JSON cannot hold.
    JsonValue odd = JsonValue::Array().Push(std::string("\xff")).Push(1.0 / 0.0);
    EXPECT_EQ(odd.Dump(), "[\"\xef\xbf\xbd\",null]");
}

} // namespace
