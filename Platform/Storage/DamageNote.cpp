#include "Platform/Storage/DamageNote.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/FileCalls.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/WriteRetry.h"
#include "Platform/Storage/DamagedDatabase.h"

namespace vorn::platform {
namespace {

// The notes of the current data folder's database files that this run wrote or removed.
struct DamageNotes {
    struct Note {
        bool removalPending = false;  // a removal failed and no note was written since
        std::unique_ptr<WriteRetry> retry;
    };
    std::mutex mutex;
    std::map<std::string, Note> notes;  // by the database file's path
};

bool removeNote(const std::string& path, DamageNotes::Note& note);

void removeAgain(const std::string& path) {
    DamageNotes& notes = instanceForEnvironment<DamageNotes>();
    const std::lock_guard lock(notes.mutex);
    DamageNotes::Note& note = notes.notes[path];
    if (note.removalPending) {
        removeNote(path, note);
    }
}

// Under the lock.
bool removeNote(const std::string& path, DamageNotes::Note& note) {
    const std::string file = damageNoteOf(path);
    if (removeFile(file) || errno == ENOENT) {
        if (note.removalPending) {
            logFormat("the damage note %@ is removed at a later try", file);
            note.retry->succeeded();
        }
        note.removalPending = false;
        return true;
    }
    if (!note.removalPending) {
        logFormat("the damage note %@ could not be removed: %@", file, std::strerror(errno));
    }
    note.removalPending = true;
    if (!note.retry) {
        note.retry = std::make_unique<WriteRetry>(
            "the damage note " + file, [path] { removeAgain(path); }, "not removed");
    }
    note.retry->failed();
    return false;
}

}  // namespace

bool writeDamageNote(const std::string& path, std::string_view text) {
    DamageNotes& notes = instanceForEnvironment<DamageNotes>();
    const std::lock_guard lock(notes.mutex);
    notes.notes[path].removalPending = false;  // a note written now is never removed by an earlier try
    return FileManager::defaultManager().writeAtomically(damageNoteOf(path), text);
}

bool removeDamageNote(const std::string& path) {
    DamageNotes& notes = instanceForEnvironment<DamageNotes>();
    const std::lock_guard lock(notes.mutex);
    return removeNote(path, notes.notes[path]);
}

}  // namespace vorn::platform
