// Enumerations read from JSON: content refuses a value outside the enumeration with an error
// naming the field; a stored record refuses it too, keeping the field's value and saying why.
#include <gtest/gtest.h>

#include "engine/core/type_record.h"

using namespace engine;

namespace {

// Runs ReadFields over a table of JSON texts aimed at one described and one undescribed
// enumeration field, then compares the record and the reader's errors with each row. Every row
// gets a fresh record and reader, so no value or error carries over.
enum class Step : int32_t { None = 0, One = 1, Two = 2, Done = 10 };
BOOST_DESCRIBE_ENUM(Step, None, One, Two, Done)
// Not described: only its underlying type bounds it.
enum class Narrow : int8_t { A = 0, B = 1 };

// Both defaults are nonzero, so a refused field that was reset to zero instead of kept would fail
// the comparison.
struct EnumRec {
    KF_RECORD(EnumRec)
    Step S = Step::One;
    Narrow N = Narrow::B;
};
BOOST_DESCRIBE_STRUCT(EnumRec, (), (S, N))

struct Case {
    const char* json;
    bool strict;
    Step s;
    Narrow n;
    const char* error;  // empty: no error
};

}  // namespace

TEST(RecordEnums, ValuesOutsideTheEnumerationAreRefusedAndNamed) {
    // The large numbers catch narrowing before the check: 4294967297 is 2^32 + 1 and would become
    // 1, a valid One, in 32 bits. For N, 127 passes though no enumerator has it, while 128 is one
    // past int8_t.
    const Case cases[] = {
        {R"({"S":2,"N":0})", true, Step::Two, Narrow::A, ""},
        {R"({"S":10})", false, Step::Done, Narrow::B, ""},
        {R"({"S":7})", true, Step::One, Narrow::B, "f:/S: 7 is not one of the values 0 None, 1 One, 2 Two, 10 Done"},
        {R"({"S":7})", false, Step::One, Narrow::B, ":/S: 7 is not one of the values 0 None, 1 One, 2 Two, 10 Done"},
        {R"({"S":-1})", false, Step::One, Narrow::B, ":/S: -1 is not one of the values 0 None, 1 One, 2 Two, 10 Done"},
        {R"({"S":4294967297})", false, Step::One, Narrow::B,
         ":/S: 4294967297 is not one of the values 0 None, 1 One, 2 Two, 10 Done"},
        {R"({"S":18446744073709551615})", true, Step::One, Narrow::B,
         "f:/S: 18446744073709551615 is not one of the values 0 None, 1 One, 2 Two, 10 Done"},
        {R"({"S":1.5})", true, Step::One, Narrow::B, "f:/S: expected an integer (enumeration value)"},
        {R"({"N":127})", true, Step::One, static_cast<Narrow>(127), ""},
        {R"({"N":128})", false, Step::One, Narrow::B, ":/N: 128 is not one of the values from -128 to 127"},
        {R"({"N":-129})", true, Step::One, Narrow::B, "f:/N: -129 is not one of the values from -128 to 127"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.json) + (c.strict ? " (content)" : " (stored)"));
        EnumRec v;
        JsonReader r;
        r.strict = c.strict;
        // Only strict rows name a file, hence the expected prefix "f:/S" there and ":/S" for
        // stored ones.
        if (c.strict) r.file = "f";
        ReadFields(v, Json::parse(c.json), r);
        EXPECT_EQ(v.S, c.s);
        EXPECT_EQ(v.N, c.n);
        if (*c.error) {
            // Must stop here on a mismatch, since the next line indexes errors[0].
            ASSERT_EQ(r.errors.size(), 1u);
            EXPECT_EQ(r.errors[0], c.error);
        } else {
            // The streamed front() is evaluated only on failure, when errors is not empty.
            EXPECT_TRUE(r.errors.empty()) << r.errors.front();
        }
    }
}
