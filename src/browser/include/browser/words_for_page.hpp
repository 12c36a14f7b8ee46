#pragma once
// The screen's description as the page takes it: one JSON object with the screen, its
// generation, its items (words in UTF-8, form, cells, key, flags, revision), what the page
// announces of it and what the player may ask to hear again. The page's script puts the items
// into the page as elements of their form and the announcement into its live region; what is
// said and when is the description's, and how it reads aloud is decided here, natively tested.

#include "console/screen_description.hpp"

#include <cstdint>
#include <string>

namespace vantaborne::browser {

// The description as JSON, announcing what became news since revision `toldUpTo` (the
// description's lastRevision() when the page was last given it):
//   {"screen": "game", "name": "Game", "generation": 7, "items": [{"id": "answer 1",
//    "role": "answer", "form": "numbered", "text": "...", "value": "", "spoken": "...",
//    "group": "Answers", "row": 11, "column": 6, "rows": 1, "columns": 12, "key": "1",
//    "anyKey": false, "selected": false, "open": false, "tableRow": 0, "tableColumn": 0,
//    "revision": 42}, ...], "announcement": "...", "request": {"keys": "bB", "words": "..."}}
// "key" is the key's character in UTF-8, or "" for an item that stands for no key; "request"
// is null when nothing can be asked for, else the characters that ask and the words told.
std::string wordsForPage(const ScreenDescription& description, std::uint64_t toldUpTo);

// What the page's live region announces of the news since `toldUpTo` (code page 437): the
// items' spoken words in the order told, each ended by a full stop unless it ends in a mark of
// its own; a numbered choice after its number, a list's highlighted choice followed by
// ", highlighted", a field's label with what is typed. Empty when nothing is news.
std::string pageAnnouncement(const ScreenDescription& description, std::uint64_t toldUpTo);

// The words that answer the description's request: its items' spoken words, a blank between
// (code page 437); empty without a request.
std::string requestedWords(const ScreenDescription& description);

// The names the page knows the forms by ("columnHeader").
const char* formName(Form form);

} // namespace vantaborne::browser
