/*
 * Wraps SQLite's default file system so that a test can make writes fail on demand. The
 * constructor copies the default VFS, replaces its open call and registers the copy as the new
 * default. Files opened from then on carry a table of methods that forward to the real file,
 * except that xWrite first looks at the shared full flag. Connections opened through it must be
 * closed before the object is destroyed, since SQLite keeps using the VFS it was given.
 */
#pragma once

#include <sqlite3.h>

#include <cstring>

// Where no real full disk can be made: a SQLite file system over the default one, made the default
// for as long as it lives, whose writes fail with SQLITE_FULL while it is full, as a disk's would.
class FullDiskVfs {
  public:
    FullDiskVfs() {
        // The lookup must come before the registration, or it would return this wrapper and open()
        // would call itself without end. For the same reason two of these objects must not be
        // alive at once.
        s_base = sqlite3_vfs_find(nullptr);
        m_vfs = *s_base;
        m_vfs.zName = "korvalo-full-disk";
        // SQLite allocates this many bytes for each file it opens, so the size has to cover the
        // wrapper's header and the base file behind it.
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_base->szOsFile;
        m_vfs.xOpen = open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FullDiskVfs() {
        sqlite3_vfs_unregister(&m_vfs);
        // The flag is static and would otherwise leave the next instance full from the start.
        s_full = false;
    }
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void fill() { s_full = true; }
    void makeRoom() { s_full = false; }

  private:
    // The base file follows this header in the same allocation.
    struct File {
        sqlite3_file header;
        sqlite3_io_methods methods;
        sqlite3_file* base() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* wrapper = reinterpret_cast<File*>(file);
        // SQLite calls xClose after an open exactly when pMethods is set, so the header must read
        // as null until the base file is known to have methods.
        std::memset(wrapper, 0, sizeof(File));
        const int rc = s_base->xOpen(s_base, name, wrapper->base(), flags, outFlags);
        // A base open without methods leaves the wrapper's pointer null too, and there is nothing
        // to close. If the base sets methods and still reports an error, the wrapper is completed
        // so that the close reaches the base.
        if (!wrapper->base()->pMethods) return rc;
        // The copy supplies the version and the table's layout. The functions are then replaced
        // one by one, because SQLite passes them the wrapper's address and the base functions need
        // the address of the base file behind it.
        wrapper->methods = *wrapper->base()->pMethods;
        wrapper->methods.xClose = [](sqlite3_file* f) { return base(f)->pMethods->xClose(base(f)); };
        wrapper->methods.xRead = [](sqlite3_file* f, void* data, int size, sqlite3_int64 offset) {
            return base(f)->pMethods->xRead(base(f), data, size, offset);
        };
        wrapper->methods.xWrite = [](sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
            // Just the writes fail; reads, truncation, syncs and locks still reach the base file,
            // so existing content stays readable while the disk counts as full.
            return s_full ? SQLITE_FULL : base(f)->pMethods->xWrite(base(f), data, size, offset);
        };
        wrapper->methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return base(f)->pMethods->xTruncate(base(f), size);
        };
        wrapper->methods.xSync = [](sqlite3_file* f, int flags) {
            return base(f)->pMethods->xSync(base(f), flags);
        };
        wrapper->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return base(f)->pMethods->xFileSize(base(f), size);
        };
        wrapper->methods.xLock = [](sqlite3_file* f, int lock) {
            return base(f)->pMethods->xLock(base(f), lock);
        };
        wrapper->methods.xUnlock = [](sqlite3_file* f, int lock) {
            return base(f)->pMethods->xUnlock(base(f), lock);
        };
        wrapper->methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return base(f)->pMethods->xCheckReservedLock(base(f), out);
        };
        wrapper->methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return base(f)->pMethods->xFileControl(base(f), op, arg);
        };
        wrapper->methods.xSectorSize = [](sqlite3_file* f) {
            return base(f)->pMethods->xSectorSize(base(f));
        };
        wrapper->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return base(f)->pMethods->xDeviceCharacteristics(base(f));
        };
        wrapper->methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend,
                                      void volatile** out) {
            return base(f)->pMethods->xShmMap(base(f), region, size, extend, out);
        };
        wrapper->methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return base(f)->pMethods->xShmLock(base(f), offset, n, flags);
        };
        wrapper->methods.xShmBarrier = [](sqlite3_file* f) { base(f)->pMethods->xShmBarrier(base(f)); };
        wrapper->methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return base(f)->pMethods->xShmUnmap(base(f), deleteFlag);
        };
        // Memory mapping would let writes around xWrite; the wrapper offers none.
        wrapper->methods.iVersion = 2;
        wrapper->header.pMethods = &wrapper->methods;
        return rc;
    }
    static sqlite3_file* base(sqlite3_file* f) { return reinterpret_cast<File*>(f)->base(); }

    // Static because SQLite's callbacks are plain function pointers with no object of this class
    // to reach the state through.
    static inline sqlite3_vfs* s_base = nullptr;
    static inline bool s_full = false;
    sqlite3_vfs m_vfs{};
};
