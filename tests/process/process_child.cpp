// Test child for the console runner. Modes:
//   args ARG...     prints each argument as "[ARG]" on its own line
//   burst N         writes N bytes (every byte value, in turn) in one write
//   interleave N    writes "out i" on stdout and "err i" on stderr, N times
//   stdin           prints how many bytes its standard input gave
//   late MS TEXT    stays silent for MS milliseconds, then writes TEXT
//   exit N          writes nothing and ends with status N
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

void Put(int fd, const std::string &text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

int main(int argc, char **argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const int number = argc > 2 ? std::atoi(argv[2]) : 0;
  if (mode == "args") {
    for (int i = 2; i < argc; ++i) Put(1, std::string("[") + argv[i] + "]\n");
  } else if (mode == "burst") {
    std::string bytes(static_cast<size_t>(number), '\0');
    for (int i = 0; i < number; ++i) bytes[i] = static_cast<char>((i * 7 + 1) % 256);
    Put(1, bytes);
  } else if (mode == "interleave") {
    for (int i = 0; i < number; ++i) {
      Put(1, "out " + std::to_string(i) + "\n");
      Put(2, "err " + std::to_string(i) + "\n");
    }
  } else if (mode == "stdin") {
    char buffer[256];
    long total = 0;
    ssize_t n;
    while ((n = read(0, buffer, sizeof buffer)) > 0) total += n;
    Put(1, "stdin " + std::to_string(n < 0 ? -1 : total) + "\n");
  } else if (mode == "late") {
    std::this_thread::sleep_for(std::chrono::milliseconds(number));
    Put(1, argc > 3 ? argv[3] : "");
  } else if (mode == "exit") {
    return number;
  } else {
    return 2;
  }
  return 0;
}
