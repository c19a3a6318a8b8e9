// SPDX-License-Identifier: GPL-3.0-or-later
// The tab captions against the strip drawn behind them, as the window paints them: every tab,
// the one shown and the others, reads at the contrast asked of text (4.5:1 at least).

#include "resources/dialogs/SettingsHostTable.h"
#include "tests/pages/MainWindowFixture.h"
#include "widgets/SkinnedButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace pagestest {
namespace {

double Luminance(QColor colour) {
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(QColor a, QColor b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The colour most of the tab's pixels have: the strip behind its caption.
QColor Behind(const QImage& tab) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < tab.height(); ++y)
        for (int x = 0; x < tab.width(); ++x)
            ++counts[tab.pixel(x, y)];
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                      return a.second < b.second;
                  })->first);
}

class TabContrast : public MainWindowTest {};

void ExpectEveryTabReadable(const std::string& when) {
    const platform::Form* host = FormOfTemplate(dialogs::SettingsHost::Number);
    for (const int shown : {dialogs::SettingsHost::PhotoTab, dialogs::SettingsHost::GeneralTab}) {
        qobject_cast<QAbstractButton*>(host->ControlNumbered(shown))->click();
        for (const int id : {dialogs::SettingsHost::PhotoTab, dialogs::SettingsHost::VideoTab,
                             dialogs::SettingsHost::GeneralTab}) {
            auto* tab = dynamic_cast<SkinnedButton*>(host->ControlNumbered(id));
            ASSERT_NE(tab, nullptr);
            const QColor text = tab->CurrentTextColor();
            const QColor strip = Behind(tab->grab().toImage());
            EXPECT_GE(Contrast(text, strip), 4.5)
                << when << ": tab " << id << " with " << shown
                << " shown: " << text.name().toStdString() << " on " << strip.name().toStdString();
        }
    }
}

TEST_F(TabContrast, EveryTabCaptionReadsAgainstTheStrip) {
    OpenMainWindow();
    ExpectEveryTabReadable("at start");
}

// A desktop that turns to a dark or high-contrast theme while the window is open.
TEST_F(TabContrast, TabsStayReadableAfterTheDesktopPaletteChanges) {
    OpenMainWindow();
    const QPalette before = QApplication::palette();
    QApplication::setPalette(QPalette(Qt::white, Qt::black));
    QTest::qWait(20);
    const platform::Form* host = FormOfTemplate(dialogs::SettingsHost::Number);
    for (const int id : {dialogs::SettingsHost::PhotoTab, dialogs::SettingsHost::GeneralTab}) {
        auto* tab = dynamic_cast<SkinnedButton*>(host->ControlNumbered(id));
        ASSERT_NE(tab, nullptr);
        EXPECT_GE(Contrast(tab->CurrentTextColor(), Behind(tab->grab().toImage())), 4.5)
            << "tab " << id << " before any click";
    }
    ExpectEveryTabReadable("after the change");
    QApplication::setPalette(before);
}

} // namespace
} // namespace pagestest
