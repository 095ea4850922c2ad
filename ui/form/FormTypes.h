// The shape of the settings form: its pages, what holds their controls, and where
// a control sits.
#pragma once

namespace Form {

// The pages, in the order of their tabs; the index is what the settings file keeps.
enum class Page { Paths, Images, VideoSound, Misc, User, Options, ReadMe };
inline constexpr int PageCount = 7;

// What holds a control: a page itself, or one of the group boxes of a page.
enum class Box { PathsPage, ImagesPage, VideoSoundPage, MiscPage, UserPage, OptionsPage, ReadMePage, Video, Sound,
                 SpeakerChannels, Expansion, Miscellanious, Buttons };

// Where a control or a group box sits: in a column of what holds it, at a row of
// that column. Rows of the column Across span the width below the columns.
inline constexpr int Across = -1;
struct Place {
    Box box;
    int column;
    int row;
};

// The two read-mes of the Read Me page: the program's own and the emulator's.
enum class ReadMe { Own, Emulator };

} // namespace Form
