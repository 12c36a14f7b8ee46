#pragma once
// The screen's description as the page takes it: one JSON object with the screen's kind, its
// generation and its items (words in UTF-8, role, cells, key, flags, revision). The page's
// script builds the words for assistive technology from it.

#include "console/screen_description.hpp"

#include <string>

namespace vantaborne::browser {

// The description as JSON:
//   {"screen": "game", "generation": 7, "items": [{"id": "answer 1", "role": "answer",
//    "text": "...", "value": "", "row": 11, "column": 6, "rows": 1, "columns": 12,
//    "key": "1", "anyKey": false, "selected": false, "tableRow": 0, "tableColumn": 0,
//    "revision": 42}, ...]}
// "key" is the key's character in UTF-8, or "" for an item that stands for no key.
std::string wordsForPage(const ScreenDescription& description);

// The names the page knows roles and screens by.
const char* roleName(Role role);
const char* screenName(ScreenKind kind);

} // namespace vantaborne::browser
