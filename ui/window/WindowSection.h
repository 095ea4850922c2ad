// A settings file as the close saves it: every setting of the record, and the
// window's own section with the working folder, the window's place and its page.
#pragma once

#include <string>

class TVexlor;

struct WindowPlace {
    int left = 0;
    int top = 0;
    int page = 0;
};

// Throws IniWriteError. Runs on any thread: the working folder is the process's.
void SaveWithWindowSection(TVexlor &record, const std::string &path, const WindowPlace &place);
