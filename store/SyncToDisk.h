#pragma once

class QFileDevice;
class QString;

// Asks the system to put what was written to an open file on the disk
// itself, not only in its caches: after a power cut the file holds it.
bool SyncToDisk(QFileDevice &file);
// The same for a folder's list of names, so that a newly created file is
// found there after a power cut. Does nothing where the system has no
// such step.
bool SyncFolder(const QString &folder);
