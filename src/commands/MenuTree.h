#pragma once
// The menu bar of the application: its items, their commands, and the labels
// they take from the language files by their place in the tree.

#include <string>
#include <vector>

#include "base/Translator.h"

namespace kelo {

struct MenuItem {
    int id = 0;            // command identifier; 0 for a menu or a separator
    std::string label;     // empty for a separator
    std::vector<MenuItem> items;

    [[nodiscard]] bool separator() const { return label.empty(); }
};

// The bar: each item is a top menu.
[[nodiscard]] MenuItem MainMenu();

// Relabels every item from the key _MENU_ followed by its place in the tree: the
// labelled items of each level are numbered from 1 (separators do not count), two
// digits a level, levels joined by full stops, so the second item of the first menu
// reads its label from _MENU_01.02.
void TranslateMenu(MenuItem& bar, const Translator& translator);

// Every key that TranslateMenu looks up in the bar, in menu order.
[[nodiscard]] std::vector<std::string> MenuKeys(const MenuItem& bar);

} // namespace kelo
