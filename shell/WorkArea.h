#pragma once

#include <QMetaType>

// The four doors of the main window, in the order of their pictures.
enum class WorkArea {
    WordSearch = 1,    // "Wort-Fahndung"
    PictureSearch = 2, // "Bild-Fahndung"
    Telephone = 3,     // "Telefonvermittlung"
    MemoProtocol = 4,  // "Memo-Protokoll"
};

// The door of picture n (1..4).
constexpr WorkArea WorkAreaOfDoor(int n)
{
    return static_cast<WorkArea>(n);
}

Q_DECLARE_METATYPE(WorkArea)
