// The arrangement of a page's controls, and the room it needs.
#include "ui/form/PageGrid.h"

#include "ui/form/FormGrid.h"
#include "ui/form/FormMetrics.h"
#include "ui/widgets/TitledBox.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace Form {

namespace {

// A control, or a group box of controls, at its row.
struct GridItem {
    int row;
    const Binding *binding = nullptr;
    const GroupBoxRow *group = nullptr;
};

using GridColumn = std::vector<GridItem>;

// The columns of what a box holds, by number, Across among them; each in row order.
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

// Whether a box holds anything that grows with the width, or the height, it is given.
bool Grows(Box box, bool (ControlRow::*grows)() const)
{
    for (const auto &[number, column] : GridOf(box))
        for (const GridItem &item : column)
            if (item.group ? Grows(item.group->box, grows) : (*item.binding->control.*grows)())
                return true;
    return false;
}

bool GrowsTall(const GridItem &item)
{
    return item.group ? Grows(item.group->box, &ControlRow::GrowsTall) : item.binding->control->GrowsTall();
}

// The width that the captions of a column share, so that its fields line up.
int CaptionWidth(const GridColumn &column, const FormMetrics &metrics)
{
    int width = 0;
    for (const GridItem &item : column)
        if (item.binding)
            if (const QString caption = item.binding->control->LeftCaption(); !caption.isEmpty())
                width = std::max(width, metrics.LabelWidth(caption));
    return width;
}

QSize BoxContentsNeed(Box box, const FormMetrics &metrics);

QSize ItemNeed(const GridItem &item, int captionWidth, const FormMetrics &metrics)
{
    if (item.group)
        return metrics.GroupBoxSize(BoxContentsNeed(item.group->box, metrics), QString::fromLatin1(item.group->caption));
    return item.binding->control->Need(captionWidth, metrics);
}

// Columns side by side, each a stack in row order, and the rows that span the
// width below them.
QSize BoxContentsNeed(Box box, const FormMetrics &metrics)
{
    QSize columns(0, 0);
    QSize across(0, 0);
    for (const auto &[number, column] : GridOf(box)) {
        const int captionWidth = CaptionWidth(column, metrics);
        QSize stack(0, 0);
        for (const GridItem &item : column) {
            const QSize size = ItemNeed(item, captionWidth, metrics);
            stack = {std::max(stack.width(), size.width()),
                     stack.height() + (stack.height() ? Grid::Spacing : 0) + size.height()};
        }
        if (number == Across)
            across = stack;
        else
            columns = {columns.width() + (columns.width() ? Grid::Spacing : 0) + stack.width(),
                       std::max(columns.height(), stack.height())};
    }
    const int gap = columns.height() && across.height() ? Grid::Spacing : 0;
    return {std::max(columns.width(), across.width()), columns.height() + gap + across.height()};
}

const QMargins PageMargins(Grid::Spacing, Grid::Spacing, Grid::Spacing, Grid::Spacing);

class GridBuilder {
public:
    GridBuilder(const FormMetrics &metrics, std::map<const Binding *, std::unique_ptr<BoundControl>> &built)
        : metrics_(metrics), built_(built)
    {
    }

    // Columns side by side, each a stack in row order whose captions share one
    // width, and the rows that span the width below them.
    void Build(Box box, QWidget *holder, bool page)
    {
        auto *grid = new QGridLayout(holder);
        grid->setContentsMargins(page ? PageMargins : Grid::GroupPadding);
        grid->setSpacing(Grid::Spacing);
        // Items keep their height, and extra room stays below them, unless one of
        // them grows tall.
        const bool tall = Grows(box, &ControlRow::GrowsTall);
        if (page && !tall)
            grid->setAlignment(Qt::AlignTop);
        const auto columns = GridOf(box);
        int columnCount = 0;
        for (const auto &[number, column] : columns)
            columnCount = std::max(columnCount, number + 1);
        // Columns of fields that grow share the width; others keep theirs, left.
        const bool wide = page || Grows(box, &ControlRow::GrowsWide);
        for (int column = 0; column < columnCount; ++column)
            grid->setColumnStretch(column, wide ? 1 : 0);
        if (!wide)
            grid->setColumnStretch(columnCount, 1);
        int acrossRow = 1;
        for (const auto &[number, column] : columns) {
            const int captionWidth = CaptionWidth(column, metrics_);
            if (number == Across) {
                for (const GridItem &item : column)
                    grid->addWidget(Item(item, captionWidth), acrossRow++, 0, 1, std::max(1, columnCount));
                continue;
            }
            auto *stack = new QVBoxLayout;
            stack->setSpacing(Grid::Spacing);
            bool stackTall = false;
            for (const GridItem &item : column) {
                stackTall = stackTall || GrowsTall(item);
                stack->addWidget(Item(item, captionWidth), GrowsTall(item) ? 1 : 0);
            }
            grid->addLayout(stack, 0, number, stackTall ? Qt::Alignment() : Qt::AlignTop);
        }
    }

private:
    QWidget *Item(const GridItem &item, int captionWidth)
    {
        QWidget *widget = nullptr;
        if (item.group) {
            auto *group = new TitledBox(QString::fromLatin1(item.group->caption));
            group->setObjectName(QString::fromLatin1(item.group->name));
            Build(item.group->box, group, false);
            widget = group;
        } else {
            std::unique_ptr<BoundControl> control = item.binding->control->Build(captionWidth, metrics_);
            widget = control->Holder();
            built_[item.binding] = std::move(control);
        }
        if (!GrowsTall(item))
            widget->setSizePolicy(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        return widget;
    }

    const FormMetrics &metrics_;
    std::map<const Binding *, std::unique_ptr<BoundControl>> &built_;
};

} // namespace

QSize PageNeed(Page page, const FormMetrics &metrics)
{
    return BoxContentsNeed(PageOf(page).box, metrics).grownBy(PageMargins);
}

std::map<const Binding *, std::unique_ptr<BoundControl>> BuildPageGrid(Page page, QWidget *sheet,
                                                                       const FormMetrics &metrics)
{
    std::map<const Binding *, std::unique_ptr<BoundControl>> built;
    GridBuilder(metrics, built).Build(PageOf(page).box, sheet, true);
    return built;
}

} // namespace Form
