#pragma once
// The "Arrow" entry of the event navigator: the pause limit it takes from the settings form's text.
#include <QString>

#include <optional>

namespace zeph::eventreview {

// The number in the text, read in the C locale (blanks around it allowed); none when it is no number.
std::optional<float> ParsePauseLimit(const QString& text);

// The message shown when the text is no number; the entry then stops.
QString PauseLimitError(const QString& text);

}  // namespace zeph::eventreview
