#pragma once

#include "TimedScreen.h"

// The title screen: the title picture over the whole screen with the logo in
// the lower half. It closes by itself after four seconds or at a click.
class TtitleDlg : public TTimedScreen
{
    Q_OBJECT
public:
    static constexpr int ClosingMs = 4000;

    explicit TtitleDlg(QWidget *parent = nullptr);

    void layoutForScreen(const QSize &screen) override;
};
