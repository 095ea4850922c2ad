// Captions with an access key: a '&' before the letter that, with Alt, takes the
// user to the control, and "&&" for an ampersand shown. The style underlines the
// letter as the desktop does.
#pragma once

#include <QString>

// The caption as it shows: its access key's mark takes no room and reads as
// nothing, to the eye, to a measure or to a screen reader.
QString ShownCaption(const QString &caption);
