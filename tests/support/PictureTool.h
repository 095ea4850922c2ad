// What the tools that render windows to PNG share: their command line
//   TOOL [--dark] [--points SIZE] [FOLDER]
// applied to the application as it starts, and the pictures they write into the
// folder (else the current one).
#pragma once

#include "ThemePalettes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>
#include <QWidget>

class PictureTool {
public:
    // --dark paints in a dark theme's colours; --points gives the desktop's font
    // that size. A style of the tool's own is set before, so that its palette
    // does not replace the dark one.
    explicit PictureTool(const QApplication &app)
    {
        QCommandLineParser parser;
        const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("A dark theme's colours."));
        const QCommandLineOption points(QStringLiteral("points"), QStringLiteral("The desktop font's size."),
                                        QStringLiteral("size"));
        parser.addOptions({dark, points});
        parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the pictures go."));
        parser.addHelpOption();
        parser.process(app);
        if (parser.isSet(dark))
            QApplication::setPalette(DarkPalette());
        if (parser.isSet(points)) {
            QFont font = QApplication::font();
            font.setPointSizeF(parser.value(points).toDouble());
            QApplication::setFont(font);
        }
        folder_ = QDir(parser.positionalArguments().value(0, QDir::currentPath()));
    }

    const QDir &Folder() const { return folder_; }

    // Once memos have laid out their text and settled their scroll bars.
    void Save(QWidget &widget, const QString &name)
    {
        QApplication::processEvents();
        widget.grab().save(folder_.filePath(name));
        written_ << name;
    }

    // Says what was written, and where.
    void Report() const
    {
        QTextStream(stdout) << "Wrote " << written_.join(", ") << " to " << folder_.path() << '\n';
    }

    // Lets work beside the window's thread come back for a while.
    static void Settle(int milliseconds)
    {
        QElapsedTimer waiting;
        waiting.start();
        while (waiting.elapsed() < milliseconds)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }

private:
    QDir folder_;
    QStringList written_;
};
