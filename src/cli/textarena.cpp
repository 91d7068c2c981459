/*
 * Copies texts into blocks reserved for at least 1 << 20 characters and hands out views into them.
 */
#include "cli/textarena.h"

#include <algorithm>

namespace {

constexpr qsizetype BlockChars = 1 << 20;

} // namespace

QStringView TextArena::add(QStringView text) {
    if (text.isEmpty())
        return {};
    if (blocks_.isEmpty() || blocks_.last().capacity() - blocks_.last().size() < text.size()) {
        QString block;
        // A text longer than a block gets a block of its own size.
        block.reserve(std::max(BlockChars, text.size()));
        blocks_.append(std::move(block));
    }
    QString& block = blocks_.last();
    const qsizetype from = block.size();
    block.append(text); // within the capacity: the block's characters stay where they are
    return QStringView(block).sliced(from, text.size());
}
