#include "platform/ui/Fonts.h"
#include "widgets/PageSkin.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

TEST(SkinFonts, TemplateFontMapsOntoAnInstalledArialMetricSans) {
    const QFont font = platform::dialogFont("Arial Unicode MS", 8);
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    EXPECT_EQ(font.pointSize(), 8);
}

// Every language's texts find glyphs: Latin, accented and CJK characters alike.
TEST(SkinFonts, EveryScriptOfTheLanguagesHasGlyphs) {
    const QString text = QString::fromUtf8("R\xc3\xa9glage \xe8\xa8\xad\xe5\xae\x9a "
                                           "\xec\x84\xa4\xec\xa0\x95");
    QTextLayout layout(text, platform::dialogFont("Arial Unicode MS", 8));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 index : run.glyphIndexes()) {
            EXPECT_NE(index, 0u) << "missing glyph";
            ++glyphs;
        }
    EXPECT_EQ(glyphs, text.size());
}

struct HeavyCase {
    const char* name;
    QFont (*make)();
    int cellHeight;
};

class HeavyFont : public testing::TestWithParam<HeavyCase> {};

TEST_P(HeavyFont, HasTheCellHeightAndWeightOfTheSkin) {
    const QFont font = GetParam().make();
    EXPECT_EQ(QFontMetrics(font).height(), GetParam().cellHeight);
    EXPECT_EQ(font.weight(), QFont::Black);
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.underline());
}

INSTANTIATE_TEST_SUITE_P(Skin, HeavyFont,
                         testing::Values(HeavyCase{"Label", LabelFont, 19},
                                         HeavyCase{"Tab", TabFont, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
