#pragma once

#include "TimedScreen.h"

// The credits screen on the way out: thanks, the roles with their names, and
// the credits the licences of the delivered media ask for. It closes by
// itself after five seconds or at a click.
class TCreditDlg : public TTimedScreen
{
    Q_OBJECT
public:
    static constexpr int ClosingMs = 5000;

    explicit TCreditDlg(QWidget *parent = nullptr);

    void layoutForScreen(const QSize &screen) override;

    QLabel *Label1 = nullptr; // the thanks
    // Role labels Label2 ... Label8 (left column) and name labels Label2a ...
    // Label8a (right column); index 0 is row 2.
    QLabel *RoleLabels[7] = {};
    QLabel *NameLabels[7] = {};
    QLabel *LicenceLabel = nullptr; // notices the media licences require
};
