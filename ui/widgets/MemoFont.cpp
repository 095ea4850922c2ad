// The look shared by the memos that show text: a fixed-pitch font.
#include "ui/widgets/MemoFont.h"

#include <QFont>
#include <QFontInfo>
#include <QPlainTextEdit>

#include <algorithm>

QFont MemoFont(const QFont &windowFont)
{
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(MemoPixelSize(windowFont));
    return font;
}

int MemoPixelSize(const QFont &windowFont)
{
    return std::max(13, QFontInfo(windowFont).pixelSize());
}

void UseMemoFont(QPlainTextEdit *memo, const QFont &windowFont)
{
    memo->setFont(MemoFont(windowFont));
}
