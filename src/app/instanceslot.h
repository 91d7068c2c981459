// Which of the copies of the program running on the same settings this one is, so that a second
// copy does not open its window exactly over the first, where the user would never see two. Each
// copy holds the lock of a slot file in the settings folder for its lifetime.
#pragma once

#include "core/filelock.h"

class InstanceSlot {
  public:
    // Takes the first free slot in `folder` and gives its number: 0 for the only copy running.
    // A folder where no slot file can be made counts as holding no other copy.
    int take(const QString& folder);

  private:
    FileLock lock_;
};
