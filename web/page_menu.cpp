/*
 * Passes the toolkit's menu calls to the page's script, numbering entries from 1 in the order they
 * are added. One callback is shared, so each new menu replaces the previous one. PageMenuChoice
 * carries the user's choice back.
 */
#include "web/page_menu.h"

#include <emscripten.h>

namespace {

void (*menuCallback)(int) = nullptr;
int entryCount = 0;

}  // namespace

EM_JS(void, PageShowEntry, (int position, const char* label, int value), {
  StrivexPage.setMenuEntry(position, UTF8ToString(label), value);
});

EM_JS(void, PageMenuOnButton, (int button), { StrivexPage.attachMenu(button); });

// The page calls this with the value of the entry the user chose.
extern "C" EMSCRIPTEN_KEEPALIVE void PageMenuChoice(int value) {
  if (menuCallback != nullptr) menuCallback(value);
}

int PageCreateMenu(void (*callback)(int value)) {
  menuCallback = callback;
  // Positions start again at 1 for the new menu.
  entryCount = 0;
  return 1;
}

void PageAddMenuEntry(const char* label, int value) { PageShowEntry(++entryCount, label, value); }

void PageAttachMenu(int button) { PageMenuOnButton(button); }

void PageChangeToMenuEntry(int position, const char* label, int value) {
  // Positions outside the entries already added are ignored.
  if (position >= 1 && position <= entryCount) PageShowEntry(position, label, value);
}
