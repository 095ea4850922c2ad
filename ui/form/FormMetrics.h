// The sizes that the main window's parts take at one font, measured on probe
// buttons and edits (the first page has them anyway) and asked of the style for
// the rest: the pages are built from them, and what a page needs is worked out
// from them before the page exists.
#pragma once

#include <QFont>
#include <QMargins>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QStyle;

namespace Form {

class FormMetrics {
public:
    explicit FormMetrics(const QFont &font);
    ~FormMetrics();

    const QFont &Font() const { return font_; }

    // The height of every edit, drop-down list and button of a row.
    int RowHeight() const { return rowHeight_; }
    // A number field's edit: its widest number, five digits, and its frame.
    int NumberEditWidth() const { return numberEditWidth_; }
    int BrowseButtonWidth() const { return browseButtonWidth_; }
    // A button of a row, with its icon.
    int PushButtonWidth(const QString &caption) const;
    // The least width of a path's edit: room for a short path.
    int PathEditWidth() const { return pathEditWidth_; }
    // A framed row's frame and padding.
    QMargins PanelMargins() const { return panelMargins_; }
    // A group box's frame, title included, and padding.
    QMargins GroupMargins() const { return groupMargins_; }

    int LabelWidth(const QString &caption) const;
    int LabelHeight() const;
    int GroupTitleWidth(const QString &caption) const;
    // A group box around contents, wide enough for its title.
    QSize GroupBoxSize(QSize contents, const QString &caption) const;
    QSize CheckBoxSize(const QString &caption) const;
    QSize RadioButtonSize(const QString &caption) const;
    // A drop-down list that shows its longest item whole.
    QSize ComboBoxSize(const std::vector<const char *> &items) const;

private:
    QSize TextSize(const QString &text) const;

    QFont font_;
    QStyle *style_;
    std::unique_ptr<QCheckBox> check_;
    std::unique_ptr<QRadioButton> radio_;
    std::unique_ptr<QPushButton> button_;
    int rowHeight_ = 0;
    int numberEditWidth_ = 0;
    int browseButtonWidth_ = 0;
    int pathEditWidth_ = 0;
    QMargins panelMargins_;
    QMargins groupMargins_;
};

} // namespace Form
