/*
 * Fixes the spelling of the JSON keys in one place, so that the code that writes an attempt and
 * readAttemptSummary, which reads it, cannot drift apart. Changing a string here makes attempt
 * files already written read as foreign or as lacking that value.
 */
#pragma once

#include <QLatin1StringView>

// The keys of an attempt file, which the results table reads back.
namespace AttemptFormat {

inline constexpr QLatin1StringView Format("format");
// A value, not a key: readAttemptSummary turns away a document whose "format" holds anything else.
inline constexpr QLatin1StringView FormatName("kvizory-attempt");
inline constexpr QLatin1StringView Program("program");
inline constexpr QLatin1StringView Version("version");
inline constexpr QLatin1StringView Test("test");
// Looked up inside the object under Test, not at the top level.
inline constexpr QLatin1StringView Title("title");
inline constexpr QLatin1StringView File("file");
inline constexpr QLatin1StringView Sha256("sha256");
inline constexpr QLatin1StringView SecondsPerQuestion("secondsPerQuestion");
inline constexpr QLatin1StringView Pupil("pupil");
inline constexpr QLatin1StringView Class("class");
// Must hold an ISO 8601 date and time, or the whole file is refused.
inline constexpr QLatin1StringView Started("started");
inline constexpr QLatin1StringView Ended("ended");
inline constexpr QLatin1StringView Finished("finished");
inline constexpr QLatin1StringView Answers("answers");
inline constexpr QLatin1StringView Question("question");
inline constexpr QLatin1StringView Ticked("ticked");
inline constexpr QLatin1StringView TickedOptions("tickedOptions");
inline constexpr QLatin1StringView Correct("correct");
inline constexpr QLatin1StringView TimedOut("timedOut");
inline constexpr QLatin1StringView Seconds("seconds");
inline constexpr QLatin1StringView Of("of");
inline constexpr QLatin1StringView Mark("mark");
inline constexpr QLatin1StringView NoMark("noMark");

// Attempt files end so; the results table reads no other file of the folder.
inline constexpr QLatin1StringView FileExtension(".json");

} // namespace AttemptFormat
