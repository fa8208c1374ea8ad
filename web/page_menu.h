// The toolkit's pop-up menu on the page (browser build only): the entries are shown by the page's
// own menu on the right button, with the labels as the program writes them, radio marks included.
#pragma once

int PageCreateMenu(void (*callback)(int value));
void PageAddMenuEntry(const char* label, int value);
void PageAttachMenu(int button);
void PageChangeToMenuEntry(int position, const char* label, int value);
