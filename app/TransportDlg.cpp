#include "app/TransportDlg.h"

namespace {
// 220 of 255: dark enough to set the question apart, light enough to keep the window readable.
constexpr double veilOpacity = 220.0 / 255.0;
} // namespace

TransportDlg::TransportDlg() : Dialog(266) {}

bool TransportDlg::OnInitDialog() {
    brush = QBrush(QColor(50, 50, 50));
    setWindowOpacity(veilOpacity);
    return true;
}

platform::ControlColors TransportDlg::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this)
        colors.brush = brush;
    return colors;
}
