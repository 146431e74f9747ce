/*
 * Reads and writes zip archives through minizip, from a file on disk or from a block of memory
 * that minizip drives by callbacks. A reader lists the directory once, while it is constructed;
 * each entry keeps its place there, and a later read jumps back to it. A writer takes entries one
 * after another, and its closing step writes the directory and gives up the bytes. Protected
 * entries pass through minizip raw, in both directions: ZipCipher does their packing and
 * encryption, with the whole entry in memory.
 */
#include "engine/io/zip.hpp"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstring>

#include "engine/io/private/zip_cipher.hpp"

namespace engine {

/// A block of memory that the zip library takes for a file.
class ZipStream {
 public:
  explicit ZipStream(std::string initialBytes = {}) : bytes(std::move(initialBytes)) {}

  // Minizip copies this table and hands `opaque` back as the first argument of each call, so the
  // stream must keep its address while an archive is open on it; reader and writer hold it by
  // unique_ptr. Closing does nothing, which leaves the bytes there for ZipWriter::Finish.
  zlib_filefunc64_def Functions() {
    return {.zopen64_file = [](void* self, const void*, int) { return self; },
            .zread_file = [](void* self, void*, void* out, uLong size) { return Of(self).Read(out, size); },
            .zwrite_file = [](void* self, void*, const void* in, uLong size) { return Of(self).Write(in, size); },
            .ztell64_file = [](void* self, void*) -> ZPOS64_T { return Of(self).position_; },
            .zseek64_file = [](void* self, void*, ZPOS64_T offset, int from) { return Of(self).Seek(offset, from); },
            .zclose_file = [](void*, void*) { return 0; },
            .zerror_file = [](void*, void*) { return 0; },
            .opaque = this};
  }

  std::string bytes;

 private:
  static ZipStream& Of(void* self) { return *static_cast<ZipStream*>(self); }

  uLong Read(void* out, uLong size) {
    // Near the end this gives fewer bytes than asked, and at the end none. std::string::copy
    // throws for a position past the end, which Seek never allows.
    const size_t count = bytes.copy(static_cast<char*>(out), size, position_);
    position_ += count;
    return count;
  }

  uLong Write(const void* in, uLong size) {
    // Overwrites what lies at the position and grows the block where the data runs over its end: 4
    // bytes written at 8 of 10 replace two and leave 12. Both are needed, as minizip goes back to
    // fill in an entry's header once its sizes are known.
    bytes.replace(position_, size, static_cast<const char*>(in), size);
    position_ += size;
    return size;
  }

  long Seek(ZPOS64_T offset, int from) {
    const size_t base = from == ZLIB_FILEFUNC_SEEK_SET ? 0 : from == ZLIB_FILEFUNC_SEEK_CUR ? position_ : bytes.size();
    // The end itself is a valid position, where the next write appends: in 100 bytes, offset 100
    // from the start passes and 101 is refused.
    if (base + offset > bytes.size()) return -1;
    position_ = base + offset;
    return 0;
  }

  size_t position_ = 0;
};

namespace {

// The format keeps the length of a name in 16 bits.
constexpr size_t kLongestName = 0xFFFF;
// Minizip takes the length of a write as an unsigned int, so larger content has to go in pieces.
constexpr size_t kLargestWrite = size_t{1} << 30;
constexpr uLong kProtectedFlag = 1;
constexpr uLong kUtf8NamesFlag = 1 << 11;

/// Reads the open entry to its end and closes it. Gives the number of bytes.
uint64_t ReadOpenEntry(void* archive, const std::string& name, size_t chunkSize,
                       const std::function<void(std::string_view)>& sink) {
  std::vector<char> chunk(chunkSize);
  uint64_t total = 0;
  int count = 0;
  // A positive result is a number of bytes, zero is the end, and a negative one is an error, which
  // the test after the loop picks up.
  while ((count = unzReadCurrentFile(archive, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
    total += static_cast<uint64_t>(count);
    sink({chunk.data(), static_cast<size_t>(count)});
  }
  // Closing comes first in the condition, so that a failed read closes the entry too. It is also
  // closing that reports a wrong checksum, though not for an entry opened raw.
  if (unzCloseCurrentFile(archive) != UNZ_OK || count < 0) throw IoError("the zip entry " + name + " is damaged");
  return total;
}

zip_fileinfo EntryInfo(std::optional<std::time_t> time) {
  // Without a time this stays at midnight on 1 January 1980, the first day that a zip date can
  // hold: tm_year counts from 1900 and tm_mon from 0. A given time is stored as local time, so it
  // depends on the time zone of the machine.
  std::tm date{};
  date.tm_year = 80;
  date.tm_mday = 1;
  if (time) localtime_r(&*time, &date);

  zip_fileinfo info{};
  info.tmz_date.tm_year = date.tm_year + 1900;
  info.tmz_date.tm_mon = date.tm_mon;
  info.tmz_date.tm_mday = date.tm_mday;
  info.tmz_date.tm_hour = date.tm_hour;
  info.tmz_date.tm_min = date.tm_min;
  info.tmz_date.tm_sec = date.tm_sec;
  return info;
}

}  // namespace

// The factories return the constructor's result directly, because a reader can be neither copied
// nor moved.
ZipReader ZipReader::FromFile(const std::filesystem::path& path) { return ZipReader(nullptr, path); }

ZipReader ZipReader::FromBytes(std::string bytes) {
  return ZipReader(std::make_unique<ZipStream>(std::move(bytes)), "the data");
}

// A null `memory` means that `path` is opened from disk; otherwise `path` serves only the error
// message. `memory_` is declared before `archive_` and so outlives it, as unzClose still calls
// into the stream.
ZipReader::ZipReader(std::unique_ptr<ZipStream> memory, const std::filesystem::path& path)
    : memory_(std::move(memory)), archive_(nullptr, &unzClose) {
  if (memory_) {
    auto functions = memory_->Functions();
    archive_.reset(unzOpen2_64("", &functions));
  } else {
    archive_.reset(unzOpen64(path.c_str()));
  }
  if (!archive_) throw IoError("cannot open " + path.string() + " as a zip archive");
  ListEntries();
}

// Defined here because deleting a ZipStream needs its full type, which the header lacks.
ZipReader::~ZipReader() = default;

void ZipReader::ListEntries() {
  unz_global_info64 archiveInfo{};
  unzGetGlobalInfo64(archive_.get(), &archiveInfo);

  // One buffer serves all names, with room for the longest and its terminator. Each name is cut to
  // its own length, which drops what a longer one before it left behind.
  std::string name(kLongestName + 1, '\0');
  for (uint64_t i = 0; i < archiveInfo.number_entry; ++i) {
    unz_file_info64 info{};
    unz64_file_pos position{};
    // The step to the first or next entry must come first: the other two calls describe whichever
    // entry is current.
    if ((i == 0 ? unzGoToFirstFile(archive_.get()) : unzGoToNextFile(archive_.get())) != UNZ_OK ||
        unzGetCurrentFileInfo64(archive_.get(), &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzGetFilePos64(archive_.get(), &position) != UNZ_OK) {
      throw IoError("the directory of the zip archive is damaged");
    }
    entries_.push_back({name.substr(0, info.size_filename), info.uncompressed_size, position.pos_in_zip_directory,
                        position.num_of_file});
  }
}

// The pointer leads into `entries_`, which is filled only during construction, so it holds as long
// as the reader does.
const ZipEntry* ZipReader::Find(std::string_view name) const {
  const auto found = std::ranges::find(entries_, name, &ZipEntry::name);
  return found == entries_.end() ? nullptr : &*found;
}

std::string ZipReader::Read(const ZipEntry& entry, const std::string& password) {
  // The claimed size reserves nothing: a damaged archive may claim any.
  std::string bytes;
  ReadChunks(entry, 64 * 1024, [&](std::string_view chunk) { bytes += chunk; }, password);
  return bytes;
}

void ZipReader::ReadChunks(const ZipEntry& entry, size_t chunkSize, const std::function<void(std::string_view)>& sink,
                           const std::string& password) {
  // These two numbers mean something only in the archive they came from, so `entry` must be one of
  // this reader's own.
  const unz64_file_pos position{entry.directoryOffset, entry.number};
  unz_file_info64 info{};
  if (unzGoToFilePos64(archive_.get(), &position) != UNZ_OK ||
      unzGetCurrentFileInfo64(archive_.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      unzOpenCurrentFile2(archive_.get(), nullptr, nullptr, (info.flag & kProtectedFlag) != 0) != UNZ_OK) {
    throw IoError("cannot open the zip entry " + entry.name);
  }

  bool sound = false;
  // A protected entry is gathered whole and closed before `sink` sees any of it, and its checksum
  // is compared here. For a plain one `sink` runs while the entry is open, so it must not use this
  // reader; there the checksum is tested on closing, and here just the length. Either way `sink`
  // may have received content that then proves damaged.
  if (info.flag & kProtectedFlag) {
    std::string raw;
    ReadOpenEntry(archive_.get(), entry.name, chunkSize, [&](std::string_view chunk) { raw += chunk; });
    sound = ZipCipher::Unpack(std::move(raw), info.compression_method != 0, password, chunkSize, sink) == info.crc;
  } else {
    sound = ReadOpenEntry(archive_.get(), entry.name, chunkSize, sink) == entry.size;
  }
  if (!sound) throw IoError("the zip entry " + entry.name + " is damaged");
}

// The deleter closes an archive that was never finished. As in the reader, the stream is declared
// first so that it is still there for that.
ZipWriter::ZipWriter()
    : memory_(std::make_unique<ZipStream>()),
      archive_(nullptr, [](void* archive) { return zipClose(archive, nullptr); }) {
  auto functions = memory_->Functions();
  archive_.reset(zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions));
  if (!archive_) throw IoError("cannot begin a zip archive");
}

ZipWriter::~ZipWriter() = default;

void ZipWriter::Add(const std::string& name, std::string_view bytes, const ZipOptions& options) {
  const zip_fileinfo info = EntryInfo(options.time);
  // Taken before `bytes` is turned to the packed form, because closing a raw entry needs the
  // unpacked size.
  const uint64_t size = bytes.size();
  // From this size on, the format's 32-bit fields no longer do, and the entry needs the 64-bit
  // ones.
  const bool large = size >= 0xFFFFFFFF;

  const bool isProtected = !options.password.empty();
  const uLong flags = kUtf8NamesFlag | (isProtected ? kProtectedFlag : 0);
  uint32_t checksum = 0;
  std::string raw;
  if (isProtected) {
    // The checksum is that of the plain content, before it is compressed or encrypted.
    checksum = static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), size));
    raw = ZipCipher::Pack(bytes, checksum, options.level, options.password);
    bytes = raw;
  }

  // An overlong name stops here, before minizip is called. For a protected entry `isProtected`
  // asks for raw writing, so the packed bytes go in untouched; no password is passed, and the flag
  // alone marks the entry as encrypted.
  bool ok = name.size() <= kLongestName &&
            zipOpenNewFileInZip4_64(archive_.get(), name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    options.level == 0 ? 0 : Z_DEFLATED, options.level, isProtected, -MAX_WBITS,
                                    DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags, large) == ZIP_OK;
  // Content of 2.5 GiB goes in as 1, 1 and 0.5 GiB. Empty content, as for a folder, writes nothing
  // and leaves just the entry's header.
  while (ok && !bytes.empty()) {
    const size_t count = std::min(bytes.size(), kLargestWrite);
    ok = zipWriteInFileInZip(archive_.get(), bytes.data(), static_cast<unsigned>(count)) == ZIP_OK;
    bytes.remove_prefix(count);
  }
  // The size and the checksum count only for a raw entry; of any other the library works them out itself.
  if (!ok || zipCloseFileInZipRaw64(archive_.get(), size, checksum) != ZIP_OK)
    throw IoError("cannot add the zip entry " + name);
}

std::string ZipWriter::Finish() {
  // Released first, so that the deleter cannot close the archive again. Closing writes the
  // directory into the stream, and therefore the bytes are moved out afterwards. From then on the
  // handle is null, which minizip refuses, so a second Finish or a late Add throws.
  if (zipClose(archive_.release(), nullptr) != ZIP_OK) throw IoError("cannot finish the zip archive");
  return std::move(memory_->bytes);
}

}  // namespace engine
