// Many short texts kept in a few large blocks instead of a block each: what import keeps of a large
// file's rows takes little more memory than their characters.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

class TextArena {
  public:
    // A copy of `text`, valid as long as the arena (a block never moves once written: a new text
    // that does not fit the last block starts another).
    QStringView add(QStringView text);

  private:
    QList<QString> blocks_;
};
