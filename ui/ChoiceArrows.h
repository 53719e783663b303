#pragma once

class QButtonGroup;

// Makes the arrow keys choose in an exclusive group, as radio groups do on
// every platform: Down and Right choose the next shown, enabled item, Up
// and Left the one before, and the focus moves along; at the ends the
// choice stays. A
// chosen item is clicked, so the group's signals come as for a mouse click.
// Qt by itself chooses with the arrows only once an item is chosen; with
// none chosen (as every choice page opens) the arrows only moved the focus.
// Call once all items are in the group.
void SelectWithArrows(QButtonGroup *group);

// "Weiter" by Return while an item of the group has the keyboard's focus
// (its frame shows it) and none is chosen: that item is meant, and is
// clicked as by the mouse. A keyboard user need not choose it with Space
// first. A click on "Weiter" takes the focus from the items, so it still
// finds nothing chosen. Answers whether an item was chosen so.
bool ChooseFocusedItem(QButtonGroup *group);
