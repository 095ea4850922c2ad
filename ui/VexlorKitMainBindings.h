// The bound controls of the main window as one table in tab order: a row per
// control, naming the control, its caption, where it sits, the setter that stores
// its value and the setting it shows. The same rows build the pages, wire, commit
// and refresh the controls.
#pragma once

#include "PathCheck.h"
#include "TVexlor.h"
#include "VexlorKitMainUi.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

using Form = Ui::TVexlorKitMainForm;

// A widget of the form together with its object name.
template <typename Widget>
struct FormMember {
    Widget *Form::*pointer;
    const char *name;
};

#define FORM_MEMBER(m) FormMember<std::remove_pointer_t<decltype(Form::m)>>{&Form::m, #m}
#define NO_PANEL FormMember<QFrame>{nullptr, nullptr}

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

struct PageRow {
    Page page;
    FormMember<QWidget> sheet;
    const char *caption;
    Box box; // what holds the page's controls
};

struct GroupBoxRow {
    Box box;
    FormMember<QGroupBox> group;
    const char *caption;
    Place place;
};

// A framed row: label, edit, "Browse..." button.
struct PathControl {
    FormMember<QFrame> panel;
    const char *caption;
    FormMember<ByteLineEdit> edit;
    FormMember<QPushButton> button;
    void (TVexlor::*set)(const std::string &);
    std::string TVexlor::*value;
    // What the path is for, which decides when it cannot serve.
    PathRole role;
    // The browse dialog's own file type ("" for none) and default extension.
    const char *filterName;
    const char *filterPattern;
    const char *defaultExtension;
    // Programs belong to the own file type too: here a program has no extension.
    bool programs = false;
};

// An edit with a spinner, in a framed row unless it sits in a group box.
struct NumberControl {
    FormMember<QFrame> panel;
    const char *caption;
    FormMember<QLineEdit> edit;
    FormMember<UpDownSpinner> upDown;
    int min, max, increment, start;
    void (TVexlor::*set)(int32_t);
    int32_t TVexlor::*value;
};

struct CheckControl {
    FormMember<QCheckBox> box;
    const char *caption;
    void (TVexlor::*set)(int32_t);
    int32_t TVexlor::*value;
};

struct RadioGroupControl {
    FormMember<RadioGroup> group;
    const char *caption;
    std::vector<const char *> items;
    void (TVexlor::*set)(int32_t);
    int32_t TVexlor::*value;
};

// A drop-down list, with its caption in a framed row where it has one.
struct ComboControl {
    FormMember<QFrame> panel;
    const char *caption;
    FormMember<QComboBox> box;
    std::vector<const char *> items;
    void (TVexlor::*set)(int32_t);
    int32_t TVexlor::*value;
    int32_t (*toSetting)(int index); // -1 when nothing is selected
    int (*toIndex)(int32_t value);   // -1 selects nothing
};

// One of the radio buttons that share one setting, standing for one value of it;
// a heading, where given, stands above it.
struct RadioButtonControl {
    const char *heading;
    FormMember<QRadioButton> button;
    const char *caption;
    int32_t valueWhenChecked;
    void (TVexlor::*set)(int32_t);
    int32_t TVexlor::*value;
};

// A memo of typed text, its caption above it.
struct MemoControl {
    const char *caption;
    FormMember<ByteMemo> memo;
    void (TVexlor::*set)(const std::string &);
    std::string TVexlor::*value;
};

using Control = std::variant<PathControl, NumberControl, CheckControl, RadioGroupControl, ComboControl,
                             RadioButtonControl, MemoControl>;

struct Binding {
    Place place;
    Control control;
};

extern const std::vector<PageRow> Pages;
extern const std::vector<GroupBoxRow> GroupBoxes;
// Every bound control, page by page in tab order.
extern const std::vector<Binding> Bindings;

const PageRow &PageOf(Page page);
// The page that a box is on, or that it is.
Page PageOfBox(Box box);

// Calls visit with each bound control of a page, in tab order.
template <typename Visit>
void VisitPage(Page page, Visit &&visit)
{
    for (const Binding &binding : Bindings)
        if (PageOfBox(binding.place.box) == page)
            std::visit(visit, binding.control);
}
