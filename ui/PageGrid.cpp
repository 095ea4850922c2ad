// The arrangement of a page's controls, and the room it needs.
#include "PageGrid.h"

#include "FormMetrics.h"
#include "MemoFont.h"
#include "RadioGroup.h"
#include "UpDownSpinner.h"

#include <QFontMetrics>

#include <algorithm>

// HelpSize measures each of these four entries as one line and counts four line spacings, so the
// room it gives fits the text broken exactly here.
const char *const UserHelpLines[4] = {
    "Here you can type any options not currently supported by VexlorKit. The options you type here will be passed",
    "to the emulator after all other options have been passed to it, so you can  overwrite almost all options set in "
    "the other",
    "tabs, e.g. If you select ColecoVision emulation and you  type \"-adam\" here, the emulator will start in Coleco "
    "ADAM",
    "mode.",
};

// Binding rows and group-box rows both go into the box's columns, keyed by column number, so the
// map yields the columns in ascending order. Each column is then sorted by row; std::sort keeps no
// set order among items of equal row.
std::map<int, GridColumn> GridOf(Box box)
{
    std::map<int, GridColumn> columns;
    for (const Binding &binding : Bindings)
        if (binding.place.box == box)
            columns[binding.place.column].push_back({binding.place.row, &binding, nullptr});
    for (const GroupBoxRow &group : GroupBoxes)
        if (group.place.box == box)
            columns[group.place.column].push_back({group.place.row, nullptr, &group});
    for (auto &[number, column] : columns)
        std::sort(column.begin(), column.end(), [](const GridItem &a, const GridItem &b) { return a.row < b.row; });
    return columns;
}

namespace {

// The caption left of an item's field, or nullptr where the item has none.
const char *RowCaption(const GridItem &item)
{
    // A group item has no binding and so no caption.
    if (!item.binding)
        return nullptr;
    if (const auto *path = std::get_if<PathControl>(&item.binding->control))
        return path->caption;
    if (const auto *number = std::get_if<NumberControl>(&item.binding->control))
        return number->caption;
    if (const auto *combo = std::get_if<ComboControl>(&item.binding->control))
        return combo->caption;
    return nullptr;
}

QSize Grown(QSize size, const QMargins &margins)
{
    return size.grownBy(margins);
}

// A row of caption and field, framed where it has a panel.
QSize FieldRow(bool framed, int captionWidth, int fieldWidth, const FormMetrics &metrics)
{
    // Caption, spacing and field are laid side by side at the shared row height; a framed row adds
    // the panel's margins on every side.
    const QSize row(captionWidth + Grid::RowSpacing + fieldWidth, metrics.RowHeight());
    return framed ? Grown(row, metrics.PanelMargins()) : row;
}

QSize GroupSize(QSize contents, const char *caption, const FormMetrics &metrics)
{
    const QSize framed = Grown(contents, metrics.GroupMargins());
    return {std::max(framed.width(), metrics.GroupTitleWidth(QString::fromLatin1(caption))), framed.height()};
}

// This is declared ahead because ItemSize measures a group box by the contents of its inner box,
// and BoxContentsSize measures each item with ItemSize.
QSize BoxContentsSize(Box box, const FormMetrics &metrics);

QSize RadioGroupSize(const RadioGroupControl &row, const FormMetrics &metrics)
{
    QSize items(0, 0);
    for (const char *item : row.items) {
        const QSize button = metrics.RadioButtonSize(QString::fromLatin1(item));
        items = {std::max(items.width(), button.width()), items.height() + button.height()};
    }
    // Spacing falls only between buttons. For example, three buttons 20 high give 60 + 2 ×
    // ItemSpacing.
    items.rheight() += RadioGroup::ItemSpacing * (int(row.items.size()) - 1);
    return GroupSize(items, row.caption, metrics);
}

QSize ItemSize(const GridItem &item, int captionWidth, const FormMetrics &metrics)
{
    if (item.group)
        return GroupSize(BoxContentsSize(item.group->box, metrics), item.group->caption, metrics);
    const Control &control = item.binding->control;
    if (std::holds_alternative<PathControl>(control))
        return FieldRow(true, captionWidth,
                        metrics.PathEditWidth() + Grid::RowSpacing + metrics.BrowseButtonWidth(), metrics);
    if (const auto *number = std::get_if<NumberControl>(&control))
        return FieldRow(number->panel.pointer, captionWidth, metrics.NumberEditWidth() + UpDownSpinner::Width,
                        metrics);
    if (const auto *combo = std::get_if<ComboControl>(&control)) {
        const int width = metrics.ComboBoxSize(combo->items).width();
        // A list without a caption stands bare at the row height, with no panel.
        return combo->caption ? FieldRow(combo->panel.pointer, captionWidth, width, metrics)
                              : QSize(width, metrics.RowHeight());
    }
    if (const auto *check = std::get_if<CheckControl>(&control))
        return metrics.CheckBoxSize(QString::fromLatin1(check->caption));
    if (const auto *group = std::get_if<RadioGroupControl>(&control))
        return RadioGroupSize(*group, metrics);
    if (const auto *button = std::get_if<RadioButtonControl>(&control)) {
        QSize size = metrics.RadioButtonSize(QString::fromLatin1(button->caption));
        // A heading sits above the button: the size takes the wider of the two, plus the spacing
        // and one label height.
        if (button->heading)
            size = {std::max(size.width(), metrics.LabelWidth(QString::fromLatin1(button->heading))),
                    size.height() + Grid::Spacing + metrics.LabelHeight()};
        return size;
    }
    // Every other alternative has been handled above, so std::get throws if the control holds none
    // of the listed kinds.
    const auto &memo = std::get<MemoControl>(control);
    return {metrics.LabelWidth(QString::fromLatin1(memo.caption)),
            metrics.LabelHeight() + Grid::Spacing + MemoLeastHeight(metrics)};
}

QSize BoxContentsSize(Box box, const FormMetrics &metrics)
{
    QSize columns(0, 0);
    QSize across(0, 0);
    // Numbered columns stand side by side, and the Across column runs below all of them. For
    // example, columns of 100×80 and 150×120 and an Across of 300×40 give a width of max(250 +
    // Spacing, 300) and a height of 120 + Spacing + 40.
    for (const auto &[number, column] : GridOf(box)) {
        const int captionWidth = CaptionWidth(column, metrics);
        QSize stack(0, 0);
        for (const GridItem &item : column) {
            const QSize size = ItemSize(item, captionWidth, metrics);
            stack = {std::max(stack.width(), size.width()),
                     stack.height() + (stack.height() ? Grid::Spacing : 0) + size.height()};
        }
        if (number == Across)
            across = stack;
        else
            columns = {columns.width() + (columns.width() ? Grid::Spacing : 0) + stack.width(),
                       std::max(columns.height(), stack.height())};
    }
    // The gap is added only when both the columns and the Across part have height.
    const int gap = columns.height() && across.height() ? Grid::Spacing : 0;
    return {std::max(columns.width(), across.width()), columns.height() + gap + across.height()};
}

} // namespace

int CaptionWidth(const GridColumn &column, const FormMetrics &metrics)
{
    int width = 0;
    for (const GridItem &item : column)
        if (const char *caption = RowCaption(item))
            width = std::max(width, metrics.LabelWidth(QString::fromLatin1(caption)));
    return width;
}

int MemoLeastHeight(const FormMetrics &metrics)
{
    // This is four lines, each taken as one and a half times the pixel size, with the multiplying
    // done before the integer division. For example, a size of 13 gives 52 × 3 / 2 = 78.
    return 4 * MemoPixelSize(metrics.Font()) * 3 / 2;
}

QSize HelpSize(const QFont &font)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const char *line : UserHelpLines)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(line)));
    // The document margin is counted on both sides in each direction, plus two pixels, and the
    // height allows four line spacings for the four lines.
    return {widest + 2 * HelpDocumentMargin + 2, 4 * metrics.lineSpacing() + 2 * HelpDocumentMargin + 2};
}

QSize PageSize(Page page, const FormMetrics &metrics)
{
    QSize contents = BoxContentsSize(PageOf(page).box, metrics);
    if (page == Page::User) {
        const QSize help = HelpSize(metrics.Font());
        contents = {std::max(contents.width(), help.width()), contents.height() + Grid::Spacing + help.height()};
    } else if (page == Page::Options) {
        // The Options page's size comes from its caption and memo alone; whatever the box measured
        // is replaced.
        contents = {metrics.LabelWidth(QString::fromLatin1(OptionsCaption)),
                    metrics.LabelHeight() + Grid::Spacing + MemoLeastHeight(metrics)};
    } else if (page == Page::ReadMe) {
        // Each half: its caption and button, and its memo below them.
        const int button = metrics.PushButtonWidth(QString::fromLatin1(FullWindowCaption));
        for (const char *caption : ReadMeCaptions)
            contents.setWidth(
                std::max(contents.width(), metrics.LabelWidth(QString::fromLatin1(caption)) + Grid::RowSpacing + button));
        // Each read-me half is a caption row, spacing and a memo, with Spacing between the two
        // halves. The width is the box's width or the widest caption plus the button, whichever is
        // larger.
        contents.setHeight(2 * (metrics.RowHeight() + Grid::Spacing + MemoLeastHeight(metrics)) + Grid::Spacing);
    }
    // Spacing is added on all four sides of the page's contents.
    return Grown(contents, QMargins(Grid::Spacing, Grid::Spacing, Grid::Spacing, Grid::Spacing));
}
