// Code page 932 as Windows converts it: every single byte and every valid pair survives a round
// trip; an invalid or unassigned pair and a lone last lead byte become "・".
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace textfile {

QString decodeCp932(QByteArrayView bytes);
// The bytes, or an empty optional-like result: ok is false when a character has no code.
QByteArray encodeCp932(QStringView text, bool* ok);
// Writes the bytes of `text` at `dst` (room for two bytes a character) and moves it on; false
// when a character has no code.
bool encodeCp932Into(QStringView text, char*& dst);

// The text with the characters that Linux input methods and most non-Windows text give, but code
// page 932 lacks, replaced by the code page 932 character of the same look: 〜 − ‖ — ¢ £ ¬ become
// ～ － ∥ ― ￠ ￡ ￢. Text entering a code page 932 file takes these, so the file stays code page 932
// and a name typed on Linux matches the one written on Windows.
QString withCp932Twins(QStringView text);
// Whether withCp932Twins would change the text.
bool hasCp932Twin(QStringView text);

} // namespace textfile
