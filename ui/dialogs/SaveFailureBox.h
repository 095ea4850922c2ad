// What the user chooses when the settings could not be saved at the close and
// trying again may help: a full disk, an I/O error, a folder gone.
#pragma once

#include <QString>

#include <functional>
#include <string>

enum class SaveFailureAnswer { Retry, Discard };

// Runs save(file) until it succeeds or the user discards what it would save. A
// failure that trying again may mend (IniWriteError::Kind::Unforeseen) shows a box
// that says why, with Retry and Discard, and the settings stay in memory until the
// user chooses: closing the box retries, so Discard is the only way to lose them.
// Any other error, a file made read-only among them, is thrown on at once.
// Once no one is left to answer (UnattendedEndBegun: a quit signal closes the box
// as Escape would, which retries), such a failure asks nothing: save writes the
// settings into a rescue copy elsewhere (WriteRescueCopy), standard error says
// where, and the run is to end with SettingsNotSavedStatus.
void SaveUntilDoneOrDiscarded(const std::string &file, const std::function<void(const std::string &path)> &save);

// Tests answer the box here instead of a modal box being shown: the handler gets
// the box's text and gives the answer. An empty function restores the box.
void SetSaveFailureHandler(std::function<SaveFailureAnswer(const QString &text)> handler);
