// watch_opens FOLDER: prints "watching" once it watches FOLDER, then the name
// of every file opened in FOLDER, a line each, until it is ended.
#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const int watcher = inotify_init1(IN_CLOEXEC);
  if (watcher < 0 || inotify_add_watch(watcher, argv[1], IN_OPEN) < 0) {
    std::perror("watch_opens");
    return 1;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::puts("watching");
  alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
  for (;;) {
    const ssize_t length = read(watcher, buffer, sizeof buffer);
    if (length <= 0) return 1;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0) std::puts(event->name);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}
