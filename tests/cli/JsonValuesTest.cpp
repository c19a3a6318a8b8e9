// SPDX-License-Identifier: GPL-3.0-or-later
// JSON values of whatever bytes a camera's file or a folder name holds read back as the text,
// and counts of bytes stay exact where a double would round them.

#include "cli/JsonValues.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

namespace {

// Runs values through PrintJsonLine into a string stream and judges the line that comes out. The
// string cases are parsed again by Qt and compared with the expected text, so they don't depend on
// which escapes the writer chose. The layout and count tests compare the raw line instead, since a
// parser would hide extra spaces or a rounded number.
struct JsonCase {
    const char* name;
    std::string bytes;
    QString readBack;
};

std::ostream& operator<<(std::ostream& out, const JsonCase& json) {
    return out << json.name;
}

class JsonStringOf : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonStringOf, ReadsBackAsTheText) {
    std::ostringstream line;
    PrintJsonLine({{"text", JsonText(GetParam().bytes)}}, line);
    const std::string json = line.str();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);

    // Stops here on a line that doesn't parse, because the lookup below would only give an empty
    // string and hide the cause.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json;
    EXPECT_EQ(document.object().value("text").toString(), GetParam().readBack) << json;
}

// Bytes that aren't valid UTF-8 come back one character per byte, as Latin-1: ED A0 80 reads back
// as U+00ED, U+00A0, U+0080.
INSTANTIATE_TEST_SUITE_P(
    Bytes, JsonStringOf,
    testing::Values(JsonCase{"Plain", "V1.00", "V1.00"},
                    JsonCase{"QuoteAndBackslash", "a\"b\\c", "a\"b\\c"},
                    JsonCase{"ControlCharacters", "a\nb\tc\x01", "a\nb\tc\x01"},
                    JsonCase{"Utf8StaysAsItIs", "CAM \xc3\xa9t\xc3\xa9 \xe2\x82\xac",
                             QString::fromUtf8("CAM \xc3\xa9t\xc3\xa9 \xe2\x82\xac")},
                    JsonCase{"LoneLatin1Byte", "V1.\xe9", QString::fromUtf8("V1.\xc3\xa9")},
                    JsonCase{"CutSequence", "x\xc3", QString::fromUtf8("x\xc3\x83")},
                    JsonCase{"OverlongSlash", "\xc0\xaf", QString::fromUtf8("\xc3\x80\xc2\xaf")},
                    JsonCase{"Surrogate", "\xed\xa0\x80",
                             QString::fromUtf8("\xc3\xad\xc2\xa0\xc2\x80")}),
    [](const testing::TestParamInfo<JsonCase>& info) { return std::string(info.param.name); });

TEST(JsonLine, IsOneCompactLine) {
    std::ostringstream line;
    PrintJsonLine({{"a", 1}, {"b", QJsonObject{{"c", "d"}}}}, line);
    EXPECT_EQ(line.str(), "{\"a\":1,\"b\":{\"c\":\"d\"}}\n");
}

TEST(JsonCount, StaysExactPastTheDoublesIntegers) {
    // 2^53 + 1 is the first whole number a double can't hold; passed through one it would print as
    // 9007199254740992.
    const std::uint64_t bytes = (std::uint64_t{1} << 53) + 1;
    std::ostringstream line;
    PrintJsonLine({{"bytes", JsonCount(bytes)}}, line);
    EXPECT_EQ(line.str(), "{\"bytes\":9007199254740993}\n");
}

} // namespace
