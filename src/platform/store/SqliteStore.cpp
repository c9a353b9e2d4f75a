/*
 * Keeps the values in memory and lets one writer thread carry changes to the file in rounds. A
 * setter changes both values and held under the mutex, then wakes the writer; a round takes held
 * as a batch, writes it with the mutex released, and puts it back if the write fails. Getters look
 * only at values. The writer leaves its log lines in notes, which the public calls pass on to the
 * log.
 */
#include "platform/store/SqliteStore.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

namespace platform {

SqliteStore::SqliteStore(std::filesystem::path storeFile, Log& log, SqliteStoreSettings storeSettings)
    : log(log), settings(std::move(storeSettings)), file(std::move(storeFile), settings) {
  std::error_code ignored;
  // The error_code overload keeps a failure to create the folder from throwing out of the
  // constructor.
  std::filesystem::create_directories(file.Path().parent_path(), ignored);
  // A glance, not the writer's whole wait: a locked file is read by the writer once it is free.
  WriteRound(std::min(settings.busyTimeoutMs, kStartBusyTimeoutMs), false);
  RelayNotes();
  // Started only after the first round, so that round has the file to itself.
  writer = std::thread(&SqliteStore::RunWriter, this);
}

SqliteStore::~SqliteStore() {
  {
    // Set under the mutex, so the writer cannot miss it between testing stopping and going to
    // sleep.
    const Lock lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  writer.join();
  RelayNotes();
}

// The notes are swapped out under the mutex and logged after it is released, so a slow log does
// not hold up the writer. Must not be called with the mutex held.
void SqliteStore::RelayNotes() {
  std::vector<LogLine> lines;
  {
    const Lock lock(mutex);
    lines = std::exchange(notes, {});
  }
  for (const LogLine& line : lines) log.Write(line.level, line.text);
}

SqliteStore::Lock SqliteStore::Enter() {
  RelayNotes();
  return Lock(mutex);
}

std::optional<StoreValue> SqliteStore::Lookup(std::string_view key) {
  const Lock lock = Enter();
  const auto it = values.find(key);
  return it == values.end() ? std::nullopt : std::optional<StoreValue>(it->second);
}

void SqliteStore::Put(std::string_view key, StoreValue value) {
  {
    const Lock lock = Enter();
    values.insert_or_assign(std::string(key), value);
    held.values.insert_or_assign(std::string(key), std::move(value));
  }
  wake.notify_one();
}

std::int32_t SqliteStore::GetInt(std::string_view key) {
  const std::optional<StoreValue> value = Lookup(key);
  // A key that holds a text reads as 0 here, just like an absent one.
  const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
  return number ? *number : 0;
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }

std::string SqliteStore::GetString(std::string_view key) {
  const std::optional<StoreValue> value = Lookup(key);
  const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? *text : std::string();
}

void SqliteStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool SqliteStore::HasKey(std::string_view key) { return Lookup(key).has_value(); }

void SqliteStore::SetTogether(const StoreValues& together) {
  {
    const Lock lock = Enter();
    // One hold of the mutex covers the whole loop, so the writer cannot take a batch with only
    // some of these values.
    for (const auto& [key, value] : together) {
      values.insert_or_assign(key, value);
      held.values.insert_or_assign(key, value);
    }
  }
  wake.notify_one();
}

void SqliteStore::DeleteAll() {
  {
    const Lock lock = Enter();
    values.clear();
    // Replaces whatever was waiting, since the erase would undo it anyway. Later writes join this
    // batch and follow the erase.
    held = StoreBatch{.eraseFirst = true};
  }
  wake.notify_one();
}

bool SqliteStore::SaveFailing() {
  const Lock lock = Enter();
  return cannotWrite;
}

void SqliteStore::Suspend() {
  {
    const Lock lock = Enter();
    suspendWanted = true;
  }
  wake.notify_one();
}

void SqliteStore::Resume() {
  {
    const Lock lock = Enter();
    resumeWanted = true;
  }
  wake.notify_one();
}

void SqliteStore::WaitForWrites() {
  {
    Lock lock = Enter();
    // The number is this caller's ticket: it waits for a round that began after the ticket was
    // drawn, because a round already running may have taken its batch before the latest writes.
    const std::uint64_t round = ++roundsAsked;
    wake.notify_one();
    roundDone.wait(lock, [&] { return roundsDone >= round; });
  }
  RelayNotes();
}

bool SqliteStore::IsOpen() {
  const Lock lock = Enter();
  return open;
}

bool SqliteStore::IsReadOnly() {
  const Lock lock = Enter();
  return readOnly;
}

void SqliteStore::RunWriter() {
  Lock lock(mutex);
  for (;;) {
    // A requested round or a stop leaves this loop at once, even before nextTry. Otherwise the
    // writer sleeps until something waits and the retry time has come; the conditions are tested
    // again after every wake.
    while (!stopping && roundsAsked <= roundsDone) {
      if (!WorkWaiting()) {
        wake.wait(lock);
      } else if (std::chrono::steady_clock::now() >= nextTry) {
        break;
      } else {
        wake.wait_until(lock, nextTry);
      }
    }
    const bool last = stopping;
    lock.unlock();
    WriteRound(settings.busyTimeoutMs, last);
    if (last) return;
    lock.lock();
  }
}

// cannotWrite counts as work even with nothing held, so the file is retried until it recovers. The
// caller holds the mutex.
bool SqliteStore::WorkWaiting() const {
  return !held.Empty() || cannotWrite || !everRead || suspendWanted || resumeWanted;
}

void SqliteStore::WriteRound(int busyTimeoutMs, bool last) {
  Lock lock(mutex);
  // Read at the start: if 3 rounds are asked for now and a fourth during the work, roundsDone
  // becomes 3 and the fourth caller waits for the next round.
  const std::uint64_t round = roundsAsked;
  const bool closeAfter = std::exchange(suspendWanted, false) || last;
  // A round with nothing to do leaves the file as it is: a closed one stays closed.
  const bool fileWanted = std::exchange(resumeWanted, false) || !everRead || cannotWrite || !held.Empty();
  lock.unlock();

  if (fileWanted) TryTheFile(busyTimeoutMs);
  // Closing comes after the try, so a suspend first writes what is held.
  if (closeAfter) file.Close();

  lock.lock();
  if (last && !held.Empty()) {
    notes.push_back({LogLevel::Error, "store " + file.Path().string() + " is closed with values it could not save"});
  }
  open = file.IsOpen();
  roundsDone = std::max(roundsDone, round);
  lock.unlock();
  roundDone.notify_all();
}

void SqliteStore::TryTheFile(int busyTimeoutMs) {
  Lock lock(mutex);
  const bool read = everRead;
  lock.unlock();

  bool writable = file.OpenForWriting(busyTimeoutMs);
  std::optional<StoreValues> firstRead;
  if (!read) firstRead = writable ? file.ReadAll() : file.ReadAsItStands();
  // Asked again because the read comes between opening and writing, and the file must still be
  // open for the batch.
  writable = writable && file.IsOpen();
  const bool readAsItStands = firstRead && !writable;

  lock.lock();
  if (firstRead) AdoptTheFile(*firstRead);
  // The batch leaves held before the mutex is released, so writes made meanwhile gather in a fresh
  // held. When the file is not writable, held stays as it is.
  StoreBatch batch = writable ? std::exchange(held, {}) : StoreBatch{};
  lock.unlock();

  const bool written = batch.Empty() || file.Write(batch);

  lock.lock();
  // The failed batch goes first and the newer writes after it, which keeps the order they were
  // made in.
  if (!written) held = batch.Then(std::move(held));
  Record(writable && written, readAsItStands);
}

// Merges the first read into memory, with the mutex held by the caller. If a and b were set early
// and the file holds b and c, the early b is dropped and counted, c is added, and a stays held to
// be written.
void SqliteStore::AdoptTheFile(const StoreValues& fileValues) {
  everRead = true;
  // After a DeleteAll the file's values are about to be erased, so they must not come back into
  // memory.
  if (held.eraseFirst) return;
  std::size_t dropped = 0;
  for (const auto& [key, value] : fileValues) {
    dropped += held.values.erase(key);
    values.insert_or_assign(key, value);
  }
  if (dropped > 0) {
    notes.push_back(
        {LogLevel::Warning, "store " + file.Path().string() + " opened at last; " + std::to_string(dropped) +
                                " values written before it could be read were dropped for the ones it holds"});
  }
}

void SqliteStore::Record(bool canWrite, bool readAsItStands) {
  for (LogLine& note : file.TakeNotes()) notes.push_back(std::move(note));
  if (readAsItStands) readOnly = true;
  if (!canWrite) {
    // Noted only on the change from working to failing, so repeated retries do not fill the log.
    if (!cannotWrite) notes.push_back({LogLevel::Error, file.Problem()});
    cannotWrite = true;
    nextTry = std::chrono::steady_clock::now() + settings.retryInterval;
    return;
  }
  if (cannotWrite)
    notes.push_back({LogLevel::Info, "store " + file.Path().string() + " works again; everything held is saved"});
  cannotWrite = false;
  readOnly = false;
  // The clock's zero point is in the past, so the next change is written without a wait.
  nextTry = {};
}

}  // namespace platform
