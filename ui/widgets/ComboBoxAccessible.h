// How a screen reader sees a drop-down list: named by its caption, its value the
// item shown. Qt's own interface names a list by its item on Linux, so that
// "Auto-detect" is read where "Device:" is meant.
#pragma once

// Makes every drop-down list of the application read so; once is enough.
void NameDropDownListsByTheirCaptions();
