// The game images named on the command line.
#pragma once

#include <string>
#include <vector>

// Makes each image's path absolute from the folder the program was started in
// (not the working folder stored with the settings), and checks that the rows can
// take them: each a game image, of a kind with a row free, and a file that is
// there. "" when they can, else why not, for the program's line on standard error.
std::string ReadyImages(std::vector<std::string> &images);
