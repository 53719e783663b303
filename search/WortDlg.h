#pragma once

#include "SearchRunScreen.h"

class QLabel;

// The word search run: the words of each task appear one after another in
// the wide panel at the top, each for the ShowTime of "std.cfg", with blank
// pauses of 1000 ms between them, in front of the beach picture; then the
// word query asks for the last word of one category.
class TWortDlg : public TSearchRunScreen
{
    Q_OBJECT
public:
    explicit TWortDlg(QWidget *parent = nullptr);

    QLabel *Panel = nullptr;     // the word on show; blank otherwise
    QLabel *BackImage = nullptr; // "beach.bmp", behind the start button
    QPushButton *EndBtn = nullptr;

    // Milliseconds a word stays, from the settings block of "std.cfg".
    static int ShowTime();

protected:
    int itemMs() const override { return ShowTime(); }
    void resetView() override;
    void presentItem(int index, const tCell &cell, qint64 plannedMs) override;
    void clearItem(bool taskStarts) override;
    void placeControls() override;
};
