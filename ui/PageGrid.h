// How the controls of a page are arranged, worked out from the binding rows: in
// what (the page or a group box), in which column, at which row. The same
// arrangement builds a page and tells, before any widget of it exists, how much
// room the page needs at a font.
#pragma once

#include "VexlorKitMainBindings.h"

#include <QSize>

#include <map>
#include <vector>

class FormMetrics;
class QFont;

// A control, or a group box of controls, at its row.
struct GridItem {
    int row;
    const Binding *binding = nullptr;
    const GroupBoxRow *group = nullptr;
};

using GridColumn = std::vector<GridItem>;

// The columns of what a box holds, by number, Across among them; each in row order.
std::map<int, GridColumn> GridOf(Box box);

// The width that the captions of a column share, so that its fields line up.
int CaptionWidth(const GridColumn &column, const FormMetrics &metrics);

// What a page needs.
QSize PageSize(Page page, const FormMetrics &metrics);

// The explanation below the user options, kept line for line.
extern const char *const UserHelpLines[4];
// The captions of the pages that show text, and of their buttons.
inline constexpr const char *OptionsCaption = "The following options will be passed to the emulator:";
inline constexpr const char *ReadMeCaptions[2] = {"VexlorKit Read Me:", "Vexlor Read Me:"};
inline constexpr const char *FullWindowCaption = "Full Window";
// A memo's least height: room for a few lines of its text, whose line spacing is
// taken as half as much again as its font's height.
int MemoLeastHeight(const FormMetrics &metrics);
// The explanation's room around its text.
inline constexpr int HelpDocumentMargin = 4;
// The room the explanation takes at the window's font: its lines whole.
QSize HelpSize(const QFont &font);
