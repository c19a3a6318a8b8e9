// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/Fonts.h"
#include "platform/forms/Form.h"
#include "platform/forms/LanguageFaces.h"
#include "resources/dialogs/VeilTable.h"
#include "widgets/ControlMakers.h"
#include "widgets/PageSkin.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(SkinFonts, TemplateFontMapsOntoAnInstalledArialMetricSans) {
    const QFont font = platform::DialogFont("Arial Unicode MS", 8);
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    EXPECT_EQ(font.pointSize(), 8);
}

// The glyph runs `text` is drawn with in `font`, laid out on one line.
QList<QGlyphRun> GlyphRunsOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// Every language's texts find glyphs: Latin, accented and CJK characters alike.
TEST(SkinFonts, EveryScriptOfTheLanguagesHasGlyphs) {
    const QString text = QString::fromUtf8("R\xc3\xa9glage \xe8\xa8\xad\xe5\xae\x9a "
                                           "\xec\x84\xa4\xec\xa0\x95");
    int glyphs = 0;
    for (const QGlyphRun& run : GlyphRunsOf(text, platform::DialogFont("Arial Unicode MS", 8)))
        for (const quint32 index : run.glyphIndexes()) {
            EXPECT_NE(index, 0u) << "missing glyph";
            ++glyphs;
        }
    EXPECT_EQ(glyphs, text.size());
}

// A language name as useLanguageFaces() takes it, with the family expected to draw the text.
struct FaceCase {
    const char* language;
    const char* face; // that draws every glyph of a Han and Hangul text
};

class LanguageFaces : public testing::TestWithParam<FaceCase> {
protected:
    void TearDown() override { platform::UseLanguageFaces("English"); }
};

// Shared ideographs take the shapes of the language in use: the whole text is drawn with the
// language's own CJK face, whichever face drew CJK text before.
TEST_P(LanguageFaces, DrawIdeographsWithTheLanguagesOwnFace) {
    platform::UseLanguageFaces("Simplified Chinese");
    platform::UseLanguageFaces(GetParam().language);
    const QString text = QString::fromUtf8("Ab \xe8\xaa\x9e\xe7\xb4\x9a \xea\xb0\x80");
    for (const QFont& skinFont : {LabelFont(), platform::DialogFont("Arial Unicode MS", 8)}) {
        const QList<QGlyphRun> runs = GlyphRunsOf(text, platform::WithLanguageFaces(skinFont));
        ASSERT_FALSE(runs.isEmpty());
        for (const QGlyphRun& run : runs) {
            EXPECT_EQ(run.rawFont().familyName(), GetParam().face);
            EXPECT_FALSE(run.glyphIndexes().contains(0u)) << "missing glyph";
        }
    }
}

// Dark pixels of `text` drawn black on white in `font`.
int InkOf(const QString& text, const QFont& font) {
    QImage image(240, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(4, 30, text);
    }
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

// Headings are the language's regular face made bold: the bold collection, a second file as
// large as the regular one, is never opened for them, and they still draw heavier.
TEST_P(LanguageFaces, HeavyTextIsTheRegularFaceMadeBold) {
    platform::UseLanguageFaces(GetParam().language);
    const QString text = QString::fromUtf8("Ab \xe8\xaa\x9e\xe7\xb4\x9a \xea\xb0\x80");
    const QFont heavy = platform::WithLanguageFaces(platform::HeavyLabelFont(19));
    QFont regular = heavy;
    regular.setWeight(QFont::Normal);
    const QList<QGlyphRun> runs = GlyphRunsOf(text, heavy);
    ASSERT_FALSE(runs.isEmpty());
    for (const QGlyphRun& run : runs) {
        EXPECT_EQ(run.rawFont().familyName(), GetParam().face);
        EXPECT_EQ(run.rawFont().styleName(), "Regular");
        EXPECT_FALSE(run.glyphIndexes().contains(0u)) << "missing glyph";
    }
    EXPECT_GT(InkOf(text, heavy), InkOf(text, regular) * 11 / 10);
}

// "Noto Sans CJK " has 14 characters, so the tests are named JP, KR, SC and TC. The language names
// would not do, since two of them contain a space.
INSTANTIATE_TEST_SUITE_P(Cjk, LanguageFaces,
                         testing::Values(FaceCase{"Japanese", "Noto Sans CJK JP"},
                                         FaceCase{"Korean", "Noto Sans CJK KR"},
                                         FaceCase{"Simplified Chinese", "Noto Sans CJK SC"},
                                         FaceCase{"Traditional Chinese", "Noto Sans CJK TC"}),
                         [](const auto& info) { return std::string(info.param.face).substr(14); });

TEST(LanguageFaces, LatinLanguagesKeepTheArialMetricFace) {
    platform::UseLanguageFaces("Japanese");
    platform::UseLanguageFaces("German");
    EXPECT_EQ(QFontInfo(platform::WithLanguageFaces(LabelFont())).family(), "Liberation Sans");
}

// Every window made by a form, whether or not it is shown.
TEST(LanguageFaces, OpenWindowsTakeTheNewFace) {
    QWidget window;
    const platform::Form form(window, dialogs::Veil::Template, ControlsOfKind(window));
    platform::UseLanguageFaces("Korean");
    EXPECT_EQ(QFontInfo(window.QWidget::font()).family(), "Noto Sans CJK KR");
    platform::UseLanguageFaces("French");
    EXPECT_EQ(QFontInfo(window.QWidget::font()).family(), "Liberation Sans");
}

// Holds a function and not a font, so that the font is made only when the test runs.
struct HeavyCase {
    const char* name;
    QFont (*make)();
    int cellHeight;
};

class HeavyFont : public testing::TestWithParam<HeavyCase> {};

TEST_P(HeavyFont, HasTheCellHeightAndWeightOfTheSkin) {
    const QFont font = GetParam().make();
    // The height is ascent plus descent in pixels, not the size the font was asked for.
    EXPECT_EQ(QFontMetrics(font).height(), GetParam().cellHeight);
    // Black is heavier than Bold, so a merely bold font fails here.
    EXPECT_EQ(font.weight(), QFont::Black);
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.underline());
}

INSTANTIATE_TEST_SUITE_P(Skin, HeavyFont,
                         testing::Values(HeavyCase{"Label", LabelFont, 19},
                                         HeavyCase{"Tab", TabFont, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
